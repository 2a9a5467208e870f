// Structures saved by the first versions (8-bit files, CR LF line ends) compute as the same structure
// typed today: footings whose load stood on the "#FONDATION" line as a magnitude and an inclination,
// and plane embankments of one slope. The files are written here by hand from the layouts those
// versions wrote.

#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace runtest;

namespace {

// A pressuremeter sounding from 0 to 10 m: depth, pl (MPa), Em (MPa), alpha.
const double kPoints[][4] = {{0, 0.4, 4, 0.5},  {1, 0.6, 6, 0.5},  {2, 0.8, 8, 0.5},  {3, 1.0, 10, 0.5},
                             {4, 1.2, 12, 0.5}, {5, 1.4, 14, 0.5}, {6, 1.5, 15, 0.5}, {7, 1.6, 16, 0.5},
                             {8, 1.8, 18, 0.5}, {9, 2.0, 20, 0.5}, {10, 2.2, 22, 0.5}};

struct OldFooting {
    const char* header;
    const char* footing;   // the "#FONDATION" line of that version
    const char* tail;      // the sections after it, "\n" between lines
    // The same footing as the footing dialogs give it today.
    int shape;
    double b, l, embedment, baseDepth, load, inclination, eccentricityB;
    double gamma;  // unit weight above the footing after the works
    int soilF62, soilNF, standard;
};

// The sounding's section as those versions wrote it: not uniform, then one line per point.
std::string SoundingSection()
{
    std::string text = "#VALPRESSIO\n0 0.000000\n";
    char line[128];
    for (const auto& p : kPoints) {
        std::snprintf(line, sizeof line, "%f %f %f %f 0\n", p[0], p[1], p[2], p[3]);
        text += line;
    }
    return text;
}

// 8-bit text with CR LF line ends, as those versions wrote it.
std::string WithCrLf(const std::string& text)
{
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

std::string OldFile(const OldFooting& f)
{
    return WithCrLf(std::string(f.header) + "\n#CARTOUCHE\nSemelle isol\xE9" "e\nessai\n\n\nA 12\nJD\n1\n\n" +
                    SoundingSection() + "#FONDATION\n" + f.footing + "\n" + f.tail);
}

// The sounding as typed: alpha point by point (the files say "0", not uniform).
void AddSounding(CProjet& p)
{
    CValPressio& s = p.DonneesGenerales.GetSoundings(kSoundingPressioFooting).front();
    s.bValeurUniforme = false;
    for (const auto& point : kPoints)
        s.AddPoint3(point[0], point[1], point[2], point[3]);
}

void TypedToday(CProjet& p, const OldFooting& f)
{
    p.calcModule = 0;
    CConfigSortie& c = p.ConfigSortie;
    c.g_testKind = 0;
    c.g_foundationKind = 0;
    c.g_standard = f.standard;
    AddSounding(p);
    CDonneesGenerales& g = p.DonneesGenerales;
    g.dGammaApresTravaux = g.dGammaAvantTravaux = f.gamma;
    g.nTypeSol = f.soilF62;
    g.nTypeSolNF = f.soilNF;
    CFondation& fd = p.Fondation;
    fd.nForme = f.shape;
    fd.dB = f.b;
    fd.dL = f.l;
    fd.dHauteurEncastrement = f.embedment;
    fd.dProfondeurBase = f.baseDepth;
    // "Charge / inclinaison / excentricités", one serviceability case and one ultimate case.
    fd.bChargesSaisies = true;
    fd.nModeSaisieCharges = 1;
    fd.vCharge = {f.load, f.load};
    fd.vInclinaison = {f.inclination, f.inclination};
    fd.vExcentriciteB = {f.eccentricityB, f.eccentricityB};
    fd.vExcentriciteL = {0.0, 0.0};
    fd.vPression = {0.0, 0.0};
    fd.vbCourtTerme = {false, false};
    fd.vTorseurs = {CTorseur(), CTorseur()};
    fd.vEtatLimite = {0, 1};
    fd.vSituation = {0, 3};
}

} // namespace

TEST(OlderFiles, AFootingWhoseLoadStoodOnItsLineComputesAsTypedToday)
{
    LoadFrenchTexts();
    const OldFooting cases[] = {
        // V0.0: D, shape, B, L, a, b; the base at D, moved down by the excavation of "#DEBLAI";
        // "#SOL" without the later fields; the configuration without a standard (Fascicule 62).
        {"Tarvane V0.0", "1.000000 0 2.000000 2.000000 400.000000 5.000000",
         "#DEBLAI\n0.500000\n#EXCENTR\n0.100000 0.000000\n#SOL\n18.000000 2 0.000000 1\n#ESSAIS\n0\n"
         "#CONFSORTIES\n0 0 0 0\n0.000000 0.000000 0.000000 0.000000 0.000000\n\n\n"
         "#REMBLAI\n0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n",
         0, 2.0, 2.0, 1.0, 1.5, 400.0, 5.0, 0.1, 18.0, 2, 1, 3},
        // V1.0: D, shape, B, L, a, (ignored), b, base depth, loads-active flag.
        {"Tarvane V1.0", "1.200000 1 2.000000 3.000000 600.000000 0.000000 0.000000 1.200000 1",
         "#SOL\n19.000000 4 0.000000 2\n#ESSAIS\n0\n"
         "#CONFSORTIES\n0 0 0 0\n0.000000 0.000000 0.000000 0.000000 0.000000\n\n\n"
         "#REMBLAI\n0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n",
         1, 2.0, 3.0, 1.2, 1.2, 600.0, 0.0, 0.0, 19.0, 4, 2, 3},
        // V1.18: the same footing line; the configuration with its standard (NF P 94-261) and the
        // five-line embankment section.
        {"Tarvane V1.18", "0.800000 3 1.500000 0.000000 250.000000 0.000000 10.000000 1.000000 1",
         "#MODULE\n0\n#EXCENTR\n0.050000 0.000000\n#SOL\n18.000000 1 0.000000 0\n#ESSAIS\n0\n"
         "#CONFSORTIES\n0 0 0 0 30 0\n0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n\n\n10\n"
         "#QUSERIE\n10\n"
         "#REMBLAI\n0 1 0 1\n0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
         "4 0.000000 4 0.000000 4 0.000000 4 0.000000 4 0.000000 4 0.000000 4 0.000000 4 0.000000\n"
         "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n0 0.000000 0 0.000000\n",
         3, 1.5, 0.0, 0.8, 1.0, 250.0, 10.0, 0.05, 18.0, 1, 0, 10},
    };
    for (const OldFooting& f : cases) {
        SCOPED_TRACE(f.header);
        Scratch scratch("older_footing");
        const fs::path old = scratch.folder / "ancien.tvx";
        std::ofstream(old, std::ios::binary) << OldFile(f);
        CProjet today;
        ResetProjectRecords(today);
        TypedToday(today, f);
        const fs::path typed = scratch.folder / "aujourdhui.tvx";
        std::string error;
        ASSERT_TRUE(WriteProjectFile(today, typed, error)) << error;

        ProjectRun fromOld(old);
        ASSERT_TRUE(fromOld.ok) << (fromOld.messages.Shown().empty() ? "" : fromOld.messages.Shown()[0].text);
        EXPECT_EQ(fromOld.project.Fondation.nModeSaisieCharges, 1) << "the load was stored as a magnitude";
        ProjectRun fromToday(typed);
        ASSERT_TRUE(fromToday.ok);
        const CFeuilleResultat& o = fromOld.project.FeuilleResultat;
        const CFeuilleResultat& t = fromToday.project.FeuilleResultat;
        ASSERT_EQ(o.vQu.size(), 2u);
        EXPECT_GT(o.vQu[0], 0.0);
        EXPECT_EQ(o.vQu, t.vQu);
        EXPECT_EQ(o.vQAdm, t.vQAdm);
        EXPECT_EQ(o.vQuDTU, t.vQuDTU);
        EXPECT_EQ(o.vQNetEC7, t.vQNetEC7);
        EXPECT_EQ(o.vQdEC7, t.vQdEC7);
        EXPECT_EQ(o.vQRef, t.vQRef);
        EXPECT_EQ(fromOld.messages.ShownIds(), fromToday.messages.ShownIds());
    }
}

// The embankment line of the versions before V1.16: crest width, one slope angle, unit weight, height,
// base depth and compressible thickness, no crest length: a plane embankment sloped alike on both
// sides. It computes as the infinite symmetric embankment typed today with that slope (tan 45 degrees
// = 100 %).
TEST(OlderFiles, AnEmbankmentOfOneSlopeComputesAsThePlaneSymmetricOneTypedToday)
{
    LoadFrenchTexts();
    SetContourRenderer(nullptr);
    Scratch scratch("older_embankment");
    const std::string text = "Tarvane V1.0\n" + SoundingSection() +
                             "#ESSAIS\n0\n#CONFSORTIES\n0 0 0 0\n0.000000 0.000000 0.000000 0.000000 0.000000\n\n\n"
                             "#REMBLAI\n1 12.000000 45.000000 20.000000 5.000000 0.500000 8.000000\n";
    fs::create_directories(scratch.folder / "old");
    fs::create_directories(scratch.folder / "today");
    const fs::path old = scratch.folder / "old" / "remblai.tvx";
    std::ofstream(old, std::ios::binary) << WithCrLf(text);

    CProjet today;
    ResetProjectRecords(today);
    today.ConfigSortie.g_testKind = 0;
    today.ConfigSortie.g_foundationKind = 1;
    today.ConfigSortie.g_standard = 3;
    AddSounding(today);
    CRemblai& r = today.Remblai;
    r.dLargeurCrete = 12.0;
    r.pentes[CRemblai::UpperLeft] = CPente{100.0, 4};
    r.dPoidsVolumique = 20.0;
    r.dHauteur = 5.0;
    r.dProfondeurBase = 0.5;
    r.dEpaisseurCompressible = 8.0;
    r.bInfini = true;
    r.bSymetrique = true;
    const fs::path typed = scratch.folder / "today" / "remblai.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(today, typed, error)) << error;

    std::string csv[2];
    double pl[2] = {};
    int k = 0;
    for (const fs::path& file : {old, typed}) {
        ProjectRun run(file);
        ASSERT_TRUE(run.ok) << file << ": " << ::testing::PrintToString(run.messages.ShownIds());
        fs::path written;
        ASSERT_TRUE(run.host.WriteCsv(file, &written));
        csv[k] = Bytes(written);
        pl[k] = run.project.FeuilleResultat.dPlEquivalentRemblai;
        ++k;
    }
    EXPECT_GT(pl[0], 0.0);
    EXPECT_EQ(pl[0], pl[1]);
    EXPECT_FALSE(csv[0].empty());
    EXPECT_EQ(csv[0], csv[1]);
}
