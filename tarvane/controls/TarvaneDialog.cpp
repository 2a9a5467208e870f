#include "tarvane/controls/TarvaneDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

#include "tarvane/controls/DashboardRefresh.h"
#include "tarvane/model/TextTable.h"

CTarvaneDialog::CTarvaneDialog(QWidget* parent) : QDialog(parent) {}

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

NumericFieldFilter::NumericFieldFilter(QLineEdit* field, NumericSign sign)
    : QObject(field), field(field), sign(sign), accepted(field->text())
{
    connect(field, &QLineEdit::textEdited, this, &NumericFieldFilter::OnTextEdited);
    // The text to go back to: every text the field takes, typed or set by the dialog.
    connect(field, &QLineEdit::textChanged, this, [this] {
        if (!FilterNumericText(this->field->text().toStdString(), this->sign).refused)
            accepted = this->field->text();
    });
}

void NumericFieldFilter::OnTextEdited(const QString& text)
{
    if (inside)
        return;
    const FilteredNumericText filtered = FilterNumericText(text.toStdString(), sign);
    if (filtered.refused) {
        // The edit is refused whole (a key or a paste): the field keeps the text it had, caret and
        // all, and says what it takes. Dropping only the refused characters would show another
        // number than the one typed ("1e-7" as 17).
        const int caret = field->cursorPosition() - static_cast<int>(text.size() - accepted.size());
        inside = true;
        field->setText(accepted);
        field->setCursorPosition(std::clamp(caret, 0, static_cast<int>(accepted.size())));
        inside = false;
        QApplication::beep();
        const std::string why = FormatText(sign == NumericSign::AllowNegative ? TextId(45874) : TextId(45873),
                                           text.toStdString().c_str());
        lastRefusal = why;
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), QString::fromStdString(why), field);
        emit Refused();
        return;
    }
    if (filtered.text != text.toStdString()) {
        // Decimal commas become points, in place.
        const int caret = field->cursorPosition();
        inside = true;
        field->setText(QString::fromStdString(filtered.text));
        field->setCursorPosition(caret);
        inside = false;
    }
}
