// Any deck given to module_ostrel must end in a listing message, never a crash or a hang: it
// computes (every problem the listing starts gives the check sums of each of its load cases), or
// the run exits non-zero and its listing says why. The deck runs as the program runs it, its files
// aside.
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
    engines::io::RecordList listing;
    std::ostringstream console;
    const int status = piles::compute_outputs(piles::PileEngine::Ostrel, deck, listing, nullptr, nullptr, 0, console);
    piles::fuzz::CheckStatus(status, listing, piles::fuzz::OstrelComputed(listing));
    return 0;
}
