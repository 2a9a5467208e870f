// Any deck given to module_corvex must end in a listing message, never a crash or a hang.
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/BendingPileEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engines::io::RecordSource deck(std::string(reinterpret_cast<const char*>(data), size));
    engines::io::RecordList listing, displacements, moments;
    piles::bending_piles_main(deck, listing, &displacements, &moments, 1);
    return 0;
}
