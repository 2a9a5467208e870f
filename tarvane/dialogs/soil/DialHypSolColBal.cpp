/*
 * Edits a water table flag and its level through a HypSolColBalCore built on the current project.
 * OnOK copies both widgets into the core and asks it to finish; the dialog closes when the core
 * agrees, and otherwise keeps the text selected for correction. The core's elevation mode changes
 * the label and the signs accepted.
 */
#include "tarvane/dialogs/soil/DialHypSolColBal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialHypSolColBal::CDialHypSolColBal(QWidget* parent)
    : CTarvaneDialog(parent), core_(std::make_unique<HypSolColBalCore>(CurrentProject()))
{
    setWindowTitle(T(2230));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    water_ = new QCheckBox(T(core_->ElevationMode() ? 37244 : 2231), this);
    water_->setObjectName(QString::number(HypSolColBalCore::kWaterTable));
    water_->setChecked(core_->waterTable);
    depth_ = new QLineEdit(QString::fromStdString(core_->waterText), this);
    depth_->setObjectName(QString::number(HypSolColBalCore::kWaterDepth));
    depth_->setMaximumWidth(110);
    // An elevation may lie below the zero level, so a minus sign is allowed there; a depth is
    // entered as a positive number.
    new NumericFieldFilter(depth_, core_->ElevationMode() ? NumericSign::AllowNegative : NumericSign::PositiveOnly);
    row->addWidget(water_);
    row->addWidget(depth_);
    top->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* finish = new QPushButton(T(104), this);
    finish->setObjectName("1");
    finish->setDefault(true);
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    buttons->addWidget(finish);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(finish, &QPushButton::clicked, this, &CDialHypSolColBal::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDialHypSolColBal::OnCancel);
    depth_->setFocus();
}

void CDialHypSolColBal::OnOK()
{
    // Finish() takes no argument, so the widgets must be copied into the core before the call.
    core_->waterTable = water_->isChecked();
    core_->waterText = depth_->text().toStdString();
    if (!core_->Finish().closed) {
        depth_->setFocus();
        depth_->selectAll();
        return;
    }
    EndDialogAndRefresh(QDialog::Accepted);
}
