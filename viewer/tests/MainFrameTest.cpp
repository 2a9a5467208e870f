#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/ReadFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/TempFolder.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/QtRender.h"
#include "platform/qt/tests/PrintBoxScript.h"
#include "platform/qt/tests/SamePrints.h"
#include "platform/qt/tests/ScreenCheck.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "viewer/MainFrame.h"
#include "viewer/MiseEnPageDialog.h"
#include "viewer/PageImage.h"
#include "viewer/tests/ViewerTestSupport.h"

#include <QLineEdit>
#include <QSlider>

using namespace resqesh;
namespace fs = std::filesystem;

namespace {

using viewer_test::ReadText;
using viewer_test::Write;

fs::path SourceRoot()
{
    const char* root = std::getenv("TARVANE_SOURCE_DIR");
    return root ? fs::path(root) : fs::path(".");
}

// Runs calcul-qesh on a sample deck with its figures sent, through FORT96 and FORT97, to the
// names the viewer reads in its input folder; then writes the title file.
void RunEngine(const fs::path& input, const std::string& deck)
{
    fs::copy_file(SourceRoot() / "examples" / "qesh" / deck, input / deck);
    ::setenv("FORT96", (input / "brisqtemp.gra1").c_str(), 1);
    ::setenv("FORT97", (input / "brisqtemp.gra2").c_str(), 1);
    platform::ProcessRequest request;
    request.program = std::getenv("CALCUL_QESH");
    request.arguments = {deck};
    request.workingDirectory = input;
    const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    ::unsetenv("FORT96");
    ::unsetenv("FORT97");
    ASSERT_TRUE(result.ExitedWithZero()) << result.error << " exit " << result.exitCode;
    Write(input / "qesh.fic", "Pieu lat\xE9ral\r\n2\r\n"); // 8-bit text, as Brisquet writes it
}

// Pictures of what the window draws, to look at: written when RES_QESH_SNAPSHOTS names a folder.
void Snapshot(const QImage& image, const char* name)
{
    if (const char* folder = std::getenv("RES_QESH_SNAPSHOTS"))
        image.save(QString::fromStdString((fs::path(folder) / name).string()));
}

bool IsRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder()); }

    void Open(const std::string& deck)
    {
        RunEngine(input_.Path(), deck);
        ASSERT_FALSE(HasFatalFailure());
        Load();
    }

    // Opens the window on the figures of the input folder.
    void Load()
    {
        doc_ = std::make_unique<CFeldrinDoc>(ViewerFolders{input_.Path(), settings_.Path()});
        ASSERT_EQ(doc_->Load(), std::nullopt);
        frame_ = std::make_unique<CMainFrame>(*doc_);
        frame_->resize(900, 700);
        frame_->show();
        QCoreApplication::processEvents();
    }

    platform::testing::TempFolder input_;
    platform::testing::TempFolder settings_;
    platform::RecordingUserMessages messages_;
    platform::ScopedUserMessages use_{messages_};
    std::unique_ptr<CFeldrinDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(Window, ShowsTheEnginesFiguresAndPagesThroughThem)
{
    // Two page slots and a results figure of two pages: the engine's results figure twice.
    Write(settings_.Path() / "brisquet.ini", "npages= 2\n");
    RunEngine(input_.Path(), "pieu-lateral.bqt");
    const std::string results = ReadText(input_.Path() / "brisqtemp.gra2");
    Write(input_.Path() / "brisqtemp.gra2", results + results);
    doc_ = std::make_unique<CFeldrinDoc>(ViewerFolders{input_.Path(), settings_.Path()});
    ASSERT_EQ(doc_->Load(), std::nullopt);
    EXPECT_EQ(doc_->Store().files[1].pageCount, 2);
    frame_ = std::make_unique<CMainFrame>(*doc_);
    frame_->resize(900, 700);
    frame_->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame_->windowTitle(), QString::fromUtf8("Brisquet - Pieu latéral"));

    CFeldrinView* view = frame_->View();
    const QImage data = view->PageImage();
    EXPECT_EQ(data.size(), QSize(840, 2 * 1185 + 30));
    Snapshot(data, "data-page.png");
    // The page frame: dashed red at x = 4 from y = 16 down; nothing red past the first page's slot.
    int red = 0;
    for (int y = 16; y <= 1165; ++y)
        red += IsRed(data.pixel(4, y));
    EXPECT_GT(red, 300) << "dashed frame, about half its length";
    EXPECT_TRUE(IsRed(data.pixel(4, 16)));
    int ink = 0;
    for (int y = 40; y < 1100; y += 3)
        for (int x = 20; x < 800; x += 3)
            ink += qGray(data.pixel(x, y)) < 128;
    EXPECT_GT(ink, 500) << "the figure is drawn";

    frame_->OnShowResults();
    EXPECT_EQ(view->FileIndex(), 1);
    const QImage resultsImage = view->PageImage();
    Snapshot(resultsImage, "results-pages.png");
    EXPECT_TRUE(IsRed(resultsImage.pixel(4, 1145 + 16))) << "second page framed 1145 lower";

    // Page forward and back, then drag with the right button (not with Ctrl held).
    EXPECT_EQ(view->ScrollOffset(), 0);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(view->ScrollOffset(), -1145);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(view->ScrollOffset(), view->height() - resultsImage.height()) << "held where the foot meets the view";
    QTest::keyClick(view, Qt::Key_PageUp);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(view->ScrollOffset(), 0);

    auto drag = [&](Qt::KeyboardModifiers modifiers) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 400), QPointF(100, 400), Qt::RightButton,
                          Qt::RightButton, modifiers);
        QApplication::sendEvent(view, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 300), QPointF(100, 300), Qt::NoButton, Qt::RightButton,
                         modifiers);
        QApplication::sendEvent(view, &move);
    };
    drag(Qt::ControlModifier);
    EXPECT_EQ(view->ScrollOffset(), 0) << "Ctrl held: no scrolling";
    drag(Qt::NoModifier);
    EXPECT_EQ(view->ScrollOffset(), -100);

    frame_->OnShowData();
    EXPECT_EQ(view->ScrollOffset(), 0) << "each figure keeps its own offset";
    frame_->OnShowResults();
    EXPECT_EQ(view->ScrollOffset(), -100);
    EXPECT_TRUE(messages_.Shown().empty());
}

// Without brisquet.ini one page slot is asked for; a results figure of five pages still shows all
// five, each reachable by paging, its frame at its place.
TEST_F(Window, EveryPageOfAFigureCanBeReachedWhateverThePageSlots)
{
    RunEngine(input_.Path(), "pieu-lateral.bqt");
    const std::string results = ReadText(input_.Path() / "brisqtemp.gra2");
    Write(input_.Path() / "brisqtemp.gra2", results + results + results + results + results);
    doc_ = std::make_unique<CFeldrinDoc>(ViewerFolders{input_.Path(), settings_.Path()});
    ASSERT_EQ(doc_->Load(), std::nullopt);
    ASSERT_EQ(doc_->PageSlots(), 1) << "no brisquet.ini";
    ASSERT_EQ(doc_->Store().files[1].pageCount, 5);
    frame_ = std::make_unique<CMainFrame>(*doc_);
    frame_->resize(900, 700);
    frame_->show();
    QCoreApplication::processEvents();
    CFeldrinView* view = frame_->View();
    EXPECT_EQ(view->PageImage().size(), QSize(840, 1185 + 30)) << "the data figure's one page";
    frame_->OnShowResults();
    const QImage pages = view->PageImage();
    EXPECT_EQ(pages.size(), QSize(840, 5 * 1185 + 30));
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(IsRed(pages.pixel(4, 1145 * k + 16))) << "page " << k + 1 << " framed";
    for (int k = 1; k <= 4; ++k) {
        QTest::keyClick(view, Qt::Key_PageDown);
        EXPECT_EQ(view->ScrollOffset(), -1145 * k) << "page " << k + 1 << " at the top of the view";
    }
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(view->ScrollOffset(), view->height() - pages.height()) << "the foot of the fifth page";
    EXPECT_TRUE(messages_.Shown().empty());
}

TEST_F(Window, ExportsABitmapAndPrintsToPdf)
{
    Open("semelle-phases.bqt");

    // Results figure, one page: 805 x 1115 pixels framed in black, the figure inside.
    frame_->OnShowResults();
    ASSERT_TRUE(frame_->SaveGraphBitmap(QString::fromStdString((input_.Path() / "Graphe").string())));
    const fs::path bmp = input_.Path() / "Graphe.bmp";
    ASSERT_TRUE(fs::exists(bmp)) << "the name keeps its case and gets .bmp";
    EXPECT_EQ(fs::file_size(bmp), 54u + 1115u * (3u * 805u + 1u));
    const QImage picture(QString::fromStdString(bmp.string()));
    Snapshot(picture, "export.png");
    ASSERT_EQ(picture.size(), QSize(805, 1115));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(804, 1114), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(400, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(3, 3), qRgb(255, 255, 255));
    int ink = 0;
    for (int y = 30; y < 1100; y += 3)
        for (int x = 10; x < 795; x += 3)
            ink += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(ink, 500);
    // The whole page is in the picture: the foot of the engine's title block (a line across the
    // page, 70 units below its top edge) and its right edge stand inside the border.
    auto darkRun = [&](int x0, int y0, int dx, int dy, int steps) {
        int longest = 0, run = 0;
        for (int i = 0; i < steps; ++i) {
            run = qGray(picture.pixel(x0 + i * dx, y0 + i * dy)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    int foot = 0;
    for (int y = 1080; y < 1113; ++y)
        foot = std::max(foot, darkRun(2, y, 1, 0, 800));
    EXPECT_GT(foot, 700) << "the title block's foot";
    int rightEdge = 0;
    for (int x = 740; x < 803; ++x)
        rightEdge = std::max(rightEdge, darkRun(x, 1000, 0, 1, 113));
    EXPECT_GT(rightEdge, 60) << "the title block's right edge";

    // "GRAPHE.BMP" gets no second extension; a folder that does not exist is reported, naming it, and
    // another name is offered (answered No here: nothing written).
    EXPECT_TRUE(frame_->SaveGraphBitmap(QString::fromStdString((input_.Path() / "GRAPHE.BMP").string())));
    EXPECT_TRUE(fs::exists(input_.Path() / "GRAPHE.BMP"));
    EXPECT_FALSE(fs::exists(input_.Path() / "GRAPHE.BMP.bmp"));
    EXPECT_TRUE(messages_.Shown().empty());
    messages_.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(frame_->SaveGraphBitmap(QString::fromStdString((input_.Path() / "absent" / "g").string())));
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{52303});
    // In the interface language (French here), not the system's English text.
    const std::string said = messages_.Shown().back().text;
    EXPECT_EQ(said, FormatText(52303, (input_.Path() / "absent").c_str(), "g.bmp")) << said;
    EXPECT_EQ(said.find("No such file"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(input_.Path() / "absent"));
    // A picture named as a FIFO (a reader waiting on it) was deleted and replaced by a file: refused
    // with its reason, and the FIFO stays.
    const fs::path fifo = input_.Path() / "tube.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    messages_.Clear();
    EXPECT_FALSE(frame_->SaveGraphBitmap(QString::fromStdString(fifo.string())));
    ASSERT_EQ(messages_.ShownIds(), std::vector<int>{58010});
    EXPECT_EQ(messages_.Shown().back().text, FormatText(58010, fifo.c_str(), GetText(48200).c_str()));
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    // A picture the user write-protected (chmod a-w) is kept: the export says so and offers another
    // name; No writes nothing. It was replaced, its mode kept.
    const fs::path kept = input_.Path() / "GRAPHE.BMP";
    const auto read = [](const fs::path& path) {
        std::string bytes;
        EXPECT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
        return bytes;
    };
    const std::string keptBytes = read(kept);
    fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    messages_.Clear();
    messages_.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(frame_->SaveGraphBitmap(QString::fromStdString(kept.string())));
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{51401});
    EXPECT_EQ(read(kept), keptBytes);
    // A picture saved into a folder the user may not write (one nobody may write): the export says
    // so, naming the folder, and offers another name; No writes nothing there.
    const fs::path closed = input_.Path() / "ferme";
    fs::create_directories(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    messages_.Clear();
    messages_.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(frame_->SaveGraphBitmap(QString::fromStdString((closed / "graphe.bmp").string())));
    ASSERT_EQ(messages_.ShownIds(), std::vector<int>{52300});
    EXPECT_EQ(messages_.Shown().front().text, FormatText(52300, closed.c_str(), "graphe.bmp"));
    EXPECT_TRUE(fs::is_empty(closed));
    fs::permissions(closed, fs::perms::owner_all);

    // Print all: the data page and the results page, on two A4 sheets of a PDF.
    const fs::path pdf = input_.Path() / "figures.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    ASSERT_TRUE(frame_->PrintOn(printer, true));
    const std::string bytes = ReadText(pdf);
    if (const char* folder = std::getenv("RES_QESH_SNAPSHOTS"))
        fs::copy_file(pdf, fs::path(folder) / "figures.pdf", fs::copy_options::overwrite_existing);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    std::size_t pages = 0;
    for (std::size_t at = bytes.find("/Type /Page\n"); at != std::string::npos; at = bytes.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u);
    if (std::getenv("RES_QESH_SNAPSHOTS")) {
        // The first sheet as printed, on an A4 image at 96 dpi.
        NormalizePagePositions(doc_->Store(), true);
        Snapshot(platform::paintToImage(794, 1123,
                                        [&](platform::DeviceContext& dc) {
                                            DrawPaperPage(dc, doc_->Store(), {1, 0}, doc_->Context(true));
                                        }),
                 "paper-sheet.png");
        NormalizePagePositions(doc_->Store(), false);
    }
    // Printing leaves the pages placed for the screen again.
    EXPECT_EQ(doc_->Store().files[0].pages[0].front().x >= 10, true);
}

// One pair of figures printed twice by two runs of the viewer must give the same file but for its
// date: Qt's PDF writer puts the fonts in the order of a table hashed with the process's own seed.
// calcul-qesh writes in one face; figures of another writer may take several, here the three
// faces a figure names most.
TEST_F(Window, IdenticalPrintsGiveIdenticalFilesWhateverTheHashSeed)
{
    RunEngine(input_.Path(), "semelle-phases.bqt");
    ASSERT_FALSE(HasFatalFailure());
    for (const char* figure : {"brisqtemp.gra1", "brisqtemp.gra2"}) {
        std::string commands = ReadText(input_.Path() / figure);
        const std::string arial = " SETFONT\r\n Arial\r\n";
        int font = 0;
        for (std::size_t at = commands.find(arial); at != std::string::npos; at = commands.find(arial, at + 1)) {
            const char* faces[] = {"Arial", "Times New Roman", "Courier New"};
            commands.replace(at, arial.size(), std::string(" SETFONT\r\n ") + faces[font++ % 3] + "\r\n");
        }
        Write(input_.Path() / figure, commands);
    }
    Load();
    const fs::path pdf = input_.Path() / "figures.pdf";
    const auto print = [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        EXPECT_TRUE(frame_->PrintOn(printer, true));
        return QByteArray::fromStdString(ReadText(pdf));
    };
    EXPECT_TRUE(platform::test::PrintsAlikeWhateverTheHashSeed(print));
    EXPECT_TRUE(messages_.Shown().empty());
}

// Neither the picture nor a PDF ever goes over a file the viewer reads, whatever the spelling or
// a link: the deck that qesh.fic names, a figure, qesh.fic, a language file. Each is refused with
// its reason, naming each file once, and stays as it was.
TEST_F(Window, AnExportOrAPrintOverAFileTheViewerReadsIsRefused)
{
    platform::testing::TempFolder studies;
    const fs::path deck = studies / "poutre.bmp"; // a deck whose name ends like a picture
    RunEngine(input_.Path(), "pieu-lateral.bqt");
    fs::copy_file(SourceRoot() / "examples" / "qesh" / "pieu-lateral.bqt", deck);
    Write(input_.Path() / "qesh.fic", deck.string() + "\r\n2\r\n");
    fs::create_symlink(deck, studies / "poutre.pdf");
    fs::create_symlink(input_.Path() / "brisqtemp.gra2", studies / "lien.bmp");
    fs::create_symlink(input_.Path() / "qesh.fic", studies / "titre.pdf");
    const fs::path french = LanguageFilePath(platform::ProgramFolder(), kLanguageFrench);
    fs::create_symlink(french, studies / "langue.pdf");
    doc_ = std::make_unique<CFeldrinDoc>(ViewerFolders{input_.Path(), settings_.Path()});
    ASSERT_EQ(doc_->Load(), std::nullopt);
    // A picture that an IMAGE command of the results figure shows, not drawn yet (the data are shown):
    // a print of both figures reads it.
    const fs::path logo = input_.Path() / "logo.bmp";
    ASSERT_TRUE(WriteBitmapFile(logo, platform::Image(4, 3, platform::Colour::rgb(0, 128, 0))));
    qesh::DrawingItem image;
    image.kind = qesh::DrawingItemKind::Image;
    image.text = "logo.bmp";
    image.x = 100;
    image.y = 100;
    doc_->Store().files[1].pages[0].push_back(image);
    fs::create_symlink(logo, studies / "image.pdf");
    frame_ = std::make_unique<CMainFrame>(*doc_);
    const fs::path inputs[] = {deck, input_.Path() / "brisqtemp.gra2", input_.Path() / "qesh.fic", french, logo};
    std::vector<std::string> before;
    for (const fs::path& input : inputs)
        before.push_back(ReadText(input));

    struct Case {
        fs::path chosen;
        bool picture;          // the BMP export, else a print to PDF
        int text;              // the reason given
        const char* input;     // the file the reason names besides the output, if any
    };
    const std::string gra2 = (input_.Path() / "brisqtemp.gra2").string();
    const std::string title = (input_.Path() / "qesh.fic").string();
    const Case cases[] = {
        {deck, true, 45407, nullptr},
        {studies / "." / "poutre.bmp", true, 45407, nullptr},
        {studies / "lien.bmp", true, 45408, gra2.c_str()},
        {deck, false, 45405, nullptr},
        {studies / "poutre.pdf", false, 45405, nullptr},
        {studies / "titre.pdf", false, 45406, title.c_str()},
        {studies / "langue.pdf", false, 45406, french.c_str()},
        {studies / "image.pdf", false, 45406, logo.c_str()},
        // The output named as the viewer names its input: the file is named once.
        {input_.Path() / "qesh.fic", false, 46000, nullptr},
        {logo, true, 46001, nullptr},
    };
    for (const Case& c : cases) {
        messages_.Clear();
        if (c.picture) {
            EXPECT_FALSE(frame_->SaveGraphBitmap(QString::fromStdString(c.chosen.string()))) << c.chosen;
        } else {
            QPrinter printer(QPrinter::HighResolution);
            frame_->SetUpPrinter(printer);
            printer.setOutputFileName(QString::fromStdString(c.chosen.string()));
            EXPECT_FALSE(frame_->PrintOn(printer, true)) << c.chosen;
        }
        EXPECT_EQ(messages_.ShownIds(), std::vector<int>{c.text}) << c.chosen;
        ASSERT_EQ(messages_.Shown().size(), 1u);
        const std::string& said = messages_.Shown()[0].text;
        const std::string output = c.picture ? BmpPathFor(c.chosen.string()) : c.chosen.string();
        const std::size_t named = said.find(output);
        EXPECT_NE(named, std::string::npos) << said;
        EXPECT_EQ(said.find(output, named + 1), std::string::npos) << "named once: " << said;
        if (c.input != nullptr) {
            EXPECT_NE(said.find(c.input), std::string::npos) << said;
        }
    }
    // Ctrl+T through its dialog, the deck chosen as the PDF: refused as well.
    messages_.Clear();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(QString::fromStdString(deck.string()));
        dialog->accept();
    });
    frame_->OnFilePrintAll();
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{45405});
    for (std::size_t i = 0; i < std::size(inputs); ++i)
        EXPECT_EQ(ReadText(inputs[i]), before[i]) << inputs[i];
    EXPECT_TRUE(fs::is_symlink(studies / "poutre.pdf"));

    if (const char* folder = std::getenv("RES_QESH_SNAPSHOTS")) {
        // The refusal as the user reads it, in French and in English.
        for (const int language : {kLanguageFrench, kLanguageEnglish}) {
            LoadLanguageTable(g_TableTextesInterface, language, platform::ProgramFolder());
            QMessageBox box(QMessageBox::Critical, QStringLiteral("res-qesh"),
                            QString::fromStdString(FormatText(45406, (studies / "titre.pdf").c_str(), title.c_str())));
            box.show();
            QCoreApplication::processEvents();
            box.grab().save(QString::fromStdString((fs::path(folder) / (language == kLanguageFrench ? "refused-fr.png" : "refused-en.png")).string()));
        }
        LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder());
    }
    messages_.Clear();
    EXPECT_TRUE(frame_->SaveGraphBitmap(QString::fromStdString((studies / "figure").string())));
    EXPECT_TRUE(messages_.Shown().empty());
}

// The picture and the PDF are proposed in the deck's folder under its name, wherever the deck is
// (outside the home folder too), not in the home folder nor the hidden work folder the viewer
// reads from: Ctrl+P and Ctrl+T open their dialog on that file. Without a deck of the user's
// (no deck named, or a deck never named kept in the work folder), the home folder.
TEST_F(Window, OutputsAreProposedBesideTheDeck)
{
    platform::testing::TempFolder home;
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    platform::testing::TempFolder studies; // not under the home folder
    RunEngine(input_.Path(), "pieu-lateral.bqt");
    Write(input_.Path() / "qesh.fic", (studies / "poutre.bqt").string() + "\r\n2\r\n");
    doc_ = std::make_unique<CFeldrinDoc>(ViewerFolders{input_.Path(), settings_.Path()});
    ASSERT_EQ(doc_->Load(), std::nullopt);
    EXPECT_EQ(doc_->ProposedOutput("bmp"), studies / "poutre.bmp");
    EXPECT_EQ(doc_->ProposedOutput("pdf"), studies / "poutre.pdf");
    frame_ = std::make_unique<CMainFrame>(*doc_);
    for (void (CMainFrame::*command)() : {&CMainFrame::OnFilePrint, &CMainFrame::OnFilePrintAll}) {
        QString proposed;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                proposed = file->text();
            Snapshot(dialog->grab().toImage(), "print-dialog.png");
            dialog->reject();
        });
        (frame_.get()->*command)();
        EXPECT_EQ(proposed.toStdString(), (studies / "poutre.pdf").string());
    }
    // Accepted as proposed: the PDF beside the deck.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    frame_->OnFilePrintAll();
    EXPECT_EQ(ReadText(studies / "poutre.pdf").substr(0, 5), "%PDF-");
    EXPECT_TRUE(messages_.Shown().empty());

    // A title that names no deck: the home folder.
    Write(input_.Path() / "qesh.fic", "Poutre\r\n");
    CFeldrinDoc untitled(ViewerFolders{input_.Path(), settings_.Path()});
    ASSERT_EQ(untitled.Load(), std::nullopt);
    EXPECT_EQ(untitled.ProposedOutput("bmp"), home / "figure.bmp");
    // A deck beside the figures in a folder named on the command line: the user's folder, beside it.
    Write(input_.Path() / "qesh.fic", (input_ / "poutre.bqt").string() + "\r\n2\r\n");
    CFeldrinDoc own(ViewerFolders{input_.Path(), settings_.Path()});
    ASSERT_EQ(own.Load(), std::nullopt);
    EXPECT_EQ(own.ProposedOutput("pdf"), input_ / "poutre.pdf");
    // A deck never named, which Brisquet writes in its hidden work folder (in the run folder of
    // its window there) that the viewer reads from: the home folder too, never that hidden folder.
    platform::testing::TempFolder data;
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string savedDataHome = savedData != nullptr ? savedData : "";
    ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    const fs::path workFolder = ViewerFolders::DefaultInputFolder();
    for (const fs::path& folder : {workFolder, workFolder / "calcul-0000f00d"}) {
        fs::create_directories(folder);
        for (const char* figure : {"brisqtemp.gra1", "brisqtemp.gra2"})
            fs::copy_file(input_ / figure, folder / figure, fs::copy_options::overwrite_existing);
        for (const fs::path& unnamed : {folder / "sans-nom.bqt", folder / "." / "sans-nom.bqt"}) {
            Write(folder / "qesh.fic", unnamed.string() + "\r\n2\r\n");
            CFeldrinDoc work(ViewerFolders{folder, settings_.Path()});
            ASSERT_EQ(work.Load(), std::nullopt);
            EXPECT_EQ(work.ProposedOutput("bmp"), home / "figure.bmp") << unnamed;
            EXPECT_EQ(work.ProposedOutput("pdf"), home / "figure.pdf") << unnamed;
        }
    }
    if (savedData != nullptr)
        ::setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

// The main window and the page setup on a screen of 800×600 and on one of 1280×1000: each fits the
// screen it opens on with its buttons in sight, and on the large screen nothing scrolls.
TEST_F(Window, TheWindowAndThePageSetupFitASmallAndALargeScreen)
{
    screencheck::ScopedWindowFitting fitting;
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test screens of platform/qt/tests/screens.json";
    Open("pieu-lateral.bqt");
    for (QScreen* screen : QGuiApplication::screens()) {
        const std::string on = " on " + screen->name().toStdString();
        CMainFrame frame(*doc_);
        EXPECT_EQ(screencheck::OpenOn(&frame, screen), "") << "main window" << on;
        CMiseEnPageDialog dialog(doc_->Calibrage(), &frame);
        EXPECT_EQ(screencheck::ShowAndCheck(&dialog), "") << "page setup" << on;
    }
}

// A PDF printed to a name that is a FIFO: Qt's print box opened it, to see whether it could write
// there, before the viewer looked at it, and the viewer froze waiting for a reader. The name is
// refused with its reason as the print button is pressed; nothing opens it, and it stays.
TEST_F(Window, APrintToAFifoIsRefusedBeforeAnythingOpensIt)
{
    Open("pieu-lateral.bqt");
    platform::testing::TempFolder studies;
    platform::test::WatchedFifo fifo(studies / "tube.pdf");
    ASSERT_TRUE(fifo.Ready());
    for (void (CMainFrame::*command)() : {&CMainFrame::OnFilePrint, &CMainFrame::OnFilePrintAll}) {
        messages_.Clear();
        {
            platform::test::PrintBoxScript script(fifo.Path());
            (frame_.get()->*command)();
            EXPECT_TRUE(script.Pressed());
            EXPECT_TRUE(script.Questions().isEmpty()) << script.Questions().join('|').toStdString();
        }
        EXPECT_EQ(messages_.ShownIds(), std::vector<int>{45820});
        EXPECT_EQ(messages_.Shown().at(0).text, FormatText(45820, fifo.Path().c_str(), GetText(48200).c_str()));
    }
    EXPECT_FALSE(fifo.OpenedToWrite());
    EXPECT_EQ(fs::symlink_status(fifo.Path()).type(), fs::file_type::fifo);
    EXPECT_EQ(std::distance(fs::directory_iterator(studies.Path()), fs::directory_iterator()), 1) << "nothing made beside it";
}

TEST_F(Window, PageSetupRefusesMarginsWithoutRoomAndKeepsWhatItAccepts)
{
    Open("pieu-lateral.bqt");
    CMiseEnPageDialog dialog(doc_->Calibrage());
    EXPECT_EQ(dialog.Edit(CDialMiseEnPage::kZoom)->text(), "95");
    EXPECT_EQ(dialog.Edit(CDialMiseEnPage::kRight)->text(), "21");

    // Zoom 100 by its slider: graph 191 x 266 mm, right margin 11.
    dialog.Slider(CDialMiseEnPage::kZoom)->setValue(100);
    EXPECT_EQ(dialog.Edit(CDialMiseEnPage::kWidth)->text(), "191");
    EXPECT_EQ(dialog.Edit(CDialMiseEnPage::kRight)->text(), "11");

    // A typed left margin of 25 leaves the graph 6 mm off the sheet: refused, the dialog stays.
    dialog.Edit(CDialMiseEnPage::kLeft)->setText("25");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(messages_.ShownIds(), std::vector<int>{58013});

    dialog.Edit(CDialMiseEnPage::kLeft)->setText("19");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.Accepted().zoom, 1.0);
    EXPECT_DOUBLE_EQ(dialog.Accepted().leftMargin, 19.0);
    ASSERT_TRUE(doc_->ApplyCalibrage(dialog.Accepted()));
    CCalibrage reread;
    EXPECT_TRUE(ReadCalibrage(doc_->CalibrageFile(), reread));
    EXPECT_DOUBLE_EQ(reread.zoom, 1.0);
}

TEST(ResQeshProgram, StartsFromTheBuildFolderAndStopsOnAMissingFigure)
{
    platform::testing::TempFolder input;
    RunEngine(input.Path(), "pieu-lateral.bqt");
    ::setenv("RES_QESH_QUIT_AFTER_START", "1", 1);
    platform::ProcessRequest request;
    request.program = std::getenv("RES_QESH");
    request.arguments = {input.Path().string()};
    platform::ProcessResult started = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    EXPECT_TRUE(started.ExitedWithZero()) << started.error << " exit " << started.exitCode;

    fs::remove(input.Path() / "brisqtemp.gra2");
    platform::ProcessResult stopped = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    ::unsetenv("RES_QESH_QUIT_AFTER_START");
    EXPECT_EQ(stopped.status, platform::ProcessResult::Status::Exited);
    EXPECT_EQ(stopped.exitCode, 255) << "the -1 of a fatal input fault";
}

// The widest run of blank columns between the first and the last inked (not red) column of a
// picture: the gap between two texts of one line.
struct InkColumns {
    int first = -1, last = -1, widestGap = 0;
};
InkColumns ColumnsOfInk(const QImage& page, int fromX, int fromY, int toY)
{
    std::vector<bool> ink(static_cast<std::size_t>(page.width()), false);
    for (int x = fromX; x < page.width(); ++x)
        for (int y = fromY; y < toY; ++y)
            if (qGray(page.pixel(x, y)) < 128 && !IsRed(page.pixel(x, y)))
                ink[static_cast<std::size_t>(x)] = true;
    InkColumns c;
    int run = 0;
    for (int x = 0; x < page.width(); ++x) {
        if (!ink[static_cast<std::size_t>(x)]) {
            ++run;
            continue;
        }
        if (c.first >= 0)
            c.widestGap = std::max(c.widestGap, run);
        else
            c.first = x;
        c.last = x;
        run = 0;
    }
    return c;
}

// The engine's title block has the date at x 100, padded to ten characters ("14/12/26  "), and
// the time at x 155: the screen and the printed sheet both keep a space between them.
TEST(PageImage, TitleBlockDateAndTimeKeepASpaceBetweenThemOnScreenAndPaper)
{
    const std::string commands = " FENETRE\r\n 0\r\n 0\r\n 830\r\n 1200\r\n SETFONT\r\n Arial\r\n 0\r\n 16\r\n 1\r\n 1\r\n"
                                 " MOVETO\r\n 100\r\n 1062\r\n TEXTE\r\n 14/12/26  \r\n"
                                 " MOVETO\r\n 155\r\n 1062\r\n TEXTE\r\n 06:54\r\n CLEARSCREEN\r\n";
    qesh::DrawingStore store;
    ASSERT_TRUE(qesh::ReadDrawingCommands(commands, 0, store).ok);
    ASSERT_TRUE(qesh::ReadDrawingCommands(" CLEARSCREEN\r\n", 1, store).ok);
    NormalizePagePositions(store, false);
    const QImage page = platform::paintToImage(300, 80, [&](platform::DeviceContext& dc) {
        DrawPageImage(dc, store, 0, DrawContext{});
    });
    Snapshot(page, "date-time.png");
    // Right of the page frame's dashed edge at x 4. A blank is about 4 pixels at this size, where
    // the glyphs of one text stand 1 to 2 pixels apart.
    const InkColumns screen = ColumnsOfInk(page, 8, 28, 60);
    ASSERT_GE(screen.first, 10);
    EXPECT_LE(screen.last, 10 + 55 + 40) << "the time stays where the engine put it";
    EXPECT_GE(screen.widestGap, 3);

    // On an A4 sheet at 300 dots per inch with the default page setup: the 16-unit font prints
    // 16 x 2.45 x 0.95 x 0.9 = 33.5 tenths of a millimetre high, its blank about 0.9 mm, 11 dots;
    // the glyphs of one text stand 2 to 4 dots apart.
    NormalizePagePositions(store, true);
    DrawContext paper;
    paper.paper = true;
    QImage sheet(2480, 3508, QImage::Format_ARGB32);
    sheet.setDotsPerMeterX(11811);
    sheet.setDotsPerMeterY(11811);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        platform::QtPainterDC dc(painter);
        DrawPaperPage(dc, store, {0, 0}, paper);
    }
    Snapshot(sheet, "date-time-paper.png");
    const InkColumns printed = ColumnsOfInk(sheet, 0, 0, sheet.height());
    ASSERT_GE(printed.first, 0);
    EXPECT_GE(printed.widestGap, 8) << "a blank's width between the date and the time";
}


// Where a printed page lands on the sheet: the top-left of its content at the page setup's left and
// top margins from the sheet's edges (the paper transform's fixed 5 and 6 mm offsets and the paper
// placement's 20-pixel lead no longer move it), and a content that would pass the sheet's right or
// bottom edge moved back onto it. The content here is a frame of lines from (20, 0) to (820, 1130)
// page pixels once placed for paper, about calcul-qesh's figure page; 1 pixel prints 0.245 x zoom mm.
// Worked by hand: at zoom 0.95 the frame is 800 x 0.245 x 0.95 = 186.2 mm wide and 263.0 mm tall,
// so at 8 and 15 mm its right margin is 210 - 8 - 186.2 = 15.8 and its bottom 297 - 15 - 263 = 19.0;
// at zoom 1 it is 196.0 x 276.85 mm, so with the margins 19 and 31 that the page setup allows (its
// graph 191 x 266 mm) it would pass the sheet and goes back to 210 - 196 = 14.0 and 297 - 276.85 =
// 20.2 (the transform's truncations to the tenth of a millimetre aside). Before, the sheet's
// margins were 7.6 and 9.0 mm at the default setup, and the bottom of the zoom-1 page fell 11 mm
// below the sheet.
TEST(PageImage, APrintedPageLiesAtThePageSetupsMarginsAndOnTheSheet)
{
    qesh::DrawingStore store;
    store.files[0].pageCount = 1;
    const int corners[5][2] = {{20, 0}, {820, 0}, {820, 1130}, {20, 1130}, {20, 0}};
    for (int i = 0; i < 4; ++i) {
        qesh::DrawingItem line;
        line.x = corners[i][0];
        line.y = corners[i][1];
        line.x2 = corners[i + 1][0];
        line.y2 = corners[i + 1][1];
        store.files[0].pages[0].push_back(line);
    }
    struct Case {
        double zoom, left, top;
        double sheetLeft, sheetTop, sheetRight, sheetBottom;  // mm of white around the frame
    };
    const Case cases[] = {
        {0.95, 8, 15, 8.0, 15.0, 15.8, 19.0},    // the default page setup
        {0.50, 100, 100, 100.0, 100.0, 12.0, 58.6},
        {1.00, 19, 31, 14.0, 20.2, 0.0, 0.0},    // the page setup's largest margins at zoom 100
        {1.00, 0, 0, 0.0, 0.0, 14.0, 20.2},
    };
    // An A4 sheet at 200 dots per inch (7874 dots a metre): a dot is 0.127 mm; the lines print
    // 0.3 mm wide, their middle on the frame.
    constexpr double kMmPerDot = 1000.0 / 7874.0;
    for (const Case& c : cases) {
        DrawContext paper;
        paper.paper = true;
        paper.calibrage.zoom = c.zoom;
        paper.calibrage.leftMargin = c.left;
        paper.calibrage.topMargin = c.top;
        QImage sheet(1654, 2339, QImage::Format_ARGB32);
        sheet.setDotsPerMeterX(7874);
        sheet.setDotsPerMeterY(7874);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            platform::QtPainterDC dc(painter);
            DrawPaperPage(dc, store, {0, 0}, paper);
        }
        int left = sheet.width(), top = sheet.height(), right = -1, bottom = -1;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (qGray(sheet.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << c.zoom << " " << c.left << " " << c.top;
        const double tolerance = 0.3;
        EXPECT_NEAR(left * kMmPerDot, c.sheetLeft, tolerance) << c.zoom << " " << c.left << " " << c.top;
        EXPECT_NEAR(top * kMmPerDot, c.sheetTop, tolerance) << c.zoom << " " << c.left << " " << c.top;
        EXPECT_NEAR((sheet.width() - 1 - right) * kMmPerDot, c.sheetRight, tolerance) << c.zoom << " " << c.left;
        EXPECT_NEAR((sheet.height() - 1 - bottom) * kMmPerDot, c.sheetBottom, tolerance) << c.zoom << " " << c.top;
    }
}

} // namespace
