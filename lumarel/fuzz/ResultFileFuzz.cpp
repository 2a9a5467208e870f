// Any bytes as an engine result file: read without a fault, counts within the tables. A file read
// whole holds finite numbers only; a file refused says why.
#include "lumarel/ResultatsTassement.h"

#include "fuzz/FuzzCheck.h"
#include "platform/core/TextFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// Reader and results are local to the call, so no input depends on the one before it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using R = lumarel::CResultatsTassement;
    platform::LineReader reader;
    // Built from pointer and size, so zero bytes within the input are kept rather than ending the
    // text.
    reader.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), platform::TextEncoding::Windows1252);
    R results;
    std::string error;
    const bool read = results.ReadResultFile(reader, &error);
    // Tested before the outcome of the read is looked at, so the limits must hold for a refused
    // file as well.
    fuzz::Check(results.m_nSubLayers >= 0 && results.m_nSubLayers <= R::kMaxSubLayers && results.m_nCases >= 0 &&
                    results.m_nCases <= R::kMaxCases,
                "counts within the tables");
    if (!read) {
        fuzz::Check(!error.empty(), "a result file refused says why");
        return 0;
    }
    for (int c = 0; c < results.m_nCases; ++c) {
        // This count bounds the loop over times below, so its range is checked before it is used
        // as an index limit.
        fuzz::Check(results.m_nTimes[c] >= 0 && results.m_nTimes[c] <= R::kMaxTimes, "times within the table");
        fuzz::Check(std::isfinite(results.m_dTotalSettlement[c]), "every number read is finite");
        for (int t = 0; t < results.m_nTimes[c]; ++t) {
            fuzz::Check(std::isfinite(results.m_dTimes[c][t]), "every number read is finite");
            for (double v : results.m_dTimeRows[c][t]) fuzz::Check(std::isfinite(v), "every number read is finite");
        }
        // Only the first m_nSubLayers entries of each table are examined; those beyond the count
        // are not.
        for (int s = 0; s < results.m_nSubLayers; ++s)
            for (double v : {results.m_dThickness[c][s], results.m_dInitialStress[c][s], results.m_dPreconsolidation[c][s],
                             results.m_dFinalStress[c][s], results.m_dFinalSettlement[c][s]})
                fuzz::Check(std::isfinite(v), "every number read is finite");
    }
    return 0;
}
