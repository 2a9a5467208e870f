// Any deck given to module_nembra must end in a listing message, never a crash or a hang: it
// computes (every case the listing starts gives its ultimate loads), or the run exits non-zero and
// its listing says why. The deck runs as the program runs it, its files aside.
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/EngineFrame.h"
#include "engines/piles/fuzz/EngineStatus.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engines::io::RecordSource deck(std::string(reinterpret_cast<const char*>(data), size));
    engines::io::RecordList listing, factors;
    std::ostringstream console;
    const int status = piles::compute_outputs(piles::PileEngine::Nembra, deck, listing, &factors, nullptr, 0, console);
    piles::fuzz::CheckStatus(status, listing, piles::fuzz::NembraComputed(listing));
    return 0;
}
