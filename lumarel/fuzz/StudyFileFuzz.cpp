// Any bytes as a study file: the reader must refuse or accept them without a fault. A study
// refused says why and leaves the study that was open as it was; a study accepted is written and
// read back alike (the file written reads again, and is written again the same, engine input
// included).
#include "lumarel/LumarelStudy.h"

#include "fuzz/FuzzCheck.h"
#include "platform/core/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    platform::LineReader reader;
    reader.OpenBytes(bytes, platform::TextEncoding::Windows1252);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = Lines(std::string(reinterpret_cast<const char*>(data), size));
    lumarel::LumarelStudy study;
    study.ResetStudy();
    const std::string open = study.WriteDocument();
    const lumarel::StudyReadResult read = lumarel::ReadDocument(lines, study);
    if (!read.ok) {
        fuzz::Check(!read.message.empty(), "a study refused says why");
        fuzz::Check(study.WriteDocument() == open, "a study refused leaves the open study as it was");
        return 0;
    }
    const std::string text = study.WriteDocument();
    const std::string input = study.WriteEngineInput();

    // The file as written: UTF-8 here, Windows-1252 on disk.
    lumarel::LumarelStudy again;
    const lumarel::StudyReadResult reread = lumarel::ReadDocument(Lines(platform::EncodeText(text, platform::TextEncoding::Windows1252)), again);
    fuzz::Check(reread.ok, "a study written reads again");
    fuzz::Check(again.WriteDocument() == text, "a study read again is written the same");
    fuzz::Check(again.WriteEngineInput() == input, "a study read again gives the same engine input");
    return 0;
}
