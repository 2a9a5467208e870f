#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "engines/qesh/EngineRun.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/CopyForms.h"
#include "tarvane/calc/pilegroup/CalculGroupePieux.h"
#include "tarvane/calc/pilegroup/CalculPieuIsole.h"
#include "tarvane/calc/pilegroup/LateralDeck.h"
#include "tarvane/calc/pilegroup/LateralEngine.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/SectionSupport.h"
#include "tarvane/model/CasDeplacementSol.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ResultatsGroupePieux.h"
#include "tarvane/model/ResultatsLateraux.h"
#include "tarvane/model/Torseur.h"
#include "tarvane/model/ValImposees.h"

// The pile group hands the engine its decks as the values their cards read as; the engine then runs
// as on the decks' text, to the last byte of every output, on the group sample and on decks of any
// values. A deck whose text would not keep its values within their columns goes as text. The decks'
// texts run alike in the forms a copy of them may take.

#ifndef TARVANE_EXAMPLES_DIR
#error "the build names the examples folder"
#endif

namespace {

namespace fs = std::filesystem;

qesh::RunSettings AllOutputs()
{
    qesh::RunSettings settings;
    settings.date = "14/12/26  ";
    settings.time = "18:00";
    return settings;
}

// Every output of the two roads, the same bytes.
::testing::AssertionResult SameOutputs(const qesh::RunOutput& cards, const qesh::RunOutput& text)
{
    const std::string* a[] = {&cards.message, &cards.listing, &cards.stationTable, &cards.companionTable, &cards.figure1,
                              &cards.figure2};
    const std::string* b[] = {&text.message, &text.listing, &text.stationTable, &text.companionTable, &text.figure1,
                              &text.figure2};
    if (cards.status != text.status)
        return ::testing::AssertionFailure() << "status " << cards.status << " against " << text.status;
    for (std::size_t i = 0; i < 6; ++i)
        if (*a[i] != *b[i])
            return ::testing::AssertionFailure() << "output " << i << " differs";
    return ::testing::AssertionSuccess();
}

// Runs each deck of a calculation by both roads with every output, compares them, and gives the
// in-process engine's result.
class ComparingEngine : public LateralEngine {
public:
    LateralEngineRun Run(std::string_view deck, const fs::path& deckPath) override { return inner_.Run(deck, deckPath); }
    LateralEngineRun RunData(const LateralDeckData& data, const fs::path& deckPath) override
    {
        ++runs;
        qesh::DeckCards cards;
        EXPECT_TRUE(LateralDeckCards(data, cards)) << "run " << runs;
        EXPECT_TRUE(SameOutputs(qesh::RunDeck(cards, AllOutputs()), qesh::RunDeck(WriteLateralDeck(data), AllOutputs())))
            << "run " << runs;
        return inner_.RunData(data, deckPath);
    }
    int runs = 0;

private:
    InProcessLateralEngine inner_;
};

// The text road alone: the deck written and read as the engine program reads it.
class TextEngine : public LateralEngine {
public:
    LateralEngineRun Run(std::string_view deck, const fs::path& deckPath) override { return inner_.Run(deck, deckPath); }

private:
    InProcessLateralEngine inner_;
};

// Runs each deck's text as the engine program reads a copy that another program or a transfer left
// in another form (LF line ends, no line end after the end card, empty lines after it): the same
// station table, which Tarvane's reading of the table reads; and gives the in-process engine's result.
// Given the engine program, each form also runs in it, exiting 0 with that table.
class FormsEngine : public LateralEngine {
public:
    FormsEngine() = default;
    FormsEngine(const fs::path& program, const fs::path& workFolder) : program_(program), workFolder_(workFolder) {}
    LateralEngineRun Run(std::string_view deck, const fs::path& deckPath) override { return inner_.Run(deck, deckPath); }
    LateralEngineRun RunData(const LateralDeckData& data, const fs::path& deckPath) override
    {
        ++runs;
        const std::string text = WriteLateralDeck(data);
        const qesh::RunOutput written = qesh::RunDeck(text, AllOutputs());
        EXPECT_EQ(written.status, qesh::kRunOk) << "run " << runs << ": " << written.message;
        LateralProfiles profiles;
        const double headForce = data.soilDisplacement ? data.headForce : (std::fabs(data.headForce) < 0.001 ? 0.0 : data.headForce);
        EXPECT_TRUE(ReadStationTable(written.stationTable, data.nodeCount, data.dz, 0.0, headForce, profiles)) << "run " << runs;
        for (const std::string* output : {&written.listing, &written.stationTable})
            EXPECT_EQ(output->find("*****"), std::string::npos) << "run " << runs << ": a field of asterisks";
        if (data.soilDisplacement)
            ++soilRuns;
        for (const auto& [form, bytes] : platform::testing::CopyForms(text)) {
            const qesh::RunOutput other = qesh::RunDeck(bytes, AllOutputs());
            EXPECT_EQ(other.status, qesh::kRunOk) << "run " << runs << ", " << form << ": " << other.message;
            EXPECT_EQ(other.stationTable, written.stationTable) << "run " << runs << ", " << form;
            if (!program_.empty()) {
                ProcessLateralEngine engine(runner_, program_, workFolder_);
                const LateralEngineRun ran = engine.Run(bytes, deckPath);
                EXPECT_TRUE(ran.ok) << "run " << runs << ", " << form << ": " << ran.message;
                EXPECT_EQ(ran.stationTable, written.stationTable) << "run " << runs << ", " << form;
            }
        }
        return inner_.RunData(data, deckPath);
    }
    int runs = 0;
    int soilRuns = 0;  // of soil-displacement decks

private:
    InProcessLateralEngine inner_;
    fs::path program_, workFolder_;
    platform::SystemProcessRunner runner_;
};

bool SameResults(const CFeuilleResultat& a, const CFeuilleResultat& b)
{
    return a.vResultatsGroupePieux == b.vResultatsGroupePieux && a.vvvRaideursTete == b.vvvRaideursTete &&
           a.vvRcPieuCas == b.vvRcPieuCas && a.vvvProfilMomentNorme == b.vvvProfilMomentNorme &&
           a.vvvProfilDeplacementW == b.vvvProfilDeplacementW && a.vvvProfilDeplacementV == b.vvvProfilDeplacementV &&
           a.vvvProfilRotationW == b.vvvProfilRotationW && a.vvvProfilRotationV == b.vvvProfilRotationV &&
           a.vvvProfilEffortTranchantV == b.vvvProfilEffortTranchantV && a.vvvnGroupeEntiers == b.vvvnGroupeEntiers &&
           a.vvMaxDeplacementNorme == b.vvMaxDeplacementNorme && a.nIterationsGroupe == b.nIterationsGroupe &&
           a.bGroupeNonConverge == b.bGroupeNonConverge;
}

// A sample project read as the program reads it, current while it lives, its messages kept.
struct SampleProject {
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    int status = 0;

    explicit SampleProject(const fs::path& path)
    {
        ResetProjectRecords(project);
        ReadReport report;
        status = ReadProjectFile(project, path, report);
    }
};

// The pile groups of the sample and of the test project in NF P 94-262's mode.
TEST(DeckRoads, TheGroupSamplesRunAsTheirDeckTexts)
{
    const fs::path examples(TARVANE_EXAMPLES_DIR);
    for (const fs::path& sample : {examples / "projects" / "groupe-pieux.tvx",
                                   examples.parent_path() / "tarvane" / "run" / "tests" / "modes" / "groupe-pieux-nf.tvx"}) {
        SCOPED_TRACE(sample.filename().string());
        SampleProject opened(sample);
        ASSERT_EQ(opened.status, kProjectReadOk);
        CProjet& project = opened.project;
        project.GroupePieux.UpdatePileToeDepths();
        const CValPressio* sounding = sections::CurrentSoundingOf(project, 10);  // the sounding of pile groups
        ASSERT_NE(sounding, nullptr);
        ASSERT_GT(project.GroupePieux.nNbPieux, 1);
        const fs::path deckPath = fs::temp_directory_path() / ("groupe-roads-" + std::to_string(::getpid()) + "_Qesh.bqt");

        auto compute = [&](LateralEngine& engine, CFeuilleResultat& result) {
            CGroupePieux group = project.GroupePieux;
            CCalculGroupePieux calcul;
            calcul.m_result = &result;
            calcul.m_engine = &engine;
            calcul.m_deckPath = deckPath;
            return ComputePileGroup(calcul, group, *sounding, CValImposees(), project.ConfigSortie);
        };
        CFeuilleResultat byCards, byText, byForms;
        ComparingEngine comparing;
        ASSERT_TRUE(compute(comparing, byCards));
        EXPECT_GT(comparing.runs, 20);
        TextEngine text;
        ASSERT_TRUE(compute(text, byText));
        EXPECT_TRUE(SameResults(byCards, byText));
        EXPECT_FALSE(fs::exists(deckPath)) << "neither road writes a file";
        FormsEngine forms;
        ASSERT_TRUE(compute(forms, byForms));
        EXPECT_EQ(forms.runs, comparing.runs);
        EXPECT_TRUE(SameResults(byCards, byForms));
    }
}

// The decks of the single lateral pile sample, as saved and at the most a real project of it
// holds: the pile down to the end of its sounding (20 m, 10 cm a station), its loads tenfold, a
// case of 0 everywhere, and soil-displacement cases (10 cm at the surface over the soft 8 m,
// with and without a head load, along each axis). Every deck's text runs in each form of a copy
// with the station table of the deck as written, which Tarvane's reading takes.
TEST(DeckRoads, TheLateralPileSampleRunsAsItsDeckTexts)
{
    SampleProject opened(fs::path(TARVANE_EXAMPLES_DIR) / "projects" / "pieu-transversal.tvx");
    ASSERT_EQ(opened.status, kProjectReadOk);
    CProjet& project = opened.project;
    const CValPressio* sounding = sections::CurrentSoundingOf(project, 10);  // the sounding of pile groups
    ASSERT_NE(sounding, nullptr);
    ASSERT_GE(sounding->vProfondeur.back(), 20.0);
    project.FondationProf.EvaluateSectionFormulas();
    const char* program = std::getenv("CALCUL_QESH");
    ASSERT_NE(program, nullptr) << "the test runs under CTest, which names the engine program";
    const fs::path folder = fs::temp_directory_path() / ("pieu-roads-" + std::to_string(::getpid()));
    fs::create_directories(folder / "work");
    const fs::path deckPath = folder / "pieu-transversal_Qesh.bqt";

    CFondationProf limits = project.FondationProf;
    ASSERT_EQ(limits.dProfBase, 10.0);
    limits.dProfBase = limits.dLongueur = 20.0;
    ASSERT_FALSE(limits.vTorseurs.empty());
    for (CTorseur& t : limits.vTorseurs) {
        t.dFx *= 10.0;
        t.dFy *= 10.0;
        t.dMx *= 10.0;
        t.dMy *= 10.0;
    }
    limits.vTorseurs.push_back(CTorseur());
    CCasDeplacementSol moving;
    moving.vPoints = {{0.0, 10.0}, {8.0, 0.0}, {20.0, 0.0}};
    moving.nDuree = 1;
    moving.nAxe = 0;
    CCasDeplacementSol loaded = moving;
    loaded.torseurTete = CTorseur(0.0, 400.0, 2000.0, 200.0, 0.0, 0.0);
    loaded.nAxe = 1;
    loaded.nDuree = 0;
    limits.vCasDeplacementSol = {moving, loaded};

    for (const CFondationProf& entered : {project.FondationProf, limits}) {
        SCOPED_TRACE(entered.dProfBase == 10.0 ? "as saved" : "at the limits");
        CFondationProf pile = entered;
        CFeuilleResultat record;
        CResultatsLateraux lateral;
        lateral.Resize(pile.GetLoadCaseCount(), static_cast<int>(pile.vCasDeplacementSol.size()));
        FormsEngine forms(program, folder / "work");
        CCalculPieuIsole calcul(&record, &forms, deckPath);
        EXPECT_TRUE(calcul.ComputeLateral(pile, *sounding, CValImposees(), lateral))
            << (opened.messages.Shown().empty() ? "" : opened.messages.ShownTexts()[0]);
        // Each load case in its two directions, each soil-displacement case once.
        EXPECT_EQ(forms.runs, 2 * pile.GetLoadCaseCount() + static_cast<int>(pile.vCasDeplacementSol.size()));
        EXPECT_EQ(forms.soilRuns, static_cast<int>(pile.vCasDeplacementSol.size()));
        EXPECT_FALSE(fs::exists(deckPath)) << "a run that succeeds leaves no file";
    }
    fs::remove_all(folder);
}

// Decks of random values over many magnitudes (load and soil-displacement cases, fixities, several
// stiffness spans, curves with negative and outsized steps): both roads give the same bytes. A value
// whose field would not hold it in ten columns (a three-digit exponent) leaves the deck to the text
// road, which the in-process engine then takes.
TEST(DeckRoads, DecksOfAnyValuesRunAsTheirTexts)
{
    std::mt19937_64 rng(63);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto real = [&](int lo, int hi) {
        const double v = std::uniform_real_distribution<double>(1.0, 10.0)(rng) * std::pow(10.0, pick(lo, hi));
        return pick(0, 3) == 0 ? -v : v;
    };
    int byCards = 0, byText = 0;
    InProcessLateralEngine engine;
    for (int d = 0; d < 60; ++d) {
        SCOPED_TRACE("deck " + std::to_string(d));
        LateralDeckData data;
        data.nodeCount = pick(4, 40);
        data.dz = std::fabs(real(-2, 0));
        data.headFixity = pick(0, 3);
        data.toeFixity = pick(0, 2);
        for (int k = pick(1, 3); k > 0; --k)
            data.stiffnesses.push_back(std::fabs(real(1, 4)));
        data.soilDisplacement = pick(0, 2) == 0;
        data.headForce = real(-4, 3);
        data.headMoment = pick(0, 1) ? 0.0 : real(-4, 3);
        data.axialForce = real(0, 3);
        // A head force of three exponent digits, or not a number (which the head card writes as 0).
        const bool outsized = d % 10 == 3;
        if (outsized)
            data.headForce = 3e150;
        if (d % 10 == 7)
            data.headForce = std::numeric_limits<double>::quiet_NaN();
        const auto n = static_cast<std::size_t>(data.nodeCount);
        for (std::size_t i = 0; i <= n; ++i) {
            if (data.soilDisplacement) {
                data.nodeLoads.push_back(real(-3, 2));
                data.reactionModuli.push_back(std::fabs(real(2, 5)));
            } else {
                const double w1 = std::fabs(real(-5, -3)), f1 = std::fabs(real(0, 3));
                data.curveDisplacements.push_back({0.0, w1, 2.0 * w1, 5.0 * w1});
                data.curveForces.push_back({0.0, f1, 1.5 * f1, pick(0, 5) == 0 ? f1 * 1e4 : 1.8 * f1});
            }
        }
        qesh::DeckCards cards;
        const std::string text = WriteLateralDeck(data);
        if (!LateralDeckCards(data, cards)) {
            ++byText;
            EXPECT_TRUE(outsized) << "only an outsized value keeps a deck to its text";
            // The engine takes the text road: the same result as the text itself gives.
            const LateralEngineRun a = engine.RunData(data, "QeshTmp.bqt");
            const LateralEngineRun b = engine.Run(text, "QeshTmp.bqt");
            EXPECT_EQ(a.ok, b.ok);
            EXPECT_EQ(a.message, b.message);
            EXPECT_EQ(a.deflections, b.deflections);
            EXPECT_EQ(a.moments, b.moments);
            continue;
        }
        ++byCards;
        EXPECT_TRUE(SameOutputs(qesh::RunDeck(cards, AllOutputs()), qesh::RunDeck(text, AllOutputs())));
        const LateralEngineRun a = engine.RunData(data, "QeshTmp.bqt");
        const LateralEngineRun b = engine.Run(text, "QeshTmp.bqt");
        EXPECT_EQ(a.ok, b.ok);
        EXPECT_EQ(a.deflections, b.deflections);
        EXPECT_EQ(a.moments, b.moments);
    }
    EXPECT_GT(byCards, 40);
    EXPECT_GT(byText, 0);
}

}  // namespace
