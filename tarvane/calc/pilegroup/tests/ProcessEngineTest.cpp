#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <random>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engines/io/FormattedOutput.h"
#include "engines/qesh/EngineRun.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Process.h"
#include "tarvane/calc/pilegroup/CalculGroupePieux.h"
#include "tarvane/calc/pilegroup/CalculPieuIsole.h"
#include "tarvane/calc/pilegroup/FixedFields.h"
#include "tarvane/calc/pilegroup/LateralDeck.h"
#include "tarvane/calc/pilegroup/LateralEngine.h"
#include "tarvane/calc/pilegroup/tests/PileGroupTestSupport.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ResultatsGroupePieux.h"
#include "tarvane/model/TextTable.h"

// The engine program started as a separate process (CALCUL_QESH, set by the test's registration)
// against the engine library in this process: same deck, same table, same group results; and the
// failures of the process path (no program, a short table, a program that does not end).

namespace {

namespace fs = std::filesystem;

class ProcessEngineTest : public PileGroupTest {
protected:
    ProcessEngineTest()
    {
        const char* program = std::getenv("CALCUL_QESH");
        program_ = program != nullptr ? program : "";
        root_ = fs::temp_directory_path() /
                ("tarvane-qesh-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // A project folder whose name holds a blank, a quote and a dot: the deck path reaches the
        // engine as one argument and only the file name's extension is replaced.
        project_ = root_ / "mes projets 'v2'.d";
        fs::create_directories(project_);
        fs::create_directories(root_ / "work");
    }
    ~ProcessEngineTest() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The deck of one laterally loaded pile (the deck of LateralPileTest's deck lines).
    std::string Deck() { return WriteLateralDeck(DeckData(-25.0, 2)); }
    LateralDeckData DeckData(double headForce, int headFixity)
    {
        CFondationProf pile;
        pile.dProfBase = 10.0;
        pile.dLongueur = 10.0;
        pile.dB = 0.6;
        pile.bSectionCirculaire = true;
        pile.bSolCoherentZc = true;
        pile.EvaluateSectionFormulas();
        LateralDeckData deck;
        deck.dz = 0.05;
        deck.headFixity = headFixity;
        deck.stiffnesses = {30000.0 * 636172.5 / 1e8};
        deck.headForce = headForce;
        deck.headMoment = 40.0;
        deck.axialForce = 500.0;
        std::vector<double> moduli;
        CCalculPieuIsole::BuildReactionCurves(sounding_, imposed_, pile, 201, 0.05, 0, 2.0, false, true, moduli,
                                              deck.curveForces, deck.curveDisplacements);
        return deck;
    }

    // A stand-in engine program: a shell script run as the real one is (by its absolute path, the
    // deck path as its one argument).
    fs::path Script(const std::string& name, const std::string& body)
    {
        const fs::path path = root_ / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    fs::path program_;
    fs::path root_;
    fs::path project_;
    platform::SystemProcessRunner runner_;
};

TEST_F(ProcessEngineTest, SameStationTableAsInProcessAndNoFileLeft)
{
    ASSERT_TRUE(fs::is_regular_file(program_)) << "CALCUL_QESH names the engine program";
    ASSERT_TRUE(program_.is_absolute());
    const fs::path before = fs::current_path();
    const std::string deck = Deck();
    const fs::path deckPath = project_ / "pont_Qesh.bqt";
    ProcessLateralEngine process(runner_, program_, root_ / "work");
    const LateralEngineRun a = process.Run(deck, deckPath);
    ASSERT_TRUE(a.ok) << a.message;
    EXPECT_EQ(fs::current_path(), before) << "the child's folder is set for the child only";
    // The engine's table is removed with the deck after the reading; its figures, drawn in the
    // work folder, never beside the project, are removed from it too.
    EXPECT_TRUE(fs::is_empty(project_));
    EXPECT_TRUE(fs::is_empty(root_ / "work"));

    // The library in this process with the files kept gives the same table, byte for byte.
    InProcessLateralEngine kept(true);
    const LateralEngineRun b = kept.Run(deck, deckPath);
    ASSERT_TRUE(b.ok) << b.message;
    EXPECT_EQ(a.stationTable, b.stationTable);
    // Without kept files it composes no text; the values it gives read as the table does.
    InProcessLateralEngine inProcess;
    const LateralEngineRun c = inProcess.Run(deck, deckPath);
    ASSERT_TRUE(c.ok) << c.message;
    EXPECT_TRUE(c.stationTable.empty());
    LateralProfiles fromText, fromValues;
    ASSERT_TRUE(ReadStationTable(a.stationTable, 200, 0.05, 0.0, -25.0, fromText));
    ASSERT_TRUE(ReadStationValues(c.deflections, c.moments, 200, 0.05, 0.0, -25.0, fromValues));
    EXPECT_EQ(fromText.deflections, fromValues.deflections);
    EXPECT_EQ(fromText.bendingMoments, fromValues.bendingMoments);
    EXPECT_EQ(fromText.shearForces, fromValues.shearForces);
    EXPECT_EQ(fromText.rotations, fromValues.rotations);
    EXPECT_NE(fromText.deflections[10], 0.0) << "a pinned head, a pile that moves below it";
}

// 25 MN at the free head of the 0.6 m pile, more than its soil can carry (pu x B x L stays below 12 MN):
// the engine ends normally, its deflections beyond the allowable 1000 m after its last iteration, and
// its table holds them. They are no result: the run fails saying the soil cannot carry the load, the
// deck's values and its text alike, and the pile's own load still computes. Under its 500 kN of
// compression the soil carries, without the compression's moment, what the pile's rigid motions
// allow: turning about a station, 0.04805739 of the load (1201.4348 kN), and no equilibrium exists
// beyond the translation's 0.13624778 (3406.1945 kN, every station at its plateau), the deck's
// plateaus (deck_lines.py's rounding of reaction_curves.py) summed as lateral_rigid_bound.py does;
// each share to four digits and force to five, rounded up.
TEST_F(ProcessEngineTest, APileThatFindsNoEquilibriumIsNoResult)
{
    const LateralDeckData data = DeckData(-25000.0, 0);
    const fs::path deckPath = project_ / "pont_Qesh.bqt";
    InProcessLateralEngine inProcess;
    for (const LateralEngineRun& run : {inProcess.RunData(data, deckPath), inProcess.Run(WriteLateralDeck(data), deckPath)}) {
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.message, FormatText(54054, "4.806", "1201.5", "13.63", "3406.2"));
    }
    const qesh::RunOutput out = qesh::RunDeck(WriteLateralDeck(data));
    ASSERT_EQ(out.status, qesh::kRunOk);
    ASSERT_EQ(out.problems.size(), 1u);
    EXPECT_GT(out.problems[0].solution.exceeded, 0);
    EXPECT_GT(std::fabs(out.problems[0].stations[1].w), 1000.0);
    // The engine's own message quotes the same figures, signed as the deck's loads (Q -25000 kN and
    // T 40 kN.m: 40 x 0.04805739 = 1.92230, 40 x 0.13624778 = 5.44991, rounded up).
    const std::string engineSaid = qesh::NonConvergence(out.problems);
    EXPECT_NE(engineSaid.find("au plus 4.806 %, soit Q = -1201.5 kN et T = 1.9223 kN.m ;"), std::string::npos) << engineSaid;
    EXPECT_NE(engineSaid.find("au-dela de 13.63 %, soit Q = -3406.2 kN et T = 5.45 kN.m"), std::string::npos) << engineSaid;
    EXPECT_TRUE(inProcess.RunData(DeckData(-25.0, 0), deckPath).ok);
}

TEST_F(ProcessEngineTest, KeptFilesAreTheEngineProgramsBytes)
{
    ASSERT_TRUE(fs::is_regular_file(program_));
    const std::string deck = Deck();
    const fs::path kept = project_ / "kept_Qesh.bqt";
    const fs::path other = root_ / "work" / "other_Qesh.bqt";
    InProcessLateralEngine inProcess(true);
    ASSERT_TRUE(inProcess.Run(deck, kept).ok);
    ProcessLateralEngine process(runner_, program_, root_ / "work", std::chrono::milliseconds(60000), true);
    ASSERT_TRUE(process.Run(deck, other).ok);
    std::string a, b;
    ASSERT_TRUE(platform::ReadFileBytes(kept, a));
    EXPECT_EQ(a, deck);
    ASSERT_TRUE(platform::ReadFileBytes(project_ / "kept_Qesh.ls3", a));
    ASSERT_TRUE(platform::ReadFileBytes(root_ / "work" / "other_Qesh.ls3", b));
    EXPECT_EQ(a, b);
}

TEST_F(ProcessEngineTest, AGroupGivesTheSameResultsThroughTheProgram)
{
    ASSERT_TRUE(fs::is_regular_file(program_));
    // One raked pile and one pass: every kind of lateral run (head fixities 3, 2 and 0, both
    // directions) at a process start each.
    group_.AddPile(Pile(1.0, 0.0, 80.0, 30.0));
    AddCase(40.0, 10.0, 600.0, 20.0, 80.0, 0.0);
    config_.nMaxIterations = 1;
    CGroupePieux copy = group_;
    CFeuilleResultat viaProcess;
    CCalculGroupePieux a;
    a.m_result = &viaProcess;
    ProcessLateralEngine process(runner_, program_, root_ / "work");
    a.m_engine = &process;
    a.m_deckPath = project_ / "g_Qesh.bqt";
    ASSERT_TRUE(ComputePileGroup(a, group_, sounding_, imposed_, config_)) << ::testing::PrintToString(Shown());
    CCalculGroupePieux b;
    b.m_result = &result_;
    ASSERT_TRUE(ComputePileGroup(b, copy, sounding_, imposed_, config_));
    EXPECT_EQ(viaProcess.vResultatsGroupePieux, result_.vResultatsGroupePieux);
    EXPECT_EQ(viaProcess.vvvRaideursTete, result_.vvvRaideursTete);
    EXPECT_EQ(viaProcess.vvvProfilMomentNorme, result_.vvvProfilMomentNorme);
    EXPECT_EQ(viaProcess.vvvProfilDeplacementW, result_.vvvProfilDeplacementW);
    EXPECT_EQ(viaProcess.vvvProfilRotationV, result_.vvvProfilRotationV);
    EXPECT_TRUE(fs::is_empty(project_));
}

// Each failure of the process path is a failed run with its reason, never a table read as a result.
TEST_F(ProcessEngineTest, FailuresOfTheProgramAreReported)
{
    const std::string deck = Deck();
    const fs::path deckPath = project_ / "pont_Qesh.bqt";
    struct Case {
        fs::path program;
        int reason;
        const char* why;
    };
    const Case cases[] = {
        {root_ / "absent" / "calcul-qesh.qsh", 10227, "no engine program"},
        {"calcul-qesh.qsh", 10227, "a program not named by its absolute path"},
        {Script("refuses.sh", "exit 1\n"), 10229, "the engine refused the deck"},
    };
    for (const Case& c : cases) {
        ProcessLateralEngine engine(runner_, c.program, root_ / "work", std::chrono::milliseconds(10000));
        const LateralEngineRun run = engine.Run(deck, deckPath);
        EXPECT_FALSE(run.ok) << c.why;
        EXPECT_NE(run.message.find(GetText(c.reason).substr(0, 30)), std::string::npos) << c.why << ": " << run.message;
        // The reason inside the French sentence is not the system's English text.
        EXPECT_EQ(run.message.find("cannot start"), std::string::npos) << c.why << ": " << run.message;
    }

    // A station table of one row stops the lateral analysis with its message.
    CFeuilleResultat local;
    const fs::path shortTable = Script("short.sh", "printf ' 0.0 0.1 0.0 0.2 0.0 0.3 \\n' > \"${1%bqt}ls3\"\n");
    ProcessLateralEngine engine(runner_, shortTable, root_ / "work");
    CCalculPieuIsole calcul(&local, &engine, deckPath);
    LateralDeckData data;
    data.dz = 0.05;
    data.stiffnesses = {190.0};
    std::vector<double> shear, rotation, moment, deflection, depths;
    std::string message;
    EXPECT_FALSE(calcul.RunLateralEngine(data, 0.0, shear, rotation, moment, deflection, depths, message));
    EXPECT_EQ(message, GetText(10229));
}

// A program that outlives its deadline is killed, with the programs it started, before the run
// returns: no late engine writes into the files of the next run under the same names.
TEST_F(ProcessEngineTest, ATimedOutProgramIsKilledBeforeItsNamesAreReused)
{
    ASSERT_TRUE(fs::is_regular_file(program_));
    const fs::path pidFile = root_ / "pid";
    const fs::path hangs =
        Script("hangs.sh", "echo $$ > '" + pidFile.string() + "'\n(sleep 1; echo late > \"${1%bqt}ls3\") &\nexec sleep 30\n");
    const std::string deck = Deck();
    const fs::path deckPath = project_ / "pont_Qesh.bqt";
    ProcessLateralEngine slow(runner_, hangs, root_ / "work", std::chrono::milliseconds(300));
    const LateralEngineRun run = slow.Run(deck, deckPath);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.message, platform::FormatChecked(GetText(10228), 1)) << "the deadline in whole seconds, rounded up";
    std::ifstream in(pidFile);
    long pid = 0;
    ASSERT_TRUE(in >> pid);
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), -1) << "the child is gone";
    EXPECT_EQ(errno, ESRCH);

    // The same names at once for a normal run: its table is its own.
    ProcessLateralEngine process(runner_, program_, root_ / "work", std::chrono::milliseconds(60000), true);
    const LateralEngineRun next = process.Run(deck, deckPath);
    ASSERT_TRUE(next.ok) << next.message;
    ::usleep(1300 * 1000);
    std::string table;
    ASSERT_TRUE(platform::ReadFileBytes(EngineOutputPath(deckPath, "ls3"), table));
    EXPECT_EQ(table, next.stationTable) << "nothing wrote into the table after the killed run";
}

// The values the in-process engine gives for the station table are, to the bit, the floats that the
// table's E15.6 fields read as: over every magnitude, both signs, and the exact halves of the seventh
// digit (which the engine rounds away from zero).
TEST(StationTableValues, TheFloatsTheTableFieldsReadAs)
{
    auto fieldValue = [](double v, float& out) {
        const std::string field = engines::io::FormatExponent(v, 15, 6);
        const char* p = field.data();
        return ReadStationField(p, field.data() + field.size(), out);
    };
    std::vector<double> values = {0.0, -0.0, 1.953125, -1.953125, 0.9765625, 9.765625e-4, 1.0, 0.1, 123456.5,
                                  999999.5, 9.999995e-3, 1e-30, 1e30, 1e-31, 3.4e38, 1e-40, 1e300, -2.5e-7,
                                  1.2e-101, -3e-50, 4e-46, -1e-320};
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-36, 36);
    for (int i = 0; i < 100000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        values.push_back(i % 2 == 0 ? v : -v);
    }
    // Below the smallest float the field reads as 0 with the sign of its value (the still toe of a
    // long or very flexible pile, where the reading refused the table and the run had no results);
    // an exponent beyond 99 is written without its letter and read as such, not as 0.123457.
    for (const double tiny : {1.2e-101, -3e-50, 1e-46}) {
        float value = 1.0f;
        ASSERT_TRUE(TableFieldValue(tiny, value)) << tiny;
        EXPECT_EQ(value, 0.0f) << tiny;
        EXPECT_EQ(std::signbit(value), tiny < 0.0) << tiny;
    }
    float huge = 0.0f;
    EXPECT_FALSE(TableFieldValue(1.2e101, huge)) << "beyond single precision";
    for (double v : values) {
        float expected = 0.0f, actual = 0.0f;
        const bool readable = fieldValue(v, expected);
        ASSERT_EQ(TableFieldValue(v, actual), readable) << v;
        if (readable) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected)) << v;
        }
    }
}

// The deck's fields written without printf match printf byte for byte.
TEST(FixedFields, SameBytesAsPrintf)
{
    const double reals[] = {0.0,     -0.0,     1000.0,  1.0e-5,       190851.75,       -25.0,  -7.0e-5,  2.0e-6,
                            0.05,    9.99995e3, -9.99995e-3, 1.23456789e-120, 6.02e23, 12345.65, -0.00015,
                            0.15625, 2.5e-5,   -1.0e300};
    for (double v : reals) {
        std::string a, b;
        AppendExp10(a, v, 4);
        AppendExp10(b, v, 3);
        EXPECT_EQ(a, platform::StringPrintf("%10.4E", v)) << v;
        EXPECT_EQ(b, platform::StringPrintf("%10.3E", v)) << v;
    }
    for (int v : {0, 5, 199, 1000, 10010, 20304, 85714, 99999, -1, -9999, -99999, 123456}) {
        std::string a;
        AppendInt05(a, v);
        EXPECT_EQ(a, platform::StringPrintf("%05d", v)) << v;
    }
}

} // namespace
