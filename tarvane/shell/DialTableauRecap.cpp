#include "tarvane/shell/DialTableauRecap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtPainterDC.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/shell/CommandTable.h"
#include "tarvane/shell/DashboardRules.h"
#include "tarvane/shell/MainFrame.h"

namespace {

QString Text(int id)
{
    return QString::fromStdString(GetText(id));
}

// A cell of the table: row and column of the grid, rows spanned, the text id.
struct Cell {
    int id, row, column, rowSpan, text;
};

// Columns: 0 module, 1 structure, 2 test, 3 bearing capacity, 4 settlement, 5 stress-strain law,
// 6 horizontal loads, 7 distribution, 8 the choice button. Row 0 holds the headings.
constexpr Cell kBoxes[] = {
    {1223, 1, 0, 7, 2354}, {61449, 8, 0, 6, 2360},
    {1225, 1, 1, 5, 2357}, {1226, 6, 1, 2, 2359}, {1227, 8, 1, 3, 2362}, {1228, 11, 1, 1, 2379},
    {1260, 12, 1, 1, 2372}, {1264, 13, 1, 1, 2373},
    {1229, 1, 2, 1, 2361}, {1230, 2, 2, 1, 2363}, {1231, 3, 2, 1, 2364}, {1232, 4, 2, 1, 2355},
    {1233, 5, 2, 1, 2365}, {1234, 6, 2, 1, 2361}, {1235, 7, 2, 1, 2365}, {1236, 8, 2, 1, 2361},
    {1237, 9, 2, 1, 2363}, {1238, 10, 2, 1, 2365}, {1258, 11, 2, 1, 2361}, {1261, 12, 2, 1, 2361},
    {1265, 13, 2, 1, 2361},
};
constexpr Cell kMethods[] = {
    {1704, 1, 3, 1, 2375}, {1713, 1, 4, 1, 2376}, {1711, 2, 3, 1, 2375}, {1714, 2, 4, 1, 2367},
    {1706, 3, 3, 1, 2368}, {1715, 3, 4, 1, 2352}, {1707, 4, 3, 1, 2369}, {1717, 4, 4, 1, 2352},
    {1708, 5, 3, 1, 2377}, {1709, 6, 3, 1, 2351}, {1718, 6, 4, 1, 2370}, {1710, 7, 3, 1, 2351},
    {1719, 7, 4, 1, 2370}, /* with the Lumarel button beside it */ {1705, 8, 3, 1, 2375}, {1720, 8, 4, 1, 2374}, {1712, 9, 3, 1, 2375},
    {1721, 9, 4, 1, 2374}, {1716, 10, 3, 1, 2377}, {1722, 10, 4, 1, 2374}, {1723, 11, 3, 1, 2378},
    {1726, 11, 4, 1, 2378}, {1725, 12, 3, 1, 2366}, {1724, 12, 4, 1, 2366},
};
constexpr Cell kHeadings[] = {
    {1224, 0, 3, 1, 2380}, {1239, 0, 4, 1, 2353}, {1240, 0, 5, 1, 2371}, {1241, 0, 6, 1, 2356}, {1256, 0, 7, 1, 2358},
};
// Launchers: id, row, column, rows spanned, the program's name and its command.
struct Launcher {
    int id, row, column, rowSpan;
    const char* name;
    int command;
};
constexpr Launcher kLaunchers[] = {
    {1242, 5, 4, 1, "Lumarel", cmd::LaunchLumarel}, {1244, 5, 5, 1, "Brisquet", cmd::LaunchBrisquet},
    {1243, 7, 4, 1, "Lumarel", cmd::LaunchLumarel}, {1257, 8, 7, 3, "Ostrel", cmd::LaunchOstrel},
    {1245, 10, 6, 1, "Corvex", cmd::LaunchCorvex},
};
// The choice buttons in the order of the rows 1 to 13.
constexpr int kChoiceRows[] = {1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253, 1254, 1263, 1259, 1262, 1266};

// The table itself: its boxes, and the arrows between them drawn behind the boxes. The arrows
// are the panel's, so that they move with the boxes when the table scrolls on a small screen.
class OverviewPanel : public QWidget {
public:
    OverviewPanel(const std::map<int, QWidget*>& controls, QWidget* parent) : QWidget(parent), controls_(controls) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        std::vector<OverviewBox> boxes;
        for (const auto& [id, w] : controls_) {
            if (!isAncestorOf(w))
                continue;
            const QRect r(w->mapTo(this, QPoint(0, 0)), w->size());
            boxes.push_back({id, r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        }
        // The method grid starts at the left edge of the first method column.
        int gridLeft = 0;
        if (const auto first = controls_.find(1704); first != controls_.end())
            gridLeft = first->second->mapTo(this, QPoint(0, 0)).x() - 6;
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        PaintOverviewConnectors(dc, boxes, gridLeft);
    }

private:
    const std::map<int, QWidget*>& controls_;
};

} // namespace

CDialTableauRecap::CDialTableauRecap(MainFrame* frame, QWidget* parent) : CTarvaneDialog(parent), frame_(frame)
{
    setObjectName("CDialTableauRecap");
    setWindowTitle(Text(2350));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto* table = new OverviewPanel(controls_, this);
    top->addWidget(table, 1);
    auto* grid = new QGridLayout(table);
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(4);
    grid->setContentsMargins(14, 10, 14, 4);

    auto place = [&](QWidget* w, int id, int row, int column, int span) {
        controls_[id] = w;
        grid->addWidget(w, row, column, span, 1);
    };
    for (const Cell& c : kBoxes) {
        auto* box = new QLabel(Text(c.text), this);
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setAlignment(Qt::AlignCenter);
        box->setWordWrap(true);
        box->setFixedSize(130, 34);
        // The connectors run behind the boxes.
        box->setAutoFillBackground(true);
        place(box, c.id, c.row, c.column, c.rowSpan);
        grid->setAlignment(box, Qt::AlignVCenter);
    }
    for (const Cell& c : kMethods) {
        auto* cell = new QLabel(Text(c.text), this);
        cell->setWordWrap(true);
        cell->setFixedWidth(165);
        cell->setMinimumHeight(28);
        place(cell, c.id, c.row, c.column, c.rowSpan);
    }
    QFont heading("Arial");
    heading.setPixelSize(14);
    heading.setWeight(QFont::ExtraBold);
    heading.setUnderline(true);
    for (const Cell& c : kHeadings) {
        auto* l = new QLabel(Text(c.text), this);
        l->setFont(heading);
        l->setWordWrap(true);
        place(l, c.id, c.row, c.column, c.rowSpan);
    }
    for (const Launcher& l : kLaunchers) {
        auto* b = new QPushButton(QString::fromLatin1(l.name), this);
        b->setAutoDefault(false);
        if (QLayoutItem* shared = grid->itemAtPosition(l.row, l.column); shared != nullptr && shared->widget() != nullptr) {
            // A launcher beside the method of its cell.
            QWidget* method = shared->widget();
            grid->removeWidget(method);
            auto* cell = new QWidget(this);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            method->setParent(cell);
            method->setFixedWidth(70);
            row->addWidget(method);
            row->addWidget(b);
            grid->addWidget(cell, l.row, l.column, l.rowSpan, 1);
            controls_[l.id] = b;
        } else {
            place(b, l.id, l.row, l.column, l.rowSpan);
        }
        const int command = l.command;
        // The companion runs while the table stays open.
        connect(b, &QPushButton::clicked, this, [this, command] {
            if (frame_ != nullptr)
                frame_->LaunchCompanion(command);
        });
    }
    for (int row = 0; row < static_cast<int>(std::size(kChoiceRows)); ++row) {
        const int id = kChoiceRows[row];
        auto* b = new QPushButton(this);
        b->setFixedSize(30, 26);
        b->setAutoDefault(false);
        place(b, id, row + 1, 8, 1);
        connect(b, &QPushButton::clicked, this, [this, id] { OnChooseMode(id); });
    }
    auto* cancel = new QPushButton(Text(101), this);
    cancel->setAutoDefault(false);
    controls_[2] = cancel;
    // Below the table, so that it stays in sight when the table scrolls.
    auto* closing = new QHBoxLayout;
    closing->setContentsMargins(14, 0, 14, 10);
    closing->addStretch(1);
    closing->addWidget(cancel);
    top->addLayout(closing);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

QWidget* CDialTableauRecap::Control(int id) const
{
    const auto it = controls_.find(id);
    return it != controls_.end() ? it->second : nullptr;
}

void CDialTableauRecap::OnChooseMode(int button)
{
    if (!ApplyOverviewChoice(CurrentProject(), button))
        return;
    if (frame_ != nullptr) {
        frame_->RefreshFrameMenus();
        frame_->Document().SetModifiedFlag();
        frame_->update();
    }
    CTarvaneDialog::OnOK();
}
