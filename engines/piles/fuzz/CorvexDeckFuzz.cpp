// Any deck given to module_corvex must end in a listing message, never a crash or a hang: it
// computes (the displacement and moment of every station are written, station by station alike in
// both files, for the pile data the listing gives), or the run exits non-zero and its listing says
// why. The deck runs as the program runs it, its files aside (with the first trace level, whose
// prints the program's runs do without).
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
    engines::io::RecordList listing, displacements, moments;
    std::ostringstream console;
    const int status =
        piles::compute_outputs(piles::PileEngine::Corvex, deck, listing, &displacements, &moments, 1, console);
    piles::fuzz::CheckStatus(status, listing, piles::fuzz::CorvexComputed(listing, displacements, moments));
    return 0;
}
