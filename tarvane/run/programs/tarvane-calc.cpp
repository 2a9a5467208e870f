// tarvane-calc PROJECT.tvx: runs the calculation of a project file as the "Lancer Calcul" command
// does and leaves its results beside the project: the results file (PROJECT.res), the CSV export
// tables and, for a finite embankment, the contour picture. Messages go to the standard error
// stream; questions take their default answer. Exit code 0 on success, 1 when the project cannot
// be read or the calculation fails, 2 on a wrong command line.

#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/VtkContourRenderer.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvane-calc PROJECT.tvx\n");
        return 2;
    }
    g_programFolder = platform::ProgramFolder();
    std::string error;
    g_userDataFolder = platform::UserDataFolder({"ORVA", "Tarvane"}, &error);
    if (g_userDataFolder.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ReadLanguageSettings(g_userDataFolder, g_programFolder);
    // The formation names of the pages and the export tables, as the main program has them.
    FillChoiceLists();

    VtkContourRenderer renderer;
    SetContourRenderer(&renderer);

    std::error_code ec;
    const std::filesystem::path project = std::filesystem::absolute(argv[1], ec);
    CTarvaneDoc document;
    if (ec || !document.OnOpenDocument(project))
        return 1;
    ConsoleRunHost host;
    if (!OnRunCalculation(document, host))
        return 1;
    const std::filesystem::path results = ResultsFilePath(document.GetPathName());
    std::printf("%s\n", results.string().c_str());
    if (!g_FeuilleResultat.sFichierContour.empty())
        std::printf("%s\n", g_FeuilleResultat.sFichierContour.c_str());
    if (!host.WriteCsv(document.GetPathName()))
        return 1;
    return 0;
}
