#include "tarvane/controls/TarvaneDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

#include "tarvane/controls/DashboardRefresh.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/model/TextTable.h"
#include "platform/core/VisibleText.h"

CTarvaneDialog::CTarvaneDialog(QWidget* parent) : QDialog(parent)
{
    InstallFieldNames();
}

namespace {

QString LabelWords(const QLabel* label)
{
    QString text = label->text();
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text = text.chopped(1).trimmed();
    return text;
}

const QLabel* ShownLabel(QLayoutItem* item)
{
    const auto* label = item != nullptr ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label != nullptr && !label->isHidden() && !LabelWords(label).isEmpty() ? label : nullptr;
}

// The label before `field` in `layout` or in a layout nested in it; found tells whether the field
// stands in it at all.
const QLabel* LabelBefore(const QLayout* layout, const QWidget* field, bool& found)
{
    found = false;
    if (layout == nullptr)
        return nullptr;
    const int at = layout->indexOf(field);
    if (at < 0) {
        for (int i = 0; i < layout->count(); ++i)
            if (const QLayout* inner = layout->itemAt(i)->layout()) {
                const QLabel* label = LabelBefore(inner, field, found);
                if (found)
                    return label;
            }
        return nullptr;
    }
    found = true;
    if (const auto* form = qobject_cast<const QFormLayout*>(layout))
        return qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(field)));
    if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        for (int c = column - 1; c >= 0; --c)
            if (const QLabel* label = ShownLabel(grid->itemAtPosition(row, c)))
                return label;
        return nullptr;
    }
    if (const auto* box = qobject_cast<const QBoxLayout*>(layout)) {
        // In a row, the nearest label before the field; in a column, the one just above it.
        const bool row = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
        for (int i = at - 1; i >= 0; --i) {
            if (const QLabel* label = ShownLabel(box->itemAt(i)))
                return label;
            if (!row)
                break;
        }
    }
    return nullptr;
}

// The field of control id `control` in the window the user is in: the modal dialog, else the
// active window, else a shown window holding it; a shown field first (the pages of a dialog may
// reuse an id).
const QWidget* FindField(int control)
{
    const QString name = QString::number(control);
    std::vector<QWidget*> windows{QApplication::activeModalWidget(), QApplication::activeWindow()};
    if (QWidget* focus = QApplication::focusWidget())
        windows.push_back(focus->window());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows.push_back(w);
    for (const QWidget* window : windows) {
        if (window == nullptr)
            continue;
        const QWidget* hidden = nullptr;
        for (const QWidget* w : window->findChildren<QWidget*>(name)) {
            if (qobject_cast<const QLabel*>(w) != nullptr)
                continue;
            if (w->isVisible())
                return w;
            if (hidden == nullptr)
                hidden = w;
        }
        if (hidden != nullptr)
            return hidden;
    }
    return nullptr;
}

} // namespace

std::string FieldLabel(const QWidget* field)
{
    if (field == nullptr)
        return {};
    for (const QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field && !LabelWords(label).isEmpty())
            return LabelWords(label).toStdString();
    for (const QWidget* parent = field->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        bool found = false;
        if (const QLabel* label = LabelBefore(parent->layout(), field, found))
            return LabelWords(label).toStdString();
        if (found)
            break;
    }
    return {};
}

void InstallFieldNames()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    controls::SetFieldNames([](int control) { return FieldLabel(FindField(control)); });
}

void CTarvaneDialog::showEvent(QShowEvent* event)
{
    FitToTitle(this);
    QDialog::showEvent(event);
}

QPushButton* AddDialogButton(QWidget* dialog, int id, const QString& text, QBoxLayout* row)
{
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    if (row != nullptr)
        row->addWidget(button);
    return button;
}

bool CTarvaneDialog::UpdateData(bool)
{
    return true;
}

void CTarvaneDialog::OnOK()
{
    if (UpdateData(true))
        QDialog::done(QDialog::Accepted);
    controls::RefreshDashboard();
}

void CTarvaneDialog::OnCancel()
{
    RestoreOpeningState();
    settled_ = true;
    QDialog::done(QDialog::Rejected);
    controls::RefreshDashboard();
}

void CTarvaneDialog::EndDialogAndRefresh(int result)
{
    if (!settled_)
        RestoreOpeningState();
    settled_ = true;
    QDialog::done(result);
    controls::RefreshDashboard();
}

NumericFieldFilter::NumericFieldFilter(QLineEdit* field, NumericSign sign) : QValidator(field), field(field), sign(sign)
{
    field->setValidator(this);
    InstallFieldNames();
}

QValidator::State NumericFieldFilter::validate(QString& input, int&) const
{
    const FilteredNumericText filtered = FilterNumericText(input.toStdString(), sign);
    if (filtered.refused) {
        // The edit is refused whole (a key or a paste): the field undoes it, keeping its text and
        // caret, and signals nothing. Dropping only the refused characters would show another number
        // than the one typed ("1e-7" as 17). The user is told what the field takes; a text the
        // dialog itself puts in a field it has not given the focus says nothing.
        if (field->hasFocus()) {
            QApplication::beep();
            lastRefusal = FormatText(sign == NumericSign::AllowNegative ? TextId(45874) : TextId(45873),
                                     platform::VisibleText(input.toStdString()).c_str());
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), QString::fromStdString(lastRefusal),
                               field);
            emit Refused();
        }
        return Invalid;
    }
    // Decimal commas become points, in place (one character for one: the caret stays). Every text
    // taken is Acceptable: a number half typed ("1.", "-", "2e") is the field's own check's when read.
    if (filtered.text != input.toStdString())
        input = QString::fromStdString(filtered.text);
    return Acceptable;
}
