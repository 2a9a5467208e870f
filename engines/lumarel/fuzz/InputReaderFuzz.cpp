// Fuzz target: any input file, however malformed, gives a listing and an exit status, never a
// crash, an endless loop or a read out of bounds. An input is computed (its result numbers are
// written) or refused with the reason, as an input or a computation error.
#include "engines/lumarel/LumarelEngine.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const lumarel::EngineRun run = lumarel::RunConsolidation(input);
    fuzz::Check(!run.listing.empty(), "every run writes its listing");
    if (run.status == lumarel::kSuccess) {
        fuzz::Check(run.error.empty(), "a run computed says no fault");
        fuzz::Check(!run.results.empty(), "a run computed writes its result numbers");
        return 0;
    }
    fuzz::Check(run.status == lumarel::kInputError || run.status == lumarel::kComputationError,
                "an input in memory is refused as an input or a computation error");
    fuzz::Check(!run.error.empty(), "a run refused says why");
    return 0;
}
