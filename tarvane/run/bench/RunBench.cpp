// A 50-point pressuremeter footing with 5 load cases, from the project file to the results file:
// open, validate, compute bearing capacity and settlement, present and write, per run.

#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

static void BM_FootingProjectToResultsFile(benchmark::State& state)
{
    // The texts of the pages and tables, from the language files beside the program as the programs
    // read them: the run refuses an export that would write a text the files do not give.
    if (!LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder()) ||
        !LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, platform::ProgramFolder())) {
        state.SkipWithError("the language files beside the program could not be read");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("tarvane_run_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "semelle.tvx";
    {
        CProjet p;
        p.calcModule = 0;
        p.ConfigSortie.g_testKind = 0;
        p.ConfigSortie.g_standard = 3;
        p.ConfigSortie.g_foundationKind = 0;
        CFondation& f = p.Fondation;
        f.dB = f.dL = 2.0;
        f.dProfondeurBase = f.dHauteurEncastrement = 1.0;
        f.bChargesSaisies = true;
        f.nModeSaisieCharges = 1;
        f.vCharge = {800.0, 1000.0, 1200.0, 1400.0, 1600.0};
        f.vEtatLimite = {0, 0, 1, 1, 1};
        f.vSituation = {0, 2, 3, 3, 4};
        f.vInclinaison = {0.0, 2.0, 0.0, 5.0, 0.0};
        f.vExcentriciteB = {0.0, 0.0, 0.1, 0.1, 0.2};
        f.vExcentriciteL = {0.0, 0.0, 0.0, 0.0, 0.0};
        f.vbCourtTerme.assign(5, true);
        f.vTorseurs.assign(5, CTorseur());
        f.vPression.assign(5, 0.0);
        p.DonneesGenerales.dGammaApresTravaux = 20.0;
        CValPressio s;
        for (int i = 0; i < 50; ++i)
            s.AddPoint3(0.5 * i, 0.5 + 0.04 * i, 5.0 + 0.4 * i, 0.5);
        s.dValeurUniforme = 0.5;
        p.DonneesGenerales.GetSoundings(0) = {s};
        std::string error;
        if (!WriteProjectFile(p, file, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    for (auto _ : state) {
        CProjet project;
        ScopedCurrentProject current(project);
        CTarvaneDoc document;
        ConsoleRunHost host;
        const bool ok = document.OnOpenDocument(file) && OnRunCalculation(document, host);
        if (!ok) {
            // The message that refused the run says why.
            const std::vector<std::string> said = messages.ShownTexts();
            state.SkipWithError(said.empty() ? "the calculation failed" : ("the calculation failed: " + said.back()).c_str());
            break;
        }
        benchmark::DoNotOptimize(g_FeuilleResultat.vQu.data());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_FootingProjectToResultsFile)->Unit(benchmark::kMillisecond);
