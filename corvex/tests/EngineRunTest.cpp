// Runs through the real engines: the decks must be read by module_nembra, module_corvex and
// module_ostrel as the problem says, and the results read back must be those of their files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <set>
#include <thread>

#include "corvex/CarDocument.h"
#include "corvex/EngineDecks.h"
#include "corvex/SystemReason.h"
#include "corvex/RunCalculation.h"
#include "corvex/TarvaneImport.h"
#include "corvex/UnitSystems.h"
#include "engines/piles/PileGroupCap.h"
#include "corvex/tests/CorvexTestSupport.h"
#include "platform/core/NumberText.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Process.h"
#include "platform/core/ReadFile.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/CopyForms.h"
#include "platform/core/tests/Unprivileged.h"

namespace corvex {
namespace {

using test::ScratchFolder;

std::string WriteFirstVersionProblem(const ScratchFolder& documents);

class EngineRun : public ::testing::Test {
protected:
    RunOutcome Run(CorvexProblem& p, bool modified = false, std::function<bool()> saveAs = {})
    {
        RunSetup setup;
        setup.documentModified = modified;
        setup.saveAs = std::move(saveAs);
        setup.workFolder = work.path();
        setup.programFolder = test::EngineFolder();
        setup.whileWaiting = [this] { ++repaints; };
        return RunCalculation(p, setup);
    }
    std::vector<std::string> Output(const std::string& name) const { return test::Lines(work.read(name)); }

    // The first number after `text` on the line that holds it, counted in words.
    static double WordAfter(const std::vector<std::string>& lines, const std::string& text, std::size_t word)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) {
                const std::vector<std::string> w = test::Words(line);
                double v = NAN;
                if (word < w.size())
                    platform::ParseDouble(w[word], v);
                return v;
            }
        return NAN;
    }

    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    ScratchFolder work;
    int repaints = 0;
};

// Shaft 50 and base 2000 in compression, shaft 20 and base 0 in traction, over a shaft of
// pi x 1 x 10 = 31.4159 and a base of pi x 0.5^2 = 0.785398:
//   Qc = 50 x 31.4159 + 2000 x 0.785398 = 3141.59,  Qt = 20 x 31.4159 = 628.32.
// With the blocks swapped the engine would find Qc = 628.32.
TEST_F(EngineRun, NembraReadsCompressionLimitsBeforeTractionOnes)
{
    CorvexProblem p = test::SampleNembra();
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    const std::vector<std::string> listing = Output("default.ou1");
    EXPECT_NEAR(WordAfter(listing, "Charge ultime en compression", 4), 3141.59, 0.01);
    EXPECT_NEAR(WordAfter(listing, "Charge ultime en traction", 4), 628.32, 0.01);

    // The curve read back is the listing's, increment by increment.
    std::vector<double> displacements;
    for (const std::string& line : listing)
        if (line.find("Deplacement de la tete") != std::string::npos)
            displacements.push_back(std::stod(line.substr(37)));
    ASSERT_EQ(displacements.size(), 4u);
    ASSERT_EQ(p.Nembra.CurvePointCount, 4);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p.Nembra.CurveDisplacement[k], float(displacements[k]));
        EXPECT_FLOAT_EQ(p.Nembra.CurveLoad[k], 200.f * float(k + 1));
    }
    EXPECT_TRUE(p.EngineResultsLoaded);
    EXPECT_FALSE(p.NembraShowsProfiles) << "the sheet shows the load-displacement curve";

    // pescadin.fic in the work folder names the deck and the two outputs there.
    EXPECT_EQ(work.read("pescadin.fic"), (work / "default.dat").string() + "\n" + (work / "default.ou1").string() +
                                             "\n" + (work / "default.ou2").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(work / "default.car")) << "a run of this mode writes no document";
}

// Without a discontinuity the layer record carries the soil's own modulus: the soil stays
// uniform, and the influence factors f2/Eb + (f1 - f2)/Es are f1/Es wherever the layer top is.
// A run with an explicit layer of the same modulus at another depth gives the same settlement.
TEST_F(EngineRun, NembraWithoutDiscontinuityIsUniformSoil)
{
    CorvexProblem none = test::SampleNembra();
    ASSERT_EQ(Run(none), RunOutcome::ResultsRead);
    CorvexProblem layer = test::SampleNembra();
    layer.Nembra.HasDiscontinuity = 1.f;
    layer.Nembra.DiscontinuityModulus = 20000.f;
    layer.Nembra.DiscontinuityDepth = 15.f;
    ASSERT_EQ(Run(layer), RunOutcome::ResultsRead);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(none.Nembra.CurveDisplacement[k], layer.Nembra.CurveDisplacement[k],
                    1e-5 * std::fabs(layer.Nembra.CurveDisplacement[k]));
    EXPECT_GT(none.Nembra.CurveDisplacement[3], 0.f);
}

TEST_F(EngineRun, NembraWithTwoChangesOfDiameter)
{
    CorvexProblem p = test::SampleNembra();
    SettlementPileData& n = p.Nembra;
    n.SameProperties = 0.f;
    n.SectionCount = 3.f;
    n.SectionLength = {4.f, 3.f, 3.f};
    n.SectionDiameter = {1.0f, 0.8f, 0.6f};
    n.SectionModulus = {3e7f, 3e7f, 3e7f};
    n.SectionArea = {0.7854f, 0.5027f, 0.2827f};
    n.BaseDiameter = 0.6f;
    for (std::size_t i = 0; i < 6; ++i) {
        n.SoilModulus[i] = 20000.f;
        n.SkinFrictionCompression[i] = 60.f;
        n.SkinFrictionTension[i] = 30.f;
    }
    n.SkinFrictionCompression[3] = 3000.f;  // base
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    const std::vector<std::string> listing = Output("default.ou1");
    EXPECT_EQ(WordAfter(listing, "Nombre de discontinuites", 3), 2.0);
    // Qc over the 6 elements: shafts 60 x pi x (1 x 4 + 0.8 x 3 + 0.6 x 3) = 1545.66, base
    // 3000 x pi x 0.3^2 = 848.23, steps 60 x pi x ((0.5^2 - 0.4^2) + (0.4^2 - 0.3^2)) = 30.16.
    EXPECT_NEAR(WordAfter(listing, "Charge ultime en compression", 4), 1545.66 + 848.23 + 30.16, 0.05);
}

// A stiffness of 2e8 overflowed the 10 columns of "%10.1f" and shifted every later field.
// Four identical vertical piles under PY alone each carry PY/4 (FY = 300, FU = -300).
TEST_F(EngineRun, OstrelReadsStiffnessesWiderThanTheOldFields)
{
    CorvexProblem p = test::SampleOstrel();
    for (auto& c : p.Group.PileStiffness)
        c[0] = 2.0e8f;
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    const std::vector<std::string> listing = Output("default.out");
    // The engine's echo of pile 1's constants: C(2)..C(5) where the deck put them.
    std::size_t at = 0;
    while (at < listing.size() && listing[at].find("THE PILE CONSTANTS ARE") == std::string::npos)
        ++at;
    ASSERT_LT(at + 4, listing.size());
    EXPECT_EQ(test::Words(listing[at + 3]), (std::vector<std::string>{"1", "200000000.0", "20000.0", "30000.0",
                                                                      "20000.0", "30000.0"}))
        << "a constant wider than its field is echoed whole";
    EXPECT_EQ(test::Words(listing[at + 4]),
              (std::vector<std::string>{"1000.0", "30000.0", "90000.0", "30000.0", "90000.0"}));
    for (int pile = 1; pile <= 4; ++pile) {
        const auto& r = p.Group.PileGroupResults[static_cast<std::size_t>(pile)];
        EXPECT_NEAR(r[13], 300.f, 0.01f) << "FY of pile " << pile;
        EXPECT_NEAR(r[6], -300.f, 0.01f) << "FU of pile " << pile;
        EXPECT_NEAR(r[12], 0.f, 0.01f) << "FX of pile " << pile;
    }
}

// A group load of 40000 kN on the four piles: each carries 10000 kN (FU = -10000.00, wider than
// the F7.2 of the local forces) and, at x = +-1.5 and z = +-1.5 from the cap's centre, the cap-axis
// moments of r x F, MX = -FY z and MZ = FY x, of 15000 each. The engine writes those that pass their
// field whole; Corvex reads every one. Under 400000 (the same group in N): FY = 100000 and the
// moments of -150000.000 fill the check row's F11.3 exactly, right after the number before them
// ("0.000-150000.000" was one unreadable word that lost the whole listing).
TEST_F(EngineRun, OstrelForcesWiderThanTheirFieldsAreRead)
{
    for (const float load : {40000.f, 400000.f}) {
        messages.Clear();
        CorvexProblem p = test::SampleOstrel();
        p.Group.CapLoads = {0.f, load, 0.f, 0.f, 0.f, 0.f};
        ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << load << ": "
                                                   << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_TRUE(p.EngineResultsLoaded);
        const float share = load / 4;
        const float tolerance = 0.01f + 2e-7f * load;  // single precision
        const float xs[4] = {1.5f, -1.5f, 1.5f, -1.5f};
        const float zs[4] = {1.5f, 1.5f, -1.5f, -1.5f};
        for (int pile = 1; pile <= 4; ++pile) {
            const auto& r = p.Group.PileGroupResults[static_cast<std::size_t>(pile)];
            const auto i = static_cast<std::size_t>(pile - 1);
            EXPECT_NEAR(r[6], -share, tolerance) << load << ": FU of pile " << pile;
            EXPECT_NEAR(r[13], share, tolerance) << load << ": FY of pile " << pile;
            EXPECT_NEAR(r[15], -share * zs[i], tolerance) << load << ": MX of pile " << pile;
            EXPECT_NEAR(r[17], share * xs[i], tolerance) << load << ": MZ of pile " << pile;
        }
    }
}

// The bending pile: the displacements and moments read back are those of the files, the
// first block (first inertia value), converted to the user's units.
TEST_F(EngineRun, CorvexResultsAreThoseOfTheEngineFiles)
{
    CorvexProblem p = test::SampleCorvex();
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    const std::vector<std::string> dep = Output("default.dep"), mom = Output("default.mom");
    ASSERT_GE(dep.size(), 11u);
    ASSERT_GE(mom.size(), 11u);
    double largest = 0.0;
    for (std::size_t i = 0; i < 11; ++i) {
        const double d = std::stod(test::Words(dep[i]).at(1));
        const double m = std::stod(test::Words(mom[i]).at(1));
        EXPECT_FLOAT_EQ(p.Stations.Engine.Displacement[i], float(d)) << i;
        EXPECT_FLOAT_EQ(p.Stations.Engine.Moment[i], float(m)) << i;
        EXPECT_NEAR(p.Stations.User.Moment[i], m * 1e-5, 1e-6 * std::fabs(m * 1e-5) + 1e-9) << "t.m, station " << i;
        largest = std::max(largest, d);
    }
    EXPECT_NEAR(p.DisplacementExtremes.MaxValue, largest, 1e-6 * largest);
    EXPECT_TRUE(p.EngineResultsLoaded);
    EXPECT_TRUE(p.ResultsValid);
    EXPECT_GT(p.Stations.Engine.Displacement[0], 0.f) << "the head moves with the soil and the load";
}

// A 10 m free-headed pile, D 60 cm, Ep 3e5 kg/cm2, I 636173 cm4, H 10 t, in a uniform soil of
// 1 kg/cm3 with no pressure limit, stations every 25 cm, run through the engine: the sheet's
// extremes are those of a free toe. The closed form of a beam on springs with no moment and no
// shear at its toe (EI y'''' + ES D y = 0) gives the largest moment, 10.679 t.m, at 2.5 m
// (station 10 from 0), nothing at the toe, and the toe moving back by 0.11665 cm; a toe held one
// spacing below itself showed 19.8 t.m at the toe as the largest moment.
TEST_F(EngineRun, CorvexSheetExtremesAreThoseOfAFreeToe)
{
    CorvexProblem p = test::SampleCorvex();
    BendingPileValues& b = p.BendingPileData;
    b.Diameter = 60.f;
    b.PileModulus = 300000.f;
    b.HorizontalLoad = 10000.f;
    b.PileLength = 1000.f;
    b.StationSpacing = 25.f;
    b.InitialInertia = b.FinalInertia = 636173.f;
    test::OneSoilAlongThePile(p, 1.0, 1e9);
    ASSERT_EQ(p.Stations.StationCount, 41);
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    EXPECT_NEAR(p.MomentExtremes.MaxValue, 10.679, 0.001);
    EXPECT_EQ(p.MomentExtremes.MaxStation, 10);
    EXPECT_GE(p.MomentExtremes.MinValue, -1e-3) << "no moment of the other sign, at the toe or elsewhere";
    EXPECT_EQ(p.Stations.User.Moment[40], 0.f);
    EXPECT_NEAR(p.DisplacementExtremes.MaxValue, 0.99960, 0.0005);
    EXPECT_NEAR(p.DisplacementExtremes.MinValue, -0.11665, 0.0005);
    EXPECT_EQ(p.DisplacementExtremes.MinStation, 40);
}

// A saved problem runs beside its .car. With changes not saved, the deck and the results go to
// the work folder: the saved deck is half of the saved problem and only a save replaces it, and
// the results of an earlier run beside the .car, which the sheet now contradicts, are deleted.
TEST_F(EngineRun, SavedProblemRunsBesideItsDocumentOnlyAsSaved)
{
    ScratchFolder documents;
    CorvexProblem p = test::SampleOstrel();
    p.DocumentPath = (documents / "groupe.car").string();
    p.DocumentFileName = "groupe.car";
    documents.write("groupe.car", "Groupe G1$$$$$3$v1.2$");
    documents.write("groupe.dat", "saved deck\n");
    documents.write("groupe.out", "older results\n");
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    std::string deck, error;
    ASSERT_TRUE(FormatOstrelDeck(p, deck, error));
    EXPECT_EQ(documents.read("groupe.dat"), deck);
    EXPECT_NE(documents.read("groupe.out").find("Individual pile force components"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(work / "groupe.dat"));
    EXPECT_FALSE(std::filesystem::exists(work / "groupe.out"));
    EXPECT_EQ(documents.read("groupe.car"), "Groupe G1$$$$$3$v1.2$") << "a run of this mode writes no document";

    // The cap load changed and not saved: the saved deck stays (the problem reopens as saved),
    // the run's deck and listing are in the work folder (PY 2400 shared by four piles: FY 600
    // each) and no result beside the .car is left to contradict the sheet.
    const std::string savedDeck = deck;
    p.Group.CapLoads[1] = 2400.f;
    ASSERT_EQ(Run(p, true), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    EXPECT_EQ(documents.read("groupe.dat"), savedDeck);
    EXPECT_FALSE(std::filesystem::exists(documents / "groupe.out"));
    ASSERT_TRUE(FormatOstrelDeck(p, deck, error));
    EXPECT_EQ(work.read("groupe.dat"), deck);
    EXPECT_TRUE(std::filesystem::exists(work / "groupe.out"));
    EXPECT_NEAR(p.Group.PileGroupResults[1][13], 600.f, 0.01f);
    EXPECT_EQ(documents.read("groupe.car"), "Groupe G1$$$$$3$v1.2$");
}

// A run writes no file whose bytes would not change. A problem saved and left unchanged runs on the
// deck beside it as it is, whatever its mode: a write-protected deck (chmod a-w) is computed, and
// neither it nor the problem is replaced (inode, time and bytes kept). Only the results are written.
TEST_F(EngineRun, AnUnchangedSavedProblemRunsOnItsDeckAsItIs)
{
    const struct {
        const char* name;
        CorvexProblem (*make)();
        const char* listing;
    } problems[] = {
        {"nembra", test::SampleNembra, "nembra.ou1"},
        {"groupe", test::SampleOstrel, "groupe.out"},
        {"flexion", test::SampleCorvex, "flexion.lis"},
    };
    for (const auto& c : problems) {
        ScratchFolder documents;
        CorvexProblem p = c.make();
        ASSERT_TRUE(SaveDocument(p, documents / (std::string(c.name) + ".car"))) << c.name;
        struct stat before[2] {};
        const std::string names[2] = {std::string(c.name) + ".car", std::string(c.name) + ".dat"};
        std::string bytes[2];
        for (int i = 0; i < 2; ++i) {
            const std::filesystem::path file = documents / names[i];
            std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
            ::chmod(file.c_str(), 0444);
            ASSERT_EQ(::stat(file.c_str(), &before[i]), 0);
            bytes[i] = documents.read(names[i]);
        }
        messages.Clear();
        ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << c.name << ": " << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
        EXPECT_TRUE(messages.Shown().empty()) << c.name;
        EXPECT_TRUE(std::filesystem::exists(documents / c.listing)) << c.name;
        for (int i = 0; i < 2; ++i) {
            struct stat after {};
            ASSERT_EQ(::stat((documents / names[i]).c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before[i].st_ino) << names[i];
            EXPECT_EQ(after.st_mtim.tv_sec, before[i].st_mtim.tv_sec) << names[i];
            EXPECT_EQ(after.st_mode & 0777, 0444u) << names[i];
            EXPECT_EQ(documents.read(names[i]), bytes[i]) << names[i];
        }
    }
}

// The bending pile's deck names no file (module_corvex finds it by its path): a problem of that mode
// saved under a name that Windows-1252 cannot write ("łódź.car") is saved and runs beside it, its
// results read back.
TEST_F(EngineRun, ABendingPileUnderANameOutsideTheDecksCodePageRuns)
{
    ScratchFolder documents;
    CorvexProblem p = test::SampleCorvex();
    ASSERT_TRUE(SaveDocument(p, documents / "łódź.car")) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_TRUE(std::filesystem::exists(documents / "łódź.lis"));
    EXPECT_TRUE(p.EngineResultsLoaded);
    EXPECT_GT(p.Stations.Engine.Displacement[0], 0.f);
}

// A deck beside the saved problem that the run must replace (its bytes are not the problem's deck,
// or the problem is of the first file version, whose header goes with its new deck) and that the
// user write-protected is kept: the run asks, naming it, whether to save the whole problem under
// another name. Yes saves it and runs it there; No, or a Save As not made, says that the run was not made,
// naming the file, and nothing is deleted, written or started.
TEST_F(EngineRun, AWriteProtectedDeckToReplaceIsKeptAndSaveAsIsOffered)
{
    struct Case {
        const char* what;
        bool firstVersion;  // else a pile group whose deck beside is not the problem's
        platform::MessageAnswer answer;
        bool saved;  // what the Save As does when asked
        RunOutcome outcome;
    };
    const Case cases[] = {
        {"No", false, platform::MessageAnswer::No, false, RunOutcome::Refused},
        {"Yes, the Save As cancelled", false, platform::MessageAnswer::Yes, false, RunOutcome::Refused},
        {"Yes, saved as copie.car", false, platform::MessageAnswer::Yes, true, RunOutcome::ResultsRead},
        {"first version, No", true, platform::MessageAnswer::No, false, RunOutcome::Refused},
        {"first version, saved as copie.car", true, platform::MessageAnswer::Yes, true, RunOutcome::ResultsRead},
    };
    for (const Case& c : cases) {
        ScratchFolder documents;
        CorvexProblem p;
        std::string name = "groupe";
        if (c.firstVersion) {
            WriteFirstVersionProblem(documents);
            name = "ancien";
            ASSERT_EQ(OpenDocument(p, documents / "ancien.car"), OpenOutcome::Opened);
        } else {
            p = test::SampleOstrel();
            p.DocumentPath = (documents / "groupe.car").string();
            p.DocumentFileName = "groupe.car";
            documents.write("groupe.car", "Groupe G1$$$$$3$v1.2$");
            documents.write("groupe.dat", "saved deck\n");
        }
        const std::string results = name + (c.firstVersion ? ".lis" : ".out");
        documents.write(results, "older results\n");
        // The first-version problem's header is what the run must replace; the pile group's deck.
        const std::string protectedFile = name + (c.firstVersion ? ".car" : ".dat");
        ::chmod((documents / protectedFile).c_str(), 0444);
        const std::string car = documents.read(name + ".car"), dat = documents.read(name + ".dat");
        messages.Clear();
        messages.QueueAnswer(c.answer);
        int saveAsAsked = 0;
        const RunOutcome outcome = Run(p, false, [&] {
            ++saveAsAsked;
            return c.saved && SaveDocument(p, documents / "copie.car");
        });
        EXPECT_EQ(outcome, c.outcome) << c.what;
        ASSERT_FALSE(messages.Shown().empty()) << c.what;
        // The question names the file and says that Save As saves the whole problem, .car and .dat.
        EXPECT_EQ(messages.ShownIds().front(), 53062) << c.what;
        EXPECT_EQ(messages.ShownTexts().front(), "Le fichier " + (documents / protectedFile).string() +
                                                     " est protégé en écriture (lecture seule) : il n'a pas été "
                                                     "remplacé.\nEnregistrer le problème entier (son fichier .car et "
                                                     "son fichier .dat) sous un autre nom ?")
            << c.what;
        EXPECT_EQ(saveAsAsked, c.answer == platform::MessageAnswer::Yes ? 1 : 0) << c.what;
        EXPECT_EQ(documents.read(name + ".car"), car) << c.what;
        EXPECT_EQ(documents.read(name + ".dat"), dat) << c.what;
        if (c.outcome == RunOutcome::Refused) {
            EXPECT_EQ(messages.ShownTexts().back(), "Le fichier " + (documents / protectedFile).string() +
                                                        ", protégé en écriture, n'a pas été remplacé : le calcul n'a "
                                                        "pas été lancé.")
                << c.what;
            EXPECT_EQ(documents.read(results), "older results\n") << c.what << ": nothing deleted";
        } else {
            EXPECT_EQ(messages.Shown().size(), 1u) << c.what << ": " << messages.ShownTexts().back();
            EXPECT_EQ(p.DocumentPath, (documents / "copie.car").string()) << c.what;
            std::string deck, error;
            ASSERT_TRUE(FormatDeck(p, deck, error)) << error;
            EXPECT_EQ(documents.read("copie.dat"), deck) << c.what;
            EXPECT_TRUE(std::filesystem::exists(documents / (c.firstVersion ? "copie.lis" : "copie.out"))) << c.what;
        }
    }
}

// A saved, unchanged problem whose folder was removed since it was opened: the run writes its results
// beside it, so it asks, as a save does, whether to save the whole problem under another name. Yes
// saves it and runs it there; No, or a Save As not made, says that the folder is gone and the run was
// not made, and nothing is started.
TEST_F(EngineRun, AProblemWhoseFolderWasRemovedIsOfferedSaveAs)
{
    struct Case {
        const char* what;
        platform::MessageAnswer answer;
        bool saved;  // what the Save As does when asked
        RunOutcome outcome;
    };
    const Case cases[] = {
        {"No", platform::MessageAnswer::No, false, RunOutcome::Refused},
        {"Yes, the Save As cancelled", platform::MessageAnswer::Yes, false, RunOutcome::Refused},
        {"Yes, saved as copie.car", platform::MessageAnswer::Yes, true, RunOutcome::ResultsRead},
    };
    for (const Case& c : cases) {
        ScratchFolder documents;
        const std::filesystem::path folder = documents / "etude";
        std::filesystem::create_directories(folder);
        CorvexProblem p = test::SampleOstrel();
        ASSERT_TRUE(SaveDocument(p, folder / "groupe.car")) << c.what;
        std::filesystem::remove_all(folder);
        messages.Clear();
        messages.QueueAnswer(c.answer);
        int saveAsAsked = 0;
        const RunOutcome outcome = Run(p, false, [&] {
            ++saveAsAsked;
            return c.saved && SaveDocument(p, documents / "copie.car");
        });
        EXPECT_EQ(outcome, c.outcome) << c.what;
        ASSERT_FALSE(messages.Shown().empty()) << c.what;
        EXPECT_EQ(messages.ShownTexts().front(),
                  "Le dossier " + folder.string() +
                      " n'existe pas (il a pu être supprimé ou déplacé) : groupe.car n'y a pas été enregistré.\n"
                      "Enregistrer le problème entier (son fichier .car et son fichier .dat) sous un autre nom ?")
            << c.what;
        EXPECT_EQ(saveAsAsked, c.answer == platform::MessageAnswer::Yes ? 1 : 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder)) << c.what;
        if (c.outcome == RunOutcome::Refused) {
            ASSERT_EQ(messages.Shown().size(), 2u) << c.what;
            EXPECT_EQ(messages.ShownTexts().back(), "Le dossier " + folder.string() +
                                                        " n'existe pas (il a pu être supprimé ou déplacé) : groupe.car "
                                                        "n'y a pas été enregistré et le calcul n'a pas été lancé.")
                << c.what;
        } else {
            EXPECT_EQ(messages.Shown().size(), 1u) << c.what << ": " << messages.ShownTexts().back();
            EXPECT_EQ(p.DocumentPath, (documents / "copie.car").string()) << c.what;
            EXPECT_TRUE(std::filesystem::exists(documents / "copie.out")) << c.what;
        }
    }
}

// A result of the previous run named as a FIFO (a reader waiting on it) beside the problem: the run
// deleted it to make room for the engine's new file. It stays, and the run is refused before the
// engine starts, naming the file and why.
TEST_F(EngineRun, APreviousResultThatIsAFifoStaysAndTheRunIsRefused)
{
    ScratchFolder documents;
    CorvexProblem p = test::SampleOstrel();
    p.DocumentPath = (documents / "groupe.car").string();
    p.DocumentFileName = "groupe.car";
    documents.write("groupe.car", "Groupe G1$$$$$3$v1.2$");
    documents.write("groupe.dat", "saved deck\n");
    const std::filesystem::path fifo = documents / "groupe.out";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Run(p), RunOutcome::Refused);
    ASSERT_EQ(messages.Shown().size(), 1u);
    const std::string text = messages.ShownTexts()[0];
    EXPECT_EQ(text, "Impossible de supprimer le résultat précédent " + fifo.string() + " : " +
                        SystemReason(platform::kNotARegularFileError) + ".");
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(documents.read("groupe.dat"), "saved deck\n");
    EXPECT_FALSE(std::filesystem::exists(work / "pescadin.fic"));
}

// A saved problem named by a path relative to the folder Corvex was started in: the engine, in
// the work folder, reads the deck and writes its results beside the problem by their full names;
// nothing but the parameter file is left in the work folder.
TEST_F(EngineRun, ProblemNamedByARelativePathRunsBesideIt)
{
    ScratchFolder documents;
    documents.write("groupe.car", "Groupe G1$$$$$3$v1.2$");
    struct InFolder {
        std::filesystem::path before = std::filesystem::current_path();
        explicit InFolder(const std::filesystem::path& f) { std::filesystem::current_path(f); }
        ~InFolder() { std::filesystem::current_path(before); }
    } inFolder(documents.path());
    CorvexProblem p = test::SampleOstrel();
    p.DocumentPath = "groupe.car";
    p.DocumentFileName = "groupe.car";
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    EXPECT_NE(documents.read("groupe.out").find("Individual pile force components"), std::string::npos);
    EXPECT_EQ(work.read("pescadin.fic"),
              (documents / "groupe.dat").string() + "\n2\n" + (documents / "groupe.out").string() + "\n");
    for (const auto& entry : std::filesystem::directory_iterator(work.path()))
        EXPECT_EQ(entry.path().filename(), "pescadin.fic") << "left in the work folder: " << entry.path();
}

// A bending pile of the first file version in `documents`: "ancien.car" (no version word) and its
// deck "ancien.dat" in fixed columns (a 10 m pile of 50 cm, 11 stations, 1 cm of soil displacement
// over the upper 2 m); returns the deck.
std::string WriteFirstVersionProblem(const ScratchFolder& documents)
{
    documents.write("ancien.car", "Pieu ancien$$$R-1$2$1$");
    std::string deck = "  Pieu ancien\n";
    deck += platform::StringPrintf("%10.1f%10.1f%10.1f%10.1f%10.1f\n", 50.0, 200000.0, 1000.0, 0.0, 0.0);
    deck += platform::StringPrintf("%10.1f%10.1f%10.1f\n", 306796.0, 306796.0, 0.0);
    for (int i = 0; i <= 10; ++i)
        deck += platform::StringPrintf("%10.1f%10.1f%10.1f%10.1f\n", 100.0 * i, i < 3 ? 1.0 : 0.0, 2.0, 10.0);
    documents.write("ancien.dat", deck);
    return deck;
}

// Two problems never saved, run at once from two windows: every Corvex window wrote one pescadin.fic
// and one default.dat in the user's work folder, so the engine of one read the parameter file and
// the deck of the other. Each run works in a folder of its own: each gets the curve of its own pile,
// the one it gets alone, and the work folder is left as a single run leaves it. The real engine is
// started through a program that waits a little first, so that both runs have written their files
// before either engine reads them.
TEST_F(EngineRun, TwoRunsAtOnceReadNothingOfEachOther)
{
    ScratchFolder programs;
    programs.write("module_nembra.orv", "#!/bin/sh\nsleep 0.5\nexec \"" +
                                            (test::EngineFolder() / "module_nembra.orv").string() + "\" \"$@\"\n");
    ASSERT_EQ(::chmod((programs / "module_nembra.orv").c_str(), 0755), 0);
    CorvexProblem light = test::SampleNembra(), heavy = test::SampleNembra();
    for (std::size_t i = 0; i < 4; ++i)
        heavy.Nembra.LoadIncrements[i] = 500.f;
    ASSERT_EQ(Run(light), RunOutcome::ResultsRead);
    ASSERT_EQ(Run(heavy), RunOutcome::ResultsRead);
    const auto lightAlone = light.Nembra.CurveDisplacement, heavyAlone = heavy.Nembra.CurveDisplacement;
    ASSERT_NE(lightAlone[3], heavyAlone[3]);

    RunOutcome outcomes[2] = {};
    std::vector<std::string> said[2];
    CorvexProblem* problems[2] = {&light, &heavy};
    std::vector<std::thread> windows;
    for (int w = 0; w < 2; ++w)
        windows.emplace_back([&, w] {
            platform::RecordingUserMessages own;
            platform::ScopedThreadUserMessages use(own);
            RunSetup setup;
            setup.workFolder = work.path();
            setup.programFolder = programs.path();
            problems[w]->EngineResultsLoaded = false;
            outcomes[w] = RunCalculation(*problems[w], setup);
            said[w] = own.ShownTexts();
        });
    for (std::thread& t : windows)
        t.join();
    for (int w = 0; w < 2; ++w)
        ASSERT_EQ(outcomes[w], RunOutcome::ResultsRead) << w << ": " << (said[w].empty() ? "" : said[w][0]);
    EXPECT_EQ(light.Nembra.CurveDisplacement, lightAlone);
    EXPECT_EQ(heavy.Nembra.CurveDisplacement, heavyAlone);
    // Left as one run leaves it: the parameter file naming the deck and results beside it, and those.
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(work.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"default.dat", "default.ou1", "default.ou2", "pescadin.fic"}));
    EXPECT_EQ(work.read("pescadin.fic"), (work / "default.dat").string() + "\n" + (work / "default.ou1").string() +
                                             "\n" + (work / "default.ou2").string() + "\n");
}

// A line of fixed fields `width` columns wide as a person types it: each field that holds 0 left
// blank, the blanks at the end of the line left off.
std::string ByHand(std::string line, std::size_t width)
{
    for (std::size_t at = 0; at < line.size(); at += width) {
        const std::string field = line.substr(at, width);
        const std::size_t first = field.find_first_not_of(' ');
        double v = 1.0;
        if (first != std::string::npos && platform::ParseDouble(field.substr(first, field.find_last_not_of(' ') + 1 - first), v) &&
            v == 0.0)
            line.replace(at, field.size(), std::string(field.size(), ' '));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// Decks written by hand leave their zeros blank and their trailing zero fields off, which the card
// format reads as 0: a blank BATTER or Y in groupe.dat, the print option left off its counts card,
// were refused as "champ vide". The group's deck (the counts in 5 columns, the rest in 10) and a
// bending pile's first-version deck (10 columns) open as the plain ones, and the deck Corvex saves or
// runs of them is the plain one's, which the engine computes to the same listing.
TEST_F(EngineRun, DecksWithTheirZerosLeftBlankReadAsThePlainOnes)
{
    const std::filesystem::path samples = std::filesystem::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples" / "corvex";
    ScratchFolder plainFolder, handFolder;
    for (const ScratchFolder* folder : {&plainFolder, &handFolder})
        for (const char* name : {"groupe.car", "groupe.dat"})
            std::filesystem::copy_file(samples / name, *folder / name);
    const std::string sample = plainFolder.read("groupe.dat");
    std::string hand;
    const std::vector<std::string> lines = test::Lines(sample);
    for (std::size_t i = 0; i < lines.size(); ++i)
        hand += (i == 0 ? lines[i] : ByHand(lines[i], i == 1 ? 5 : 10)) + "\n";
    ASSERT_NE(hand.find("    6    1\n"), std::string::npos) << "the print option left off";
    ASSERT_NE(hand.find("      -1.5      -1.2" + std::string(15, ' ') + "180.0       5.0\n"), std::string::npos)
        << "Y left blank";
    handFolder.write("groupe.dat", hand);

    CorvexProblem plain, read;
    ASSERT_EQ(OpenDocument(plain, plainFolder / "groupe.car"), OpenOutcome::Opened);
    ASSERT_EQ(OpenDocument(read, handFolder / "groupe.car"), OpenOutcome::Opened)
        << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    EXPECT_EQ(read.Group.PileCount, 6);
    EXPECT_EQ(read.Group.PileGeometry, plain.Group.PileGeometry);
    EXPECT_EQ(read.Group.PileStiffness, plain.Group.PileStiffness);
    EXPECT_EQ(read.Group.CapLoads, plain.Group.CapLoads);
    ASSERT_TRUE(SaveDocument(read, handFolder / "groupe.car"));
    EXPECT_EQ(handFolder.read("groupe.dat"), sample);
    ASSERT_EQ(Run(plain), RunOutcome::ResultsRead);
    ASSERT_EQ(Run(read), RunOutcome::ResultsRead);
    EXPECT_EQ(handFolder.read("groupe.out"), plainFolder.read("groupe.out"));

    // The first-version deck of a bending pile: a depth 0, a Y 0, an inertia step 0 left blank.
    ScratchFolder oldPlain, oldHand;
    WriteFirstVersionProblem(oldPlain);
    const std::vector<std::string> oldLines = test::Lines(WriteFirstVersionProblem(oldHand));
    std::string oldDeck;
    for (std::size_t i = 0; i < oldLines.size(); ++i)
        oldDeck += (i == 0 ? oldLines[i] : ByHand(oldLines[i], 10)) + "\n";
    ASSERT_NE(oldDeck.find("\n  306796.0  306796.0\n" + std::string(17, ' ') + "1.0       2.0      10.0\n"),
              std::string::npos)
        << oldDeck;
    oldHand.write("ancien.dat", oldDeck);
    CorvexProblem oldRead, oldSample;
    ASSERT_EQ(OpenDocument(oldSample, oldPlain / "ancien.car"), OpenOutcome::Opened);
    ASSERT_EQ(OpenDocument(oldRead, oldHand / "ancien.car"), OpenOutcome::Opened)
        << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    ASSERT_EQ(oldRead.Stations.StationCount, 11);
    EXPECT_EQ(oldRead.Stations.Engine.Depth, oldSample.Stations.Engine.Depth);
    EXPECT_EQ(oldRead.Stations.Engine.Y, oldSample.Stations.Engine.Y);
    EXPECT_EQ(oldRead.Stations.Engine.Kh, oldSample.Stations.Engine.Kh);
    EXPECT_EQ(oldRead.BendingPileData.InitialInertia, 306796.f);
    EXPECT_EQ(oldRead.BendingPileData.VerticalLoad, 0.f);
    ASSERT_EQ(Run(oldSample), RunOutcome::ResultsRead);
    ASSERT_EQ(Run(oldRead), RunOutcome::ResultsRead);
    EXPECT_EQ(oldHand.read("ancien.dat"), oldPlain.read("ancien.dat"));
    EXPECT_EQ(oldHand.read("ancien.lis"), oldPlain.read("ancien.lis"));
}

// A bending pile read from a first-version file (no version word, a deck in fixed columns): the
// run writes the deck in the current free form and the .car's header says so, so the problem
// reads back the same. A problem saved since keeps its depth table through a run.
TEST_F(EngineRun, FirstVersionBendingPileReadsBackTheSameAfterARun)
{
    ScratchFolder documents;
    const std::string deck = WriteFirstVersionProblem(documents);
    CorvexProblem p;
    ASSERT_EQ(OpenDocument(p, documents / "ancien.car"), OpenOutcome::Opened);
    ASSERT_EQ(p.FileVersion, 0);
    ASSERT_EQ(p.BendingPileData.PileModulus, 200000.f);

    // A run stopped before the deck is written (the previous listing cannot be deleted: it is a
    // folder that holds a file) leaves the header too: a v1.2 header over the fixed-column deck
    // would make the problem unreadable.
    std::filesystem::create_directories(documents / "ancien.lis");
    documents.write("ancien.lis/x", "x");
    ASSERT_EQ(Run(p), RunOutcome::Refused);
    EXPECT_EQ(documents.read("ancien.car"), "Pieu ancien$$$R-1$2$1$");
    EXPECT_EQ(documents.read("ancien.dat"), deck);
    std::filesystem::remove_all(documents / "ancien.lis");
    messages.Clear();

    ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    EXPECT_EQ(documents.read("ancien.car"), "Pieu ancien$$$R-1$2$1$v1.2$");

    CorvexProblem read;
    ASSERT_EQ(OpenDocument(read, documents / "ancien.car"), OpenOutcome::Opened);
    EXPECT_EQ(read.Title.Reference, "R-1");
    EXPECT_EQ(read.BendingPileData.Diameter, 50.f);
    EXPECT_EQ(read.BendingPileData.PileModulus, 200000.f);
    EXPECT_EQ(read.BendingPileData.HorizontalLoad, 1000.f);
    EXPECT_EQ(read.BendingPileData.InitialInertia, 306796.f);
    ASSERT_EQ(read.Stations.StationCount, 11);
    EXPECT_EQ(read.Stations.Engine.Depth[10], 1000.f);
    EXPECT_EQ(read.Stations.Engine.Y[2], 1.f);
    EXPECT_EQ(read.Stations.Engine.Kh[5], 2.f);

    // A title changed and not saved: the run writes its header and deck in the work folder only.
    const std::string runDeck = documents.read("ancien.dat");
    p.Title.Reference = "R-2";
    ASSERT_EQ(Run(p, true), RunOutcome::ResultsRead);
    EXPECT_EQ(documents.read("ancien.car"), "Pieu ancien$$$R-1$2$1$v1.2$");
    EXPECT_EQ(documents.read("ancien.dat"), runDeck);
    EXPECT_EQ(work.read("ancien.car"), "Pieu ancien$$$R-2$2$1$v1.2$");

    // Saved in the current version: the run leaves the .car, its depth table included.
    ASSERT_TRUE(SaveDocument(p, documents / "ancien.car"));
    const std::string saved = documents.read("ancien.car");
    ASSERT_NE(saved.find("#CARCTCORVEX"), std::string::npos);
    ASSERT_EQ(Run(p), RunOutcome::ResultsRead);
    EXPECT_EQ(documents.read("ancien.car"), saved);
}

// An output of the run that is the problem file, or the deck the engine reads, is refused
// before anything is deleted or written: the problem and the deck keep their bytes.
TEST_F(EngineRun, OutputThatIsAnInputIsRefused)
{
    struct Case {
        const char* name;
        const char* document;  // the problem's file name
        const char* link;      // an output made a link (empty: none)
        const char* target;    // what the link points to
        const char* named;     // the file the message names
    };
    const Case cases[] = {
        {"problem saved as x.dat", "x.dat", "", "", "x.dat"},
        {"problem saved as x.out", "x.out", "", "", "x.out"},
        {"listing linked to the problem", "x.car", "x.out", "x.car", "x.out"},
        {"deck linked to the problem", "x.car", "x.dat", "x.car", "x.dat"},
        {"listing linked to the deck", "x.car", "x.out", "x.dat", "x.out"},
    };
    for (const Case& c : cases) {
        ScratchFolder documents;
        CorvexProblem p = test::SampleOstrel();
        p.DocumentPath = (documents / c.document).string();
        p.DocumentFileName = c.document;
        const std::string problem = "Groupe G1$$$$$3$v1.2$";
        documents.write(c.document, problem);
        if (std::string(c.target) == "x.dat")
            documents.write("x.dat", "deck\n");
        if (*c.link)
            std::filesystem::create_symlink(documents / c.target, documents / c.link);
        messages.Clear();
        EXPECT_EQ(Run(p), RunOutcome::Refused) << c.name;
        EXPECT_EQ(documents.read(c.document), problem) << c.name;
        if (std::string(c.target) == "x.dat") {
            EXPECT_EQ(documents.read("x.dat"), "deck\n") << c.name;
        }
        if (*c.link) {
            EXPECT_TRUE(std::filesystem::is_symlink(documents / c.link)) << c.name << ": the link was not removed";
        }
        ASSERT_EQ(messages.Shown().size(), 1u) << c.name;
        const std::string said = messages.ShownTexts()[0];
        const std::size_t named = said.find((documents / c.named).string());
        EXPECT_NE(named, std::string::npos) << c.name << ": " << said;
        if (!*c.link) {  // the output is the problem by its own name: named once
            EXPECT_EQ(said.find((documents / c.named).string(), named + 1), std::string::npos) << c.name << ": " << said;
        }
        EXPECT_FALSE(std::filesystem::exists(work / "pescadin.fic")) << c.name;
    }
}

TEST_F(EngineRun, EngineThatFailsIsReportedWithItsListing)
{
    ScratchFolder programs;
    programs.write("module_nembra.orv", "#!/bin/sh\nexit 3\n");
    ::chmod((programs / "module_nembra.orv").c_str(), 0755);
    CorvexProblem p = test::SampleNembra();
    p.EngineResultsLoaded = true;
    RunSetup setup;
    setup.workFolder = work.path();
    setup.programFolder = programs.path();
    EXPECT_EQ(RunCalculation(p, setup), RunOutcome::EngineFailed);
    EXPECT_FALSE(p.EngineResultsLoaded);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("code de sortie 3"), std::string::npos);
    // It wrote no listing: the message says so and sends the engineer to none.
    EXPECT_EQ(messages.ShownTexts()[0].find("voyez son listing"), std::string::npos) << messages.ShownTexts()[0];
    EXPECT_NE(messages.ShownTexts()[0].find("aucun listing (" + (work / "default.ou1").string() + " est absent)"),
              std::string::npos)
        << messages.ShownTexts()[0];

    // One that wrote its listing (the second line of pescadin.fic) before failing sends to it.
    messages.Clear();
    programs.write("module_nembra.orv", "#!/bin/sh\necho arret > \"$(sed -n 2p pescadin.fic)\"\nexit 3\n");
    EXPECT_EQ(RunCalculation(p, setup), RunOutcome::EngineFailed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("code de sortie 3) : voyez son listing " + (work / "default.ou1").string()),
              std::string::npos)
        << messages.ShownTexts()[0];
    messages.Clear();

    // A listing that gives the engine's reason ("*** ..."): the message says it.
    programs.write("module_nembra.orv", "#!/bin/sh\nprintf '\\n *** Nombre de cas incorrect : -1\\n' > "
                                        "\"$(sed -n 2p pescadin.fic)\"\nexit 1\n");
    EXPECT_EQ(RunCalculation(p, setup), RunOutcome::EngineFailed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("code de sortie 1) : Nombre de cas incorrect : -1. Voyez son listing " +
                                            (work / "default.ou1").string()),
              std::string::npos)
        << messages.ShownTexts()[0];
    messages.Clear();

    // A program that exits 0 without writing anything: no result, reported as such.
    programs.write("module_nembra.orv", "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(RunCalculation(p, setup), RunOutcome::EngineFailed);
    EXPECT_FALSE(p.EngineResultsLoaded);
    EXPECT_EQ(messages.Shown().size(), 1u);
}

// Skin frictions that single precision holds (3E+38) whose ultimate load it does not (times a shaft
// of 31.4 m2): the real engine fails the run rather than give an infinite ultimate load, and the
// engineer reads its reason; a bending-pile run that module_corvex stops gives its reason too,
// though its listing writes it without asterisks.
TEST_F(EngineRun, TheEnginesReasonForAFailedRunIsShown)
{
    CorvexProblem p = test::SampleNembra();
    p.Nembra.SkinFrictionCompression[0] = 3e38f;
    ASSERT_EQ(Run(p), RunOutcome::EngineFailed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("(code de sortie 1) : Resultat non fini (infini ou indetermine) dans le "
                                            "listing, ligne "),
              std::string::npos)
        << messages.ShownTexts()[0];
    EXPECT_FALSE(p.EngineResultsLoaded);
    messages.Clear();

    ScratchFolder programs;
    programs.write("module_corvex.orv",
                   "#!/bin/sh\nprintf '  TITRE\\n\\n MAUVAIS INTERVALLE\\n' > \"$(sed -n 3p pescadin.fic)\"\nexit 1\n");
    ::chmod((programs / "module_corvex.orv").c_str(), 0755);
    CorvexProblem bending = test::SampleCorvex();
    RunSetup setup;
    setup.workFolder = work.path();
    setup.programFolder = programs.path();
    EXPECT_EQ(RunCalculation(bending, setup), RunOutcome::EngineFailed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("(code de sortie 1) : MAUVAIS INTERVALLE. Voyez son listing"),
              std::string::npos)
        << messages.ShownTexts()[0];
    messages.Clear();

    // The real module_corvex stops a run on an inertia beyond its whole numbers of cm4 (3E+09 >
    // 2147483647), which Corvex's checks let through: its reason, the last line of its listing, is
    // the message's.
    CorvexProblem beyond = test::SampleCorvex();
    beyond.BendingPileData.InitialInertia = 3e9f;
    beyond.BendingPileData.FinalInertia = 3e9f;
    EXPECT_EQ(Run(beyond), RunOutcome::EngineFailed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find(
                  "(code de sortie 1) : LIGNE 3, MOMENT D INERTIE I1 : 3e+09 HORS DES LIMITES 0 A 2147483647 CM4. Voyez "
                  "son listing"),
              std::string::npos)
        << messages.ShownTexts()[0];
    EXPECT_FALSE(beyond.EngineResultsLoaded);
}

// Four increments of 1000 pass Qc = 3141.59 at the fourth (4000): the engine stops the sequence
// and the engineer reads why, which increment was the last computed (n° 3, 3000) and where the
// listing is; the sheet shows the curve of the three computed increments.
// The Nembra mode carries no units: the sample pile in N and Pa (its limits, moduli and loads 1000
// times those in kN and kPa) has the same head displacements under loads 1000 times as large. Its
// ultimate load in compression, 3141592.65 N, fills its F10.2 right after the label's text
// ("compression3141592.65"): Corvex reads it all the same.
TEST_F(EngineRun, NembraInNewtonsReadsAsInKiloNewtons)
{
    CorvexProblem kN = test::SampleNembra();
    ASSERT_EQ(Run(kN), RunOutcome::ResultsRead);
    CorvexProblem N = test::SampleNembra();
    SettlementPileData& n = N.Nembra;
    n.SectionModulus[0] *= 1000.f;
    for (std::size_t i = 0; i < 2; ++i) {
        n.SoilModulus[i] *= 1000.f;
        n.SkinFrictionCompression[i] *= 1000.f;
        n.SkinFrictionTension[i] *= 1000.f;
    }
    for (std::size_t i = 0; i < 4; ++i)
        n.LoadIncrements[i] *= 1000.f;
    ASSERT_EQ(Run(N), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    EXPECT_TRUE(messages.Shown().empty());
    ASSERT_EQ(n.CurvePointCount, 4);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(n.CurveLoad[k], 1000.f * kN.Nembra.CurveLoad[k]) << k;
        EXPECT_NEAR(n.CurveDisplacement[k], kN.Nembra.CurveDisplacement[k], 1e-5 * std::fabs(kN.Nembra.CurveDisplacement[k]))
            << k;
    }
}

TEST_F(EngineRun, NembraLoadBeyondTheUltimateLoadIsSaidSo)
{
    CorvexProblem p = test::SampleNembra();
    for (std::size_t i = 0; i < 4; ++i)
        p.Nembra.LoadIncrements[i] = 1000.f;
    EXPECT_EQ(Run(p), RunOutcome::EngineFailed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    const std::string text = messages.ShownTexts()[0];
    EXPECT_EQ(text.rfind("La charge est trop élevée", 0), 0u) << text;
    EXPECT_NE(text.find("incrément n° 4 porterait la charge totale à 4000.00 kN"), std::string::npos) << text;
    EXPECT_NE(text.find("Dernier incrément calculé : n° 3, charge totale 3000.00 kN"), std::string::npos) << text;
    EXPECT_NE(text.find((work / "default.ou1").string()), std::string::npos) << text;
    EXPECT_EQ(p.Nembra.CurvePointCount, 3);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(p.Nembra.CurveLoad[k], 1000.f * float(k + 1));
    EXPECT_TRUE(p.EngineResultsLoaded) << "the computed increments are plotted";
    EXPECT_FALSE(p.NembraShowsProfiles);

    // The first increment already beyond Qc: nothing to plot, the profiles stay.
    messages.Clear();
    p.Nembra.LoadIncrements[0] = 4000.f;
    EXPECT_EQ(Run(p), RunOutcome::EngineFailed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.ShownTexts()[0].find("Aucun incrément n'a été calculé"), std::string::npos)
        << messages.ShownTexts()[0];
    EXPECT_FALSE(p.EngineResultsLoaded);
    EXPECT_TRUE(p.NembraShowsProfiles);
}

// A single pile pulled in three increments of 100, its base ring taking no traction (the usual
// setting): the ring yields at its limit of 0 and keeps to it, the shaft (pi x 1 x 10 = 31.4159)
// carries the whole pull, tau = -3.183, -6.366, -9.549, and the axial load at the base is 0. The
// ring held at 0 makes each increment reach the engine's pass limit although no element changes
// state any more: the curve is shown, and the engineer is told why the listing says so and that
// the increments were computed to their end (no warning that would put a sound curve in doubt).
TEST_F(EngineRun, NembraPulledPileWithoutBaseTractionComputes)
{
    CorvexProblem p = test::SampleNembra();
    p.Nembra.IncrementCount = 3;
    for (std::size_t i = 0; i < 3; ++i)
        p.Nembra.LoadIncrements[i] = -100.f;
    EXPECT_EQ(Run(p), RunOutcome::ResultsRead);
    ASSERT_EQ(messages.Shown().size(), 1u);
    const std::string said = messages.ShownTexts()[0];
    EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Information) << said;
    EXPECT_NE(said.find("Le listing " + (work / "default.ou1").string() +
                        " dit « Trop d iterations » aux incréments n° 1, 2 et 3"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("aucun élément n'y change plus d'état"), std::string::npos) << said;
    ASSERT_EQ(p.Nembra.CurvePointCount, 3);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(p.Nembra.CurveLoad[k], -100.f * float(k + 1));
    EXPECT_LT(p.Nembra.CurveDisplacement[2], p.Nembra.CurveDisplacement[0]) << "the head rises as the pull grows";
    EXPECT_TRUE(p.EngineResultsLoaded);
    EXPECT_FALSE(p.NembraShowsProfiles);
    const std::vector<std::string> listing = Output("default.ou1");
    // The element table and the axial loads of each increment, as the engine lays them out: the
    // rows start three lines below their heading.
    std::vector<std::vector<std::string>> shaft, ring, base;
    for (std::size_t i = 0; i + 4 < listing.size(); ++i) {
        if (listing[i].find("Element       Contrainte") != std::string::npos) {
            shaft.push_back(test::Words(listing[i + 3]));
            ring.push_back(test::Words(listing[i + 4]));
        } else if (listing[i].find("Profondeur              Charge") != std::string::npos) {
            base.push_back(test::Words(listing[i + 4]));
        }
    }
    ASSERT_EQ(shaft.size(), 3u);
    ASSERT_EQ(ring.size(), 3u);
    ASSERT_EQ(base.size(), 3u);
    const char* const stresses[3] = {"-3.183", "-6.366", "-9.549"};
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(shaft[k].size(), 3u);
        ASSERT_EQ(ring[k].size(), 3u);
        ASSERT_EQ(base[k].size(), 2u);
        EXPECT_EQ(shaft[k][1], stresses[k]);
        EXPECT_EQ(ring[k][1], "0.000") << "the ring stays at its traction limit, not at +2000";
        EXPECT_EQ(base[k][0], "10.000");
        EXPECT_EQ(base[k][1], "0.000") << "the axial load at the base";
    }
}

// An increment the engine cannot solve (its listing says "ILL-CONDITIONED" after the load):
// Corvex says which, with its total load, and shows the curve of those computed before.
TEST_F(EngineRun, NembraIncrementTheEngineCannotSolveIsSaidSo)
{
    ScratchFolder programs;
    const std::string listing = "               Charge ultime en compression   3141.59\n\n"
                                "               Charge ultime en traction       628.32\n\n"
                                "               Charge totale           200.000\n"
                                "               Deplacement de la tete 1.00000000E-03\n"
                                "               Charge totale           400.000\n"
                                "10ILL-CONDITIONED0\n"
                                "               Charge totale           600.000\n"
                                "               Deplacement de la tete 3.00000000E-03\n";
    programs.write("listing", listing);
    programs.write("module_nembra.orv", "#!/bin/sh\ncp \"" + (programs / "listing").string() +
                                            "\" \"$(sed -n 2p pescadin.fic)\"\nexit 2\n");
    ::chmod((programs / "module_nembra.orv").c_str(), 0755);
    CorvexProblem p = test::SampleNembra();
    RunSetup setup;
    setup.workFolder = work.path();
    setup.programFolder = programs.path();
    EXPECT_EQ(RunCalculation(p, setup), RunOutcome::EngineFailed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    const std::string text = messages.ShownTexts()[0];
    EXPECT_EQ(text.rfind("Le module de calcul n'a pas pu résoudre l'incrément n° 2 (charge totale 400.00 kN)", 0), 0u)
        << text;
    EXPECT_NE(text.find("Dernier incrément calculé : n° 1, charge totale 200.00 kN"), std::string::npos) << text;
    EXPECT_NE(text.find((work / "default.ou1").string()), std::string::npos) << text;
    EXPECT_EQ(text.find("illisible"), std::string::npos) << text;
    EXPECT_EQ(p.Nembra.CurvePointCount, 1);
    EXPECT_TRUE(p.EngineResultsLoaded) << "the increment computed before is plotted";
}

// Messages that say why a file or the engine was refused give the reason in French (the
// system's French text, else ours), never the English text the helpers keep for the record.
TEST_F(EngineRun, ReasonsAreGivenInFrench)
{
    ScratchFolder programs;
    // An engine whose interpreter does not exist: found, but the system cannot start it.
    programs.write("module_nembra.orv", "#!/nonexistent/interpreter\n");
    ::chmod((programs / "module_nembra.orv").c_str(), 0755);
    ScratchFolder documents;
    documents.write("fichier", "x");
    struct Case {
        const char* name;
        int errorNumber;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"save in a missing folder", ENOENT,
         [&] {
             CorvexProblem p = test::SampleNembra();
             EXPECT_FALSE(SaveDocument(p, documents / "absent" / "p.car"));
         }},
        {"open of a missing file", ENOENT,
         [&] {
             CorvexProblem p;
             EXPECT_EQ(OpenDocument(p, documents / "absent.car"), OpenOutcome::Refused);
         }},
        {"parameter file in a work folder that is a file", ENOTDIR,
         [&] {
             CorvexProblem p = test::SampleNembra();
             RunSetup setup;
             setup.workFolder = documents / "fichier";
             setup.programFolder = test::EngineFolder();
             EXPECT_EQ(RunCalculation(p, setup), RunOutcome::Refused);
         }},
        {"engine that cannot start", ENOENT,
         [&] {
             CorvexProblem p = test::SampleNembra();
             RunSetup setup;
             setup.workFolder = work.path();
             setup.programFolder = programs.path();
             EXPECT_EQ(RunCalculation(p, setup), RunOutcome::EngineFailed);
         }},
    };
    for (const Case& c : cases) {
        messages.Clear();
        c.act();
        ASSERT_EQ(messages.Shown().size(), 1u) << c.name;
        const std::string text = messages.ShownTexts()[0];
        EXPECT_NE(text.find(SystemReason(c.errorNumber)), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(text.find(std::strerror(c.errorNumber)), std::string::npos) << c.name << ": " << text;
    }
}

// A problem saved in a folder its user cannot write in: the run, which writes its results beside the
// problem, says the folder is read-only before it deletes or writes anything, and names no previous
// result (there is none). It names the deck only where it would write it: a saved, unchanged problem's
// deck is read as it is; one whose deck no longer holds the problem (another program changed it) is
// written. Run as the unprivileged user a program runs as: root writes in any folder.
TEST_F(EngineRun, ReadOnlyFolderIsSaidSo)
{
    const struct {
        const char* what;
        bool deckChanged;
        const char* writes;
    } cases[] = {
        {"unchanged problem", false, "ses résultats"},
        {"deck changed by another program", true, "son fichier de données et ses résultats"},
    };
    for (const auto& c : cases) {
        ScratchFolder documents;
        CorvexProblem p = test::SampleNembra();
        ASSERT_TRUE(SaveDocument(p, documents / "pieu.car")) << c.what;
        if (c.deckChanged)
            documents.write("pieu.dat", documents.read("pieu.dat") + "autre\n");
        const auto readAndSearch = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec;
        std::filesystem::permissions(documents.path(), readAndSearch);
        const std::string deck = documents.read("pieu.dat");
        const std::optional<std::string> said = platform::testing::RunUnprivileged([&] {
            messages.Clear();
            const RunOutcome outcome = Run(p);
            std::string texts = outcome == RunOutcome::Refused ? "refusé" : "lancé";
            for (const std::string& text : messages.ShownTexts()) texts += "\n" + text;
            return texts;
        });
        std::filesystem::permissions(documents.path(), std::filesystem::perms::owner_all);
        ASSERT_TRUE(said.has_value()) << c.what;
        EXPECT_EQ(*said, "refusé\nLe dossier " + documents.path().string() + " est en lecture seule : le calcul, qui y écrit " +
                             c.writes +
                             ", n'a pas été lancé. Enregistrez le problème dans un dossier où vous pouvez écrire.")
            << c.what;
        EXPECT_EQ(documents.read("pieu.dat"), deck) << c.what;
        EXPECT_FALSE(std::filesystem::exists(work / "pescadin.fic")) << c.what;
    }
}

TEST_F(EngineRun, RefusedBeforeAnythingStarts)
{
    CorvexProblem p = test::SampleNembra();
    p.Nembra.IncrementCount = 21;  // more than one sequence of module_nembra holds
    p.ResultsValid = true;
    EXPECT_EQ(Run(p), RunOutcome::Refused);
    EXPECT_FALSE(p.ResultsValid);
    EXPECT_FALSE(std::filesystem::exists(work / "pescadin.fic"));

    CorvexProblem longPath = test::SampleNembra();
    longPath.DocumentPath = "/" + std::string(210, 'a') + "/p.car";
    RunFiles files;
    std::string error;
    EXPECT_FALSE(PrepareRunFiles(longPath, work.path(), false, files, error));
    EXPECT_NE(error.find("200"), std::string::npos);
    EXPECT_EQ(repaints, 0);
}

// Every deck Corvex writes runs in its real engine, as written and as a copy or another program
// leaves it (CR LF line ends, no line end after the last record, empty or blank lines after it):
// the sample problems of every mode, the problems of the tests, a bending pile of the first file
// version, one imported from a project of the main program, and problems at the limits a real
// project holds (a 60 m pile of 1000 stations under 200 t and 2000 t, a 60 m pile of three sections
// under twenty increments of 2500 kN, a group of 30 piles, the most the engine takes, under 10^5 kN, values of 0 where a value
// is not used). Each run ends normally with its results read back, no output holds a field of
// asterisks, and every form of the deck gives the outputs of the deck as written.
TEST_F(EngineRun, EveryDeckCorvexWritesRunsInItsEngineInEveryForm)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ScratchFolder documents;
    std::vector<std::pair<std::string, CorvexProblem>> problems;
    for (const char* name : {"nembra", "groupe", "flexion"}) {
        for (const char* extension : {".car", ".dat"})
            std::filesystem::copy_file(std::filesystem::path(source) / "examples/corvex" / (std::string(name) + extension),
                                       documents / (std::string(name) + extension));
        CorvexProblem p;
        ASSERT_EQ(OpenDocument(p, documents / (std::string(name) + ".car")), OpenOutcome::Opened) << name;
        problems.emplace_back(name, p);
    }
    problems.emplace_back("tnembra", test::SampleNembra());
    problems.emplace_back("tostrel", test::SampleOstrel());
    problems.emplace_back("tcorvex", test::SampleCorvex());
    {
        WriteFirstVersionProblem(documents);
        CorvexProblem p;
        ASSERT_EQ(OpenDocument(p, documents / "ancien.car"), OpenOutcome::Opened);
        ASSERT_EQ(p.FileVersion, 0);
        problems.emplace_back("ancien", p);
    }
    {
        // A 12 m pile of 0.5 m on three pressuremeter points, in kN and m.
        CorvexProblem p = test::SampleCorvex();
        p.UnitSystem = 1;
        p.DepthTable = {};
        ImportedPileFields fields;
        const ImportOutcome imported =
            ImportTarvaneText("Tarvane V1.3\n#CARTOUCHE\nPont\nCulee C0\nSP2\nx\nREF-12\nx\nFig 3\nx\n#MODULE\n1\n"
                              "#PIEU\n0 0 0 0 0.5 12 1 0 0 0\nx\ny\n#MODYOUNG\n1\n0 30000\n#CHARGEFONDPROF\n850 0\n"
                              "#VALPRESSIOPROF\n0 0.8 6 0\n5 1.2 9 0\n7 1.0 8 0\n12 2.0 15 0\n#FIN\n",
                              1, fields, p.Title, p.DepthTable, [] { return RheologicalChoice{}; });
        ASSERT_TRUE(imported.Imported) << imported.Message;
        BendingPileValues& b = p.BendingPileData;
        b.Diameter = fields.Diameter;
        b.PileModulus = fields.PileModulus;
        b.VerticalLoad = fields.VerticalLoad;
        b.HorizontalLoad = 100.f;
        b.HeadMoment = 0.f;
        b.PileLength = fields.PileLength;
        b.StationSpacing = fields.StationSpacing;
        b.InitialInertia = b.FinalInertia = 0.00306796f;
        b.InertiaStep = 0.f;
        // As the problem dialog's OK takes them: the depth table is in the engine's units.
        const double length = ToEngine(1, Quantity::Length);
        StationArrays& e = p.Stations.Engine;
        p.Stations.StationCount = p.DepthTable.SampleStations(b.PileLength * length, static_cast<float>(b.StationSpacing * length),
                                                              e.Depth, e.Kh, e.Pu, e.Y);
        ASSERT_EQ(p.Stations.StationCount, 101) << "a hundredth of the pile a step";
        for (std::size_t k = 0; k < 101; ++k) {
            p.Stations.User.Depth[k] = static_cast<float>(e.Depth[k] * ToUser(1, Quantity::Length));
            p.Stations.User.Kh[k] = static_cast<float>(e.Kh[k] * ToUser(1, Quantity::ReactionModulus));
            p.Stations.User.Pu[k] = static_cast<float>(e.Pu[k] * ToUser(1, Quantity::Pressure));
            p.Stations.User.Y[k] = static_cast<float>(e.Y[k] * ToUser(1, Quantity::Length));
        }
        problems.emplace_back("importe", p);
    }
    {
        CorvexProblem p = test::SampleCorvex();
        BendingPileValues& b = p.BendingPileData;
        b.Diameter = 150.f;
        b.PileModulus = 300000.f;
        b.HorizontalLoad = 2e5f;
        b.VerticalLoad = 2e6f;
        b.HeadMoment = 1e7f;
        b.PileLength = 5994.f;
        b.StationSpacing = 6.f;
        b.InitialInertia = b.FinalInertia = 2.485e7f;
        test::OneSoilAlongThePile(p, 5.0, 50.0);
        ASSERT_EQ(p.Stations.StationCount, kMaxEngineStations);
        problems.emplace_back("flexlim", p);
    }
    {
        CorvexProblem p = test::SampleNembra();
        SettlementPileData& n = p.Nembra;
        n.PileLength = 60.f;
        n.BaseDiameter = 1.5f;
        n.SameProperties = 0.f;
        n.SectionCount = 3.f;
        n.BaseCount = 3.f;
        n.SectionLength = {20.f, 20.f, 20.f};
        n.SectionDiameter = {1.5f, 1.5f, 1.5f};
        n.SectionModulus = {3e7f, 3e7f, 3e7f};
        n.SectionArea = {1.7671f, 1.7671f, 1.7671f};
        for (std::size_t i = 0; i < 6; ++i) {
            n.SoilModulus[i] = 1e5f;
            n.SkinFrictionCompression[i] = i < 3 ? 200.f : 5000.f;
            n.SkinFrictionTension[i] = i < 3 ? 100.f : 0.f;
        }
        n.IncrementCount = 20;
        for (std::size_t i = 0; i < 20; ++i)
            n.LoadIncrements[i] = 2500.f;
        problems.emplace_back("nembrlim", p);
    }
    {
        CorvexProblem p = test::SampleOstrel();
        PileGroupData& g = p.Group;
        g.PileCount = piles::kMaxCapPiles;
        for (std::size_t i = 0; i < piles::kMaxCapPiles; ++i) {
            g.PileGeometry[i] = {2.4f * static_cast<float>(i % 10), 2.4f * static_cast<float>(i / 10), 0.f,
                                 i % 2 == 0 ? 0.f : 45.f, i % 3 == 0 ? 0.f : 0.2f};
            g.PileStiffness[i] = g.PileStiffness[0];
        }
        g.CapLoads = {1e4f, 1e5f, 0.f, 0.f, 2e5f, 0.f};
        problems.emplace_back("grouplim", p);
    }

    for (auto& [name, problem] : problems) {
        SCOPED_TRACE(name);
        CorvexProblem& p = problem;
        if (name != "ancien") {
            ASSERT_TRUE(SaveDocument(p, documents / (name + ".car"))) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
        }
        messages.Clear();
        ASSERT_EQ(Run(p), RunOutcome::ResultsRead) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
        RunFiles files;
        std::string error;
        ASSERT_TRUE(PrepareRunFiles(p, work.path(), false, files, error)) << error;
        std::vector<std::filesystem::path> outputs = {files.listing, files.second, files.third};
        outputs.erase(std::remove(outputs.begin(), outputs.end(), std::filesystem::path()), outputs.end());
        std::string written;
        ASSERT_TRUE(platform::ReadFileBytes(files.deck, written)) << files.deck;
        std::vector<std::string> expected;
        for (const std::filesystem::path& output : outputs) {
            std::string bytes;
            ASSERT_TRUE(platform::ReadFileBytes(output, bytes)) << output;
            for (const std::string& line : test::Lines(bytes)) {
                // Numbers in their columns: a field of asterisks stands between blanks or digits.
                const std::size_t at = line.find("***");
                const bool field = at != std::string::npos &&
                                   line.find_first_not_of("* ") != std::string::npos &&
                                   (at == 0 || line[at - 1] == ' ' || std::isdigit(static_cast<unsigned char>(line[at - 1]))) &&
                                   line.find_first_of("ABCDFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
                EXPECT_FALSE(field) << output << ": " << line;
            }
            expected.push_back(bytes);
        }
        for (const auto& [form, bytes] : platform::testing::CopyForms(written)) {
            ASSERT_TRUE(platform::WriteFileAtomically(files.deck, bytes, &error)) << error;
            for (const std::filesystem::path& output : outputs)
                std::filesystem::remove(output);
            platform::ProcessRequest request;
            request.program = test::EngineFolder() / EngineName(p.ProblemMode);
            request.workingDirectory = work.path();
            const platform::ProcessResult result = platform::SystemProcessRunner().Run(request);
            EXPECT_TRUE(result.ExitedWithZero()) << form;
            for (std::size_t k = 0; k < outputs.size(); ++k) {
                std::string bytes;
                EXPECT_TRUE(platform::ReadFileBytes(outputs[k], bytes)) << form << ": " << outputs[k];
                EXPECT_EQ(bytes, expected[k]) << form << ": " << outputs[k];
            }
        }
    }
}

}  // namespace
}  // namespace corvex
