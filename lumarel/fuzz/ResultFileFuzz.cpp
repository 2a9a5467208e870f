// Any bytes as an engine result file: read without a fault, counts within the tables.
#include "lumarel/ResultatsTassement.h"

#include "platform/core/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::LineReader reader;
    reader.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), platform::TextEncoding::Windows1252);
    lumarel::CResultatsTassement results;
    results.ReadResultFile(reader);
    if (results.m_nSubLayers > 20 || results.m_nCases > 5) std::abort();
    return 0;
}
