#pragma once
// The only view of Corvex: the sheet of the current mode on screen, with zoom (50 to 300 % in
// steps of 10), panning with the right mouse button and "Centrer la feuille", and the same
// sheet on paper: landscape for the bending pile and the single pile, portrait for the group,
// whatever the print dialog said.

#include <QWidget>

#include <filesystem>

#include "corvex/SheetPainter.h"

class QPrinter;

namespace corvex {

struct CorvexProblem;

class CCorvexView : public QWidget {
    Q_OBJECT
public:
    CCorvexView(const CorvexProblem& problem, QWidget* parent = nullptr);

    void ZoomIn();
    void ZoomOut();
    void CenterSheet();
    int ZoomPercent() const { return zoomPercent_; }
    int PageOriginX() const { return originX_; }
    int PageOriginY() const { return originY_; }
    void ResetOrigin() { originX_ = originY_ = 0; }

    // The user's logos: looked for in each folder in turn ("utilisateur_ver.bmp",
    // "utilisateur_hor.bmp"); a missing or unreadable file leaves no logo, without a message.
    void LoadLogos(const std::vector<std::filesystem::path>& folders);
    // The logo files LoadLogos may read in these folders.
    static std::vector<std::filesystem::path> LogoFiles(const std::vector<std::filesystem::path>& folders);
    void SetFigures(FigurePainter figures) { figures_ = std::move(figures); }

    // The sheet on a printer or PDF writer, in the mode's orientation: one sheet unit is 18
    // twips (13 for the portrait sheet), 20 units from the printable corner. False when the printer
    // could not be painted on or the sheet could not be drawn whole.
    bool Print(QPrinter& printer) const;
    static void SetOrientation(QPrinter& printer, int mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const CorvexProblem& problem_;
    int zoomPercent_ = 100;
    int originX_ = 0;
    int originY_ = 0;
    bool dragging_ = false;
    QPoint lastMouse_;
    SheetLogos logos_;
    FigurePainter figures_;
};

}  // namespace corvex
