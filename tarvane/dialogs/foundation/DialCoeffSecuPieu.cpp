/*
 * Shows a modal dialog where safety coefficients in three groups can be imposed by hand or only
 * looked at. The widgets hold no state of their own: typing goes straight to the core as text, and
 * ShowFields writes the core's texts back into the fields. The check box switches the core between
 * the two modes and then triggers that refresh. OK closes the dialog only if the core's Finish
 * agrees, and RunCoeffSecuPieu copies the resulting configuration to the caller only after that.
 */
#include "tarvane/dialogs/foundation/DialCoeffSecuPieu.h"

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

QLabel* Label(QWidget* parent, int control, int text)
{
    auto* label = new QLabel(T(text), parent);
    label->setObjectName(QString::number(control));
    return label;
}

using C = CoeffSecuPieuCore;

// Serves both as the maximum width of a field and as the wrapping width of the column labels, so
// the height computed for a label fits the column it heads.
constexpr int kFieldWidth = 110;

} // namespace

CDialCoeffSecuPieu::CDialCoeffSecuPieu(const CConfigSortie& config, QWidget* parent)
    : QDialog(parent), core_(std::make_unique<CoeffSecuPieuCore>(CurrentProject(), config))
{
    setWindowTitle(T(TextId(3220)));
    auto* top = new QVBoxLayout(this);
    impose_ = new QCheckBox(T(TextId(3221)), this);
    impose_->setObjectName("2075");
    impose_->setChecked(core_->Imposed());
    top->addWidget(impose_);

    // A group: its column labels on the first row, then one row label and its fields per row.
    struct Column {
        int control, text;
    };
    struct Row {
        int control, text;
        std::vector<int> fields;
    };
    // Row 0 and column 0 of the grid hold the labels, so field c of row r lands in cell (r + 1, c
    // + 1). For example kRd2Traction, second field of the second row, is in cell (2, 2).
    const auto group = [&](int control, int text, const std::vector<Column>& columns, const std::vector<Row>& rows) {
        auto* box = new QGroupBox(T(text), this);
        box->setObjectName(QString::number(control));
        auto* grid = new QGridLayout(box);
        for (size_t c = 0; c < columns.size(); ++c) {
            QLabel* label = Label(box, columns[c].control, columns[c].text);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            // A wrapped label is given the height of its lines at the width of a field, which the
            // layout alone underestimates for three lines.
            label->setMinimumWidth(kFieldWidth);
            label->setMinimumHeight(label->fontMetrics()
                                        .boundingRect(QRect(0, 0, kFieldWidth, 1000), Qt::AlignCenter | Qt::TextWordWrap,
                                                      label->text())
                                        .height());
            grid->addWidget(label, 0, static_cast<int>(c) + 1);
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            QLabel* label = Label(box, rows[r].control, rows[r].text);
            grid->addWidget(label, static_cast<int>(r) + 1, 0);
            // ShowFields hides this label together with its two fields, so the row must exist
            // before the first call.
            if (rows[r].control == 2051)
                secondRow_ = label;
            for (size_t c = 0; c < rows[r].fields.size(); ++c) {
                const int id = rows[r].fields[c];
                auto* edit = new QLineEdit(box);
                edit->setObjectName(QString::number(id));
                edit->setMaximumWidth(kFieldWidth);
                new NumericFieldFilter(edit, NumericSign::PositiveOnly);
                // The id is captured by value because the loop variable is gone by the time the
                // user types.
                connect(edit, &QLineEdit::textChanged, this,
                        [this, id](const QString& text) { core_->SetText(id, text.toStdString()); });
                edits_[id] = edit;
                grid->addWidget(edit, static_cast<int>(r) + 1, static_cast<int>(c) + 1);
            }
        }
        grid->setColumnStretch(0, 1);
        top->addWidget(box);
    };
    group(2074, TextId(3223), {{2040, TextId(3224)}, {2041, TextId(3225)}},
          {{2050, TextId(3226), {C::kRd1Compression, C::kRd1Traction}},
           {2051, TextId(3227), {C::kRd2Compression, C::kRd2Traction}}});
    group(2038, TextId(3228), {{2043, TextId(3229)}, {2000, TextId(3230)}, {2045, TextId(3231)}},
          {{2052, TextId(3232), {C::kBDurable, C::kBAccidental, C::kBSeismic}},
           {2053, TextId(3233), {C::kSDurable, C::kSAccidental, C::kSSeismic}},
           {2054, TextId(3234), {C::kStDurable, C::kStAccidental, C::kStSeismic}}});
    group(2055, TextId(3235), {{2058, TextId(3236)}, {2057, TextId(3237)}},
          {{2072, TextId(3238), {C::kCrCharacteristic, C::kCrQuasiPermanent}},
           {2073, TextId(3239), {C::kCrtCharacteristic, C::kCrtQuasiPermanent}}});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(T(TextId(104)), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(T(TextId(101)), this);
    cancel->setObjectName("2");
    // Enter pressed while Cancel has the focus still goes to OK, the default button.
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialCoeffSecuPieu::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialCoeffSecuPieu::reject);
    // Connected after the initial setChecked, so opening the dialog does not call SetImposed. The
    // core must switch first, since ShowFields reads both the mode and the texts from it.
    connect(impose_, &QCheckBox::toggled, this, [this](bool checked) {
        core_->SetImposed(checked);
        ShowFields();
    });
    ShowFields();
}

void CDialCoeffSecuPieu::ShowFields()
{
    const bool second = core_->ShowsSecondModelRow();
    secondRow_->setVisible(second);
    edits_[C::kRd2Compression]->setVisible(second);
    edits_[C::kRd2Traction]->setVisible(second);
    const bool imposed = core_->Imposed();
    for (const auto& [id, edit] : edits_) {
        // Read-only blocks typing but not setText, so the values stay visible when they are not
        // imposed.
        edit->setReadOnly(!imposed);
        const QSignalBlocker quiet(edit); // showing a value is no typing: nothing is stored
        edit->setText(QString::fromStdString(core_->Text(id)));
    }
}

void CDialCoeffSecuPieu::accept()
{
    // On refusal the dialog stays open with the text of the field named by the core selected,
    // ready to be overtyped. That focus value must be the id of a field built in the constructor.
    const CoeffSecuPieuCore::Finished finished = core_->Finish();
    if (!finished.closed) {
        QLineEdit* bad = edits_[finished.focus];
        bad->setFocus();
        bad->selectAll();
        return;
    }
    QDialog::accept();
}

// Returns true only after OK; on Cancel the assignment is skipped and the function returns false.
bool RunCoeffSecuPieu(CConfigSortie& config, QWidget* parent)
{
    CDialCoeffSecuPieu dialog(config, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    config = dialog.Config();
    return true;
}
