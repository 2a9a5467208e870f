#include "tarvane/controls/TarvaneDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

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

NumericFieldFilter::NumericFieldFilter(QLineEdit* field, NumericSign sign) : QObject(field), field(field), sign(sign)
{
    connect(field, &QLineEdit::textEdited, this, &NumericFieldFilter::OnTextEdited);
}

void NumericFieldFilter::OnTextEdited(const QString& text)
{
    if (inside)
        return;
    const std::string typed = text.toStdString();
    const FilteredNumericText filtered = FilterNumericText(typed, sign);
    if (filtered.text != typed) {
        inside = true;
        // Keep the caret where it was, less the characters dropped before it.
        const int caret = field->cursorPosition();
        const std::string before = text.left(caret).toStdString();
        const int kept = static_cast<int>(FilterNumericText(before, sign).text.size());
        field->setText(QString::fromStdString(filtered.text));
        field->setCursorPosition(std::min(kept, static_cast<int>(filtered.text.size())));
        inside = false;
    }
    if (filtered.refused) {
        QApplication::beep();
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                           QString::fromStdString(GetText(sign == NumericSign::AllowNegative ? TextId(41203) : TextId(41202))), field);
        emit Refused();
    }
}
