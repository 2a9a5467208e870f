/*
 * Draws the problem's sheet through PaintSheet, both in the window and on a printer, each with its
 * own SheetTransform. Zoom and mouse handlers only change the stored percentage and origin, then
 * ask for a repaint; printing ignores both. Logos and the figure painter are kept in the view and
 * shared by the two paths, so they should be set before either is drawn.
 */
#include "corvex/CorvexView.h"

#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "corvex/ProblemRecords.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/QtRender.h"

namespace corvex {

// The problem is held by reference and read afresh at each paint: it must outlive the view, and
// whoever changes it must ask for the repaint.
CCorvexView::CCorvexView(const CorvexProblem& problem, QWidget* parent) : QWidget(parent), problem_(problem)
{
    setAutoFillBackground(false);
    setMinimumSize(200, 150);
}

void CCorvexView::ZoomIn()
{
    // The limit is tested before the step. Starting at 100 and moving by 10, the value lands
    // exactly on the bounds: 290 becomes 300, and 300 stays.
    if (zoomPercent_ < 300)
        zoomPercent_ += 10;
    update();
}

void CCorvexView::ZoomOut()
{
    if (zoomPercent_ > 50)
        zoomPercent_ -= 10;
    update();
}

void CCorvexView::CenterSheet()
{
    ResetOrigin();
    update();
}

namespace {

constexpr const char* kVerticalLogo = "utilisateur_ver.bmp";
constexpr const char* kHorizontalLogo = "utilisateur_hor.bmp";

}  // namespace

void CCorvexView::LoadLogos(const std::vector<std::filesystem::path>& folders)
{
    // Read once here, not at each paint; a folder, a FIFO or a device under a logo's name is said
    // and passed over, never waited on, and so is a file that holds no picture (cut short, or none).
    const auto load = [](const std::filesystem::path& path) -> std::optional<platform::Image> {
        std::string bytes;
        if (platform::ReadOwnFile(path, bytes, platform::Image::kMaxFileBytes) != platform::SettingsFileState::Read)
            return std::nullopt;
        std::optional<platform::Image> image = platform::Image::decode(bytes);
        if (image)
            image->setSource(path.string());
        else
            platform::ReportSkippedOwnFile(path, platform::UndrawablePictureMessage(path.string(), bytes));
        return image;
    };
    // Drops the logos of an earlier call, so a file since removed does not linger.
    logos_ = {};
    for (const auto& folder : folders) {
        // Each logo is searched for on its own: the first folder with a readable picture wins, and
        // the two may come from different folders.
        if (!logos_.vertical)
            logos_.vertical = load(folder / kVerticalLogo);
        if (!logos_.horizontal)
            logos_.horizontal = load(folder / kHorizontalLogo);
    }
}

std::vector<std::filesystem::path> CCorvexView::LogoFiles(const std::vector<std::filesystem::path>& folders)
{
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders)
        for (const char* name : {kVerticalLogo, kHorizontalLogo})
            files.push_back(folder / name);
    return files;
}

void CCorvexView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Filled before scaling, in window pixels: at 50 % a later fill would cover only half the
    // width and height.
    painter.fillRect(rect(), Qt::white);
    painter.scale(zoomPercent_ / 100.0, zoomPercent_ / 100.0);
    platform::QtPainterDC dc(painter);
    PaintSheet(dc, SheetTransform::ForScreen(originX_, originY_), problem_, logos_, figures_);
}

void CCorvexView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        dragging_ = true;
        lastMouse_ = event->position().toPoint();
    }
}

void CCorvexView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint now = event->position().toPoint();
    originX_ += now.x() - lastMouse_.x();
    originY_ += now.y() - lastMouse_.y();
    // Moving the reference point makes each event add only its own step; otherwise earlier
    // movement would be counted again.
    lastMouse_ = now;
    update();
}

void CCorvexView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        dragging_ = false;
}

void CCorvexView::SetOrientation(QPrinter& printer, int mode)
{
    printer.setPageOrientation(SheetIsPortrait(mode) ? QPageLayout::Portrait : QPageLayout::Landscape);
}

bool CCorvexView::Print(QPrinter& printer) const
{
    SetOrientation(printer, problem_.ProblemMode);
    // Example for a sheet unit of 18 twips at 600 dots per inch: 18 * 600 / 1440 = 7.5 pixels.
    SheetTransform t = SheetTransform::ForPrinter(problem_.ProblemMode);
    // Twips to the printer's pixels; the device counts y downwards.
    t.Scale = t.Scale * printer.resolution() / 1440.0;
    t.YSign = 1;
    // Painted as every print of the suite is, so that one problem printed twice gives the same file.
    return platform::paintPages(printer, 1,
                                [&](platform::DeviceContext& dc, int) { PaintSheet(dc, t, problem_, logos_, figures_); });
}

}  // namespace corvex
