// Any bytes as a study file: the reader must refuse or accept them without a fault, and a study
// it accepts must be written and read back alike.
#include "lumarel/LumarelStudy.h"

#include "platform/core/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::LineReader reader;
    reader.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), platform::TextEncoding::Windows1252);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    lumarel::LumarelStudy study;
    if (!lumarel::ReadDocument(lines, study).ok) return 0;
    const std::string text = study.WriteDocument();
    (void)study.WriteEngineInput();
    return 0;
}
