#include "brisquet/RunCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/stat.h>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "brisquet/tests/SampleTables.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/RunFolder.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/CopyForms.h"
#include "platform/core/tests/SuiteLanguage.h"
#include "platform/core/tests/TempFolder.h"
#include "viewer/FeldrinDoc.h"

namespace {

using namespace brisquet;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A document saved at `path` (empty: never saved).
class TestDocument : public RunDocument {
public:
    TestDocument(DeckTables& tables, fs::path path) : tables_(tables), path_(std::move(path)) {}
    fs::path DeckPath() const override { return path_; }
    bool SaveForRun(std::string* error) override
    {
        ++saves;
        return WriteDeckFile(tables_, path_, error);
    }
    int saves = 0;

private:
    DeckTables& tables_;
    fs::path path_;
};

struct RunFixture {
    platform::testing::TempFolder temp;
    RunSettings settings;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    RunFixture()
    {
        // The run's messages are the suite's French texts.
        EXPECT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
        settings.workFolder = temp / "work";
        settings.runFolder = settings.workFolder / "calcul-0000f00d";
        fs::create_directories(settings.runFolder);
        settings.engine = "/suite/calcul-qesh.qsh";
        settings.viewer = "/suite/res-qesh.orv";
        settings.settingsFile = temp / "Brisquet.ini";
        std::ofstream(settings.settingsFile) << "[Settings]\nLastPath=/home/etudes/\n";
    }
};

// The engine writes each figure the run names to it; the viewer, started next, looks at what the
// run left it.
void EngineWritesItsFiguresThenViewerLooks(platform::FakeProcessRunner& runner, const RunSettings& settings,
                                           std::function<void()> look)
{
    runner.SetHandler([&settings, look](const platform::ProcessRequest& request) {
        if (request.program == settings.engine) {
            for (const auto& [name, value] : request.environment)
                std::ofstream(value) << name;
        } else {
            look();
        }
        return platform::FakeProcessRunner::Outcome{};
    });
}

TEST(RunCommand, QeshFicNamesTheDeckAndItsListings)
{
    EXPECT_EQ(QeshFicLines("/home/etudes/poutre.bqt"),
              (std::vector<std::string>{"/home/etudes/poutre.bqt", "2", "/home/etudes/poutre.ls1",
                                        "/home/etudes/poutre.ls2", "/home/etudes/poutre.ls3"}));
}

TEST(RunCommand, EngineThenViewerOnTheSavedDeckAndTheFiguresRemovedAfter)
{
    RunFixture f;
    DeckTables tables = samples::ThreeSteps();
    TestDocument document(tables, f.temp / "poutre.bqt");
    bool viewerSawEverything = false;
    platform::FakeProcessRunner runner;
    EngineWritesItsFiguresThenViewerLooks(runner, f.settings, [&] {
        std::vector<std::string> fic;
        platform::ReadTextLines(f.settings.runFolder / "qesh.fic", platform::TextEncoding::Utf8, fic);
        viewerSawEverything = fic == QeshFicLines((f.temp / "poutre.bqt").string()) &&
                              ReadAll(f.settings.runFolder / "brisqtemp.gra1") == "FORT96" &&
                              ReadAll(f.settings.runFolder / "brisqtemp.gra2") == "FORT97";
    });
    EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::Shown);
    EXPECT_TRUE(f.messages.Shown().empty());
    EXPECT_EQ(document.saves, 1) << "the run is the document as shown";
    ASSERT_EQ(runner.Requests().size(), 2u);
    const platform::ProcessRequest& engine = runner.Requests()[0];
    EXPECT_EQ(engine.arguments, std::vector<std::string>{(f.temp / "poutre.bqt").string()});
    EXPECT_EQ(engine.workingDirectory, f.settings.runFolder);
    const platform::ProcessRequest& viewer = runner.Requests()[1];
    EXPECT_EQ(viewer.program, f.settings.viewer);
    EXPECT_EQ(viewer.arguments, std::vector<std::string>{f.settings.runFolder.string()});
    EXPECT_TRUE(viewerSawEverything);
    EXPECT_FALSE(fs::exists(f.settings.runFolder / "brisqtemp.gra1"));
    EXPECT_FALSE(fs::exists(f.settings.runFolder / "brisqtemp.gra2"));
    EXPECT_TRUE(fs::exists(f.temp / "poutre.bqt"));
    // The last run's qesh.fic is left in the work folder, as ever.
    std::vector<std::string> fic;
    platform::ReadTextLines(f.settings.workFolder / "qesh.fic", platform::TextEncoding::Utf8, fic);
    EXPECT_EQ(fic, QeshFicLines((f.temp / "poutre.bqt").string()));
}

// The viewer's title is qesh.fic's first line: a deck in a folder whose name Windows-1252 does not
// hold is named there as the system names it, not with a question mark for each letter it lacks.
TEST(RunCommand, QeshFicNamesADeckInAnyFolderAsTheSystemDoes)
{
    RunFixture f;
    DeckTables tables = samples::ThreeSteps();
    const fs::path deck = f.temp / "\xC5\x81\xC3\xB3" "d\xC5\xBA" / "pieu \xC3\xA9tude.bqt"; // Łódź/pieu étude.bqt
    fs::create_directories(deck.parent_path());
    TestDocument document(tables, deck);
    std::string fic;
    platform::FakeProcessRunner runner;
    EngineWritesItsFiguresThenViewerLooks(runner, f.settings, [&] { fic = ReadAll(f.settings.runFolder / "qesh.fic"); });
    EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::Shown);
    const std::string stem = deck.string().substr(0, deck.string().size() - 3);
    EXPECT_EQ(fic, deck.string() + "\r\n2\r\n" + stem + "ls1\r\n" + stem + "ls2\r\n" + stem + "ls3\r\n");
}

// Programs that end after three looks each; the engine writes its figures.
class SlowRunner : public platform::ProcessRunner {
public:
    class Slow : public platform::RunningProcess {
    public:
        bool WaitFor(std::chrono::milliseconds) override { return --looks_ < 0; }
        void Wait() override { looks_ = -1; }
        void Kill() override { looks_ = -1; }
        platform::ProcessResult Result() const override
        {
            platform::ProcessResult result;
            result.status = platform::ProcessResult::Status::Exited;
            result.exitCode = 0;
            return result;
        }
        int Id() const override { return 0; }

    private:
        int looks_ = 3;
    };
    std::unique_ptr<platform::RunningProcess> Start(const platform::ProcessRequest& request, std::string*, int*) override
    {
        for (const auto& [name, value] : request.environment)
            std::ofstream(value) << name;
        return std::make_unique<Slow>();
    }
};

// While the engine and then the viewer run, the run calls back at each look (Brisquet's window
// repaints then), as Corvex's does: three looks that find each program still running.
TEST(RunCommand, TheWindowIsCalledBackWhileTheEngineAndTheViewerRun)
{
    RunFixture f;
    DeckTables tables = samples::ThreeSteps();
    TestDocument document(tables, f.temp / "poutre.bqt");
    SlowRunner runner;
    int calls = 0;
    EXPECT_EQ(RunCalculation(tables, document, f.settings, runner, [&calls] { ++calls; }), RunOutcome::Shown);
    EXPECT_TRUE(f.messages.Shown().empty());
    EXPECT_EQ(calls, 6);
}

TEST(RunCommand, NoViewerAfterAFaultWithAMessageSayingWhy)
{
    struct Case {
        const char* why;
        int exitCode;
        bool writesFigures;
        void (*spoil)(DeckTables&);  // nullptr: the deck is valid
        RunOutcome outcome;
        std::size_t started;
        const char* messageStart;
    };
    const Case cases[] = {
        {"deck not valid", 0, true, [](DeckTables& t) { t.DeckTitle = std::string(46, 'x'); }, RunOutcome::NotValid, 0,
         "Le titre du calcul"},
        {"a step allowed no iteration (a new deck's value) would give zeros", 0, true,
         [](DeckTables& t) { t.Control(1)[MaxIterations] = 0; }, RunOutcome::NotValid, 0,
         "Le nombre maximum d'itérations de l'étape n°1 est 0"},
        {"engine failed", 3, true, nullptr, RunOutcome::EngineFailed, 1, "Le calcul a échoué (code 3)"},
        {"no figures", 0, false, nullptr, RunOutcome::EngineFailed, 1, "Le calcul n'a pas produit ses figures"},
    };
    for (const Case& c : cases) {
        RunFixture f;
        DeckTables tables = samples::ThreeSteps();
        const bool valid = c.spoil == nullptr;
        if (!valid)
            c.spoil(tables);
        TestDocument document(tables, {});
        platform::FakeProcessRunner runner;
        runner.SetHandler([&](const platform::ProcessRequest& request) {
            if (c.writesFigures)
                for (const auto& variable : request.environment)
                    std::ofstream(variable.second) << "x";
            return platform::FakeProcessRunner::Outcome{c.exitCode};
        });
        EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), c.outcome) << c.why;
        EXPECT_EQ(runner.Requests().size(), c.started) << c.why;
        ASSERT_EQ(f.messages.Shown().size(), 1u) << c.why;
        EXPECT_EQ(f.messages.Shown()[0].text.rfind(c.messageStart, 0), 0u) << f.messages.Shown()[0].text;
        EXPECT_FALSE(fs::exists(f.settings.runFolder / "brisqtemp.gra1")) << c.why;
        if (valid) {  // a document without a name is run from the work folder
            EXPECT_EQ(runner.Requests()[0].arguments[0], (f.settings.runFolder / "sans-nom.bqt").string());
        }
    }

    RunFixture f;
    DeckTables tables = samples::ThreeSteps();
    TestDocument document(tables, {});
    tables.DeckTitle = std::string(46, 'x');
    platform::FakeProcessRunner none;
    EXPECT_EQ(RunCalculation(tables, document, f.settings, none), RunOutcome::NotValid);
    EXPECT_EQ(f.messages.ShownTexts(),
              std::vector<std::string>{"Le titre du calcul dépasse 45 caractères.\nLe calcul n'a pas été lancé."});
    f.messages.Clear();
    tables.DeckTitle = "Trois phases";
    f.settings.engine.clear();
    platform::FakeProcessRunner runner;
    EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::Missing);
    EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{"FILE NOT FOUND : calcul-qesh.qsh ."});
}

// The listing of a failed run is named only when this run wrote it: a listing left by an earlier
// run of the deck is not this run's.
TEST(RunCommand, AFailedRunNamesOnlyAListingItWrote)
{
    const struct {
        const char* why;
        int exitCode;
        bool writesFigures;
        const char* messageStart;
    } cases[] = {
        {"engine failed", 3, true, "Le calcul a échoué (code 3)."},
        {"no figures", 0, false, "Le calcul n'a pas produit ses figures."},
    };
    for (const auto& c : cases) {
        for (const bool writesListing : {false, true}) {
            RunFixture f;
            DeckTables tables = samples::ThreeSteps();
            TestDocument document(tables, f.temp / "poutre.bqt");
            const fs::path listing = f.temp / "poutre.ls1";
            std::ofstream(listing) << "listing d'un calcul précédent\n";
            fs::last_write_time(listing, fs::last_write_time(listing) - std::chrono::hours(1));
            platform::FakeProcessRunner runner;
            runner.SetHandler([&](const platform::ProcessRequest& request) {
                if (c.writesFigures)
                    for (const auto& variable : request.environment)
                        std::ofstream(variable.second) << "x";
                if (writesListing)
                    std::ofstream(listing) << "listing de ce calcul\n";
                return platform::FakeProcessRunner::Outcome{c.exitCode};
            });
            EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::EngineFailed) << c.why;
            ASSERT_EQ(f.messages.Shown().size(), 1u) << c.why;
            const std::string expected =
                std::string(c.messageStart) +
                (writesListing ? " Consultez le listing " + listing.string() + "." : " Il n'a pas écrit de listing.");
            EXPECT_EQ(f.messages.Shown()[0].text, expected) << c.why;
        }
    }
}

// The engine says on its error stream, in French as its listing, why it failed (a deck value it
// could not read, a result that would not be a number, a file it could not read or write): the
// message gives that reason, in one language with the rest of the box, then the listing; the
// stream's file goes.
TEST(RunCommand, AFailedRunGivesTheEnginesReason)
{
    const struct {
        const char* said;  // on the error stream
        const char* shown;
    } cases[] = {
        {"calcul-qesh: Resultat non fini (infini ou indetermine) dans la figure des donnees, ligne 959 : les donnees "
         "menent le calcul hors de la precision de la machine\n",
         "Le calcul a échoué (code 1).\ncalcul-qesh : Resultat non fini (infini ou indetermine) dans la figure des "
         "donnees, ligne 959 : les donnees menent le calcul hors de la precision de la machine. Il n'a pas écrit de "
         "listing."},
        {"calcul-qesh: ecriture impossible des resultats : /etudes/poutre.ls3 : c est un dossier\r\n",
         "Le calcul a échoué (code 1).\ncalcul-qesh : ecriture impossible des resultats : /etudes/poutre.ls3 : c est "
         "un dossier. Il n'a pas écrit de listing."},
        {"", "Le calcul a échoué (code 1). Il n'a pas écrit de listing."},
    };
    for (const auto& c : cases) {
        RunFixture f;
        DeckTables tables = samples::ThreeSteps();
        TestDocument document(tables, f.temp / "poutre.bqt");
        platform::FakeProcessRunner runner;
        runner.SetHandler([&](const platform::ProcessRequest& request) {
            EXPECT_FALSE(request.standardError.empty());
            std::ofstream(request.standardError) << c.said;
            return platform::FakeProcessRunner::Outcome{1};
        });
        EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::EngineFailed);
        EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{c.shown});
        ASSERT_EQ(runner.Requests().size(), 1u);
        EXPECT_FALSE(fs::exists(runner.Requests()[0].standardError));
    }
}

// The box of a run in which a step found no equilibrium, in the suite's French texts.
std::string NotConvergedBox(const std::string& said, const fs::path& listing)
{
    return "Le calcul n'a pas convergé : une étape n'a pas trouvé d'équilibre.\ncalcul-qesh : " + said +
           ".\nCe n'est pas un résultat : aucune figure n'est affichée. Lisez le listing " + listing.string() + ".";
}

// calcul-qesh ends with 2 when a step found no equilibrium, and says why on its error stream: Brisquet
// says so with the engine's reason as the engine words it (whatever it is: which step, the share of
// the load the supports carry, the others), and the listing to read; the figures are not shown (the
// viewer is not started). The listing's own notices are no reason (they tell how the last iteration
// ended, a passed allowable deflection where the supports cannot carry the load). Without a listing
// of this run, or without a reason, the failure as any other.
TEST(RunCommand, AStepWithoutEquilibriumIsSaidWithTheEnginesReasonAndNoFigure)
{
    const std::string reason =
        "probleme 2 non converge : les appuis ne reprennent pas la charge : un equilibre existe jusqu a 74.67 % de "
        "la charge, soit Q = 1624.2 kN ; probleme 3 non converge aussi";
    const struct {
        const char* what;
        bool writesListing;
        std::string said;  // on the error stream
        RunOutcome outcome;
        std::string shown;  // "<listing>": the listing
    } cases[] = {
        {"reason and listing", true, "calcul-qesh: " + reason + "\n", RunOutcome::NotConverged,
         NotConvergedBox(reason, "<listing>")},
        {"a reason ending with its full stop", true, "calcul-qesh: " + reason + ".\r\n", RunOutcome::NotConverged,
         NotConvergedBox(reason, "<listing>")},
        {"no listing", false, "calcul-qesh: " + reason + "\n", RunOutcome::EngineFailed,
         "Le calcul a échoué (code 2).\ncalcul-qesh : " + reason + ". Il n'a pas écrit de listing."},
        {"no reason", true, "", RunOutcome::EngineFailed, "Le calcul a échoué (code 2). Consultez le listing <listing>."},
    };
    for (const auto& c : cases) {
        RunFixture f;
        DeckTables tables = samples::ThreeSteps();
        TestDocument document(tables, f.temp / "poutre.bqt");
        const fs::path listing = f.temp / "poutre.ls1";
        platform::FakeProcessRunner runner;
        runner.SetHandler([&](const platform::ProcessRequest& request) {
            if (c.writesListing)
                std::ofstream(listing, std::ios::binary)
                    << "     TABLE 7 - RESULTS -- ITERATION 6\r\n\r\n"
                       "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***  41  *** STATIONS *****\r\n";
            std::ofstream(request.standardError) << c.said;
            return platform::FakeProcessRunner::Outcome{2};
        });
        EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), c.outcome) << c.what;
        EXPECT_EQ(runner.Requests().size(), 1u) << c.what << ": no viewer";
        EXPECT_FALSE(fs::exists(f.settings.runFolder / "brisqtemp.gra1")) << c.what;
        std::string shown = c.shown;
        if (const std::size_t at = shown.find("<listing>"); at != std::string::npos)
            shown.replace(at, 9, listing.string());
        EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{shown}) << c.what;
    }
}

// A viewer that breaks down (here killed by a signal) is reported; one that ends with its own
// error code has shown its own message.
TEST(RunCommand, AViewerThatBreaksDownIsReported)
{
    RunFixture f;
    auto script = [&](const char* name, const std::string& body) {
        const fs::path path = f.temp / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    };
    f.settings.engine = script("engine.sh", "echo x > \"$FORT96\"; echo x > \"$FORT97\"");
    DeckTables tables = samples::ThreeSteps();
    TestDocument document(tables, f.temp / "poutre.bqt");
    platform::SystemProcessRunner runner;
    f.settings.viewer = script("crash.sh", "kill -SEGV $$");
    EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::ViewerFailed);
    EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{"Le visualiseur res-qesh s'est arrêté de façon inattendue."});
    EXPECT_FALSE(fs::exists(f.settings.runFolder / "brisqtemp.gra1"));
    f.messages.Clear();
    f.settings.viewer = script("fails.sh", "exit 255");
    EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::Shown);
    EXPECT_TRUE(f.messages.Shown().empty());
}

// A deck whose name makes an output of the run the deck itself or Brisquet's settings (by name or
// through a link) is refused before anything is written, started or removed, with a message
// naming that output and what it is.
TEST(RunCommand, AnOutputThatIsTheDeckItselfIsRefused)
{
    struct Case {
        const char* why;
        std::function<fs::path(RunFixture&)> deck;  // created by the case
        std::function<fs::path(RunFixture&)> output;
        bool settings = false;                       // the output is Brisquet's settings file
    };
    const Case cases[] = {
        {"listing named like the deck", [](RunFixture& f) { return f.temp / "poutre.ls1"; },
         [](RunFixture& f) { return f.temp / "poutre.ls1"; }},
        {"table named like the deck", [](RunFixture& f) { return f.temp / "poutre.ls3"; },
         [](RunFixture& f) { return f.temp / "poutre.ls3"; }},
        {"listing a link to the deck",
         [](RunFixture& f) {
             fs::create_symlink(f.temp / "poutre.bqt", f.temp / "poutre.ls2");
             return f.temp / "poutre.bqt";
         },
         [](RunFixture& f) { return f.temp / "poutre.ls2"; }},
        {"figure of the run folder", [](RunFixture& f) { return f.settings.runFolder / "brisqtemp.gra1"; },
         [](RunFixture& f) { return f.settings.runFolder / "brisqtemp.gra1"; }},
        {"qesh.fic of the run folder", [](RunFixture& f) { return f.settings.runFolder / "qesh.fic"; },
         [](RunFixture& f) { return f.settings.runFolder / "qesh.fic"; }},
        {"the last run's qesh.fic", [](RunFixture& f) { return f.settings.workFolder / "qesh.fic"; },
         [](RunFixture& f) { return f.settings.workFolder / "qesh.fic"; }},
        {"listing a link to the settings",
         [](RunFixture& f) {
             fs::create_symlink(f.settings.settingsFile, f.temp / "poutre.ls1");
             return f.temp / "poutre.bqt";
         },
         [](RunFixture& f) { return f.temp / "poutre.ls1"; }, true},
    };
    for (const Case& c : cases) {
        RunFixture f;
        DeckTables tables = samples::ThreeSteps();
        const fs::path deck = c.deck(f);
        ASSERT_TRUE(WriteDeckFile(tables, deck, nullptr)) << c.why;
        const std::string before = ReadAll(deck);
        const std::string settingsBefore = ReadAll(f.settings.settingsFile);
        TestDocument document(tables, deck);
        platform::FakeProcessRunner runner;
        EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::FileError) << c.why;
        EXPECT_TRUE(runner.Requests().empty()) << c.why;
        EXPECT_EQ(document.saves, 0) << c.why;
        EXPECT_EQ(ReadAll(deck), before) << c.why;
        EXPECT_EQ(ReadAll(f.settings.settingsFile), settingsBefore) << c.why;
        const std::string what = c.settings ? "le fichier " + f.settings.settingsFile.string() + ", que Brisquet lit"
                                            : std::string("le fichier de données lui-même");
        EXPECT_EQ(f.messages.ShownTexts(),
                  std::vector<std::string>{"Le fichier " + c.output(f).string() + " que le calcul écrit est " + what +
                                           ".\nLe calcul n'a pas été lancé."})
            << c.why;
    }
}

// An output of the run named as a FIFO (a reader waiting on it) or as a folder: the engine refused it
// and the window said only "Le calcul a échoué (code 2). Il n'a pas écrit de listing.", nothing of the
// file nor why. Refused before anything is saved or started, naming the file and the reason; the
// FIFO and the folder stay.
TEST(RunCommand, AnOutputThatIsNoRegularFileIsRefusedWithItsReason)
{
    struct Case {
        const char* why;
        std::function<fs::path(RunFixture&)> output;
        bool fifo;
        const char* reason;
    };
    const Case cases[] = {
        {"listing of the engine a FIFO", [](RunFixture& f) { return f.temp / "poutre.ls1"; }, true,
         "n'est pas un fichier ordinaire"},
        {"station table a FIFO", [](RunFixture& f) { return f.temp / "poutre.ls3"; }, true,
         "n'est pas un fichier ordinaire"},
        {"figure of the run folder a folder", [](RunFixture& f) { return f.settings.runFolder / "brisqtemp.gra2"; },
         false, "dossier"},
    };
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    for (const Case& c : cases) {
        RunFixture f;
        DeckTables tables = samples::ThreeSteps();
        const fs::path deck = f.temp / "poutre.bqt";
        ASSERT_TRUE(WriteDeckFile(tables, deck, nullptr)) << c.why;
        const fs::path output = c.output(f);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(output.c_str(), 0600), 0) << c.why;
        } else {
            fs::create_directories(output);
        }
        TestDocument document(tables, deck);
        platform::FakeProcessRunner runner;
        EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::FileError) << c.why;
        EXPECT_TRUE(runner.Requests().empty()) << c.why;
        EXPECT_EQ(document.saves, 0) << c.why;
        ASSERT_EQ(f.messages.ShownTexts().size(), 1U) << c.why;
        const std::string said = f.messages.ShownTexts()[0];
        EXPECT_EQ(said.rfind("Le calcul ne peut pas écrire le fichier " + output.string() + " : ", 0),
                  0U)
            << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_EQ(said.find("#Error"), std::string::npos) << said;
        EXPECT_NE(said.find("\nLe calcul n'a pas été lancé."), std::string::npos) << said;
        EXPECT_EQ(fs::symlink_status(output).type(), c.fifo ? fs::file_type::fifo : fs::file_type::directory) << c.why;
    }
}

// The real engine on the sample pile, read and written by Brisquet: the very same station table
// as the sample's (its rigidity 1.9085E+05 and its curves keep their digits); and the very same
// station table when one of its
// four-point curves is given as twelve points on the same broken line (its multipliers then run
// over two cards each, which the engine must read as the same curve).
TEST(RunCommand, RealEngineReadsTheWrittenDeckAsTheSample)
{
    const char* engine = std::getenv("CALCUL_QESH");
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_TRUE(engine != nullptr && source != nullptr);
    platform::testing::TempFolder temp;
    const fs::path sample = fs::path(source) / "examples/qesh/pieu-lateral.bqt";

    auto stationTable = [&](const fs::path& deck) {
        platform::ProcessRequest request;
        request.program = engine;
        request.arguments = {deck.string()};
        request.workingDirectory = temp.Path();
        request.environment = {{"FORT96", (temp / "f1").string()}, {"FORT97", (temp / "f2").string()}};
        const platform::ProcessResult result = platform::SystemProcessRunner().Run(request);
        EXPECT_TRUE(result.ExitedWithZero()) << deck;
        return ReadAll(fs::path(platform::ReplaceExtension(deck.string(), "ls3")));
    };
    fs::copy_file(sample, temp / "original.bqt");
    const std::string expected = stationTable(temp / "original.bqt");
    ASSERT_FALSE(expected.empty());

    DeckTables tables;
    std::string error;
    ASSERT_TRUE(ReadDeckFile(sample, tables, &error)) << error;
    ASSERT_TRUE(WriteDeckFile(tables, temp / "rewritten.bqt", &error)) << error;
    const std::string rewritten = stationTable(temp / "rewritten.bqt");
    const double headSample = platform::LeadingDouble(expected.c_str() + 16);
    const double headRewritten = platform::LeadingDouble(rewritten.c_str() + 16);
    EXPECT_GT(headSample, 0.007);
    EXPECT_EQ(headRewritten, headSample);
    EXPECT_EQ(rewritten, expected);

    // The same deck in the engine's own conventions, reals without an exponent ("     2.500" is
    // 2.5 / 10 under 1P, "  1908500." is 1908500 / 10): the engine computes the sample's pile from it,
    // and so it does after Brisquet opened and saved it, which keeps its bytes.
    std::string conventions = ReadAll(sample);
    const std::size_t h = conventions.find("2.500E-001"), f = conventions.find("1.9085E+05");
    ASSERT_TRUE(h != std::string::npos && f != std::string::npos);
    conventions.replace(h, 10, "     2.500");
    conventions.replace(f, 10, "  1908500.");
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "conventions.bqt", conventions, &error)) << error;
    EXPECT_EQ(stationTable(temp / "conventions.bqt"), expected);
    DeckTables fromConventions;
    ASSERT_TRUE(ReadDeckFile(temp / "conventions.bqt", fromConventions, &error)) << error;
    ASSERT_TRUE(WriteDeckFile(fromConventions, temp / "conventions-saved.bqt", &error)) << error;
    EXPECT_EQ(ReadAll(temp / "conventions-saved.bqt"), conventions);
    EXPECT_EQ(stationTable(temp / "conventions-saved.bqt"), expected);
    // Changed in Brisquet, the increment length is written in its own form, the rigidity kept.
    fromConventions.Table2[0].IncrementLength = 0.25;
    fromConventions.Table2[0].MaxDeflection = 1;
    fromConventions.Table4[0].Values[ValueF] = 190850;
    ASSERT_TRUE(WriteDeckFile(fromConventions, temp / "conventions-saved.bqt", &error)) << error;
    EXPECT_EQ(stationTable(temp / "conventions-saved.bqt"), expected);

    // Q = -11.25 at W = 0.005, -22.5 from 0.02 to 0.2, linear between (by hand at each W).
    SupportCurveEntry& curve = tables.Table5[0];
    const double w[] = {0, 0.001, 0.002, 0.004, 0.005, 0.008, 0.014, 0.02, 0.05, 0.1, 0.15, 0.2};
    const double q[] = {0, -2.25, -4.5, -9, -11.25, -13.5, -18, -22.5, -22.5, -22.5, -22.5, -22.5};
    curve.PointCount = 12;
    for (std::size_t i = 0; i < 12; ++i) {
        curve.CurveW[i] = w[i];
        curve.CurveQ[i] = q[i];
    }
    ASSERT_TRUE(WriteDeckFile(tables, temp / "twelve.bqt", &error)) << error;
    EXPECT_EQ(stationTable(temp / "twelve.bqt"), rewritten);
}

// The engine reads a step's geometry card whenever the step does not keep the previous one
// (columns 11-15 not 1), whatever table 1 counts of table 2 (columns 31-35). The sample pile with
// a count of 0 for its own geometry card, and a second step that keeps the geometry while it counts
// one card, then gives one table-4 card (50 more of Q at the head): Brisquet reads the deck as the
// engine does (the geometry of step 1 from line 5, the table-4 card of step 2 as table 4), says
// where the count and the flag disagree, and writes a deck the engine computes alike: unchanged,
// the same bytes; written again in Brisquet's own forms, the same station table.
TEST(RunCommand, CardsAreWhereTheEngineReadsThemWhateverTheCounts)
{
    const char* engine = std::getenv("CALCUL_QESH");
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_TRUE(engine != nullptr && source != nullptr);
    platform::testing::TempFolder temp;
    auto stationTable = [&](const fs::path& deck) {
        platform::ProcessRequest request;
        request.program = engine;
        request.arguments = {deck.string()};
        request.workingDirectory = temp.Path();
        request.environment = {{"FORT96", (temp / "f1").string()}, {"FORT97", (temp / "f2").string()}};
        const platform::ProcessResult result = platform::SystemProcessRunner().Run(request);
        EXPECT_TRUE(result.ExitedWithZero()) << deck;
        return ReadAll(fs::path(platform::ReplaceExtension(deck.string(), "ls3")));
    };
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(fs::path(source) / "examples/qesh/pieu-lateral.bqt",
                                        platform::TextEncoding::Windows1252, lines, nullptr));
    ASSERT_EQ(lines[3].substr(30, 5), "    1");
    lines[3].replace(30, 5, "    0");
    const std::string b5(5, ' ');
    lines.push_back("    2     Effort en tete augmente");
    lines.push_back(b5 + "    1    1    1    1    1    1    0    1    0  200    0   10   20   40    0");
    lines.push_back(b5 + "    0    0" + b5 + std::string(10, ' ') + "5.000E+001" + std::string(40, ' '));
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "deck.bqt", text, &error)) << error;
    const std::string expected = stationTable(temp / "deck.bqt");
    ASSERT_FALSE(expected.empty());

    DeckTables tables;
    std::vector<std::string> notes;
    ASSERT_TRUE(ReadDeckFile(temp / "deck.bqt", tables, &error, &notes)) << error;
    ASSERT_EQ(tables.StepCount, 2);
    ASSERT_EQ(tables.Table2.size(), 1u);
    EXPECT_EQ(tables.Table2[0].IncrementCount, 40);
    EXPECT_EQ(tables.Table2[0].IncrementLength, 0.25);
    ASSERT_EQ(tables.Table4.size(), 3u);
    EXPECT_EQ(tables.Table4[2].Step, 2);
    EXPECT_EQ(tables.Table4[2].Values[ValueQ], 50);
    EXPECT_EQ(FirstDeckFault(tables), "");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].rfind("ligne 4, étape n°1 : la géométrie n'est pas conservée de l'étape précédente "
                             "(colonnes 11-15 : «     0 ») mais la table 1 ne compte pas de carte de table 2 "
                             "(colonnes 31-35 : «     0 ») ; comme calcul-qesh, Brisquet lit la ligne 5",
                             0),
              0u)
        << notes[0];
    EXPECT_NE(notes[1].find("ligne 132, étape n°2 : la géométrie est conservée"), std::string::npos) << notes[1];

    EXPECT_EQ(DeckLines(tables), lines) << "opened and saved unchanged: the same cards";
    tables.KeptTexts = {};
    ASSERT_TRUE(WriteDeckFile(tables, temp / "own-forms.bqt", &error)) << error;
    EXPECT_EQ(stationTable(temp / "own-forms.bqt"), expected);

    // Tables 3 and 5 alike: no table-3 card in a step that keeps the previous ones, whatever the
    // count; a third of the table-5 cards counted (whole division), held ones included. Step 1
    // counts 4 cards of table 5: one curve, and the problem card of step 2 follows its three
    // cards; step 2 keeps tables 3 to 5, counts one table-3 card (not read: the next card is its
    // table 4) and 2 cards of table 5, which with the 4 held make two curves: one more. The curves
    // resist the deflection (BASE Q -1), so that the beam's equilibria are stable ones.
    const std::string b10(10, ' '), one = "1.0000E+00", minusOne = "-1.000E+00", b30(30, ' ');
    lines = {"Poutre", "Tables 3 et 5",
             "    1     A",
             b5 + "    0    0    0    0    0    1    0    1    4   10",
             b5 + "   10" + b10 + one + one + "1.0000E-04",
             b5 + "    0   10" + b5 + one + b10 + b10 + b10 + b10 + b10,
             b5 + "    0   10    0" + minusOne + one + "    2    0",
             b30 + "    0   10",
             b30 + "    0    1",
             "    2     B",
             b5 + "    0    1    1    1    1    0    1    1    2   10",
             b5 + "    5    5" + b5 + b10 + "2.0000E+00" + b10 + b10 + b10 + b10,
             b5 + "    5    5    0" + minusOne + one + "    2    0",
             b30 + "    0   20",
             b30 + "    0    1"};
    text.clear();
    for (const std::string& line : lines)
        text += line + "\n";
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "tables.bqt", text, &error)) << error;
    const std::string expectedTables = stationTable(temp / "tables.bqt");
    ASSERT_FALSE(expectedTables.empty());
    notes.clear();
    ASSERT_TRUE(ReadDeckFile(temp / "tables.bqt", tables, &error, &notes)) << error;
    ASSERT_EQ(tables.StepCount, 2);
    EXPECT_TRUE(tables.Table3.empty());
    ASSERT_EQ(tables.Table4.size(), 2u);
    EXPECT_EQ(tables.Table4[1].Values[ValueQ], 2);
    ASSERT_EQ(tables.Table5.size(), 2u);
    EXPECT_EQ(tables.Table5[1].Step, 2);
    EXPECT_EQ(tables.Table5[1].CurveQ[1], -20);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("ligne 11, étape n°2 : les déformées et tangentes sont conservées"), std::string::npos)
        << notes[0];
    EXPECT_EQ(DeckLines(tables)[9], "    2     B") << "the fourth card counted is the next problem card";
    tables.KeptTexts = {};
    ASSERT_TRUE(WriteDeckFile(tables, temp / "tables-own-forms.bqt", &error)) << error;
    EXPECT_EQ(stationTable(temp / "tables-own-forms.bqt"), expectedTables);
}

}  // namespace

// The real engine on the sample pile with a head load of 1.5E+302 (line 7): beyond the single
// precision its figures read, so it refuses the deck, naming the card and field; Brisquet's message
// gives the engine's own reason, then names the listing it wrote, and shows no figure.
TEST(RunCommand, TheRealEnginesReasonForAFailedRunIsShown)
{
    const char* engine = std::getenv("CALCUL_QESH");
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_TRUE(engine != nullptr && source != nullptr);
    RunFixture f;
    f.settings.engine = engine;
    DeckTables tables;
    std::string error;
    ASSERT_TRUE(ReadDeckFile(fs::path(source) / "examples/qesh/pieu-lateral.bqt", tables, &error)) << error;
    ASSERT_EQ(tables.Table4.size(), 2u);
    ASSERT_EQ(tables.Table4[1].Values[ValueQ], 150);
    tables.Table4[1].Values[ValueQ] = 1.5e302;
    tables.KeptTexts = {};
    TestDocument document(tables, f.temp / "pieu.bqt");
    platform::SystemProcessRunner runner;
    EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::EngineFailed);
    ASSERT_EQ(f.messages.ShownTexts().size(), 1u);
    EXPECT_EQ(f.messages.ShownTexts()[0],
              "Le calcul a échoué (code 1).\ncalcul-qesh : Erreur dans les donnees, ligne 7, colonnes 31-40 (TABLE 4, "
              "carte 2, Q) : la valeur 1.5e+302 a la station 0 depasse la simple precision des figures (3.4E+38). "
              "Consultez le listing " +
                  (f.temp / "pieu.ls1").string() + ".");
    EXPECT_FALSE(fs::exists(f.settings.runFolder / "brisqtemp.gra1"));
    EXPECT_FALSE(fs::exists(f.settings.runFolder / "calcul-qesh.err"));
}

// Two windows run at once, each a deck never saved: each window's deck, listing, qesh.fic and
// figures are its own. Before, both decks were the work folder's sans-nom.bqt and both runs met in
// the one qesh.fic and pair of figures: a window could compute and show the other's deck.
TEST(RunCommand, TwoWindowsRunningAtOnceReadOnlyTheirOwnFiles)
{
    const char* engine = std::getenv("CALCUL_QESH");
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_TRUE(engine != nullptr && source != nullptr);
    platform::testing::TempFolder temp;
    const fs::path work = temp / "work";
    fs::create_directories(work);

    // Both runs wait for each other before their engine starts and again while their viewer looks,
    // so that both decks, both listings and both pairs of figures are there at once.
    std::mutex mutex;
    std::condition_variable changed;
    int arrived[2] = {0, 0};
    auto meet = [&](int stage) {
        std::unique_lock<std::mutex> lock(mutex);
        ++arrived[stage];
        changed.notify_all();
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return arrived[stage] == 2; });
    };

    struct Window {
        std::string title;
        DeckTables tables;
        platform::RunFolder folder;
        RunSettings settings;
        RunOutcome outcome = RunOutcome::FileError;
        std::string viewerSaw;  // what the viewer found in its folder, or why it did not
    };
    Window windows[2];
    for (int w = 0; w < 2; ++w) {
        Window& window = windows[w];
        window.title = w == 0 ? "Fenetre A : pieu de 10 m" : "Fenetre B : pieu de 10 m";
        std::string error;
        ASSERT_TRUE(ReadDeckFile(fs::path(source) / "examples/qesh/pieu-lateral.bqt", window.tables, &error)) << error;
        window.tables.DeckTitle = window.title;
        ASSERT_TRUE(window.folder.Make(work));
        window.settings.workFolder = work;
        window.settings.runFolder = window.folder.Path();
        window.settings.engine = engine;
        window.settings.viewer = "/suite/res-qesh.orv";
        window.settings.settingsFile = temp / "Brisquet.ini";
    }
    ASSERT_NE(windows[0].folder.Path(), windows[1].folder.Path());

    auto run = [&](Window& window) {
        platform::FakeProcessRunner runner;
        runner.SetHandler([&](const platform::ProcessRequest& request) {
            platform::FakeProcessRunner::Outcome outcome;
            if (request.program == window.settings.engine) {
                meet(0);
                const platform::ProcessResult ran = platform::SystemProcessRunner().Run(request);
                outcome.exitCode = ran.ExitedWithZero() ? 0 : 1;
                return outcome;
            }
            if (!meet(1))
                window.viewerSaw = "the other window's run did not reach its viewer";
            // The viewer of this window: the folder it is given, its qesh.fic, the figures there.
            const fs::path folder = request.arguments.at(0);
            std::vector<std::string> fic;
            platform::ReadTextLines(folder / "qesh.fic", platform::TextEncoding::Utf8, fic);
            const std::string deck = fic.empty() ? std::string() : fic[0];
            std::string listing;
            platform::ReadTextLines(fs::path(deck).replace_extension("ls1"), platform::TextEncoding::Windows1252, fic);
            for (const std::string& line : fic)
                listing += line + "\n";
            window.viewerSaw += "deck " + deck + "; deck title: " + (ReadAll(deck).rfind(window.title + "\n", 0) == 0 ? "own" : "other") +
                                "; listing title: " + (listing.find(window.title) != std::string::npos ? "own" : "other") +
                                "; results figure title: " +
                                (ReadAll(folder / "brisqtemp.gra2").find(window.title) != std::string::npos ? "own" : "other");
            return outcome;
        });
        TestDocument document(window.tables, fs::path());
        window.outcome = RunCalculation(window.tables, document, window.settings, runner);
    };
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    std::thread other([&] { run(windows[1]); });
    run(windows[0]);
    other.join();

    for (const Window& window : windows) {
        EXPECT_EQ(window.outcome, RunOutcome::Shown) << window.title;
        const fs::path deck = window.folder.Path() / "sans-nom.bqt";
        EXPECT_EQ(window.viewerSaw,
                  "deck " + deck.string() + "; deck title: own; listing title: own; results figure title: own")
            << window.title;
        // The deck never saved and its listings stay in the window's folder; the figures go.
        EXPECT_TRUE(fs::exists(deck.parent_path() / "sans-nom.ls1")) << window.title;
        EXPECT_FALSE(fs::exists(window.folder.Path() / "brisqtemp.gra2")) << window.title;
    }
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_FALSE(fs::exists(work / "sans-nom.bqt"));
}

// The engine names the listing's columns and notices as the listing prints them, in English, inside
// its French reason: the box says each in the messages' words (French here, English in the English
// texts), the rest of the reason as the engine words it.
TEST(RunCommand, TheListingsNamesInTheEnginesReasonAreSaidInTheMessagesWords)
{
    const struct {
        const char* language;
        const char* said;
        const char* shown;  // what the box gives of the reason
    } cases[] = {
        {"FR.lng",
         "probleme 1 non converge : la deflexion depasse 0.1 (MAX ALLOWABLE DEFL) en 17 stations (listing : MAX "
         "ALLOWABLE DEFLECTION EXCEEDED a l iteration 2)",
         "probleme 1 non converge : la deflexion depasse 0.1 (déflexion maximale admise) en 17 stations (listing : "
         "déflexion maximale admise dépassée a l iteration 2)"},
        {"FR.lng",
         "probleme 1 non converge : a l iteration 2, la derniere permise, 5 stations ne sont pas fermees a 1e-06 pres "
         "(DEFL CLOSURE TOL), aucun equilibre trouve (listing : SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE a "
         "l iteration 2)",
         "probleme 1 non converge : a l iteration 2, la derniere permise, 5 stations ne sont pas fermees a 1e-06 pres "
         "(tolérance de fermeture des déflexions), aucun equilibre trouve (listing : itérations non fermées à la "
         "tolérance donnée a l iteration 2)"},
        {"FR.lng", "probleme 3 non converge : DEFLECTION OFF Q - W CURVES, MAX ALLOWABLE DEFL 2",
         "probleme 3 non converge : déflexion hors des points des courbes Q - W, déflexion maximale admise 2"},
        {"FR.lng", "probleme 1 non converge : les appuis ne reprennent pas la charge (0 %)",
         "probleme 1 non converge : les appuis ne reprennent pas la charge (0 %)"},
        {"EN.lng", "probleme 1 non converge : la deflexion depasse 0.1 (MAX ALLOWABLE DEFL) en 17 stations",
         "probleme 1 non converge : la deflexion depasse 0.1 (maximum allowable deflection) en 17 stations"},
    };
    for (const auto& c : cases) {
        RunFixture f;
        platform::testing::SuiteLanguage language{c.language};
        ASSERT_TRUE(language.Read()) << c.language;
        DeckTables tables = samples::ThreeSteps();
        TestDocument document(tables, f.temp / "poutre.bqt");
        const fs::path listing = f.temp / "poutre.ls1";
        platform::FakeProcessRunner runner;
        runner.SetHandler([&](const platform::ProcessRequest& request) {
            std::ofstream(listing, std::ios::binary) << "     TABLE 7 - RESULTS -- ITERATION 2\r\n";
            std::ofstream(request.standardError) << "calcul-qesh: " << c.said << "\n";
            return platform::FakeProcessRunner::Outcome{2};
        });
        EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::NotConverged) << c.said;
        ASSERT_EQ(f.messages.ShownTexts().size(), 1u) << c.said;
        const std::string box = f.messages.ShownTexts()[0];
        const std::string framing = std::string(c.language) == "EN.lng" ? "\ncalcul-qesh: " : "\ncalcul-qesh : ";
        EXPECT_NE(box.find(framing + c.shown + ".\n"), std::string::npos) << box;
    }
}

namespace {

// What the real engine says on its error stream of the deck at `deck`, run by itself in `folder`.
std::string EngineSays(const char* engine, const fs::path& deck, const fs::path& folder)
{
    platform::ProcessRequest request;
    request.program = engine;
    request.arguments = {deck.string()};
    request.workingDirectory = folder;
    request.standardError = folder / "dit.err";
    const platform::ProcessResult ran = platform::SystemProcessRunner().Run(request);
    EXPECT_EQ(ran.exitCode, 2) << deck;
    std::string said;
    EXPECT_TRUE(platform::ReadFileBytes(folder / "dit.err", said));
    while (!said.empty() && (said.back() == '\n' || said.back() == '.'))
        said.pop_back();
    EXPECT_EQ(said.rfind("calcul-qesh: ", 0), 0u) << said;
    return said.substr(std::string("calcul-qesh: ").size());
}

}  // namespace

// The real engine on failing decks of the sample pile: allowed two iterations (it closes at the
// third); under H 2175 kN and T 725 kN.m with an allowable deflection of 1000, which its supports
// cannot carry (0.7467472 of the loads at most, the pile turning about station 31: 74.68 %, Q =
// 1624.2 kN rounded up); under H 1500 kN with an allowable deflection of 0.1, which
// the equilibrium under the whole load passes at 17 stations (0.491302 at the head). The box gives
// what the engine says of each, the listing's English names in the messages' words, not the listing's
// notices of the last iteration (41 stations, not closed; 6 stations); no figure is shown.
TEST(RunCommand, TheRealEnginesReasonIsTheBoxs)
{
    const char* engine = std::getenv("CALCUL_QESH");
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_TRUE(engine != nullptr && source != nullptr);
    const struct {
        const char* what;
        int iterations;
        double allowable, h, t;
        std::vector<const char*> figures;  // in the engine's reason
        std::vector<const char*> notices;  // of the listing's last iteration, no reason
    } cases[] = {
        {"two iterations", 2, 1, 150, 50, {}, {}},
        {"supports that cannot carry the load", 200, 1000, 2175, 725, {"74.68 %", "1624.2"}, {"41 stations"}},
        {"an allowable deflection passed", 200, 0.1, 1500, 50, {"17 stations", "0.491302"}, {"6 stations"}},
    };
    // The listing's names as the engine quotes them, and the French words the box gives for them.
    const std::pair<const char*, const char*> names[] = {
        {"SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE", "itérations non fermées à la tolérance donnée"},
        {"MAX ALLOWABLE DEFLECTION EXCEEDED", "déflexion maximale admise dépassée"},
        {"DEFLECTION OFF Q - W CURVES", "déflexion hors des points des courbes Q - W"},
        {"MAX ALLOWABLE DEFL", "déflexion maximale admise"},
        {"DEFL CLOSURE TOL", "tolérance de fermeture des déflexions"},
    };
    for (const auto& c : cases) {
        RunFixture f;
        f.settings.engine = engine;
        DeckTables tables;
        std::string error;
        ASSERT_TRUE(ReadDeckFile(fs::path(source) / "examples/qesh/pieu-lateral.bqt", tables, &error)) << error;
        ASSERT_EQ(tables.Control(1)[MaxIterations], 200);
        ASSERT_EQ(tables.Table4[1].Values[ValueQ], 150);
        tables.Control(1)[MaxIterations] = c.iterations;
        tables.Table2[0].MaxDeflection = c.allowable;
        tables.Table4[1].Values[ValueQ] = c.h;
        tables.Table4[1].Values[ValueT] = c.t;
        tables.KeptTexts = {};
        ASSERT_TRUE(WriteDeckFile(tables, f.temp / "seul.bqt", &error)) << error;
        const std::string said = EngineSays(engine, f.temp / "seul.bqt", f.temp.Path());
        for (const char* figure : c.figures)
            EXPECT_NE(said.find(figure), std::string::npos) << c.what << ": " << said;
        std::string inWords = said;
        for (const auto& [name, words] : names) {
            for (std::size_t at = inWords.find(name); at != std::string::npos; at = inWords.find(name, at))
                inWords.replace(at, std::strlen(name), words);
        }

        TestDocument document(tables, f.temp / "pieu.bqt");
        platform::SystemProcessRunner runner;
        EXPECT_EQ(RunCalculation(tables, document, f.settings, runner), RunOutcome::NotConverged) << c.what;
        EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{NotConvergedBox(inWords, f.temp / "pieu.ls1")})
            << c.what;
        for (const char* notice : c.notices)
            EXPECT_EQ(f.messages.ShownTexts()[0].find(notice), std::string::npos) << c.what << ": " << notice;
        EXPECT_FALSE(fs::exists(f.temp / "pieu.ls3")) << c.what;
        EXPECT_FALSE(fs::exists(f.settings.runFolder / "brisqtemp.gra1")) << c.what;
        EXPECT_FALSE(fs::exists(f.settings.runFolder / "calcul-qesh.err")) << c.what;
    }
}

namespace {

// Every deck Brisquet writes runs in the real engine, as saved and as another program or a copy
// leaves it (CR LF line ends, no line end after the last card, empty lines after it): the shipped
// decks written in Brisquet's own forms (none of the cards kept as read), the documents of every
// card kind (a slope, a deflection and both, E and B, a varying range, a twelve-point curve over
// two cards, a symmetric curve, held tables), and a deck at the document's limits (1200
// increments, curves of 50 points, loads and rigidities of 10^9, values of zero "not used").
// Each exits 0 with its station table, holds no field of asterisks, and every form gives the
// table of the deck as written.
TEST(RunCommand, EveryDeckBrisquetWritesRunsInTheRealEngineInEveryForm)
{
    const char* engine = std::getenv("CALCUL_QESH");
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_TRUE(engine != nullptr && source != nullptr);
    platform::testing::TempFolder temp;
    struct Run {
        bool ok = false;
        std::string table, listing;
    };
    auto run = [&](const std::string& name, const std::string& bytes) {
        Run r;
        const fs::path deck = temp / (name + ".bqt");
        std::string error;
        EXPECT_TRUE(platform::WriteFileAtomically(deck, bytes, &error)) << error;
        platform::ProcessRequest request;
        request.program = engine;
        request.arguments = {deck.string()};
        request.workingDirectory = temp.Path();
        request.environment = {{"FORT96", (temp / "f1").string()}, {"FORT97", (temp / "f2").string()}};
        r.ok = platform::SystemProcessRunner().Run(request).ExitedWithZero();
        r.table = ReadAll(temp / (name + ".ls3"));
        r.listing = ReadAll(temp / (name + ".ls1"));
        return r;
    };

    std::vector<std::pair<std::string, DeckTables>> documents;
    for (const auto& entry : fs::directory_iterator(fs::path(source) / "examples/qesh")) {
        DeckTables t;
        std::string error;
        ASSERT_TRUE(ReadDeckFile(entry.path(), t, &error)) << entry.path() << ": " << error;
        t.KeptTexts = {};
        documents.emplace_back(entry.path().stem().string(), t);
    }
    ASSERT_GE(documents.size(), 3u);
    // The sample's curve pushes the beam the further it moves (Q rising with W from the origin): the
    // beam gives way from its equilibrium, and the engine refuses such a result. Run with the curve
    // resisting (its Q negated), here and in the deck at the limits.
    DeckTables everyTable = samples::OneStepOfEveryTable();
    for (double& q : everyTable.Table5[0].CurveQ) q = -q;
    documents.emplace_back("every-table", everyTable);
    // The third step of the sample puts a couple on the head of a beam that has no stiffness (its F
    // is never given): nothing carries it, and the engine refuses such a result. Run without it, and
    // with the curve of its second step resisting (it pushes the beam more than the springs hold it,
    // so that the beam gives way from its equilibrium).
    DeckTables threeSteps = samples::ThreeSteps();
    for (StiffnessLoadEntry& entry : threeSteps.Table4)
        if (entry.Step == 3) entry.Values[ValueT] = 0.0;
    for (double& q : threeSteps.Table5[0].CurveQ) q = -q;
    documents.emplace_back("three-steps", threeSteps);
    DeckTables limits = samples::OneStepOfEveryTable();
    limits.Control(1)[CardsTable5] = 6;
    limits.Table2[0].IncrementCount = kMaxIncrements;
    limits.Table2[0].IncrementLength = 0.05;
    limits.Table3[0].Station = kMaxIncrements;
    limits.Table4[1].ToStation = kMaxIncrements;
    limits.Table4[1].Values[ValueF] = 1e9;
    limits.Table4[1].Values[ValueQ] = -1e9;
    limits.Table4[1].Values[ValueP] = 0;
    limits.Table4[1].Given[ValueP] = 1;
    SupportCurveEntry& curve = limits.Table5[0];
    curve.ToStation = kMaxIncrements;
    curve.PointCount = kMaxCurvePoints;
    for (std::size_t i = 0; i < kMaxCurvePoints; ++i) {
        curve.CurveQ[i] = -2e7 * static_cast<double>(i);
        curve.CurveW[i] = 0.002 * static_cast<double>(i);
    }
    SupportCurveEntry mirrored = curve;
    mirrored.Symmetric = 1;
    limits.Table5.push_back(mirrored);
    documents.emplace_back("limits", limits);

    for (const auto& [name, tables] : documents) {
        std::string text;
        for (const std::string& line : DeckLines(tables))
            text += platform::Utf8ToWindows1252(line) + "\n";
        const Run written = run(name, text);
        EXPECT_TRUE(written.ok) << name << "\n" << written.listing.substr(0, 2000);
        EXPECT_FALSE(written.table.empty()) << name;
        EXPECT_EQ(written.listing.find("**********"), std::string::npos) << name;
        {
            // The viewer opens the two figures as Brisquet leaves them for it.
            const fs::path input = temp / ("figures-" + name);
            fs::create_directories(input / "settings");
            fs::copy_file(temp / "f1", input / "brisqtemp.gra1");
            fs::copy_file(temp / "f2", input / "brisqtemp.gra2");
            ASSERT_TRUE(platform::WriteTextLines(input / "qesh.fic", QeshFicLines((temp / (name + ".bqt")).string()),
                                                 {platform::TextEncoding::Windows1252, false, platform::LineEnd::CrLf}));
            platform::RecordingUserMessages messages;
            platform::ScopedUserMessages use(messages);
            resqesh::CFeldrinDoc doc({input, input / "settings"});
            EXPECT_EQ(doc.Load(), std::nullopt) << name << ": " << (messages.Shown().empty() ? "" : messages.Shown()[0].text);
        }
        for (const auto& [form, bytes] : platform::testing::CopyForms(text)) {
            const Run r = run(name + "-other", bytes);
            EXPECT_TRUE(r.ok) << name << ", " << form << "\n" << r.listing.substr(0, 2000);
            EXPECT_EQ(r.table, written.table) << name << ", " << form;
        }
    }
}

}  // namespace
