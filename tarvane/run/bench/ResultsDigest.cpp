// tarvane_results_digest PROJECT.tvx OUT.txt: runs the calculation of a project as tarvane-calc does
// (results file and CSV tables beside the project) and writes to OUT.txt what the run produced in a
// form two builds can be compared by, line for line: the result record's two charts, every number
// as its exact hexadecimal form (curves, point flags, markers, texts, ranges, pens), and every result
// page as the recording device context keeps it. A speed-up that changes a result to the last bit
// shows as a difference of the two files. No output (OUT.txt, the results file, the CSV) is ever the
// project or a link to it, and OUT.txt is replaced only by a whole new digest.
#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/bench/ChartDigest.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvane_results_digest PROJECT.tvx OUT.txt\n");
        return 2;
    }
    std::string error;
    if (!StartConsoleProgram(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    const std::filesystem::path project = std::filesystem::absolute(argv[1]);
    if (platform::IsSameFile(argv[2], project)) {
        std::fprintf(stderr, "tarvane_results_digest: %s is the project itself\n", argv[2]);
        return 2;
    }
    if (OutputWouldBeTheProject(project))
        return 2;
    CTarvaneDoc document;
    if (!document.OnOpenDocument(project))
        return 1;
    ConsoleRunHost host;
    const bool ran = OnRunCalculation(document, host);
    if (ran)
        host.WriteCsv(document.GetPathName());

    std::string out = "run " + std::string(ran ? "ok" : "failed") + "\n";
    out += chartdigest::ChartsText(g_FeuilleResultat);
    if (ran) {
        CProjet& p = CurrentProject();
        const int pages = ResultSheetPageCount(p);
        out += "pages " + std::to_string(pages) + "\n";
        for (int page = 0; page < pages; ++page) {
            platform::RecordingDC dc;
            DrawResultPage(dc, p, page);
            out += "page " + std::to_string(page) + "\n" + dc.dump() + "\n";
        }
    }
    std::string written;
    if (!platform::WriteFileAtomically(argv[2], out, &written)) {
        std::fprintf(stderr, "tarvane_results_digest: %s: %s\n", argv[2], written.c_str());
        return 1;
    }
    return ran ? 0 : 1;
}
