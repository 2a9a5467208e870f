// The program as its user runs it: started from the build folder on the sample problems, each
// sample run through its real engine from the window, and the common dialogs driven as a user
// would. Pictures of the window, the print preview and the dialogs go to $CORVEX_SCREENSHOTS
// (else a temporary folder) for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QPrintDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <filesystem>
#include <functional>
#include <map>

#include <sys/stat.h>

#include "corvex/CarDocument.h"
#include "corvex/CorvexApp.h"
#include "corvex/CommonDialogs.h"
#include "corvex/CorvexView.h"
#include "corvex/Figures.h"
#include "corvex/ProblemDialogs.h"
#include "corvex/ProgramTexts.h"
#include "corvex/FiveRowWidget.h"
#include "corvex/MainFrame.h"
#include "corvex/SheetPainter.h"
#include "corvex/tests/CorvexTestSupport.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Settings.h"
#include "platform/qt/PrintedFile.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/tests/PrintBoxScript.h"
#include "platform/qt/tests/SamePrints.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/qt/LockIndicators.h"
#include "platform/qt/QtTranslations.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

using test::ProgramPath;
using test::ScreenshotFolder;
fs::path Examples() { return fs::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples" / "corvex"; }

// The problems shipped with the program, whatever they are: every .car of the examples.
std::vector<fs::path> ShippedProblems()
{
    std::vector<fs::path> problems;
    for (const auto& entry : fs::directory_iterator(Examples()))
        if (entry.path().extension() == ".car")
            problems.push_back(entry.path());
    std::sort(problems.begin(), problems.end());
    return problems;
}

// Runs a command that opens a file box, doing `atBox` to the box once it shows, as its user would;
// returns what the command returns.
bool AtFileBox(const std::function<bool()>& command, const std::function<void(QFileDialog&)>& atBox)
{
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            watch.stop();
            atBox(*dialog);
        }
    });
    watch.start();
    const bool done = command();
    watch.stop();
    return done;
}

// Enter in a file box (QFileDialog's own accept), and Yes when it asks whether to replace the file.
void EnterReplacing(QFileDialog& dialog)
{
    QTimer::singleShot(50, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    static_cast<QDialog&>(dialog).accept();
}

void Grab(QWidget& widget, const char* name)
{
    widget.grab().save(QString::fromStdString((ScreenshotFolder() / name).string()));
}

TEST(CorvexProgram, StartsFromTheBuildFolderOnEachSample)
{
    // Where Tarvane's "Outils" menu starts it (with -Corvex or -Ostrel): Pescadin/Corvex under
    // the suite's folder, which also holds the engines.
    EXPECT_EQ(ProgramPath().filename(), "Corvex");
    EXPECT_EQ(ProgramPath().parent_path().filename(), "Pescadin");
    EXPECT_TRUE(fs::exists(ProgramPath().parent_path().parent_path() / "module_ostrel.orv"));
    struct Case {
        QStringList arguments;
    };
    // Every shipped problem (its mode from the file, whatever the switch), and a new document.
    std::vector<Case> cases = {{{"-Ostrel"}}};
    for (const fs::path& problem : ShippedProblems())
        cases.push_back({{"-Nembra", QString::fromStdString(problem.string())}});
    for (const Case& c : cases) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVEX_QUIT_AFTER_START", "1");
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(ProgramPath().string()), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << c.arguments.join(' ').toStdString();
        // Only the offscreen platform's own notices, no message of the program.
        for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith("QStandardPaths:") || line.contains("propagateSizeHints"))
                << line.toStdString();
    }
}

// Started without a person (CORVEX_QUIT_AFTER_START) on a new bending-pile problem whose user's
// units file is empty: the program says which file it passes over and starts. Without a switch no
// mode dialog waits for a person: the start takes its first choice, the bending pile.
TEST(CorvexProgram, StartsWithoutAPersonWhenTheUnitsFileGivesNoSystem)
{
    test::ScratchFolder config;
    fs::create_directories(config / "ORVA" / "Pescadin");
    config.write("ORVA/Pescadin/corvex.unt", "");
    for (const QStringList& arguments : {QStringList{"-Corvex"}, QStringList{}}) {
        const std::string how = arguments.isEmpty() ? "without a switch" : "with -Corvex";
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVEX_QUIT_AFTER_START", "1");
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(config.path().string()));
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(ProgramPath().string()), arguments);
        const bool ended = process.waitForFinished(20000);
        if (!ended)
            process.kill();
        ASSERT_TRUE(ended) << how << ": the start waited for a person";
        EXPECT_EQ(process.exitCode(), 0) << how;
        const std::string errors = QString::fromUtf8(process.readAllStandardError()).toStdString();
        EXPECT_NE(errors.find((config / "ORVA" / "Pescadin" / "corvex.unt").string() +
                              " ne donne pas de système d'unités"),
                  std::string::npos)
            << how << ": " << errors;
        EXPECT_EQ(errors.find("--Unités--"), std::string::npos) << how << ": " << errors;
    }
}

class CorvexWindow : public ::testing::Test {
protected:
    CorvexFolders Folders() const
    {
        CorvexFolders f;
        f.program = ProgramPath().parent_path();
        f.settings = scratch / "settings";
        f.work = scratch / "work";
        fs::create_directories(f.work);
        return f;
    }
    fs::path Copy(const char* name) const
    {
        for (const char* ext : {".car", ".dat"})
            fs::copy_file(Examples() / (std::string(name) + ext), scratch / (std::string(name) + ext),
                          fs::copy_options::overwrite_existing);
        return scratch / (std::string(name) + ".car");
    }

    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    test::ScratchFolder scratch;
};

// The main window's menus, toolbar and status bar, and the sheets of the three modes with their
// results, take their words from the language file (the sheets spoke French whatever the file:
// « Diamétre pieu », « DONNEES », « fichier : »); notations, numbers and what the problem gives (its
// title block, its file's name) aside. In French and in German each sample's window is drawn
// (corvex-FR-flexion.png, ...) and no two texts of its sheet overlap.
TEST_F(CorvexWindow, MenusAndSheetsTakeTheirWordsFromTheLanguageFile)
{
    for (const std::string language : {"FR", "DE"}) {
        const test::LanguageTexts texts(language + ".lng");
        ASSERT_TRUE(texts.Loaded()) << language;
        const auto used = texts.Use();
        for (const fs::path& sample : ShippedProblems()) {
            const std::string name = sample.stem().string();
            const std::string where = language + " " + name;
            CMainFrame frame(ParseCommandLine({}), Folders());
            ASSERT_TRUE(frame.OpenFile(Copy(name.c_str()))) << where;
            frame.show();
            frame.RunCalculation();
            ASSERT_TRUE(frame.Problem().EngineResultsLoaded) << where << ": " << messages.ShownTexts().front();
            const CorvexProblem& p = frame.Problem();
            const std::vector<std::string> given = {p.Title.Title, p.Title.Comment1, p.Title.Comment2, p.Title.Reference,
                                                    p.Title.FigureNumber, p.DocumentFileName};
            std::vector<QString> shown = {frame.windowTitle(), frame.statusBar()->currentMessage()};
            for (QMenu* m : frame.findChildren<QMenu*>())
                shown.push_back(m->title());
            for (QAction* a : frame.findChildren<QAction*>())
                if (!QRegularExpression("^&\\d ").match(a->text()).hasMatch())  // a recent file
                    shown.push_back(a->text());
            for (QToolBar* t : frame.findChildren<QToolBar*>())
                shown.push_back(t->windowTitle());
            for (QLabel* l : frame.statusBar()->findChildren<QLabel*>())
                shown.push_back(l->text());
            for (const QString& text : shown)
                EXPECT_TRUE(texts.Holds(text.toStdString(), given)) << where << ": \"" << text.toStdString() << "\"";

            // Both pages of a single pile: its profiles and its curve.
            for (const bool profiles : {false, true}) {
                CorvexProblem page = p;
                page.NembraShowsProfiles = profiles;
                if (profiles && p.ProblemMode != kModeNembra)
                    continue;
                platform::RecordingDC dc;
                PaintSheet(dc, SheetTransform::ForScreen(0, 0), page, SheetLogos{}, DrawFigures);
                const std::vector<platform::DrawnText> drawn = dc.texts();
                EXPECT_GT(drawn.size(), 20u) << where;
                for (const platform::DrawnText& t : drawn)
                    EXPECT_TRUE(texts.Holds(t.text, given)) << where << ": \"" << t.text << "\" on the sheet";
            }
            Grab(frame, ("corvex-" + language + "-" + name + ".png").c_str());
        }
    }
}

// Every shipped problem opens without a message and runs through the engine of its mode.
TEST_F(CorvexWindow, EachSampleRunsThroughItsEngineFromTheWindow)
{
    const std::vector<fs::path> problems = ShippedProblems();
    ASSERT_GE(problems.size(), 3u);
    std::set<int> modes;
    for (const fs::path& problem : problems) {
        const std::string name = problem.stem().string();
        CMainFrame frame(ParseCommandLine({}), Folders());
        ASSERT_TRUE(frame.OpenFile(Copy(name.c_str()))) << name;
        EXPECT_TRUE(messages.Shown().empty()) << name << ": " << messages.ShownTexts().front();
        modes.insert(frame.Problem().ProblemMode);
        EXPECT_TRUE(frame.Problem().ResultsValid) << name;
        frame.show();
        frame.RunCalculation();
        EXPECT_TRUE(frame.Problem().EngineResultsLoaded)
            << name << ": " << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
        EXPECT_TRUE(messages.Shown().empty()) << name;
        // The listing of the mode's engine lies beside the problem.
        static const char* const listings[] = {"", ".lis", ".ou1", ".out"};
        EXPECT_TRUE(fs::exists(scratch / (name + listings[std::clamp(frame.Problem().ProblemMode, 0, 3)]))) << name;
        EXPECT_FALSE(frame.IsModified()) << "a run does not change the document";
        Grab(frame, ("corvex-" + name + ".png").c_str());
    }
    EXPECT_EQ(modes, (std::set<int>{kModeCorvex, kModeNembra, kModeOstrel})) << "every mode has its sample";
}

// Corvex's own files when they are no regular file: a FIFO as the vertical logo hung the start, a
// folder or a device under the other names were passed over without a word. Each is named as the
// window opens, and the window opens.
TEST_F(CorvexWindow, OwnFilesThatAreNoRegularFileAreNamedAndPassedOver)
{
    const fs::path settings = scratch / "settings";
    fs::create_directories(settings);
    ASSERT_EQ(::mkfifo((settings / "utilisateur_ver.bmp").c_str(), 0600), 0);
    fs::create_directory(settings / "utilisateur_hor.bmp");
    fs::create_symlink("/dev/zero", settings / kOptionsFileName);
    // The recent list of the earlier tests is put back afterwards.
    const fs::path recent = fs::path(std::getenv("XDG_CONFIG_HOME")) / "ORVA" / "Pescadin.ini";
    std::string recentBytes;
    const bool hadRecent = platform::ReadFileBytes(recent, recentBytes);
    fs::remove(recent);
    fs::create_directories(recent);
    {
        CMainFrame frame(ParseCommandLine({}), Folders());
    }
    fs::remove_all(recent);
    if (hadRecent) {
        ASSERT_TRUE(platform::WriteFileAtomically(recent, recentBytes));
    }
    std::vector<std::string> named;
    for (const std::string& text : messages.ShownTexts())
        named.push_back(text.substr(0, text.find(" n'est pas un fichier ordinaire")));
    std::sort(named.begin(), named.end());
    std::vector<std::string> expected = {"Le fichier " + (settings / "utilisateur_ver.bmp").string(),
                                         "Le fichier " + (settings / "utilisateur_hor.bmp").string(),
                                         "Le fichier " + (settings / kOptionsFileName).string(),
                                         "Le fichier " + recent.string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(named, expected);
}

// A logo cut short (a copy that stopped) was drawn as far as it went over a black block, without a word.
// It holds no picture: it is named as the window opens, and the sheets go without it.
TEST_F(CorvexWindow, ALogoCutShortIsNamedAndLeftOff)
{
    const fs::path settings = scratch / "settings";
    fs::create_directories(settings);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(qRgb(200, 220, 240));
    ASSERT_TRUE(logo.save(QString::fromStdString((scratch / "whole.bmp").string()), "BMP"));
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(scratch / "whole.bmp", bytes));
    ASSERT_TRUE(platform::WriteFileAtomically(settings / "utilisateur_ver.bmp", bytes.substr(0, bytes.size() / 2)));
    {
        CMainFrame frame(ParseCommandLine({}), Folders());
    }
    const std::vector<std::string> said = messages.ShownTexts();
    const std::string named = "Le fichier " + (settings / "utilisateur_ver.bmp").string() + " est une image coupée";
    EXPECT_EQ(std::count_if(said.begin(), said.end(), [&](const std::string& text) { return text.find(named) == 0; }), 1)
        << ::testing::PrintToString(said);
}

// A user's corvex.unt that gives no unit system (empty, written in UTF-16, a system that does not
// exist) stopped every new bending-pile problem with a box naming no file. It is passed over as a
// folder is, named once, and the program's own units are taken. When no file gives a system the
// message names them all and goes through the program's messages (a box in a start without a
// person waited for ever).
TEST_F(CorvexWindow, UnitsFileThatGivesNoSystemIsNamedAndPassedOver)
{
    struct Case {
        const char* why;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"UTF-16 with a byte-order mark", std::string("\xff\xfe" "1\0\n\0", 6)},
        {"a system that does not exist", "7\n"},
    };
    int index = 0;
    for (const Case& c : cases) {
        CorvexFolders folders = Folders();
        folders.settings = scratch / ("settings-" + std::to_string(index++));
        fs::create_directories(folders.settings);
        platform::WriteFileAtomically(folders.settings / kUnitsFileName, c.bytes);
        messages.Clear();
        CMainFrame frame(ParseCommandLine({"-Corvex"}), folders);
        ASSERT_TRUE(frame.Start()) << c.why;
        EXPECT_EQ(frame.Problem().UnitSystem, 0) << c.why << ": the program's own corvex.unt";
        ASSERT_EQ(messages.ShownTexts().size(), 1u) << c.why;
        EXPECT_EQ(messages.ShownTexts()[0].rfind("Le fichier " + (folders.settings / kUnitsFileName).string() +
                                                     " ne donne pas de système d'unités",
                                                 0),
                  0u)
            << c.why << ": " << messages.ShownTexts()[0];
        EXPECT_TRUE(frame.NewDocument());
        EXPECT_EQ(messages.ShownTexts().size(), 1u) << c.why << ": said once";
    }

    // Neither the user's file nor the program's.
    CorvexFolders none = Folders();
    none.program = scratch / "program";
    none.settings = scratch / "settings-none";
    fs::create_directories(none.program);
    messages.Clear();
    CMainFrame frame(ParseCommandLine({"-Corvex"}), none);
    EXPECT_FALSE(frame.Start());
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    const std::string text = messages.ShownTexts()[0];
    EXPECT_EQ(text.rfind("Impossible d'ouvrir le fichier --Unités--.", 0), 0u) << text;
    EXPECT_NE(text.find((none.settings / kUnitsFileName).string()), std::string::npos) << text;
    EXPECT_NE(text.find((none.program / kUnitsFileName).string()), std::string::npos) << text;
}

// The unit system the user chose (his corvex.unt) governs every problem, whichever way it is opened:
// a bending pile named on the command line stayed in kg-cm until a new document was made. flexion.dat
// gives D = 80 cm, H = 8000 kg and 31 stations 50 cm apart down to 1500 cm: in kN-m (1) 0.8 m, 80 kN
// and 15 m; in psi-in (2) 80 / 2.54 = 31.4961 in, 8000 x 2.204585537918871 = 17636.68 p and
// 1500 / 2.54 = 590.551 in. The sheet says so. Without any units file the problem is refused, as a
// new bending pile is.
TEST_F(CorvexWindow, AProblemOpenedTakesTheUsersUnitSystem)
{
    struct Case {
        bool commandLine;
        int system;
        float diameter, force, length;
        const char* diameterLine;
    };
    const Case cases[] = {
        {true, 1, 0.8f, 80.f, 15.f, "Diamètre du pieu = 0.8 m"},
        {false, 1, 0.8f, 80.f, 15.f, "Diamètre du pieu = 0.8 m"},
        {true, 2, 31.4961f, 17636.68f, 590.551f, "Diamètre du pieu = 31.4961 in"},
        {false, 2, 31.4961f, 17636.68f, 590.551f, "Diamètre du pieu = 31.4961 in"},
    };
    for (const Case& c : cases) {
        const std::string how = std::string(c.commandLine ? "command line" : "menu") + ", system " + std::to_string(c.system);
        CorvexFolders folders = Folders();
        fs::create_directories(folders.settings);
        ASSERT_TRUE(WriteUnitsFile(folders.settings, c.system));
        const fs::path problem = Copy("flexion");
        CMainFrame frame(ParseCommandLine(c.commandLine ? std::vector<std::string>{problem.string()}
                                                        : std::vector<std::string>{"-Nembra"}),
                         folders);
        ASSERT_TRUE(frame.Start()) << how;
        if (!c.commandLine) {
            ASSERT_TRUE(frame.OpenFile(problem)) << how;
        }
        const CorvexProblem& p = frame.Problem();
        ASSERT_EQ(p.ProblemMode, kModeCorvex) << how;
        EXPECT_EQ(p.UnitSystem, c.system) << how;
        EXPECT_NEAR(p.BendingPileData.Diameter, c.diameter, 1e-5 * c.diameter) << how;
        EXPECT_NEAR(p.BendingPileData.HorizontalLoad, c.force, 1e-5 * c.force) << how;
        EXPECT_NEAR(p.BendingPileData.PileLength, c.length, 1e-5 * c.length) << how;
        platform::RecordingDC dc;
        PaintSheet(dc, SheetTransform::ForScreen(0, 0), p, SheetLogos{}, DrawFigures);
        EXPECT_TRUE(dc.findText(c.diameterLine).has_value()) << how;
        EXPECT_TRUE(messages.Shown().empty()) << how << ": " << messages.ShownTexts().front();
    }

    CorvexFolders none = Folders();
    none.program = scratch / "program";
    none.settings = scratch / "settings-none";
    fs::create_directories(none.program);
    CMainFrame frame(ParseCommandLine({Copy("flexion").string()}), none);
    EXPECT_FALSE(frame.Start());
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0].rfind("Impossible d'ouvrir le fichier --Unités--.", 0), 0u) << messages.ShownTexts()[0];
}

// The caps-lock, num-lock and scroll-lock panes of the status bar; the close prompt names the
// problem it would save.
TEST_F(CorvexWindow, StatusBarLockPanesAndClosePromptNamingTheFile)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    auto* locks = frame.statusBar()->findChild<platform::LockIndicators*>();
    ASSERT_NE(locks, nullptr);
    EXPECT_EQ(locks->Pane(0)->text(), "MAJ");
    EXPECT_EQ(locks->Pane(1)->text(), "NUM");
    EXPECT_EQ(locks->Pane(2)->text(), "DEF");

    ASSERT_TRUE(frame.OpenFile(Copy("nembra")));
    frame.SetDataDialog([](QWidget*, CorvexProblem& p) {
        p.Nembra.PileLength += 1.f;
        return true;
    });
    frame.OnDataDialog();
    ASSERT_TRUE(frame.IsModified());
    messages.QueueAnswer(platform::MessageAnswer::Cancel);
    EXPECT_FALSE(frame.close());
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0], "Enregistrer les modifications de nembra.car ?");
    EXPECT_EQ(messages.Shown()[0].buttons, platform::MessageButtons::YesNoCancel);
    locks->SetStates({true, false, std::nullopt});
    frame.resize(1000, 700);
    frame.show();
    Grab(frame, "corvex-lock-panes.png");
    messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_TRUE(frame.close());
}

// The shipped single pile pulled by three increments of 50 kN: its base rings and its step take no
// traction. They stayed at their compression limit (2500) after yielding at 0 and the engine
// could solve nothing ("ILL-CONDITIONED" at every increment, a listing Corvex called unreadable).
// Now every increment computes: the curve of the three total loads is drawn, and a note says why
// the listing says the engine reached its pass limit.
TEST_F(CorvexWindow, ShippedSinglePilePulledComputes)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("nembra")));
    SettlementPileData& n = frame.Problem().Nembra;
    n.IncrementCount = 3;
    for (std::size_t k = 0; k < 3; ++k)
        n.LoadIncrements[k] = -50.f;
    frame.resize(1100, 760);
    frame.show();
    frame.RunCalculation();
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Information) << messages.ShownTexts()[0];
    EXPECT_NE(messages.ShownTexts()[0].find("aux incréments n° 1, 2 et 3"), std::string::npos)
        << messages.ShownTexts()[0];
    ASSERT_EQ(n.CurvePointCount, 3);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(n.CurveLoad[k], -50.f * float(k + 1));
    EXPECT_TRUE(frame.Problem().EngineResultsLoaded);
    EXPECT_FALSE(frame.Problem().NembraShowsProfiles) << "the sheet shows the load-displacement curve";
    Grab(frame, "corvex-nembra-arrachement.png");
}

// A single pile loaded beyond its ultimate load: the message says up to which increment the
// engine went, and the sheet shows the curve of the increments computed.
TEST_F(CorvexWindow, OverloadedSinglePileShowsTheIncrementsComputed)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("nembra")));
    SettlementPileData& n = frame.Problem().Nembra;
    for (int k = 0; k < n.IncrementCount; ++k) n.LoadIncrements[static_cast<std::size_t>(k)] *= 4.f;
    frame.show();
    frame.RunCalculation();
    ASSERT_EQ(messages.Shown().size(), 1u);
    const std::string text = messages.ShownTexts()[0];
    EXPECT_EQ(text.rfind("La charge est trop élevée :", 0), 0u) << text;
    EXPECT_NE(text.find((scratch / "nembra.ou1").string()), std::string::npos) << text;
    EXPECT_GT(n.CurvePointCount, 0);
    EXPECT_LT(n.CurvePointCount, n.IncrementCount);
    EXPECT_TRUE(frame.Problem().EngineResultsLoaded);
    EXPECT_FALSE(frame.Problem().NembraShowsProfiles);
    Grab(frame, "corvex-nembra-surcharge.png");
}

// A data dialog cancelled after an import has changed the title block: the problem is modified
// (the title stays), so closing asks to save it.
TEST_F(CorvexWindow, TitleBlockBroughtByACancelledImportIsAChange)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("flexion")));
    frame.SetDataDialog([](QWidget*, CorvexProblem& p) {
        p.Title.Title = "Importé";
        return false;
    });
    frame.OnDataDialog();
    EXPECT_TRUE(frame.IsModified());
    CMainFrame untouched(ParseCommandLine({}), Folders());
    ASSERT_TRUE(untouched.OpenFile(Copy("groupe")));
    untouched.SetDataDialog([](QWidget*, CorvexProblem&) { return false; });
    untouched.OnDataDialog();
    EXPECT_FALSE(untouched.IsModified());
}

// Every dialog of Corvex opened on each shipped problem after its run and closed with OK, nothing
// typed: the title block; the data of the mode with each of its windows (the lateral reaction
// table; the sections, the soil and the increments; the group's geometry and stiffnesses); the
// preferences and the print options. The problem is not marked changed, a save would write the same
// files and the sheet shows the same figures (the title block and the data of the mode marked the
// problem changed, and the bending pile's OK wiped its computed curves).
TEST_F(CorvexWindow, EveryDialogLeftAsItWasChangesNothing)
{
    std::map<std::string, int> opened;
    // OK as its user presses it, on whatever window is in front.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        ++opened[dialog->metaObject()->className()];
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole && dialog->isVisible())
                    b->click();
        if (dialog->isVisible()) {
            ADD_FAILURE() << dialog->metaObject()->className() << " stays open after OK";
            dialog->reject();
        }
    });
    const auto text = [](int id) { return QString::fromStdString(platform::LookUpMessageText(id)); };
    int total = 0;
    for (const fs::path& problem : ShippedProblems()) {
        const std::string name = problem.stem().string();
        CMainFrame frame(ParseCommandLine({}), Folders());
        ASSERT_TRUE(frame.OpenFile(Copy(name.c_str()))) << name;
        frame.resize(900, 700);
        frame.show();
        frame.RunCalculation();
        ASSERT_TRUE(frame.Problem().EngineResultsLoaded) << name;
        messages.Clear();
        const std::string files = SavedTexts(frame.Problem());
        QApplication::processEvents();
        const QImage sheet = frame.View()->grab().toImage();
        opened.clear();
        // The data of the mode, each of its windows opened from it.
        frame.SetDataDialog([&](QWidget* parent, CorvexProblem& p) {
            std::unique_ptr<QDialog> dialog;
            std::vector<QPushButton*> windows;
            switch (p.ProblemMode) {
            case kModeCorvex: {
                auto* d = new CDialProblemeCorvex(p, parent);
                windows = {d->ReactionButton()};
                dialog.reset(d);
                break;
            }
            case kModeNembra: {
                auto* d = new CDialProblemeNembra(p, parent);
                windows = {d->SectionsButton(), d->SoilButton(), d->IncrementsButton()};
                dialog.reset(d);
                break;
            }
            default: {
                auto* d = new CDialChargesGroupe(p, parent);
                windows = {d->GeometryButton(), d->StiffnessButton()};
                dialog.reset(d);
            }
            }
            ++opened[dialog->metaObject()->className()];
            dialog->show();
            for (QPushButton* b : windows)
                b->click();
            for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QDialogButtonBox::AcceptRole && dialog->isVisible())
                        b->click();
            EXPECT_FALSE(dialog->isVisible()) << name;
            return dialog->result() == QDialog::Accepted;
        });
        watcher.start(0);
        for (int id : {kTitleBlockText, kDataPreparationText, kPreferencesMenuText, kPrintProblemsText}) {
            QAction* action = frame.Action(text(id));
            ASSERT_NE(action, nullptr) << id;
            action->trigger();
        }
        watcher.stop();
        QApplication::processEvents();
        EXPECT_FALSE(frame.IsModified()) << name;
        EXPECT_FALSE(frame.windowTitle().contains('*')) << name;
        EXPECT_EQ(SavedTexts(frame.Problem()), files) << name;
        EXPECT_TRUE(frame.Problem().EngineResultsLoaded) << name;
        EXPECT_TRUE(frame.View()->grab().toImage() == sheet) << name << ": the sheet shows other figures";
        EXPECT_TRUE(messages.Shown().empty()) << name << ": " << messages.ShownTexts()[0];
        EXPECT_EQ(opened["corvex::CDialCartoucheCorvex"], 1) << name;
        EXPECT_EQ(opened["corvex::CDialPreferences"], 1) << name;
        EXPECT_EQ(opened["corvex::CDialProblemeImpression"], 1) << name;
        const int mode = frame.Problem().ProblemMode;
        EXPECT_EQ(opened[mode == kModeCorvex ? "corvex::CDialProblemeCorvex"
                         : mode == kModeNembra ? "corvex::CDialProblemeNembra" : "corvex::CDialChargesGroupe"], 1)
            << name;
        EXPECT_EQ(opened[mode == kModeCorvex ? "corvex::CDialReactionLaterale" : "corvex::CRowEditorDialog"],
                  mode == kModeCorvex ? 1 : mode == kModeNembra ? 3 : 2)
            << name;
        int count = 0;
        for (const auto& [dialog, n] : opened)
            count += n;
        std::printf("%s: %d dialogs closed with OK unchanged\n", name.c_str(), count);
        total += count;
        // Saved as it is: the files it was opened from.
        std::string car, deck;
        ASSERT_TRUE(platform::ReadFileBytes(problem, car));
        ASSERT_TRUE(platform::ReadFileBytes(Examples() / (name + ".dat"), deck));
        ASSERT_TRUE(frame.SaveAs(scratch / (name + ".car")));
        EXPECT_EQ(scratch.read(name + ".car"), car) << name;
        EXPECT_EQ(scratch.read(name + ".dat"), deck) << name;
    }
    EXPECT_GE(total, 3 * 5);

    // A title typed is a change, saved as typed.
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("flexion")));
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<CDialCartoucheCorvex*>(QApplication::activeModalWidget())) {
            d->Field(1003)->setText("Pieu P2");
            d->accept();
        }
    });
    frame.Action(text(kTitleBlockText))->trigger();
    EXPECT_TRUE(frame.IsModified());
    ASSERT_TRUE(frame.SaveAs(scratch / "flexion.car"));
    EXPECT_EQ(scratch.read("flexion.car").rfind("Pieu P2$", 0), 0u) << scratch.read("flexion.car");
}

// Data changed in a dialog and not saved: the run leaves the saved deck as it was, writes its own
// files in the work folder and leaves no result beside the problem that would contradict the sheet.
TEST_F(CorvexWindow, RunOfUnsavedChangesLeavesTheSavedFiles)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("groupe")));
    frame.show();
    frame.RunCalculation();
    ASSERT_TRUE(fs::exists(scratch / "groupe.out"));
    const std::string savedDeck = scratch.read("groupe.dat");
    frame.SetDataDialog([](QWidget*, CorvexProblem& p) {
        p.Group.CapLoads[1] *= 2.f;
        return true;
    });
    frame.OnDataDialog();
    ASSERT_TRUE(frame.IsModified());
    frame.RunCalculation();
    EXPECT_TRUE(messages.Shown().empty()) << messages.ShownTexts().front();
    EXPECT_TRUE(frame.Problem().EngineResultsLoaded);
    EXPECT_EQ(scratch.read("groupe.dat"), savedDeck);
    EXPECT_FALSE(fs::exists(scratch / "groupe.out"));
    EXPECT_TRUE(fs::exists(scratch / "work" / "groupe.out"));
}

// Each shipped problem copied with its files write-protected (chmod a-w), opened and run unchanged:
// the engine computes the deck as it is on disk, and neither file is replaced nor asked about; so
// with the deck's line ends CR LF, or none after its last line, as the engine reads the same lines.
// The deck with a blank after its last value (it opens the same) is not the deck the problem writes:
// the run must replace it, asks, and answered No says that the run was not made and writes nothing.
TEST_F(CorvexWindow, AnUnchangedProblemRunsOnItsWriteProtectedFiles)
{
    for (const fs::path& sample : ShippedProblems()) {
        const std::string name = sample.stem().string();
        const fs::path problem = Copy(name.c_str());
        const fs::path deck = fs::path(problem).replace_extension(".dat");
        struct stat before[2] {};
        for (int i = 0; i < 2; ++i) {
            const fs::path& file = i == 0 ? problem : deck;
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            ASSERT_EQ(::stat(file.c_str(), &before[i]), 0);
        }
        CMainFrame frame(ParseCommandLine({}), Folders());
        ASSERT_TRUE(frame.OpenFile(problem)) << name;
        messages.Clear();
        frame.show();
        frame.RunCalculation();
        EXPECT_TRUE(frame.Problem().EngineResultsLoaded)
            << name << ": " << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
        EXPECT_TRUE(messages.Shown().empty()) << name;
        for (int i = 0; i < 2; ++i) {
            struct stat after {};
            ASSERT_EQ(::stat((i == 0 ? problem : deck).c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before[i].st_ino) << name;
            EXPECT_EQ(after.st_mtim.tv_sec, before[i].st_mtim.tv_sec) << name;
            EXPECT_EQ(after.st_mtim.tv_nsec, before[i].st_mtim.tv_nsec) << name;
        }

        const std::string bytes = scratch.read(deck.filename().string());
        std::string crlf;
        for (const char ch : bytes)
            crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        const struct {
            const char* what;
            std::string deck;
            bool asked;
        } variants[] = {
            {"CR LF", crlf, false},
            {"CR LF, none after the last line", crlf.substr(0, crlf.size() - 2), false},
            {"no line end after the last line", bytes.substr(0, bytes.size() - 1), false},
            {"a blank after the last value", bytes.substr(0, bytes.size() - 1) + " \n", true},
        };
        for (const auto& v : variants) {
            fs::remove(deck);
            scratch.write(deck.filename().string(), v.deck);
            fs::last_write_time(deck, fs::last_write_time(deck) - std::chrono::hours(1));
            fs::permissions(deck, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            struct stat was {};
            ASSERT_EQ(::stat(deck.c_str(), &was), 0);
            ASSERT_TRUE(frame.OpenFile(problem)) << name << ", " << v.what;
            messages.Clear();
            // No to a question, asked or not: a Save As box would wait for a user.
            messages.QueueAnswer(platform::MessageAnswer::No);
            frame.RunCalculation();
            if (v.asked) {
                ASSERT_EQ(messages.Shown().size(), 2u) << name << ", " << v.what;
                EXPECT_EQ(messages.ShownIds().front(), 53062) << name << ": the question, naming the deck";
                EXPECT_NE(messages.ShownTexts().front().find("Enregistrer le problème entier (son fichier .car et son "
                                                             "fichier .dat) sous un autre nom ?"),
                          std::string::npos)
                    << name << ": Save As saves the whole problem, and says so";
                EXPECT_EQ(messages.ShownTexts()[1], "Le fichier " + deck.string() +
                                                        ", protégé en écriture, n'a pas été remplacé : le calcul "
                                                        "n'a pas été lancé.")
                    << name;
                EXPECT_FALSE(frame.Problem().EngineResultsLoaded) << name;
            } else {
                EXPECT_TRUE(messages.Shown().empty())
                    << name << ", " << v.what << ": " << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
                EXPECT_TRUE(frame.Problem().EngineResultsLoaded) << name << ", " << v.what;
            }
            struct stat after {};
            ASSERT_EQ(::stat(deck.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, was.st_ino) << name << ", " << v.what;
            EXPECT_EQ(after.st_mtim.tv_sec, was.st_mtim.tv_sec) << name << ", " << v.what;
            EXPECT_EQ(scratch.read(deck.filename().string()), v.deck) << name << ", " << v.what;
        }
        for (const fs::path& file : {problem, deck})
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
}

// A problem is saved with its deck beside it: when the user write-protected either (chmod a-w), the
// save says so, naming it, and offers to save the whole problem under another name; No writes neither.
TEST_F(CorvexWindow, AWriteProtectedProblemOrDeckIsNotReplaced)
{
    CMainFrame frame(ParseCommandLine({"-Corvex"}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("flexion")));
    const std::string car = scratch.read("flexion.car"), dat = scratch.read("flexion.dat");
    for (const char* name : {"flexion.car", "flexion.dat"}) {
        fs::permissions(scratch / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        messages.Clear();
        messages.QueueAnswer(platform::MessageAnswer::No);
        EXPECT_FALSE(frame.SaveAs(scratch / "flexion.car")) << name;
        ASSERT_EQ(messages.ShownIds(), std::vector<int>{53062}) << name;
        EXPECT_EQ(messages.ShownTexts().front(),
                  "Le fichier " + (scratch / name).string() +
                      " est protégé en écriture (lecture seule) : il n'a pas été remplacé.\nEnregistrer le problème "
                      "entier (son fichier .car et son fichier .dat) sous un autre nom ?")
            << name;
        EXPECT_EQ(scratch.read("flexion.car"), car) << name;
        EXPECT_EQ(scratch.read("flexion.dat"), dat) << name;
        fs::permissions(scratch / name, fs::perms::owner_read | fs::perms::owner_write);
    }
}

// A problem saved into a folder the user may not write (one nobody may write): the save says so,
// naming the folder, and offers to save the whole problem under another name; No writes neither the
// problem nor its deck.
TEST_F(CorvexWindow, ASaveIntoAFolderTheUserMayNotWriteOffersAnotherName)
{
    CMainFrame frame(ParseCommandLine({"-Corvex"}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("flexion")));
    const fs::path closed = scratch / "ferme";
    fs::create_directories(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    messages.Clear();
    messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(frame.SaveAs(closed / "flexion.car"));
    ASSERT_EQ(messages.ShownIds(), std::vector<int>{53063});
    EXPECT_EQ(messages.ShownTexts().front(), "Le dossier " + closed.string() +
                                                 " n'est pas accessible en écriture (permission non accordée) : "
                                                 "flexion.car n'y a pas été enregistré.\nEnregistrer le problème "
                                                 "entier (son fichier .car et son fichier .dat) sous un autre nom ?");
    EXPECT_TRUE(fs::is_empty(closed));
    fs::permissions(closed, fs::perms::owner_all);
}

// The sheet names the problem's file ("fichier : flexion.car"): after a Save As under another
// name, an Open and a New, the window on screen shows the name of the file now open, as a fresh
// drawing of the sheet does, not the one before.
TEST_F(CorvexWindow, SheetNamesTheFileNowOpen)
{
    CMainFrame frame(ParseCommandLine({"-Corvex"}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("flexion")));
    frame.resize(1100, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CCorvexView& view = *frame.View();
    // What the screen holds of the view (the window's backing store), against the sheet drawn
    // anew from the problem.
    auto onScreen = [&] {
        QApplication::processEvents();
        const QPoint at = view.mapTo(&frame, QPoint(0, 0));
        return frame.screen()
            ->grabWindow(frame.winId(), at.x(), at.y(), view.width(), view.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    auto drawnNow = [&] { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto namesOnSheet = [&](const std::string& name) {
        platform::RecordingDC dc;
        PaintSheet(dc, SheetTransform::ForScreen(0, 0), frame.Problem(), SheetLogos{}, DrawFigures);
        return dc.findText("fichier : " + name).has_value();
    };
    ASSERT_TRUE(namesOnSheet("flexion.car"));
    EXPECT_EQ(onScreen(), drawnNow()) << "opened";

    ASSERT_TRUE(frame.SaveAs(scratch / "poutre.car"));
    EXPECT_TRUE(namesOnSheet("poutre.car"));
    const QImage afterSave = onScreen();
    Grab(frame, "corvex-sheet-after-save-as.png");
    EXPECT_EQ(afterSave, drawnNow()) << "after Save As";

    ASSERT_TRUE(frame.OpenFile(Copy("flexion")));
    EXPECT_TRUE(namesOnSheet("flexion.car"));
    EXPECT_EQ(onScreen(), drawnNow()) << "after Open";
    EXPECT_NE(onScreen(), afterSave);

    ASSERT_TRUE(frame.NewDocument());
    EXPECT_FALSE(namesOnSheet("flexion.car"));
    EXPECT_EQ(onScreen(), drawnNow()) << "after New";
}

// Printed to a file, the sheet goes to the problem's folder under its name, never to the hidden
// work folder; a file the user chose stays chosen for the same problem.
TEST_F(CorvexWindow, PdfIsProposedBesideTheProblem)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("nembra")));
    QPrinter printer;
    frame.PreparePrinter(printer);
    EXPECT_EQ(printer.outputFileName().toStdString(), (scratch / "nembra.pdf").string());
    printer.setOutputFileName("/tmp/choisi.pdf");
    frame.PreparePrinter(printer);
    EXPECT_EQ(printer.outputFileName(), "/tmp/choisi.pdf");
    printer.setOutputFileName(QString());
    ASSERT_TRUE(frame.OpenFile(Copy("groupe")));
    frame.PreparePrinter(printer);
    EXPECT_EQ(printer.outputFileName().toStdString(), (scratch / "groupe.pdf").string());
    ASSERT_TRUE(frame.OpenFile(Copy("flexion")));
    frame.PreparePrinter(printer);
    EXPECT_EQ(printer.outputFileName().toStdString(), (scratch / "flexion.pdf").string()) << "follows the problem";
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    {
        QPrintDialog dialog(&printer, &frame);
        dialog.show();
        QApplication::processEvents();
        Grab(dialog, "corvex-print-dialog-pdf.png");
    }

    CMainFrame unsaved(ParseCommandLine({"-Ostrel"}), Folders());
    ASSERT_TRUE(unsaved.Start());
    QPrinter fresh;
    unsaved.PreparePrinter(fresh);
    EXPECT_EQ(fresh.outputFileName().toStdString(),
              (fs::path(QDir::homePath().toStdString()) / "Sans titre.pdf").string());
}

// "Enregistrer sous" proposes the problem where it is under its own name (it proposed nothing: the
// folder Corvex was started from), its bytes kept for a name made in a Latin-1 locale; a problem never
// saved in the home folder. Pescadin.ini as a link to the open problem gets no recent list into it.
TEST_F(CorvexWindow, SaveAsProposesTheProblemWhereItIsAndNoSettingGoesIntoIt)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    const fs::path ini = platform::Settings("ORVA", "Pescadin").File();
    fs::create_directories(ini.parent_path());
    const fs::path kept = scratch / "Pescadin.ini.kept";
    if (fs::exists(ini))
        fs::rename(ini, kept);
    fs::create_directories(scratch / "etudes");
    messages.Clear();
    for (const std::string name : {"nembra", "n\xe9mbra"}) {
        for (const char* ext : {".car", ".dat"})
            fs::copy_file(Examples() / (std::string("nembra") + ext), scratch / "etudes" / (name + ext));
        const fs::path problem = scratch / "etudes" / (name + ".car");
        fs::remove(ini);
        fs::create_symlink(problem, ini);
        ASSERT_TRUE(frame.OpenFile(problem)) << name;
        const std::string problemBytes = scratch.read("etudes/" + name + ".car");
        QString proposed;
        EXPECT_TRUE(AtFileBox([&] { return frame.OnSaveAs(); },
                              [&](QFileDialog& dialog) {
                                  proposed = dialog.selectedFiles().value(0);
                                  EnterReplacing(dialog);
                              }))
            << name;
        EXPECT_EQ(platform::PathFromQt(proposed, problem), problem) << name;
        EXPECT_EQ(frame.Problem().DocumentPath, problem.string()) << name;
        EXPECT_EQ(scratch.read("etudes/" + name + ".car"), problemBytes) << name;
    }
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{46802}) << "said once";
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "etudes"), fs::directory_iterator()), 4);
    fs::remove(ini);
    if (fs::exists(kept))
        fs::rename(kept, ini);

    // A folder whose name is no text (bytes of another locale): Qt's box cannot enter it and shows the
    // folder Corvex was started from, where Enter saved a copy under a name of U+FFFD bytes. The folder
    // the user did not change is the problem's: saved there, the .car and its .dat.
    {
        const std::string odd = "inv\xff\xfe";
        fs::create_directories(scratch / odd);
        fs::create_directories(scratch / "travail");
        for (const char* ext : {".car", ".dat"})
            fs::copy_file(Examples() / (std::string("nembra") + ext), scratch / odd / (std::string("b\xff" "d") + ext));
        const fs::path problem = scratch / odd / "b\xff" "d.car";
        ASSERT_TRUE(frame.OpenFile(problem));
        const fs::path started = fs::current_path();
        fs::current_path(scratch / "travail");
        EXPECT_TRUE(AtFileBox([&] { return frame.OnSaveAs(); }, EnterReplacing));
        fs::current_path(started);
        EXPECT_EQ(frame.Problem().DocumentPath, problem.string());
        EXPECT_TRUE(fs::is_empty(scratch / "travail"));
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch / odd), fs::directory_iterator()), 2);
        QPrinter printer;
        frame.PreparePrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), platform::QtFromPath(fs::path("b\xff" "d.pdf")));
        EXPECT_EQ(platform::PrintedFile(printer, frame.ProposedPdf()), scratch / odd / "b\xff" "d.pdf");
    }

    CMainFrame unsaved(ParseCommandLine({"-Ostrel"}), Folders());
    ASSERT_TRUE(unsaved.Start());
    EXPECT_EQ(unsaved.ProposedSaveAsPath(), fs::path(QDir::homePath().toStdString()) / "Sans titre.car");
}

// The problem's deck and the engine's listing are 8-bit (Windows-1252) and name the problem's file: a
// name with a letter they cannot hold ("ł" of "łódź") is refused by Save As, naming the letter, and
// nothing is written; so is a run of a problem that already bears such a name. A name of letters they
// hold ("œuvre", Œ being 9C) is saved and its deck names it so. The box offers "Fichiers Pescadin
// (*.car)".
TEST_F(CorvexWindow, ANameTheDeckCannotWriteIsRefusedNamingTheLetter)
{
    const std::string refusal = "Le nom de votre fichier contient le caractère « ł », que le fichier de données du "
                                "module de calcul (codé en Windows-1252) ne peut pas écrire : choisissez un nom sans "
                                "ce caractère.";
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("groupe")));
    fs::create_directories(scratch / "etudes");
    // The name typed into the box's name field, in the folder "etudes", and Enter.
    auto saveAs = [&](const QString& typed, QStringList& filters) {
        return AtFileBox([&] { return frame.OnSaveAs(); }, [&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            dialog.setDirectory(platform::QtFromPath(scratch / "etudes"));
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            Grab(dialog, "corvex-save-as-box.png");
            static_cast<QDialog&>(dialog).accept();
        });
    };
    messages.Clear();
    QStringList filters;
    EXPECT_FALSE(saveAs(QString::fromUtf8("łódź"), filters));
    EXPECT_EQ(filters, QStringList{QString::fromUtf8("Fichiers Pescadin (*.car)")});
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{refusal});
    EXPECT_TRUE(fs::is_empty(scratch / "etudes"));
    EXPECT_EQ(frame.Problem().DocumentPath, (scratch / "groupe.car").string());

    messages.Clear();
    EXPECT_TRUE(saveAs(QString::fromUtf8("œuvre"), filters));
    EXPECT_TRUE(messages.Shown().empty()) << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
    const std::string deck = scratch.read("etudes/\xC5\x93uvre.dat");
    EXPECT_EQ(deck.substr(0, deck.find_first_of("\r\n")), "\x9Cuvre.car");

    // A problem under such a name, made elsewhere: its run is refused the same, and writes nothing.
    for (const char* ext : {".car", ".dat"})
        fs::copy_file(Examples() / (std::string("groupe") + ext), scratch / "etudes" / (std::string("łódź") + ext));
    ASSERT_TRUE(frame.OpenFile(scratch / "etudes" / "łódź.car"));
    messages.Clear();
    frame.RunCalculation();
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{refusal});
    EXPECT_FALSE(frame.Problem().EngineResultsLoaded);
    EXPECT_EQ(scratch.read("etudes/łódź.dat"), scratch.read("groupe.dat"));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "etudes"), fs::directory_iterator()), 4);
}

// Printed to PDF, the sheet never goes over a file Corvex reads, whatever the spelling or a link
// (Qt only asked whether to replace it): the problem itself, its deck, the options shipped beside
// the program. Each is refused with its reason and keeps its bytes; the preview, which writes no
// file, still draws whatever file the printer names.
TEST_F(CorvexWindow, APrintOverAFileCorvexReadsIsRefused)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    const fs::path problem = Copy("nembra");
    ASSERT_TRUE(frame.OpenFile(problem));
    const fs::path options = ProgramPath().parent_path() / kOptionsFileName;
    ASSERT_TRUE(fs::exists(options));
    fs::create_symlink(problem, scratch / "lien.pdf");
    fs::create_symlink(options, scratch / "options.pdf");
    auto Bytes = [](const fs::path& path) {
        std::string bytes;
        EXPECT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
        return bytes;
    };
    const std::string problemBytes = scratch.read("nembra.car");
    const std::string deckBytes = scratch.read("nembra.dat");
    const std::string optionsBytes = Bytes(options);

    struct Case {
        fs::path pdf;
        std::string reason;
    };
    const Case cases[] = {
        {problem, " est le problème lui-même : rien n'a été imprimé."},
        {scratch / "." / "nembra.car", " est le problème lui-même : rien n'a été imprimé."},
        {scratch / "lien.pdf", " est le problème lui-même : rien n'a été imprimé."},
        {scratch / "nembra.dat", " est un fichier que Corvex lit : rien n'a été imprimé."},  // named once
        {scratch / "options.pdf", " est le fichier " + options.string() + ", que Corvex lit : rien n'a été imprimé."},
    };
    for (const Case& c : cases) {
        messages.Clear();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(c.pdf.string()));
        EXPECT_FALSE(frame.PrintSheet(printer)) << c.pdf;
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"Le fichier " + c.pdf.string() + c.reason});
    }

    // The print command, the problem typed over the proposed PDF in its dialog: refused as well.
    messages.Clear();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(QString::fromStdString(problem.string()));
        dialog->accept();
    });
    ASSERT_NE(frame.Action("&Imprimer..."), nullptr);
    frame.Action("&Imprimer...")->trigger();
    EXPECT_EQ(messages.ShownTexts(),
              std::vector<std::string>{"Le fichier " + problem.string() + " est le problème lui-même : rien n'a été imprimé."});
    // The next print proposes the problem's PDF again, not the problem.
    QString proposedNext;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            proposedNext = file->text();
        dialog->reject();
    });
    frame.Action("&Imprimer...")->trigger();
    EXPECT_EQ(proposedNext.toStdString(), (scratch / "nembra.pdf").string());
    // The preview draws its pages with the printer still naming the problem, and writes nothing.
    messages.Clear();
    QTimer::singleShot(0, [] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
            preview->reject();
    });
    ASSERT_NE(frame.Action("Aperçu a&vant impression"), nullptr);
    frame.Action("Aperçu a&vant impression")->trigger();
    EXPECT_TRUE(messages.Shown().empty());
    // The preview's print button, the problem chosen in its file dialog: refused as well.
    messages.Clear();
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        preview->printer()->setOutputFileName(QString::fromStdString(problem.string()));
        if (auto* pages = preview->findChild<QPrintPreviewWidget*>())
            pages->print();
        preview->reject();
    });
    frame.Action("Aperçu a&vant impression")->trigger();
    EXPECT_EQ(messages.ShownTexts(),
              std::vector<std::string>{"Le fichier " + problem.string() + " est le problème lui-même : rien n'a été imprimé."});

    EXPECT_EQ(scratch.read("nembra.car"), problemBytes);
    EXPECT_EQ(scratch.read("nembra.dat"), deckBytes);
    EXPECT_EQ(Bytes(options), optionsBytes);
    // A PDF of its own is written as before.
    messages.Clear();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((scratch / "nembra.pdf").string()));
    EXPECT_TRUE(frame.PrintSheet(printer));
    EXPECT_EQ(scratch.read("nembra.pdf").substr(0, 5), "%PDF-");
    EXPECT_TRUE(messages.Shown().empty());
}

// A PDF printed to a name that is a FIFO: Qt's print box opened it, to see whether it could write
// there, before Corvex looked at it, and Corvex froze waiting for a reader. The name is refused
// with its reason as the print button is pressed; nothing opens it, and it stays.
TEST_F(CorvexWindow, APrintToAFifoIsRefusedBeforeAnythingOpensIt)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("nembra")));
    platform::test::WatchedFifo fifo(scratch / "tube.pdf");
    ASSERT_TRUE(fifo.Ready());
    messages.Clear();
    {
        platform::test::PrintBoxScript script(fifo.Path());
        frame.Action("&Imprimer...")->trigger();
        EXPECT_TRUE(script.Pressed());
        EXPECT_TRUE(script.Questions().isEmpty()) << script.Questions().join('|').toStdString();
    }
    EXPECT_FALSE(fifo.OpenedToWrite());
    EXPECT_EQ(messages.ShownTexts(),
              std::vector<std::string>{"Impossible d'imprimer dans le fichier " + fifo.Path().string() +
                                       " : ce n'est pas un fichier ordinaire (un tube nommé, un périphérique ou un "
                                       "socket), qui n'est ni remplacé ni supprimé."});
    EXPECT_EQ(fs::symlink_status(fifo.Path()).type(), fs::file_type::fifo);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        if (entry.path() != scratch / "settings" && entry.path() != scratch / "work")
            names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"nembra.car", "nembra.dat", "tube.pdf"})) << "no file made beside it";
}

// Qt's own dialogs and buttons speak French, as the rest of the program.
TEST(CorvexProgram, QtsOwnTextsAreFrench)
{
    ASSERT_TRUE(UseFrenchQtTexts());
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), "Oui");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), "Annuler");
    QPrintDialog print;
    print.show();
    QApplication::processEvents();
    Grab(print, "corvex-print-dialog.png");
    EXPECT_EQ(print.windowTitle(), "Imprimer");
    print.hide();
    platform::UseQtTranslations("en");
}

TEST_F(CorvexWindow, ZoomPanningAndModeSwitches)
{
    CMainFrame frame(ParseCommandLine({"-Nembra", "-Corvex"}), Folders());
    fs::create_directories(scratch / "settings");
    ASSERT_TRUE(WriteUnitsFile(scratch / "settings", 1));
    ASSERT_TRUE(frame.Start());
    EXPECT_EQ(frame.Problem().ProblemMode, kModeCorvex) << "the bending-pile switch wins";
    EXPECT_EQ(frame.Problem().UnitSystem, 1) << "read from the user's units file";
    CCorvexView& view = *frame.View();
    for (int i = 0; i < 5; ++i)
        view.ZoomIn();
    EXPECT_EQ(view.ZoomPercent(), 150);
    for (int i = 0; i < 30; ++i)
        view.ZoomIn();
    EXPECT_EQ(view.ZoomPercent(), 300);
    for (int i = 0; i < 30; ++i)
        view.ZoomOut();
    EXPECT_EQ(view.ZoomPercent(), 50);

    // Without a switch the mode dialog asks; "Quitter" (0) ends the program.
    CMainFrame asking(ParseCommandLine({}), Folders());
    int asked = 0;
    asking.SetModeChooser([&](int) { return ++asked == 1 ? kModeOstrel : kModeNone; });
    EXPECT_TRUE(asking.Start());
    EXPECT_EQ(asking.Problem().ProblemMode, kModeOstrel);
    EXPECT_FALSE(asking.NewDocument());
    EXPECT_EQ(asked, 2);
}

TEST_F(CorvexWindow, PrintingUsesTheModesOrientation)
{
    for (const char* name : {"nembra", "groupe"}) {
        CMainFrame frame(ParseCommandLine({}), Folders());
        ASSERT_TRUE(frame.OpenFile(Copy(name)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((ScreenshotFolder() / (std::string(name) + ".pdf")).string()));
        printer.setPageOrientation(QPageLayout::Portrait);
        frame.View()->Print(printer);
        EXPECT_EQ(printer.pageLayout().orientation(),
                  std::string(name) == "groupe" ? QPageLayout::Portrait : QPageLayout::Landscape)
            << name;
        QPrintPreviewDialog preview(&printer, &frame);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &frame,
                         [&](QPrinter* p) { frame.View()->Print(*p); });
        preview.resize(900, 700);
        preview.show();
        QApplication::processEvents();
        Grab(preview, std::string(name) == "groupe" ? "corvex-preview-ostrel.png" : "corvex-preview-nembra.png");
        preview.close();
    }
}

// One problem printed twice by two runs of Corvex gave two PDF files that differed beyond their
// date: Qt's PDF writer put the fonts in the order of a table hashed with the process's own seed.
// The two sheets of several faces (the group's sheet is written in one).
TEST_F(CorvexWindow, IdenticalPrintsGiveIdenticalFilesWhateverTheHashSeed)
{
    for (const char* name : {"nembra", "flexion"}) {
        CMainFrame frame(ParseCommandLine({}), Folders());
        ASSERT_TRUE(frame.OpenFile(Copy(name)));
        const fs::path pdf = scratch / (std::string(name) + ".pdf");
        const auto print = [&] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            EXPECT_TRUE(frame.PrintSheet(printer));
            return QByteArray::fromStdString(scratch.read(pdf.filename().string()));
        };
        EXPECT_TRUE(platform::test::PrintsAlikeWhateverTheHashSeed(print)) << name;
    }
    EXPECT_TRUE(messages.Shown().empty());
}

// A sheet that could not be drawn whole went out as a print: it is none. The user is told, and the
// PDF printed before under that name stays as it was.
TEST_F(CorvexWindow, ASheetCutShortIsNoPrint)
{
    CMainFrame frame(ParseCommandLine({}), Folders());
    ASSERT_TRUE(frame.OpenFile(Copy("nembra")));
    scratch.write("nembra.pdf", "the earlier print");
    frame.View()->SetFigures([](platform::DeviceContext&, const SheetTransform&, const CorvexProblem&) {
        throw std::runtime_error("figure cut short");
    });
    messages.Clear();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((scratch / "nembra.pdf").string()));
    EXPECT_FALSE(frame.PrintSheet(printer));
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"L'impression n'a pas pu être lancée."});
    EXPECT_EQ(scratch.read("nembra.pdf"), "the earlier print");
}

TEST_F(CorvexWindow, TitleBlockRefusesTheSeparatorOfTheHeader)
{
    TitleBlock title{"Pieu", "", "", "R", "1"};
    CDialCartoucheCorvex dialog(title);
    dialog.Field(1001)->setText("R$2");
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible() && box->windowTitle() == "Cartouche" &&
                                                       !qobject_cast<CDialCartoucheCorvex*>(w))
                box->reject();
    });
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << "stays open";
    EXPECT_EQ(dialog.Result().Reference, "R");
    dialog.Field(1001)->setText("R-2");
    dialog.Field(1003)->setText("Pieu P2");
    Grab(dialog, "corvex-cartouche.png");
    dialog.accept();
    EXPECT_EQ(dialog.Result().Reference, "R-2");
    EXPECT_EQ(dialog.Result().Title, "Pieu P2");
}

TEST_F(CorvexWindow, ModePreferencesAndPrintOptionsDialogs)
{
    CDialChoixMode choice(kModeNone);
    choice.show();
    choice.accept();
    EXPECT_TRUE(choice.isVisible()) << "\"Continuer\" waits for a choice";
    choice.Choice(kModeNembra)->click();
    EXPECT_EQ(choice.Mode(), kModeNembra);
    Grab(choice, "corvex-mode.png");
    choice.accept();
    EXPECT_FALSE(choice.isVisible());

    CorvexProblem p = test::SampleCorvex();
    p.UnitSystem = 0;
    const fs::path settings = scratch / "settings";
    CDialPreferences same(p, settings);
    same.accept();
    EXPECT_FALSE(fs::exists(settings / kUnitsFileName)) << "the system in force: nothing written";
    CDialPreferences change(p, settings);
    change.show();
    change.Units()->setCurrentIndex(1);
    Grab(change, "corvex-preferences.png");
    change.accept();
    EXPECT_EQ(p.UnitSystem, 1);
    EXPECT_EQ(scratch.read("settings/corvex.unt"), "1\n");

    CDialProblemeImpression options(false, false);
    options.show();
    options.TextOrientation()->setChecked(true);
    Grab(options, "corvex-impression.png");
    CAboutDlg about;
    about.show();
    EXPECT_NE(about.findChildren<QLabel*>().size(), 0);
    bool found = false;
    for (QLabel* label : about.findChildren<QLabel*>())
        found = found || label->text() == "Pescadin v1.2 du 03/07/2009";
    EXPECT_TRUE(found);
    Grab(about, "corvex-about.png");
}

TEST_F(CorvexWindow, FiveRowEditorWidget)
{
    std::vector<QString> values(12);
    for (int i = 0; i < 12; ++i)
        values[static_cast<std::size_t>(i)] = QString::number(i * 10);
    FiveRowWidget editor(
        12, {"Valeur"}, [](int entry) { return QString("Incrément n°%1").arg(entry + 1); },
        [&](int entry, int) { return values[static_cast<std::size_t>(entry)]; },
        [&](int entry, int, const QString& text) { values[static_cast<std::size_t>(entry)] = text; });
    editor.show();
    editor.Field(0, 0)->setText("5");
    editor.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(editor.Top(), 4);
    EXPECT_EQ(values[0], "5") << "written back before scrolling";
    editor.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(editor.Top(), 7);
    EXPECT_EQ(editor.Label(0)->text(), "Incrément n°8");
    EXPECT_EQ(editor.Field(4, 0)->text(), "110");
    Grab(editor, "corvex-cinq-lignes.png");

    FiveRowWidget few(3, {"X", "Y"}, [](int e) { return QString::number(e); }, [](int, int) { return QString(); },
                      [](int, int, const QString&) {});
    few.show();
    EXPECT_TRUE(few.Field(2, 1)->isVisible());
    EXPECT_FALSE(few.Field(3, 0)->isVisible());
}

}  // namespace
}  // namespace corvex
