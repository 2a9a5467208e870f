/*
 * Builds the dialog for the probabilistic approach: a list of values and deviations for one
 * sounding, the uniform and stone-column deviations, the two questions with their targets, and the
 * output law. The data live in core_, and the widgets show what it returns. Edited cells, the
 * chosen sounding and the questions reach core_ at once, while the line edits and the law wait for
 * UpdateData. Refill rebuilds the list whenever the sounding changes, and ShowUnits follows the
 * questions. Because of the early changes, OnCancel has to tell core_ before the dialog closes.
 */
#include "tarvane/dialogs/config/DialApprProba.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "tarvane/controls/XListCtrl.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

QString Named(int id)
{
    // Widgets are named by their control id in decimal, so control 1826 is found under the name
    // "1826".
    return QString::number(id);
}

const platform::Colour kValueBackground{190, 220, 250};
const platform::Colour kDeviationText{50, 200, 50};

} // namespace

CDialApprProba::CDialApprProba(QWidget* parent)
    : CTarvaneDialog(parent), core_(std::make_unique<ApprProbaCore>(CurrentProject()))
{
    setWindowTitle(T(1100));
    // core_ is created in the initializer list because the widgets below take their texts, sizes
    // and visibility from it.
    ApprProbaCore& core = *core_;
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    top->addLayout(upper, 1);

    auto label = [this](int id, int text, QWidget* owner) {
        auto* l = new QLabel(T(text), owner);
        l->setObjectName(Named(id));
        return l;
    };
    auto edit = [this](int id, QWidget* owner, bool readOnly) {
        auto* e = new QLineEdit(QString::fromStdString(core_->Text(id)), owner);
        e->setObjectName(Named(id));
        e->setMinimumWidth(60);
        e->setMaximumWidth(90);
        e->setReadOnly(readOnly);
        if (!readOnly)
            new NumericFieldFilter(e, NumericSign::AllowNegative);
        // Read-only fields are registered too, so UpdateData hands their unchanged text back to
        // core_ along with the typed ones.
        edits_[id] = e;
        return e;
    };

    // The list of the current sounding and the pile sounding number.
    auto* left = new QVBoxLayout;
    list_ = new CXListCtrl(this);
    list_->setObjectName(Named(1826));
    list_->SetControlId(1826);
    const bool wide = core.StoneColumns() || core.RigidInclusions();
    list_->setMinimumSize(wide ? 620 : 440, 260);
    {
        // Column 0 takes a sixth of the usable width (a tenth beside the many columns of stone
        // columns and inclusions), the others share the rest.
        const double usable = list_->minimumWidth() - 1.05 * list_->verticalScrollBar()->sizeHint().width();
        const int columns = core.ColumnCount();
        // For a 440 pixel list with a 16 pixel scroll bar, 423.2 are usable. With five columns the
        // first gets 70 and the others 88 each, after the fraction is cut off.
        const double first = usable * (wide ? 0.1 : 1.0 / 6.0);
        // The test avoids a division by zero when there is only the first column.
        const double other = columns > 1 ? (usable - first) / (columns - 1) : 0.0;
        // A column never narrower than its title.
        const QFontMetrics metrics(list_->font());
        int total = 0;
        for (int c = 0; c < columns; ++c) {
            const std::string title = GetText(core.HeaderText(c));
            const int width = std::max(static_cast<int>(c == 0 ? first : other),
                                       metrics.horizontalAdvance(QString::fromStdString(title)) + 16);
            list_->InsertColumn(c, title, controls::ColumnAlignment::Left, width);
            total += width;
        }
        // Long titles can make the columns wider than planned. The minimum width then grows with
        // their total plus the scroll bar, so that the columns still fit.
        list_->setMinimumWidth(std::max(list_->minimumWidth(),
                                        total + static_cast<int>(1.05 * list_->verticalScrollBar()->sizeHint().width()) + 4));
    }
    left->addWidget(list_, 1);
    auto* soundingRow = new QHBoxLayout;
    QLabel* soundingLabel = label(1902, 1927, this);
    sounding_ = new QSpinBox(this);
    sounding_->setObjectName(Named(1900));
    // The spin box counts from 1 and core_ from 0. The upper limit is at least 1, so the range
    // stays valid without any sounding.
    sounding_->setRange(1, std::max(core.SoundingCount(), 1));
    sounding_->setValue(core.SoundingIndex() + 1);
    soundingRow->addWidget(soundingLabel);
    soundingRow->addWidget(sounding_);
    soundingRow->addStretch(1);
    left->addLayout(soundingRow);
    soundingLabel->setVisible(core.SoundingShown());
    sounding_->setVisible(core.SoundingShown());
    // Connected after the first setValue, so that opening the dialog does not trigger a refill
    // before the rest is built.
    connect(sounding_, &QSpinBox::valueChanged, this, [this](int number) {
        core_->SelectSounding(number - 1);
        // The number is read back from core_, which decides the index in force. Without the
        // blocker, a corrected number would emit valueChanged again and run this handler inside
        // itself.
        const QSignalBlocker block(sounding_);
        sounding_->setValue(core_->SoundingIndex() + 1);
        Refill();
    });
    upper->addLayout(left, 1);

    // The uniform α and the stone-column groups.
    auto* right = new QVBoxLayout;
    auto* alphaBox = new QWidget(this);
    auto* alphaGrid = new QGridLayout(alphaBox);
    alphaGrid->setContentsMargins(0, 0, 0, 0);
    alphaGrid->addWidget(label(1119, core.AlphaLabel(), alphaBox), 1, 0);
    alphaGrid->addWidget(label(1120, 1131, alphaBox), 0, 1);
    alphaGrid->addWidget(label(1121, 1137, alphaBox), 0, 2);
    // The mean is a value of the sounding, edited there: shown, never typed here.
    alphaGrid->addWidget(edit(ApprProbaCore::kAlphaMean, alphaBox, true), 1, 1);
    alphaGrid->addWidget(edit(ApprProbaCore::kAlphaDeviation, alphaBox, false), 1, 2);
    alphaBox->setVisible(core.AlphaGroupShown());
    right->addWidget(alphaBox);

    auto* columnsBox = new QGroupBox(T(1129), this);
    columnsBox->setObjectName(Named(1281));
    auto* columnsGrid = new QGridLayout(columnsBox);
    // The arrays run in parallel: index k ties together a row's labels, its texts and the core's
    // mean and deviation fields. An entry added to one must be added to all, and the loop's count
    // raised.
    const int rowLabels[5] = {1274, 1282, 1285, 1288, 1291};
    const int rowTexts[5] = {1111, 1116, 1122, 1125, 1107};
    const int meanLabels[5] = {1275, 1283, 1286, 1289, 1292};
    const int deviationLabels[5] = {1276, 1284, 1287, 1290, 1293};
    for (int k = 0; k < 5; ++k) {
        // Each entry takes two grid rows, the name above its fields: k = 2 uses rows 4 and 5.
        const int row = 2 * k;
        QLabel* name = label(rowLabels[k], rowTexts[k], columnsBox);
        QLabel* mean = label(meanLabels[k], 1131, columnsBox);
        QLabel* deviation = label(deviationLabels[k], 1114, columnsBox);
        QLineEdit* meanEdit = edit(ApprProbaCore::kColumnMeans[k], columnsBox, true);
        QLineEdit* deviationEdit = edit(ApprProbaCore::kColumnDeviations[k], columnsBox, false);
        columnsGrid->addWidget(name, row, 0, 1, 2);
        columnsGrid->addWidget(mean, row + 1, 0);
        columnsGrid->addWidget(meanEdit, row + 1, 1);
        columnsGrid->addWidget(deviation, row + 1, 2);
        columnsGrid->addWidget(deviationEdit, row + 1, 3);
        // Only the first entry can be hidden by itself. The casts give the braced list a single
        // element type, which labels and line edits would not share.
        if (k == 0)
            for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(mean), static_cast<QWidget*>(deviation),
                               static_cast<QWidget*>(meanEdit), static_cast<QWidget*>(deviationEdit)})
                w->setVisible(core.DiameterRowShown());
    }
    columnsBox->setVisible(core.ColumnGroupShown());
    right->addWidget(columnsBox);
    right->addStretch(1);
    upper->addLayout(right);

    // Questions, targets and output law.
    auto question = [&](int boxId, int titleText, const int radioIds[4], const int radioTexts[4], QRadioButton** radios,
                        int query, int staticId, int targetId, int unitId, QLabel*& unit) {
        auto* box = new QGroupBox(T(titleText), this);
        box->setObjectName(Named(boxId));
        auto* layout = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (int k = 0; k < 4; ++k) {
            radios[k] = new QRadioButton(T(radioTexts[k]), box);
            // The button's id in the group is its index, 0 to 3, which is also the value of the
            // query; the click handlers store it unchanged.
            radios[k]->setObjectName(Named(radioIds[k]));
            radios[k]->setChecked(query == k);
            group->addButton(radios[k], k);
            layout->addWidget(radios[k]);
        }
        auto* targetRow = new QHBoxLayout;
        targetRow->addWidget(label(staticId, 1130, box));
        targetRow->addWidget(edit(targetId, box, false));
        // The unit label goes out through the reference parameter into the dialog's member, which
        // ShowUnits needs later.
        unit = new QLabel(box);
        unit->setObjectName(Named(unitId));
        unit->setMinimumWidth(40);
        targetRow->addWidget(unit);
        targetRow->addStretch(1);
        layout->addLayout(targetRow);
        return std::make_pair(box, group);
    };
    // Control ids and text ids are separate numberings: 1134 names the first bearing button here
    // but is also the text of the first output law below.
    const int bearingIds[4] = {1134, 1135, 1136, 1137};
    const int bearingTexts[4] = {1117, 1118, 1105, 1106};
    const int settlementIds[4] = {1127, 1128, 1130, 1132};
    const int settlementTexts[4] = {1119, 1120, 1132, 1133};
    auto [bearingBox, bearingGroup] = question(1572, 1103, bearingIds, bearingTexts, bearing_, core.bearingQuery, 1574,
                                               ApprProbaCore::kBearingTarget, 1140, bearingUnit_);
    auto [settlementBox, settlementGroup] =
        question(1355, 1104, settlementIds, settlementTexts, settlement_, core.settlementQuery, 1356,
                 ApprProbaCore::kSettlementTarget, 1133, settlementUnit_);
    // The field must already exist: looking up a missing id with the index operator would add a
    // null pointer instead.
    edits_[ApprProbaCore::kBearingTarget]->setEnabled(core.BearingTargetEnabled());
    // idClicked comes from clicks, not from setChecked, so presetting the buttons changes nothing
    // in core_. The units are read again because they can depend on the question.
    connect(bearingGroup, &QButtonGroup::idClicked, this, [this](int k) {
        core_->bearingQuery = k;
        ShowUnits();
    });
    connect(settlementGroup, &QButtonGroup::idClicked, this, [this](int k) {
        core_->settlementQuery = k;
        ShowUnits();
    });
    auto* questions = new QHBoxLayout;
    questions->addWidget(bearingBox);
    questions->addWidget(settlementBox);
    top->addLayout(questions);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label(1573, 1115, this));
    law_ = new QComboBox(this);
    law_->setObjectName(Named(1138));
    // The order of the texts is the stored code of the law: outputLaw is the list index, 0 to 2.
    // Reordering them would change the meaning of saved values.
    for (int id : {1134, 1135, 1136})
        law_->addItem(T(id));
    law_->setCurrentIndex(core.outputLaw);
    bottom->addWidget(law_);
    bottom->addSpacing(20);
    bottom->addWidget(label(1571, 1108, this));
    bottom->addStretch(1);
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName(Named(1010));
    // Qt lets an auto-default button take the Enter key. With this off for both buttons, Enter is
    // left to keyPressEvent.
    cancel->setAutoDefault(false);
    auto* ok = new QPushButton(T(104), this);
    ok->setObjectName(Named(1009));
    ok->setAutoDefault(false);
    bottom->addWidget(cancel);
    bottom->addWidget(ok);
    top->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &CDialApprProba::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDialApprProba::OnCancel);
    connect(list_, &CXListCtrl::Notify, this, &CDialApprProba::OnNotify);

    // These come last because they need the unit labels and the list's columns.
    ShowUnits();
    Refill();
}

CDialApprProba::~CDialApprProba()
{
    // core_ is destroyed before the base class deletes the child widgets. A signal sent by a child
    // during that deletion would reach a handler that uses core_ after its end.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CDialApprProba::ShowUnits()
{
    bearingUnit_->setText(QString::fromStdString(core_->BearingUnit()));
    settlementUnit_->setText(QString::fromStdString(core_->SettlementUnit()));
}

void CDialApprProba::Refill()
{
    controls::ListModel& model = list_->Model();
    model.DeleteAllItems();
    const int rows = core_->RowCount();
    const int columns = core_->ColumnCount();
    for (int r = 0; r < rows; ++r) {
        // Inserting the row also fills column 0, so the inner loop starts at 1.
        model.InsertItem(r, core_->CellText(r, 0), platform::Colour::black(), kValueBackground);
        for (int c = 1; c < columns; ++c) {
            model.SetItemText(r, c, core_->CellText(r, c));
            // Deviations stand out as green on white, and cells open for editing are found among
            // them alone. core_ decides this cell by cell, so a deviation may still be locked.
            if (core_->DeviationColumn(c)) {
                model.SetItemColors(r, c, kDeviationText, platform::Colour::white());
                if (core_->Editable(r, c))
                    model.SetEdit(r, c);
            } else {
                model.SetItemColors(r, c, platform::Colour::black(), kValueBackground);
            }
        }
    }
    // The rows were changed directly in the model, so the list is told once at the end rather than
    // for each cell.
    list_->ModelChanged();
}

void CDialApprProba::OnNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    // Only the end of an edit counts, and column 0 is never edited.
    if (n.code != WM_XLISTCTRL_EDIT_END || n.row < 0 || n.column < 1)
        return;
    // A text that is no number keeps the value it replaced; a number shows as it is stored.
    core_->CellEdited(n.row, n.column, list_->GetItemText(n.row, n.column), list_->Model().Column(n.column).title);
    list_->SetItemText(n.row, n.column, core_->CellText(n.row, n.column));
}

bool CDialApprProba::UpdateData(bool save)
{
    // Nothing is loaded here, since the constructor has already filled the widgets.
    if (!save)
        return true;
    for (const auto& [id, e] : edits_)
        core_->SetText(id, e->text().toStdString());
    core_->outputLaw = law_->currentIndex();
    // All texts and the law must be in core_ before Ok checks them; the questions are there since
    // their clicks.
    const ApprProbaCore::Finished finished = core_->Ok();
    if (!finished.closed) {
        // The focus moves only if the reported id is one of the line edits; with another id it
        // stays where it is.
        if (auto it = edits_.find(finished.focus); it != edits_.end()) {
            it->second->setFocus();
            it->second->selectAll();
        }
        return false;
    }
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return true;
}

void CDialApprProba::OnOK()
{
    CTarvaneDialog::OnOK();
    // OnOK of the base class can leave the dialog open after a fault, so the parent is repainted
    // only once the result is accepted.
    if (result() == QDialog::Accepted && parentWidget() != nullptr)
        parentWidget()->update();
}

void CDialApprProba::OnCancel()
{
    // Cell edits went into core_ as they were made, so it is told of the cancel before the dialog
    // closes.
    core_->Cancel();
    CTarvaneDialog::OnCancel();
}

void CDialApprProba::keyPressEvent(QKeyEvent* event)
{
    // Enter in the list edits its cells; it closes the dialog only from elsewhere.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (list_->isAncestorOf(focusWidget()) || list_->hasFocus()))
        return;
    // A cell's editor is a child of the list, which is why the test above covers the list's
    // descendants as well as the list itself. Other keys, and Enter elsewhere, go on to the base
    // class.
    CTarvaneDialog::keyPressEvent(event);
}
