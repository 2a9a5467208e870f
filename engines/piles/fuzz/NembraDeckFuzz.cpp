// Any deck given to module_nembra must end in a listing message, never a crash or a hang: it
// computes (the listing gives the ultimate loads of its cases), or the run exits non-zero and its
// listing says why.
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/PileSettlementEngine.h"
#include "engines/piles/fuzz/EngineStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engines::io::RecordSource deck(std::string(reinterpret_cast<const char*>(data), size));
    engines::io::RecordList listing, factors;
    const int status = piles::pile_settlement_main(deck, listing, factors);
    piles::fuzz::CheckStatus(status, listing, piles::fuzz::Lists(listing, "Charge ultime"));
    return 0;
}
