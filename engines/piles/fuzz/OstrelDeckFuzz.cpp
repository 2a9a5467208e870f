// Any deck given to module_ostrel must end in a listing message, never a crash or a hang: it
// computes (the cap's displacements are listed), or the run exits non-zero and its listing says why.
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/PileGroupCapEngine.h"
#include "engines/piles/fuzz/EngineStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engines::io::RecordSource deck(std::string(reinterpret_cast<const char*>(data), size));
    engines::io::RecordList listing;
    const int status = piles::pile_group_cap_main(deck, listing);
    piles::fuzz::CheckStatus(status, listing, piles::fuzz::Lists(listing, "The pile cap displacements"));
    return 0;
}
