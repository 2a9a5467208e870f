#pragma once
// The window of res-qesh: a main frame without tool bar or status bar over one view that shows
// the pages of the data or of the results figure, moved by dragging with the right mouse button
// or page by page with Page Down and Page Up; the page menu prints, previews, sets up the page
// and exports the shown figure to the clipboard or to a BMP file.
//
//   CFeldrinDoc doc(folders);
//   if (auto exitCode = doc.Load()) return *exitCode;
//   CMainFrame frame(doc);
//   frame.showMaximized();
//
// The frame has no New, Open or Save: the viewer writes no document.
#include <QImage>
#include <QMainWindow>
#include <QWidget>

#include <array>
#include <filesystem>

#include "viewer/FeldrinDoc.h"

class QPrinter;

namespace resqesh {

// The view: the page image of the current figure, drawn at the figure's scroll offset.
class CFeldrinView : public QWidget {
    Q_OBJECT
public:
    explicit CFeldrinView(CFeldrinDoc& doc, QWidget* parent = nullptr);

    int FileIndex() const { return fileIndex_; }
    void SetFileIndex(int fileIndex);
    // The vertical offset of the page image in the view (0 or negative), per figure.
    int ScrollOffset() const { return scroll_[static_cast<std::size_t>(fileIndex_)]; }
    // One page further or back; the offset stays where the page image fills the view.
    void PageForward();
    void PageBack();
    // The page image is drawn again from the items at the next paint.
    void Invalidate();
    // The page image of the current figure as drawn (for the window's tests and for looking).
    const QImage& PageImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScrollTo(int offset);

    CFeldrinDoc& doc_;
    int fileIndex_ = 0;
    std::array<int, 2> scroll_{0, 0};
    int lastMouseY_ = 0;
    std::array<QImage, 2> images_;
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CFeldrinDoc& doc, QWidget* parent = nullptr);

    CFeldrinView* View() const { return view_; }

    // The commands of the menu.
    void OnQuit();
    void OnEditCalibrage();
    void OnFilePrintPreview();
    void OnFilePrint();
    void OnFilePrintAll();
    void OnCopyGraphToClipboard();
    void OnSaveGraphBitmap();
    void OnShowData();
    void OnShowResults();

    // The work of the commands, without their dialogs.
    // Prints the shown figure, or both when all is set, on a printer set up by the caller (A4,
    // whole sheet); false after a message when the printer's PDF file is a file the viewer reads,
    // there is nothing to print or printing fails.
    bool PrintOn(QPrinter& printer, bool all);
    // The export picture of the shown figure (a null image when it has no page).
    QImage ExportPicture();
    // Saves the export picture under the chosen name (".bmp" added unless it ends so); false
    // after a message when there is no page, the name is a file the viewer reads, or the file
    // cannot be written.
    bool SaveGraphBitmap(const QString& chosen);
    bool SaveGraphBitmap(const std::filesystem::path& chosen);
    // A4 upright on the whole sheet; a PDF proposed beside the deck under its name.
    void SetUpPrinter(QPrinter& printer) const;

private:
    void BuildMenus();
    QString Text(int id) const;

    CFeldrinDoc& doc_;
    CFeldrinView* view_ = nullptr;
};

} // namespace resqesh
