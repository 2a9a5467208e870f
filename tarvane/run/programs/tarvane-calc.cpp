// tarvane-calc [--] PROJECT.tvx: runs the calculation of a project file as the "Lancer Calcul" command
// does and leaves its results beside the project: the results file (PROJECT.res), the CSV export
// tables and, for a finite embankment, the contour picture. Messages go to the standard error
// stream; questions take their default answer; the project file itself is never written. Exit code
// 0 on success, 1 when the project cannot be read (or could be read only in part: a field left unread,
// a line short of the fields its file version writes or holding more; the warning names each, and
// nothing is computed), the calculation fails or an output could not be
// written (a message names each such output), 2 on a wrong command line or when an output would be
// the project file itself (found before the run, or when a write was refused because its name had
// become a link to the project meanwhile). "--" ends the options: a project named "-p.tvx" follows it.
//
// Stone columns have no export table and no curve for the results file: their two files are empty and
// the console says what was computed; their pages come from Tarvane PROJECT.tvx --print OUT.pdf. So do
// the results of the probabilistic approach: its results file is empty, its CSV holds the tables of the
// run on the nominal values, and the console says where its results are.

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/VtkContourRenderer.h"

#include <tbb/global_control.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

int main(int argc, char** argv)
{
    // One project, after "--" when its name starts with '-'; no option of its own.
    const bool endOfOptions = argc > 1 && std::string_view(argv[1]) == "--";
    const int projectArgument = endOfOptions ? 2 : 1;
    if (argc != projectArgument + 1 ||
        (!endOfOptions && argv[1][0] == '-' && argv[1][1] != '\0')) {
        if (argc == projectArgument + 1)
            std::fprintf(stderr, "tarvane-calc: unknown option %s\n", argv[1]);
        std::fprintf(stderr, "usage: tarvane-calc [--] PROJECT.tvx\n");
        return 2;
    }
    const char* const projectName = argv[projectArgument];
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
    // A refusal is the last word of a run that fails: it is written as an error.
    ConsoleRunMessages messages;
    platform::ScopedUserMessages use(messages);
    const auto end = [&messages](int code) {
        messages.EndRun(code != 0);
        return code;
    };

    std::error_code ec;
    const std::filesystem::path project = std::filesystem::absolute(projectName, ec);
    if (ec) {
        std::fprintf(stderr, "tarvane-calc: %s: %s\n", projectName, ec.message().c_str());
        return 1;
    }
    // Refused before anything is read or written.
    if (OutputWouldBeTheProject(project))
        return end(2);

    // A run that writes nothing leaves an earlier run's outputs as they are, and says they are not its own.
    const EarlierRunOutputs earlier(project);
    const auto failed = [&] {
        earlier.Say(messages);
        return end(1);
    };
    CTarvaneDoc document;
    if (!document.OnOpenDocument(project))
        return failed();
    ConsoleRunHost host;
    if (!OnRunCalculation(document, host))
        return failed();
    host.WriteCsv(document.GetPathName());
    if (!host.UnwrittenOutputs().empty())
        return end(UnwrittenOutputsExitCode(host, project));
    const std::filesystem::path results = ResultsFilePath(document.GetPathName());
    // Stone columns have no export table and no curve for the results file: both files are empty, which
    // is said with what was computed and where its results are: Priebe's settlement under a footing whose
    // columns its group chart does not cover was not computed (the run warned of it), nor a probabilistic
    // law whose method gives no result for the columns. The results of the probabilistic approach for
    // any other work (means, standard deviations, probability curves, the answers to its questions) have
    // neither an export table nor a block of the results file: the file is empty and the CSV holds the
    // tables of the run on the nominal values only, which is said with where the results are.
    const std::string csv = OrvaExportDatas::CExportTableCollection::ProposedCsvPath(project.string());
    if (g_calcModule == 1 && g_ConfigSortie.g_foundationKind == 2 && host.Tables().tables.empty() &&
        ResultsFileText(host).empty()) {
        const bool probabilistic = g_ConfigSortie.RunCalcKind() == 2;
        const bool priebeLeftOut = PriebeFootingSettlementCounts(CurrentProject()) && g_FeuilleResultat.bPriebeSemelleHorsAbaque;
        int said = priebeLeftOut ? 49120 : 45705;
        if (probabilistic && !priebeLeftOut) {
            if (g_FeuilleResultat.GraphiqueTassement.vCourbes.empty())
                said = 49123;
            else if (g_FeuilleResultat.GraphiqueProfil.vCourbes.empty())
                said = 49124;
        }
        platform::ShowMessage(FormatText(said, results.string().c_str(), csv.c_str(), project.string().c_str()),
                              platform::MessageIcon::Information);
    } else if (g_ConfigSortie.RunCalcKind() == 2 && ResultsFileText(host).empty()) {
        platform::ShowMessage(FormatText(49201, results.string().c_str(), csv.c_str(), project.string().c_str()),
                              platform::MessageIcon::Information);
    }
    end(0);
    std::printf("%s\n", results.string().c_str());
    if (!g_FeuilleResultat.sFichierContour.empty())
        std::printf("%s\n", g_FeuilleResultat.sFichierContour.c_str());
    return 0;
}
