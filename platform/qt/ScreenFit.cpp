#include "platform/qt/ScreenFit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// A title bar and thin borders, as the common window managers draw them.
constexpr QMargins kTypicalFrame(4, 30, 4, 4);
// The scroll area that takes a window's content when it cannot shrink to the screen.
constexpr char kScrolledContent[] = "screenFitContent";
// The panel of the closing buttons below (or beside) the scrolled content.
constexpr char kButtonPanel[] = "screenFitButtons";
// A combo box that makes its window too wide shows this many characters (its list all of them).
constexpr int kNarrowComboCharacters = 16;
// The least size a list or table is brought down to before its window scrolls.
constexpr QSize kListLeast(240, 120);
// The filter that fits the program's windows, a child of the application object.
constexpr char kFitterName[] = "screenFitWindows";
// Set on a window fitted with the typical frame, until it is active and its real frame known.
constexpr char kFrameToCheck[] = "screenFitFrameToCheck";

bool fitting = false; // a fit in progress resizes the window: no second fit from its resize

bool IsFittedWindow(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default: // menus, tooltips, splash screens, the desktop
        return false;
    }
}

QScreen* ScreenOf(const QWidget* window)
{
    // Qt places a dialog over its parent before it shows: where it stands is where it opens.
    if (QScreen* screen = QGuiApplication::screenAt(window->geometry().center()))
        return screen;
    if (const QWidget* parent = window->parentWidget())
        return parent->window()->screen();
    return window->screen();
}

QSize Room(const QRect& available, const QMargins& frame)
{
    return QSize(std::max(available.width() - frame.left() - frame.right(), 1),
                 std::max(available.height() - frame.top() - frame.bottom(), 1));
}

bool Within(const QSize& size, const QSize& room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

// The least size the window's content takes (a minimum of the window's own, set for its title,
// is not counted: it gives way to the screen).
QSize ContentMinimum(QWidget* window)
{
    // A control that changed its size asked its panel (a group box) to lay itself out again: done
    // now, so that the window's layout counts the panel as it has become.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window->layout()) {
        layout->activate();
        return layout->totalMinimumSize();
    }
    // Controls placed by hand: the window needs the rectangle they cover.
    const QRect covered = window->childrenRect();
    return covered.isEmpty() ? QSize() : QSize(covered.right() + 1, covered.bottom() + 1);
}

bool IsHorizontal(const QBoxLayout* box)
{
    return box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
}

// What a part of a window holds: buttons, and controls that are neither buttons nor their captions
// (fields, lists, pictures).
struct Holds {
    int buttons = 0;
    int others = 0;
};

void Count(QLayoutItem* item, Holds& holds)
{
    if (QWidget* widget = item->widget()) {
        if (qobject_cast<QPushButton*>(widget) != nullptr || qobject_cast<QDialogButtonBox*>(widget) != nullptr)
            ++holds.buttons;
        else if (widget->metaObject() == &QWidget::staticMetaObject && widget->layout() != nullptr)
            Count(widget->layout(), holds); // a plain panel: what it holds
        else if (qobject_cast<QLabel*>(widget) == nullptr && qobject_cast<QCheckBox*>(widget) == nullptr)
            ++holds.others;
    } else if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            Count(layout->itemAt(i), holds);
    }
}

Holds CountIn(QLayoutItem* item)
{
    Holds holds;
    Count(item, holds);
    return holds;
}

int LastShownItem(const QLayout* layout)
{
    for (int i = layout->count() - 1; i >= 0; --i)
        if (layout->itemAt(i)->spacerItem() == nullptr && !layout->itemAt(i)->isEmpty())
            return i;
    return -1;
}

// Puts an item taken out of one layout into another, which owns it from then on.
void Move(QLayoutItem* item, QBoxLayout* to)
{
    if (QLayout* layout = item->layout()) {
        layout->setParent(nullptr);
        to->addLayout(layout);
    } else {
        to->addItem(item);
    }
}

// Takes the window's closing part out of its top layout: a button box anywhere in it; else, in a
// column, its last part when it holds buttons and is short (the row of OK, Annuler… perhaps with
// an option or two beside them); in a row, its last part when that is a column of buttons only;
// in a grid, its last row when that holds buttons (and perhaps captions). `beside` tells a column
// of buttons.
QLayoutItem* TakeButtons(QLayout* top, int roomHeight, bool& beside)
{
    beside = false;
    auto* box = qobject_cast<QBoxLayout*>(top);
    auto* grid = qobject_cast<QGridLayout*>(top);
    for (int i = 0; i < top->count(); ++i)
        if (qobject_cast<QDialogButtonBox*>(top->itemAt(i)->widget()) != nullptr) {
            if (grid != nullptr) {
                int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                beside = rowSpan > 1 && columnSpan == 1;
            } else {
                beside = box != nullptr && IsHorizontal(box);
            }
            return top->takeAt(i);
        }
    if (box != nullptr) {
        const int last = LastShownItem(box);
        if (last <= 0)
            return nullptr;
        const Holds holds = CountIn(box->itemAt(last));
        if (holds.buttons == 0)
            return nullptr;
        if (IsHorizontal(box)) {
            if (holds.others > 0)
                return nullptr;
            beside = true;
        } else if (box->itemAt(last)->minimumSize().height() > roomHeight / 3) {
            return nullptr;
        }
        return box->takeAt(last);
    }
    if (grid != nullptr) {
        struct Placed {
            int index, column;
        };
        std::vector<Placed> lastRow;
        int bottom = -1;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            bottom = std::max(bottom, row + rowSpan - 1);
        }
        Holds holds;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            if (row + rowSpan - 1 != bottom)
                continue;
            if (row != bottom) // a part reaching down from above: no row of its own
                return nullptr;
            Count(grid->itemAt(i), holds);
            lastRow.push_back({i, column});
        }
        if (holds.buttons == 0 || holds.others > 0 || lastRow.size() == static_cast<std::size_t>(grid->count()))
            return nullptr;
        std::vector<std::pair<int, QLayoutItem*>> taken; // by column
        std::sort(lastRow.begin(), lastRow.end(), [](const Placed& a, const Placed& b) { return a.index > b.index; });
        for (const Placed& p : lastRow)
            taken.emplace_back(p.column, grid->takeAt(p.index));
        std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        auto* strip = new QHBoxLayout;
        if (taken.front().first > 0 || (taken.front().second->alignment() & Qt::AlignRight))
            strip->addStretch(1);
        for (const auto& [column, item] : taken)
            Move(item, strip);
        return strip;
    }
    return nullptr;
}

// The window's row of closing buttons, buttons only (it may be broken into lines).
QBoxLayout* ButtonRow(QWidget* window)
{
    QLayoutItem* item = nullptr;
    if (auto* panel = window->findChild<QWidget*>(kButtonPanel, Qt::FindDirectChildrenOnly)) {
        item = panel->layout()->itemAt(0);
    } else if (auto* top = qobject_cast<QBoxLayout*>(window->layout()); top != nullptr && !IsHorizontal(top)) {
        if (const int last = LastShownItem(top); last > 0)
            item = top->itemAt(last);
    }
    auto* row = item != nullptr ? qobject_cast<QBoxLayout*>(item->layout()) : nullptr;
    if (row == nullptr || !IsHorizontal(row))
        return nullptr;
    const Holds holds = CountIn(row);
    return holds.buttons > 0 && holds.others == 0 ? row : nullptr;
}

// A row of buttons wider than the screen goes on as many lines as it needs; after a stretch (the
// closing buttons, kept to the right), a line starts with one too.
bool BreakButtonRow(QWidget* window, int width)
{
    QBoxLayout* row = ButtonRow(window);
    if (row == nullptr)
        return false;
    const QMargins margins = window->layout()->contentsMargins();
    const int limit = width - margins.left() - margins.right();
    if (row->minimumSize().width() <= limit)
        return false;
    const int spacing = std::max(row->spacing(), 0);
    std::vector<QLayoutItem*> items;
    while (row->count() > 0)
        items.push_back(row->takeAt(0));
    row->setDirection(QBoxLayout::TopToBottom);
    auto* line = new QHBoxLayout;
    int used = 0;
    bool afterStretch = false;
    for (QLayoutItem* item : items) {
        if (QSpacerItem* spacer = item->spacerItem(); spacer != nullptr && (spacer->expandingDirections() & Qt::Horizontal)) {
            line->addItem(item);
            afterStretch = true;
            continue;
        }
        const int w = item->isEmpty() ? 0 : item->sizeHint().width();
        if (used > 0 && w > 0 && used + spacing + w > limit) {
            row->addLayout(line);
            line = new QHBoxLayout;
            used = 0;
            if (afterStretch)
                line->addStretch(1);
        }
        Move(item, line);
        if (w > 0)
            used += (used > 0 ? spacing : 0) + w;
    }
    row->addLayout(line);
    window->layout()->invalidate();
    return true;
}

// Combo boxes as wide as their longest choice give way: they show the first characters of the
// choice, their list still shows every choice whole.
bool NarrowCombos(QWidget* window)
{
    bool narrowed = false;
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (combo->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon || combo->minimumWidth() > 0)
            continue;
        const int before = combo->minimumSizeHint().width();
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(kNarrowComboCharacters);
        // The combo keeps the least width it worked out before: the narrow one is set.
        const int narrow = combo->sizeHint().width();
        if (narrow < before) {
            combo->setMinimumWidth(narrow);
            narrowed = true;
        }
    }
    if (narrowed && window->layout() != nullptr)
        window->layout()->invalidate();
    return narrowed;
}

// Lists and tables made as large as their columns give way, the largest first, down to a useful
// least size: they scroll within themselves, the fields beside them stay in sight. One that does
// not make the window smaller (a list on a page of tabs beside a larger one) keeps its size.
bool ShrinkLists(QWidget* window, const QSize& room)
{
    std::vector<QAbstractScrollArea*> lists;
    for (QAbstractScrollArea* list : window->findChildren<QAbstractScrollArea*>())
        if (list->objectName() != QLatin1String(kScrolledContent) &&
            (list->minimumWidth() > kListLeast.width() || list->minimumHeight() > kListLeast.height()))
            lists.push_back(list);
    std::stable_sort(lists.begin(), lists.end(), [](const QAbstractScrollArea* a, const QAbstractScrollArea* b) {
        return a->minimumWidth() * a->minimumHeight() > b->minimumWidth() * b->minimumHeight();
    });
    bool shrunk = false;
    for (QAbstractScrollArea* list : lists) {
        const QSize needed = ContentMinimum(window);
        const QSize excess = (needed - room).expandedTo(QSize(0, 0));
        if (excess.isNull())
            break;
        const QSize before = list->minimumSize();
        QSize after = before;
        if (excess.width() > 0 && before.width() > kListLeast.width())
            after.setWidth(std::max(kListLeast.width(), before.width() - excess.width()));
        if (excess.height() > 0 && before.height() > kListLeast.height())
            after.setHeight(std::max(kListLeast.height(), before.height() - excess.height()));
        if (after == before)
            continue;
        list->setMinimumSize(after);
        const QSize now = ContentMinimum(window);
        if (now.width() < needed.width() || now.height() < needed.height())
            shrunk = true;
        else
            list->setMinimumSize(before);
    }
    return shrunk;
}

// A window fixed at a size larger than the screen becomes resizable, down to what its content needs.
void ReleaseFixedSize(QWidget* window, const QSize& room)
{
    if (window->minimumSize() != window->maximumSize() || Within(window->maximumSize(), room))
        return;
    if (QLayout* layout = window->layout(); layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize)
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The window's content goes into a scroll area; its closing buttons stay outside it, below or
// beside. False when the window's content stays as it is (a main window, one already scrolling).
bool ScrollContent(QWidget* window, int roomHeight)
{
    if (qobject_cast<QMainWindow*>(window) != nullptr || window->findChild<QScrollArea*>(kScrolledContent, Qt::FindDirectChildrenOnly))
        return false;
    auto* content = new QWidget;
    QLayout* old = window->layout();
    QLayoutItem* buttons = nullptr;
    bool beside = false;
    QMargins margins(9, 9, 9, 9);
    int spacing = 6;
    if (old != nullptr) {
        buttons = TakeButtons(old, roomHeight, beside);
        margins = old->contentsMargins();
        spacing = std::max(old->spacing(), 0);
        if (auto* grid = qobject_cast<QGridLayout*>(old))
            spacing = std::max(grid->verticalSpacing(), 0);
        content->setLayout(old); // the layout and the controls in it move over
    } else {
        // Controls placed by hand keep their places in a panel of the window's size.
        const QSize size = window->size();
        const QObjectList children = window->children();
        for (QObject* child : children)
            if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow())
                widget->setParent(content);
        content->setMinimumSize(size);
    }
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(kScrolledContent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    QBoxLayout* outer = beside ? static_cast<QBoxLayout*>(new QHBoxLayout(window)) : new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll, 1);
    if (buttons != nullptr) {
        auto* panel = new QWidget(window);
        panel->setObjectName(kButtonPanel);
        auto* panelLayout = new QVBoxLayout(panel);
        if (beside)
            panelLayout->setContentsMargins(spacing, margins.top(), margins.right(), margins.bottom());
        else
            panelLayout->setContentsMargins(margins.left(), spacing, margins.right(), margins.bottom());
        if (QLayout* layout = buttons->layout()) {
            layout->setParent(nullptr);
            panelLayout->addLayout(layout);
        } else {
            if (QWidget* widget = buttons->widget())
                panelLayout->addWidget(widget);
            delete buttons;
        }
        outer->addWidget(panel);
        panel->show();
    }
    content->show();
    scroll->show();
    return true;
}

// The size of a window whose content scrolls: all of its content where the room allows, with
// a scroll bar only in the direction where it does not.
QSize ScrolledSize(QWidget* window, const QSize& room)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto* scroll = window->findChild<QScrollArea*>(kScrolledContent, Qt::FindDirectChildrenOnly);
    const auto* panel = window->findChild<QWidget*>(kButtonPanel, Qt::FindDirectChildrenOnly);
    const bool beside = qobject_cast<QHBoxLayout*>(window->layout()) != nullptr;
    const QSize content = scroll->widget()->sizeHint();
    const QSize buttons = panel != nullptr ? panel->sizeHint() : QSize(0, 0);
    const QSize space = beside ? room - QSize(buttons.width(), 0) : room - QSize(0, buttons.height());
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    bool across = content.width() > space.width();
    const bool down = content.height() > space.height() - (across ? bar : 0);
    across = across || (down && content.width() + bar > space.width());
    const QSize shown = content + QSize(down ? bar : 0, across ? bar : 0);
    return beside ? QSize(shown.width() + buttons.width(), std::max(shown.height(), buttons.height()))
                  : QSize(std::max(shown.width(), buttons.width()), shown.height() + buttons.height());
}

QRect FrameOf(const QWidget* window, const QMargins& frame)
{
    return window->geometry().marginsAdded(frame);
}

void Fit(QWidget* window, const QRect& available, const QMargins& frame)
{
    const bool wasFitting = fitting;
    fitting = true;
    const QSize room = Room(available, frame);
    // Laid out at its own size, or at one its code or the user gave it.
    const bool sizedByHand = window->testAttribute(Qt::WA_Resized);
    QSize wanted = window->size();
    ReleaseFixedSize(window, room);
    // Too wide: a long row of buttons goes on two lines, long combo boxes and large lists give way;
    // too high, large lists give way. Only then does the content scroll.
    bool changed = false;
    if (ContentMinimum(window).width() > room.width()) {
        changed = BreakButtonRow(window, room.width());
        if (ContentMinimum(window).width() > room.width())
            changed = NarrowCombos(window) || changed;
    }
    if (!Within(ContentMinimum(window), room))
        changed = ShrinkLists(window, room) || changed;
    if (changed && !sizedByHand)
        wanted = window->sizeHint();
    if (!Within(ContentMinimum(window), room) && ScrollContent(window, room.height()) && !sizedByHand)
        wanted = ScrolledSize(window, room);
    if (QLayout* layout = window->layout()) {
        layout->activate();
        // Texts that wrap (a caption on three lines) need the height they take at the window's
        // width, which a window's first size does not count.
        if (!sizedByHand && layout->hasHeightForWidth())
            wanted.setHeight(std::max(wanted.height(), layout->totalHeightForWidth(std::min(wanted.width(), room.width()))));
    }
    if (!Within(window->minimumSize(), room))
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QSize size = wanted.boundedTo(room).expandedTo(window->minimumSize());
        QPoint at = window->geometry().topLeft();
        const int left = available.left() + frame.left(), top = available.top() + frame.top();
        at.setX(std::clamp(at.x(), left, std::max(left, available.right() + 1 - frame.right() - size.width())));
        at.setY(std::clamp(at.y(), top, std::max(top, available.bottom() + 1 - frame.bottom() - size.height())));
        if (window->geometry() != QRect(at, size))
            window->setGeometry(QRect(at, size));
    }
    fitting = wasFitting;
}

class WindowFitter : public QObject {
public:
    explicit WindowFitter(QObject* parent) : QObject(parent) { setObjectName(kFitterName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show: {
            if (event->spontaneous() || delivering_.contains(watched) || !IsFittedWindow(window))
                return false;
            // The window's own show handling comes first (it may build its content or size
            // itself there); the window is fitted after it and before it appears.
            delivering_.insert(watched);
            QPointer<QWidget> alive(window);
            QCoreApplication::sendEvent(watched, event);
            delivering_.remove(watched);
            if (alive != nullptr && alive->isVisible()) {
                FitToScreen(alive);
                alive->setProperty(kFrameToCheck, true);
            }
            return true;
        }
        case QEvent::WindowActivate:
            if (window->property(kFrameToCheck).toBool()) {
                // The window manager has framed the window by now: fitted again with its real frame.
                window->setProperty(kFrameToCheck, QVariant());
                if (window->windowHandle() != nullptr && !window->windowHandle()->frameMargins().isNull())
                    if (QScreen* screen = ScreenOf(window); screen != nullptr && !screen->availableGeometry().contains(window->frameGeometry()))
                        FitToScreen(window);
            }
            return false;
        case QEvent::Resize:
            // A window that grows past the screen as it is used (a part shown, a list filled) is
            // fitted again, once the change is over.
            if (!fitting && !event->spontaneous() && window->isVisible() && IsFittedWindow(window) &&
                !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                if (QScreen* screen = ScreenOf(window);
                    screen != nullptr && !screen->availableGeometry().contains(FrameOf(window, FrameAllowance(window)))) {
                    QPointer<QWidget> later(window);
                    QTimer::singleShot(0, this, [later] {
                        if (later != nullptr && later->isVisible())
                            FitToScreen(later);
                    });
                }
            return false;
        default:
            return false;
        }
    }

private:
    QSet<QObject*> delivering_;
};

} // namespace

QMargins FrameAllowance(const QWidget* window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QWindow* handle = window->windowHandle(); handle != nullptr && !handle->frameMargins().isNull())
        return handle->frameMargins();
    return kTypicalFrame;
}

void FitWindowsToScreen()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->findChild<QObject*>(kFitterName, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    app->installEventFilter(new WindowFitter(app));
}

void FitToScreen(QWidget* window)
{
    if (QScreen* screen = ScreenOf(window))
        FitToScreen(window, screen->availableGeometry());
}

void FitToScreen(QWidget* window, const QRect& available)
{
    Fit(window, available, FrameAllowance(window));
}

} // namespace platform
