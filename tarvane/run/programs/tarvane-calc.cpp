// tarvane-calc PROJECT.tvx: runs the calculation of a project file as the "Lancer Calcul" command
// does and leaves its results beside the project: the results file (PROJECT.res), the CSV export
// tables and, for a finite embankment, the contour picture. Messages go to the standard error
// stream; questions take their default answer; the project file itself is never written. Exit code
// 0 on success, 1 when the project cannot be read, the calculation fails or an output could not be
// written (a message names each such output), 2 on a wrong command line or when an output would be
// the project file itself.

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/VtkContourRenderer.h"

#include <tbb/global_control.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvane-calc PROJECT.tvx\n");
        return 2;
    }
    // The parallel runs take the cores the process may run on (taskset, a container's cpuset),
    // not every core of the machine. With every core usable that is already the scheduler's own
    // limit, and setting it would start the scheduler (and load its allocator) in every run, even
    // a single footing that runs nothing in parallel.
    const int usableCores = platform::UsableCores();
    std::optional<tbb::global_control> parallelism;
    if (usableCores < static_cast<int>(std::thread::hardware_concurrency()))
        parallelism.emplace(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(usableCores));
    std::string error;
    if (!StartConsoleProgram(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    VtkContourRenderer renderer;
    SetContourRenderer(&renderer);

    std::error_code ec;
    const std::filesystem::path project = std::filesystem::absolute(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "tarvane-calc: %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // Refused before anything is read or written.
    if (OutputWouldBeTheProject(project))
        return 2;

    CTarvaneDoc document;
    if (!document.OnOpenDocument(project))
        return 1;
    ConsoleRunHost host;
    if (!OnRunCalculation(document, host))
        return 1;
    host.WriteCsv(document.GetPathName());
    if (!host.UnwrittenOutputs().empty()) {
        // The old files of those names, if any, are not this run's: say which they are.
        std::string list;
        for (const std::filesystem::path& path : host.UnwrittenOutputs())
            list += "\n" + path.string();
        platform::ShowMessage(FormatText(42203, list.c_str()), platform::MessageIcon::Error);
        return 1;
    }
    std::printf("%s\n", ResultsFilePath(document.GetPathName()).string().c_str());
    if (!g_FeuilleResultat.sFichierContour.empty())
        std::printf("%s\n", g_FeuilleResultat.sFichierContour.c_str());
    return 0;
}
