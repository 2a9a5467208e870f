#include "ResultProjects.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/embankment/CalculRemblaiOedo.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"

namespace fs = std::filesystem;

namespace resultsheettest {

bool ShowsUndefined(const std::string& text)
{
    if (text.find("#Error") != std::string::npos)
        return true;
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"nan", "inf"})
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            const bool before = at > 0 && letter(lower[at - 1]);
            const bool after = at + 3 < lower.size() && letter(lower[at + 3]);
            if (!before && !after)
                return true;
        }
    return false;
}

void LoadTexts()
{
    static bool loaded = false;
    // Pages answer in the output language once results are shown: both tables in French.
    if (!loaded)
        loaded = LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, fs::current_path()) &&
                 LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, fs::current_path());
}

namespace {

fs::path SourceDir()
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

} // namespace

ComputedProject Compute(const std::string& example, const std::function<void(CProjet&)>& edit)
{
    static std::atomic<int> counter{0};
    LoadTexts();
    ComputedProject out;
    out.project = std::make_unique<CProjet>();
    const fs::path folder =
        fs::temp_directory_path() / ("tarvane_sheets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / example;
    fs::copy_file(SourceDir() / "examples" / "projects" / example, file);
    {
        ScopedCurrentProject current(*out.project);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CTarvaneDoc document;
        SetContourRenderer(nullptr);
        if (document.OnOpenDocument(file)) {
            if (edit)
                edit(*out.project);
            ConsoleRunHost host;
            out.ran = OnRunCalculation(document, host);
        }
        for (const std::string& text : messages.ShownTexts())
            out.messages += text + "\n";
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return out;
}

void MakeLongFootingCase(CProjet& p, int cases)
{
    p.ConfigSortie.g_standard = 10;
    p.ConfigSortie.bCpSemPressioSeismeNFEN19985 = true;
    p.ConfigSortie.bCpSemPressioGlissement = true;
    p.ConfigSortie.bCpSemPressioRenversement = true;
    CFondation& f = p.Fondation;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 0;
    f.vCharge.assign(cases, 0.0);
    f.vEtatLimite.assign(cases, 0);
    f.vSituation.assign(cases, 0);
    f.vInclinaison.assign(cases, 0.0);
    f.vExcentriciteB.assign(cases, 0.0);
    f.vExcentriciteL.assign(cases, 0.0);
    f.vbCourtTerme.assign(cases, true);
    f.vTorseurs.assign(cases, CTorseur());
    f.vPression.assign(cases, 0.0);
    for (int i = 0; i < cases; ++i) {
        f.vTorseurs[i] = CTorseur(10.0 * i, 5.0 * i, 800 + 50 * i, 20.0 * (i % 3), 30.0 * (i % 4), 0.0, i % 2 == 1);
        f.vSituation[i] = i % 3 == 2 ? 5 : i % 6;
    }
}

std::unique_ptr<CProjet> OedometricEmbankment(bool infinite, bool resultTimes)
{
    LoadTexts();
    auto p = std::make_unique<CProjet>();
    ScopedCurrentProject current(*p);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    p->calcModule = 0;
    CConfigSortie& c = p->ConfigSortie;
    c.g_testKind = 5;
    c.g_foundationKind = 1;
    c.g_standard = 9;
    c.g_calcKind = 0;
    c.vResultPoints = {{10.0, 0.0}, {-30.0, 0.0}};
    if (resultTimes) {
        c.vResultTimes = {200.0, 30.0};
        c.vResultTimeUnits = {2, 2};
    }
    c.vConsolidationTargets = {50.0, 30.0};
    c.vConsolidationTargetKinds = {1, 0};
    c.dSecondaryStart = 100.0;
    c.nSecondaryStartUnit = 3;
    c.dTimeStep = 1.0;
    c.nTimeStepUnit = 2;
    c.nOedometricLayers = 20;
    CRemblai& r = p->Remblai;
    r.bInfini = infinite;
    r.dLargeurCrete = 40.0;
    r.dLongueurCrete = 60.0;
    r.dHauteur = 3.0;
    r.dPoidsVolumique = 20.0;
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    r.bPrechargement = true;
    r.dHauteurPrechargement = 1.0;
    CValOedo s;
    s.AddLayer("Argile", 5.0, false, 18.0, 0.05, 0.4, 1.2, 2e-7, 0.0, 0.01, false, 1e-9, true, 0.0, 0.0, 0);
    s.bNappe = true;
    s.dProfNappe = 0.0;
    p->soundingsOedo = {s};
    p->FeuilleResultat.ResetResults();
    CCalculRemblaiOedo calc;
    if (!calc.ComputeOedometricSettlement(&p->FeuilleResultat, &p->Remblai, &p->soundingsOedo[0], &p->ConfigSortie))
        return nullptr;
    return p;
}

} // namespace resultsheettest
