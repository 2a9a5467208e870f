/*
 * Builds a dialog of numeric edits, ties each one by its control id to a text held in a
 * PartialFactorsCore, and copies text both ways between the two. The core is made from
 * g_ConfigSortie and the current project; ReadFields sends the edits to it and ShowFields writes
 * them back from it. A click on the check box and an OK both read the fields first, so that what
 * was typed reaches the core before anything is shown again or stored.
 */
#include "tarvane/dialogs/config/DialCoeffSecuPieu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialCoeffSecuPieu::CDialCoeffSecuPieu(QWidget* parent)
    : QDialog(parent), core_(std::make_unique<PartialFactorsCore>(g_ConfigSortie, CurrentProject()))
{
    setWindowTitle(T(3220));
    auto* top = new QVBoxLayout(this);
    impose_ = new QCheckBox(T(3221), this);
    impose_->setObjectName("2075");
    impose_->setChecked(core_->Imposed());
    top->addWidget(impose_);

    // A group of rows and columns of factor edits: cells[row][column] are control ids, 0 for none.
    auto group = [this, top](int titleId, std::vector<int> columns, std::vector<std::pair<int, std::vector<int>>> rows) {
        auto* box = new QGroupBox(T(titleId), this);
        auto* grid = new QGridLayout(box);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            auto* label = new QLabel(T(columns[c]), box);
            label->setWordWrap(true);
            grid->addWidget(label, 0, static_cast<int>(c) + 1);
        }
        int r = 1;
        for (const auto& [labelId, cells] : rows) {
            auto* label = new QLabel(T(labelId), box);
            grid->addWidget(label, r, 0);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                auto* edit = new QLineEdit(box);
                edit->setObjectName(QString::number(cells[c]));
                edit->setMaximumWidth(90);
                new NumericFieldFilter(edit, NumericSign::PositiveOnly);
                grid->addWidget(edit, r, static_cast<int>(c) + 1);
                edits_[cells[c]] = edit;
            }
            // This row is shown or hidden as a whole, so its label and its two edits are kept for
            // the loop at the end of the constructor: label 3227 with edits 2047 and 2049.
            if (labelId == 3227) {
                secondRow_[0] = label;
                secondRow_[1] = edits_[cells[0]];
                secondRow_[2] = edits_[cells[1]];
            }
            ++r;
        }
        top->addWidget(box);
    };
    // Row 0 of the grid holds the column titles and column 0 the row titles, so cells start at 1:
    // edit 2049, second cell of the second row, lands at row 2, column 2.
    group(3223, {3224, 3225}, {{3226, {2046, 2048}}, {3227, {2047, 2049}}});
    group(3228, {3229, 3230, 3231}, {{3232, {2059, 2061, 2065}}, {3233, {2060, 2062, 2066}}, {3234, {2063, 2064, 2067}}});
    group(3235, {3236, 3237}, {{3238, {2068, 2070}}, {3239, {2069, 2071}}});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(T(104), this);
    ok->setObjectName("1");
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialCoeffSecuPieu::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialCoeffSecuPieu::reject);
    connect(impose_, &QCheckBox::clicked, this, [this](bool on) {
        ReadFields();
        core_->SetImposed(on);
        ShowFields();
    });
    // The edits of a hidden row stay in edits_, so ReadFields and ShowFields still handle them.
    for (QWidget* w : secondRow_)
        w->setVisible(core_->SecondRowShown());
    ShowFields();
}

CDialCoeffSecuPieu::~CDialCoeffSecuPieu() = default;

void CDialCoeffSecuPieu::ReadFields()
{
    for (const auto& [id, edit] : edits_)
        core_->SetText(id, edit->text().toStdString());
}

void CDialCoeffSecuPieu::ShowFields()
{
    for (const auto& [id, edit] : edits_) {
        edit->setText(QString::fromStdString(core_->Text(id)));
        edit->setReadOnly(!core_->Imposed());
    }
}

void CDialCoeffSecuPieu::accept()
{
    ReadFields();
    const PartialFactorsCore::Stored stored = core_->Store(g_ConfigSortie);
    if (!stored.stored) {
        // The core names the refused field by its control id, which has to be a key of edits_. The
        // dialog stays open with that text selected.
        QLineEdit* bad = edits_[stored.focus];
        bad->setFocus();
        bad->selectAll();
        return;
    }
    QDialog::accept();
}
