// The calculation run: truncation of the load history, the series of engine runs, their files
// and failures, through a scripted engine, the engine's library and the engine's program.
#include "lumarel/ConsolidationRun.h"
#include "engines/lumarel/tests/ListingFields.h"
#include "lumarel/DataCheck.h"
#include "lumarel/LumarelHelpers.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Process.h"
#include "platform/core/tests/CopyForms.h"
#include "platform/core/tests/Unprivileged.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lumarel {
namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

class TempFolder {
public:
    explicit TempFolder(const std::string& name) : path_(fs::temp_directory_path() / ("lumarel-run-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::unique_ptr<CCasCharge> Fill(const char* name, std::vector<std::pair<double, int>> periods) {
    auto c = std::make_unique<CCasChargeRemblaiInfini>();
    c->SetName(name);
    c->m_dEpaisseur = 1.0;
    c->m_dGamma = 20.0;
    c->SetPeriodCount(int(periods.size()));
    for (std::size_t i = 0; i < periods.size(); ++i) c->SetPeriod(int(i), periods[i].first, periods[i].second);
    return c;
}

LumarelStudy StudyWith(std::vector<std::unique_ptr<CCasCharge>> cases) {
    LumarelStudy s;
    s.ResetStudy();
    s.sols.Add(16.5, 1.8, 0.6, 0.08, 3e-8, 1.5e-7, 3);
    for (auto& c : cases) s.cas.push_back(std::move(c));
    return s;
}

TEST(LoadHistory, TruncationAtAnInstant) {
    const double year = 31536000.0;
    std::vector<std::unique_ptr<CCasCharge>> cases;
    cases.push_back(Fill("A", {{1, CCasCharge::kYears}, {10, CCasCharge::kYears}}));
    cases.push_back(Fill("B", {{6, CCasCharge::kMonths}}));
    const LumarelStudy study = StudyWith(std::move(cases));
    {
        // Within the first case's 10 years: one case, one period of t.
        LumarelStudy s = study;
        EXPECT_EQ(TruncateLoadHistory(s, 5 * year), 1);
        ASSERT_EQ(s.cas[0]->GetPeriodCount(), 1);
        EXPECT_EQ(s.cas[0]->GetTimeSeconds(0), 5 * year);
        EXPECT_EQ(s.cas[0]->GetPeriodUnit(0), CCasCharge::kSeconds);
    }
    {
        // After 10 years: the first keeps its 10-year period, the last runs t - acc = 2 years.
        LumarelStudy s = study;
        EXPECT_EQ(TruncateLoadHistory(s, 12 * year), 2);
        ASSERT_EQ(s.cas[0]->GetPeriodCount(), 1);
        EXPECT_EQ(s.cas[0]->GetPeriod(0), 10.0);
        EXPECT_EQ(s.cas[0]->GetPeriodUnit(0), CCasCharge::kYears);
        ASSERT_EQ(s.cas[1]->GetPeriodCount(), 1);
        EXPECT_DOUBLE_EQ(s.cas[1]->GetTimeSeconds(0), 2 * year);
        // The engine input lists both, the second with one period of 2 years in seconds.
        const std::string input = s.WriteEngineInput(2);
        EXPECT_NE(input.find("2,\n3,\n1, 315360000.0000000000,\n"), std::string::npos);
        EXPECT_NE(input.find("3,\n1, 63072000.0000000000,\n"), std::string::npos);
    }
    {
        // A first case with no period is written unchanged and never ends the truncation.
        std::vector<std::unique_ptr<CCasCharge>> c2;
        c2.push_back(Fill("A", {}));
        c2.push_back(Fill("B", {{1, CCasCharge::kYears}}));
        LumarelStudy s = StudyWith(std::move(c2));
        EXPECT_EQ(TruncateLoadHistory(s, 100.0), 2);
        EXPECT_EQ(s.cas[0]->GetPeriodCount(), 0);
        EXPECT_EQ(s.cas[1]->GetTimeSeconds(0), 100.0);
    }
    EXPECT_EQ(SettlementTimeAt(0), 1.0);
    EXPECT_DOUBLE_EQ(SettlementTimeAt(10), std::pow(1.25, 10));
    EXPECT_NEAR(SettlementTimeAt(98), 3.14e9, 0.01e9);
    EXPECT_EQ(SettlementTimeAt(99), 3.1536e9);
}

// Plays the engine: records every input and answers with a result file of no case.
class ScriptedEngine : public ConsolidationEngine {
public:
    EngineOutcome Run(const std::string&, const std::string& input, bool keepFiles) override {
        inputs.push_back(input);
        kept.push_back(keepFiles);
        EngineOutcome o;
        if (int(inputs.size()) == failAt) {
            o.message = "échec simulé";
            return o;
        }
        o.ok = true;
        o.results = int(inputs.size()) == unreadableAt ? " 1\n 9\n" : " 1\n 0\n";
        return o;
    }
    std::vector<std::string> inputs;
    std::vector<bool> kept;
    int failAt = -1;
    int unreadableAt = -1;  // the run whose numbers the reader refuses (9 load cases)
};

class CountingProgress : public RunProgress {
public:
    void Show(int r) override {
        range = r;
        ++shown;
    }
    void Step() override { ++steps; }
    void Hide() override { ++hidden; }
    int range = 0, shown = 0, steps = 0, hidden = 0;
};

LumarelStudy TrapezoidStudy(int abscissae, double x1, double x2, bool option) {
    std::vector<std::unique_ptr<CCasCharge>> cases;
    auto fill = std::make_unique<CCasChargeRemblaiTrapeze>();
    fill->SetName("T");
    fill->SetShape({3.0, 10.0, 6.0, 6.0, 0.0, 20.0});
    fill->SetAbscissae(abscissae == 2 ? std::vector<double>{0.0, 5.0} : std::vector<double>{0.0});
    fill->m_dCourbeDe = x1;
    fill->m_dCourbeA = x2;
    fill->SetPeriodCount(1);
    fill->SetPeriod(0, 1.0, CCasCharge::kYears);
    cases.push_back(std::move(fill));
    auto strip = std::make_unique<CCasChargeRemblaiSemiInfini>();  // shows the calculation abscissa
    strip->SetName("S");
    strip->m_dGamma = 20.0;
    strip->m_dEpaisseur = 1.0;
    strip->m_dLargeur = 4.0;
    cases.push_back(std::move(strip));
    LumarelStudy s = StudyWith(std::move(cases));
    s.optionTempsTassement = option;
    return s;
}

// The fifth value of the strip's record: axis (0) - calculation abscissa.
double StripDistance(const std::string& input) {
    const std::size_t at = input.rfind("4,\n1, 0,\n");
    double v[5] = {};
    platform::StringScanf(input.c_str() + at + 9, "%lf, %lf, %lf, %lf, %lf", &v[0], &v[1], &v[2], &v[3], &v[4]);
    return v[4];
}

TEST(ConsolidationSeries, RunsOfEachSeries) {
    {
        // One load case with the option: 1 + 100 runs, the last written case one period of T(k).
        ScriptedEngine engine;
        CountingProgress progress;
        std::vector<std::unique_ptr<CCasCharge>> cases;
        cases.push_back(Fill("A", {{1, CCasCharge::kYears}}));
        LumarelStudy study = StudyWith(std::move(cases));
        study.optionTempsTassement = true;
        const RunOutcome run = RunConsolidationStudy(study, "/tmp/x.kzt", engine, &progress);
        ASSERT_TRUE(run.ok) << run.message;
        ASSERT_EQ(engine.inputs.size(), 101u);
        EXPECT_EQ(run.results.curveCount, 1);
        EXPECT_NE(engine.inputs[0].find("1, 31536000.0000000000,\n"), std::string::npos);
        for (int k : {0, 50, 99})
            EXPECT_NE(engine.inputs[std::size_t(k) + 1].find(platform::StringPrintf("1, %.10f,\n", SettlementTimeAt(k))),
                      std::string::npos)
                << k;
        EXPECT_EQ(progress.range, 100);
        EXPECT_EQ(progress.steps, 100);
        EXPECT_EQ(progress.hidden, 1);
        // The files left for the user are those of the study's own run, not of a truncated history.
        std::vector<bool> kept(101, false);
        kept.front() = true;
        EXPECT_EQ(engine.kept, kept);
    }
    {
        // A trapezoidal fill with 2 abscissae, profile from -20 to 20, no option: 2 + 100 runs.
        ScriptedEngine engine;
        CountingProgress progress;
        const RunOutcome run = RunConsolidationStudy(TrapezoidStudy(2, -20, 20, false), "/tmp/x.kzt", engine, &progress);
        ASSERT_TRUE(run.ok) << run.message;
        ASSERT_EQ(engine.inputs.size(), 102u);
        EXPECT_EQ(run.results.byAbscissa.size(), 2u);
        EXPECT_TRUE(run.results.profileShown);
        EXPECT_DOUBLE_EQ(StripDistance(engine.inputs[1]), -5.0);
        EXPECT_DOUBLE_EQ(StripDistance(engine.inputs[2]), 20.0);   // x = -20
        EXPECT_NEAR(StripDistance(engine.inputs[3]), 20.0 - 40.0 / 99, 1e-9);
        EXPECT_DOUBLE_EQ(StripDistance(engine.inputs[101]), -20.0);  // x = 20
        EXPECT_EQ(progress.range, 100);
        EXPECT_EQ(progress.steps, 100);
        // The files left are those of the last calculation abscissa, not of a profile point.
        std::vector<bool> kept(102, false);
        kept[1] = true;
        EXPECT_EQ(engine.kept, kept);
    }
    {
        // X1 >= X2: no profile run, the profile still shown; with the option, 100 instants x 2.
        ScriptedEngine engine;
        CountingProgress progress;
        const RunOutcome run = RunConsolidationStudy(TrapezoidStudy(2, 5, 5, true), "/tmp/x.kzt", engine, &progress);
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(engine.inputs.size(), 202u);
        EXPECT_TRUE(run.results.profileShown);
        EXPECT_EQ(run.results.curveCount, 2);
        EXPECT_EQ(progress.range, 300);
        EXPECT_EQ(progress.steps, 200);
    }
}

TEST(ConsolidationSeries, AFailedRunStopsTheSeriesAndLeavesTheStudyAlone) {
    for (int failAt : {1, 2, 60}) {
        ScriptedEngine engine;
        engine.failAt = failAt;
        CountingProgress progress;
        const LumarelStudy study = TrapezoidStudy(2, -20, 20, true);
        const std::string before = study.WriteDocument();
        const RunOutcome run = RunConsolidationStudy(study, "/tmp/x.kzt", engine, &progress);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.message, "échec simulé");
        EXPECT_EQ(int(engine.inputs.size()), failAt);
        EXPECT_EQ(progress.hidden, progress.shown);
        EXPECT_EQ(study.WriteDocument(), before);
    }
}

// Numbers of a run that the reader refuses: the message names no result file when the run wrote
// none (a run of a series, its numbers kept in memory), and no listing either.
TEST(ConsolidationSeries, UnreadableNumbersOfARunWithoutFilesNameNoFile) {
    for (int unreadableAt : {1, 2, 50}) {
        ScriptedEngine engine;
        engine.unreadableAt = unreadableAt;
        const RunOutcome run = RunConsolidationStudy(TrapezoidStudy(2, -20, 20, false), "/tmp/x.kzt", engine);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.message.find("/tmp/x."), std::string::npos) << run.message;
        EXPECT_NE(run.message.find("illisible"), std::string::npos) << run.message;
        EXPECT_EQ(int(engine.inputs.size()), unreadableAt);
    }
}

// The process path with a scripted program in place of lumarel.orv.
TEST(ConsolidationProcess, FailuresAreReportedWithTheListing) {
    TempFolder temp("process");
    const fs::path work = temp.Path() / "work";
    fs::create_directories(work);
    const std::string kzt = (temp.Path() / "etude.kzt").string();
    const LumarelStudy study = StudyWith({});
    platform::FakeProcessRunner runner;
    platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);

    // The engine ends without writing anything: the message names the missing .out and no
    // listing (a listing left by an earlier run is not this run's); an .out left by an earlier
    // run is not taken for this one.
    ASSERT_TRUE(platform::WriteFileAtomically(temp.Path() / "etude.out", " 1\n 0\n"));
    ASSERT_TRUE(platform::WriteFileAtomically(temp.Path() / "etude.res", "ancien listing"));
    ProcessConsolidationEngine engine("/opt/absent/lumarel.orv", work);
    EngineOutcome o = engine.Run(kzt, study.WriteEngineInput(), true);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.message.find((temp.Path() / "etude.out").string()), std::string::npos) << o.message;
    EXPECT_EQ(o.message.find("listing"), std::string::npos) << o.message;
    ASSERT_EQ(runner.Requests().size(), 1u);
    EXPECT_EQ(runner.Requests()[0].program, fs::path("/opt/absent/lumarel.orv"));
    EXPECT_TRUE(runner.Requests()[0].arguments.empty());
    // The run's own folder in the work folder, gone after the run; its lumarel.fic stays.
    EXPECT_EQ(runner.Requests()[0].workingDirectory.parent_path(), work);
    EXPECT_FALSE(fs::exists(runner.Requests()[0].workingDirectory));
    std::string fic;
    ASSERT_TRUE(platform::ReadFileBytes(work / "lumarel.fic", fic));
    EXPECT_EQ(fic, kzt + "\r\n");

    // A non-zero exit: the engine's own reason from its error stream, and the listing it wrote,
    // named once (the engine's console message points at it too).
    const std::string listing = (temp.Path() / "etude.res").string();
    runner.SetHandler([&](const platform::ProcessRequest& request) {
        platform::WriteFileAtomically(temp.Path() / "etude.out", " 1\n 0\n");
        platform::WriteFileAtomically(temp.Path() / "etude.res", "1Logiciel LUMAREL\n");
        platform::WriteFileAtomically(request.standardError,
                                      "lumarel.orv : *** ERREUR *** CAS INCORRECT (voir " + listing + ")\n");
        return platform::FakeProcessRunner::Outcome{2};
    });
    o = engine.Run(kzt, study.WriteEngineInput(), true);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message, "Le calcul de tassement a échoué : le module de calcul s'est terminé avec le code 2 :\n"
                         "lumarel.orv : *** ERREUR *** CAS INCORRECT.\nVoir le listing " + listing + ".");
    EXPECT_EQ(o.listing, (temp.Path() / "etude.res").string());

    // A listing the engine could not write is not named; its reason is.
    runner.SetHandler([&](const platform::ProcessRequest& request) {
        platform::WriteFileAtomically(temp.Path() / "etude.out", "");
        platform::WriteFileAtomically(request.standardError, "Erreur : ecriture du listing impossible\n");
        return platform::FakeProcessRunner::Outcome{3};
    });
    o = engine.Run(kzt, study.WriteEngineInput(), true);
    EXPECT_NE(o.message.find("code 3 :\nErreur : ecriture du listing impossible"), std::string::npos) << o.message;
    EXPECT_EQ(o.message.find("Voir le listing"), std::string::npos) << o.message;
    EXPECT_EQ(o.listing, "");

    // A zero exit with numbers the reader refuses: the run names the .out the engine wrote.
    runner.SetHandler([&](const platform::ProcessRequest&) {
        platform::WriteFileAtomically(temp.Path() / "etude.out", " 1\n 9\n");
        return platform::FakeProcessRunner::Outcome{0};
    });
    const RunOutcome refused = RunConsolidationStudy(study, kzt, engine);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("Le fichier de résultats " + (temp.Path() / "etude.out").string() + " est illisible"),
              std::string::npos)
        << refused.message;

    // The engine cannot start.
    runner.SetHandler([](const platform::ProcessRequest&) {
        platform::FakeProcessRunner::Outcome out;
        out.failsToStart = true;
        return out;
    });
    o = engine.Run(kzt, study.WriteEngineInput(), true);
    EXPECT_EQ(o.message, "Le module de calcul est introuvable. Réinstallez Lumarel.");
    ProcessConsolidationEngine missing("", work);
    EXPECT_EQ(missing.Run(kzt, study.WriteEngineInput(), true).message,
              "Le module de calcul est introuvable. Réinstallez Lumarel.");

    // No folder for the run's lumarel.fic: reported, nothing started.
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    const std::size_t started = runner.Requests().size();
    ProcessConsolidationEngine noFolder("/opt/absent/lumarel.orv", temp.Path() / "absent");
    o = engine.Run(kzt, study.WriteEngineInput(), true);
    o = noFolder.Run(kzt, study.WriteEngineInput(), true);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message.rfind("Impossible de préparer le dossier de travail du calcul " + (temp.Path() / "absent").string() +
                                  " : ",
                              0),
              0u)
        << o.message;
    EXPECT_EQ(runner.Requests().size(), started + 1);
    platform::SetCurrentProcessRunner(previous);
}

// Two studies run at once (two windows of one user share one work folder): the second starts while
// the engine of the first runs. Each engine reads the parameter file that names its own study and
// each run reports its own engine's reason. Afterwards the work folder holds the lumarel.fic of
// the run that ended last and nothing else.
TEST(ConsolidationProcess, TwoStudiesRunAtOnceReadEachTheirOwnFiles) {
    TempFolder temp("two-at-once");
    const fs::path work = temp.Path() / "work";
    fs::create_directories(work);
    const LumarelStudy study = StudyWith({});
    const std::string first = (temp.Path() / "premiere.kzt").string(), second = (temp.Path() / "seconde.kzt").string();
    ProcessConsolidationEngine engine("/opt/absent/lumarel.orv", work);
    platform::FakeProcessRunner runner;
    platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
    // Each engine (1, then 2) writes its reason, lets the other study start while it runs, then
    // reads its parameter file.
    std::vector<std::string> named(2);  // the input each engine found in its parameter file
    int engines = 0;
    EngineOutcome secondOutcome;
    runner.SetHandler([&](const platform::ProcessRequest& request) {
        const int number = ++engines;
        platform::WriteFileAtomically(request.standardError, "raison du moteur " + std::to_string(number) + "\n");
        if (number == 1) secondOutcome = engine.Run(second, study.WriteEngineInput(), true);
        std::string fic;
        platform::ReadFileBytes(request.workingDirectory / "lumarel.fic", fic);
        named[std::size_t(number - 1)] = fic.substr(0, fic.find('\r'));
        return platform::FakeProcessRunner::Outcome{1};
    });
    const EngineOutcome firstOutcome = engine.Run(first, study.WriteEngineInput(), true);
    platform::SetCurrentProcessRunner(previous);

    EXPECT_EQ(named[0], first);
    EXPECT_EQ(named[1], second);
    EXPECT_NE(firstOutcome.message.find("raison du moteur 1"), std::string::npos) << firstOutcome.message;
    EXPECT_NE(secondOutcome.message.find("raison du moteur 2"), std::string::npos) << secondOutcome.message;
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(work)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"lumarel.fic"});
    std::string fic;
    ASSERT_TRUE(platform::ReadFileBytes(work / "lumarel.fic", fic));
    EXPECT_EQ(fic, first + "\r\n");
}

// A study saved in a folder its user may not write: the engine's data file cannot be written beside
// it. The engine's program is then not started, and the message says so after the reason; the
// engine's library, which computes before it writes, says that no result is shown. Run as the
// unprivileged user a program runs as: root writes in any folder.
TEST(ConsolidationProcess, AStudyInAFolderTheUserMayNotWriteIsNotRun) {
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    TempFolder temp("closed");
    const fs::path closed = temp.Path() / "ferme";
    fs::create_directories(closed);
    fs::create_directories(temp.Path() / "work");
    LumarelStudy study;
    ASSERT_TRUE(ReadStudyFile(SourceDir() / "examples" / "lumarel" / "remblai-general.qvd", study).ok);
    const std::string kzt = (closed / "S.kzt").string();
    const fs::perms readAndSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(temp.Path(), readAndSearch | fs::perms::owner_write);
    fs::permissions(closed, readAndSearch);
    const std::optional<std::string> said = platform::testing::RunUnprivileged([&] {
        ProcessConsolidationEngine process("/opt/absent/lumarel.orv", temp.Path() / "work");
        InProcessConsolidationEngine library;
        return RunConsolidationStudy(study, kzt, process).message + "\n--\n" +
               RunConsolidationStudy(study, kzt, library).message;
    });
    fs::permissions(closed, fs::perms::owner_all);
    ASSERT_TRUE(said.has_value());
    const std::size_t cut = said->find("\n--\n");
    ASSERT_NE(cut, std::string::npos) << *said;
    const std::string byProgram = said->substr(0, cut), byLibrary = said->substr(cut + 4);
    EXPECT_EQ(byProgram.rfind("Impossible d'écrire le fichier de données " + kzt + " : ", 0), 0u) << byProgram;
    EXPECT_TRUE(byProgram.ends_with(".\nLe calcul n'a pas été lancé.")) << byProgram;
    EXPECT_EQ(byLibrary.rfind("Impossible d'écrire le fichier " + kzt + " : ", 0), 0u) << byLibrary;
    EXPECT_TRUE(byLibrary.ends_with(".\nAucun résultat n'est affiché.")) << byLibrary;
    EXPECT_TRUE(fs::is_empty(closed));
}

// The real engine and the engine's library, each with a folder where the listing goes: the run
// fails with the reason of the engine, in French, and names no listing.
TEST(ConsolidationProcess, AListingThatCannotBeWrittenIsNotNamed) {
    const char* program = std::getenv("LUMAREL_ENGINE");
    if (!program) GTEST_SKIP() << "LUMAREL_ENGINE not set";
    TempFolder temp("listing");
    fs::create_directories(temp.Path() / "work");
    LumarelStudy study;
    ASSERT_TRUE(ReadStudyFile(SourceDir() / "examples" / "lumarel" / "remblai-general.qvd", study).ok);
    const std::string kzt = (temp.Path() / "S.kzt").string();
    fs::create_directories(temp.Path() / "S.res");
    ProcessConsolidationEngine process(program, temp.Path() / "work");
    InProcessConsolidationEngine library;
    for (ConsolidationEngine* engine : {static_cast<ConsolidationEngine*>(&process),
                                        static_cast<ConsolidationEngine*>(&library)}) {
        const RunOutcome run = RunConsolidationStudy(study, kzt, *engine);
        EXPECT_FALSE(run.ok);
        EXPECT_NE(run.message.find((temp.Path() / "S.res").string()), std::string::npos) << run.message;
        EXPECT_EQ(run.message.find("Voir le listing"), std::string::npos) << run.message;
        EXPECT_EQ(run.message.find("cannot"), std::string::npos) << run.message;
        EXPECT_TRUE(fs::is_directory(temp.Path() / "S.res"));
    }
}

// A run that could not write its files says which files on disk an earlier run left under their
// names, as the console run of the main program does: the engine's library, whose listing has a
// folder in its place (the input and the numbers of the run before stay, none of this run's is
// written), and the engine's program ending without writing its listing.
TEST(ConsolidationProcess, FilesOfAnEarlierRunAreSaidToBeSo) {
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    TempFolder temp("earlier");
    const LumarelStudy study = StudyWith({});
    const fs::path kzt = temp.Path() / "S.kzt", res = temp.Path() / "S.res", out = temp.Path() / "S.out";
    ASSERT_TRUE(platform::WriteFileAtomically(kzt, "ancienne entree\n"));
    ASSERT_TRUE(platform::WriteFileAtomically(out, " 1\n 0\n"));
    fs::create_directories(res);
    const std::string said = "Ces fichiers de sortie n'ont pas été écrits ; un fichier plus ancien du même nom n'est pas "
                             "le résultat de ce calcul :";
    InProcessConsolidationEngine library;
    EngineOutcome o = library.Run(kzt.string(), study.WriteEngineInput(), true);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.message.find(said + "\n" + kzt.string() + "\n" + out.string()), std::string::npos) << o.message;
    EXPECT_EQ(o.message.find(said + "\n" + res.string()), std::string::npos) << o.message;

    fs::remove(res);
    ASSERT_TRUE(platform::WriteFileAtomically(res, "1ancien listing\n"));
    fs::create_directories(temp.Path() / "work");
    ProcessConsolidationEngine process("/opt/absent/lumarel.orv", temp.Path() / "work");
    platform::FakeProcessRunner runner;
    platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
    runner.SetHandler([](const platform::ProcessRequest&) { return platform::FakeProcessRunner::Outcome{2}; });
    o = process.Run(kzt.string(), study.WriteEngineInput(), true);
    platform::SetCurrentProcessRunner(previous);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.message.find(said + "\n" + res.string()), std::string::npos) << o.message;
    EXPECT_EQ(o.message.find("Voir le listing"), std::string::npos) << o.message;
}

// The engine's program with outputs of an earlier run that it may not replace (write-protected): the
// run fails and names every one of them that it left, the results file as well as the listing; an
// engine that ends with 0 without writing its results file gives no numbers (those of the earlier
// run are not this study's).
TEST(ConsolidationProcess, EveryOutputAnEarlierRunLeftIsNamed) {
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    const char* program = std::getenv("LUMAREL_ENGINE");
    if (!program) GTEST_SKIP() << "LUMAREL_ENGINE not set";
    const std::string said = "Ces fichiers de sortie n'ont pas été écrits ; un fichier plus ancien du même nom n'est pas "
                             "le résultat de ce calcul :";
    LumarelStudy study;
    ASSERT_TRUE(ReadStudyFile(SourceDir() / "examples" / "lumarel" / "remblai-general.qvd", study).ok);
    struct Case {
        const char* what;
        bool protectListing, protectResults;
        bool fakeEndsWithZero;  // a program that ends with 0 and writes nothing
        std::vector<const char*> named;
    };
    const Case cases[] = {
        {"listing and results protected", true, true, false, {".res", ".out"}},
        {"results protected", false, true, false, {".out"}},
        {"listing protected", true, false, false, {".res"}},
        {"a program that writes nothing", false, true, true, {".res", ".out"}},
    };
    for (const Case& c : cases) {
        TempFolder temp("earlier-outputs");
        fs::create_directories(temp.Path() / "work");
        const fs::path kzt = temp.Path() / "S.kzt", res = temp.Path() / "S.res", out = temp.Path() / "S.out";
        ASSERT_TRUE(platform::WriteFileAtomically(res, "1ancien listing\n"));
        ASSERT_TRUE(platform::WriteFileAtomically(out, " 1\n 0\n"));
        if (c.protectListing) fs::permissions(res, fs::perms::owner_read);
        if (c.protectResults) fs::permissions(out, fs::perms::owner_read);
        ProcessConsolidationEngine process(program, temp.Path() / "work");
        platform::FakeProcessRunner runner;
        platform::ProcessRunner* previous = nullptr;
        if (c.fakeEndsWithZero) previous = platform::SetCurrentProcessRunner(&runner);
        const EngineOutcome o = process.Run(kzt.string(), study.WriteEngineInput(), true);
        if (c.fakeEndsWithZero) platform::SetCurrentProcessRunner(previous);
        EXPECT_FALSE(o.ok) << c.what;
        EXPECT_TRUE(o.results.empty()) << c.what;
        std::string list;
        for (const char* extension : c.named) list += "\n" + (temp.Path() / ("S" + std::string(extension))).string();
        EXPECT_NE(o.message.find(said + list), std::string::npos) << c.what << ": " << o.message;
        EXPECT_EQ(o.message.find(said + list + "\n"), std::string::npos) << c.what << ": " << o.message;
        if (c.fakeEndsWithZero) {
            EXPECT_NE(o.message.find("le module de calcul n'a pas écrit le fichier de résultats " + out.string()),
                      std::string::npos)
                << o.message;
        }
        std::string kept;
        ASSERT_TRUE(platform::ReadFileBytes(out, kept));
        if (c.protectResults) {
            EXPECT_EQ(kept, " 1\n 0\n") << c.what;
        }
    }
}

// A study named like one of the run's outputs, or one of them a link to the study, is found
// before anything is written, and the refusal gives the advice that fits: a new .qvd name for a
// study named like an output; for a link beside a study already named .qvd, the link.
TEST(ConsolidationProcess, OutputsThatAreTheStudy) {
    TempFolder temp("same");
    for (const char* name : {"etude.kzt", "etude.res", "etude.out"}) {
        const std::string path = (temp.Path() / name).string();
        ASSERT_TRUE(platform::WriteFileAtomically(path, "#VERSION\n"));
        EXPECT_EQ(RunOutputThatIsTheStudy(path), path);
        EXPECT_EQ(RunOverStudyRefusal(path), "Le fichier " + path +
                                                 " que le calcul écrirait est l'étude elle-même : le calcul n'a pas "
                                                 "été lancé.\nEnregistrez l'étude sous un nom d'extension .qvd.");
        fs::remove(path);
    }
    const fs::path study = temp.Path() / "lien.qvd";
    ASSERT_TRUE(platform::WriteFileAtomically(study, "#VERSION\n"));
    EXPECT_EQ(RunOutputThatIsTheStudy(study.string()), "");
    EXPECT_EQ(RunOverStudyRefusal(study.string()), "");
    // A symbolic link, then a second name of the same file.
    for (const char* extension : {".res", ".kzt"}) {
        const fs::path link = temp.Path() / (std::string("lien") + extension);
        if (std::string(extension) == ".res")
            fs::create_symlink(study, link);
        else
            fs::create_hard_link(study, link);
        EXPECT_EQ(RunOutputThatIsTheStudy(study.string()), link.string());
        const std::string refusal = RunOverStudyRefusal(study.string());
        EXPECT_EQ(refusal, "Le fichier " + link.string() + " que le calcul écrirait est un lien vers l'étude " +
                               study.string() + " (un autre nom du même fichier) : le calcul n'a pas été lancé.\n"
                               "Supprimez ou renommez " + link.string() + ", puis relancez le calcul.");
        EXPECT_EQ(refusal.find(".qvd."), std::string::npos) << refusal;
        fs::remove(link);
    }
}

// The result numbers of an .out file, read without the program's reader.
std::vector<double> NumbersOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<double> v;
    for (std::string token; in >> token;) v.push_back(std::strtod(token.c_str(), nullptr));
    return v;
}

// The numbers the reader holds, in the file's order.
std::vector<double> HeldNumbers(const CResultatsTassement& r) {
    std::vector<double> v{double(r.m_nSubLayers), double(r.m_nCases)};
    for (int c = 0; c < r.m_nCases; ++c) {
        v.push_back(r.m_nTimes[c]);
        for (int i = 0; i < r.m_nTimes[c]; ++i) v.push_back(r.m_dTimes[c][i]);
        for (int k = 0; k < r.m_nSubLayers; ++k)
            v.insert(v.end(), {r.m_dThickness[c][k], r.m_dInitialStress[c][k], r.m_dPreconsolidation[c][k],
                               r.m_dFinalStress[c][k], r.m_dFinalSettlement[c][k]});
        v.push_back(r.m_dTotalSettlement[c]);
        if (CaseHasNoTimeRows(r.m_nTimes[c], r.m_dTimes[c][0])) continue;
        for (int i = 0; i < r.m_nTimes[c]; ++i)
            for (int j = 0; j < 5; ++j) v.push_back(r.m_dTimeRows[c][i][j]);
    }
    return v;
}

void ExpectSameNumbers(const std::vector<double>& file, const std::vector<double>& held, const std::string& what) {
    ASSERT_EQ(file.size(), held.size()) << what;
    for (std::size_t i = 0; i < file.size(); ++i)
        EXPECT_NEAR(held[i], file[i], 1e-9 + 1e-7 * std::fabs(file[i])) << what << " number " << i;
}

TEST(ConsolidationSamples, EachSampleRunsAndHoldsTheNumbersOfItsOut) {
    TempFolder temp("samples");
    int samples = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "examples" / "lumarel")) {
        if (entry.path().extension() != ".qvd") continue;
        ++samples;
        const std::string name = entry.path().filename().string();
        const fs::path copy = temp.Path() / name;
        fs::copy_file(entry.path(), copy);
        LumarelStudy study;
        const StudyReadResult read = ReadStudyFile(copy, study);
        ASSERT_TRUE(read.ok) << name << ": " << read.message;
        EXPECT_TRUE(CheckStudy(study).empty()) << name << ": " << CheckStudy(study).front();
        const std::string kzt = StudySibling(copy.string(), ".kzt");
        InProcessConsolidationEngine engine;
        const RunOutcome run = RunConsolidationStudy(study, kzt, engine);
        ASSERT_TRUE(run.ok) << name << ": " << run.message;
        // The files of the study's own run stay beside it (of its last abscissa across trapezoidal
        // fills): its .out holds the numbers of that run.
        const auto numbers = NumbersOf(StudySibling(copy.string(), ".out"));
        const CResultatsTassement& own =
            study.HasTrapezoidalFill() ? run.results.byAbscissa.back() : run.results.page;
        ExpectSameNumbers(numbers, HeldNumbers(own), name);
        EXPECT_GT(own.m_dTotalSettlement[0], 0.0) << name;
        // Its listing holds every number whole, none as a field of asterisks: its periods of months
        // and years in seconds too.
        std::string listing;
        ASSERT_TRUE(platform::ReadFileBytes(StudySibling(copy.string(), ".res"), listing)) << name;
        EXPECT_EQ(test::FieldOfAsterisks(listing), "") << name;
        if (study.HasTrapezoidalFill()) {
            EXPECT_TRUE(run.results.profileShown) << name;
            EXPECT_GT(run.results.profile[50], 0.0) << name;
        }
        if (study.optionTempsTassement) {
            // The curves grow with time towards the final settlement of the whole history (once
            // consolidated they stay, within the single precision of the result file).
            for (int j = 0; j < run.results.curveCount; ++j) {
                const auto& curve = run.results.curves[std::size_t(j)];
                EXPECT_LE(curve[0], curve[50]) << name;
                EXPECT_LE(curve[50], curve[99] * (1 + 1e-6)) << name;
                EXPECT_GT(curve[99], 0.0) << name;
            }
        }
    }
    EXPECT_EQ(samples, 8);
}

// The time-curve sample keeps the clays of a real site (Cv 3e-8 and 1e-7 m2/s) and places the
// widening six months after the first fill. By the one-dimensional theory, U = 2 sqrt(Tv / pi)
// while U < 0.6: the upper clay (6 m, drained on both faces, Tv = 3e-8 * 15 552 000 / 3^2 = 0.052)
// is at U = 0.26 and the lower one (Tv = 1e-7 * 15 552 000 / 3^2 = 0.17) at U = 0.47 when the
// widening comes, so the first fill has settled more than a fifth of its final settlement; a
// widening after 15.552 s (Tv = 5.2e-8, U = 0.0003 by the theory) finds it at 3 % on sub-layers
// of 1.5 m.
TEST(ConsolidationSamples, TheTimeCurveSampleWidensItsFillAfterSixMonths) {
    TempFolder temp("time-curve");
    const fs::path copy = temp.Path() / "deux-remblais-temps.qvd";
    fs::copy_file(SourceDir() / "examples" / "lumarel" / "deux-remblais-temps.qvd", copy);
    LumarelStudy study;
    ASSERT_TRUE(ReadStudyFile(copy, study).ok);
    ASSERT_EQ(study.cas.size(), 2u);
    EXPECT_DOUBLE_EQ(study.cas[0]->GetTimeSeconds(study.cas[0]->GetPeriodCount() - 1), 6 * 2592000.0);
    InProcessConsolidationEngine engine;
    const RunOutcome run = RunConsolidationStudy(study, StudySibling(copy.string(), ".kzt"), engine);
    ASSERT_TRUE(run.ok) << run.message;
    for (const CResultatsTassement& own : run.results.byAbscissa) {
        const int last = own.m_nTimes[0] - 1;
        ASSERT_GE(last, 0);
        EXPECT_GT(own.m_dTimeRows[0][last][1], 0.2 * own.m_dTotalSettlement[0]);
    }
}

// Terzaghi's average degree of consolidation, U(Tv) = 1 - sum 2/M^2 exp(-M^2 Tv), M = pi (2m + 1) / 2.
double Terzaghi(double tv) {
    if (tv <= 0.0) return 0.0;
    double u = 1.0;
    for (int m = 0; m < 2000; ++m) {
        const double M = M_PI * (2 * m + 1) / 2;
        u -= 2.0 / (M * M) * std::exp(-M * M * tv);
    }
    return u;
}

// Two fills, one after the other, on a 10 m clay drained on both faces (cv 1e-7 m²/s, path 5 m:
// Tv = 4e-9 t) whose effective stress is set to a uniform 100 kPa by a first case of given
// stresses. Each fill adds 0.1 kPa, so that the e - log p' line is straight over the loads and the
// consolidations add up; the second comes at t1 = 5e7 s (Tv = 0.2), and the last case's curve
// runs from there. Infinite fills of 0.1 m of 1 kN/m³; trapezoidal fills wide enough to load the
// clay as infinite ones do, the first 0.1 m high, the second raising it to 0.2 m (its section less
// the part the first already loads).
//   time curve: S(t) = S U(Tv(t)) + S U(Tv(t - t1)) after t1, S = 0.3 / 2 × 10 × log10(100.1 / 100)
//   = 6.51115e-4 m the final settlement of one fill;
//   combined final settlement, the two fills consolidated: 0.3 / 2 × 10 × log10(100.2 / 100)
//   = 1.301583e-3 m, the asymptote of the curve, the 100 % of its U axis and the settlement profile
//   under the fills (the sum of the cases' final settlements, S + (2 - U(0.2)) S, would count
//   again what the first fill had still to settle when the second came).
TEST(ConsolidationSeries, SuccessiveFillsAddUpAsTheirConsolidationsDo) {
    const double t1 = 5e7, S = 6.51115e-4, combined = 1.301583e-3;
    for (const bool trapezoids : {false, true}) {
        LumarelStudy study;
        study.ResetStudy();
        study.sols.Add(18.0, 1.0, 0.3, 0.05, 1e-7, 1e-7, 3);
        study.site.SetAltitudeTN(20.0);
        study.site.SetAltitudeNappe(0.0);
        study.sousCouches.SetCount(0);
        for (int k = 1; k <= 20; ++k) study.sousCouches.Add(20.0 - 0.5 * k, 0, -1.0);
        study.couches.SetCount(0);
        study.couches.Add(1, 21);
        auto given = std::make_unique<CCasChargeEfforts>();
        given->SetName("Contraintes");
        given->SetRows(std::vector<CCasChargeEfforts::Row>(20, {100.0, 100.0, 100.0}));
        study.cas.push_back(std::move(given));
        for (const double height : {0.1, 0.2}) {
            std::unique_ptr<CCasCharge> fill;
            if (trapezoids) {
                auto t = std::make_unique<CCasChargeRemblaiTrapeze>();
                t->SetShape({height, 1e5, 1.0, 1.0, 0.0, 1.0});
                t->SetAbscissae({0.0});
                t->m_dCourbeDe = -1.0;
                t->m_dCourbeA = 1.0;
                fill = std::move(t);
            } else {
                auto f = std::make_unique<CCasChargeRemblaiInfini>();
                f->m_dEpaisseur = 0.1;
                f->m_dGamma = 1.0;
                fill = std::move(f);
            }
            fill->SetName(height == 0.1 ? "Remblai" : "Rehausse");
            fill->SetPeriodCount(1);
            fill->SetPeriod(0, t1, CCasCharge::kSeconds);
            study.cas.push_back(std::move(fill));
        }
        study.optionTempsTassement = true;
        TempFolder temp("superposition");
        InProcessConsolidationEngine engine;
        const RunOutcome run = RunConsolidationStudy(study, (temp.Path() / "etude.kzt").string(), engine);
        ASSERT_TRUE(run.ok) << run.message;
        ASSERT_EQ(run.results.curveCount, 1);
        const char* kind = trapezoids ? "trapezoidal fills" : "infinite fills";
        // From one day on, where the page's time axis starts.
        for (int k = 51; k < kCurvePoints; ++k) {
            const double t = SettlementTimeAt(k);
            const double expected = S * Terzaghi(4e-9 * t) + (t > t1 ? S * Terzaghi(4e-9 * (t - t1)) : 0.0);
            EXPECT_NEAR(run.results.curves[0][std::size_t(k)], expected, 0.005 * S) << kind << ", t = " << t << " s";
        }
        const CResultatsTassement& full = trapezoids ? run.results.byAbscissa[0] : run.results.page;
        EXPECT_NEAR(CombinedFinalSettlement(full), combined, 0.002 * combined) << kind;
        for (int k = 0; trapezoids && k < kProfilePoints; k += 33)
            EXPECT_NEAR(run.results.profile[std::size_t(k)], combined, 0.002 * combined) << k;
    }
}

TEST(ConsolidationProcess, TheEngineProgramAndTheLibraryGiveTheSameNumbersInADottedFolder) {
    const char* program = std::getenv("LUMAREL_ENGINE");
    if (!program) GTEST_SKIP() << "LUMAREL_ENGINE not set";
    TempFolder temp("dotted");
    // A folder with a dot in its name: every file is named from the study's own name.
    const fs::path folder = temp.Path() / "projets.2026";
    fs::create_directories(folder / "work");
    for (const char* name : {"remblai-general.qvd", "efforts-imposes.qvd"}) {
        const fs::path study = folder / name;
        fs::copy_file(SourceDir() / "examples" / "lumarel" / name, study);
        LumarelStudy s;
        ASSERT_TRUE(ReadStudyFile(study, s).ok);
        const std::string kzt = StudySibling(study.string(), ".kzt");
        ProcessConsolidationEngine process(program, folder / "work");
        InProcessConsolidationEngine library;
        const RunOutcome a = RunConsolidationStudy(s, kzt, process);
        ASSERT_TRUE(a.ok) << a.message;
        std::string outA, resA;
        ASSERT_TRUE(platform::ReadFileBytes(StudySibling(study.string(), ".out"), outA));
        ASSERT_TRUE(platform::ReadFileBytes(StudySibling(study.string(), ".res"), resA));
        const RunOutcome b = RunConsolidationStudy(s, kzt, library);
        ASSERT_TRUE(b.ok) << b.message;
        std::string outB, resB;
        ASSERT_TRUE(platform::ReadFileBytes(StudySibling(study.string(), ".out"), outB));
        ASSERT_TRUE(platform::ReadFileBytes(StudySibling(study.string(), ".res"), resB));
        EXPECT_EQ(outA, outB) << name;
        EXPECT_EQ(resA, resB) << name;
        EXPECT_EQ(HeldNumbers(a.results.page), HeldNumbers(b.results.page)) << name;
    }
    EXPECT_FALSE(fs::exists(temp.Path() / "projets.out"));
}

// A preconsolidation pressure that the engine's single precision cannot hold (1E+39 kPa, which
// the study's fields take): the engine refuses it, and Lumarel's message gives the engine's own
// reason, naming the line, record and field, whether the engine runs as its program or in Lumarel.
TEST(ConsolidationProcess, TheEnginesRefusalOfAValueBeyondItsPrecisionIsShown) {
    const char* program = std::getenv("LUMAREL_ENGINE");
    if (!program) GTEST_SKIP() << "LUMAREL_ENGINE not set";
    TempFolder temp("precision");
    fs::create_directories(temp.Path() / "work");
    const fs::path study = temp.Path() / "remblai-general.qvd";
    fs::copy_file(SourceDir() / "examples" / "lumarel" / "remblai-general.qvd", study);
    LumarelStudy s;
    ASSERT_TRUE(ReadStudyFile(study, s).ok);
    s.sousCouches.SetPreconsolidation(0, 1e39);
    const std::string kzt = StudySibling(study.string(), ".kzt");
    ProcessConsolidationEngine process(program, temp.Path() / "work");
    InProcessConsolidationEngine library;
    for (ConsolidationEngine* engine : {static_cast<ConsolidationEngine*>(&process), static_cast<ConsolidationEngine*>(&library)}) {
        const RunOutcome run = RunConsolidationStudy(s, kzt, *engine);
        EXPECT_FALSE(run.ok);
        EXPECT_NE(run.message.find("*** ERREUR *** VALEUR HORS DE LA SIMPLE PRECISION (3.4E+38) LIGNE 3 "
                                   "(enregistrement 3, pression de preconsolidation) : 1E+39"),
                  std::string::npos)
            << run.message;
        std::string out;
        ASSERT_TRUE(platform::ReadFileBytes(StudySibling(study.string(), ".out"), out));
        EXPECT_TRUE(out.empty()) << out;
    }
}

TEST(ConsolidationSamples, TenLayersAndTwentySubLayersSavedReopenedAndRun) {
    TempFolder temp("twenty");
    LumarelStudy s;
    s.ResetStudy();
    s.couches.Reset();
    s.sousCouches.Reset();
    for (int j = 0; j < 10; ++j) s.couches.Add(2 * j + 1, 2 * j + 3);
    for (int k = 0; k < 20; ++k) s.sousCouches.Add(29.0 - k, k % 2, -1.0);
    s.sols.Add(16.5, 1.8, 0.6, 0.08, 3e-8, 1.5e-7, 3);
    s.sols.Add(18.5, 0.9, 0.25, 0.04, 1e-7, 4e-7, 5);
    s.cas.push_back(Fill("Remblai", {{1, CCasCharge::kYears}, {10, CCasCharge::kYears}}));
    const fs::path path = temp.Path() / "vingt.qvd";
    ASSERT_TRUE(SaveStudyFile(path, s, nullptr));
    LumarelStudy reopened;
    ASSERT_TRUE(ReadStudyFile(path, reopened).ok);
    EXPECT_TRUE(CheckStudy(reopened).empty());
    InProcessConsolidationEngine engine;
    const RunOutcome run = RunConsolidationStudy(reopened, StudySibling(path.string(), ".kzt"), engine);
    ASSERT_TRUE(run.ok) << run.message;
    EXPECT_EQ(run.results.page.m_nSubLayers, 20);
    ExpectSameNumbers(NumbersOf(StudySibling(path.string(), ".out")), HeldNumbers(run.results.page), "vingt");
}

}  // namespace
}  // namespace lumarel

namespace lumarel {
namespace {

// The engine's sample inputs, written independently from the input format, come out byte for
// byte from studies holding the same data.
TEST(EngineInput, SampleInputsWrittenFromStudies) {
    {
        LumarelStudy s;
        s.cartouche.m_strTitre = "Rabattement de nappe puis remblais";
        s.couches.Add(1, 7);
        s.couches.Add(7, 13);
        for (int k = 0; k < 12; ++k) s.sousCouches.Add(18.75 - 1.25 * k, k < 6 ? 0 : 1, k < 2 ? 150.0 : 0.0);
        s.sols.Add(18.5, 0.9, 0.25, 0.04, 1e-7, 4e-7, 0);
        s.sols.Add(17.5, 1.3, 0.4, 0.05, 4e-8, 2e-7, 0);
        s.site.SetAltitudeTN(20.0);
        s.site.SetAltitudeNappe(19.0);
        auto nappe = std::make_unique<CCasChargeNappe>();
        nappe->SetPeriodCount(2);
        nappe->SetPeriod(0, 1, CCasCharge::kYears);
        nappe->SetPeriod(1, 5, CCasCharge::kYears);
        nappe->m_dNouvelleNappe = 16.0;
        s.cas.push_back(std::move(nappe));
        auto infini = std::make_unique<CCasChargeRemblaiInfini>();
        infini->m_dEpaisseur = 1.5;
        infini->m_dGamma = 19.0;
        s.cas.push_back(std::move(infini));
        auto cercle = std::make_unique<CCasChargeRemblaiCirculaire>();
        cercle->SetPeriodCount(2);
        cercle->SetPeriod(0, 6, CCasCharge::kMonths);
        cercle->SetPeriod(1, 2, CCasCharge::kYears);
        cercle->m_dEpaisseur = 2.0;
        cercle->m_dGamma = 19.0;
        cercle->m_dDiametre = 30.0;
        cercle->m_dDistanceRayon = -1.0;
        cercle->m_nFacteurs = 12;
        for (int k = 0; k < 12; ++k) cercle->m_dFacteurs[k] = RoundToDecimals(1.0 - 0.07 * k, 10);
        s.cas.push_back(std::move(cercle));
        std::string expected;
        ASSERT_TRUE(platform::ReadFileBytes(SourceDir() / "examples" / "lumarel" / "cas-successifs.kzt", expected));
        EXPECT_EQ(s.WriteEngineInput(), expected);
    }
    {
        LumarelStudy s;
        s.cartouche.m_strTitre = "Contraintes initiales et finales imposees";
        s.couches.Add(1, 9);
        s.couches.SetBottomDrained(1);
        for (int k = 0; k < 8; ++k) s.sousCouches.Add(7.0 - k, 0, 0.0);
        s.sols.Add(19.0, 0.95, 0.28, 0.05, 6e-8, 3e-7, 0);
        s.site.SetAltitudeTN(8.0);
        s.site.SetAltitudeNappe(8.0);
        s.site.SetListed({2, 7});
        auto efforts = std::make_unique<CCasChargeEfforts>();
        efforts->SetPeriodCount(3);
        efforts->SetPeriod(0, 1, CCasCharge::kMonths);
        efforts->SetPeriod(1, 1, CCasCharge::kYears);
        efforts->SetPeriod(2, 4, CCasCharge::kYears);
        std::vector<CCasChargeEfforts::Row> rows;
        for (int k = 1; k <= 8; ++k) rows.push_back({10.0 * k, 30.0 + 10.0 * k, 60.0 + 10.0 * k});
        efforts->SetRows(rows);
        s.cas.push_back(std::move(efforts));
        std::string expected;
        ASSERT_TRUE(platform::ReadFileBytes(SourceDir() / "examples" / "lumarel" / "contraintes-imposees.kzt", expected));
        EXPECT_EQ(s.WriteEngineInput(), expected);
    }
}

}  // namespace
}  // namespace lumarel

namespace lumarel {
namespace {

// A study at the capacities: ten layers over twenty sub-layers of 1 m (29 m to 10 m), twenty
// materials of real clays and silts, the water table 1 m down.
LumarelStudy FullColumn(std::vector<std::unique_ptr<CCasCharge>> cases) {
    LumarelStudy s;
    s.ResetStudy();
    s.couches.Reset();
    s.sousCouches.Reset();
    for (int j = 0; j < 10; ++j) s.couches.Add(2 * j + 1, 2 * j + 3);
    for (int k = 0; k < 20; ++k) s.sousCouches.Add(29.0 - k, k, k < 4 ? 80.0 : -1.0);
    for (int m = 0; m < 20; ++m)
        s.sols.Add(16.0 + 0.2 * m, 0.7 + 0.05 * m, 0.2 + 0.02 * m, 0.03, 2e-8 * (1 + m), 1e-7 * (1 + m), 3);
    s.site.SetAltitudeTN(30.0);
    s.site.SetAltitudeNappe(29.0);
    for (auto& c : cases) s.cas.push_back(std::move(c));
    return s;
}

// Ten times from a month to 50 years, or none.
template <class Case>
std::unique_ptr<Case> Timed(std::unique_ptr<Case> c, bool times = true) {
    if (!times) return c;
    const std::pair<double, int> periods[] = {{1, CCasCharge::kMonths}, {3, CCasCharge::kMonths}, {6, CCasCharge::kMonths},
                                              {1, CCasCharge::kYears},  {2, CCasCharge::kYears},  {5, CCasCharge::kYears},
                                              {10, CCasCharge::kYears}, {20, CCasCharge::kYears}, {30, CCasCharge::kYears},
                                              {50, CCasCharge::kYears}};
    c->SetPeriodCount(CCasCharge::kMaxPeriods);
    for (int i = 0; i < CCasCharge::kMaxPeriods; ++i) c->SetPeriod(i, periods[i].first, periods[i].second);
    return c;
}

std::unique_ptr<CCasChargeEfforts> Stresses(double scale) {
    auto c = std::make_unique<CCasChargeEfforts>();
    std::vector<CCasChargeEfforts::Row> rows;
    for (int k = 1; k <= 20; ++k) rows.push_back({10.0 * k, 30.0 + 10.0 * k, (60.0 + 10.0 * k) * scale});
    c->SetRows(rows);
    return c;
}
std::unique_ptr<CCasChargeNappe> WaterTable(double altitude) {
    auto c = std::make_unique<CCasChargeNappe>();
    c->m_dNouvelleNappe = altitude;
    return c;
}
std::unique_ptr<CCasChargeRemblaiInfini> Infinite(double thickness) {
    auto c = std::make_unique<CCasChargeRemblaiInfini>();
    c->m_dEpaisseur = thickness;
    c->m_dGamma = 20.0;
    return c;
}
std::unique_ptr<CCasChargeRemblaiSemiInfini> Strip(double width) {
    auto c = std::make_unique<CCasChargeRemblaiSemiInfini>();
    c->m_dEpaisseur = 3.0;
    c->m_dGamma = 20.0;
    c->m_dLargeur = width;
    c->m_dAxe = 0.0;
    return c;
}
std::unique_ptr<CCasChargeRemblaiCirculaire> Circle(bool factors) {
    auto c = std::make_unique<CCasChargeRemblaiCirculaire>();
    c->m_dEpaisseur = 4.0;
    c->m_dGamma = 19.0;
    c->m_dDiametre = 40.0;
    c->m_dDistanceRayon = factors ? -1.0 : 0.5;
    if (factors) {
        c->m_nFacteurs = 20;
        for (int k = 0; k < 20; ++k) c->m_dFacteurs[k] = RoundToDecimals(1.0 - 0.04 * k, 10);
    }
    return c;
}
std::unique_ptr<CCasChargeRemblaiTrapeze> Trapezoid() {
    auto c = std::make_unique<CCasChargeRemblaiTrapeze>();
    CCasChargeRemblaiTrapeze::Trapezoid t;
    t.h = 5.0;
    t.b = 20.0;
    t.bg = 10.0;
    t.bd = 10.0;
    t.axis = 0.0;
    t.gamma = 20.0;
    c->SetShape(t);
    c->SetAbscissae({0.0, 10.0, 20.0});
    return c;
}

// Every input Lumarel writes runs in the real engine program, as written and as a copy or another
// program leaves it (CR LF line ends, no line end after the last record, empty or blank lines
// after it): the samples, a study of each load-case kind (a circular fill by its position and by
// its factors, a case without times), two to five cases in sequence, and studies at the capacities (ten
// layers, twenty sub-layers, twenty materials, ten times of up to 50 years) under loads of the
// largest real fills (a 20 m embankment, imposed final stresses of some 10 MPa). Each run ends
// with status 0, its results read back, no field of asterisks in its listing, and every form of
// the input gives, through the program, the outputs Lumarel left beside the study.
TEST(ConsolidationProcess, EveryInputLumarelWritesRunsInTheEngineProgramInEveryForm) {
    const char* program = std::getenv("LUMAREL_ENGINE");
    if (!program) GTEST_SKIP() << "LUMAREL_ENGINE not set";
    TempFolder temp("every-input");
    fs::create_directories(temp.Path() / "work");
    fs::create_directories(temp.Path() / "forms");
    std::vector<std::pair<std::string, LumarelStudy>> studies;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "examples" / "lumarel")) {
        if (entry.path().extension() != ".qvd") continue;
        LumarelStudy s;
        ASSERT_TRUE(ReadStudyFile(entry.path(), s).ok) << entry.path();
        studies.emplace_back(entry.path().stem().string(), std::move(s));
    }
    ASSERT_EQ(studies.size(), 8u);
    auto add = [&](const char* name, std::vector<std::unique_ptr<CCasCharge>> cases) {
        studies.emplace_back(name, FullColumn(std::move(cases)));
    };
    auto one = [](std::unique_ptr<CCasCharge> c) {
        std::vector<std::unique_ptr<CCasCharge>> cases;
        cases.push_back(std::move(c));
        return cases;
    };
    add("contraintes", one(Timed(Stresses(1.0))));
    add("contraintes-fortes", one(Timed(Stresses(100.0))));
    add("nappe", one(Timed(WaterTable(24.0))));
    add("infini", one(Timed(Infinite(2.0))));
    add("infini-20m", one(Timed(Infinite(20.0))));
    add("bande", one(Timed(Strip(15.0))));
    add("cercle", one(Timed(Circle(false))));
    add("cercle-facteurs", one(Timed(Circle(true))));
    add("trapeze", one(Timed(Trapezoid())));
    // Two to five cases in sequence: the first of these.
    for (std::size_t count = 2; count <= 5; ++count) {
        std::vector<std::unique_ptr<CCasCharge>> cases;
        cases.push_back(Timed(WaterTable(26.0)));
        cases.push_back(Timed(Infinite(1.5), false));
        cases.push_back(Timed(Strip(30.0)));
        cases.push_back(Timed(Circle(true)));
        cases.push_back(Timed(Trapezoid()));
        cases.resize(count);
        static const char* const names[] = {"deux-cas", "trois-cas", "quatre-cas", "cinq-cas"};
        add(names[count - 2], std::move(cases));
    }

    for (auto& [name, s] : studies) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(CheckStudy(s).empty()) << CheckStudy(s).front();
        const fs::path study = temp.Path() / (name + ".qvd");
        ASSERT_TRUE(SaveStudyFile(study, s, nullptr));
        const std::string kzt = StudySibling(study.string(), ".kzt");
        // As the program runs it: the engine's program for a single run, its library for a series
        // (which leaves the files of the run that the program would have written).
        ProcessConsolidationEngine process(program, temp.Path() / "work");
        InProcessConsolidationEngine library;
        const bool series = s.optionTempsTassement || s.HasTrapezoidalFill();
        const RunOutcome run =
            RunConsolidationStudy(s, kzt, series ? static_cast<ConsolidationEngine&>(library) : process);
        ASSERT_TRUE(run.ok) << run.message;
        std::string input, out, listing;
        ASSERT_TRUE(platform::ReadFileBytes(kzt, input));
        ASSERT_TRUE(platform::ReadFileBytes(StudySibling(study.string(), ".out"), out));
        ASSERT_TRUE(platform::ReadFileBytes(StudySibling(study.string(), ".res"), listing));
        EXPECT_EQ(test::FieldOfAsterisks(listing), "");
        const CResultatsTassement& own = s.HasTrapezoidalFill() ? run.results.byAbscissa.back() : run.results.page;
        ExpectSameNumbers(NumbersOf(StudySibling(study.string(), ".out")), HeldNumbers(own), name);

        auto forms = platform::testing::CopyForms(input);
        forms.insert(forms.begin(), {"as written", input});
        for (const auto& [form, bytes] : forms) {
            const fs::path copy = temp.Path() / "forms" / (name + ".kzt");
            ASSERT_TRUE(platform::WriteFileAtomically(copy, bytes));
            ASSERT_TRUE(platform::WriteFileAtomically(temp.Path() / "forms" / "lumarel.fic", copy.string() + "\n"));
            platform::ProcessRequest request;
            request.program = program;
            request.workingDirectory = temp.Path() / "forms";
            request.standardError = temp.Path() / "reason.txt";
            const platform::ProcessResult result = platform::SystemProcessRunner().Run(request);
            std::string reason;
            platform::ReadFileBytes(temp.Path() / "reason.txt", reason);
            EXPECT_TRUE(result.ExitedWithZero()) << form << ": " << reason;
            std::string formOut, formListing;
            EXPECT_TRUE(platform::ReadFileBytes(StudySibling(copy.string(), ".out"), formOut)) << form;
            EXPECT_TRUE(platform::ReadFileBytes(StudySibling(copy.string(), ".res"), formListing)) << form;
            EXPECT_EQ(formOut, out) << form;
            EXPECT_EQ(formListing, listing) << form;
        }
    }
}

}  // namespace
}  // namespace lumarel
