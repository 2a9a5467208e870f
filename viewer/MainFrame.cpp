/*
 * Shows one of two figures as a tall cached page image that the view scrolls, and runs the menu
 * commands that print, preview, copy and save it. The view renders an image when it first needs it
 * and keeps image and scroll offset per figure, until Invalidate drops the images. Printing and
 * export draw from the document's store again instead of reusing that cache. Both check their
 * target against the files the document reads before writing. PrintOn switches the shared store to
 * paper positions and must switch it back before the view paints again.
 */
#include "viewer/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

#include "platform/core/Paths.h"
#include "platform/core/ProtectedFiles.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/PrintedFile.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtRender.h"
#include "tarvane/model/LanguageFiles.h"
#include "platform/core/OutputRefusal.h"
#include "tarvane/model/TextTable.h"
#include "viewer/MiseEnPageDialog.h"
#include "viewer/PageImage.h"

namespace resqesh {

// ---- The view

CFeldrinView::CFeldrinView(CFeldrinDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc)
{
    // Strong focus lets the view take Page Up and Page Down after a click or a tab. The background
    // needs no automatic fill because paintEvent covers the whole widget itself.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
}

// A value other than 1 selects figure 0, so fileIndex_ stays a valid index into images_ and
// scroll_. The new figure comes back at its own last offset.
void CFeldrinView::SetFileIndex(int fileIndex)
{
    fileIndex_ = fileIndex == 1 ? 1 : 0;
    update();
}

// Both images go, not just the shown one, because a print run changes positions in the store they
// share. The scroll offsets are kept.
void CFeldrinView::Invalidate()
{
    images_[0] = QImage();
    images_[1] = QImage();
    update();
}

// Renders on the first call after start or Invalidate, and later calls return the cached image.
// The reference is to a member, so it turns into a null image when Invalidate runs; copy it if it
// has to last longer.
const QImage& CFeldrinView::PageImage()
{
    QImage& image = images_[static_cast<std::size_t>(fileIndex_)];
    if (image.isNull()) {
        const platform::Size size = PageImageSize(doc_.PageSlots(fileIndex_));
        const DrawContext context = doc_.Context(false);
        image = platform::paintToImageOnOneThread(size.width, size.height, [&](platform::DeviceContext& dc) {
            DrawPageImage(dc, doc_.Store(), fileIndex_, context);
        });
    }
    return image;
}

void CFeldrinView::ScrollTo(int offset)
{
    // The page image moves no further than where its top or its foot meets the view's edge.
    const int lowest = std::min(0, height() - PageImage().height());
    // With a view 800 high and an image 2400 high, lowest is -1600, so -2000 becomes -1600 and 50
    // becomes 0. An image shorter than the view gives lowest 0, which pins it to the top and keeps
    // the bounds in the order std::clamp requires.
    scroll_[static_cast<std::size_t>(fileIndex_)] = std::clamp(offset, lowest, 0);
    update();
}

void CFeldrinView::PageForward()
{
    // Offsets grow more negative towards the foot of the image, so going forward subtracts.
    // ScrollTo stops the step at either end.
    ScrollTo(ScrollOffset() - kPagePitch);
}

void CFeldrinView::PageBack()
{
    ScrollTo(ScrollOffset() + kPagePitch);
}

void CFeldrinView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The image need not cover the whole view, so the white fill clears what lies beside and below
    // it.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(0, ScrollOffset()), PageImage());
}

void CFeldrinView::mousePressEvent(QMouseEvent* event)
{
    // Records where the drag starts; without it the first move would be measured from the end of
    // the previous drag and the pages would jump.
    if (event->button() == Qt::RightButton)
        lastMouseY_ = static_cast<int>(event->position().y());
    QWidget::mousePressEvent(event);
}

void CFeldrinView::mouseMoveEvent(QMouseEvent* event)
{
    // Only the right button alone drags the pages: with a key or another button held nothing moves.
    if (event->buttons() == Qt::RightButton && event->modifiers() == Qt::NoModifier) {
        const int y = static_cast<int>(event->position().y());
        if (y != lastMouseY_) {
            // Moves by the distance since the last event: from y 300 to y 280 the offset falls by
            // 20. lastMouseY_ follows even when ScrollTo has stopped at an end, so turning back
            // moves the pages at once.
            ScrollTo(ScrollOffset() + y - lastMouseY_);
            lastMouseY_ = y;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void CFeldrinView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown)
        PageForward();
    else if (event->key() == Qt::Key_PageUp)
        PageBack();
    else
        QWidget::keyPressEvent(event);
}

void CFeldrinView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The lowest offset depends on the view's height, so it is applied again. An image 2400 high
    // at -1600 in a view of 800 moves to -1400 when the view grows to 1000.
    ScrollTo(ScrollOffset());
}

// ---- The frame

CMainFrame::CMainFrame(CFeldrinDoc& doc, QWidget* parent) : QMainWindow(parent), doc_(doc)
{
    setWindowTitle(Text(58000) + " - " + QString::fromStdString(doc_.Title()));
    view_ = new CFeldrinView(doc_, this);
    setCentralWidget(view_);
    BuildMenus();
    view_->setFocus();
}

QString CMainFrame::Text(int id) const
{
    return QString::fromStdString(GetText(id));
}

void CMainFrame::BuildMenus()
{
    // Adds one entry and connects it to a member function without arguments; the default empty key
    // leaves it without a shortcut.
    auto add = [this](QMenu* menu, int textId, void (CMainFrame::*handler)(), QKeySequence key = {}) {
        QAction* action = menu->addAction(Text(textId));
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* quit = menuBar()->addMenu(Text(58020));
    add(quit, 58021, &CMainFrame::OnQuit);
    QMenu* page = menuBar()->addMenu(Text(58022));
    add(page, 58023, &CMainFrame::OnEditCalibrage);
    add(page, 58024, &CMainFrame::OnFilePrintPreview);
    add(page, 58025, &CMainFrame::OnFilePrint, QKeySequence(Qt::CTRL | Qt::Key_P));
    add(page, 58026, &CMainFrame::OnFilePrintAll, QKeySequence(Qt::CTRL | Qt::Key_T));
    QMenu* exportMenu = page->addMenu(Text(58027));
    add(exportMenu, 58028, &CMainFrame::OnCopyGraphToClipboard);
    add(exportMenu, 58029, &CMainFrame::OnSaveGraphBitmap);
    // Data and results are actions placed directly on the menu bar, so one click switches the
    // figure.
    QAction* data = menuBar()->addAction(Text(58030));
    connect(data, &QAction::triggered, this, &CMainFrame::OnShowData);
    QAction* results = menuBar()->addAction(Text(58031));
    connect(results, &QAction::triggered, this, &CMainFrame::OnShowResults);
}

void CMainFrame::OnQuit()
{
    QApplication::exit(0);
}

void CMainFrame::OnEditCalibrage()
{
    CMiseEnPageDialog dialog(doc_.Calibrage(), this);
    // The defaults come into force as soon as their button is pressed, so Cancel does not take
    // them back. Values accepted with OK go through ApplyCalibrage, which also writes them.
    dialog.SetDefaultsHandler([this] { doc_.UseCalibrage(CCalibrage{}); });
    if (dialog.exec() == QDialog::Accepted)
        doc_.ApplyCalibrage(dialog.Accepted());
}

bool CMainFrame::PrintOn(QPrinter& printer, bool all)
{
    // Qt has asked whether to replace the file, by its name only: a PDF over the deck, a figure or
    // another file the viewer reads would be lost.
    const std::filesystem::path pdf = platform::PrintedFile(printer, doc_.ProposedOutput("pdf"));
    if (platform::RefuseOutputOverInput(doc_.InputFiles(), pdf, 45405, 45406, 46000))
        return false;
    std::vector<PrintedPage> sheets = PrintedPages(doc_.Store(), view_->FileIndex(), all);
    // The printer counts pages from 1 and the vector from 0. Pages 2 to 3 of 5 give from 1 and to
    // 3, the end being exclusive. A last page of 0 means up to the end, and a range past the last
    // sheet, such as 7 to 9 of 5, gives an empty list and the message below.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        const int from = printer.fromPage() - 1;
        const int to = std::min<int>(printer.toPage() > 0 ? printer.toPage() : static_cast<int>(sheets.size()),
                                     static_cast<int>(sheets.size()));
        sheets = from < to ? std::vector<PrintedPage>(sheets.begin() + from, sheets.begin() + to)
                           : std::vector<PrintedPage>();
    }
    if (sheets.empty()) {
        platform::ShowMessage(58011, platform::MessageIcon::Information);
        return false;
    }
    // The printer writes into a file of ours, renamed over the name just checked.
    platform::PrintedFileWriter file;
    if (!file.Open(printer, pdf)) {
        platform::ShowMessage(58012, platform::MessageIcon::Error);
        return false;
    }
    // Every early return lies above this line, so none of them leaves the store in paper
    // positions. A new return between here and the second call would have to restore them first.
    NormalizePagePositions(doc_.Store(), true);
    const DrawContext context = doc_.Context(true);
    bool printed = platform::paintPages(printer, static_cast<int>(sheets.size()),
                                        [&](platform::DeviceContext& dc, int page) {
                                            DrawPaperPage(dc, doc_.Store(), sheets[static_cast<std::size_t>(page)], context);
                                        });
    // Commit runs only after successful painting, so a failed run is not renamed over the chosen
    // name.
    printed = printed && file.Commit();
    // The screen positions come back whether or not printing worked, and before the error message,
    // so that a repaint from then on draws the screen layout.
    NormalizePagePositions(doc_.Store(), false);
    view_->Invalidate();
    if (!printed)
        platform::ShowMessage(58012, platform::MessageIcon::Error);
    return printed;
}

void CMainFrame::SetUpPrinter(QPrinter& printer) const
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The page setup's margins count from the edge of the sheet.
    printer.setFullPage(true);
    // A PDF is proposed beside the deck under its name, as the picture is: Qt's own proposal is a
    // file of the home folder.
    const std::filesystem::path pdf = doc_.ProposedOutput("pdf");
    printer.setOutputFileName(platform::ProposedOutputName(pdf));
    // The print job is named after the proposed file without its extension: "beam.pdf" gives
    // "beam".
    printer.setDocName(platform::QtFromPath(pdf.stem()));
}

void CMainFrame::OnFilePrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintPreviewDialog preview(&printer, this);
    // The preview emits this signal whenever it needs its pages, so PrintOn can run several times
    // for one dialog, with its checks and its switch of positions each time.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintOn(*p, false); });
    preview.exec();
}

void CMainFrame::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    // The upper limit is at least 1 to stay a valid range for the dialog. With no sheet the dialog
    // still opens, and PrintOn then says that there is nothing to print.
    dialog.setMinMax(1, std::max<int>(1, static_cast<int>(PrintedPages(doc_.Store(), view_->FileIndex(), false).size())));
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer, false);
}

void CMainFrame::OnFilePrintAll()
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    // The limit counts the sheets of both figures together, so a page range chosen here runs
    // through them as one sequence.
    dialog.setMinMax(1, std::max<int>(1, static_cast<int>(PrintedPages(doc_.Store(), 0, true).size())));
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer, true);
}

QImage CMainFrame::ExportPicture()
{
    const platform::Size size = ExportSize(doc_.Store(), view_->FileIndex());
    if (size.width <= 0)
        return QImage();
    // The export uses the screen positions, set here explicitly so that the picture does not
    // depend on what was drawn before.
    NormalizePagePositions(doc_.Store(), false);
    const DrawContext context = doc_.Context(false);
    const int fileIndex = view_->FileIndex();
    return platform::paintToImageOnOneThread(size.width, size.height, [&](platform::DeviceContext& dc) {
        RenderExportBitmap(dc, doc_.Store(), fileIndex, context);
    });
}

void CMainFrame::OnCopyGraphToClipboard()
{
    const QImage picture = ExportPicture();
    if (picture.isNull()) {
        platform::ShowMessage(58011, platform::MessageIcon::Information);
        return;
    }
    QApplication::clipboard()->setImage(picture);
    platform::ShowMessage(58007, platform::MessageIcon::Information);
}

bool CMainFrame::SaveGraphBitmap(const QString& chosen)
{
    return SaveGraphBitmap(platform::ChosenPathFromQt(chosen, doc_.ProposedOutput("bmp")));
}

bool CMainFrame::SaveGraphBitmap(const std::filesystem::path& chosen)
{
    // The picture is made before any question about the file, so a figure without pages ends here
    // and the user is not asked about a name for nothing.
    const QImage picture = ExportPicture();
    if (picture.isNull()) {
        platform::ShowMessage(58011, platform::MessageIcon::Information);
        return false;
    }
    // The extension is settled first, so that the checks below look at the name that will really
    // be written.
    const std::string path = BmpPathFor(chosen.string());
    // The picture never goes over a file the viewer reads (the deck, a figure, qesh.fic, its
    // settings), whatever the spelling or a link.
    if (platform::RefuseOutputOverInput(doc_.InputFiles(), path, 45407, 45408, 46001))
        return false;
    // A picture the user write-protected is kept: the new one goes under another name, or nowhere.
    switch (platform::AskAboutWriteProtectedFile(path, platform::LinkRule::Replace)) {
    case platform::ProtectedFileChoice::Write: break;
    case platform::ProtectedFileChoice::SaveAs: {
        // The other name goes through the whole method again, since it may itself be
        // write-protected or belong to a file the viewer reads. An empty path means the user
        // closed the dialog, and nothing is saved.
        const std::filesystem::path other = platform::AskSaveFileName(this, Text(58033), path, Text(58032));
        return !other.empty() && SaveGraphBitmap(other);
    }
    case platform::ProtectedFileChoice::Cancel: return false;
    }
    std::string error;
    int errorNumber = 0;
    if (!WriteBitmapFile(path, platform::fromQImage(picture), &error, &errorNumber)) {
        // The reason in the user's language, never the system's English text inside a French sentence.
        platform::UserMessage message;
        message.textId = 58010;
        message.text = FormatText(58010, path.c_str(), SystemErrorReason(errorNumber).c_str());
        message.icon = platform::MessageIcon::Error;
        platform::ShowMessage(message);
        return false;
    }
    return true;
}

void CMainFrame::OnSaveGraphBitmap()
{
    // In a folder Qt cannot show, the name typed goes into the deck's folder unless the user chose another.
    const std::filesystem::path chosen = platform::AskSaveFileName(this, Text(58033), doc_.ProposedOutput("bmp"), Text(58032));
    // The result is not needed here, as SaveGraphBitmap has already told the user about a failure.
    if (!chosen.empty())
        SaveGraphBitmap(chosen);
}

// Switching figures does not discard the other one's image, so going back and forth needs no new
// rendering.
void CMainFrame::OnShowData()
{
    view_->SetFileIndex(0);
}

void CMainFrame::OnShowResults()
{
    view_->SetFileIndex(1);
}

} // namespace resqesh
