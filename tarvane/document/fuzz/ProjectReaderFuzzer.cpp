// Any bytes given to the project reader: it must not crash, hang or read out of bounds, and what it
// read must survive a second write and read unchanged (the writer's output is a fixed point). What the
// writer writes is a sound file: read back, as it stands or without its last line feed, it reports
// nothing but a standard code kept as read (which the run refuses).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/UserMessages.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/model/Projet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static platform::RecordingUserMessages messages;
    static platform::ScopedUserMessages quiet(messages);
    messages.Clear();

    CProjet project;
    ResetProjectRecords(project);
    ReadReport report;
    if (ReadProjectFile(project, std::string(reinterpret_cast<const char*>(data), size), report) != kProjectReadOk)
        return 0;

    const std::string once = WriteProjectFile(project);
    CProjet again;
    ResetProjectRecords(again);
    ReadReport secondReport;
    ReadProjectFile(again, once, secondReport);
    if (WriteProjectFile(again) != once)
        std::abort();
    const auto sound = [](const ReadReport& r) {
        for (const ReadIssue& issue : r.issues)
            if (issue.kind != ReadIssue::UnknownStandard)
                return false;
        return true;
    };
    if (!sound(secondReport))
        std::abort();
    CProjet unended;
    ResetProjectRecords(unended);
    ReadReport unendedReport;
    ReadProjectFile(unended, once.substr(0, once.size() - 2), unendedReport);
    if (!sound(unendedReport) || WriteProjectFile(unended) != once)
        std::abort();
    return 0;
}
