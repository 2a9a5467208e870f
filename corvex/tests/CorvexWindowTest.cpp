// The program as its user runs it: started from the build folder on the sample problems, each
// sample run through its real engine from the window, and the common dialogs driven as a user
// would. Pictures of the window, the print preview and the dialogs go to $CORVEX_SCREENSHOTS
// (else a temporary folder) for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "corvex/CarDocument.h"
#include "corvex/CommonDialogs.h"
#include "corvex/CorvexView.h"
#include "corvex/FiveRowWidget.h"
#include "corvex/MainFrame.h"
#include "corvex/tests/CorvexTestSupport.h"
#include "platform/core/UserMessages.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

using test::ProgramPath;
using test::ScreenshotFolder;
fs::path Examples() { return fs::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples" / "corvex"; }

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
    const Case cases[] = {
        {{"-Nembra", QString::fromStdString((Examples() / "nembra.car").string())}},
        {{"-Ostrel", QString::fromStdString((Examples() / "groupe.car").string())}},
        {{"-Corvex", QString::fromStdString((Examples() / "flexion.car").string())}},
        {{"-Ostrel"}},
    };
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

TEST_F(CorvexWindow, EachSampleRunsThroughItsEngineFromTheWindow)
{
    struct Case {
        const char* name;
        int mode;
        const char* picture;
    };
    const Case cases[] = {{"nembra", kModeNembra, "corvex-nembra.png"},
                          {"groupe", kModeOstrel, "corvex-ostrel.png"},
                          {"flexion", kModeCorvex, "corvex-flexion.png"}};
    for (const Case& c : cases) {
        CMainFrame frame(ParseCommandLine({}), Folders());
        ASSERT_TRUE(frame.OpenFile(Copy(c.name))) << c.name;
        EXPECT_EQ(frame.Problem().ProblemMode, c.mode);
        EXPECT_TRUE(frame.Problem().ResultsValid) << c.name;
        frame.show();
        frame.RunCalculation();
        EXPECT_TRUE(frame.Problem().EngineResultsLoaded)
            << c.name << ": " << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
        EXPECT_FALSE(frame.IsModified()) << "a run does not change the document";
        Grab(frame, c.picture);
    }
    EXPECT_TRUE(messages.Shown().empty());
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
