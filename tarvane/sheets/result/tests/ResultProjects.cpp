/*
 * Builds the computed projects that the result-sheet tests draw, and offers small readers for what
 * a recording device has caught. Compute sends a project file through the document's open and run
 * path in a scratch folder. The embankment, pile group and lateral pile builders fill a project in
 * code and call a calculator on it directly, giving null when it fails. The two Make functions
 * change a project in place. The builders load the French texts first and hold the current project
 * and the message sink in scoped guards, so both must outlive the calculation.
 */
#include <algorithm>
#include "ResultProjects.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/embankment/CalculRemblaiOedo.h"
#include "tarvane/calc/pilegroup/CalculGroupePieux.h"
#include "tarvane/calc/pilegroup/CalculPieuIsole.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

namespace fs = std::filesystem;

namespace resultsheettest {

// Finds the error marker in its exact case, then "nan" and "inf" in either case, but only as words
// of their own: "-inf" and "nan MPa" count, "Infini" and "finance" do not.
bool ShowsUndefined(const std::string& text)
{
    if (text.find("#Error") != std::string::npos)
        return true;
    // The cast matters for accented text: its UTF-8 bytes are negative where char is signed, and
    // isalpha is undefined for them.
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The search goes on one character after a rejected hit, so in "infini inf" the match at 0 is
    // refused and the one at 7 still found.
    for (const char* word : {"nan", "inf"})
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            const bool before = at > 0 && letter(lower[at - 1]);
            // Both words have three letters, hence the 3; a match at the end of the text has no
            // letter after it.
            const bool after = at + 3 < lower.size() && letter(lower[at + 3]);
            if (!before && !after)
                return true;
        }
    return false;
}

void LoadTexts()
{
    // Set only once both tables have loaded, so a failed load is tried again at the next call.
    // After a success nothing is reloaded: a test that switches language has to put French back
    // itself.
    static bool loaded = false;
    // Pages answer in the output language once results are shown: both tables in French.
    if (!loaded)
        loaded = LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, fs::current_path()) &&
                 LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, fs::current_path());
}

namespace {

// The source tree: as the test runner names it, else as the build named it (a benchmark started
// from the build's program folder), else the current folder.
fs::path SourceDir()
{
    if (const char* dir = std::getenv("TARVANE_SOURCE_DIR"))
        return dir;
#ifdef TARVANE_SOURCE_DIR_FALLBACK
    return TARVANE_SOURCE_DIR_FALLBACK;
#else
    return fs::current_path();
#endif
}

} // namespace

// The edit runs between opening and calculating, so the calculation sees the changed values. If
// the file does not open, neither the edit nor the run takes place, and the messages tell the
// caller why.
ComputedProject Compute(const std::string& example, const std::function<void(CProjet&)>& edit)
{
    // Together with the process id, the counter gives each call its own folder, also when test
    // programs run side by side.
    static std::atomic<int> counter{0};
    LoadTexts();
    ComputedProject out;
    out.project = std::make_unique<CProjet>();
    const fs::path folder =
        fs::temp_directory_path() / ("tarvane_sheets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids come round again, so a folder of that name may remain from an earlier run, and
    // copy_file throws when its target exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A sample by its name, or a project of the source tree by its path there.
    const bool path = example.find('/') != std::string::npos;
    const fs::path file = folder / fs::path(example).filename();
    // A missing sample throws here; it does not come back as a project that has not run.
    fs::copy_file(path ? SourceDir() / example : SourceDir() / "examples" / "projects" / example, file);
    {
        // The inner block ends the document first, then the message and project guards, before the
        // folder is deleted and the project handed over.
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
    // With an error code, a folder that cannot be deleted does not throw away a finished
    // calculation.
    std::error_code ec;
    fs::remove_all(folder, ec);
    return out;
}

void MakeDenseColumnSounding(CProjet& p)
{
    // Works on the first sounding of this list only; an empty list leaves the project as it is.
    std::vector<CValPressio>& list = p.DonneesGenerales.GetSoundings(7);
    if (list.empty())
        return;
    const CValPressio sample = list[0];
    const int n = sample.Count();
    // Linear between the sample's points and constant beyond its ends: 1.0 at 2 m and 2.0 at 4 m
    // give 1.25 at 2.5 m. It needs at least one point and depths in ascending order. Two equal
    // depths cannot divide by zero, since z is already known to be greater than z0 and at most z1.
    const auto along = [&](double z, int column) {
        if (z <= sample.vProfondeur[0])
            return sample.GetValueAtPoint(0, column);
        for (int k = 1; k < n; ++k)
            if (z <= sample.vProfondeur[static_cast<std::size_t>(k)]) {
                const double z0 = sample.vProfondeur[static_cast<std::size_t>(k - 1)], z1 = sample.vProfondeur[static_cast<std::size_t>(k)];
                const double v0 = sample.GetValueAtPoint(k - 1, column), v1 = sample.GetValueAtPoint(k, column);
                return v0 + (v1 - v0) * (z - z0) / (z1 - z0);
            }
        return sample.GetValueAtPoint(n - 1, column);
    };
    CValPressio dense;
    dense.bValeurUniforme = sample.bValeurUniforme;
    dense.dValeurUniforme = sample.dValeurUniforme;
    // Points from 0.25 m to 20 m, none at the surface. Only columns 1 and 2 follow the sample; the
    // other values are the same at every depth.
    for (int i = 1; i <= 80; ++i)
        dense.AddPoint(0.25 * i, along(0.25 * i, 1), along(0.25 * i, 2), 0.5, 20.0, 0.0, 1.0, false);
    list[0] = dense;
    // The rows keep their number, and each gets one entry per point of the new sounding: the 80
    // here must follow the loop above.
    for (const int table : {CStockApprProba::TAB_COLBAL_PL, CStockApprProba::TAB_COLBAL_E, CStockApprProba::TAB_COLBAL_ALPHA,
                            CStockApprProba::TAB_COLBAL_REM})
        for (std::vector<double>& values : p.StockApprProba.vvTables[static_cast<std::size_t>(table)])
            values.assign(80, 0.0);
}

void MakeLongFootingCase(CProjet& p, int cases)
{
    p.ConfigSortie.g_standard = 10;
    p.ConfigSortie.bCpSemPressioSeismeNFEN19985 = true;
    p.ConfigSortie.bCpSemPressioGlissement = true;
    p.ConfigSortie.bCpSemPressioRenversement = true;
    // The sample has no seismic site (a purely frictional soil of 0 degrees, no acceleration), where the
    // seismic check has no value: the seismic cases stand on a real one (30 degrees, agR 1.6 m/s2, S 1.35).
    CDonneesGenerales& site = p.DonneesGenerales;
    site.bSolFrottantSismique = true;
    site.dPhiSismique = 30.0;
    site.dAgr = 1.6;
    site.dGammaI = 1.0;
    site.dSSol = 1.35;
    CFondation& f = p.Fondation;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 0;
    // One index describes one case across all these lists, so they must share the same length; a
    // list added for the cases has to be sized here too.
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
        // Forces grow with the index while the two moments cycle by 3 and 4, so their pair repeats
        // only after 12 cases. Case 5 gets 50, 25, 1050, 40, 30, 0 and true.
        f.vTorseurs[i] = CTorseur(10.0 * i, 5.0 * i, 800 + 50 * i, 20.0 * (i % 3), 30.0 * (i % 4), 0.0, i % 2 == 1);
        // Cases 0 to 5 get 0, 1, 5, 3, 4, 5: the value 2 never occurs, and 5 comes every third
        // case.
        f.vSituation[i] = i % 3 == 2 ? 5 : i % 6;
    }
}

std::unique_ptr<CProjet> OedometricEmbankment(bool infinite, bool resultTimes, int points)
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
    // These two points are there whatever the count asked for; 5 points add x = 0, 1 and 2.
    c.vResultPoints = {{10.0, 0.0}, {-30.0, 0.0}};
    // Further points across the embankment, 1 m apart from its axis.
    for (int k = 2; k < points; ++k)
        c.vResultPoints.push_back({static_cast<double>(k - 2), 0.0});
    if (resultTimes) {
        // Values and units pair up by index. The times, like the targets below, are not in
        // ascending order.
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
    // The calculator works through pointers into this project, so the results are already in place
    // when it is returned.
    if (!calc.ComputeOedometricSettlement(&p->FeuilleResultat, &p->Remblai, &p->soundingsOedo[0], &p->ConfigSortie))
        return nullptr;
    return p;
}

namespace {

// A stiff clay: Pl, Em, alpha, soil code, Pf.
CValPressio StiffClay()
{
    CValPressio sounding;
    const double z[] = {0.0, 2.0, 4.0, 8.0, 12.0, 16.0, 20.0};
    const double pl[] = {0.8, 0.9, 1.1, 1.4, 1.6, 1.8, 2.0};
    const double em[] = {8.0, 9.0, 11.0, 14.0, 16.0, 18.0, 20.0};
    // The count must match the three arrays. Pf is half of Pl, for example 0.55 at 4 m.
    for (int k = 0; k < 7; ++k)
        sounding.AddPoint5(z[k], pl[k], em[k], 0.5, 1.0, 0.5 * pl[k]);
    sounding.bValeurUniforme = false;
    return sounding;
}

} // namespace

std::unique_ptr<CProjet> ComputedPileGroup(int passes, int side)
{
    LoadTexts();
    auto p = std::make_unique<CProjet>();
    ScopedCurrentProject current(*p);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    p->calcModule = 1;
    CConfigSortie& c = p->ConfigSortie;
    c.g_testKind = 0;
    c.g_standard = 3;
    c.g_foundationKind = 5;
    c.g_calcKind = 0;
    c.nMaxIterations = passes;
    const CValPressio sounding = StiffClay();
    CGroupePieux& g = p->GroupePieux;
    // A square cap of 4.5 m (its plan on the page), wider for a larger group.
    side = std::max(side, 2);
    // Half is the distance from the centre to the outer row, and the cap reaches 0.75 m beyond it.
    // Side 2 gives 1.5 and a cap of 4.5 m, side 3 gives 1.8 and 5.1 m.
    const double spacing = side == 2 ? 3.0 : 1.8;
    const double half = spacing * (side - 1) / 2.0;
    g.nFormeSemelle = 1;
    g.dBSemelle = g.dLSemelle = 2.0 * half + 1.5;
    g.dHauteurSemelle = 1.0;
    for (int i = 0; i < side; ++i)
        for (int k = 0; k < side; ++k) {
            const double px = -half + spacing * i;
            const double py = -half + spacing * k;
            // I = pi d^4 / 64 = 636172.5 cm4 for d = 0.6 m, It = 2 I.
            CLignePieu row;
            row.position = CPointReel(px, py, 0.0);
            row.dLongueur = 10.0;
            row.dDiametre = 0.6;
            row.dIw = row.dIv = 636172.5;
            row.dIt = 2.0 * 636172.5;
            row.dEyCourtTerme = 30000.0;
            row.dEyLongTerme = 10000.0;
            row.dSection3 = 1.0;
            row.dSection4 = 0.2;
            row.nTypeF62 = 1;
            g.AddPile(row);
        }
    // Keeps the load per pile equal to that of the four-pile group: side 3 gives 2.25, so 4500 on
    // nine piles, 500 each as with 2000 on four.
    const double scale = side * side / 4.0;
    g.AddLoadCase(0, 0, 2000.0 * scale, 0, 0, 0, 3, 0, 2.0, false);
    g.AddLoadCase(80.0 * scale, 0, 1500.0 * scale, 0, 150.0 * scale, 0, 0, 0, 2.0, false);
    p->FeuilleResultat.ResetResults();
    CCalculGroupePieux calcul;
    calcul.m_result = &p->FeuilleResultat;
    if (!ComputePileGroup(calcul, g, sounding, CValImposees(), c))
        return nullptr;
    return p;
}

std::unique_ptr<CProjet> ComputedLateralPile()
{
    LoadTexts();
    auto p = std::make_unique<CProjet>();
    ScopedCurrentProject current(*p);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ReadReport report;
    // A negative result means the file could not be read. The sample is read where it stands,
    // without a scratch copy.
    if (ReadProjectFile(*p, SourceDir() / "examples" / "projects" / "pieu-pressio.tvx", report) < 0)
        return nullptr;
    p->calcModule = 1;
    p->ConfigSortie.g_foundationKind = 6;
    p->ConfigSortie.g_calcKind = 0;
    CFondationProf& pile = p->FondationProf;
    pile.dIw = pile.dIv = 636172.5;
    pile.dIt = 2.0 * 636172.5;
    pile.dEyCourtTerme = 30000.0;
    pile.dEyLongTerme = 10000.0;
    pile.nLiaisonTete = 0;
    pile.nLiaisonPied = 0;
    // The forces and the two type lists below go together by index, one entry per load case.
    pile.vTorseurs = {CTorseur(60.0, 20.0, 800.0, 10.0, 40.0, 0.0), CTorseur(-30.0, 45.0, 500.0, -25.0, 0.0, 5.0)};
    pile.vnTypeCas = {3, 0};
    pile.vnTypeCas2 = {0, 1};
    CCasDeplacementSol alongX;
    alongX.sNom = "Remblai nord";
    alongX.vPoints = {{0.0, 2.0}, {4.0, 1.0}, {8.0, 0.0}};
    alongX.nAxe = 0;
    alongX.nEtatLimite = 1;
    alongX.nDuree = 1; // long term
    // Copied once the first case is complete, so both share the same displacement points.
    CCasDeplacementSol alongY = alongX;
    // The percent signs would be taken as directives if the name were ever used as a printf
    // format.
    alongY.sNom = "Remblai 100% %s";
    alongY.nAxe = 1;
    alongY.nEtatLimite = 0;
    alongY.nDuree = 0; // short term
    alongY.torseurTete = CTorseur(0.0, 15.0, 300.0, -12.0, 0.0, 2.0);
    pile.vCasDeplacementSol = {alongX, alongY};
    p->FeuilleResultat.ResetResults();
    pile.EvaluateSectionFormulas();
    CCalculPieuIsole calcul(&p->FeuilleResultat);
    if (!calcul.ComputeLateral(pile, StiffClay(), CValImposees(), p->FeuilleResultat.ResultatsLateraux))
        return nullptr;
    return p;
}

void Draw(platform::RecordingDC& dc, CProjet& p)
{
    // Page coordinates then start at (0, 0). The project's former origin and offset are not put
    // back.
    p.FeuilleResultat.nOrigineX = 0;
    p.FeuilleResultat.nOrigineY = 0;
    p.FeuilleResultat.nDecalagePage = 0;
    DrawResultSheet(dc, p);
}

// Recognises a title block by its outer rectangle, 730 by 65; a body frame of the same width is
// 960 high and does not count.
int TitleBlocks(const platform::RecordingDC& dc)
{
    int n = 0;
    for (const auto* call : dc.callsOf(platform::DrawOp::Polyline)) {
        const auto& pts = call->points;
        if (pts.size() == 5 && pts[1].x - pts[0].x == 730 && pts[2].y - pts[1].y == 65)
            ++n;
    }
    return n;
}

// Gives the text as the page rounds it, so 1.162 may read 1.16. It uses the language loaded at the
// time of the call, which must be the one the page was drawn in.
std::string Row(int id, double value)
{
    return resultsheet::FillNum(GetText(id), {value});
}

} // namespace resultsheettest
