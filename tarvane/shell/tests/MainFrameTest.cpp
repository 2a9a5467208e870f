// The main window under the offscreen platform: start with and without a project, open, modify, save
// and close with the prompt, the calculation and its pages, printing to PDF, the exports, the mode
// switch and the small dialogs.

#include "tarvane/drawing/SelectionCroquis.h"
#include "tarvane/shell/MainFrame.h"
#include "tarvane/dialogs/soil/DialSaisieZone.h"
#include "tarvane/shell/DialBienvenue.h"
#include "tarvane/shell/DialCartouche.h"
#include "tarvane/shell/DialTableauRecap.h"
#include "platform/core/Settings.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/PrintedFile.h"
#include "platform/qt/tests/PrintBoxScript.h"
#include "tarvane/shell/DialPreference.h"
#include "tarvane/dialogs/foundation/DialChargesProf.h"
#include "tarvane/dialogs/foundation/DialFondProf.h"
#include "tarvane/dialogs/foundation/DeepLoadEditors.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "platform/gfx/RecordingDC.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include "tarvane/document/UserConfig.h"
#include "tarvane/model/ProgramFolders.h"
#include "platform/qt/DialogServices.h"
#include <QRadioButton>
#include <QThread>

#include "platform/core/AtomicFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/shell/tests/ProjectWindow.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/sheets/notes/NotePages.h"
#include "tarvane/shell/CommandDialogs.h"
#include "tarvane/shell/DialogTable.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/RecentFiles.h"
#include "tarvane/shell/ShellDialogs.h"
#include "tarvane/shell/ShellRules.h"
#include "tarvane/shell/TarvaneView.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include "platform/qt/LockIndicators.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtUserMessages.h"

#include <algorithm>
#include <utility>
#include <cctype>
#include <set>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <functional>

#include <functional>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include <sys/stat.h>
#include <cerrno>
#include <unistd.h>

using namespace shelltest;

namespace {

// The current folder for the life of a scope.
struct CurrentFolder {
    fs::path previous = fs::current_path();
    explicit CurrentFolder(const fs::path& folder) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(previous); }
};

// A window on a project of its own, with recorded messages.
struct Window : ProjectWindow {
    // A sample whose sounding stops short of the depth a calculation needs asks for its extension:
    // these tests take the values it offers, as OK does.
    QTimer extensionAnswer;

    Window()
    {
        frame.show();
        extensionAnswer.setInterval(20);
        QObject::connect(&extensionAnswer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                if (std::string(modal->metaObject()->className()) == "CDialAjoutVal")
                    qobject_cast<QDialog*>(modal)->accept();
        });
        extensionAnswer.start();
    }
    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const platform::UserMessage& m : messages.Shown())
            ids.push_back(m.textId);
        return ids;
    }
};

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

TEST(MainFrame, StartsWithoutAProjectInInputModeAndOpensTheSample)
{
    Scratch scratch("start");
    Window w;
    EXPECT_FALSE(w.frame.Mode().resultsShown);
    EXPECT_TRUE(w.frame.InputToolBar()->isVisibleTo(&w.frame));
    EXPECT_FALSE(w.frame.ResultsToolBar()->isVisibleTo(&w.frame));
    EXPECT_EQ(w.frame.Pages().Count(), 1);
    EXPECT_EQ(w.frame.ActionFor(cmd::PressioValues), nullptr); // no test kind yet
    ASSERT_NE(w.frame.ActionFor(cmd::NoValues), nullptr);
    EXPECT_FALSE(w.frame.ActionFor(cmd::NoValues)->isEnabled());

    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    EXPECT_EQ(g_ConfigSortie.g_testKind, 0);
    ASSERT_NE(w.frame.ActionFor(cmd::PressioValues), nullptr);
    EXPECT_TRUE(w.frame.windowTitle().startsWith("semelle-pressio"));
    // The sketch is painted: the view shows more than a white page.
    const QImage shot = w.frame.View()->viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
    QApplication::processEvents();
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        w.frame.grab().save(QString(keep) + "/window-input.png");
    EXPECT_TRUE(w.messages.Shown().empty());
}

TEST(MainFrame, OpenModifySaveAndCloseWithThePrompt)
{
    Scratch scratch("save");
    const fs::path file = scratch.Example("semelle-pressio.tvx");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(file));
    g_Cartouche.sTitreCalcul = "Semelle S3 modifiée";
    w.document.SetModifiedFlag();

    w.messages.QueueAnswer(platform::MessageAnswer::Cancel);
    EXPECT_FALSE(w.frame.close()); // Cancel at the prompt keeps the window and the edit
    EXPECT_EQ(w.MessageIds(), std::vector<int>{10612});
    EXPECT_TRUE(w.document.IsModified());

    w.messages.QueueAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(w.frame.close());
    EXPECT_FALSE(w.document.IsModified());
    CProjet reread;
    ResetProjectRecords(reread);
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(reread, file, report), kProjectReadOk);
    EXPECT_EQ(reread.Cartouche.sTitreCalcul, "Semelle S3 modifiée");
}

TEST(MainFrame, ReopeningTheModifiedOpenFileAsksBeforeReadingIt)
{
    Scratch scratch("reopen");
    const fs::path file = scratch.Example("semelle-pressio.tvx");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(file));
    g_Cartouche.sTitreCalcul = "edited";
    w.document.SetModifiedFlag();
    w.messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(w.frame.OpenProject(file));
    EXPECT_EQ(w.MessageIds(), std::vector<int>{43602});
    EXPECT_EQ(g_Cartouche.sTitreCalcul, "edited");
    EXPECT_TRUE(w.document.IsModified());

    w.messages.QueueAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(w.frame.OpenProject(file));
    EXPECT_NE(g_Cartouche.sTitreCalcul, "edited");
    EXPECT_FALSE(w.document.IsModified());
}

TEST(MainFrame, CalculationSwitchesToResultsAndPagesThroughResultsAndNotes)
{
    Scratch scratch("run");
    Window w;
    // Stand-in painters for the sheets, so that the page list's numbering is checked page by page.
    std::vector<std::pair<char, int>> painted;
    ShellPagePainters().resultPageCount = [] { return 2; };
    ShellPagePainters().resultPage = [&](platform::DeviceContext&, int page) { painted.push_back({'r', page}); };
    ShellPagePainters().notePage = [&](platform::DeviceContext&, int page) { painted.push_back({'n', page}); };

    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    EXPECT_TRUE(w.frame.Mode().resultsShown);
    EXPECT_TRUE(w.frame.ResultsToolBar()->isVisibleTo(&w.frame));
    EXPECT_FALSE(w.frame.InputToolBar()->isVisibleTo(&w.frame));
    EXPECT_NE(w.frame.ActionFor(cmd::BackToInput), nullptr);
    EXPECT_EQ(w.frame.ActionFor(cmd::RunCalculation), nullptr);
    EXPECT_GT(w.frame.ExportTables().CsvText().size(), 100u);
    EXPECT_TRUE(fs::exists(scratch.folder / "semelle-pressio.res"));

    const int notes = w.frame.NotePageCount();
    ASSERT_GT(notes, 0);
    EXPECT_EQ(w.frame.Pages().Count(), 2); // notes hidden
    w.frame.OnCommand(cmd::ToggleNotes);
    EXPECT_TRUE(w.frame.ActionFor(cmd::ToggleNotes)->isChecked());
    ASSERT_EQ(w.frame.Pages().Count(), 2 + notes);

    QApplication::processEvents();
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        w.frame.grab().save(QString(keep) + "/window-results.png");
    // Paging down shows each page in turn at the top of the view.
    for (int i = 0; i < w.frame.Pages().Count(); ++i) {
        painted.clear();
        w.frame.View()->ScrollToPage(i);
        w.frame.View()->viewport()->grab();
        ASSERT_FALSE(painted.empty()) << "page " << i;
        const std::pair<char, int> expected = i < 2 ? std::pair{'r', i} : std::pair{'n', i - 2};
        EXPECT_EQ(painted.front(), expected) << "page " << i;
    }

    // Back to the data: input menus and tool bar again.
    w.frame.OnCommand(cmd::BackToInput);
    EXPECT_FALSE(w.frame.Mode().resultsShown);
    EXPECT_TRUE(w.frame.InputToolBar()->isVisibleTo(&w.frame));
    EXPECT_NE(w.frame.ActionFor(cmd::RunCalculation), nullptr);
    EXPECT_EQ(w.frame.ActionFor(cmd::BackToInput), nullptr);
    EXPECT_EQ(w.frame.Pages().Count(), 1);
}

// The probabilistic approach computes its runs on several threads. A raft whose sounding is too short for
// it (the NF mode footing on a raft 0.2 to 0.5 m thick) is refused by every run: the window's run fails
// time after time with the same messages, each under the raft's heading, each said on the window's thread
// (a box opened from a worker would be a window off the window thread), and nothing crashes.
TEST(MainFrame, AProbabilisticRunWhoseRaftEveryRunRefusesSaysItOnTheWindowThreadEachTime)
{
    Scratch scratch("proba-raft");
    CProjet source;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(source, SourceDir() / "tarvane" / "run" / "tests" / "modes" / "semelle-pressio-nf.tvx", report), 0);
    source.Fondation.bRadier = true;
    source.Fondation.bVarierEpaisseurRadier = true;
    source.Fondation.bVarierModuleRadier = true;
    source.ConfigSortie.g_calcKind = 2;
    const std::size_t points = static_cast<std::size_t>(source.DonneesGenerales.GetSoundings(0).at(0).Count());
    source.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {std::vector<double>(points, 20.0)};
    source.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_E] = {std::vector<double>(points, 30.0)};
    const fs::path file = scratch.folder / "radier.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;

    struct OnThreads : platform::UserMessages {
        std::vector<std::string> shown;
        std::vector<QThread*> threads;
        platform::MessageAnswer Show(const platform::UserMessage& message) override
        {
            shown.push_back(message.heading + " | " + message.text);
            threads.push_back(QThread::currentThread());
            return platform::DefaultAnswer(message);
        }
    };
    ProjectWindow w;
    w.frame.show();
    ASSERT_TRUE(w.frame.OpenProject(file));
    std::vector<std::string> first;
    for (int run = 0; run < 12; ++run) {
        OnThreads said;
        const platform::ScopedUserMessages use(said);
        EXPECT_FALSE(w.frame.RunCalculation()) << run;
        ASSERT_FALSE(said.shown.empty()) << run;
        for (QThread* thread : said.threads)
            EXPECT_EQ(thread, QThread::currentThread()) << run;
        for (const std::string& message : said.shown)
            EXPECT_EQ(message.rfind("Raideur du radier d'épaisseur 0.3 m et de module Ey 10000 MPa : | ", 0), 0u) << message;
        if (run == 0)
            first = said.shown;
        EXPECT_EQ(said.shown, first) << run;
    }
}

TEST(MainFrame, PrintsEveryPageToPdfAsTheViewNumbersThem)
{
    Scratch scratch("pdf");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    const fs::path inputPdf = scratch.folder / "input.pdf";
    ASSERT_TRUE(w.frame.PrintToPdf(inputPdf));
    EXPECT_EQ(PdfPageCount(inputPdf), 1);

    ShellPagePainters().resultPageCount = [] { return 3; };
    ShellPagePainters().resultPage = [](platform::DeviceContext& dc, int page) {
        dc.textOut(100, 100, "page " + std::to_string(page));
    };
    ShellPagePainters().notePage = [](platform::DeviceContext& dc, int) { dc.textOut(100, 100, "note"); };
    ASSERT_TRUE(w.frame.RunCalculation());
    w.frame.OnCommand(cmd::ToggleNotes);
    const fs::path resultPdf = scratch.folder / "results.pdf";
    ASSERT_TRUE(w.frame.PrintToPdf(resultPdf));
    EXPECT_EQ(PdfPageCount(resultPdf), w.frame.Pages().Count());
    EXPECT_EQ(w.frame.Pages().Count(), 3 + w.frame.NotePageCount());

    // Margins that leave no paper are refused before anything is written.
    w.document.m_margeGauche = 15;
    w.document.m_margeDroite = 10;
    const fs::path refused = scratch.folder / "refused.pdf";
    EXPECT_FALSE(w.frame.PrintToPdf(refused));
    EXPECT_FALSE(fs::exists(refused));
    ASSERT_TRUE(Contains(w.MessageIds(), 20186));
    EXPECT_NE(w.messages.Shown().back().text.find("10.9"), std::string::npos); // 21 - 10 - 0.1 cm
}

// A result page that would show a value that is no number (a painter printing what a step did not
// compute), or a text its language file does not give, takes the run's results back: the message names the page and what it shows, the window stays
// in input mode, and neither export tables nor a results file are left. Words are no numbers, nor is the
// "Inf." the stiffness tables show for an infinite term.
TEST(MainFrame, AResultPageShowingAValueThatIsNoNumberFailsTheRun)
{
    Scratch scratch("page-nan");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ShellPagePainters().resultPageCount = [] { return 3; };
    ShellPagePainters().resultPage = [](platform::DeviceContext& dc, int page) {
        dc.textOut(100, 100, page == 1 ? "qref = -nan kPa" : "Infini, Nanterre, S11 = Inf.");
    };
    EXPECT_FALSE(w.frame.RunCalculation());
    ASSERT_FALSE(w.messages.Shown().empty());
    EXPECT_EQ(w.messages.Shown().back().text, FormatText(45711, 2, "qref = -nan kPa"));
    EXPECT_FALSE(w.frame.Mode().resultsShown);
    EXPECT_EQ(w.frame.ActionFor(cmd::BackToInput), nullptr);
    EXPECT_TRUE(w.frame.ExportTables().tables.empty());
    EXPECT_FALSE(fs::exists(scratch.folder / "semelle-pressio.res"));

    // A label the language file lacks, or gives with conversions its values do not fit, fails the run
    // as well: the page would read "#Error ID = 30031" where the reader expects a label.
    for (const std::string shown : {"#Error ID = 30031", "#Error format: %d kN"}) {
        ShellPagePainters().resultPage = [shown](platform::DeviceContext& dc, int page) {
            dc.textOut(100, 100, page == 2 ? shown : std::string("Profondeur (m)"));
        };
        w.messages.Clear();
        EXPECT_FALSE(w.frame.RunCalculation()) << shown;
        ASSERT_FALSE(w.messages.Shown().empty()) << shown;
        EXPECT_EQ(w.messages.Shown().back().text, FormatText(47000, 3, shown.c_str()));
        EXPECT_FALSE(w.frame.Mode().resultsShown) << shown;
    }

    ShellPagePainters().resultPage = [](platform::DeviceContext& dc, int) {
        dc.textOut(100, 100, "Infini, Nanterre, S11 = Inf.");
    };
    EXPECT_TRUE(w.frame.RunCalculation());
    EXPECT_TRUE(w.frame.Mode().resultsShown);
}

// The user's own texts are no numbers: a project whose file name or title block holds "inf" or "nan"
// (the page prints « Fichier : berm_inf.tvx ») computes, while a value that is no number still fails
// the run with those texts on the page.
TEST(MainFrame, AProjectNamedWithInfOrNanComputes)
{
    Scratch scratch("named-inf");
    for (const std::string name : {"berm_inf.tvx", "nan inf.tvx"}) {
        Window w;
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx", name))) << name;
        g_Cartouche.sTitreCalcul = "Semelle NAN, zone inf";
        EXPECT_TRUE(w.frame.RunCalculation()) << name << ": " << (w.messages.Shown().empty() ? "" : w.messages.Shown().back().text);
        EXPECT_TRUE(w.frame.Mode().resultsShown) << name;
        platform::RecordingDC dc;
        for (int page = 0; page < ShellPagePainters().resultPageCount(); ++page)
            ShellPagePainters().resultPage(dc, page);
        const auto& texts = dc.texts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.shown.find(name) != std::string::npos; }))
            << name << ": the page names the project file";
    }
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx", "nan inf.tvx")));
    ShellPagePainters().resultPageCount = [] { return 1; };
    ShellPagePainters().resultPage = [](platform::DeviceContext& dc, int) { dc.textOut(100, 100, "nan inf.tvx : qref = inf kPa"); };
    EXPECT_FALSE(w.frame.RunCalculation());
    ASSERT_FALSE(w.messages.Shown().empty());
    EXPECT_EQ(w.messages.Shown().back().text, FormatText(45711, 1, "nan inf.tvx : qref = inf kPa"));
}

// A value that is no number and reaches the export tables alone (an embankment's pages show "-" and its
// results file is empty) fails the window's run as it fails the console's: the message names the table,
// the column and the row, no results are shown and no table is left to export.
TEST(MainFrame, AnExportTableHoldingAValueThatIsNoNumberFailsTheRun)
{
    Scratch scratch("csv-nan");
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    SetContourRenderer(&shelltest::TestContourRenderer());
    ResetProjectRecords(project);
    CTarvaneDoc document;
    document.OnNewDocument();
    struct NoNumberInASettlement : MainFrame {
        using MainFrame::MainFrame;
        bool inject = true;
        void BuildExportTables(const CProjet& built) override
        {
            if (inject && g_FeuilleResultat.vTassementPointPressio.size() > 1)
                g_FeuilleResultat.vTassementPointPressio[1] = std::numeric_limits<double>::quiet_NaN();
            MainFrame::BuildExportTables(built);
        }
    } frame{document};
    ASSERT_TRUE(frame.OpenProject(scratch.Example("remblai-pressio.tvx")));
    EXPECT_FALSE(frame.RunCalculation());
    ASSERT_FALSE(messages.Shown().empty());
    EXPECT_EQ(messages.Shown().back().textId, 46600);
    EXPECT_EQ(messages.Shown().back().text,
              FormatText(46600, "nan", GetText(37208).c_str(), GetText(37212).c_str(), "2 (Position X = 5)"));
    EXPECT_FALSE(frame.Mode().resultsShown);
    EXPECT_TRUE(frame.ExportTables().tables.empty());
    EXPECT_FALSE(fs::exists(scratch.folder / "remblai-pressio.res"));

    frame.inject = false;
    EXPECT_TRUE(frame.RunCalculation());
    EXPECT_TRUE(frame.Mode().resultsShown);
    EXPECT_FALSE(frame.ExportTables().tables.empty());
}

// An embankment whose contour picture could not be written (the user's data folder read-only: the
// renderer draws no file) printed its map page as a frame with axes and no settlement, exit code 0.
// The map is drawn from the bands of the computed field; with no bands either, the results are not
// presented and the run fails, naming the map.
TEST(MainFrame, AnEmbankmentMapIsDrawnFromTheComputedFieldOrTheRunFails)
{
    Scratch scratch("contour-unwritten");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("remblai-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown().back().text);
    EXPECT_EQ(w.messages.ShownIds(), std::vector<int>{10273}); // the picture file: not written
    EXPECT_TRUE(g_FeuilleResultat.sFichierContour.empty());
    EXPECT_FALSE(g_FeuilleResultat.vBandesContour.empty());
    EXPECT_EQ(g_FeuilleResultat.vCouleursContour.size(), g_FeuilleResultat.vBandesContour.size());
    EXPECT_FALSE(SettlementMapLacksItsData(CurrentProject()));
    // The map pages paint the bands.
    const auto polygons = [] {
        platform::RecordingDC dc;
        for (int page = 0; page < ShellPagePainters().resultPageCount(); ++page)
            ShellPagePainters().resultPage(dc, page);
        return dc.callsOf(platform::DrawOp::Polygon).size();
    };
    const std::size_t withBands = polygons();
    const std::vector<CBandeContour> bands = std::exchange(g_FeuilleResultat.vBandesContour, {});
    // Each map of the sheet paints every band once.
    const std::size_t painted = withBands - polygons();
    EXPECT_GT(painted, 0U);
    EXPECT_EQ(painted % bands.size(), 0U) << painted << " polygons for " << bands.size() << " bands";
    EXPECT_TRUE(SettlementMapLacksItsData(CurrentProject()));
    g_FeuilleResultat.vBandesContour = bands;

    SetContourRenderer(nullptr);
    w.messages.Clear();
    EXPECT_FALSE(w.frame.RunCalculation());
    ASSERT_FALSE(w.messages.Shown().empty());
    EXPECT_NE(std::find(w.messages.ShownIds().begin(), w.messages.ShownIds().end(), 48202), w.messages.ShownIds().end());
    EXPECT_FALSE(w.frame.Mode().resultsShown);
}

// `Tarvane --print` computes and prints without ever showing the frame: it builds no menus, tool
// bars, actions or icons, and prints the same pages as the window.
TEST(MainFrame, APrintOnlyFrameBuildsNoMenusAndPrintsTheSamePages)
{
    Scratch scratch("printonly");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation());
    const fs::path windowPdf = scratch.folder / "window.pdf";
    ASSERT_TRUE(w.frame.PrintToPdf(windowPdf));

    CTarvaneDoc document;
    MainFrame frame(document, nullptr, MainFrame::Use::PrintOnly);
    ASSERT_TRUE(frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    frame.RefreshFrameMenus();
    ASSERT_TRUE(frame.RunCalculation());
    const fs::path printedPdf = scratch.folder / "printed.pdf";
    ASSERT_TRUE(frame.PrintToPdf(printedPdf));
    EXPECT_TRUE(frame.findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(frame.findChildren<QMenu*>().isEmpty());
    EXPECT_TRUE(frame.findChildren<QAction*>().isEmpty());
    EXPECT_EQ(frame.ActionFor(cmd::RunCalculation), nullptr);
    EXPECT_EQ(frame.InputToolBar(), nullptr);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(PdfPageCount(printedPdf), PdfPageCount(windowPdf));
    EXPECT_GE(PdfPageCount(printedPdf), 1);
}

// Nobody sits at a print-only frame: a sounding too short for the methods is extended with the values
// of its deepest point, as the console program and the dialog's OK do, instead of waiting for an
// answer to a dialog no one sees.
TEST(MainFrame, APrintOnlyFrameExtendsAShortSoundingWithoutAskingAnyone)
{
    Scratch scratch("printshort");
    Window w;
    w.extensionAnswer.stop();
    bool asked = false;
    QTimer refuse; // a dialog shown anyway is refused, so that the test ends and says so
    refuse.setInterval(20);
    QObject::connect(&refuse, &QTimer::timeout, [&asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    refuse.start();

    CTarvaneDoc document;
    MainFrame frame(document, nullptr, MainFrame::Use::PrintOnly);
    frame.SetPersonPresent(false);
    ASSERT_TRUE(frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    // The sample's sounding cut at 1 m: the footing (B = 2 m, base at 1 m) needs it several metres deeper.
    CValPressio* sounding = CurrentSoundingOf(CurrentProject(), kSoundingPressioFooting);
    ASSERT_NE(sounding, nullptr);
    while (sounding->Count() > 2)
        sounding->DeletePoint(sounding->Count() - 1);
    ASSERT_EQ(sounding->vProfondeur.back(), 1.0);
    const double pl = sounding->vValeur1.back();
    const double em = sounding->vValeur2.back();

    ASSERT_TRUE(frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    EXPECT_FALSE(asked);
    EXPECT_GT(sounding->vProfondeur.back(), 1.0);
    EXPECT_EQ(sounding->vValeur1.back(), pl); // 0.8 MPa and 7 MPa, the sample's point at 1 m
    EXPECT_EQ(sounding->vValeur2.back(), em);
    const fs::path printedPdf = scratch.folder / "printed.pdf";
    ASSERT_TRUE(frame.PrintToPdf(printedPdf));
    EXPECT_GE(PdfPageCount(printedPdf), 1);
}

TEST(MainFrame, BitmapExportTakesOnlyAPageOfTheList)
{
    Scratch scratch("bitmap");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation());
    w.frame.OnCommand(cmd::ToggleNotes);
    const PageList pages = w.frame.Pages();
    const int count = pages.Count();
    // The result sheet's pages, then the notes: the last page is a note, and it is exported as one.
    ASSERT_GE(pages.FirstIndexOf(PageObject::Note), 1);
    EXPECT_EQ(pages.At(count - 1)->object, PageObject::Note);
    for (int page : {0, -1, count + 1, count + 5}) {
        w.messages.Clear();
        EXPECT_FALSE(w.frame.ExportPageToClipboard(page)) << page;
        EXPECT_EQ(w.MessageIds(), std::vector<int>{10141}) << page;
    }
    for (int page : {1, count}) {
        w.messages.Clear();
        QApplication::clipboard()->clear();
        ASSERT_TRUE(w.frame.ExportPageToClipboard(page));
        EXPECT_EQ(w.MessageIds(), std::vector<int>{10140});
        const QImage image = QApplication::clipboard()->image();
        EXPECT_EQ(image.size(), QSize(750, 1060));
        int dark = 0;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 100) << "page " << page << " is painted";
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
            image.save(QString(keep) + QString("/export-page-%1.png").arg(page));
    }
    // Through the command's dialog: a page past the last is refused there with the range, and the
    // dialog stays open for the number to be mended; the mended number is the page exported.
    bool stayedOpen = false;
    std::vector<int> refusal;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialExport*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        w.messages.Clear();
        dialog->Field()->selectAll();
        QTest::keyClicks(dialog->Field(), QString::number(count + 1));
        QTest::keyClick(dialog->Field(), Qt::Key_Return);
        stayedOpen = dialog->isVisible();
        refusal = w.MessageIds();
        ASSERT_TRUE(stayedOpen);
        EXPECT_EQ(dialog->Field()->selectedText(), QString::number(count + 1)) << "selected, to be typed over";
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
            dialog->grab().save(QString(keep) + "/export-page-refused.png");
        QTest::keyClicks(dialog->Field(), QString::number(count));
        QTest::keyClick(dialog->Field(), Qt::Key_Return);
    });
    QApplication::clipboard()->clear();
    w.frame.OnCommand(cmd::ExportBitmap);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(refusal, std::vector<int>{10141});
    EXPECT_EQ(w.MessageIds(), (std::vector<int>{10141, 10140}));
    EXPECT_EQ(QApplication::clipboard()->image(), w.frame.RenderPage(count));
    QApplication::processEvents();
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        w.frame.grab().save(QString(keep) + "/window-results-real.png");
}

// Stone columns give no export table: after their calculation the CSV export reads that there is
// none, greyed out, where it wrote a file of nine bytes and said it was saved. A footing's calculation
// offers it again.
TEST(MainFrame, ACalculationWithoutTablesGreysTheCsvExport)
{
    Scratch scratch("csvnone");
    Window w;
    for (const char* example : {"colonnes-ballastees.tvx", "semelle-pressio.tvx"}) {
        const bool tables = std::string(example) == "semelle-pressio.tvx";
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example(example))) << example;
        ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
        QAction* csv = w.frame.ActionFor(cmd::ExportCsv);
        ASSERT_NE(csv, nullptr);
        EXPECT_EQ(csv->isEnabled(), tables) << example;
        EXPECT_EQ(csv->text().toStdString() == GetText(51801), !tables) << example;
    }
}

TEST(MainFrame, CsvExportWritesTheTablesOfTheLastCalculation)
{
    Scratch scratch("csv");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation());
    const fs::path csv = scratch.folder / "export.csv";
    ASSERT_TRUE(w.frame.ExportCsvTo(csv));
    EXPECT_EQ(Bytes(csv).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_GT(Bytes(csv).size(), 100u);
    EXPECT_EQ(w.MessageIds(), std::vector<int>{10162});
    // The formation of the footing's soil is named in the sounding table.
    EXPECT_NE(Bytes(csv).find("Argiles, limons (A)"), std::string::npos);

    // The console program beside the main program writes the same file for the same project.
    const char* mainProgram = std::getenv("TARVANE_PROGRAM");
    ASSERT_NE(mainProgram, nullptr);
    platform::ProcessRequest request;
    request.program = fs::path(mainProgram).parent_path() / "tarvane-calc";
    request.arguments = {(scratch.folder / "semelle-pressio.tvx").string()};
    request.workingDirectory = scratch.folder;
    request.standardOutput = scratch.folder / "calc.txt";
    ASSERT_TRUE(platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60)).ExitedWithZero());
    EXPECT_EQ(Bytes(scratch.folder / "semelle-pressio.csv"), Bytes(csv));

    // A CSV that cannot be written says which and why: a FIFO under the name (a reader waiting on
    // it), which stays. It said only that the CSV could not be saved. A folder that is not there (removed
    // meanwhile) is said so, another name offered; No writes nothing.
    const fs::path fifo = scratch.folder / "tube.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    w.messages.Clear();
    EXPECT_FALSE(w.frame.ExportCsvTo(fifo));
    ASSERT_EQ(w.MessageIds(), std::vector<int>{43550});
    EXPECT_EQ(w.messages.Shown().front().text, FormatText(43550, fifo.c_str(), GetText(48200).c_str()));
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    w.messages.Clear();
    w.messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(w.frame.ExportCsvTo(scratch.folder / "missing-folder" / "x.csv"));
    ASSERT_EQ(w.MessageIds(), std::vector<int>{52303});
    EXPECT_EQ(w.messages.Shown().front().text, FormatText(52303, (scratch.folder / "missing-folder").c_str(), "x.csv"));
    EXPECT_FALSE(fs::exists(scratch.folder / "missing-folder"));

    // A CSV the user write-protected (chmod a-w) is kept: the export says so and offers another name;
    // No writes nothing. It was replaced, its mode kept.
    const fs::path kept = scratch.folder / "garde.csv";
    ASSERT_TRUE(platform::WriteFileAtomically(kept, "the user's tables"));
    fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    w.messages.Clear();
    w.messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(w.frame.ExportCsvTo(kept));
    ASSERT_EQ(w.MessageIds(), std::vector<int>{51401});
    EXPECT_EQ(w.messages.Shown().front().text, FormatText(51401, kept.c_str()));
    EXPECT_EQ(Bytes(kept), "the user's tables");
    // Tables exported into a folder the user may not write (one nobody may write): the export says so,
    // naming the folder, and offers another name; No writes nothing there.
    const fs::path closed = scratch.folder / "ferme";
    fs::create_directories(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    w.messages.Clear();
    w.messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(w.frame.ExportCsvTo(closed / "tables.csv"));
    ASSERT_EQ(w.MessageIds(), std::vector<int>{52300});
    EXPECT_EQ(w.messages.Shown().front().text, FormatText(52300, closed.c_str(), "tables.csv"));
    EXPECT_TRUE(fs::is_empty(closed));
    fs::permissions(closed, fs::perms::owner_all);

    // The tables written over the project (its own name, or a link to it) or over another file the
    // program reads (a language file) would destroy it: refused, with the file named.
    const fs::path project = scratch.folder / "semelle-pressio.tvx";
    const fs::path language = LanguageFilePath(g_programFolder, kLanguageGerman);
    const std::string projectBytes = Bytes(project);
    const std::string languageBytes = Bytes(language);
    fs::create_symlink(project, scratch.folder / "lien.csv");
    fs::create_symlink(language, scratch.folder / "langue.csv");
    // The language file named as the program names it: the reason names it once.
    struct Case {
        fs::path csv;
        int text;
    };
    const Case cases[] = {{project, 45402},
                          {scratch.folder / "lien.csv", 45402},
                          {scratch.folder / "langue.csv", 45403},
                          {language, 46021}};
    for (const Case& c : cases) {
        w.messages.Clear();
        EXPECT_FALSE(w.frame.ExportCsvTo(c.csv)) << c.csv;
        ASSERT_EQ(w.MessageIds(), std::vector<int>{c.text}) << c.csv;
        EXPECT_EQ(w.messages.Shown().back().text, c.text == 45403 ? FormatText(45403, c.csv.c_str(), language.c_str())
                                                                  : FormatText(c.text, c.csv.c_str()));
        EXPECT_EQ(Bytes(project), projectBytes) << c.csv;
    }
    EXPECT_EQ(Bytes(language), languageBytes);
    EXPECT_TRUE(fs::is_symlink(scratch.folder / "lien.csv"));
}

// A print to PDF never goes over a file the program reads, whatever the spelling or a link, from
// the print dialog (Qt only asked whether to replace it) or from the command line's printing: the
// project itself, the options, a language file. Each is refused with its reason, nothing written.
TEST(MainFrame, APrintOverAFileTheProgramReadsIsRefused)
{
    Scratch scratch("print-over-input");
    Window w;
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    ASSERT_TRUE(w.frame.OpenProject(project));
    ASSERT_TRUE(w.frame.RunCalculation());
    const fs::path language = LanguageFilePath(g_programFolder, kLanguageSpanish);
    // The user's logo path as the preferences keep it (a first start stores none).
    if (!fs::exists(UserConfigFilePath())) {
        ASSERT_TRUE(platform::WriteFileAtomically(UserConfigFilePath(), g_logoPath));
    }
    fs::create_symlink(project, scratch.folder / "lien.pdf");
    fs::create_hard_link(project, scratch.folder / "second-nom.pdf");
    fs::create_symlink(language, scratch.folder / "langue.pdf");
    fs::create_symlink(UserConfigFilePath(), scratch.folder / "config.pdf");
    const std::string projectBytes = Bytes(project), languageBytes = Bytes(language),
                      configBytes = Bytes(UserConfigFilePath());

    struct Case {
        fs::path pdf;
        int text;
        fs::path input; // the file the reason names besides the PDF, if any
    };
    const Case cases[] = {
        {project, 45400, {}},
        {scratch.folder / "lien.pdf", 45400, {}},
        {scratch.folder / "second-nom.pdf", 45400, {}},
        {scratch.folder / "langue.pdf", 45401, language},
        {scratch.folder / "config.pdf", 45401, UserConfigFilePath()},
        // A file named as the program names it: said once.
        {language, 46020, {}},
        {UserConfigFilePath(), 46020, {}},
    };
    for (const Case& c : cases) {
        const std::string expected =
            c.input.empty() ? FormatText(c.text, c.pdf.c_str()) : FormatText(c.text, c.pdf.c_str(), c.input.c_str());
        w.messages.Clear();
        EXPECT_FALSE(w.frame.PrintToPdf(c.pdf)) << c.pdf;
        ASSERT_EQ(w.MessageIds(), std::vector<int>{c.text}) << c.pdf;
        EXPECT_EQ(w.messages.Shown().back().text, expected);

        // Print, the file typed in the print dialog and the dialog accepted.
        w.messages.Clear();
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(QString::fromStdString(c.pdf.string()));
            dialog->accept();
        });
        w.frame.OnCommand(cmd::Print);
        ASSERT_EQ(w.MessageIds(), std::vector<int>{c.text}) << c.pdf;
        EXPECT_EQ(w.messages.Shown().back().text, expected);
    }
    EXPECT_EQ(Bytes(project), projectBytes);
    EXPECT_EQ(Bytes(language), languageBytes);
    EXPECT_EQ(Bytes(UserConfigFilePath()), configBytes);
    EXPECT_TRUE(fs::is_symlink(scratch.folder / "lien.pdf"));

    // The program started to print a project onto itself: refused before anything is computed.
    const char* mainProgram = std::getenv("TARVANE_PROGRAM");
    ASSERT_NE(mainProgram, nullptr);
    platform::ProcessRequest request;
    request.program = mainProgram;
    request.arguments = {project.string(), "--print", (scratch.folder / "lien.pdf").string()};
    request.workingDirectory = scratch.folder;
    request.standardError = scratch.folder / "errors.txt";
    const platform::ProcessResult printed = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    EXPECT_EQ(printed.exitCode, 2);
    EXPECT_NE(Bytes(scratch.folder / "errors.txt").find((scratch.folder / "lien.pdf").string()), std::string::npos);
    EXPECT_EQ(Bytes(project), projectBytes);
    // Onto the options file by the name the program gives it: refused, the file said once.
    request.arguments = {project.string(), "--print", UserConfigFilePath().string()};
    const platform::ProcessResult overOptions = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    EXPECT_EQ(overOptions.exitCode, 2);
    EXPECT_NE(Bytes(scratch.folder / "errors.txt").find(FormatText(46022, UserConfigFilePath().c_str())),
              std::string::npos)
        << Bytes(scratch.folder / "errors.txt");
    EXPECT_EQ(Bytes(UserConfigFilePath()), configBytes);

    // Onto a language file it reads, named as it names it: refused, the file named once.
    request.arguments = {project.string(), "--print", language.string()};
    fs::remove(scratch.folder / "errors.txt");
    EXPECT_EQ(platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60)).exitCode, 2);
    const std::string said = Bytes(scratch.folder / "errors.txt");
    const std::size_t first = said.find(language.string());
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(language.string(), first + 1), std::string::npos) << said;
    EXPECT_EQ(Bytes(language), languageBytes);
}

// A PDF printed to a name that is a FIFO: Qt's print box opened it, to see whether it could write
// there, before the program looked at it, and the program froze waiting for a reader. The name is
// refused with its reason as the print button is pressed; nothing opens it, and it stays.
TEST(MainFrame, APrintToAFifoIsRefusedBeforeAnythingOpensIt)
{
    Scratch scratch("print-fifo");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    platform::test::WatchedFifo fifo(scratch.folder / "tube.pdf");
    ASSERT_TRUE(fifo.Ready());
    w.messages.Clear();
    {
        platform::test::PrintBoxScript script(fifo.Path());
        w.frame.OnCommand(cmd::Print);
        EXPECT_TRUE(script.Pressed());
        EXPECT_TRUE(script.Questions().isEmpty()) << script.Questions().join('|').toStdString();
    }
    EXPECT_FALSE(fifo.OpenedToWrite());
    EXPECT_EQ(w.MessageIds(), std::vector<int>{45820});
    EXPECT_EQ(w.messages.Shown().at(0).text, FormatText(45820, fifo.Path().c_str(), GetText(48200).c_str()));
    EXPECT_EQ(fs::symlink_status(fifo.Path()).type(), fs::file_type::fifo);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.folder), fs::directory_iterator()), 2) << "nothing made beside it";
}

// A PDF printed into a folder the user may not write (here one nobody may write, which root keeps too):
// the print box refuses the name as its print button is pressed, naming the folder, and stays open
// for another name; an earlier PDF there, which the user may write, is not replaced either (the
// print puts a new file beside it, which the folder refuses), and nothing is made in the folder.
TEST(MainFrame, APrintIntoAFolderTheUserMayNotWriteIsRefusedInThePrintBox)
{
    Scratch scratch("print-closed");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    const fs::path closed = scratch.folder / "ferme";
    fs::create_directories(closed);
    ASSERT_TRUE(platform::WriteFileAtomically(closed / "ancien.pdf", "%PDF earlier print"));
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    for (const fs::path& pdf : {closed / "ancien.pdf", closed / "nouveau.pdf"}) {
        w.messages.Clear();
        {
            platform::test::PrintBoxScript script(pdf);
            w.frame.OnCommand(cmd::Print);
            EXPECT_TRUE(script.Pressed()) << pdf;
            EXPECT_TRUE(script.Questions().isEmpty()) << script.Questions().join('|').toStdString();
        }
        ASSERT_EQ(w.MessageIds(), std::vector<int>{45820}) << pdf;
        EXPECT_EQ(w.messages.Shown().at(0).text,
                  FormatText(45820, pdf.c_str(), FormatText(52750, closed.c_str()).c_str()));
    }
    EXPECT_EQ(Bytes(closed / "ancien.pdf"), "%PDF earlier print");
    EXPECT_EQ(std::distance(fs::directory_iterator(closed), fs::directory_iterator()), 1) << "nothing made there";
    fs::permissions(closed, fs::perms::owner_all);
}

// The PDF proposed by the print dialog is the open project's, beside it, and follows the project
// opened next.
TEST(MainFrame, ThePrintDialogProposesTheOpenProjectsPdf)
{
    Scratch scratch("proposed-pdf");
    Window w;
    auto proposed = [&w] {
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                shown = file->text();
            dialog->reject();
        });
        w.frame.OnCommand(cmd::Print);
        return shown.toStdString();
    };
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    EXPECT_EQ(proposed(), (scratch.folder / "semelle-pressio.pdf").string());
    const fs::path other = scratch.Example("semelle-pressio.tvx", "autre.tvx");
    ASSERT_TRUE(w.frame.OpenProject(other));
    EXPECT_EQ(proposed(), (scratch.folder / "autre.pdf").string());

    // A print refused over the project: the next one proposes the project's PDF again, not the
    // project (whose Enter would then ask to replace it).
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(QString::fromStdString(other.string()));
        dialog->accept();
    });
    w.frame.OnCommand(cmd::Print);
    EXPECT_EQ(w.messages.ShownIds(), std::vector<int>{45400});
    EXPECT_EQ(proposed(), (scratch.folder / "autre.pdf").string());

    // A project in a folder whose name is no text: the folder Qt could not find was refused by the
    // box. The box is given the PDF's name, and Enter prints beside the project, under its bytes.
    const std::string odd = "inv\xff\xfe";
    fs::create_directories(scratch.folder / odd);
    fs::create_directories(scratch.folder / "travail");
    const fs::path project = scratch.Example("semelle-pressio.tvx", odd + "/b\xff" "d.tvx");
    ASSERT_TRUE(w.frame.OpenProject(project));
    EXPECT_EQ(proposed(), platform::QtFromPath(fs::path("b\xff" "d.pdf")).toStdString());
    {
        CurrentFolder started(scratch.folder / "travail");
        w.messages.Clear();
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        w.frame.OnCommand(cmd::Print);
    }
    EXPECT_TRUE(w.messages.Shown().empty()) << w.messages.Shown().front().text;
    EXPECT_EQ(Bytes(scratch.folder / odd / "b\xff" "d.pdf").substr(0, 5), "%PDF-");
    EXPECT_TRUE(fs::is_empty(scratch.folder / "travail"));
}

// The footing's width typed in its dialog and the calculation run from the window: its results (the
// results file and the calculation's tables) are those the console program writes for the project
// saved with that width, and differ from the results of the width the sample had.
TEST(MainFrame, WidthTypedInTheFootingDialogIsCalculatedAsTheConsoleCalculatesTheSavedProject)
{
    Scratch scratch("footing-run");
    Window w;
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    const fs::path results = scratch.folder / "semelle-pressio.res";
    const fs::path tables = scratch.folder / "semelle-pressio.csv"; // as the console program names them
    const fs::path windowTables = scratch.folder / "window.csv";
    ASSERT_TRUE(w.frame.OpenProject(project));
    ASSERT_NE(g_Fondation.dB, 2.35);
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    ASSERT_TRUE(w.frame.ExportCsvTo(windowTables));
    const std::string sampleTables = Bytes(windowTables);
    w.frame.OnCommand(cmd::BackToInput);

    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* width = dialog->findChild<QLineEdit*>("1033");
        ASSERT_NE(width, nullptr);
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, "2,35");
        QTest::mouseClick(dialog->findChild<QPushButton*>("1009"), Qt::LeftButton);
    });
    w.frame.OnCommand(cmd::Foundation);
    ASSERT_EQ(g_Fondation.dB, 2.35);
    ASSERT_TRUE(w.document.IsModified());
    w.messages.Clear();
    w.messages.QueueAnswer(platform::MessageAnswer::Ok); // save before calculating
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    ASSERT_FALSE(w.MessageIds().empty());
    EXPECT_EQ(w.MessageIds().front(), 10151);
    ASSERT_TRUE(fs::exists(results));
    const std::string windowResults = Bytes(results);
    ASSERT_TRUE(w.frame.ExportCsvTo(windowTables));
    EXPECT_NE(Bytes(windowTables), sampleTables) << "the width counts";

    CProjet saved;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(saved, project, report), 0);
    EXPECT_EQ(saved.Fondation.dB, 2.35);

    fs::remove(results);
    const char* mainProgram = std::getenv("TARVANE_PROGRAM");
    ASSERT_NE(mainProgram, nullptr);
    platform::ProcessRequest request;
    request.program = fs::path(mainProgram).parent_path() / "tarvane-calc";
    request.arguments = {project.string()};
    request.workingDirectory = scratch.folder;
    request.standardOutput = scratch.folder / "calc.txt";
    ASSERT_TRUE(platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60)).ExitedWithZero());
    ASSERT_TRUE(fs::exists(results));
    EXPECT_EQ(Bytes(results), windowResults);
    EXPECT_EQ(Bytes(tables), Bytes(windowTables));
}

TEST(MainFrame, MissingCompanionGivesAMessage)
{
    Window w;
    // A companion that cannot be started, whether or not the build holds it.
    platform::FakeProcessRunner runner;
    runner.SetHandler([](const platform::ProcessRequest&) {
        platform::FakeProcessRunner::Outcome outcome;
        outcome.failsToStart = true;
        outcome.errorNumber = ENOENT;
        return outcome;
    });
    platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
    EXPECT_FALSE(w.frame.LaunchCompanion(cmd::LaunchBrisquet));
    platform::SetCurrentProcessRunner(previous);
    ASSERT_EQ(w.MessageIds(), std::vector<int>{10136});
    EXPECT_NE(w.messages.Shown()[0].text.find("Brisquet"), std::string::npos);
    // The system's reason in the interface language (French here), never its English text.
    EXPECT_EQ(w.messages.Shown()[0].text.find("No such file"), std::string::npos) << w.messages.Shown()[0].text;
    EXPECT_NE(w.messages.Shown()[0].text.find(StartFailureReason(ENOENT, kLanguageFrench)), std::string::npos);
}

TEST(MainFrame, OutilsStartsBrisquetFromTheBuildFolder)
{
    if (!std::filesystem::exists(platform::ProgramFolder() / "Brisquet" / "Brisquet"))
        GTEST_SKIP() << "Brisquet is not part of this build";
    Window w;
    // The companion ends as soon as its window is up.
    setenv("BRISQUET_QUIT_AFTER_START", "1", 1);
    EXPECT_TRUE(w.frame.LaunchCompanion(cmd::LaunchBrisquet));
    unsetenv("BRISQUET_QUIT_AFTER_START");
    EXPECT_TRUE(w.messages.Shown().empty());
}

TEST(MainFrame, SoundingValueCommandsOpenTheirDialogsInEachMode)
{
    Scratch scratch("soundings");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    struct Case {
        int module, testKind, foundationKind, command, caption;
    };
    const Case cases[] = {
        {0, 0, 0, cmd::PressioValues, 2500}, // CDialValPressio
        {0, 1, 0, cmd::PenetroValues, 2440}, // CDialValPenetro
        {0, 3, 0, cmd::PenetroValues, 2430}, // CDialValPeneDyn
        {0, 2, 0, cmd::SptValues, 2550},     // CDialValSPT
        {0, 4, 0, cmd::TradValues, 2570},    // CDialValTrad
        {1, 0, 2, cmd::PressioValues, 2500}, // CDialValPressioCB
    };
    for (const Case& c : cases) {
        SetCalcModule(c.module);
        g_ConfigSortie.g_testKind = c.testKind;
        g_ConfigSortie.g_foundationKind = c.foundationKind;
        w.messages.Clear();
        QString caption;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        w.frame.OnCommand(c.command);
        EXPECT_EQ(caption.toStdString(), GetText(c.caption)) << c.command << " test kind " << c.testKind;
    }
    EXPECT_FALSE(w.document.IsModified()) << "every dialog was left with Escape";
}

TEST(MainFrame, WelcomeWindowChoosesTheModuleAtStartAndOnTheModuleCommand)
{
    Window w;
    struct Case {
        bool startUp;
        int key; // 0: a click on the shallow module's button
        int module;
    };
    const Case cases[] = {{true, Qt::Key_Return, 1}, {true, Qt::Key_Escape, 0}, {false, Qt::Key_Enter, 1}, {false, 0, 0}};
    for (const Case& c : cases) {
        SetCalcModule(1 - c.module);
        w.messages.Clear();
        std::string name, version;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CDialBienvenue*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            name = dialog->objectName().toStdString();
            version = dialog->VersionLine()->text().toStdString();
            if (std::getenv("TARVANE_SHELL_SHOTS") && c.key == Qt::Key_Return)
                dialog->grab().save(QString(std::getenv("TARVANE_SHELL_SHOTS")) + "/welcome.png");
            if (c.key == 0)
                QTest::mouseClick(dialog->ShallowButton(), Qt::LeftButton);
            else
                QTest::keyClick(dialog, static_cast<Qt::Key>(c.key));
        });
        if (c.startUp)
            w.frame.ShowWelcome();
        else
            w.frame.OnCommand(cmd::ModuleChoice);
        EXPECT_EQ(name, "CDialBienvenue") << c.key;
        EXPECT_EQ(g_calcModule, c.module) << c.key;
        EXPECT_EQ(version, "V1.4.8 du 12/03/2026");
    }

    // The module is chosen for a new project: a save prompt cancelled keeps the project and shows
    // no welcome window; otherwise the project is left for a new one.
    Scratch scratch("module");
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    const std::string title = g_Cartouche.sTitreCalcul;
    w.document.SetModifiedFlag();
    w.messages.Clear();
    // The sounding is not carried over (10123), then the save prompt is cancelled.
    w.messages.QueueAnswer(platform::MessageAnswer::No);
    w.messages.QueueAnswer(platform::MessageAnswer::Cancel);
    bool welcomed = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialBienvenue*>(QApplication::activeModalWidget())) {
            welcomed = true;
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    w.frame.OnCommand(cmd::ModuleChoice);
    EXPECT_FALSE(welcomed);
    EXPECT_EQ(g_ConfigSortie.g_testKind, 0);
    EXPECT_EQ(g_Cartouche.sTitreCalcul, title);
    EXPECT_TRUE(w.frame.windowTitle().startsWith("semelle-pressio"));

    w.document.SetModifiedFlag(false);
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialBienvenue*>(QApplication::activeModalWidget())) {
            welcomed = true;
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    w.frame.OnCommand(cmd::ModuleChoice);
    EXPECT_TRUE(welcomed);
    EXPECT_EQ(g_calcModule, 1);
    EXPECT_FALSE(w.frame.windowTitle().startsWith("semelle-pressio"));
}

TEST(MainFrame, TitleBlockStoresOnDoneOnlyAndWarnsAtTheLimitsNamingTheField)
{
    Window w;
    g_Cartouche = CCartouche();
    g_Cartouche.sTitreCalcul = "Semelle S1";
    const CCartouche before = g_Cartouche;
    // Escape and "Annuler" after edits store nothing and leave the project unmodified.
    for (int way = 0; way < 2; ++way) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CDialCartouche*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            dialog->Field(0)->setText("autre titre");
            dialog->Field(5)->setText("JD");
            if (way == 0)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->CancelButton()->click();
        });
        w.frame.OnCommand(cmd::Cartouche);
        EXPECT_EQ(g_Cartouche.sTitreCalcul, before.sTitreCalcul) << way;
        EXPECT_EQ(g_Cartouche.sInitiales, before.sInitiales) << way;
        EXPECT_FALSE(w.document.IsModified()) << way;
    }

    // Typing past the limits: the title stops at 60 characters, comment line 2 at 90, each with a
    // warning that names its field; the fields without limit take more.
    w.messages.Clear();
    std::string shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialCartouche*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->Field(0)->setText(QString(59, 'T'));
        QTest::keyClicks(dialog->Field(0), "ab");
        dialog->Field(2)->setText(QString(90, 'c'));
        QTest::keyClicks(dialog->Field(2), "d");
        dialog->Field(4)->setText(QString(120, 'r'));
        dialog->Field(6)->setText("COUPE");
        shown = dialog->Field(0)->text().toStdString();
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
            dialog->grab().save(QString(keep) + "/title-block.png");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    w.frame.OnCommand(cmd::Cartouche);
    EXPECT_EQ(shown, std::string(59, 'T') + "a");
    EXPECT_EQ(g_Cartouche.sTitreCalcul, std::string(59, 'T') + "a");
    EXPECT_EQ(g_Cartouche.sCommentaire2, std::string(90, 'c'));
    EXPECT_EQ(g_Cartouche.sReferenceAffaire, std::string(120, 'r'));
    EXPECT_EQ(g_Cartouche.sTypeFigure, "COUPE");
    ASSERT_EQ(w.MessageIds(), (std::vector<int>{10160, 10160}));
    EXPECT_NE(w.messages.Shown()[0].text.find("« Titre du calcul »"), std::string::npos) << w.messages.Shown()[0].text;
    EXPECT_NE(w.messages.Shown()[1].text.find("« Lignes de commentaires n° 2 »"), std::string::npos)
        << w.messages.Shown()[1].text;
    EXPECT_TRUE(w.document.IsModified());

    // "Terminer" without a change still marks the project modified.
    w.document.SetModifiedFlag(false);
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialCartouche*>(QApplication::activeModalWidget()))
            dialog->DoneButton()->click();
    });
    w.frame.OnCommand(cmd::Cartouche);
    EXPECT_TRUE(w.document.IsModified());
    EXPECT_EQ(g_Cartouche.sTypeFigure, "COUPE");
    w.document.SetModifiedFlag(false);
}

// A title and a comment line longer than the fields take (70 and 100 characters, as a project written
// elsewhere may hold them) are shown whole and "Terminer" keeps them whole: the field's length, set
// to its limit, cut them to 60 and 90 characters as the dialog opened and "Terminer" saved them so.
// A character typed into such a field is refused, with the warning naming it.
TEST(MainFrame, TitleBlockKeepsALongerTextReadFromAProjectWhole)
{
    Window w;
    g_Cartouche = CCartouche();
    const std::string title(70, 'T'), comment = std::string(99, 'c') + "C";
    g_Cartouche.sTitreCalcul = title;
    g_Cartouche.sCommentaire1 = comment;
    w.messages.Clear();
    std::string shownTitle, shownComment, typed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialCartouche*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        shownTitle = dialog->Field(0)->text().toStdString();
        shownComment = dialog->Field(1)->text().toStdString();
        dialog->Field(0)->setFocus();
        dialog->Field(0)->end(false);
        QTest::keyClicks(dialog->Field(0), "x");
        typed = dialog->Field(0)->text().toStdString();
        dialog->DoneButton()->click();
    });
    w.frame.OnCommand(cmd::Cartouche);
    EXPECT_EQ(shownTitle, title);
    EXPECT_EQ(shownComment, comment);
    EXPECT_EQ(typed, title);
    EXPECT_EQ(g_Cartouche.sTitreCalcul, title);
    EXPECT_EQ(g_Cartouche.sCommentaire1, comment);
    EXPECT_EQ(w.MessageIds(), (std::vector<int>{10160}));
    w.document.SetModifiedFlag(false);
}

TEST(MainFrame, FootingAndLoadCommandsAndASketchClickOpenTheirDialogs)
{
    Scratch scratch("footing");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    const std::pair<std::function<void()>, int> ways[] = {
        {[&] { w.frame.OnCommand(cmd::Foundation); }, 1850},
        {[&] { w.frame.OnCommand(cmd::FoundationTool); }, 1850},
        {[&] { w.frame.OnSketchClick(2); }, 1850},
        {[&] { w.frame.OnCommand(cmd::Loads); }, 1390},
    };
    for (const auto& [open, title] : ways) {
        w.messages.Clear();
        QString caption;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        open();
        EXPECT_EQ(caption.toStdString(), GetText(title));
    }
    EXPECT_FALSE(w.document.IsModified());

    // The embankment: its command and a click on its outline open its dialog.
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("remblai-pressio.tvx")));
    const std::function<void()> embankmentWays[] = {
        [&] { w.frame.OnCommand(cmd::Embankment); },
        [&] { w.frame.OnCommand(cmd::FoundationTool); },
        [&] { w.frame.OnSketchClick(2); },
    };
    for (const auto& open : embankmentWays) {
        w.messages.Clear();
        QString caption;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
                    dialog->grab().save(QString(keep) + "/embankment-sample.png");
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        open();
        EXPECT_EQ(caption.toStdString(), GetText(2180));
    }
    EXPECT_FALSE(w.document.IsModified());
}

// The pile group of the sample: "Fondation" and a click on the group in the sketch open the group
// window with its four piles, and leaving it with Escape (answered Yes) changes nothing.
TEST(MainFrame, PileGroupOpensFromTheCommandAndTheSketch)
{
    Scratch scratch("pile-group");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("groupe-pieux.tvx")));
    const std::function<void()> ways[] = {[&] { w.frame.OnCommand(cmd::Foundation); },
                                          [&] { w.frame.OnSketchClick(7); }};
    for (const auto& open : ways) {
        w.messages.Clear();
        w.messages.QueueAnswer(platform::MessageAnswer::Yes);
        QString caption;
        int rows = -1;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                if (auto* grid = dialog->findChild<QTableWidget*>("2032"))
                    rows = grid->rowCount();
                if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
                    dialog->grab().save(QString(keep) + "/pile-group.png");
                dialog->close();
            }
        });
        open();
        EXPECT_EQ(caption.toStdString(), GetText(1960));
        EXPECT_EQ(rows, 4);
    }
    EXPECT_FALSE(w.document.IsModified());
}

// Every window that lists load durations names each code as the result sheet, the results file and
// the export tables of the calculation name it, and as the lateral calculation takes it: code 0
// short term (the short-term modulus, the default of a new case), 1 long term, 2 seismic.
TEST(MainFrame, EveryListOfDurationsNamesEachCodeAsTheResultsDo)
{
    Scratch scratch("durations");
    Window w;
    auto upper = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text; // the sheet writes the seismic case "SISMIQUE"
    };
    auto after = [](const std::string& text, const std::string& mark) {
        const std::size_t at = text.rfind(mark);
        return at == std::string::npos ? std::string("?") : text.substr(at + mark.size());
    };
    const int kCodes = 3;

    // The single pile: a load case and a soil-displacement case of each duration, each load case with
    // its own vertical load to find it by.
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-transversal.tvx")));
    g_FondationProf.DeleteAllLoadCases();
    g_FondationProf.vCasDeplacementSol.clear();
    for (int code = 0; code < kCodes; ++code) {
        g_FondationProf.AddLoadCase(CTorseur(50, 0, 100 * (code + 1), 0, 0, 0), 3, code, 2.0, false);
        CCasDeplacementSol soil;
        soil.sNom = "g" + std::to_string(code);
        soil.vPoints = {{0.0, 1.0}, {5.0, 0.0}};
        soil.nDuree = code;
        soil.nEtatLimite = 3;
        g_FondationProf.vCasDeplacementSol.push_back(soil);
    }
    std::vector<std::string> loadGrid(kCodes), soilTabs(kCodes);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialChargePI*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int code = 0; code < kCodes; ++code) {
            loadGrid[code] = dialog->LoadPage()->Grid()->item(code, GroupLoadCaseEditor::kDuration)->text().toStdString();
            if (auto* combo = dialog->Tabs()->widget(code + 1)->findChild<QComboBox*>("1954"))
                soilTabs[code] = combo->currentText().toStdString();
        }
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS")) {
            dialog->grab().save(QString(keep) + "/single-pile-loads.png");
            dialog->Tabs()->setCurrentIndex(1);
            dialog->grab().save(QString(keep) + "/soil-displacement.png");
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::Loads);
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);

    std::vector<std::string> sheetLoad(kCodes, "?"), sheetSoil(kCodes, "?"), results(kCodes, "?");
    platform::RecordingDC dc;
    for (int page = 0; page < ShellPagePainters().resultPageCount(); ++page)
        ShellPagePainters().resultPage(dc, page);
    const std::string resultsFile = Bytes(scratch.folder / "pieu-transversal.res");
    const std::string csv = w.frame.ExportTables().CsvText();
    for (int code = 0; code < kCodes; ++code) {
        const std::string load = "Pz = " + std::to_string(100 * (code + 1)) + " kN";
        for (const auto& t : dc.texts()) {
            if (t.shown.find(load) != std::string::npos)
                sheetLoad[code] = after(t.shown, " - ");
            if (t.shown.rfind("g" + std::to_string(code) + " - ", 0) == 0)
                sheetSoil[code] = after(t.shown, " - ");
        }
        const std::size_t line = resultsFile.find(load);
        if (line != std::string::npos)
            results[code] = after(resultsFile.substr(0, resultsFile.find('\n', line)), " - ");
        if (!results[code].empty() && results[code].back() == '\r')
            results[code].pop_back();
        SCOPED_TRACE("code " + std::to_string(code) + ", the sheet's " + sheetLoad[code]);
        EXPECT_EQ(upper(results[code]), upper(sheetLoad[code]));
        EXPECT_EQ(upper(sheetSoil[code]), upper(sheetLoad[code]));
        EXPECT_NE(csv.find(load + ", Mx = 0 kN.m, My = 0 kN.m, Mz = 0 kN.m - " + sheetLoad[code]), std::string::npos);
        EXPECT_EQ(upper(loadGrid[code]), upper(sheetLoad[code])) << "the single pile's load cases";
        EXPECT_EQ(upper(soilTabs[code]), upper(sheetLoad[code])) << "its soil-displacement cases";
    }
    EXPECT_EQ(upper(sheetLoad[0]), upper(GetText(32081)));

    // The pile group passes its cases' codes to the same lateral calculation of each pile.
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("groupe-pieux.tvx")));
    g_GroupePieux.DeleteAllLoadCases();
    for (int code = 0; code < kCodes; ++code)
        g_GroupePieux.AddLoadCase(0, 0, 1000, 0, 0, 0, 3, code, 2.0, false);
    std::vector<std::string> groupGrid(kCodes);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialChargeGroupe*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int code = 0; code < kCodes; ++code)
            groupGrid[code] = dialog->Grid()->item(code, GroupLoadCaseEditor::kDuration)->text().toStdString();
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
            dialog->grab().save(QString(keep) + "/group-loads.png");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::Loads);
    for (int code = 0; code < kCodes; ++code)
        EXPECT_EQ(upper(groupGrid[code]), upper(sheetLoad[code])) << "the group's code " << code;
}

// A pile moved in the group's grid, then the calculation run in the window: the results file is the
// one the console program writes for the project saved with that position.
TEST(MainFrame, PileMovedInTheGridGivesTheResultsOfTheSavedProject)
{
    Scratch scratch("pile-group-run");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("groupe-pieux.tvx")));
    ASSERT_GE(g_GroupePieux.nNbPieux, 1);
    const double before = g_GroupePieux.vPositions[0].dX;
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* grid = dialog->findChild<QTableWidget*>("2032");
        ASSERT_NE(grid, nullptr);
        // x of the first pile, typed as the user does: Enter opens the cell, Enter ends it.
        QApplication::setActiveWindow(dialog);
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_Return);
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "-0,35");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(20);
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    w.frame.OnCommand(cmd::Foundation);
    ASSERT_EQ(g_GroupePieux.vPositions[0].dX, -0.35);
    ASSERT_NE(before, -0.35);
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    const fs::path windowResults = scratch.folder / "groupe-pieux.res";
    ASSERT_TRUE(fs::exists(windowResults));

    const fs::path calc = scratch.folder / "calc";
    fs::create_directories(calc);
    ASSERT_TRUE(w.document.OnSaveDocument(calc / "groupe-pieux.tvx"));
    const char* mainProgram = std::getenv("TARVANE_PROGRAM");
    ASSERT_NE(mainProgram, nullptr);
    platform::ProcessRequest request;
    request.program = fs::path(mainProgram).parent_path() / "tarvane-calc";
    request.arguments = {(calc / "groupe-pieux.tvx").string()};
    request.workingDirectory = calc;
    request.standardOutput = calc / "calc.txt";
    ASSERT_TRUE(platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120)).ExitedWithZero());
    ASSERT_TRUE(fs::exists(calc / "groupe-pieux.res"));
    EXPECT_EQ(Bytes(calc / "groupe-pieux.res"), Bytes(windowResults));
}

// "Charge" of the deep module opens the load window of the structure: a pile's under its standard,
// the group's load cases, the stone columns' stress.
TEST(MainFrame, DeepLoadCommandOpensTheLoadWindowOfEachStructure)
{
    Scratch scratch("deep-loads");
    Window w;
    const struct {
        const char* example;
        int standard; // -1: as the sample has it
        int caption;
    } cases[] = {
        {"pieu-pressio.tvx", -1, 1350}, {"pieu-pressio.tvx", 5, 1350}, {"groupe-pieux.tvx", -1, 1310},
        {"colonnes-ballastees.tvx", -1, 1300}, {"pieu-transversal.tvx", -1, 1350},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example(c.example)));
        if (c.standard >= 0)
            g_ConfigSortie.g_standard = c.standard;
        w.messages.Clear();
        QString caption, name;
        int tabCount = 0;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                name = dialog->findChild<QWidget*>("1329") != nullptr ? "dtu" : "";
                if (auto* tabs = dialog->findChild<QTabWidget*>("tabs"))
                    tabCount = tabs->count();
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        w.frame.OnCommand(cmd::Loads);
        EXPECT_EQ(caption.toStdString(), GetText(c.caption)) << c.example;
        EXPECT_EQ(name == "dtu", c.standard == 5) << c.example;
        if (std::string(c.example) == "pieu-transversal.tvx") { // the loads, each soil-displacement case, "new"
            EXPECT_EQ(tabCount, 2 + static_cast<int>(g_FondationProf.vCasDeplacementSol.size()));
        }
        EXPECT_FALSE(w.document.IsModified()) << c.example;
    }

    // The stone columns: "Fondation" and a click on the columns in the sketch open their window.
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("colonnes-ballastees.tvx")));
    const std::function<void()> ways[] = {[&] { w.frame.OnCommand(cmd::Foundation); },
                                          [&] { w.frame.OnSketchClick(5); }};
    for (const auto& open : ways) {
        w.messages.Clear();
        QString caption;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        open();
        EXPECT_EQ(caption.toStdString(), GetText(1500));
    }
    EXPECT_FALSE(w.document.IsModified());
}

// The deep module's sounding commands under Fascicule 62 and DTU 13.2 open their windows; under a
// standard no window serves they still say so.
TEST(MainFrame, DeepSoundingCommandsOpenTheirDialogsUnderEachStandard)
{
    Scratch scratch("deep-soundings");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    struct Case {
        int standard, testKind, command, caption; // caption 0: message 10128 instead
        const char* control = "";                 // a control only that window has
    };
    const Case cases[] = {
        {3, 0, cmd::PressioValues, 2500, "1209"}, {5, 0, cmd::PressioValues, 2500, "1209"}, // CDialValPressioProf
        {3, 1, cmd::PenetroValues, 2440, "1209"}, {5, 1, cmd::PenetroValues, 2440, "1209"}, // CDialValPenetroProf
        {10, 0, cmd::PressioValues, 2500, "1896"}, // CDialValPressioProfEC7
        {10, 1, cmd::PenetroValues, 2440, "1896"}, // CDialValPenetroProfEC7
        {5, 4, cmd::TradValues, 2570, "1342"},     // CDialValTradProf
        {0, 0, cmd::PressioValues, 0},    {0, 1, cmd::PenetroValues, 0},
    };
    SetCalcModule(1);
    g_ConfigSortie.g_foundationKind = 3;
    // Outlives every timer: a command refused with a message opens no window for its timer to find,
    // and the timer fires later, inside a window opened by the next command.
    QString caption;
    bool hasControl = false;
    for (const Case& c : cases) {
        g_ConfigSortie.g_standard = c.standard;
        g_ConfigSortie.g_testKind = c.testKind;
        w.messages.Clear();
        caption.clear();
        hasControl = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                hasControl = dialog->findChild<QWidget*>(c.control) != nullptr;
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        w.frame.OnCommand(c.command);
        QApplication::processEvents(); // the timer of a refused command fires here, on no window
        if (c.caption != 0) {
            EXPECT_EQ(caption.toStdString(), GetText(c.caption)) << c.command << " standard " << c.standard;
            EXPECT_TRUE(hasControl) << c.control << " standard " << c.standard;
        } else
            EXPECT_TRUE(Contains(w.MessageIds(), 10128)) << c.command << " standard " << c.standard;
    }
    EXPECT_FALSE(w.document.IsModified()) << "every dialog was left with Escape";

    // Pile groups and single lateral piles: their own pressuremeter window.
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("groupe-pieux.tvx")));
    for (int kind : {5, 6}) {
        SetCalcModule(1);
        g_ConfigSortie.g_foundationKind = kind;
        g_ConfigSortie.g_testKind = 0;
        caption.clear();
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        w.frame.OnCommand(cmd::PressioValues);
        EXPECT_EQ(caption.toStdString(), GetText(2500)) << "foundation kind " << kind;
    }

    // Rigid inclusions: the sounding grid, which sets the standard to NF P 94-262.
    SetCalcModule(1);
    g_ConfigSortie.g_foundationKind = 4;
    g_ConfigSortie.g_standard = 3;
    caption.clear();
    hasControl = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            caption = dialog->windowTitle();
            hasControl = dialog->findChild<QTableWidget*>("2107") != nullptr;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    w.frame.OnCommand(cmd::PressioValues);
    EXPECT_EQ(caption.toStdString(), GetText(2500));
    EXPECT_TRUE(hasControl) << "the rigid-inclusion grid";
    EXPECT_EQ(g_ConfigSortie.g_standard, 10);
}

TEST(MainFrame, PlaceholderWindowsSaySoAndTheModeRulesStillApply)
{
    Scratch scratch("placeholder");
    Window w;
    // Every command's window now exists (the zone input is the frame's own): none shows the placeholder.
    w.frame.OnCommand(cmd::ZoneInput);
    EXPECT_TRUE(w.messages.Shown().empty());
    ASSERT_NE(w.frame.ShownZoneInput(), nullptr);
    QTest::keyClick(w.frame.ShownZoneInput(), Qt::Key_Escape);

    // Footing on pressuremeter data: "Remblai" makes it an embankment (the tool button follows),
    // then on oedometric data the command refuses with its message and changes nothing.
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    w.messages.Clear();
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::Embankment);
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 1);
    EXPECT_TRUE(w.frame.ActionFor(cmd::Embankment)->isChecked());
    const QList<QAction*> tools = w.frame.InputToolBar()->actions();
    ASSERT_GT(tools.size(), 6);
    EXPECT_EQ(tools[6]->data().toInt(), cmd::Embankment);
    g_ConfigSortie.g_testKind = 5;
    g_ConfigSortie.g_foundationKind = 0;
    w.messages.Clear();
    w.frame.OnCommand(cmd::Embankment);
    EXPECT_EQ(w.MessageIds(), std::vector<int>{10129});
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 0);
}

TEST(MainFrame, OpenedProjectsAreOfferedAgainInTheRecentList)
{
    Scratch scratch("recent");
    Window w;
    const fs::path a = scratch.Example("semelle-pressio.tvx"), b = scratch.Example("remblai-pressio.tvx");
    ASSERT_TRUE(w.frame.OpenProject(a));
    ASSERT_TRUE(w.frame.OpenProject(b));
    ASSERT_GE(w.frame.Recent().Paths().size(), 2u);
    EXPECT_EQ(w.frame.Recent().Paths()[0], b);
    ASSERT_NE(w.frame.ActionFor(cmd::RecentFile + 1), nullptr);
    w.frame.ActionFor(cmd::RecentFile + 1)->trigger();
    EXPECT_EQ(w.document.GetPathName(), a);
}

TEST(MainFrame, EverySaveOfANamedProjectEntersTheRecentList)
{
    Scratch scratch("recent-saves");
    Window w;
    const auto listed = [&](const fs::path& p) {
        const auto& paths = w.frame.Recent().Paths();
        return std::find(paths.begin(), paths.end(), p) != paths.end();
    };
    // Projects opened while the list is not kept, edited, then saved through each prompt.
    const auto openUnlistedAndEdit = [&](const fs::path& p) {
        w.frame.RecordRecentFiles(false);
        EXPECT_TRUE(w.frame.OpenProject(p));
        w.frame.RecordRecentFiles(true);
        EXPECT_FALSE(listed(p));
        g_Cartouche.sTitreCalcul = "edited";
        w.document.SetModifiedFlag();
    };
    const fs::path calculated = scratch.Example("semelle-pressio.tvx"), closed = scratch.Example("remblai-pressio.tvx");
    // Before a calculation: the prompt's OK saves the project.
    openUnlistedAndEdit(calculated);
    w.messages.QueueAnswer(platform::MessageAnswer::Ok);
    w.frame.OnCommand(cmd::RunCalculation);
    EXPECT_FALSE(w.document.IsModified());
    EXPECT_TRUE(listed(calculated)) << "saved before the calculation";

    // On leaving it for a new project: the prompt's Yes saves it.
    openUnlistedAndEdit(closed);
    w.messages.QueueAnswer(platform::MessageAnswer::Yes);
    w.frame.OnCommand(cmd::New);
    EXPECT_TRUE(listed(closed)) << "saved at the prompt on leaving";

    // A new project named in the Save As box of that prompt, and on closing the window.
    const fs::path named = scratch.folder / "nouveau.tvx";
    w.frame.saveAsPrompt = [&](const fs::path&) { return named; };
    w.document.SetModifiedFlag();
    w.messages.QueueAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(w.frame.close());
    ASSERT_TRUE(fs::exists(named));
    EXPECT_EQ(w.frame.Recent().Paths().at(0), named) << "saved at the prompt on closing";
}

TEST(MainFrame, NewAndOpenForgetThePointPickedInTheSketch)
{
    Scratch scratch("sketch-pick");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    g_SelectionCroquis.m_kind = 1; // a sounding point, drawn in the highlight
    g_SelectionCroquis.m_index = 2;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("remblai-pressio.tvx")));
    EXPECT_EQ(g_SelectionCroquis.m_kind, 0) << "nothing of the last project is picked";
    g_SelectionCroquis.m_kind = 1;
    w.frame.OnCommand(cmd::New);
    EXPECT_EQ(g_SelectionCroquis.m_kind, 0);
}

TEST(ShellDialogs, ZoomAcceptsFiftyToThreeHundred)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CDialZoomPerso dialog(100);
    EXPECT_EQ(dialog.Field()->text(), "100");
    for (const char* refused : {"49", "301", "abc"}) {
        dialog.Field()->setText(refused);
        EXPECT_FALSE(dialog.UpdateData(true)) << refused;
    }
    EXPECT_EQ(messages.Shown().size(), 3u);
    for (int accepted : {50, 300}) {
        dialog.Field()->setText(QString::number(accepted));
        EXPECT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.m_nZoom, accepted);
    }
}

TEST(ShellDialogs, MarginsLeavingNoPageAreRefusedAndZeroIsAccepted)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CDialMarges dialog(1, 1, 1, 1, true, 21.0, 29.7);
    dialog.Field(1)->setText("11");
    dialog.Field(2)->setText("10");
    EXPECT_FALSE(dialog.Validate());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("10.9"), std::string::npos);
    EXPECT_EQ(dialog.m_dLeft, 1.0); // nothing taken from a refused form

    for (int i = 0; i < 4; ++i)
        dialog.Field(i)->setText("0");
    dialog.KeepAspectBox()->setChecked(false);
    EXPECT_TRUE(dialog.Validate());
    EXPECT_EQ(dialog.m_dLeft, 0.0);
    EXPECT_FALSE(dialog.m_bKeepAspect);
}

// The pile settlement page follows the result pages of a single pile; a series shows its sheet's pages
// between the result pages and the notes, as many as the sheet counts, and no pile page.
TEST(MainFrame, PileSettlementAndSeriesPagesStandBetweenTheResultPagesAndTheNotes)
{
    Scratch scratch("sheets");
    Window w;
    auto count = [&w](PageObject object) {
        int n = 0;
        const PageList pages = w.frame.Pages();
        for (int i = 0; i < pages.Count(); ++i)
            n += pages.At(i)->object == object ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    w.frame.OnCommand(cmd::ToggleNotes);
    const int results = count(PageObject::ResultSheet);
    ASSERT_GT(results, 0);
    EXPECT_EQ(count(PageObject::PileSettlement), 1);
    EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::PileSettlement), results);
    EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::Note), results + 1);
    EXPECT_EQ(count(PageObject::SeriesSheet), 0);

    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    CConfigSortie& c = g_ConfigSortie;
    c.g_calcKind = 1;
    c.SetSeriesParam1(1629); // B
    c.dSeriesMin1 = 1.0;
    c.dSeriesMax1 = 11.0;
    c.dSeriesTableStep = 3.0;
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    w.frame.OnCommand(cmd::ToggleNotes);
    const int seriesResults = count(PageObject::ResultSheet);
    EXPECT_EQ(count(PageObject::PileSettlement), 0);
    EXPECT_EQ(count(PageObject::SeriesSheet), SeriesSheetPageCount());
    ASSERT_GT(SeriesSheetPageCount(), 0);
    EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::SeriesSheet), seriesResults);
    EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::Note), seriesResults + SeriesSheetPageCount());
    EXPECT_EQ(count(PageObject::Note), NotePageCount());
}

// A single pile by the pile-model method of NF P 94-262 closes its pages with the recap page, after the
// notes, painted with the frame's detailed-notes state; the detailed calculation of the same pile and a
// series of it have no recap page.
TEST(MainFrame, ThePileModelRecapPageClosesThePages)
{
    Scratch scratch("recap");
    Window w;
    auto toPileModel = [] {
        g_ConfigSortie.g_standard = 10;
        g_DonneesGenerales.nModelisation = 0;
        g_DonneesGenerales.dSurfaceInvestigations = 900.0;
    };
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    toPileModel();
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    std::vector<bool> flags;
    const auto real = ShellPagePainters().recapPage;
    ASSERT_TRUE(real);
    ShellPagePainters().recapPage = [&](platform::DeviceContext& dc, bool notesShown) {
        flags.push_back(notesShown);
        real(dc, notesShown);
    };
    for (bool notes : {false, true}) {
        if (notes)
            w.frame.OnCommand(cmd::ToggleNotes);
        const PageList pages = w.frame.Pages();
        const int count = pages.Count();
        ASSERT_GE(count, 2);
        EXPECT_EQ(pages.FirstIndexOf(PageObject::Recap), count - 1) << notes;
        EXPECT_LT(pages.FirstIndexOf(PageObject::ResultSheet), count - 1);
        if (notes) {
            ASSERT_GT(w.frame.NotePageCount(), 0);
            EXPECT_LT(pages.FirstIndexOf(PageObject::Note), count - 1);
        }
        flags.clear();
        const QImage image = w.frame.RenderPage(count);
        EXPECT_EQ(flags, std::vector<bool>{notes});
        int dark = 0;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 100) << "the recap table is painted";
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
            image.save(QString(keep) + QString("/recap-page-notes-%1.png").arg(notes ? 1 : 0));
    }

    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    toPileModel();
    g_DonneesGenerales.nModelisation = 1; // the ground model: one detailed calculation
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::Recap), -1);

    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    toPileModel();
    g_ConfigSortie.g_calcKind = 1;
    g_ConfigSortie.SetSeriesParam1(1629); // the pile's width
    g_ConfigSortie.dSeriesMin1 = 0.4;
    g_ConfigSortie.dSeriesMax1 = 0.8;
    g_ConfigSortie.dSeriesTableStep = 0.2;
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    EXPECT_GT(w.frame.Pages().Count(), 1);
    EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::Recap), -1);
}

// The pile-model method on two soundings: each sounding's result, pile settlement and note pages are
// painted with that sounding current (its own profiles), the current sounding stays the last one after
// any page is painted, and the recap page closes the list.
TEST(MainFrame, ThePileModelMethodShowsThePagesOfEachSounding)
{
    Scratch scratch("soundings");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.bCpPieuPressioFZ = true;
    g_DonneesGenerales.nModelisation = 0;
    g_DonneesGenerales.dSurfaceInvestigations = 900.0;
    g_FondationProf.dModuleYoung = 20000.0;
    std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(5);
    CValPressio stiffer = soundings.at(0);
    for (double& pl : stiffer.vValeur1)
        pl *= 1.5;
    for (double& em : stiffer.vValeur2)
        em *= 3.0;
    soundings.push_back(stiffer);
    CurrentProject().imposedPressioProf.resize(2);
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    ASSERT_EQ(g_currentSounding[5], 1);

    const PageList pages = w.frame.Pages();
    std::vector<int> settlementPages;
    for (int i = 0; i < pages.Count(); ++i) {
        const PageRef page = *pages.At(i);
        if (page.object == PageObject::PileSettlement)
            settlementPages.push_back(i);
        if (page.object == PageObject::ResultSheet && page.index == 0) {
            EXPECT_EQ(page.sounding, static_cast<int>(settlementPages.size())) << "page " << i;
        }
    }
    ASSERT_EQ(settlementPages.size(), 2u);
    EXPECT_EQ(pages.At(settlementPages[0])->sounding, 0);
    EXPECT_EQ(pages.At(settlementPages[1])->sounding, 1);
    EXPECT_EQ(pages.FirstIndexOf(PageObject::Recap), pages.Count() - 1);

    // The two soundings' settlement pages draw their own profiles; painting leaves the last current.
    const QImage first = w.frame.RenderPage(settlementPages[0] + 1);
    EXPECT_EQ(g_currentSounding[5], 1);
    const QImage second = w.frame.RenderPage(settlementPages[1] + 1);
    EXPECT_EQ(g_currentSounding[5], 1);
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, second);
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS")) {
        first.save(QString(keep) + "/pile-model-settlement-1.png");
        second.save(QString(keep) + "/pile-model-settlement-2.png");
    }
}

namespace {

// Closes the modal window that a command opens as soon as it shows, and says which class it was.
struct ModalCloser {
    QString shown;
    QTimer timer;
    ModalCloser()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->metaObject()->className();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer.start();
    }
};

void Activate(QWidget& window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Gives the view `height` device pixels of pages at zoom 100.
void SizeView(Window& w, int height)
{
    w.frame.SetZoom(100);
    // The window's bars settle after a layout pass: adjust until the view has its height.
    for (int pass = 0; pass < 4 && w.frame.View()->viewport()->height() != height; ++pass) {
        w.frame.resize(1000, height + w.frame.height() - w.frame.View()->viewport()->height());
        QApplication::processEvents();
    }
    w.frame.View()->viewport()->grab();
}

void RightDrag(QWidget* viewport, QPoint from, const std::vector<QPoint>& moves)
{
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, from);
    QPoint at = from;
    for (const QPoint& step : moves) {
        at += step;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::RightButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
}

} // namespace

TEST(MainFrame, EachAcceleratorRunsItsCommandOnce)
{
    Scratch scratch("keys");
    const fs::path file = scratch.Example("semelle-pressio.tvx");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(file));
    Activate(w.frame);

    // Ctrl+S saves the modified project.
    w.document.SetModifiedFlag();
    QTest::keyClick(&w.frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w.document.IsModified());
    // Ctrl+O shows the open box.
    {
        ModalCloser closer;
        QTest::keyClick(&w.frame, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(closer.shown, "QFileDialog");
    }
    // Ctrl+P prints the result pages: the print dialog.
    ASSERT_TRUE(w.frame.RunCalculation());
    Activate(w.frame);
    {
        ModalCloser closer;
        QTest::keyClick(&w.frame, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(closer.shown, "QPrintDialog");
    }
    // Ctrl+N starts a new project, which has no file yet.
    w.frame.OnCommand(cmd::BackToInput);
    Activate(w.frame);
    QTest::keyClick(&w.frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(w.document.GetPathName().empty());
    EXPECT_TRUE(w.messages.Shown().empty());
}

TEST(MainFrame, ToolBarAndMenusShareOneNamedActionPerCommand)
{
    Window w;
    for (QToolBar* bar : {w.frame.InputToolBar()}) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            const int id = action->data().toInt();
            EXPECT_EQ(w.frame.ActionFor(id), action) << id;
            // No blank button: each has a drawing, also with no project open.
            const QImage icon = action->icon().pixmap(16, 16).toImage();
            int drawn = 0;
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x)
                    drawn += qAlpha(icon.pixel(x, y)) > 0;
            EXPECT_GT(drawn, 10) << id;
        }
    }
    // The overview table lives on the tool bar only and opens its window.
    ASSERT_NE(w.frame.ActionFor(cmd::RecapTable), nullptr);
    std::string opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened = dialog->objectName().toStdString();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    w.frame.ActionFor(cmd::RecapTable)->trigger();
    EXPECT_EQ(opened, "CDialTableauRecap");
    EXPECT_TRUE(w.MessageIds().empty());

    // The Run button stays on the tool bar of an 800-pixel window.
    w.frame.resize(800, 600);
    QApplication::processEvents();
    QWidget* run = w.frame.InputToolBar()->widgetForAction(w.frame.ActionFor(cmd::RunCalculation));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->isVisible());
    EXPECT_LE(run->mapTo(&w.frame, QPoint(run->width(), 0)).x(), 800);
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        w.frame.grab().save(QString(keep) + "/window-800.png");
}

TEST(MainFrame, StatusBarShowsThePromptOfTheCommandUnderThePointer)
{
    Window w;
    struct Case {
        int command;
        const char* prompt;
    };
    const Case cases[] = {
        {cmd::New, "Crée un nouveau projet"},
        {cmd::RunCalculation, "Lance le calcul et affiche les résultats"},
        {cmd::RecapTable, "Affiche le tableau récapitulatif des modules et des essais"},
        {cmd::ZoomIn, "Agrandit l'affichage"},
    };
    for (const Case& c : cases) {
        QAction* action = w.frame.ActionFor(c.command);
        ASSERT_NE(action, nullptr) << c.command;
        action->showStatusText(&w.frame);
        EXPECT_EQ(w.frame.statusBar()->currentMessage(), QString::fromUtf8(c.prompt)) << c.command;
    }
    // Every command of the menus and the tool bar has one, but the blank sounding-values entry.
    for (QAction* action : w.frame.findChildren<QAction*>()) {
        const int id = action->data().toInt();
        if (id != 0 && id != cmd::NoValues && id != cmd::NoValuesTool && !action->isSeparator()) {
            EXPECT_FALSE(action->statusTip().isEmpty()) << id;
        }
    }
    // The caps-lock, num-lock and scroll-lock panes close the bar; the offscreen platform tells no
    // lock, so each shows its text greyed.
    auto* locks = w.frame.statusBar()->findChild<platform::LockIndicators*>();
    ASSERT_NE(locks, nullptr);
    const char* texts[] = {"MAJ", "NUM", "DEF"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(locks->Pane(i)->text(), QString::fromUtf8(texts[i]));
        EXPECT_FALSE(locks->Pane(i)->isEnabled());
    }
    locks->SetStates({true, false, std::nullopt});
    EXPECT_EQ(locks->Pane(1)->text(), QString());
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        w.frame.grab().save(QString(keep) + "/window-lock-panes.png");
}

TEST(MainFrame, StructureChangeOfACommandMarksTheProjectModified)
{
    Scratch scratch("structure");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_FALSE(w.document.IsModified());
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::Cartouche); // opens its window only: nothing changed yet
    EXPECT_FALSE(w.document.IsModified());
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::Embankment); // footing -> embankment, then its dialog left with Escape
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 1);
    EXPECT_TRUE(w.document.IsModified());
    EXPECT_TRUE(w.frame.windowTitle().contains("*")) << w.frame.windowTitle().toStdString();
    // Closing now asks to save.
    w.messages.Clear();
    w.messages.QueueAnswer(platform::MessageAnswer::Cancel);
    EXPECT_FALSE(w.frame.close());
    EXPECT_EQ(w.MessageIds(), std::vector<int>{10612});
    w.document.SetModifiedFlag(false);
}

TEST(TarvaneView, ScrollRangeReachesTheFootOfTheLastPage)
{
    Scratch scratch("scroll");
    Window w;
    ShellPagePainters().resultPageCount = [] { return 1; };
    ShellPagePainters().resultPage = [](platform::DeviceContext&, int) {};
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation());
    ASSERT_EQ(w.frame.Pages().Count(), 1);
    CTarvaneView* view = w.frame.View();
    SizeView(w, 600);
    ASSERT_EQ(view->viewport()->height(), 600);
    // One page of 1060 units in a 600-pixel view: 600 x 30 / 1166 = 15.4, so 15 steps show and the
    // range is 30 - 15 = 15; at 15 the page top is at 10 - 15 x 1166 / 30 = -573 and its foot at 487.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 15);

    struct Case {
        const char* how;
        std::function<void()> scroll;
    };
    const Case cases[] = {
        {"End", [&] { QTest::keyClick(view, Qt::Key_End); }},
        {"Page Down", [&] { for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_PageDown); }},
        {"wheel", [&] {
             for (int i = 0; i < 20; ++i) {
                 QWheelEvent wheel(QPointF(100, 100), view->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                                   QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(view->viewport(), &wheel);
             }
         }},
    };
    for (const Case& c : cases) {
        view->verticalScrollBar()->setValue(0);
        c.scroll();
        EXPECT_EQ(view->verticalScrollBar()->value(), 15) << c.how;
        const int foot = view->PageOriginY() + kPageHeight;
        EXPECT_EQ(foot, 487) << c.how;
    }
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(view->PageOriginY(), 10);
}

TEST(TarvaneView, RightDragAddsUpSmallMoves)
{
    Scratch scratch("drag");
    Window w;
    ShellPagePainters().resultPageCount = [] { return 3; };
    ShellPagePainters().resultPage = [](platform::DeviceContext&, int) {};
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation());
    CTarvaneView* view = w.frame.View();
    SizeView(w, 600);
    QWidget* viewport = view->viewport();
    // 300 pixels up at zoom 100 move the pages 300 units: 300 / (1166 / 30) = 7.7, so 7 steps.
    view->verticalScrollBar()->setValue(0);
    RightDrag(viewport, {400, 500}, {{0, -300}});
    EXPECT_EQ(view->verticalScrollBar()->value(), 7);
    view->verticalScrollBar()->setValue(0);
    RightDrag(viewport, {400, 500}, std::vector<QPoint>(15, QPoint(0, -20)));
    EXPECT_EQ(view->verticalScrollBar()->value(), 7);
    // And back down by the same moves to the top.
    RightDrag(viewport, {400, 200}, std::vector<QPoint>(15, QPoint(0, 20)));
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

TEST(QtTranslations, SavePromptButtonsSpeakTheInterfaceLanguage)
{
    struct Case {
        const char* language;
        QStringList buttons;
    };
    const Case cases[] = {
        {"fr", {"Oui", "Non", "Annuler"}},
        {"de", {"Ja", "Nein", "Abbrechen"}},
        {"es", {"Sí", "No", "Cancelar"}},
        {"en", {"Yes", "No", "Cancel"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::UseQtTranslations(c.language)) << c.language;
        QStringList seen;
        const char* shots = std::getenv("TARVANE_SHELL_SHOTS");
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                for (QAbstractButton* button : box->buttons())
                    seen << button->text().remove('&');
                if (shots)
                    box->grab().save(QString("%1/save-prompt-%2.png").arg(shots, c.language));
                box->reject();
            }
        });
        platform::QtUserMessages boxes;
        platform::UserMessage message;
        message.text = c.language == std::string("en") ? "Save the changes to semelle-pressio?"
                                                       : "Enregistrer les modifications de semelle-pressio ?";
        message.buttons = platform::MessageButtons::YesNoCancel;
        boxes.Show(message);
        seen.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(seen, expected) << c.language;
        if (shots) {
            QPrinter printer;
            QPrintDialog print(&printer);
            print.show();
            QApplication::processEvents();
            print.grab().save(QString("%1/print-dialog-%2.png").arg(shots, c.language));
        }
    }
    platform::UseQtTranslations("fr");
}

TEST(ShellDialogs, SmallDialogsShowTheirTitleWholeAndPrintSetupHasNoMargins)
{
    QPrinter printer;
    CDialZoomPerso zoom(100);
    CDialMarges margins(1, 1, 1, 1, true, 21, 29.7);
    CDialExport exportPage(3);
    PrintSetupDialog setup(printer);
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&zoom, &margins, &exportPage, &setup}) {
        dialog->show();
        QApplication::processEvents();
        EXPECT_GT(dialog->width(), QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 60)
            << dialog->windowTitle().toStdString();
        dialog->hide();
    }
    EXPECT_TRUE(setup.findChildren<QDoubleSpinBox*>().isEmpty());
    EXPECT_TRUE(setup.findChildren<QLineEdit*>().isEmpty());
    setup.Papers()->setCurrentIndex(setup.Papers()->findData(static_cast<int>(QPageSize::A3)));
    setup.accept();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3);
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS")) {
        setup.show();
        setup.grab().save(QString(keep) + "/print-setup.png");
        zoom.show();
        zoom.grab().save(QString(keep) + "/zoom.png");
    }
}

TEST(MainFrame, PreferencesSwitchTheLanguagesAtOnceAndKeepThemAndTheLogoOnlyOnOk)
{
    Scratch scratch("preferences");
    Window w;
    const fs::path logo = scratch.folder / "logo.png";
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(QString::fromStdString(logo.string())));
    }
    const std::string logoBefore = g_logoPath;
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogs useFiles(files);
    // Cancel after a new language and a new logo: nothing changes.
    files.Queue(logo.string());
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialPreference*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->LanguageRadio(0, kLanguageSpanish)->click();
        dialog->ChooseLogo();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::Preferences);
    EXPECT_EQ(g_languages[0], kLanguageFrench);
    EXPECT_EQ(g_logoPath, logoBefore);
    EXPECT_EQ(w.frame.menuBar()->actions().front()->text(), "&Fichier");

    // English interface, French outputs, the logo: the menus switch at once; the files hold them.
    files.Queue(logo.string());
    bool previewDrawn = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialPreference*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->LanguageRadio(0, kLanguageEnglish)->click();
        dialog->LanguageRadio(1, kLanguageFrench)->click();
        dialog->ChooseLogo();
        const QImage preview = CDialPreference::LogoPreview(dialog->LogoField()->text().toStdString(), QSize(80, 80));
        // A 2:1 image fitted into a square: black in the middle band, white above and below.
        previewDrawn = preview.pixelColor(40, 40) == QColor(Qt::black) && preview.pixelColor(40, 5) == QColor(Qt::white);
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
            dialog->grab().save(QString(keep) + "/preferences.png");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    w.frame.OnCommand(cmd::Preferences);
    EXPECT_TRUE(previewDrawn);
    EXPECT_EQ(g_languages[0], kLanguageEnglish);
    EXPECT_EQ(g_languages[1], kLanguageFrench);
    EXPECT_EQ(g_logoPath, logo.string());
    EXPECT_EQ(Bytes(g_userDataFolder / "Langue.orv"), "1 0");
    EXPECT_EQ(Bytes(g_userDataFolder / "config.orv"), logo.string());
    EXPECT_EQ(w.frame.menuBar()->actions().front()->text(), "&File");
    EXPECT_EQ(GetText(20039), "Input by zone");
    EXPECT_EQ(w.frame.statusBar()->findChild<platform::LockIndicators*>()->Pane(0)->text(), "CAP")
        << "the lock panes in the interface language";
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        w.frame.grab().save(QString(keep) + "/window-lock-panes-en.png");
    // The logo's file box in the interface language: French twice, then English.
    files.Queue(logo.string());
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialPreference*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->ChooseLogo();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::Preferences);
    const std::string french = "Image (*.bmp *.png *.jpeg *.jpg *.tiff *.WMF *.GIF)";
    EXPECT_EQ(files.Filters(),
              (std::vector<std::string>{french, french, "Images (*.bmp *.png *.jpeg *.jpg *.tiff *.WMF *.GIF)"}));

    g_languages[0] = g_languages[1] = kLanguageFrench;
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder()));
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, platform::ProgramFolder()));
    FillChoiceLists();
    platform::UseQtTranslations("fr");
    ASSERT_TRUE(WriteLanguageSettings(g_userDataFolder));
    g_logoPath = logoBefore;
    SaveUserConfig();
}

TEST(MainFrame, MenusPromptsAndQtDialogsFollowTheInterfaceLanguage)
{
    Scratch scratch("english");
    Window w;
    // Interface and output in English (the result mode's texts come from the output table).
    g_languages[0] = g_languages[1] = kLanguageEnglish;
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageEnglish, platform::ProgramFolder()));
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageEnglish, platform::ProgramFolder()));
    ASSERT_TRUE(platform::UseQtTranslations("en"));
    // The welcome window in English, its buttons on two lines.
    QString deep;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialBienvenue*>(QApplication::activeModalWidget())) {
            deep = dialog->DeepButton()->text();
            if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
                dialog->grab().save(QString(keep) + "/welcome-en.png");
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    w.frame.ShowWelcome();
    EXPECT_EQ(deep, "Module\nDeep foundations");
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    EXPECT_EQ(w.frame.ActionFor(cmd::New)->statusTip(), "Create a new project");
    EXPECT_EQ(w.frame.menuBar()->actions().front()->text(), "&File");
    ASSERT_TRUE(w.frame.RunCalculation());
    EXPECT_EQ(w.frame.ActionFor(cmd::Print)->statusTip(), "Print the result pages");
    QApplication::processEvents();
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        w.frame.grab().save(QString(keep) + "/window-results-en.png");
    g_languages[0] = g_languages[1] = kLanguageFrench;
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder()));
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, platform::ProgramFolder()));
    platform::UseQtTranslations("fr");
}

// Windows in one language and pages in another (Langue.orv "0 1", "1 0"): the input and result menus,
// their prompts, the tool bar and the lock panes speak the windows' language, while the pages speak
// theirs. The result menus spoke the pages' language once the results were shown ("Back to the data",
// "View", "Print"), and some entries ("Exportation fichier csv ...", "&A propos de Tarvane...", "Lancer
// Calcul", "Fichier récent", the sounding values' command) were French whatever the language: every
// entry that names something takes its words from the windows' language file.
TEST(MainFrame, MenusSpeakTheWindowsLanguageWhileThePagesSpeakTheirs)
{
    struct Case {
        int windows, pages;
        const char* back;  // the result menu's first entry, in the windows' language
        const char* print; // the print command
        const char* csv;   // the CSV export
        const char* about; // the help popup's entry
        const char* run;   // the input menu's run command
        const char* picture;
    };
    const Case cases[] = {
        {kLanguageFrench, kLanguageEnglish, "Retourner \u00E0 la page pr\u00E9c\u00E9dente", "Imprimer",
         "Exportation fichier csv ...", "&A propos de Tarvane...", "Lancer Calcul", "window-results-fr-en.png"},
        {kLanguageEnglish, kLanguageFrench, "Back to the data", "Print", "CSV file export...", "&About Tarvane...",
         "Run calculation", "window-results-en-fr.png"},
    };
    for (const Case& c : cases) {
        Scratch scratch("menus-language");
        Window w;
        g_languages[0] = c.windows;
        g_languages[1] = c.pages;
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, c.windows, platform::ProgramFolder()));
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, c.pages, platform::ProgramFolder()));
        // The two files read apart, to name what each language says.
        CTableTextes windows, pages;
        ASSERT_TRUE(LoadLanguageTable(windows, c.windows, platform::ProgramFolder()));
        ASSERT_TRUE(LoadLanguageTable(pages, c.pages, platform::ProgramFolder()));
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
        // Every entry of the menus named by a text id, with its prompt, in the windows' language (counted
        // where the pages' language says it otherwise); every command entry is named by one, the recent
        // projects' list aside (their paths).
        int checked = 0;
        std::function<void(const std::vector<MenuEntry>&, const QList<QAction*>&)> walk =
            [&](const std::vector<MenuEntry>& entries, const QList<QAction*>& actions) {
                qsizetype a = 0;
                for (const MenuEntry& e : entries) {
                    ASSERT_LT(a, actions.size());
                    QAction* action = actions[a++];
                    if (e.IsSeparator())
                        continue;
                    if (e.command == cmd::RecentFile) {
                        // The numbered projects, or the greyed entry that says there is none.
                        while (a < actions.size() && !actions[a]->isSeparator())
                            ++a;
                        if (action->data().toInt() != cmd::RecentFile) {
                            EXPECT_EQ(action->text().toStdString(), FindTextInTable(windows, e.textId));
                        }
                        continue;
                    }
                    EXPECT_TRUE(e.textId != 0 || e.IsPopup()) << "command " << e.command << " \"" << e.fixedText << "\"";
                    if (e.textId != 0) {
                        EXPECT_EQ(action->text().toStdString(), FindTextInTable(windows, e.textId)) << e.textId;
                        checked += FindTextInTable(pages, e.textId) != FindTextInTable(windows, e.textId) ? 1 : 0;
                    }
                    if (const int prompt = StatusPromptText(e.command); prompt != 0 && !e.IsPopup()) {
                        EXPECT_EQ(action->statusTip().toStdString(), FindTextInTable(windows, prompt)) << e.command;
                    }
                    if (e.IsPopup())
                        walk(e.children, action->menu()->actions());
                }
            };
        walk(MenuBar(w.frame.Mode()), w.frame.menuBar()->actions());
        EXPECT_EQ(w.frame.ActionFor(cmd::RunCalculation)->text().toStdString(), c.run);
        ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
        ASSERT_TRUE(w.frame.Mode().resultsShown);
        ASSERT_TRUE(w.frame.Mode().tablesExist);
        walk(MenuBar(w.frame.Mode()), w.frame.menuBar()->actions());
        EXPECT_GE(checked, 10);
        EXPECT_EQ(w.frame.menuBar()->actions().front()->text().toStdString(), c.back);
        EXPECT_EQ(w.frame.ActionFor(cmd::Print)->text().toStdString(), c.print);
        EXPECT_EQ(w.frame.ActionFor(cmd::ExportCsv)->text().toStdString(), c.csv);
        EXPECT_EQ(w.frame.ActionFor(cmd::About)->text().toStdString(), c.about);
        for (QAction* tool : w.frame.ResultsToolBar()->actions()) {
            if (tool->data().toInt() == cmd::Print) {
                EXPECT_EQ(tool->text().toStdString(), c.print) << "the tool bar's button shares the menu's action";
            }
        }
        EXPECT_EQ(w.frame.statusBar()->findChild<platform::LockIndicators*>()->Pane(0)->text().toStdString(),
                  FindTextInTable(windows, 59137));
        QApplication::processEvents();
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS")) {
            w.frame.grab().save(QString(keep) + "/" + c.picture);
            // Each popup of the menu bar as it opens.
            int k = 0;
            for (QAction* top : w.frame.menuBar()->actions())
                if (QMenu* menu = top->menu()) {
                    menu->adjustSize();
                    menu->grab().save(QString(keep) + "/menu-" + QString::number(++k) + "-" + c.picture);
                }
        }
        // The pages speak their language meanwhile, and back to the data the menus speak the windows' still.
        EXPECT_EQ(GetText(20120), FindTextInTable(pages, 20120));
        w.frame.OnCommand(cmd::BackToInput);
        EXPECT_EQ(w.frame.menuBar()->actions().front()->text().toStdString(), FindTextInTable(windows, 20000));
    }
    g_languages[0] = g_languages[1] = kLanguageFrench;
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder()));
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, platform::ProgramFolder()));
}

// "Fondation" and a click on the element in the sketch open the deep foundation window with the pages
// of the structure: piles, single pile under lateral loads, rigid inclusions.
TEST(MainFrame, DeepFoundationCommandAndSketchClicksOpenTheWindowOfTheStructure)
{
    Scratch scratch("deep-foundation");
    Window w;
    const struct {
        const char* file;
        int tabs, third;
    } cases[] = {{"pieu-pressio.tvx", 4, 1724}, {"pieu-transversal.tvx", 3, 1824}, {"inclusions-rigides.tvx", 3, 3254}};
    for (const auto& c : cases) {
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example(c.file)));
        // The menu's "Semelle" serves no single pile: its tool bar button does.
        const int command = g_ConfigSortie.g_foundationKind == 6 ? cmd::FoundationTool : cmd::Foundation;
        const std::function<void()> ways[] = {[&] { w.frame.OnCommand(command); },
                                              [&] { w.frame.OnSketchClick(4); },
                                              [&] { w.frame.OnSketchClick(6); },
                                              [&] { w.frame.OnSketchClick(9); }};
        for (const auto& open : ways) {
            w.messages.Clear();
            int tabs = 0;
            QString third;
            QTimer::singleShot(0, [&] {
                if (auto* dialog = qobject_cast<CDialFondProf*>(QApplication::activeModalWidget())) {
                    tabs = dialog->Tabs()->count();
                    third = dialog->Tabs()->tabText(2);
                    QTest::keyClick(dialog, Qt::Key_Escape);
                }
            });
            open();
            EXPECT_EQ(tabs, c.tabs) << c.file;
            EXPECT_EQ(third.toStdString(), GetText(c.third)) << c.file;
        }
        EXPECT_FALSE(w.document.IsModified()) << c.file;
    }
}

// "Charge" on the single pile under lateral loads opens its tabbed loads dialog, not the
// "not in this version" message; leaving it by Escape changes nothing.
TEST(MainFrame, LoadCommandOpensTheSinglePileLoads)
{
    Scratch scratch("single-pile-loads");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-transversal.tvx")));
    const int soilCases = static_cast<int>(g_FondationProf.vCasDeplacementSol.size());
    int tabs = 0;
    QString last;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialChargePI*>(QApplication::activeModalWidget())) {
            tabs = dialog->Tabs()->count();
            last = dialog->Tabs()->tabText(tabs - 1);
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    w.frame.OnCommand(cmd::Loads);
    EXPECT_EQ(tabs, soilCases + 2);
    EXPECT_EQ(last.toStdString(), GetText(1418));
    EXPECT_FALSE(w.document.IsModified());
}

// The pile partial factors open by their dialog's name on the sample pile: a bored pile (NF type 0)
// on pressuremeter data whose formation is coded 1 at the base shows gamma R;d1 1.15 and 1.4.
TEST(MainFrame, PilePartialFactorsOpenByNameOnTheSamplePile)
{
    Scratch scratch("partial-factors");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    QString compression, traction;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            compression = dialog->findChild<QLineEdit*>("2046")->text();
            traction = dialog->findChild<QLineEdit*>("2048")->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    EXPECT_TRUE(RunDialogByName("CDialCoeffSecuPieu", &w.frame));
    EXPECT_EQ(compression.toStdString(), "1.15");
    EXPECT_EQ(traction.toStdString(), "1.4");
    EXPECT_FALSE(w.document.IsModified());
}

// A pile shortened in the window and calculated there gives the tables that the console program
// writes for the project saved with that length.
namespace {

// tarvane-calc, beside the main program, on a project; its streams go to calc.txt and calc-err.txt
// in the project's folder.
platform::ProcessResult RunConsoleProgram(const fs::path& project)
{
    const char* mainProgram = std::getenv("TARVANE_PROGRAM");
    EXPECT_NE(mainProgram, nullptr);
    platform::ProcessRequest request;
    request.program = fs::path(mainProgram != nullptr ? mainProgram : "Tarvane").parent_path() / "tarvane-calc";
    request.arguments = {project.string()};
    request.workingDirectory = project.parent_path();
    request.standardOutput = project.parent_path() / "calc.txt";
    request.standardError = project.parent_path() / "calc-err.txt";
    return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
}

} // namespace

TEST(MainFrame, PileChangedInTheWindowCalculatesAsTheConsoleProgram)
{
    Scratch scratch("deep-calc");
    Window w;
    const fs::path project = scratch.Example("pieu-pressio.tvx");
    ASSERT_TRUE(w.frame.OpenProject(project));
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    const fs::path before = scratch.folder / "before.csv";
    ASSERT_TRUE(w.frame.ExportCsvTo(before));
    w.frame.OnCommand(cmd::BackToInput);

    const double length = g_FondationProf.dLongueur;
    const double base = g_FondationProf.dProfBase - 1.0;
    const std::string shown = platform::StringPrintf("%.12g", g_DonneesGenerales.modeCote.ToDepth(base));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialFondProf*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QWidget* page = dialog->findChild<QWidget*>("page2");
        dialog->Tabs()->setCurrentWidget(page);
        auto* field = page->findChild<QLineEdit*>("1197");
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromStdString(shown));
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    w.frame.OnCommand(cmd::Foundation);
    EXPECT_DOUBLE_EQ(g_FondationProf.dLongueur, length - 1.0);
    EXPECT_TRUE(w.document.IsModified());
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    const fs::path window = scratch.folder / "window.csv";
    ASSERT_TRUE(w.frame.ExportCsvTo(window));
    EXPECT_NE(Bytes(window), Bytes(before)) << "the shorter pile changes the results";
    ASSERT_TRUE(w.document.OnSaveDocument(project));

    ASSERT_TRUE(RunConsoleProgram(project).ExitedWithZero());
    EXPECT_EQ(Bytes(scratch.folder / "pieu-pressio.csv"), Bytes(window));
}

// A damaged project computes the same structure in the window (and when printed from the command
// line, which opens and runs it as the window does) and in the console program. A rigid-inclusion
// project cut before the line that holds its structure reads as the shallow default under the deep
// module: the window's dashboard made a pile of it and computed it, while the console program kept
// the footing of the deep module and refused ("Un sondage ne contient aucun point"). The mode is now
// corrected on the one road both take, the document's open. Without a person neither computes it (that
// pile had no length, which the window once computed as 0): both hosts refuse it alike, saying that the
// project could not be read as it was saved.
TEST(MainFrame, ADamagedProjectTakesTheSameRoadInTheWindowAndInTheConsoleProgram)
{
    Scratch scratch("damaged-calc");
    std::string cut = Bytes(scratch.Example("inclusions-rigides.tvx"));
    std::string keyword; // "#REMBLAI" as the file holds it, UTF-16 LE
    for (const char c : std::string("#REMBLAI"))
        keyword += std::string{c, '\0'};
    ASSERT_NE(cut.find(keyword), std::string::npos);
    cut.resize(cut.find(keyword));
    const fs::path project = scratch.folder / "cut.tvx";
    std::ofstream(project, std::ios::binary) << cut;

    Window w;
    w.frame.SetPersonPresent(false); // as when printing from the command line: the file is never saved
    ASSERT_TRUE(w.frame.OpenProject(project));
    EXPECT_EQ(g_calcModule, 1);
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 3) << "the deep module's single pile";
    EXPECT_FALSE(w.frame.RunCalculation());
    ASSERT_FALSE(w.messages.Shown().empty());
    const std::string reason = w.messages.Shown().back().text;
    EXPECT_EQ(w.messages.Shown().back().textId, 49200) << reason;

    const platform::ProcessResult console = RunConsoleProgram(project);
    EXPECT_EQ(console.status, platform::ProcessResult::Status::Exited);
    EXPECT_EQ(console.exitCode, 1);
    EXPECT_NE(Bytes(scratch.folder / "calc-err.txt").find(reason), std::string::npos)
        << Bytes(scratch.folder / "calc-err.txt");
    EXPECT_FALSE(fs::exists(scratch.folder / "cut.csv"));
    EXPECT_TRUE(Bytes(project) == cut) << "neither host writes the damaged file";
}

TEST(DialogTable, EveryWindowTheCommandsAndTheSketchOpenHasAnEntry)
{
    // A name without an entry would make its command or click do nothing: every one the data
    // commands give in any mode, the sketch's elements and the windows opened by name have one
    // (the zone input is the frame's own window, the probabilistic settings the configuration's).
    const std::vector<std::string> table = DialogTableNames();
    std::set<std::string> names{"CDialBienvenue", "CDialTableauRecap", "CDialValOedo", "CDialProjet", "CDialHypSolColBal",
                                "CDialFondProf", "CDialColonne", "CDialGroupePieux", "CDialCoeffSecuPieu"};
    const int commands[] = {cmd::Cartouche,     cmd::Foundation, cmd::FoundationTool, cmd::Embankment,   cmd::Loads,
                            cmd::SoilInfo,      cmd::PressioValues, cmd::PenetroValues, cmd::SptValues, cmd::TradValues,
                            cmd::OedoValues,    cmd::CalcModes,  cmd::RecapTable,   cmd::Preferences,
                            cmd::ModuleChoice,  cmd::MethodsToShow, cmd::SeriesNotes};
    for (int command : commands)
        for (int module = 0; module <= 1; ++module)
            for (int test = 0; test <= 6; ++test)
                for (int structure = 0; structure <= 6; ++structure)
                    for (int standard : {0, 1, 2, 3, 5, 10})
                        for (int calc = 0; calc <= 2; ++calc) {
                            ModeState s;
                            s.module = module;
                            s.testKind = test;
                            s.foundationKind = structure;
                            s.standard = standard;
                            s.calcKind = calc;
                            if (const char* dialog = ChooseCommandDialog(command, s).dialog)
                                names.insert(dialog);
                        }
    EXPECT_TRUE(names.count("CDialValPressioProfEC7") && names.count("CDialChargePI")) << "every mode was visited";
    for (const std::string& name : names)
        EXPECT_NE(std::find(table.begin(), table.end(), name), table.end()) << name << " has no window";
}

namespace {

// The Save As file box answered as a user who presses Enter on the name it proposes: `proposed` keeps
// that name; the question whether to replace the file it names is answered Yes.
struct SaveAsEnter {
    QString proposed;
    QString title;
    QTimer timer;
    SaveAsEnter()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            proposed = dialog->selectedFiles().value(0);
            title = dialog->windowTitle();
            QTimer::singleShot(50, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();
            });
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept, as Enter
        });
        timer.start();
    }
};


} // namespace

// Save As proposes the project where it is under its own name, its bytes kept (a name made in a Latin-1
// locale): it proposed the bare title in the folder Tarvane was started from, and a name Qt could not
// hold became another file; a project never saved is proposed in the folder of the last projects.
TEST(MainFrame, SaveAsProposesTheProjectWhereItIsUnderItsOwnName)
{
    Scratch scratch("save-as");
    fs::create_directories(scratch.folder / "p5");
    fs::create_directories(scratch.folder / "travail");
    CurrentFolder started(scratch.folder / "travail");
    Window w;
    for (const std::string name : {"three.tvx", "\xe9t\xe9.tvx"}) {
        const fs::path project = scratch.Example("semelle-pressio.tvx", "p5/" + name);
        ASSERT_TRUE(w.frame.OpenProject(project));
        g_Cartouche.sTitreCalcul = "Titre changé";
        w.document.SetModifiedFlag();
        {
            SaveAsEnter enter;
            w.frame.OnCommand(cmd::SaveAs);
            EXPECT_EQ(platform::PathFromQt(enter.proposed, project), project) << name;
            EXPECT_EQ(enter.title, QString::fromStdString(GetText(20013)).remove('&'));
        }
        EXPECT_EQ(w.document.GetPathName(), project) << name;
        EXPECT_FALSE(w.document.IsModified()) << name;
        CProjet saved;
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(saved, project, report), 0) << name;
        EXPECT_EQ(saved.Cartouche.sTitreCalcul, "Titre changé") << name;
        EXPECT_TRUE(w.messages.Shown().empty()) << w.messages.Shown().front().text;
        EXPECT_EQ(w.frame.Recent().Paths().front(), project);
    }
    // Nothing went where the program was started from, nor under a name of U+FFFD bytes.
    EXPECT_TRUE(fs::is_empty(scratch.folder / "travail"));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.folder / "p5"), fs::directory_iterator()), 2);

    // A new project: named after its title, in the folder of the last project.
    w.frame.OnCommand(cmd::New);
    {
        SaveAsEnter enter;
        w.frame.OnCommand(cmd::SaveAs);
        EXPECT_EQ(platform::PathFromQt(enter.proposed), scratch.folder / "p5" / (GetText(10610) + ".tvx"));
    }
    EXPECT_TRUE(fs::exists(scratch.folder / "p5" / (GetText(10610) + ".tvx")));

    // A folder whose name is no text (bytes of another locale): Qt's box cannot enter it and shows the
    // folder the program was started from; Enter saved a copy there under a name of U+FFFD bytes and the
    // window went on with the copy. The folder the user did not change is the project's: saved there.
    const std::string odd = "inv\xff\xfe";
    fs::create_directories(scratch.folder / odd);
    const fs::path project = scratch.Example("semelle-pressio.tvx", odd + "/b\xff" "d.tvx");
    ASSERT_TRUE(w.frame.OpenProject(project));
    g_Cartouche.sTitreCalcul = "Titre changé ailleurs";
    w.document.SetModifiedFlag();
    {
        SaveAsEnter enter;
        w.frame.OnCommand(cmd::SaveAs);
    }
    EXPECT_EQ(w.document.GetPathName(), project);
    EXPECT_FALSE(w.document.IsModified());
    CProjet saved;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(saved, project, report), 0);
    EXPECT_EQ(saved.Cartouche.sTitreCalcul, "Titre changé ailleurs");
    EXPECT_TRUE(fs::is_empty(scratch.folder / "travail"));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.folder / odd), fs::directory_iterator()), 1);

    // The print box is given the PDF's name alone (it refuses a folder it cannot find), and the PDF
    // named so is the one in the project's folder, with its bytes.
    const fs::path pdf = fs::path(project).replace_extension(".pdf");
    EXPECT_EQ(platform::ProposedOutputName(pdf), platform::QtFromPath(pdf.filename()));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(platform::ProposedOutputName(pdf));
    EXPECT_EQ(platform::PrintedFile(printer, pdf), pdf);
    printer.setOutputFileName("autre.pdf"); // a name typed: in the project's folder too
    EXPECT_EQ(platform::PrintedFile(printer, pdf), scratch.folder / odd / "autre.pdf");
    printer.setOutputFileName(platform::QtFromPath(scratch.folder / "p5" / "c.pdf")); // another folder chosen
    EXPECT_EQ(platform::PrintedFile(printer, pdf), scratch.folder / "p5" / "c.pdf");
}

// A project in a shared folder (sticky, another user's), opened through the user's own link in the
// user's own folder, is saved; a link lying in the shared folder, which anyone may have put there, is
// refused with that reason in the interface language, and so are results named in that folder.
TEST(MainFrame, AProjectOpenedThroughTheUsersOwnLinkIntoASharedFolderIsSaved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a shared folder of another user needs root to be made (chown)";
    Scratch scratch("shared-folder");
    const fs::path shared = scratch.folder / "partage";
    fs::create_directories(shared);
    ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path project = scratch.Example("semelle-pressio.tvx", "partage/p.tvx");
    const fs::path link = scratch.folder / "lp.tvx";
    fs::create_symlink(project, link);

    Window w;
    ASSERT_TRUE(w.frame.OpenProject(link));
    Activate(w.frame);
    g_Cartouche.sTitreCalcul = "Enregistré par le lien";
    w.document.SetModifiedFlag();
    QTest::keyClick(&w.frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w.document.IsModified());
    EXPECT_TRUE(w.messages.Shown().empty()) << w.messages.Shown().front().text;
    EXPECT_TRUE(fs::is_symlink(link));
    CProjet saved;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(saved, project, report), 0);
    EXPECT_EQ(saved.Cartouche.sTitreCalcul, "Enregistré par le lien");

    // A link planted in the shared folder, to a project of the user's.
    const fs::path mine = scratch.Example("semelle-pressio.tvx", "mine.tvx");
    const std::string mineBytes = Bytes(mine);
    const fs::path planted = shared / "lien.tvx";
    fs::create_symlink(mine, planted);
    ASSERT_TRUE(w.frame.OpenProject(planted));
    w.document.SetModifiedFlag();
    w.messages.Clear();
    QTest::keyClick(&w.frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w.document.IsModified());
    ASSERT_EQ(w.MessageIds(), std::vector<int>{10608});
    EXPECT_EQ(w.messages.Shown()[0].text, FormatText(10608, planted.c_str(), GetText(46800).c_str()));
    EXPECT_EQ(GetText(46800), "c'est un lien symbolique placé dans un dossier qui n'est pas le vôtre");
    EXPECT_EQ(Bytes(mine), mineBytes);

    // The results file of the project in the shared folder, a link planted there: not written, the
    // reason said (it was « cause inconnue »).
    w.messages.QueueAnswer(platform::MessageAnswer::No); // the unsaved edit is left
    ASSERT_TRUE(w.frame.OpenProject(project));
    fs::create_symlink(mine, shared / "p.res");
    w.messages.Clear();
    w.frame.RunCalculation();
    ASSERT_TRUE(Contains(w.MessageIds(), 42200));
    EXPECT_NE(w.messages.Shown()[0].text.find(GetText(46800)), std::string::npos) << w.messages.Shown()[0].text;
    EXPECT_EQ(Bytes(mine), mineBytes);
    EXPECT_TRUE(fs::is_symlink(shared / "p.res"));
}

namespace {

// A companion that runs until the test lets it end.
class HeldProcess : public platform::RunningProcess {
public:
    explicit HeldProcess(const bool& ended) : ended_(ended) {}
    bool WaitFor(std::chrono::milliseconds timeout) override
    {
        std::this_thread::sleep_for(std::min(timeout, std::chrono::milliseconds(5)));
        return ended_;
    }
    void Wait() override {}
    void Kill() override {}
    platform::ProcessResult Result() const override
    {
        platform::ProcessResult result;
        result.status = platform::ProcessResult::Status::Exited;
        result.exitCode = 0;
        return result;
    }
    int Id() const override { return 0; }

private:
    const bool& ended_;
};

class HeldRunner : public platform::ProcessRunner {
public:
    std::unique_ptr<platform::RunningProcess> Start(const platform::ProcessRequest& request, std::string*, int*) override
    {
        requests.push_back(request);
        return std::make_unique<HeldProcess>(ended);
    }
    std::vector<platform::ProcessRequest> requests;
    bool ended = false;
};

} // namespace

// While a companion runs, Tarvane's windows show the busy pointer and take no clicks or keys: the
// launchers clicked in the still visible overview, and a shortcut, are dropped, not run one after the
// other once the companion has ended.
TEST(MainFrame, ClicksWhileACompanionRunsAreDroppedNotReplayed)
{
    Window w;
    Activate(w.frame);
    HeldRunner runner;
    platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
    const int zoom = g_zoomPercent;
    bool busyPointer = false;
    bool pointerBack = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialTableauRecap*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Brisquet still open: Corvex three times and Ostrel once in the overview, a zoom key in the
        // main window, then Brisquet is closed.
        QTimer::singleShot(50, [&, dialog] {
            busyPointer = QApplication::overrideCursor() != nullptr &&
                          QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            // Ends once this is handled (a launcher run meanwhile would not wait for ever either).
            runner.ended = true;
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(dialog->Control(1245), Qt::LeftButton);
            QTest::mouseClick(dialog->Control(1257), Qt::LeftButton);
            QTest::keyClick(&w.frame, Qt::Key_N, Qt::ControlModifier);
        });
        QTest::mouseClick(dialog->Control(1244), Qt::LeftButton);
        pointerBack = QApplication::overrideCursor() == nullptr;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::RecapTable);
    QApplication::processEvents();
    platform::SetCurrentProcessRunner(previous);
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].program.filename(), "Brisquet");
    EXPECT_TRUE(busyPointer);
    EXPECT_TRUE(pointerBack);
    EXPECT_EQ(g_zoomPercent, zoom);
    EXPECT_TRUE(w.messages.Shown().empty());

    // Once the wait is over the windows take input again.
    runner.ended = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialTableauRecap*>(QApplication::activeModalWidget())) {
            runner.ended = true;
            QTest::mouseClick(dialog->Control(1245), Qt::LeftButton);
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    platform::SetCurrentProcessRunner(&runner);
    w.frame.OnCommand(cmd::RecapTable);
    platform::SetCurrentProcessRunner(previous);
    ASSERT_EQ(runner.requests.size(), 2u);
    EXPECT_EQ(runner.requests[1].arguments, std::vector<std::string>{"-Corvex"});
}

// Tarvane.ini as a link to the open project: the recent list went into the project, whose next open
// failed. Nothing is written into it, which is said once; the project saves and opens again as it was.
TEST(MainFrame, ASettingsFileThatIsTheOpenProjectIsNeverWrittenInto)
{
    Scratch scratch("settings-link");
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    const fs::path ini = platform::Settings("ORVA", "Tarvane").File();
    const fs::path kept = scratch.folder / "Tarvane.ini.kept";
    fs::create_directories(ini.parent_path());
    if (fs::exists(ini))
        fs::rename(ini, kept);
    fs::create_symlink(project, ini);
    const std::string original = Bytes(project);
    {
        Window w;
        ASSERT_TRUE(w.frame.OpenProject(project));
        EXPECT_EQ(Bytes(project), original);
        g_Cartouche.sTitreCalcul = "après";
        w.document.SetModifiedFlag();
        w.frame.OnCommand(cmd::Save);
        EXPECT_FALSE(w.document.IsModified());
        ASSERT_EQ(w.MessageIds(), std::vector<int>{46802}) << "said once";
        EXPECT_EQ(w.messages.Shown()[0].text, FormatText(46802, ini.c_str(), project.c_str()));
        EXPECT_TRUE(w.frame.OpenProject(project)) << "the project opens again";
        EXPECT_EQ(g_Cartouche.sTitreCalcul, "après");
    }
    EXPECT_EQ(Bytes(project).find(std::string("R\0e\0c\0e\0n\0t\0", 12)), std::string::npos);
    EXPECT_EQ(Bytes(project).find("Recent"), std::string::npos);
    fs::remove(ini);
    if (fs::exists(kept))
        fs::rename(kept, ini);
}

// The detailed-notes mark says what the pages hold, for every sample structure, from the first
// calculation on. After it the single pile under lateral loads shows its note pages, its mark ticked (it
// printed them with the mark unticked); every other structure shows none, its mark unticked. The command
// then hides and shows them, the mark following. A print-only frame (Tarvane --print) prints the pages the
// window shows after its calculation.
TEST(MainFrame, TheNotesMarkSaysWhatThePagesHoldForEveryStructure)
{
    Scratch scratch("notesmark");
    Window w;
    std::vector<std::string> samples;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "examples" / "projects"))
        if (entry.path().extension() == ".tvx")
            samples.push_back(entry.path().filename().string());
    std::sort(samples.begin(), samples.end());
    ASSERT_GE(samples.size(), 7u);
    for (const std::string& sample : samples) {
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example(sample))) << sample;
        ASSERT_TRUE(w.frame.RunCalculation()) << sample << ": " << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
        const bool notesFromTheStart = sample == "pieu-transversal.tvx";
        QAction* notes = w.frame.ActionFor(cmd::ToggleNotes);
        ASSERT_NE(notes, nullptr) << sample;
        EXPECT_EQ(notes->isChecked(), notesFromTheStart) << sample;
        const int shown = w.frame.Pages().Count();
        const int without = shown - (notesFromTheStart ? ::NotePageCount() : 0);
        if (notesFromTheStart) {
            ASSERT_GT(::NotePageCount(), 0) << sample;
            EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::Note), without) << sample;
        } else {
            EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::Note), -1) << sample;
        }

        CTarvaneDoc document;
        MainFrame printing(document, nullptr, MainFrame::Use::PrintOnly);
        printing.SetPersonPresent(false);
        ASSERT_TRUE(printing.OpenProject(scratch.Example(sample))) << sample;
        ASSERT_TRUE(printing.RunCalculation()) << sample;
        EXPECT_EQ(printing.NotesShown(), notesFromTheStart) << sample;
        EXPECT_EQ(printing.Pages().Count(), shown) << sample;
        if (notesFromTheStart) {
            const fs::path pdf = scratch.folder / "printed.pdf";
            ASSERT_TRUE(printing.PrintToPdf(pdf));
            EXPECT_EQ(PdfPageCount(pdf), shown) << sample;
        }
        // The window's project again: the print-only frame opened its own.
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example(sample))) << sample;
        ASSERT_TRUE(w.frame.RunCalculation()) << sample;
        notes = w.frame.ActionFor(cmd::ToggleNotes);
        ASSERT_NE(notes, nullptr) << sample;
        if (!notes->isEnabled())
            continue; // a structure without notes says so (AStructureWithoutNotesSaysSoAndPrintsNoNotePage)
        if (notesFromTheStart) {
            w.frame.OnCommand(cmd::ToggleNotes);
            EXPECT_FALSE(w.frame.ActionFor(cmd::ToggleNotes)->isChecked()) << sample;
            EXPECT_EQ(w.frame.Pages().Count(), without) << sample;
        }
        w.frame.OnCommand(cmd::ToggleNotes);
        notes = w.frame.ActionFor(cmd::ToggleNotes);
        EXPECT_TRUE(notes->isChecked()) << sample;
        ASSERT_GT(::NotePageCount(), 0) << sample;
        EXPECT_EQ(w.frame.Pages().Count(), without + ::NotePageCount()) << sample;
        EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::Note), without) << sample;
        w.frame.OnCommand(cmd::ToggleNotes);
        notes = w.frame.ActionFor(cmd::ToggleNotes);
        EXPECT_FALSE(notes->isChecked()) << sample;
        EXPECT_EQ(w.frame.Pages().Count(), without) << sample;
    }
}

// Rigid inclusions have no detailed notes: after their calculation the notes command reads that the
// structure has none, greyed out and unchecked, and the pages shown and printed are the same with the
// frame's notes flag on (no page with only its frame and title block). The footing keeps its command and
// its note pages. (The other structures and runs without notes: NoteTest.AStructureWithoutNotesHasNoNotePage.)
TEST(MainFrame, AStructureWithoutNotesSaysSoAndPrintsNoNotePage)
{
    Scratch scratch("nonotes");
    Window w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("inclusions-rigides.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    const int pages = w.frame.Pages().Count();
    QAction* notes = w.frame.ActionFor(cmd::ToggleNotes);
    ASSERT_NE(notes, nullptr);
    EXPECT_FALSE(notes->isEnabled());
    EXPECT_FALSE(notes->isChecked());
    EXPECT_EQ(notes->text().toStdString(), GetText(50500));
    w.frame.OnCommand(cmd::ToggleNotes); // the flag turned on another way: still no note page
    EXPECT_EQ(w.frame.Pages().Count(), pages);
    EXPECT_EQ(w.frame.Pages().FirstIndexOf(PageObject::Note), -1);
    const fs::path pdf = scratch.folder / "inclusions.pdf";
    ASSERT_TRUE(w.frame.PrintToPdf(pdf));
    EXPECT_EQ(PdfPageCount(pdf), pages);

    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation());
    notes = w.frame.ActionFor(cmd::ToggleNotes);
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isEnabled());
    EXPECT_EQ(notes->text().toStdString(), GetText(20130));
    w.frame.OnCommand(cmd::ToggleNotes);
    EXPECT_GE(w.frame.Pages().FirstIndexOf(PageObject::Note), 0);
}
