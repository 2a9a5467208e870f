#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "corvex/CarDocument.h"
#include "corvex/EngineDecks.h"
#include "corvex/ValidateProblem.h"
#include "corvex/tests/CorvexTestSupport.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/CopyForms.h"
#include "platform/core/tests/FrenchLocale.h"

namespace corvex {
namespace {

using test::ScratchFolder;

class CarDocument : public ::testing::Test {
protected:
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    ScratchFolder folder;
};

// The shipped sample problems, copied into `folder`.
std::filesystem::path Samples() { return std::filesystem::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples" / "corvex"; }

// `text` with its line `number` (from 1) replaced by `line`, or `line` put before it when `insert`.
std::string WithLine(const std::string& text, std::size_t number, const std::string& line, bool insert = false)
{
    std::vector<std::string> lines = test::Lines(text);
    if (lines.size() < (insert ? number - 1 : number))
        lines.resize(insert ? number - 1 : number);
    if (insert)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(number - 1), line);
    else
        lines[number - 1] = line;
    std::string joined;
    for (const std::string& l : lines)
        joined += l + "\n";
    return joined;
}

TEST_F(CarDocument, NembraProblemSavesAsOneHeaderLineAndItsDeck)
{
    CorvexProblem p = test::SampleNembra();
    ASSERT_TRUE(SaveDocument(p, folder / "nembra.car"));
    EXPECT_EQ(folder.read("nembra.car"), "Pieu P1$$$R-12$3$2$v1.2$");
    // Compression limits before traction ones; the layer record always there: without a
    // discontinuity the base row's modulus 100 pile lengths down.
    EXPECT_EQ(folder.read("nembra.dat"), "1\n"
                                         "nembra.car\n"
                                         "10.00 1.00 0.30 1 1\n"
                                         "1\n"
                                         "10.000 1.000 30000000.00 0.7854\n"
                                         "0 0\n"
                                         "0\n"
                                         "20000.00\n"
                                         "20000.00\n"
                                         "20000.00 1000.00\n"
                                         "1\n"
                                         "0\n"
                                         "50.00\n"
                                         "2000.00\n"
                                         "20.00\n"
                                         "0.00\n"
                                         "1\n"
                                         "4\n"
                                         "200.00 200.00 200.00 200.00 \n");
    EXPECT_EQ(p.DocumentFileName, "nembra.car");
    EXPECT_TRUE(messages.Shown().empty());
}

// A French user's locale writes "2,5" with printf: the files must not change with it.
TEST_F(CarDocument, FilesIgnoreTheLocale)
{
    CorvexProblem p = test::SampleCorvex();
    ASSERT_TRUE(SaveDocument(p, folder / "c.car"));
    const std::string car = folder.read("c.car"), deck = folder.read("c.dat");
    platform::testing::FrenchLocale french;
    if (!french.Active())
        GTEST_SKIP() << french.SkipReason();
    ASSERT_TRUE(SaveDocument(p, folder / "f.car"));
    EXPECT_EQ(folder.read("f.car"), car);
    EXPECT_EQ(folder.read("f.dat"), deck);
    CorvexProblem read;
    ASSERT_EQ(OpenDocument(read, folder / "f.car"), OpenOutcome::Opened);
    EXPECT_EQ(read.DepthTable.Row(0).SoilDisplacement, 1.0);
    EXPECT_EQ(read.Stations.User.Y[3], 0.5f);
}

TEST_F(CarDocument, CorvexProblemSavesItsDepthTableAndReadsBackTheSameRecords)
{
    CorvexProblem p = test::SampleCorvex();
    ASSERT_TRUE(SaveDocument(p, folder / "flexion.car"));
    EXPECT_EQ(folder.read("flexion.car"), "Pieu en flexion$$$$$1$v1.2$\n#CARCTCORVEX\n"
                                          "0.000000 300.000000 1.000000 2.000000 10.000000\n"
                                          "300.000000 1000.000000 0.000000 2.000000 10.000000\n");
    const std::vector<std::string> deck = test::Lines(folder.read("flexion.dat"));
    ASSERT_EQ(deck.size(), 15u);
    EXPECT_EQ(deck[0], "  Pieu en flexion ");
    EXPECT_EQ(deck[1], "50.000000 200000.000000 1000.000000 0.000000 0.000000");
    EXPECT_EQ(deck[2], "306796 306796 0");
    EXPECT_EQ(deck[3], "11");
    EXPECT_EQ(deck[4], "0.000000 1.000000 2.000000 10.000000");
    EXPECT_EQ(deck[7], "300.000000 0.500000 2.000000 10.000000") << "two rows touching: the mean";
    EXPECT_EQ(deck[14], "1000.000000 0.000000 2.000000 10.000000");

    CorvexProblem read;
    read.ProblemMode = kModeNembra;
    ASSERT_EQ(OpenDocument(read, folder / "flexion.car"), OpenOutcome::Opened);
    EXPECT_EQ(read.ProblemMode, kModeCorvex);
    EXPECT_EQ(read.FileVersion, 2);
    EXPECT_EQ(read.Title.Title, "Pieu en flexion");
    EXPECT_EQ(read.DepthTable.Count(), 2);
    EXPECT_EQ(read.DepthTable.Row(1).DepthFrom, 300.0);
    EXPECT_EQ(read.Stations.StationCount, 11);
    EXPECT_EQ(read.BendingPileData.PileLength, 1000.f) << "depth of the last station";
    EXPECT_EQ(read.BendingPileData.StationSpacing, 100.f);
    EXPECT_EQ(read.BendingPileData.Diameter, 50.f);
    EXPECT_EQ(read.BendingPileData.InitialInertia, 306796.f);
    EXPECT_EQ(read.Stations.User.Y[3], 0.5f);
    EXPECT_TRUE(read.ResultsValid);
}

// A shipped problem file as a copy or an editor may leave it (CR LF or CR CR LF line ends, no end of
// its last line, empty or blank lines after it, the end-of-file mark of old editors after it, on the
// header itself when the header has no line end) opens as the problem it is: saved again, the same
// bytes as the problem file opened as shipped (the mark was refused as a field after the header's
// last, or as a depth row).
TEST_F(CarDocument, AProblemFileInEveryFormACopyGivesItOpensAsItself)
{
    for (const char* name : {"groupe", "flexion", "nembra"}) {
        std::string car, deck, error;
        ASSERT_TRUE(platform::ReadFileBytes(Samples() / (std::string(name) + ".car"), car, &error)) << error;
        ASSERT_TRUE(platform::ReadFileBytes(Samples() / (std::string(name) + ".dat"), deck, &error)) << error;
        std::vector<std::pair<std::string, std::string>> forms = platform::testing::CopyForms(car);
        forms.insert(forms.begin(), {"as shipped", car});
        std::string expected;
        for (std::size_t k = 0; k < forms.size(); ++k) {
            const std::filesystem::path in = folder / ("copie" + std::to_string(k));
            std::filesystem::create_directories(in);
            ASSERT_TRUE(platform::WriteFileAtomically(in / (std::string(name) + ".car"), forms[k].second));
            ASSERT_TRUE(platform::WriteFileAtomically(in / (std::string(name) + ".dat"), deck));
            CorvexProblem p;
            ASSERT_NE(OpenDocument(p, in / (std::string(name) + ".car")), OpenOutcome::Refused)
                << name << ", " << forms[k].first << ": " << ::testing::PrintToString(messages.ShownTexts());
            const std::filesystem::path out = folder / ("enregistre" + std::to_string(k));
            std::filesystem::create_directories(out);
            ASSERT_TRUE(SaveDocument(p, out / "probleme.car")) << name << ", " << forms[k].first;
            std::string saved;
            ASSERT_TRUE(platform::ReadFileBytes(out / "probleme.car", saved, &error)) << error;
            if (k == 0)
                expected = saved;
            EXPECT_EQ(saved, expected) << name << ", " << forms[k].first;
        }
    }
}

// A problem file or a deck whose lines end in CR alone (an old Mac OS editor's) is refused, the file
// named and the reason said, and the open problem stays as it was: read at LF, the problem file
// would be one header line holding its depth rows, the deck one line the engines refuse.
TEST_F(CarDocument, AProblemFileOrADeckWhoseLinesEndInCrAloneIsRefusedSayingSo)
{
    const auto crAlone = [](const std::string& text) {
        std::string out;
        for (const char ch : text)
            if (ch != '\r')
                out += ch == '\n' ? '\r' : ch;
        return out;
    };
    for (const char* refusedFile : {"car", "dat"}) {
        std::string car, deck, error;
        ASSERT_TRUE(platform::ReadFileBytes(Samples() / "flexion.car", car, &error)) << error;
        ASSERT_TRUE(platform::ReadFileBytes(Samples() / "flexion.dat", deck, &error)) << error;
        const bool carRefused = std::string(refusedFile) == "car";
        folder.write("flexion.car", carRefused ? crAlone(car) : car);
        folder.write("flexion.dat", carRefused ? deck : crAlone(deck));
        CorvexProblem open = test::SampleNembra();
        open.Title.Title = "ouvert";
        messages.Clear();
        EXPECT_EQ(OpenDocument(open, folder / "flexion.car"), OpenOutcome::Refused) << refusedFile;
        EXPECT_EQ(open.Title.Title, "ouvert") << refusedFile;
        ASSERT_EQ(messages.ShownTexts().size(), 1u) << refusedFile;
        const std::string said = messages.ShownTexts()[0];
        EXPECT_NE(said.find((folder / (std::string("flexion.") + refusedFile)).string()), std::string::npos) << said;
        EXPECT_NE(said.find("ses lignes finissent par CR seul"), std::string::npos) << said;
    }
}

TEST_F(CarDocument, EveryModeReadsBackWhatItSaved)
{
    for (CorvexProblem p : {test::SampleNembra(), test::SampleOstrel()}) {
        p.Nembra.SameProperties = 0.f;  // sections one by one: two of them
        p.Nembra.SectionCount = 2.f;
        p.Nembra.SectionLength = {5.f, 5.f};
        p.Nembra.SectionDiameter = {1.f, 1.f};
        p.Nembra.SectionModulus = {3e7f, 3e7f};
        p.Nembra.SectionArea = {0.7854f, 0.7854f};
        p.Nembra.SoilModulus = {1000.f, 2000.f, 3000.f};
        p.Nembra.SkinFrictionCompression = {40.f, 60.f, 2500.f};
        p.Nembra.SkinFrictionTension = {15.f, 25.f, 0.f};
        p.Nembra.HasDiscontinuity = 1.f;
        p.Nembra.DiscontinuityDepth = 14.f;
        p.Nembra.DiscontinuityModulus = 90000.f;
        ASSERT_TRUE(SaveDocument(p, folder / "probleme.car"));
        CorvexProblem read;
        ASSERT_EQ(OpenDocument(read, folder / "probleme.car"), OpenOutcome::Opened);
        EXPECT_EQ(read.ProblemMode, p.ProblemMode);
        if (p.ProblemMode == kModeNembra) {
            const SettlementPileData& n = read.Nembra;
            EXPECT_EQ(n.SectionCount, 2.f);
            EXPECT_EQ(n.SectionLength[1], 5.f);
            EXPECT_EQ(n.SoilModulus[2], 3000.f);
            EXPECT_EQ(n.SkinFrictionCompression[2], 2500.f);
            EXPECT_EQ(n.SkinFrictionTension[1], 25.f);
            EXPECT_EQ(n.HasDiscontinuity, 1.f);
            EXPECT_EQ(n.DiscontinuityDepth, 14.f);
            EXPECT_EQ(n.DiscontinuityModulus, 90000.f);
            EXPECT_EQ(n.IncrementCount, 4);
            EXPECT_EQ(n.LoadIncrements[3], 200.f);
        } else {
            EXPECT_EQ(read.Group.PileCount, 4);
            EXPECT_EQ(read.Group.PileGeometry[1][0], -1.5f);
            EXPECT_EQ(read.Group.PileStiffness[3][0], 500000.f);
            EXPECT_EQ(read.Group.PileStiffness[3][9], 90000.f);
            EXPECT_EQ(read.Group.CapLoads[1], 1200.f);
        }
    }
}

TEST_F(CarDocument, RefusedSaveKeepsTheFilesOnDisk)
{
    CorvexProblem p = test::SampleCorvex();
    ASSERT_TRUE(SaveDocument(p, folder / "flexion.car"));
    const std::string car = folder.read("flexion.car"), deck = folder.read("flexion.dat");

    CorvexProblem invalid = p;
    invalid.BendingPileData.Diameter = 0.f;
    EXPECT_FALSE(SaveDocument(invalid, folder / "flexion.car"));
    CorvexProblem dollar = p;
    dollar.Title.Reference = "R$2";
    EXPECT_FALSE(SaveDocument(dollar, folder / "flexion.car"));
    CorvexProblem tooWide = test::SampleOstrel();
    tooWide.Group.PileStiffness[0][0] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(SaveDocument(tooWide, folder / "flexion.car"));

    EXPECT_EQ(folder.read("flexion.car"), car);
    EXPECT_EQ(folder.read("flexion.dat"), deck);
    ASSERT_GE(messages.ShownTexts().size(), 3u);
    EXPECT_EQ(messages.ShownTexts()[0], "La valeur du diamètre du pieu est incorrecte.");
    EXPECT_EQ(dollar.Title.Reference, "R$2") << "a refused save leaves the problem as it was";
    CorvexProblem unsaved = test::SampleCorvex();
    unsaved.BendingPileData.Diameter = 0.f;
    EXPECT_FALSE(SaveDocument(unsaved, folder / "autre.car"));
    EXPECT_EQ(unsaved.DocumentPath, kNewDocumentPath);
    EXPECT_FALSE(std::filesystem::exists(folder / "autre.car"));
}

// The tenth value of the bending pile (edited by no dialog) goes to the deck and comes back
// unchanged, in every unit system (it is never converted).
TEST_F(CarDocument, TenthValueSurvivesASaveAndAReopen)
{
    for (int system : {0, 1, 2}) {
        CorvexProblem p = test::SampleCorvex();
        p.UnitSystem = system;
        p.BendingPileData.InertiaStep = 2.5f;
        ASSERT_TRUE(SaveDocument(p, folder / "dixieme.car")) << system;
        EXPECT_EQ(test::Words(test::Lines(folder.read("dixieme.dat")).at(2)).at(2), "2.5") << system;
        CorvexProblem read;
        read.UnitSystem = system;
        ASSERT_EQ(OpenDocument(read, folder / "dixieme.car"), OpenOutcome::Opened) << system;
        EXPECT_EQ(read.BendingPileData.InertiaStep, 2.5f) << system;
        EXPECT_EQ(read.BendingPileEngineData.InertiaStep, 2.5f) << system;
        ASSERT_TRUE(SaveDocument(read, folder / "dixieme.car"));
        EXPECT_EQ(test::Words(test::Lines(folder.read("dixieme.dat")).at(2)).at(2), "2.5") << system;
    }
}

// A save whose deck would be the problem file itself (a link, a second name of the same file)
// is refused before anything is written.
TEST_F(CarDocument, DeckThatIsTheProblemFileIsRefusedAtSave)
{
    CorvexProblem p = test::SampleNembra();
    ASSERT_TRUE(SaveDocument(p, folder / "x.car"));
    const std::string car = folder.read("x.car");
    for (bool symbolic : {true, false}) {
        std::filesystem::remove(folder / "x.dat");
        if (symbolic)
            std::filesystem::create_symlink(folder / "x.car", folder / "x.dat");
        else
            std::filesystem::create_hard_link(folder / "x.car", folder / "x.dat");
        messages.Clear();
        p.Nembra.PileLength = 12.f;
        EXPECT_FALSE(SaveDocument(p, folder / "x.car")) << symbolic;
        EXPECT_EQ(folder.read("x.car"), car) << symbolic;
        EXPECT_EQ(std::filesystem::is_symlink(folder / "x.dat"), symbolic);
        ASSERT_EQ(messages.ShownTexts().size(), 1u);
        EXPECT_NE(messages.ShownTexts()[0].find((folder / "x.dat").string()), std::string::npos)
            << messages.ShownTexts()[0];
    }
    // Saved as the deck's own name: refused, nothing written.
    messages.Clear();
    EXPECT_FALSE(SaveDocument(p, folder / "y.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / "y.dat"));
    EXPECT_EQ(messages.ShownTexts().size(), 1u);
}

// A header whose mode is a half-number ("1.9x$" would have been mode 1 and saved "$1$") is refused
// with the field and the text read; the open problem stays.
TEST_F(CarDocument, AHeaderModeThatIsNotAWholeNumberIsRefusedNamingIt)
{
    CorvexProblem ostrel = test::SampleOstrel();
    ASSERT_TRUE(SaveDocument(ostrel, folder / "groupe.car"));
    std::string car = folder.read("groupe.car");
    const std::size_t mode = car.find("$3$");
    ASSERT_NE(mode, std::string::npos);
    for (const char* bad : {"1.9x", "3e0", "0x3", "7"}) {
        std::string text = car;
        text.replace(mode + 1, 1, bad);
        folder.write("groupe.car", text);
        CorvexProblem open = test::SampleNembra();
        open.Title.Title = "ouvert";
        messages.Clear();
        EXPECT_EQ(OpenDocument(open, folder / "groupe.car"), OpenOutcome::Refused) << bad;
        EXPECT_EQ(open.Title.Title, "ouvert");
        const std::string why = std::string(bad) == "7"
                                    ? "ligne 1, champ 6 (mode du problème) : 7 n'est pas un mode de 1 à 3"
                                    : "ligne 1, champ 6 (mode du problème) : « " + std::string(bad) +
                                          " » n'est pas un nombre entier";
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"Le fichier " + (folder / "groupe.car").string() +
                                                                  " n'est pas un problème Corvex : son en-tête n'est "
                                                                  "pas reconnu (" + why + ")."});
    }
}

// A number that is not finite or that a float cannot hold makes the file malformed: the open is
// refused with its message and the open problem stays as it was.
TEST_F(CarDocument, NonFiniteNumbersAreRefusedAsMalformed)
{
    CorvexProblem corvex = test::SampleCorvex();
    ASSERT_TRUE(SaveDocument(corvex, folder / "flexion.car"));
    CorvexProblem nembra = test::SampleNembra();
    ASSERT_TRUE(SaveDocument(nembra, folder / "nembra.car"));
    CorvexProblem ostrel = test::SampleOstrel();
    ASSERT_TRUE(SaveDocument(ostrel, folder / "groupe.car"));
    const std::string flexionCar = folder.read("flexion.car"), flexionDat = folder.read("flexion.dat");
    const std::string nembraDat = folder.read("nembra.dat"), groupeDat = folder.read("groupe.dat");

    struct Case {
        const char* file;       // the file changed
        const std::string* text;  // its saved text
        const char* good;       // a number in it
    };
    const Case cases[] = {
        {"flexion.car", &flexionCar, "300.000000 1000.000000"},  // a depth-table row
        {"flexion.dat", &flexionDat, "50.000000"},               // the diameter
        {"flexion.dat", &flexionDat, "306796 306796 0"},         // the inertias
        {"flexion.dat", &flexionDat, "1000.000000 0.000000"},    // a station
        {"nembra.dat", &nembraDat, "20000.00 1000.00"},          // the layer record
        {"nembra.dat", &nembraDat, "200.00 200.00"},             // the load increments
        {"groupe.dat", &groupeDat, "    1200.0"},                // PY, a fixed 10-column field
    };
    for (const char* bad : {"nan", "inf", "1e999", "1e39"}) {
        for (const Case& c : cases) {
            // The first word of `good` becomes `bad`; a fixed 10-column field keeps its width.
            std::string text = *c.text;
            const std::string good = c.good;
            const std::size_t at = text.find(good);
            ASSERT_NE(at, std::string::npos) << good;
            const bool fixed = good[0] == ' ';
            const std::size_t length = fixed ? 10 : good.find(' ') == std::string::npos ? good.size() : good.find(' ');
            // A fixed field without a point has four implied decimals, as the engine reads it: "1e39"
            // there is 1e35, which a float holds; "1.e39" is the value beyond a float.
            const std::string word = fixed && std::string(bad) == "1e39" ? "1.e39" : bad;
            text.replace(at, length, fixed ? std::string(10 - word.size(), ' ') + word : word);
            folder.write(c.file, text);
            CorvexProblem open = test::SampleOstrel();
            open.Title.Title = "ouvert";
            messages.Clear();
            const std::string problem = std::string(c.file).substr(0, std::string(c.file).find('.')) + ".car";
            EXPECT_EQ(OpenDocument(open, folder / problem), OpenOutcome::Refused) << bad << " in " << c.good;
            EXPECT_EQ(open.Title.Title, "ouvert") << "the open problem stays";
            EXPECT_EQ(messages.ShownTexts().size(), 1u) << bad << " in " << c.good;
            folder.write(c.file, *c.text);
        }
    }
    // A Kh a float holds in kg/cm3 (1e35) but not in kPa/m (1e39): refused when shown in kN-m.
    {
        std::string text = flexionDat;
        text.replace(text.find("1000.000000 0.000000 2.000000"), 29, "1000.000000 0.000000 1e35");
        folder.write("flexion.dat", text);
        CorvexProblem open;
        open.UnitSystem = 1;
        messages.Clear();
        EXPECT_EQ(OpenDocument(open, folder / "flexion.car"), OpenOutcome::Refused);
        EXPECT_EQ(messages.ShownTexts().size(), 1u);
        open.UnitSystem = 0;
        EXPECT_EQ(OpenDocument(open, folder / "flexion.car"), OpenOutcome::Opened) << "in kg-cm it is shown";
        folder.write("flexion.dat", flexionDat);
    }
    // The settings files: a unit system or an orientation that is no whole number is malformed.
    for (const char* bad : {"nan", "inf", "1e999", "1.5"}) {
        folder.write("u.unt", std::string(bad) + "\n");
        int system = 1;
        EXPECT_FALSE(ReadUnitsFile({folder / "u.unt"}, system)) << bad;
        EXPECT_EQ(system, 1);
        folder.write("o.opt", "ORIENTATION_TEXTE\n" + std::string(bad) + "\n");
        EXPECT_FALSE(ReadOptionsFile({folder / "o.opt"})) << bad;
    }
}

TEST_F(CarDocument, CharactersTheFileCannotHoldAreSavedAsQuestionMarksAndSaidSo)
{
    CorvexProblem p = test::SampleNembra();
    p.Title.Title = "Pieu \u03c3 foré";  // sigma is not in Windows-1252, the accent is
    ASSERT_TRUE(SaveDocument(p, folder / "sigma.car"));
    EXPECT_EQ(folder.read("sigma.car"), "Pieu ? for\xe9$$$R-12$3$2$v1.2$");
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Warning);
    CorvexProblem read;
    ASSERT_EQ(OpenDocument(read, folder / "sigma.car"), OpenOutcome::Opened);
    EXPECT_EQ(read.Title.Title, "Pieu ? foré");
}

TEST_F(CarDocument, HeaderFieldsAndVersionWords)
{
    struct Case {
        const char* line;
        bool recognised;
        int mode, version;
        const char* title;
        const char* figure;
    };
    // The problem starts in mode 3, version 1, title "old", figure "9".
    const Case cases[] = {
        {"T$C1$C2$R$F$2$v1.2$", true, 2, 2, "T", "F"},
        {"T$C1$C2$R$F$1$", true, 1, 0, "T", "F"},
        {"T$C1$C2$R$F$1$$", true, 1, 0, "T", "F"},
        {"T$C1$C2$R$F$1$v1.0$", true, 1, 0, "T", "F"},
        {"T$C1$C2$R$F$1$v1.1$", true, 1, 1, "T", "F"},
        {"T$C1$C2$R$F$1$v9.9$", true, 1, 1, "T", "F"},
        {"T$C1$C2$", true, 3, 1, "T", "9"},
        {"T$", false, 3, 1, "T", "9"},
        {"no separator", false, 3, 1, "old", "9"},
        // The mode is the whole field: half-numbers are no mode (the title block read before it stays).
        {"T$C1$C2$R$F$1.9x$v1.2$", false, 3, 1, "T", "F"},
        {"T$C1$C2$R$F$1e0$v1.2$", false, 3, 1, "T", "F"},
        {"T$C1$C2$R$F$0x1$v1.2$", false, 3, 1, "T", "F"},
        {"T$C1$C2$R$F$ 1 2$v1.2$", false, 3, 1, "T", "F"},
        {"T$C1$C2$R$F$$v1.2$", false, 3, 1, "T", "F"},
        {"T$C1$C2$R$F$ 2 $v1.2$", true, 2, 2, "T", "F"},
    };
    for (const Case& c : cases) {
        CorvexProblem p;
        p.ProblemMode = 3;
        p.FileVersion = 1;
        p.Title.Title = "old";
        p.Title.FigureNumber = "9";
        EXPECT_EQ(ParseDocumentHeader(c.line, p), c.recognised) << c.line;
        EXPECT_EQ(p.ProblemMode, c.mode) << c.line;
        EXPECT_EQ(p.FileVersion, c.version) << c.line;
        EXPECT_EQ(p.Title.Title, c.title) << c.line;
        EXPECT_EQ(p.Title.FigureNumber, c.figure) << c.line;
    }
}

TEST_F(CarDocument, OpenRefusesAFileThatIsNotAProblemAndKeepsTheOpenOne)
{
    CorvexProblem p = test::SampleNembra();
    p.DocumentPath = "/somewhere/p1.car";
    folder.write("autre.car", "Ceci n'est pas un problème\n");
    EXPECT_EQ(OpenDocument(p, folder / "autre.car"), OpenOutcome::Refused);
    EXPECT_EQ(p.DocumentPath, "/somewhere/p1.car");
    EXPECT_EQ(p.Nembra.IncrementCount, 4);
    folder.write("sansdeck.car", "T$$$$$2$v1.2$");
    EXPECT_EQ(OpenDocument(p, folder / "sansdeck.car"), OpenOutcome::Refused) << "no deck beside it";
    folder.write("tronque.car", "T$$$$$3$v1.2$");
    folder.write("tronque.dat", "tronque.car\n    4    1    0 \n       1.5\n");
    EXPECT_EQ(OpenDocument(p, folder / "tronque.car"), OpenOutcome::Refused) << "deck cut short";
    EXPECT_EQ(p.ProblemMode, kModeNembra);
    EXPECT_EQ(messages.Shown().size(), 3u);
}

TEST_F(CarDocument, DepthTableIsReadEvenWhenTheProblemFailsItsValidation)
{
    CorvexProblem p = test::SampleCorvex();
    ASSERT_TRUE(SaveDocument(p, folder / "flexion.car"));
    // A deck whose diameter is 0: the open shows the validation message but keeps the table,
    // and a line starting with '#' ends the table.
    std::string deck = folder.read("flexion.dat");
    deck.replace(deck.find("50.000000"), 9, "0.000000");
    folder.write("flexion.dat", deck);
    folder.write("flexion.car", folder.read("flexion.car") + "#FIN\n5 6 7 8 9\n");
    CorvexProblem read;
    EXPECT_EQ(OpenDocument(read, folder / "flexion.car"), OpenOutcome::NotValidated);
    EXPECT_FALSE(read.ResultsValid);
    EXPECT_EQ(read.DepthTable.Count(), 2);
}

TEST_F(CarDocument, FirstVersionFilesRebuildTheDepthTableFromTheStations)
{
    // A header without version word, and a deck of the first versions in 10-column fields.
    folder.write("ancien.car", "Pieu$$$$$1$");
    folder.write("ancien.dat", "  Pieu\n"
                               "      50.0  200000.0    1000.0       0.0       0.0\n"
                               "  306796.0  306796.0       0.0\n"
                               "       0.0       1.0       2.0      10.0\n"
                               "      50.0       0.5       2.0      10.0\n"
                               "     100.0       0.0       3.0      12.0\n"
                               "       0.0       9.0       9.0       9.0\n");
    CorvexProblem read;
    read.FileVersion = 2;
    read.UnitSystem = 1;
    ASSERT_EQ(OpenDocument(read, folder / "ancien.car"), OpenOutcome::Opened);
    EXPECT_EQ(read.FileVersion, 0);
    ASSERT_EQ(read.Stations.StationCount, 3) << "a depth of 0 after the first station ends the table";
    // Engine units (cm) to the user's metres: 100 cm long, 50 cm apart.
    EXPECT_FLOAT_EQ(read.BendingPileData.PileLength, 1.f);
    EXPECT_FLOAT_EQ(read.BendingPileData.StationSpacing, 0.5f);
    EXPECT_FLOAT_EQ(read.BendingPileData.Diameter, 0.5f);
    ASSERT_EQ(read.DepthTable.Count(), 3) << "one point row per station";
    EXPECT_EQ(read.DepthTable.Row(2).DepthFrom, 100.0);
    EXPECT_EQ(read.DepthTable.Row(2).DepthTo, 100.0);
    EXPECT_EQ(read.DepthTable.Row(2).ReactionModulus, 3.0) << "the table stays in engine units";
}

TEST_F(CarDocument, SettingsFiles)
{
    ASSERT_TRUE(WriteOptionsFile(folder.path(), true));
    EXPECT_EQ(folder.read(kOptionsFileName), "ORIENTATION_TEXTE\n1\n");
    EXPECT_TRUE(ReadOptionsFile({folder / "absent", folder / kOptionsFileName}));
    folder.write("neg.opt", "ORIENTATION_TEXTE\n-1\n");
    EXPECT_FALSE(ReadOptionsFile({folder / "neg.opt"}));
    EXPECT_FALSE(ReadOptionsFile({folder / "absent"}));

    ASSERT_TRUE(WriteUnitsFile(folder.path(), 2));
    EXPECT_EQ(folder.read(kUnitsFileName), "2\n");
    int system = 0;
    EXPECT_TRUE(ReadUnitsFile({folder / "absent", folder / kUnitsFileName}, system));
    EXPECT_EQ(system, 2);
    folder.write("bad.unt", "7\n");
    EXPECT_FALSE(ReadUnitsFile({folder / "bad.unt"}, system));
}

TEST(ValidateProblem, ChecksInOrderWithTheEnginesLimits)
{
    struct Case {
        CorvexProblem p;
        const char* fault;
    };
    auto nembra = [](auto change) {
        CorvexProblem p = test::SampleNembra();
        change(p);
        return p;
    };
    auto group = [](int piles) {
        CorvexProblem p = test::SampleOstrel();
        p.Group.PileCount = piles;
        return p;
    };
    auto named = [](CorvexProblem (*make)(), const char* name) {
        CorvexProblem p = make();
        p.DocumentFileName = name;
        return p;
    };
    auto stations = [](int count) {
        CorvexProblem p = test::SampleCorvex();
        p.Stations.StationCount = count;
        return p;
    };
    const Case cases[] = {
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "12345678.car"; }), ""},
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "123456789.car"; }),
         "Le nom de votre fichier contient plus de 8 caractères."},
        // Letters, not bytes: 7 and 8 accented letters (14 and 16 bytes) fit, 9 do not.
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xA7\xC3\xB9\xC3\xB4\xC3\xAE.car"; }), ""},
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xA7\xC3\xB9\xC3\xB4\xC3\xAE\xC3\xAB.car"; }), ""},
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xA7\xC3\xB9\xC3\xB4\xC3\xAE\xC3\xAB\xC3\xBC.car"; }),
         "Le nom de votre fichier contient plus de 8 caractères."},
        // The deck is Windows-1252: a letter it cannot hold is named (the first), one it holds passes.
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "\xC5\x82\xC3\xB3" "d\xC5\xBA.car"; }),
         "Le nom de votre fichier contient le caract\xC3\xA8re \xC2\xAB \xC5\x82 \xC2\xBB, que le fichier de donn\xC3\xA9"
         "es du module de calcul (cod\xC3\xA9 en Windows-1252) ne peut pas \xC3\xA9" "crire : choisissez un nom sans ce "
         "caract\xC3\xA8re."},
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "\xCE\xB4.car"; }),
         "Le nom de votre fichier contient le caract\xC3\xA8re \xC2\xAB \xCE\xB4 \xC2\xBB, que le fichier de donn\xC3\xA9"
         "es du module de calcul (cod\xC3\xA9 en Windows-1252) ne peut pas \xC3\xA9" "crire : choisissez un nom sans ce "
         "caract\xC3\xA8re."},
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "\xC5\x92uvre\xE2\x80\x94" "a.car"; }), ""},  // Œ 8C, — 97
        // A name of another locale, no UTF-8: the deck holds its bytes.
        {nembra([](CorvexProblem& p) { p.DocumentFileName = "\xE9t\xE9\x9C.car"; }), ""},
        // The pile group's deck carries the name too; the bending pile's names no file.
        {named(test::SampleOstrel, "\xC5\x82\xC3\xB3" "d\xC5\xBA.car"),
         "Le nom de votre fichier contient le caract\xC3\xA8re \xC2\xAB \xC5\x82 \xC2\xBB, que le fichier de donn\xC3\xA9"
         "es du module de calcul (cod\xC3\xA9 en Windows-1252) ne peut pas \xC3\xA9" "crire : choisissez un nom sans ce "
         "caract\xC3\xA8re."},
        {named(test::SampleCorvex, "\xC5\x82\xC3\xB3" "d\xC5\xBA.car"), ""},
        {nembra([](CorvexProblem& p) { p.Nembra.PileLength = 199.9f; }), ""},
        {nembra([](CorvexProblem& p) { p.Nembra.PileLength = 200.f; }), "La longueur du pieu est incorrecte."},
        {nembra([](CorvexProblem& p) { p.Nembra.PoissonRatio = 0.f; }), ""},
        {nembra([](CorvexProblem& p) { p.Nembra.IncrementCount = 20; }), ""},
        {nembra([](CorvexProblem& p) { p.Nembra.IncrementCount = 21; }),
         "Le nombre d'incréments de charges est incorrect."},
        {nembra([](CorvexProblem& p) { p.Nembra.IncrementCount = 0; }),
         "Le nombre d'incréments de charges est incorrect."},
        {group(30), ""},
        {group(31), "Le nombre de pieux est incorrect."},
        {group(0), "Le nombre de pieux est incorrect."},
        {stations(1000), ""},
        {stations(1001), "Attention, le pas de discrétisation est trop faible par rapport à la longueur du pieu !"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstProblemFault(c.p), c.fault) << c.fault;
}

// A record holding fewer values than it takes was completed from the line after it, every value
// after it shifted; one holding more had values left unread (nembra.dat's "1,5" opened and saved as
// 1.0000, the engine reading 1 and dropping the 5; a field written "1 2" in flexion.car shifted the
// fields after it and dropped the sixth). Each refuses the open, naming the line and its text, and
// the problem open stays as it was. Layouts the engines read the same way (blank lines between the
// records, blanks and tabs around the values) open as the sample does.
TEST_F(CarDocument, ARecordWithFewerOrMoreValuesThanItTakesRefusesTheOpen)
{
    for (const char* name : {"nembra.car", "nembra.dat", "flexion.car", "flexion.dat", "groupe.car", "groupe.dat"})
        std::filesystem::copy_file(Samples() / name, folder / name);
    const auto deck = [&](const char* name) { return "Fichier de données " + (folder / name).string() + " illisible, "; };
    const auto header = [&](const char* name) {
        return "Le fichier " + (folder / name).string() + " n'est pas un problème Corvex : son en-tête n'est pas reconnu (";
    };
    const std::string depthRow = "Le fichier " + (folder / "flexion.car").string() +
                                 " est illisible, ligne %s : cinq nombres attendus (profondeurs, déplacement du sol, Kh, pu) : « %s ».";
    const std::string settings = ", là où Corvex écrit toujours %s : les enregistrements qui suivent n'auraient pas pour le "
                                 "module de calcul le sens que Corvex leur donnerait";
    const auto fill = [](std::string text, std::initializer_list<std::string> values) {
        for (const std::string& v : values)
            text.replace(text.find("%s"), 2, v);
        return text;
    };
    const std::string tenLoads = "200.00 200.00 200.00 200.00 200.00 200.00 200.00 200.00 200.00 ";
    const std::string lastStation = "1500.000000 0.000000 4.000000 20.000000";
    const std::string after = " suit le dernier enregistrement du fichier de données ; Corvex ne lit ni ne garde rien au-delà";
    struct Case {
        const char* file;
        std::size_t line;
        std::string text;
        bool insert;
        std::string said;
    };
    const Case cases[] = {
        // nembra.dat: the free-form records of module_nembra.
        {"nembra.dat", 5, "6.000 0.800 30000000.00 1,5", false,
         deck("nembra.dat") + "ligne 5 : 4 nombre(s) attendu(s), 5 lu(s) : « 6.000 0.800 30000000.00 1,5 »"},
        {"nembra.dat", 3, "12.00 0.60 0.30 2", false,
         deck("nembra.dat") + "ligne 3 : 5 nombre(s) attendu(s), 4 lu(s) : « 12.00 0.60 0.30 2 »"},
        {"nembra.dat", 9, "15000.00 25000.00", false,
         deck("nembra.dat") + "ligne 9 : 1 nombre(s) attendu(s), 2 lu(s) : « 15000.00 25000.00 »"},
        // Two commas in a row: a value left empty, which the engine reads as the one held before.
        {"nembra.dat", 6, "6.000,,0.600 30000000.00 0.2827", false,
         deck("nembra.dat") + "ligne 6 : 4 nombre(s) attendu(s), 5 lu(s) : « 6.000,,0.600 30000000.00 0.2827 »"},
        {"nembra.dat", 29, tenLoads, false,
         deck("nembra.dat") + "ligne 29 : 10 nombre(s) attendu(s), 9 lu(s) : « " + tenLoads + " »"},
        {"nembra.dat", 30, "200.00", true, deck("nembra.dat") + "ligne 30 : « 200.00 »" + after},
        {"nembra.dat", 1, "2", false, deck("nembra.dat") + fill("ligne 1 : NCASES (nombre de cas) vaut 2" + settings, {"1"})},
        {"nembra.dat", 8, "2", false,
         deck("nembra.dat") + fill("ligne 8 : KE (option des modules du sol) vaut 2" + settings, {"0"})},
        // flexion.car: the depth table, five numbers a row.
        {"flexion.car", 3, "0.000000 0.000000 3.000000 1 2 5.000000", false,
         fill(depthRow, {"3", "0.000000 0.000000 3.000000 1 2 5.000000"})},
        {"flexion.car", 4, "600.000000 1500.000000 0.000000 4.000000", false,
         fill(depthRow, {"4", "600.000000 1500.000000 0.000000 4.000000"})},
        {"flexion.car", 2, "#CARCTCORVEZ", false,
         "Le fichier " + (folder / "flexion.car").string() +
             " est illisible, ligne 2 : « #CARCTCORVEZ » là où la ligne « #CARCTCORVEX » ouvre la table des profondeurs."},
        // flexion.dat: module_corvex's records.
        {"flexion.dat", 2, "80.000000 300000.000000 8000.000000 0.000000 0.000000 1", false,
         deck("flexion.dat") + "ligne 2 : 5 nombre(s) attendu(s), 6 lu(s) : « 80.000000 300000.000000 "
                               "8000.000000 0.000000 0.000000 1 »"},
        {"flexion.dat", 4, "31 5", false, deck("flexion.dat") + "ligne 4 : 1 nombre(s) attendu(s), 2 lu(s) : « 31 5 »"},
        {"flexion.dat", 4, "30", false, deck("flexion.dat") + "ligne 35 : « " + lastStation + " »" + after},
        {"flexion.dat", 5, "0.000000 3.000000 1.000000", false,
         deck("flexion.dat") + "ligne 5 : 4 nombre(s) attendu(s), 3 lu(s) : « 0.000000 3.000000 1.000000 »"},
        // groupe.dat: module_ostrel's 10-column fields.
        // A blank count of load cases, or one its line stops before, is 0, which module_ostrel refuses
        // as out of its range: so does Corvex, for that reason (a blank BATTER is a vertical pile).
        {"groupe.dat", 2, "    6    0    0 ", false,
         deck("groupe.dat") + "ligne 2 : NLC (nombre de cas de charge, colonnes 6-10) vaut 0, hors des limites 1 à 3"},
        {"groupe.dat", 2, "    6", false,
         deck("groupe.dat") + "ligne 2 : NLC (nombre de cas de charge, colonnes 6-10) vaut 0, hors des limites 1 à 3"},
        {"groupe.dat", 3, "      -1.5      -1.2       0.0     180.0       5.0       7.0", false,
         deck("groupe.dat") + "ligne 3, colonnes 51 et suivantes : «        7.0 » suit le dernier champ de la ligne, que ni "
                              "Corvex ni le module de calcul ne lisent"},
        {"groupe.dat", 2, "    6    2    0 ", false,
         deck("groupe.dat") + fill("ligne 2 : NLC (nombre de cas de charge, colonnes 6-10) vaut 2" + settings, {"1"})},
        {"groupe.dat", 22, "     150.0   -3000.0       0.0       0.0       0.0     200.0", true,
         deck("groupe.dat") + "ligne 22 : «      150.0   -3000.0       0.0       0.0       0.0     200.0 »" + after},
        // The header line: a field missing, one past the version, a version that is none.
        {"groupe.car", 1, "Semelle S2$Pieux$$", false,
         header("groupe.car") + "ligne 1 : l'en-tête ne compte que 3 champ(s) suivi(s) de « $ », là où le sixième donne le "
                                "mode du problème : « Semelle S2$Pieux$$ »)."},
        {"groupe.car", 1, "Semelle S2 $ six pieux$Pieux$$EX-02$2$3$v1.2$", false,
         header("groupe.car") + "ligne 1 : « v1.2$ » suit le champ 7, le dernier de l'en-tête (titre, commentaires, "
                                "référence, figure, mode, version, chacun suivi de « $ ») ; un « $ » dans un champ du "
                                "cartouche décale les champs qui le suivent)."},
        {"groupe.car", 1, "Semelle S2$Pieux$$EX-02$2$3$v1.2", false,
         header("groupe.car") + "ligne 1 : « v1.2 » suit le champ 6, le dernier de l'en-tête (titre, commentaires, "
                                "référence, figure, mode, version, chacun suivi de « $ ») ; un « $ » dans un champ du "
                                "cartouche décale les champs qui le suivent)."},
        {"groupe.car", 1, "Semelle S2$Pieux$$EX-02$2$3$v9.9$", false,
         header("groupe.car") + "ligne 1, champ 7 (version) : « v9.9 » n'est pas une version des problèmes de Corvex "
                                "(v1.0, v1.1 ou v1.2))."},
    };
    for (const Case& c : cases) {
        const std::string saved = folder.read(c.file);
        std::string text = WithLine(saved, c.line, c.text, c.insert);
        if (std::string(c.file).ends_with(".car") && c.line == 1 && saved.find('\n') == std::string::npos)
            text.pop_back();  // a Nembra or Ostrel problem is its header line, without a line end
        folder.write(c.file, text);
        CorvexProblem open = test::SampleOstrel();
        open.Title.Title = "ouvert";
        messages.Clear();
        const std::string problem = std::string(c.file).substr(0, std::string(c.file).find('.')) + ".car";
        EXPECT_EQ(OpenDocument(open, folder / problem), OpenOutcome::Refused) << c.text;
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{c.said}) << c.text;
        EXPECT_EQ(open.Title.Title, "ouvert") << c.text;
        EXPECT_EQ(open.Group.PileCount, 4) << c.text;
        EXPECT_EQ(folder.read(c.file), text) << "only read";
        folder.write(c.file, saved);
    }

    // What the engine reads as the sample: blank lines between records, blanks and tabs around the
    // values, a comma between two of them, blank lines at the end.
    CorvexProblem sample;
    ASSERT_EQ(OpenDocument(sample, folder / "nembra.car"), OpenOutcome::Opened);
    const std::string saved = folder.read("nembra.dat");
    std::string text = WithLine(saved, 10, "", true);
    text = WithLine(text, 4, "\t0 ");
    text = WithLine(text, 7, "0 , 0");
    folder.write("nembra.dat", text + "\n \n");
    CorvexProblem read;
    messages.Clear();
    ASSERT_EQ(OpenDocument(read, folder / "nembra.car"), OpenOutcome::Opened) << messages.ShownTexts().front();
    EXPECT_EQ(read.Nembra.SoilModulus, sample.Nembra.SoilModulus);
    EXPECT_EQ(read.Nembra.SkinFrictionTension, sample.Nembra.SkinFrictionTension);
    EXPECT_EQ(read.Nembra.LoadIncrements, sample.Nembra.LoadIncrements);
    EXPECT_EQ(read.Nembra.DiscontinuityModulus, 80000.f);
    folder.write("nembra.dat", saved);
}

// A problem opened takes nothing of the one open before: a pile without a lower layer showed the
// layer of the problem before in its dialog, a group of fewer piles kept the others' values.
TEST_F(CarDocument, AnOpenedProblemTakesNothingFromTheOneBefore)
{
    for (const char* name : {"nembra.car", "nembra.dat", "groupe.car", "groupe.dat"})
        std::filesystem::copy_file(Samples() / name, folder / name);
    CorvexProblem p;
    ASSERT_EQ(OpenDocument(p, folder / "nembra.car"), OpenOutcome::Opened);
    ASSERT_EQ(p.Nembra.HasDiscontinuity, 1.f);
    ASSERT_EQ(p.Nembra.DiscontinuityModulus, 80000.f);
    // The same pile without its layer: the record written for none, far below the base (12 m).
    folder.write("uniforme.car", "Pieu$$$$$2$v1.2$");
    folder.write("uniforme.dat", WithLine(folder.read("nembra.dat"), 14, "25000.00 1200.00"));
    ASSERT_EQ(OpenDocument(p, folder / "uniforme.car"), OpenOutcome::Opened);
    EXPECT_EQ(p.Nembra.HasDiscontinuity, 0.f);
    EXPECT_EQ(p.Nembra.DiscontinuityModulus, 0.f);
    EXPECT_EQ(p.Nembra.DiscontinuityDepth, 0.f);

    ASSERT_EQ(OpenDocument(p, folder / "groupe.car"), OpenOutcome::Opened);
    ASSERT_EQ(p.Group.PileCount, 6);
    const std::vector<std::string> lines = test::Lines(folder.read("groupe.dat"));
    std::string one = lines[0] + "\n    1    1    0 \n";
    for (std::size_t i = 2; i < 5; ++i)
        one += lines[i] + "\n";
    folder.write("seul.car", "Un pieu$$$$$3$v1.2$");
    folder.write("seul.dat", one + lines.back() + "\n");
    ASSERT_EQ(OpenDocument(p, folder / "seul.car"), OpenOutcome::Opened);
    EXPECT_EQ(p.Group.PileCount, 1);
    EXPECT_EQ(p.Group.PileGeometry[1], (std::array<float, 5>{})) << "the second pile of the group before";
    EXPECT_EQ(p.Group.PileStiffness[1], (std::array<float, 10>{}));
}

// corvex.unt holds one whole number and PESCADIN.OPT its keyword and one whole number: a line
// holding more ("1 2" was read as 1) or lines after them make the file malformed, named once and
// passed over for the next one; lines of nothing after them (blanks, the end-of-file mark) do not.
TEST_F(CarDocument, SettingsFilesHoldTheirValueAndNothingAfterIt)
{
    int system = -1;
    // Its line ended LF, CR LF or CR CR LF, or not at all; blank lines or the end-of-file mark of old editors after it.
    // Its line ended by CR alone (an old Mac OS editor's), or by the mark before its line end.
    for (const char* good : {"2\r\n\n", "2", "2\r\r\n", "2\x1a", "2\r\n\x1a", "2\n \t\x1a\n", "2\r", "2\r\x1a",
                             "2\x1a\r\n"}) {
        system = -1;
        EXPECT_TRUE(ParseUnitsText(good, system)) << ::testing::PrintToString(std::string(good));
        EXPECT_EQ(system, 2);
    }
    for (const char* bad : {"1 2\n", "1\n2\n", "\n1\n", "1\r2\r"})
        EXPECT_FALSE(ParseUnitsText(bad, system)) << bad;
    EXPECT_EQ(system, 2);

    for (const char* good : {"ORIENTATION_TEXTE\n1\n\n", "ORIENTATION_TEXTE\r\r\n1\r\r\n", "ORIENTATION_TEXTE\r\n1\r\n\x1a",
                             "ORIENTATION_TEXTE\n1\x1a", "ORIENTATION_TEXTE\r1\r", "ORIENTATION_TEXTE\r1\r\x1a"})
        EXPECT_EQ(ParseOptionsText(good), std::optional<bool>(true)) << ::testing::PrintToString(std::string(good));
    EXPECT_EQ(ParseOptionsText("ORIENTATION\n1\n"), std::optional<bool>(false)) << "no keyword: no turned text";
    for (const char* bad : {"ORIENTATION_TEXTE\n1 2\n", "ORIENTATION_TEXTE\n", "ORIENTATION_TEXTE\n0\n1\n",
                            "ORIENTATION_TEXTE\r0\r1\r"})
        EXPECT_EQ(ParseOptionsText(bad), std::nullopt) << bad;

    folder.write("mal.opt", "ORIENTATION_TEXTE\n0 1\n");
    folder.write("bon.opt", "ORIENTATION_TEXTE\n1\n");
    messages.Clear();
    EXPECT_TRUE(ReadOptionsFile({folder / "mal.opt", folder / "bon.opt"}));
    EXPECT_EQ(messages.ShownTexts(),
              std::vector<std::string>{"Le fichier " + (folder / "mal.opt").string() +
                                       " ne donne pas l'orientation des textes (une ligne ORIENTATION_TEXTE puis une "
                                       "ligne d'un nombre entier attendues) : il est ignoré."});
    EXPECT_TRUE(ReadOptionsFile({folder / "mal.opt", folder / "bon.opt"}));
    EXPECT_EQ(messages.Shown().size(), 1u) << "said once";
}

}  // namespace
}  // namespace corvex
