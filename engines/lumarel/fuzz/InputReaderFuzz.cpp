// Fuzz target: any input file, however malformed, gives a listing and an exit status, never a
// crash, an endless loop or a read out of bounds.
#include "engines/lumarel/LumarelEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const lumarel::EngineRun run = lumarel::RunConsolidation(input);
    if (run.listing.empty()) __builtin_trap();
    if (run.status != lumarel::kSuccess && run.error.empty()) __builtin_trap();
    return 0;
}
