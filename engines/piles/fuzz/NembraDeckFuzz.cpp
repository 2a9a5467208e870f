// Any deck given to module_nembra must end in a listing message, never a crash or a hang.
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/PileSettlementEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engines::io::RecordSource deck(std::string(reinterpret_cast<const char*>(data), size));
    engines::io::RecordList listing, factors;
    piles::pile_settlement_main(deck, listing, factors);
    return 0;
}
