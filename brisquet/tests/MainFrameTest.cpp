#include "brisquet/qt/MainFrame.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QMenuBar>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "brisquet/DeckFile.h"
#include "brisquet/qt/DialogRunner.h"
#include "brisquet/qt/MainInputDialog.h"
#include "brisquet/qt/StationDialog.h"
#include "brisquet/tests/QtSupport.h"
#include "brisquet/tests/SampleTables.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/ReadFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/SuiteLanguage.h"
#include "platform/core/tests/TempFolder.h"
#include "platform/qt/LockIndicators.h"
#include "platform/qt/QtTranslations.h"

namespace {

using namespace brisquet;
using namespace brisquet::qttest;
namespace fs = std::filesystem;

fs::path Sample(const char* name)
{
    return fs::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples" / "qesh" / name;
}

struct Frame {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    DeckTables tables;
    QeshmoreDoc doc{tables};
    MainFrame frame{doc};
    DialogRunner saved = Dialogs();
    Frame()
    {
        doc.OnNewDocument();
        // No real modal dialog in these tests: a test sets the ones it drives.
        Dialogs() = DialogRunner{
            [](DeckTables&, QWidget*) { return Unexpected("131"); },
            [](DeckTables&, QWidget*) { return Unexpected("130"); },
            [](WorkingCopy&, int, QWidget*) { return Unexpected("132"); },
            [](WorkingCopy&, int, QWidget*) { return Unexpected("133"); },
            [](WorkingCopy&, int, QWidget*) { return Unexpected("137"); },
            [](ValueEdit&, QWidget*) { return Unexpected("138"); },
            [](CurveEdit&, QWidget*) { return Unexpected("136"); },
            [](Overlap&, QWidget*) { return Unexpected("139"); },
        };
    }
    static bool Unexpected(const char* dialog)
    {
        ADD_FAILURE() << "dialog " << dialog << " opened";
        return false;
    }
    ~Frame() { Dialogs() = saved; }
};

TEST(MainFrame, MenusAndShortcutsAsTheUserSeesThem)
{
    Frame f;
    QStringList menus;
    for (QAction* a : f.frame.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Fichier", "&Préparation des données", "Calcul", "&Affichage", "&?"}));
    EXPECT_EQ(f.frame.Action("new")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(f.frame.Action("open")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(f.frame.Action("save")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(f.frame.Action("32772")->statusTip(), QStringLiteral("Préparation des données"));
    EXPECT_EQ(f.frame.Action("32773")->text(), QStringLiteral("Lancer le calcul"));
    EXPECT_EQ(f.frame.windowTitle(), QStringLiteral("Sans titre - Brisquet"));
    f.frame.resize(900, 600);
    Screenshot(&f.frame, "main-window");
}

// "Données", then « Caractéristiques géotechniques du sol et de la poutre » for step 1: `edit` acts in
// the station dialog, which is then closed with OK, and so is the main input dialog; `steps`, when
// given, receives the number of steps the main input dialog showed.
void ThroughTheStationDialog(MainFrame& frame, std::function<void(StationDialog&)> edit, int* steps = nullptr)
{
    Dialogs().data = [edit, steps](DeckTables& tables, QWidget* parent) {
        MainInputDialog dialog(tables, parent);
        if (steps != nullptr)
            *steps = dialog.Input().StepCount();
        Dialogs().stations = [edit](WorkingCopy& copy, int step, QWidget* p) {
            StationDialog stations(copy, step, p);
            stations.show();
            edit(stations);
            Click(&stations, "ok");
            return stations.result() == QDialog::Accepted;
        };
        ClickId(&dialog, 1008);
        Click(&dialog, "ok");
        return dialog.result() == QDialog::Accepted;
    };
    frame.Action("32772")->trigger();
}

// The sample opened, a rigidity set on stations 3 to 5 in the station dialog through the main
// input dialog, saved and reopened: the same tables.
TEST(MainFrame, RangeSetInTheStationDialogSurvivesSaveAndReopen)
{
    Frame f;
    platform::testing::TempFolder temp;
    ASSERT_TRUE(f.frame.OpenDocumentFile(Sample("semelle-phases.bqt")));
    EXPECT_EQ(f.tables.StepCount, 3);
    int stepsShown = 0;
    ThroughTheStationDialog(
        f.frame,
        [](StationDialog& stations) {
            stations.findChild<QComboBox*>(QStringLiteral("c1016"))->setCurrentIndex(KindRigidity);
            Dialogs().value = [](ValueEdit& edit, QWidget*) {
                // Opened on the rigidity of the whole beam, narrowed to the stations picked.
                EXPECT_EQ(edit.from, 0);
                EXPECT_EQ(edit.to, 40);
                edit.from = 3;
                edit.to = 5;
                edit.start = edit.end = 2.5e5;
                return true;
            };
            const double x3 = stations.Editor().StationX(3) + 2, x5 = stations.Editor().StationX(5) + 2;
            QTest::mousePress(stations.Beam(), Qt::LeftButton, {}, QPoint(static_cast<int>(x3), 107));
            QTest::mouseRelease(stations.Beam(), Qt::LeftButton, {}, QPoint(static_cast<int>(x5), 107));
        },
        &stepsShown);
    EXPECT_EQ(stepsShown, 3);
    EXPECT_TRUE(f.doc.IsModified());
    const auto given = std::find_if(f.tables.Table4.begin(), f.tables.Table4.end(), [](const StiffnessLoadEntry& e) {
        return e.FromStation == 3 && e.ToStation == 5 && e.Given[ValueF] && e.Values[ValueF] == 2.5e5;
    });
    ASSERT_NE(given, f.tables.Table4.end());

    f.frame.chooseSaveFile = [&](const fs::path&) { return temp / "semelle"; };
    ASSERT_TRUE(f.frame.OnFileSaveAs());
    EXPECT_EQ(f.doc.PathName(), temp / "semelle.bqt");
    DeckTables reopened;
    QeshmoreDoc again(reopened);
    ASSERT_TRUE(again.OpenDocument(temp / "semelle.bqt"));
    EXPECT_TRUE(reopened == f.tables);
}

// The sample with its card of the beam and soil from station -1 (line 6, columns 6-10), which
// calcul-qesh reads as a station: opened, the station dialog and the main input dialog closed with
// OK and nothing changed (the document is not marked changed), saved with Ctrl+S. The deck keeps its bytes, its card among them (it was
// saved without it and with table 1 counting one card, and the engine then computed every
// deflection and moment of step 1 as 0).
TEST(MainFrame, ADeckOpenedAndSavedThroughTheDialogsKeepsEveryCard)
{
    Frame f;
    platform::testing::TempFolder temp;
    std::string bytes, error;
    ASSERT_TRUE(platform::ReadFileBytes(Sample("semelle-phases.bqt"), bytes, &error)) << error;
    const std::string card = "\n         0   40     5.000E-001";
    ASSERT_NE(bytes.find(card), std::string::npos);
    bytes.replace(bytes.find(card), card.size(), "\n        -1   40     5.000E-001");
    const fs::path deck = temp / "semelle-moins-un.bqt";
    ASSERT_TRUE(platform::WriteFileAtomically(deck, bytes, &error)) << error;
    ASSERT_TRUE(f.frame.OpenDocumentFile(deck));
    ThroughTheStationDialog(f.frame, [](StationDialog&) {});
    EXPECT_FALSE(f.doc.IsModified()) << "the dialogs left as they were change nothing";
    f.frame.Action("save")->trigger();
    EXPECT_FALSE(f.doc.IsModified());
    std::string saved;
    ASSERT_TRUE(platform::ReadFileBytes(deck, saved, &error)) << error;
    EXPECT_EQ(saved, bytes);
    EXPECT_TRUE(f.messages.ShownTexts().empty());
}

// "Enregistrer sous" proposes a new deck in the home folder while no deck was opened, not in the
// folder the program was started from.
TEST(MainFrame, SaveAsProposesANewDeckInTheHomeFolder)
{
    Frame f;
    fs::path proposed;
    f.frame.chooseSaveFile = [&](const fs::path& start) {
        proposed = start;
        return fs::path();
    };
    EXPECT_FALSE(f.frame.OnFileSaveAs());
    EXPECT_EQ(proposed, platform::HomeFolder() / "Sans titre.bqt");
}

// The title and filters of the file boxes, the menus and the question about unsaved changes are the
// language file's: the French one, as Brisquet runs, and another one put in its place.
TEST(MainFrame, FileBoxesMenusAndQuestionsSpeakTheLanguageFile)
{
    struct Case {
        const char* file;
        QString openTitle, saveTitle;
        QStringList openFilters, saveFilters;
        QStringList menus;
        std::string question;
        QString windowTitle;
    };
    const Case cases[] = {
        {"FR.lng", "Ouvrir", "Enregistrer sous",
         {"Fichiers Brisquet (*.bqt)", "Anciens fichiers Brisquet(*.dat)"}, {"Fichiers Brisquet (*.bqt)"},
         {"&Fichier", "&Préparation des données", "Calcul", "&Affichage", "&?"},
         "Enregistrer les modifications apportées à Sans titre ?", "Sans titre - Brisquet"},
        {"EN.lng", "Open", "Save As", {"Brisquet files (*.bqt)", "Old Brisquet files (*.dat)"}, {"Brisquet files (*.bqt)"},
         {"&File", "&Data preparation", "Calculation", "&View", "&?"}, "Save the changes made to Untitled?",
         "Untitled - Brisquet"},
    };
    for (const Case& c : cases) {
        platform::testing::SuiteLanguage language{c.file};
        ASSERT_TRUE(language.Read()) << c.file;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use{messages};
        DeckTables tables;
        QeshmoreDoc doc{tables};
        doc.OnNewDocument();
        MainFrame frame{doc};
        QStringList menus;
        for (QAction* a : frame.menuBar()->actions())
            menus << a->text();
        EXPECT_EQ(menus, c.menus) << c.file;
        EXPECT_EQ(frame.windowTitle(), c.windowTitle) << c.file;
        // Each box as it opens: its title and filters, then given up.
        QString title;
        QStringList filters;
        const auto look = [&] {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                title = box->windowTitle();
                filters = box->nameFilters();
                box->reject();
            });
        };
        look();
        EXPECT_TRUE(frame.chooseOpenFile(QString()).isEmpty());
        EXPECT_EQ(title, c.openTitle) << c.file;
        EXPECT_EQ(filters, c.openFilters) << c.file;
        look();
        EXPECT_TRUE(frame.chooseSaveFile(platform::HomeFolder() / "pieu.bqt").empty());
        EXPECT_EQ(title, c.saveTitle) << c.file;
        EXPECT_EQ(filters, c.saveFilters) << c.file;
        // A changed document asked about as the window closes; Cancel keeps it open.
        doc.SetModifiedFlag();
        messages.QueueAnswer(platform::MessageAnswer::Cancel);
        EXPECT_FALSE(frame.close());
        ASSERT_EQ(messages.ShownTexts().size(), 1u);
        EXPECT_EQ(messages.ShownTexts().front(), c.question) << c.file;
    }
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
}

// A deck whose name holds a byte that is not UTF-8 (made in another locale): "Enregistrer sous"
// accepted as proposed saves under that very name, not under the name Qt's text makes of it.
TEST(MainFrame, SaveAsAcceptedAsProposedKeepsTheNamesBytes)
{
    Frame f;
    platform::testing::TempFolder temp;
    const fs::path deck = temp / "pi\xe9u.bqt";
    fs::copy_file(Sample("pieu-lateral.bqt"), deck);
    ASSERT_TRUE(f.frame.OpenDocumentFile(deck));
    f.frame.chooseSaveFile = [](const fs::path& start) { return start; };
    ASSERT_TRUE(f.frame.OnFileSaveAs());
    EXPECT_EQ(f.doc.PathName(), deck);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), {}), 1) << "no second deck under another name";
}

// A deck the user write-protected (chmod a-w) is not replaced by "Enregistrer": the save says so and
// offers "Enregistrer sous"; No writes nothing. It was replaced, its mode kept.
TEST(MainFrame, AWriteProtectedDeckIsNotReplacedAndSaveAsIsOffered)
{
    Frame f;
    platform::testing::TempFolder temp;
    const fs::path deck = temp / "semelle.bqt";
    fs::copy_file(Sample("semelle-phases.bqt"), deck);
    fs::permissions(deck, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(f.frame.OpenDocumentFile(deck));
    const std::string bytes = [&] {
        std::string b;
        EXPECT_TRUE(platform::ReadFileBytes(deck, b));
        return b;
    }();
    int boxes = 0;
    f.frame.chooseSaveFile = [&](const fs::path&) {
        ++boxes;
        return temp / "copie.bqt";
    };
    struct Case {
        platform::MessageAnswer answer;
        bool saved;
    };
    for (const Case& c : {Case{platform::MessageAnswer::No, false}, Case{platform::MessageAnswer::Yes, true}}) {
        f.doc.SetModifiedFlag();
        f.messages.Clear();
        f.messages.QueueAnswer(c.answer);
        boxes = 0;
        EXPECT_EQ(f.frame.OnFileSave(), c.saved);
        ASSERT_FALSE(f.messages.Shown().empty());
        EXPECT_EQ(f.messages.Shown().front().textId, 51401);
        EXPECT_EQ(boxes, c.saved ? 1 : 0);
        std::string now;
        ASSERT_TRUE(platform::ReadFileBytes(deck, now));
        EXPECT_EQ(now, bytes);
        EXPECT_EQ(f.doc.PathName(), c.saved ? temp / "copie.bqt" : deck);
    }
    EXPECT_TRUE(fs::is_regular_file(temp / "copie.bqt"));
}

// A deck saved into a folder the user may not write (one nobody may write): the save says so and
// offers "Enregistrer sous"; No writes nothing, Yes saves under the name chosen.
TEST(MainFrame, ASaveIntoAFolderTheUserMayNotWriteOffersSaveAs)
{
    Frame f;
    platform::testing::TempFolder temp;
    const fs::path closed = temp / "ferme";
    fs::create_directories(closed);
    fs::copy_file(Sample("semelle-phases.bqt"), closed / "semelle.bqt");
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(f.frame.OpenDocumentFile(closed / "semelle.bqt"));
    int boxes = 0;
    f.frame.chooseSaveFile = [&](const fs::path&) {
        ++boxes;
        return temp / "copie.bqt";
    };
    for (const platform::MessageAnswer answer : {platform::MessageAnswer::No, platform::MessageAnswer::Yes}) {
        f.doc.SetModifiedFlag();
        f.messages.Clear();
        f.messages.QueueAnswer(answer);
        boxes = 0;
        EXPECT_EQ(f.frame.OnFileSave(), answer == platform::MessageAnswer::Yes);
        ASSERT_FALSE(f.messages.Shown().empty());
        EXPECT_EQ(f.messages.Shown().front().textId, 52300);
        EXPECT_EQ(boxes, answer == platform::MessageAnswer::Yes ? 1 : 0);
    }
    EXPECT_EQ(f.doc.PathName(), temp / "copie.bqt");
    EXPECT_TRUE(fs::is_regular_file(temp / "copie.bqt"));
    fs::permissions(closed, fs::perms::owner_all);
}

// Starts real programs and keeps how each ended.
class WatchingRunner : public platform::SystemProcessRunner {
public:
    struct Run {
        platform::ProcessRequest request;
        platform::ProcessResult result;
    };
    std::unique_ptr<platform::RunningProcess> Start(const platform::ProcessRequest& request, std::string* error,
                                                    int* errorNumber = nullptr) override
    {
        if (window != nullptr)
            titles.push_back(window->windowTitle());
        auto process = SystemProcessRunner::Start(request, error, errorNumber);
        if (!process)
            return nullptr;
        process->Wait();
        runs.push_back({request, process->Result()});
        return process;
    }
    std::vector<Run> runs;
    QWidget* window = nullptr;
    std::vector<QString> titles;  // the window's title as each program started
};

// "Lancer le calcul" with the real engine and viewer, the viewer ending as soon as it is up.
void RunWithTheRealPrograms(MainFrame& frame, WatchingRunner& runner)
{
    platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
    setenv("RES_QESH_QUIT_AFTER_START", "1", 1);
    frame.OnRunCalculation();
    unsetenv("RES_QESH_QUIT_AFTER_START");
    platform::SetCurrentProcessRunner(previous);
}

TEST(MainFrame, RunsTheEngineThenTheViewerOnTheSavedDeck)
{
    Frame f;
    platform::testing::TempFolder temp;
    fs::copy_file(Sample("pieu-lateral.bqt"), temp / "pieu.bqt");
    ASSERT_TRUE(f.frame.OpenDocumentFile((temp / "pieu.bqt")));
    EXPECT_TRUE(f.messages.Shown().empty());
    // Edits not yet saved are part of the run.
    Dialogs().title = [](DeckTables& tables, QWidget*) {
        tables.DeckTitle = "Pieu relu";
        tables.DeckComment = "H = 150 kN, M = 50 kN.m";
        return true;
    };
    f.frame.Action("32771")->trigger();
    EXPECT_EQ(f.frame.windowTitle(), QStringLiteral("pieu.bqt* - Brisquet"));
    WatchingRunner runner;
    runner.window = &f.frame;
    platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
    setenv("RES_QESH_QUIT_AFTER_START", "1", 1);
    f.frame.OnRunCalculation();
    unsetenv("RES_QESH_QUIT_AFTER_START");
    platform::SetCurrentProcessRunner(previous);
    EXPECT_TRUE(f.messages.Shown().empty()) << f.messages.Shown()[0].text;
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[0].request.program.filename(), "calcul-qesh.qsh");
    EXPECT_TRUE(runner.runs[0].result.ExitedWithZero());
    EXPECT_EQ(runner.runs[1].request.program.filename(), "res-qesh.orv");
    EXPECT_TRUE(runner.runs[1].result.ExitedWithZero()) << "the viewer found both figures and qesh.fic";
    // The deck saved by the run is no longer shown modified, from the engine's start on.
    EXPECT_EQ(runner.titles, (std::vector<QString>{QStringLiteral("pieu.bqt - Brisquet"), QStringLiteral("pieu.bqt - Brisquet")}));
    EXPECT_EQ(f.frame.windowTitle(), QStringLiteral("pieu.bqt - Brisquet"));
    const fs::path work = platform::DataHome() / "ORVA" / "Brisquet";
    EXPECT_FALSE(fs::exists(work / "brisqtemp.gra1"));
    EXPECT_FALSE(fs::exists(work / "brisqtemp.gra2"));
    EXPECT_EQ(fs::status(work).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(temp / "pieu.ls1"));
    EXPECT_FALSE(f.doc.IsModified());
    DeckTables saved;
    ASSERT_TRUE(ReadDeckFile(temp / "pieu.bqt", saved, nullptr));
    EXPECT_EQ(saved.DeckTitle, "Pieu relu");

    // A deck that fails the validation: no program started, the fault shown.
    f.tables.Table2[0].IncrementCount = 0;
    runner.runs.clear();
    previous = platform::SetCurrentProcessRunner(&runner);
    f.frame.OnRunCalculation();
    platform::SetCurrentProcessRunner(previous);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{"Le nombre d'incréments du problème n°1 est incorrect.\n"
                                                                "Le calcul n'a pas été lancé."});
}

// A deck whose folder was removed (or moved) since it was opened: a save says so, naming the folder,
// and offers "Enregistrer sous" as for a folder the user may not write; No writes nothing (and a run
// is not made, saying that the folder is gone, whether the window holds changes or not), Yes saves
// under the name chosen (and a run then computes the deck saved so).
TEST(MainFrame, ASaveWhoseFolderWasRemovedOffersSaveAs)
{
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    Frame f;
    platform::testing::TempFolder temp;
    const fs::path folder = temp / "etude";
    fs::create_directories(folder);
    fs::copy_file(Sample("semelle-phases.bqt"), folder / "semelle.bqt");
    ASSERT_TRUE(f.frame.OpenDocumentFile(folder / "semelle.bqt"));
    fs::remove_all(folder);
    f.tables.DeckTitle = "Semelle reprise";
    f.doc.SetModifiedFlag();
    int boxes = 0;
    f.frame.chooseSaveFile = [&](const fs::path&) {
        ++boxes;
        return temp / "copie.bqt";
    };
    const std::string question = "Le dossier " + folder.string() +
                                 " n'existe pas (il a pu être supprimé ou déplacé) : semelle.bqt n'y a pas été "
                                 "enregistré.\nL'enregistrer sous un autre nom ?";
    f.messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(f.frame.OnFileSave());
    EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{question});
    EXPECT_EQ(boxes, 0);
    EXPECT_FALSE(fs::exists(folder));

    const std::string notRun = "Le dossier " + folder.string() +
                               " n'existe pas (il a pu être supprimé ou déplacé) : semelle.bqt n'y a pas été "
                               "enregistré et le calcul n'a pas été lancé.";
    WatchingRunner runner;
    f.messages.Clear();
    f.messages.QueueAnswer(platform::MessageAnswer::No);
    RunWithTheRealPrograms(f.frame, runner);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(f.messages.ShownTexts(), (std::vector<std::string>{question, notRun}));

    f.messages.Clear();
    f.messages.QueueAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(f.frame.OnFileSave());
    EXPECT_EQ(f.messages.ShownTexts(), std::vector<std::string>{question});
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(f.doc.PathName(), temp / "copie.bqt");
    DeckTables saved;
    ASSERT_TRUE(ReadDeckFile(temp / "copie.bqt", saved, nullptr));
    EXPECT_EQ(saved.DeckTitle, "Semelle reprise");

    // A deck without changes, its folder removed: the run asks the same, and says the same on No
    // (the file does not hold another deck: there is no file); Yes saves it elsewhere and runs it there.
    Frame unchanged;
    fs::create_directories(folder);
    fs::copy_file(Sample("semelle-phases.bqt"), folder / "semelle.bqt");
    ASSERT_TRUE(unchanged.frame.OpenDocumentFile(folder / "semelle.bqt"));
    fs::remove_all(folder);
    unchanged.frame.chooseSaveFile = [&](const fs::path&) { return temp / "reprise.bqt"; };
    unchanged.messages.Clear();
    unchanged.messages.QueueAnswer(platform::MessageAnswer::No);
    WatchingRunner none;
    RunWithTheRealPrograms(unchanged.frame, none);
    EXPECT_TRUE(none.runs.empty());
    EXPECT_EQ(unchanged.messages.ShownTexts(), (std::vector<std::string>{question, notRun}));
    unchanged.messages.Clear();
    unchanged.messages.QueueAnswer(platform::MessageAnswer::Yes);
    WatchingRunner elsewhere;
    RunWithTheRealPrograms(unchanged.frame, elsewhere);
    EXPECT_EQ(unchanged.messages.ShownTexts(), std::vector<std::string>{question});
    ASSERT_EQ(elsewhere.runs.size(), 2u);
    EXPECT_EQ(elsewhere.runs[0].request.arguments, std::vector<std::string>{(temp / "reprise.bqt").string()});
    EXPECT_TRUE(elsewhere.runs[0].result.ExitedWithZero());
    EXPECT_FALSE(fs::exists(folder));
}

// Every dialog of Brisquet opened on what the deck holds and closed with OK, nothing typed: the title
// block; the main input dialog, with, step after step, the beam geometry, the iterations and the
// station dialog, in which every entry of every kind (deflections, slopes, the six range kinds,
// curves, a curve of twelve points scrolled through) is opened in its value or curve dialog, and, in
// the shipped decks, every kind on every station (those without a deflection, a slope or a curve of
// their own, a station inside a blended pair of curves). The
// document is not marked changed and its deck keeps its bytes: the curve of the sample pile kept its
// cards (-4.95E-002 and 1.000E-003 over 0 500 1000 1000 and 0 5 20 200, not 1.000E-002 and 1.000E-004
// over 0-2475-4950-4950 and 0 50 200 2000), and the sample pile write-protected then runs as it is,
// nothing asked nor written.
TEST(MainFrame, EveryDialogLeftAsItWasChangesNothing)
{
    platform::testing::TempFolder temp;
    std::vector<fs::path> decks;
    for (const char* name : {"pieu-lateral.bqt", "pieu-deplacement-impose.bqt", "semelle-phases.bqt"})
        decks.push_back(Sample(name));
    decks.push_back(fs::path(std::getenv("TARVANE_SOURCE_DIR")) / "engines/qesh/bench/lateral-nonlinear.bqt");
    ASSERT_TRUE(WriteDeckFile(samples::OneStepOfEveryTable(), temp / "toutes-tables.bqt", nullptr));
    ASSERT_TRUE(WriteDeckFile(samples::ThreeSteps(), temp / "trois-phases.bqt", nullptr));
    decks.push_back(temp / "toutes-tables.bqt");
    decks.push_back(temp / "trois-phases.bqt");
    const fs::path readOnly = temp / "pieu-protege.bqt";
    fs::copy_file(Sample("pieu-lateral.bqt"), readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    decks.push_back(readOnly);
    for (const fs::path& deck : decks) {
        // The shipped decks: every dialog on every station; the others on their entries.
        const bool everyStation = deck.parent_path() == Sample("").parent_path();
        Frame f;
        ASSERT_TRUE(f.frame.OpenDocumentFile(deck)) << deck;
        // A title longer than its card (the benchmark's deck) is said on opening, and its dialog's OK
        // is refused as long as it is: cancelled then.
        const bool longTitle = CharacterCount(f.tables.DeckTitle) > kMaxTitleLength;
        f.messages.Clear();
        const DeckTables before = f.tables;
        const std::string bytes = DeckFileBytes(f.tables);
        std::map<std::string, int> opened;
        int picked = 0;  // stations picked on every kind
        auto ok = [&opened](QDialog& dialog, const char* name) {
            ++opened[name];
            dialog.show();
            Click(&dialog, "ok");
            return dialog.result() == QDialog::Accepted;
        };
        Dialogs().title = [&](DeckTables& t, QWidget* p) {
            TitleDialog d(t, p);
            if (ok(d, "title"))
                return true;
            Click(&d, "cancel");
            return false;
        };
        Dialogs().geometry = [&](WorkingCopy& c, int step, QWidget* p) {
            GeometryDialog d(c, step, p);
            return ok(d, "geometry");
        };
        Dialogs().iterations = [&](WorkingCopy& c, int step, QWidget* p) {
            IterationsDialog d(c, step, p);
            return ok(d, "iterations");
        };
        Dialogs().value = [&](ValueEdit& e, QWidget* p) {
            ValueDialog d(e, p);
            return ok(d, "value");
        };
        Dialogs().curve = [&](CurveEdit& e, QWidget* p) {
            CurveDialog d(e, p);
            d.show();
            // The rows scrolled down and back: each row is read as it leaves and shown again.
            for (int i = 0; i < 8; ++i)
                d.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            d.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
            return ok(d, "curve");
        };
        // Entries of one kind that overlap (the engine adds them) keep the station dialog open until
        // resolved: cancelled there, which changes nothing either.
        Dialogs().overlap = [&](Overlap&, QWidget*) {
            ++opened["overlap"];
            return false;
        };
        Dialogs().stations = [&](WorkingCopy& c, int step, QWidget* p) {
            StationDialog d(c, step, p);
            d.show();
            auto* kinds = d.findChild<QComboBox*>(QStringLiteral("c1016"));
            auto pick = [&](int kind, int station) {
                kinds->setCurrentIndex(kind);
                d.Editor().ScrollTo(station);
                const int x = static_cast<int>(d.Editor().StationX(station)) + 2;
                QTest::mousePress(d.Beam(), Qt::LeftButton, {}, QPoint(x, 107));
                QTest::mouseRelease(d.Beam(), Qt::LeftButton, {}, QPoint(x, 107));
            };
            const DeckTables& t = d.Editor().Copy().tables;
            if (everyStation) {
                // Every kind on every station, those without a value or a curve of their own included.
                for (int kind = 0; kind < kEntryKinds; ++kind)
                    for (int station = 0; station <= d.Editor().Increments(); ++station)
                        pick(kind, station);
                picked += kEntryKinds * (d.Editor().Increments() + 1);
                ++opened["stations"];
                Click(&d, "ok");
                return d.result() == QDialog::Accepted;
            }
            for (const SpecifiedDeflectionEntry& e : std::vector(t.Table3)) {
                if (Whole(e.Step) != step)
                    continue;
                if (SpecifiesDeflection(Whole(e.Case)))
                    pick(KindDeflection, Whole(e.Station));
                if (SpecifiesSlope(Whole(e.Case)))
                    pick(KindSlope, Whole(e.Station));
            }
            for (int kind = KindRigidity; kind <= KindCompression; ++kind) {
                for (const RangeEntry& r : std::vector(d.Editor().Copy().Ranges[static_cast<std::size_t>(kind - KindRigidity)]))
                    if (Whole(r.Step) == step)
                        pick(kind, Whole(r.FromStation));
            }
            for (const SupportCurveEntry& c : std::vector(t.Table5))
                if (Whole(c.Step) == step)
                    pick(KindCurve, Whole(c.FromStation));
            ++opened["stations"];
            Click(&d, "ok");
            if (d.result() != QDialog::Accepted)
                Click(&d, "cancel");
            return d.result() == QDialog::Accepted;
        };
        Dialogs().data = [&](DeckTables& t, QWidget* p) {
            MainInputDialog d(t, p);
            d.show();
            for (int step = 1; step <= d.Input().StepCount(); ++step) {
                if (step > 1)
                    ClickId(&d, 1003);  // ">"
                ClickId(&d, 1006);      // the beam geometry
                ClickId(&d, 1012);      // the iterations
                if (Control<QWidget>(&d, 1008)->isVisible())
                    ClickId(&d, 1008);  // the station dialog
            }
            return ok(d, "data");
        };
        f.frame.Action("32771")->trigger();
        f.frame.Action("32772")->trigger();
        EXPECT_FALSE(f.doc.IsModified()) << deck;
        EXPECT_EQ(f.frame.windowTitle().endsWith(QStringLiteral("* - Brisquet")), false) << deck;
        EXPECT_TRUE(f.tables == before) << deck;
        EXPECT_EQ(DeckFileBytes(f.tables), bytes) << deck;
        EXPECT_EQ(f.messages.Shown().size(), longTitle ? 1u : 0u)
            << deck << ": " << (f.messages.Shown().empty() ? "" : f.messages.ShownTexts()[0]);
        EXPECT_EQ(opened["title"], 1) << deck;
        EXPECT_EQ(opened["data"], 1) << deck;
        EXPECT_EQ(opened["geometry"], f.tables.StepCount) << deck;
        EXPECT_GT(opened["value"] + opened["curve"], 0) << deck;
        if (everyStation) {
            EXPECT_EQ(opened["value"] + opened["curve"], picked) << deck << ": a dialog a station picked";
        }
        if (deck == readOnly) {
            std::string before, after;
            ASSERT_TRUE(platform::ReadFileBytes(deck, before));
            WatchingRunner runner;
            RunWithTheRealPrograms(f.frame, runner);
            EXPECT_TRUE(f.messages.Shown().empty()) << f.messages.ShownTexts()[0];
            ASSERT_EQ(runner.runs.size(), 2u);
            EXPECT_EQ(runner.runs[0].request.arguments, std::vector<std::string>{deck.string()});
            EXPECT_TRUE(runner.runs[0].result.ExitedWithZero());
            ASSERT_TRUE(platform::ReadFileBytes(deck, after));
            EXPECT_EQ(after, before);
        }
        if (deck.filename() == "pieu-lateral.bqt" || deck == readOnly) {
            EXPECT_EQ(opened["curve"], 41) << "a curve a station";
        }
        if (deck.filename() == "toutes-tables.bqt") {
            EXPECT_EQ(opened["curve"], 1) << "the curve of twelve points";
        }
    }
}

// A run writes no file whose bytes would not change. A deck opened and left unchanged (or marked
// changed with nothing that changes its bytes) is run from its file as it is on disk, whatever its
// mode: neither replaced (its inode, time and bytes kept) nor asked about. A deck with changes that
// the user write-protected is not replaced: the run offers to save it under another name and runs
// that, or, answered No, says that the run was not made and starts nothing.
TEST(MainFrame, ARunWritesTheDeckOnlyWhenItsChangesChangeItsBytes)
{
    struct Case {
        const char* what;
        bool writeProtected;
        int change;  // 0 none, 1 marked changed with the same values, 2 its title changed
        std::vector<platform::MessageAnswer> answers;
        bool asked;
        const char* runs;  // the deck the engine gets; nullptr: no program started
    };
    // The refusal is the suite's French text.
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    const Case cases[] = {
        {"unchanged, write-protected", true, 0, {}, false, "pieu.bqt"},
        {"unchanged, writable", false, 0, {}, false, "pieu.bqt"},
        {"marked changed, the same bytes, write-protected", true, 1, {}, false, "pieu.bqt"},
        {"changed, write-protected, not saved under another name", true, 2, {platform::MessageAnswer::No}, true,
         nullptr},
        {"changed, write-protected, saved under another name", true, 2, {platform::MessageAnswer::Yes}, true,
         "copie.bqt"},
    };
    for (const Case& c : cases) {
        Frame f;
        platform::testing::TempFolder temp;
        const fs::path deck = temp / "pieu.bqt";
        fs::copy_file(Sample("pieu-lateral.bqt"), deck);
        // An hour old: a file written again would show a new time whatever the clock's grain.
        fs::last_write_time(deck, fs::last_write_time(deck) - std::chrono::hours(1));
        if (c.writeProtected)
            fs::permissions(deck, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        struct stat before {};
        ASSERT_EQ(::stat(deck.c_str(), &before), 0);
        std::string bytes;
        ASSERT_TRUE(platform::ReadFileBytes(deck, bytes));
        ASSERT_TRUE(f.frame.OpenDocumentFile(deck)) << c.what;
        if (c.change == 1)
            f.doc.SetModifiedFlag();
        if (c.change == 2) {
            f.tables.DeckTitle = "Pieu relu";
            f.doc.SetModifiedFlag();
        }
        f.frame.chooseSaveFile = [&](const fs::path&) { return temp / "copie.bqt"; };
        for (const platform::MessageAnswer answer : c.answers)
            f.messages.QueueAnswer(answer);
        WatchingRunner runner;
        RunWithTheRealPrograms(f.frame, runner);

        std::vector<int> ids;
        for (const platform::UserMessage& message : f.messages.Shown())
            ids.push_back(message.textId);
        if (c.asked) {
            ASSERT_FALSE(ids.empty()) << c.what;
            EXPECT_EQ(ids.front(), 51401) << c.what << ": the question names the write-protected deck";
        }
        if (c.runs == nullptr) {
            EXPECT_TRUE(runner.runs.empty()) << c.what;
            EXPECT_EQ(f.messages.ShownTexts().back(), "Les modifications de " + deck.string() +
                                                          " n'ont pas été enregistrées : le calcul n'a pas été lancé.")
                << c.what;
            EXPECT_TRUE(f.doc.IsModified()) << c.what;
        } else {
            EXPECT_EQ(f.messages.Shown().size(), c.asked ? 1u : 0u)
                << c.what << ": " << (f.messages.Shown().empty() ? "" : f.messages.ShownTexts().back());
            ASSERT_EQ(runner.runs.size(), 2u) << c.what;
            EXPECT_EQ(runner.runs[0].request.arguments, std::vector<std::string>{(temp / c.runs).string()}) << c.what;
            EXPECT_TRUE(runner.runs[0].result.ExitedWithZero()) << c.what;
            EXPECT_TRUE(runner.runs[1].result.ExitedWithZero()) << c.what;
            EXPECT_TRUE(fs::exists((temp / c.runs).replace_extension(".ls3"))) << c.what << ": the engine's results";
            EXPECT_FALSE(f.doc.IsModified()) << c.what;
        }
        // The deck opened is left as it was, whatever was run.
        struct stat after {};
        ASSERT_EQ(::stat(deck.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        std::string now;
        ASSERT_TRUE(platform::ReadFileBytes(deck, now));
        EXPECT_EQ(now, bytes) << c.what;
        if (c.runs != nullptr && std::string(c.runs) == "copie.bqt") {
            DeckTables copy;
            ASSERT_TRUE(ReadDeckFile(temp / "copie.bqt", copy, nullptr));
            EXPECT_EQ(copy.DeckTitle, "Pieu relu") << "the copy holds the changes run";
        }
    }
}

// A run computes the deck as the window shows it. A file from which calcul-qesh reads what the
// window shows runs as it is, whatever its bytes (CR LF or CR CR LF line ends, no line end after its last card,
// a document marked changed with nothing changed), write-protected or not: it is neither replaced
// nor asked about. A file another program changed since it was opened (Q of the second table-4 card
// 300 kN there, 150 kN in the window; or lines added after its end card) is not written over without
// a word: the user reloads it (the run then computes it as it now is, without writing it), keeps the
// window's deck and replaces it (a write-protected one saved under another name, or not at all, said
// so as what it is: the window holds no change), or runs nothing. A deck removed since it was opened
// is written again.
TEST(MainFrame, ARunComputesItsFileOnlyWhereItReadsAsTheWindowShows)
{
    using platform::MessageAnswer;
    auto crlf = [](const std::string& bytes) {
        std::string text;
        for (const char ch : bytes)
            text += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        return text;
    };
    auto noLastLineEnd = [](std::string bytes) {
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
            bytes.pop_back();
        return bytes;
    };
    // Another program rewrites the file (a new inode, as editors save), keeping its mode.
    auto rewrite = [](const fs::path& deck, const std::function<void(std::string&)>& change) {
        std::string bytes;
        ASSERT_TRUE(platform::ReadFileBytes(deck, bytes));
        change(bytes);
        const fs::perms mode = fs::status(deck).permissions();
        fs::remove(deck);
        std::ofstream(deck, std::ios::binary) << bytes;
        fs::permissions(deck, mode);
    };
    auto doubledLoad = [rewrite](const fs::path& deck) {
        rewrite(deck, [](std::string& bytes) {
            const std::size_t at = bytes.find("1.500E+002");
            ASSERT_NE(at, std::string::npos);
            bytes.replace(at, 10, "3.000E+002");
        });
    };
    // An end card with a title: calcul-qesh reads the same problems, Brisquet keeps it as the deck's
    // tail, which the window's deck has not.
    auto tailAdded = [rewrite](const fs::path& deck) {
        rewrite(deck, [](std::string& bytes) { bytes += "    0     fin du calcul\n"; });
    };
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> bytes;  // the file as the user has it
        bool writeProtected;
        bool markedChanged;
        std::function<void(const fs::path&)> afterOpen;  // what happens to the file meanwhile
        std::vector<MessageAnswer> answers;
        std::vector<int> asked;  // the questions, in order
        const char* runs;        // the deck the engine gets; nullptr: no program started
        double load;             // the load at station 0 that the engine reads, kN
        const char* refusal;     // the last message when nothing ran: the file not replaced, or none
        bool fileKept;           // the file on disk is left as it was after the change
    };
    const char* notReplaced = "Le fichier %s ne contient pas les données de cette fenêtre et n'a pas été remplacé : "
                              "le calcul n'a pas été lancé.";
    // A file converted to CR LF twice: its lines end with CR CR LF, which calcul-qesh reads as line ends.
    auto crcrlf = [crlf](const std::string& bytes) { return crlf(crlf(bytes)); };
    const Case cases[] = {
        {"CR LF, write-protected", crlf, true, false, {}, {}, {}, "pieu.bqt", 150, nullptr, true},
        {"CR CR LF, write-protected", crcrlf, true, false, {}, {}, {}, "pieu.bqt", 150, nullptr, true},
        {"CR LF without its last line end, write-protected, marked changed",
         [&](const std::string& b) { return noLastLineEnd(crlf(b)); }, true, true, {}, {}, {}, "pieu.bqt", 150, nullptr,
         true},
        {"no last line end, writable, marked changed", noLastLineEnd, false, true, {}, {}, {}, "pieu.bqt", 150, nullptr, true},
        {"changed on disk, the run cancelled", {}, false, false, doubledLoad, {MessageAnswer::Cancel}, {52208}, nullptr, 0,
         nullptr, true},
        {"changed on disk, reloaded", {}, true, false, doubledLoad, {MessageAnswer::Yes}, {52208}, "pieu.bqt", 300, nullptr,
         true},
        {"changed on disk, replaced", {}, false, false, doubledLoad, {MessageAnswer::No}, {52208}, "pieu.bqt", 150, nullptr,
         false},
        {"changed on disk, write-protected, kept, not saved under another name", {}, true, false, doubledLoad,
         {MessageAnswer::No, MessageAnswer::No}, {52208, 51401}, nullptr, 0, notReplaced, true},
        {"changed on disk, write-protected, kept, saved under another name", {}, true, false, doubledLoad,
         {MessageAnswer::No, MessageAnswer::Yes}, {52208, 51401}, "copie.bqt", 150, nullptr, true},
        {"lines added after the end card, the run cancelled", {}, false, true, tailAdded, {MessageAnswer::Cancel}, {52208},
         nullptr, 0, nullptr, true},
        {"lines added after the end card, reloaded", {}, false, false, tailAdded, {MessageAnswer::Yes}, {52208}, "pieu.bqt",
         150, nullptr, true},
        {"removed", {}, false, false, [](const fs::path& deck) { fs::remove(deck); }, {}, {}, "pieu.bqt", 150, nullptr, false},
    };
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    for (const Case& c : cases) {
        Frame f;
        platform::testing::TempFolder temp;
        const fs::path deck = temp / "pieu.bqt";
        std::string bytes;
        ASSERT_TRUE(platform::ReadFileBytes(Sample("pieu-lateral.bqt"), bytes));
        if (c.bytes)
            bytes = c.bytes(bytes);
        std::ofstream(deck, std::ios::binary) << bytes;
        // An hour old: a file written again would show a new time whatever the clock's grain.
        fs::last_write_time(deck, fs::last_write_time(deck) - std::chrono::hours(1));
        if (c.writeProtected)
            fs::permissions(deck, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        ASSERT_TRUE(f.frame.OpenDocumentFile(deck)) << c.what;
        ASSERT_EQ(f.tables.Table4[1].Values[ValueQ], 150) << c.what;
        if (c.markedChanged)
            f.doc.SetModifiedFlag();
        if (c.afterOpen)
            c.afterOpen(deck);
        struct stat before {};
        const bool there = ::stat(deck.c_str(), &before) == 0;
        std::string onDisk;
        if (there) {
            ASSERT_TRUE(platform::ReadFileBytes(deck, onDisk));
        }
        f.frame.chooseSaveFile = [&](const fs::path&) { return temp / "copie.bqt"; };
        for (const MessageAnswer answer : c.answers)
            f.messages.QueueAnswer(answer);
        WatchingRunner runner;
        RunWithTheRealPrograms(f.frame, runner);

        std::vector<int> asked;
        for (const platform::UserMessage& message : f.messages.Shown()) {
            if (message.buttons != platform::MessageButtons::Ok)
                asked.push_back(message.textId);
        }
        EXPECT_EQ(asked, c.asked) << c.what;
        if (!c.asked.empty() && c.asked.front() == 52208) {
            EXPECT_EQ(f.messages.Shown().front().text,
                      "Le fichier " + deck.string() +
                          " a été modifié par un autre programme depuis que Brisquet l'a ouvert ou enregistré : il ne "
                          "contient plus les données de cette fenêtre.\nLe recharger (Oui : les données de la fenêtre "
                          "sont abandonnées) ou garder les données de la fenêtre et le remplacer (Non) ? Annuler ne "
                          "lance pas le calcul.")
                << c.what;
            EXPECT_EQ(f.messages.Shown().front().buttons, platform::MessageButtons::YesNoCancel) << c.what;
        }
        EXPECT_EQ(f.messages.Shown().size(), c.asked.size() + (c.refusal != nullptr ? 1 : 0))
            << c.what << ": " << (f.messages.Shown().empty() ? "" : f.messages.ShownTexts().back());
        if (c.runs == nullptr) {
            EXPECT_TRUE(runner.runs.empty()) << c.what;
            if (c.refusal != nullptr) {
                EXPECT_EQ(f.messages.ShownTexts().back(), platform::StringPrintf(c.refusal, deck.c_str())) << c.what;
            }
        } else {
            ASSERT_EQ(runner.runs.size(), 2u) << c.what;
            EXPECT_EQ(runner.runs[0].request.arguments, std::vector<std::string>{(temp / c.runs).string()}) << c.what;
            EXPECT_TRUE(runner.runs[0].result.ExitedWithZero()) << c.what;
            EXPECT_FALSE(f.doc.IsModified()) << c.what;
            // The deck the engine read holds what the window shows.
            DeckTables computed;
            ASSERT_TRUE(ReadDeckFile(temp / c.runs, computed, nullptr)) << c.what;
            EXPECT_TRUE(computed == f.tables) << c.what;
            EXPECT_EQ(computed.Table4[1].Values[ValueQ], c.load) << c.what;
        }
        // A file that was there is left as it was, unless the user chose to replace it.
        if (there && c.fileKept) {
            struct stat after {};
            ASSERT_EQ(::stat(deck.c_str(), &after), 0) << c.what;
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << c.what;
            std::string now;
            ASSERT_TRUE(platform::ReadFileBytes(deck, now));
            EXPECT_EQ(now, onDisk) << c.what;
        }
    }
}

// Ctrl+S over a file another program changed since it was opened asks as the run does: reload it
// (nothing written, the window shows the file), replace it with the window's deck, or save nothing.
TEST(MainFrame, ASaveOverAFileChangedOnDiskAsksFirst)
{
    using platform::MessageAnswer;
    const struct {
        MessageAnswer answer;
        bool saved;   // what the command answers
        double load;  // Q at station 0 in the file afterwards, and in the window
        bool modified;
    } cases[] = {
        {MessageAnswer::Cancel, false, 300, true},
        {MessageAnswer::Yes, true, 300, false},
        {MessageAnswer::No, true, 150, false},
    };
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    for (const auto& c : cases) {
        Frame f;
        platform::testing::TempFolder temp;
        const fs::path deck = temp / "pieu.bqt";
        fs::copy_file(Sample("pieu-lateral.bqt"), deck);
        ASSERT_TRUE(f.frame.OpenDocumentFile(deck));
        f.tables.DeckComment = "commentaire de la fenêtre";
        f.doc.SetModifiedFlag();
        std::string bytes;
        ASSERT_TRUE(platform::ReadFileBytes(deck, bytes));
        bytes.replace(bytes.find("1.500E+002"), 10, "3.000E+002");
        ASSERT_TRUE(platform::WriteFileAtomically(deck, bytes));
        f.messages.QueueAnswer(c.answer);
        EXPECT_EQ(f.frame.OnFileSave(), c.saved);
        EXPECT_EQ(f.messages.ShownIds(), std::vector<int>{52209});
        DeckTables onDisk;
        ASSERT_TRUE(ReadDeckFile(deck, onDisk, nullptr));
        EXPECT_EQ(onDisk.Table4[1].Values[ValueQ], c.load);
        EXPECT_EQ(f.tables.Table4[1].Values[ValueQ], c.modified ? 150 : c.load);
        EXPECT_EQ(f.doc.IsModified(), c.modified);
        // Once saved or reloaded, the file holds the window's deck: a second save asks nothing.
        if (c.saved) {
            f.messages.Clear();
            EXPECT_TRUE(f.frame.OnFileSave());
            EXPECT_TRUE(f.messages.Shown().empty());
        }
    }
}

// Programs that end after a few looks; at the first the window is asked to repaint (as a window
// moved off it would), and at the end the paints it had meanwhile are noted. The engine writes its
// figures.
class PaintWatchingRunner : public platform::ProcessRunner, public QObject {
public:
    explicit PaintWatchingRunner(QWidget& window) : window_(window) { window_.installEventFilter(this); }
    ~PaintWatchingRunner() override { window_.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }
    class Looks : public platform::RunningProcess {
    public:
        explicit Looks(PaintWatchingRunner& runner) : runner_(runner) {}
        bool WaitFor(std::chrono::milliseconds) override
        {
            if (looks_ == 3)
                runner_.window_.update();
            if (--looks_ >= 0)
                return false;
            End();
            return true;
        }
        void Wait() override { End(); }
        void Kill() override { End(); }
        platform::ProcessResult Result() const override
        {
            platform::ProcessResult result;
            result.status = platform::ProcessResult::Status::Exited;
            result.exitCode = 0;
            return result;
        }
        int Id() const override { return 0; }

    private:
        void End()
        {
            if (!ended_)
                runner_.paintsWhileRunning.push_back(runner_.paints_);
            ended_ = true;
        }
        PaintWatchingRunner& runner_;
        int looks_ = 3;
        bool ended_ = false;
    };
    std::unique_ptr<platform::RunningProcess> Start(const platform::ProcessRequest& request, std::string*, int*) override
    {
        for (const auto& [name, value] : request.environment)
            std::ofstream(value) << name;
        paints_ = 0;
        return std::make_unique<Looks>(*this);
    }
    std::vector<int> paintsWhileRunning;  // per program

private:
    QWidget& window_;
    int paints_ = 0;
};

// While calcul-qesh and res-qesh run, Brisquet's window repaints when asked (a window moved off
// it, a menu closed), as Corvex's does, rather than keeping what lay over it until they end.
TEST(MainFrame, TheWindowRepaintsWhileTheEngineAndTheViewerRun)
{
    Frame f;
    platform::testing::TempFolder temp;
    fs::copy_file(Sample("pieu-lateral.bqt"), temp / "pieu.bqt");
    ASSERT_TRUE(f.frame.OpenDocumentFile((temp / "pieu.bqt")));
    f.frame.show();
    QCoreApplication::processEvents();
    PaintWatchingRunner runner(f.frame);
    platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
    f.frame.OnRunCalculation();
    platform::SetCurrentProcessRunner(previous);
    EXPECT_TRUE(f.messages.Shown().empty()) << f.messages.Shown()[0].text;
    ASSERT_EQ(runner.paintsWhileRunning.size(), 2u);
    EXPECT_GT(runner.paintsWhileRunning[0], 0) << "while the engine ran";
    EXPECT_GT(runner.paintsWhileRunning[1], 0) << "while the viewer ran";
}

// Every deck shipped with the suite opens without a message and runs through the engine and the
// viewer; saved back unchanged, it reads as the same tables.
TEST(MainFrame, EveryShippedDeckOpensAndRuns)
{
    std::vector<fs::path> decks;
    for (const auto& entry : fs::directory_iterator(Sample("")))
        if (entry.path().extension() == ".bqt")
            decks.push_back(entry.path());
    ASSERT_FALSE(decks.empty());
    for (const fs::path& sample : decks) {
        Frame f;
        platform::testing::TempFolder temp;
        const fs::path deck = temp / sample.filename();
        fs::copy_file(sample, deck);
        ASSERT_TRUE(f.frame.OpenDocumentFile(deck)) << sample;
        EXPECT_TRUE(f.messages.Shown().empty()) << sample << ": " << f.messages.Shown()[0].text;
        const DeckTables opened = f.tables;
        WatchingRunner runner;
        RunWithTheRealPrograms(f.frame, runner);
        EXPECT_TRUE(f.messages.Shown().empty()) << sample << ": " << f.messages.Shown()[0].text;
        ASSERT_EQ(runner.runs.size(), 2u) << sample;
        EXPECT_TRUE(runner.runs[0].result.ExitedWithZero()) << sample;
        EXPECT_TRUE(runner.runs[1].result.ExitedWithZero()) << sample;
        DeckTables saved;
        ASSERT_TRUE(ReadDeckFile(deck, saved, nullptr)) << sample;
        EXPECT_TRUE(saved == opened) << sample;
    }
}

// A sample ended by an end card with a title (of letters, of digits), by a line of a tab and blanks
// and the end-of-file mark of old editors, or by a last card without a number (FIN, END), as
// calcul-qesh ends it: it opens without a word, runs to exit 0, and keeps its bytes.
TEST(MainFrame, ADeckEndedByATitledEndCardOrBlankLinesOpensAndRuns)
{
    std::string sample, error;
    ASSERT_TRUE(platform::ReadFileBytes(Sample("pieu-deplacement-impose.bqt"), sample, &error)) << error;
    for (const char* end : {"    0     fin\n", "\t    \n\x1a\n", "    0     1995\n", "FIN\n", "END\r\n\x1a"}) {
        Frame f;
        platform::testing::TempFolder temp;
        const fs::path deck = temp / "pieu.bqt";
        ASSERT_TRUE(platform::WriteFileAtomically(deck, sample + end, &error)) << error;
        ASSERT_TRUE(f.frame.OpenDocumentFile(deck));
        EXPECT_TRUE(f.messages.Shown().empty()) << end << ": " << f.messages.Shown()[0].text;
        WatchingRunner runner;
        platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
        setenv("RES_QESH_QUIT_AFTER_START", "1", 1);
        f.frame.OnRunCalculation();
        unsetenv("RES_QESH_QUIT_AFTER_START");
        platform::SetCurrentProcessRunner(previous);
        EXPECT_TRUE(f.messages.Shown().empty()) << end << ": " << f.messages.Shown()[0].text;
        ASSERT_EQ(runner.runs.size(), 2u) << end;
        EXPECT_TRUE(runner.runs[0].result.ExitedWithZero()) << end;
        std::string bytes;
        ASSERT_TRUE(platform::ReadFileBytes(deck, bytes, &error)) << error;
        EXPECT_EQ(bytes, sample + end);
    }
}

// The status bar ends with the caps-lock, num-lock and scroll-lock panes, in French.
TEST(MainFrame, StatusBarHasTheThreeLockPanes)
{
    Frame f;
    auto* locks = f.frame.statusBar()->findChild<platform::LockIndicators*>();
    ASSERT_NE(locks, nullptr);
    EXPECT_EQ(locks->Pane(0)->text(), QStringLiteral("MAJ"));
    EXPECT_EQ(locks->Pane(1)->text(), QStringLiteral("NUM"));
    EXPECT_EQ(locks->Pane(2)->text(), QStringLiteral("DEF"));
    locks->SetStates({true, false, std::nullopt});
    f.frame.resize(900, 600);
    Screenshot(&f.frame, "main-window-lock-panes");
}

// Brisquet's Qt texts are French, as its own: the file dialog's buttons among them.
TEST(MainFrame, QtOwnTextsAreFrench)
{
    ASSERT_TRUE(platform::UseQtTranslations("fr"));
    QFileDialog dialog(nullptr, QStringLiteral("Ouvrir"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    Screenshot(&dialog, "file-dialog-fr");
    platform::UseQtTranslations("en");
}

TEST(MainFrame, TheBuiltProgramOpensTheSampleDeck)
{
    platform::testing::TempFolder temp;
    platform::ProcessRequest request;
    request.program = std::getenv("BRISQUET_PROGRAM");
    request.arguments = {Sample("pieu-lateral.bqt").string()};
    request.environment = {{"BRISQUET_QUIT_AFTER_START", "1"}};
    request.standardOutput = temp / "out.txt";
    // Its messages go to the error stream: send them to a file through a shell-free redirect.
    const platform::ProcessResult result = platform::SystemProcessRunner().Run(request, std::chrono::seconds(60));
    EXPECT_TRUE(result.ExitedWithZero()) << result.error;

    request.arguments = {(temp / "absent.bqt").string()};
    const platform::ProcessResult missing = platform::SystemProcessRunner().Run(request, std::chrono::seconds(60));
    EXPECT_EQ(missing.exitCode, 1) << "a deck that cannot be read ends the start-up";
}

// Brisquet installed without the suite's language files starts, says so with the files it looked
// for, and writes nothing beside itself.
TEST(MainFrame, StartsAndSaysSoWhenTheSuiteLanguageFileIsMissing)
{
    platform::testing::TempFolder suite;
    fs::create_directory(suite / "Brisquet");
    fs::copy_file(std::getenv("BRISQUET_PROGRAM"), suite / "Brisquet" / "Brisquet");
    fs::permissions(suite / "Brisquet" / "Brisquet", fs::perms::owner_exec, fs::perm_options::add);
    platform::ProcessRequest request;
    request.program = suite / "Brisquet" / "Brisquet";
    request.environment = {{"BRISQUET_QUIT_AFTER_START", "1"}};
    request.standardError = suite / "errors.txt";
    const platform::ProcessResult result = platform::SystemProcessRunner().Run(request, std::chrono::seconds(60));
    EXPECT_TRUE(result.ExitedWithZero()) << result.error;
    std::string said;
    ASSERT_TRUE(platform::ReadFileBytes(suite / "errors.txt", said));
    EXPECT_NE(said.find("Le fichier de langue de la suite est introuvable (ni " +
                        (suite / "Brisquet" / "Lang" / "FR.lng").string() + ", ni " + (suite / "Lang" / "FR.lng").string()),
              std::string::npos)
        << said;
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(suite.Path()), {}), 3) << "the program, its folder, errors.txt";
}

}  // namespace
