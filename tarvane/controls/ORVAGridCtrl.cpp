#include "tarvane/controls/ORVAGridCtrl.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "platform/core/NumberText.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/model/Projet.h"

namespace {

QString NumberText(double value)
{
    return QString::fromStdString(platform::StringPrintf("%.10g", value));
}

// The header of a grid with column groups: a grouped column draws its own caption on the lower
// half, and each group's caption is drawn once across its visible columns on the upper half.
class GroupedHeader : public QHeaderView {
public:
    explicit GroupedHeader(CORVAGridCtrl* grid) : QHeaderView(Qt::Horizontal, grid), grid(grid) {}

protected:
    const CORVAGridCtrl::HeaderGroup* GroupOf(int logical) const
    {
        for (const auto& g : grid->HeaderGroups())
            if (logical >= g.first && logical <= g.last)
                return &g;
        return nullptr;
    }
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        if (GroupOf(logical) == nullptr) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        QRect lower = rect;
        lower.setTop(rect.top() + rect.height() / 2);
        QHeaderView::paintSection(painter, lower, logical);
    }
    void paintEvent(QPaintEvent* event) override
    {
        QHeaderView::paintEvent(event);
        QPainter painter(viewport());
        for (const auto& g : grid->HeaderGroups()) {
            int left = -1, right = -1;
            for (int c = g.first; c <= g.last && c < count(); ++c) {
                if (isSectionHidden(c))
                    continue;
                const int x = sectionViewportPosition(c);
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x + sectionSize(c));
            }
            if (left < 0)
                continue;
            QStyleOptionHeader option;
            initStyleOption(&option);
            option.rect = QRect(left, 0, right - left, height() / 2);
            option.text = g.caption;
            option.textAlignment = Qt::AlignCenter;
            option.section = g.first;
            option.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

private:
    CORVAGridCtrl* grid;
};

} // namespace

// ----- CORVAGridCtrl

void CORVAGridCtrl::SetHeaderGroups(const std::vector<HeaderGroup>& groups)
{
    headerGroups = groups;
    if (dynamic_cast<GroupedHeader*>(horizontalHeader()) == nullptr) {
        // Installed before the columns are sized: a new header starts with default section sizes.
        auto* header = new GroupedHeader(this);
        header->setSectionsClickable(true);
        header->setHighlightSections(true);
        header->setDefaultAlignment(Qt::AlignCenter);
        setHorizontalHeader(header);
        // A group's caption is centred across its columns: a scroll moves the pixels of the header
        // and paints only the strip it uncovers, which would draw a second caption beside the old
        // one ("Inerties  Inert"). The whole header is painted again instead.
        QWidget* captions = header->viewport();
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, captions, [captions] { captions->update(); });
        connect(header, &QHeaderView::sectionResized, captions, [captions] { captions->update(); });
    }
    SetHeaderLineCount(std::max(headerLines, 2));
    horizontalHeader()->viewport()->update();
}

CORVAGridCtrl::CORVAGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new CORVAGridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    SetHeaderLineCount(1);
}

void CORVAGridCtrl::SetHeaderLineCount(int lines)
{
    headerLines = std::max(lines, 1);
    const int line = fontMetrics().height() + 6;
    horizontalHeader()->setFixedHeight(line * headerLines);
}

void CORVAGridCtrl::WidenColumnsToHeaders()
{
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* header = horizontalHeaderItem(c);
        if (header == nullptr || isColumnHidden(c))
            continue; // a hidden column keeps its width for when it shows
        int needed = 0;
        for (const QString& line : header->text().split('\n'))
            needed = std::max(needed, metrics.horizontalAdvance(line) + 16);
        if (columnWidth(c) < needed)
            setColumnWidth(c, needed);
    }
}

void CORVAGridCtrl::WidenButtonColumnsToValues()
{
    const QFontMetrics metrics = fontMetrics();
    for (int c = 0; c < columnCount(); ++c) {
        int needed = 0;
        for (int r = 0; r < rowCount(); ++r) {
            const QTableWidgetItem* cell = item(r, c);
            if (cell == nullptr || cell->type() != CGPIntertieButtonsItem::kType)
                continue;
            // The value's room is the cell less the button and the text margins (TextRect).
            const QRect probe(0, 0, 1000, rowHeight(r));
            const int spare = probe.width() - CGPIntertieButtonsItem::TextRect(probe).width();
            needed = std::max(needed, metrics.horizontalAdvance(cell->text()) + spare + 2);
        }
        if (needed > columnWidth(c))
            setColumnWidth(c, needed);
    }
}

QTableWidgetItem* CORVAGridCtrl::CreateNumberItem(double value)
{
    auto* item = new QTableWidgetItem;
    item->setData(kGridNumberRole, value);
    item->setData(Qt::DisplayRole, NumberText(value));
    return item;
}

bool CORVAGridCtrl::ItemNumber(const QTableWidgetItem* item, double& value)
{
    if (!item)
        return false;
    const QVariant number = item->data(kGridNumberRole);
    if (number.isValid()) {
        value = number.toDouble();
        return true;
    }
    return ParseCellNumber(item->text().toStdString(), value);
}

void CORVAGridCtrl::RefillAfterEdit(std::function<void()> refill)
{
    if (committing == 0) {
        Refill(refill);
        return;
    }
    pendingRefill = std::move(refill);
    RefillLater();
}

void CORVAGridCtrl::RefillLater()
{
    // Posted, not run here: the view may still hold indexes of the rows (a key that moves the cell
    // cursor closes the editor on its way and then moves to the cell it had found).
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (state() != EditingState)
                RunPendingRefill();
        },
        Qt::QueuedConnection);
}

void CORVAGridCtrl::Refill(const std::function<void()>& refill)
{
    const int row = currentRow();
    const int column = currentColumn();
    refill();
    if (row >= 0 && column >= 0 && rowCount() > 0 && columnCount() > 0) {
        setCurrentCell(std::min(row, rowCount() - 1), std::min(column, columnCount() - 1));
        KeepCurrentShown();
    }
}

int CORVAGridCtrl::ShownColumn(int column, int step) const
{
    for (int c = column; c >= 0 && c < columnCount(); c += step)
        if (!isColumnHidden(c))
            return c;
    return -1;
}

void CORVAGridCtrl::KeepCurrentShown()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !isColumnHidden(current.column()))
        return;
    int column = ShownColumn(current.column(), 1);
    if (column < 0)
        column = ShownColumn(current.column(), -1);
    if (column < 0)
        return;
    // The cursor Qt placed on a hidden cell (a focus taken with no cell current) is no selection of
    // the user's: moved without selecting, a "Supprimer la sélection" still finds nothing to delete.
    const bool selected = selectionModel()->isSelected(current);
    selectionModel()->setCurrentIndex(model()->index(current.row(), column),
                                      selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
}

void CORVAGridCtrl::SelectAfterDelete(int row, int column)
{
    if (row < 0 || rowCount() == 0 || columnCount() == 0)
        return;
    int shown = ShownColumn(std::clamp(column, 0, columnCount() - 1), 1);
    if (shown < 0)
        shown = ShownColumn(std::clamp(column, 0, columnCount() - 1), -1);
    if (shown >= 0)
        setCurrentCell(std::min(row, rowCount() - 1), shown, QItemSelectionModel::ClearAndSelect);
}

int CORVAGridCtrl::FirstSelectedRow() const
{
    int first = -1;
    for (const QTableWidgetSelectionRange& r : selectedRanges())
        if (first < 0 || r.topRow() < first)
            first = r.topRow();
    return first;
}

void CORVAGridCtrl::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    KeepCurrentShown();
}

bool CORVAGridCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // What is typed into a column the grid does not show would be stored unseen (a Fy under a
    // strip footing becomes a real load once the footing is square).
    if (index.isValid() && isColumnHidden(index.column()))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void CORVAGridCtrl::RunPendingRefill()
{
    if (!pendingRefill)
        return;
    const std::function<void()> refill = std::move(pendingRefill);
    pendingRefill = nullptr;
    Refill(refill);
}

void CORVAGridCtrl::commitData(QWidget* editor)
{
    ++committing;
    QTableWidget::commitData(editor);
    --committing;
}

void CORVAGridCtrl::EndEdit(QWidget* editor)
{
    commitData(editor);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (pendingRefill)
        RefillLater();
}

void CORVAGridCtrl::keyPressEvent(QKeyEvent* event)
{
    KeepCurrentShown(); // the key goes to the cell the user sees
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        if (current.isValid())
            edit(current);
        return;
    }
    if (event->key() == Qt::Key_Down && current.isValid() && current.row() == rowCount() - 1) {
        // The value being typed on the last row is kept before the dialog adds the next row.
        if (QWidget* editor = state() == EditingState ? indexWidget(current) : nullptr)
            EndEdit(editor);
        const int row = current.row();
        const int column = current.column();
        QTimer::singleShot(0, this, [this, row, column] { emit InsertNewRecord(controlId, row, column); });
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CORVAGridCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    const bool wasMoving = movingCurrent;
    movingCurrent = true;
    QTableWidget::currentChanged(current, previous);
    movingCurrent = wasMoving;
}

void CORVAGridCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex current = currentIndex();
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (pendingRefill)
        RefillLater();
    // A close that comes from the cell cursor moving (arrow keys, a click, the program) leaves the
    // cursor where it went; Enter and Tab move it from the cell that was edited.
    if (!current.isValid() || movingCurrent)
        return;
    int row = current.row();
    int column = current.column();
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        row = std::min(row + 1, rowCount() - 1); // Enter: one row down
    else if (hint == QAbstractItemDelegate::EditNextItem)
        column = ShownColumn(column + 1, 1); // Tab: the next shown column right
    else if (hint == QAbstractItemDelegate::EditPreviousItem)
        column = ShownColumn(column - 1, -1);
    setCurrentCell(row, column >= 0 ? column : current.column());
    KeepCurrentShown();
}

bool CORVAGridCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // The caret keys stay inside the number being edited until they reach its end.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_End;
        const bool backward = key->key() == Qt::Key_Left || key->key() == Qt::Key_Home;
        if ((forward || backward) && !(key->modifiers() & Qt::ShiftModifier)) {
            if (edit->hasSelectedText()) {
                edit->setCursorPosition(forward ? static_cast<int>(edit->text().size()) : 0);
                edit->deselect();
                return true;
            }
            const bool atEdge = forward ? edit->cursorPosition() >= edit->text().size() : edit->cursorPosition() == 0;
            if (atEdge) {
                // At the end of the text the key moves to the neighbouring cell.
                const QModelIndex current = currentIndex();
                EndEdit(edit);
                const int column = ShownColumn(current.column() + (forward ? 1 : -1), forward ? 1 : -1);
                setCurrentCell(current.row(), column >= 0 ? column : current.column());
                return true;
            }
            return false;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

// ----- Cells

QTableWidgetItem* CreateOptionGridItem(const int& index, const std::vector<std::string>& options)
{
    auto* item = new QTableWidgetItem;
    QStringList kept;
    QVariantList data;
    for (const auto& option : options) {
        const QString text = QString::fromStdString(option);
        if (kept.contains(text))
            continue; // an option equal to one already added is offered once
        data.push_back(static_cast<int>(kept.size()));
        kept.push_back(text);
    }
    item->setData(kGridOptionsRole, kept);
    item->setData(kGridOptionDataRole, data);
    if (index >= 0 && index < static_cast<int>(options.size()))
        item->setText(QString::fromStdString(options[static_cast<std::size_t>(index)]));
    return item;
}

CGPIntertieButtonsItem::CGPIntertieButtonsItem(const double& value, int kind, int pileIndex)
    : QTableWidgetItem(kType), kind(kind), pileIndex(pileIndex)
{
    setData(kGridNumberRole, value);
    setData(Qt::DisplayRole, NumberText(value));
}

QRect CGPIntertieButtonsItem::ButtonRect(const QRect& cell)
{
    const int side = cell.height();
    return QRect(cell.right() + 1 - 2 * side, cell.top(), 2 * side, side);
}

QRect CGPIntertieButtonsItem::TextRect(const QRect& cell)
{
    constexpr int kMargin = 3; // the text margin of the other cells
    const int right = std::max(ButtonRect(cell).left() - kMargin, cell.left() + kMargin);
    return QRect(QPoint(cell.left() + kMargin, cell.top()), QPoint(right - 1, cell.bottom()));
}

void CGPIntertieButtonsItem::OnClickButton()
{
    if (pileIndex < 0 || pileIndex >= g_GroupePieux.nNbPieux ||
        pileIndex >= static_cast<int>(g_GroupePieux.vPieux.size()))
        return;
    const CFondationProf& pile = g_GroupePieux.vPieux[static_cast<std::size_t>(pileIndex)];
    double value = 0.0;
    switch (kind) {
    case kIw: pile.ComputeInertiaIw(value); break;
    case kIv: pile.ComputeInertiaIv(value); break;
    case kIt: pile.ComputeTorsionIt(value); break;
    default: value = 0.0; break;
    }
    setData(kGridNumberRole, value);
    setData(Qt::DisplayRole, NumberText(value));
}

// ----- Delegate

namespace {
bool IsButtonCell(const QModelIndex& index)
{
    const auto* grid = qobject_cast<const QTableWidget*>(index.model() ? index.model()->parent() : nullptr);
    const QTableWidgetItem* item = grid ? grid->item(index.row(), index.column()) : nullptr;
    return item && item->type() == CGPIntertieButtonsItem::kType;
}
} // namespace

QString CORVAGridDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.typeId() == QMetaType::Double)
        return NumberText(value.toDouble());
    return QStyledItemDelegate::displayText(value, locale);
}

QWidget* CORVAGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const QStringList options = index.data(kGridOptionsRole).toStringList();
    if (!options.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false); // chosen, never typed
        combo->addItems(options);
        return combo;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (index.data(kGridNumberRole).isValid())
        new NumericFieldFilter(edit, NumericSign::AllowNegative);
    if (auto* grid = qobject_cast<CORVAGridCtrl*>(this->parent()))
        edit->installEventFilter(grid);
    (void)option;
    return edit;
}

void CORVAGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // The value is typed beside the button, which stays in view and at hand.
    if (IsButtonCell(index)) {
        QRect room = editor->geometry();
        room.setRight(CGPIntertieButtonsItem::ButtonRect(option.rect).left() - 1);
        editor->setGeometry(room);
    }
}

void CORVAGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(std::max(combo->findText(index.data(Qt::DisplayRole).toString()), 0));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(index.data(Qt::DisplayRole).toString());
        edit->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CORVAGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText(), Qt::DisplayRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        if (index.data(kGridNumberRole).isValid()) {
            double value = 0.0;
            if (!ParseCellNumber(edit->text().toStdString(), value)) {
                // Not a number ("-", "1e", nothing): the cell keeps its value and the user is told,
                // with the message of the dialogs' fields naming the column. Told once the editor is
                // closed: a message box taking the focus from an editor being closed would close it
                // a second time.
                const std::string column =
                    model->headerData(index.column(), Qt::Horizontal).toString().simplified().toStdString();
                QTimer::singleShot(0, model, [column] { controls::ReportNotANumberIn(column); });
                return;
            }
            model->setData(index, value, kGridNumberRole);
            model->setData(index, NumberText(value), Qt::DisplayRole);
            return;
        }
        model->setData(index, edit->text(), Qt::DisplayRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void CORVAGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!IsButtonCell(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's face (background, selection, focus) across the whole cell; the value in the room
    // left of the button, elided when it does not fit there: centred across the whole cell, the
    // button would hide a short value and the middle of a long one.
    QStyleOptionViewItem face(option);
    initStyleOption(&face, index);
    const QString value = face.text;
    face.text.clear();
    const QWidget* widget = face.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &face, painter, widget);
    const QRect room = CGPIntertieButtonsItem::TextRect(option.rect);
    if (room.width() > 0) {
        const QPalette::ColorGroup group = !(face.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (face.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        painter->save();
        painter->setFont(face.font);
        painter->setPen(face.palette.color(group, (face.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                        : QPalette::Text));
        painter->drawText(room, static_cast<int>(face.displayAlignment),
                          face.fontMetrics.elidedText(value, Qt::ElideRight, room.width()));
        painter->restore();
    }
    const QRect button = CGPIntertieButtonsItem::ButtonRect(option.rect).adjusted(1, 1, -1, -1);
    painter->save();
    const QPalette& pal = option.palette;
    painter->fillRect(button, pal.color(QPalette::Button));
    painter->setPen(pal.color(QPalette::Light));
    painter->drawLine(button.topLeft(), button.topRight());
    painter->drawLine(button.topLeft(), button.bottomLeft());
    painter->setPen(pal.color(QPalette::Shadow));
    painter->drawLine(button.bottomLeft(), button.bottomRight());
    painter->drawLine(button.topRight(), button.bottomRight());
    // A small calculator: the value is computed from the section.
    const QRect body(button.center().x() - 5, button.center().y() - 6, 10, 12);
    painter->setPen(pal.color(QPalette::ButtonText));
    painter->drawRect(body);
    painter->fillRect(QRect(body.left() + 2, body.top() + 2, 7, 3), pal.color(QPalette::ButtonText));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            painter->fillRect(QRect(body.left() + 2 + 3 * c, body.top() + 7 + 3 * r, 1, 1), pal.color(QPalette::ButtonText));
    painter->restore();
}

bool CORVAGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress && IsButtonCell(index)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (CGPIntertieButtonsItem::ButtonRect(option.rect).contains(mouse->position().toPoint())) {
            auto* grid = qobject_cast<QTableWidget*>(model->parent());
            if (auto* item = grid ? static_cast<CGPIntertieButtonsItem*>(grid->item(index.row(), index.column())) : nullptr)
                item->OnClickButton();
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
