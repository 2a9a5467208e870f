// Any deck given to module_corvex must end in a listing message, never a crash or a hang: it
// computes (the displacements and moments of its stations are written), or the run exits non-zero
// and its listing says why.
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/BendingPileEngine.h"
#include "engines/piles/fuzz/EngineStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engines::io::RecordSource deck(std::string(reinterpret_cast<const char*>(data), size));
    engines::io::RecordList listing, displacements, moments;
    const int status = piles::bending_piles_main(deck, listing, &displacements, &moments, 1);
    piles::fuzz::CheckStatus(status, listing, !displacements.records.empty() && !moments.records.empty());
    return 0;
}
