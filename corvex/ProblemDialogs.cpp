/*
 * Lets the user edit the data of a problem, with one main dialog for each of the three modes and
 * smaller dialogs opened from them. A main dialog edits a working copy and writes to the problem
 * when it is accepted, except for an imported title block, which goes there at once. Before a
 * smaller dialog opens, the fields of its parent are read and stored in that copy, because row
 * counts and units come from it. Numbers pass from field text through a shared reader that names
 * and focuses a refused field, and then into single-precision records.
 */
#include "corvex/ProblemDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

#include "corvex/CarDocument.h"
#include "corvex/CommonDialogs.h"
#include "corvex/EngineDecks.h"
#include "corvex/FiveRowWidget.h"
#include "corvex/NumberFields.h"
#include "corvex/ProgramTexts.h"
#include "corvex/UnitSystems.h"
#include "corvex/ValidateProblem.h"
#include "engines/piles/PileGroupCap.h"
#include "engines/piles/PileSettlement.h"
#include "platform/qt/FileNames.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/WindowTitle.h"

namespace corvex {
namespace {

// Largest pile length divided by station spacing that the bending pile dialog accepts, the limit
// included: a 25 m pile may have a spacing of 0.1 m (250 increments) but not of 0.05 m (500).
constexpr int kMaxIncrementsInDialog = 250;

// The shortest text that reads back as the same single-precision value, so that a dialog
// confirmed without a change stores exactly what it showed (six digits would round 1234567 to
// 1234570), written with its digits as the sheet writes them (an inertia of 2010620 cm4, not
// 2.01062e+06): the same digits with the point moved read back as the same value.
QString Number(double v)
{
    const float target = static_cast<float>(v);
    // For 1234567, six digits read back as 1234570, which differs, so the loop goes on; seven
    // digits read back equal and are kept. A value such as 0.5 already stops at six, where %g
    // drops the useless zeros.
    for (int digits = 6; digits < 9; ++digits) {
        const std::string text = platform::StringPrintf("%.*g", digits, static_cast<double>(target));
        float back = 0.f;
        if (platform::ParseFloat(text, back) && back == target) return QString::fromStdString(platform::WithoutExponents(text));
    }
    // Nine significant digits tell any two single-precision values apart, so this last form needs
    // no reading back.
    return QString::fromStdString(platform::WithoutExponents(platform::StringPrintf("%.9g", static_cast<double>(target))));
}

void Warn(const std::string& text) { platform::ShowMessage(text, platform::MessageIcon::Warning); }

// A text of the language files, filled with a whole number where it takes one.
QString Text(int id) { return QString::fromStdString(platform::LookUpMessageText(id)); }
QString Text(int id, int n) { return QString::fromStdString(Say(id, n)); }
QString Text(int id, const QString& s) { return QString::fromStdString(Say(id, s.toStdString())); }

// A refused field is named and takes the focus, its text selected for the correction.
void RefuseField(QLineEdit* field, const QString& name, const std::string& why)
{
    // An empty `why` selects the general text for a field that holds no number, filled with the
    // field's name. A caller with a more exact reason passes the finished sentence.
    Warn(why.empty() ? platform::FormatChecked(platform::LookUpMessageText(kDialogFieldNotANumberText), name.toStdString()) : why);
    field->setFocus();
    field->selectAll();
}

// The number in a field, read the same whatever the locale, a decimal comma as a point. A
// text that is no finite number a single-precision record can hold is refused.
bool ReadNumber(QLineEdit* field, const QString& name, double& value, bool emptyIsZero = false)
{
    const std::string text = field->text().trimmed().toStdString();
    // Only a caller that asks for it gets 0 from an empty field; otherwise the empty text goes to
    // the parser like any other. On refusal `value` is left as it was.
    if (text.empty() && emptyIsZero) {
        value = 0.0;
        return true;
    }
    double v = 0.0;
    if (ParseFieldNumber(text, v)) {
        value = v;
        return true;
    }
    RefuseField(field, name, {});
    return false;
}

// A value whose conversion to the engine's units leaves the range of a float is refused too.
bool CheckConverted(QLineEdit* field, const QString& name, double converted)
{
    // A typed 1e37 fits a float and passes ReadNumber, but with a unit factor of 1000 it becomes
    // 1e40, beyond the largest float (about 3.4e38). The product therefore needs a test of its own
    // before it is narrowed.
    if (IsStorableNumber(converted)) return true;
    RefuseField(field, name, platform::FormatChecked(platform::LookUpMessageText(kDialogFieldBeyondText), name.toStdString()));
    return false;
}

// Reads a whole number between `low` and `high`, both included. On refusal the message gives the
// two bounds, the field takes the focus and `value` stays unchanged, so callers can stop at once
// without undoing anything.
bool ReadCount(QLineEdit* field, int low, int high, const std::string& what, int& value)
{
    int v = 0;
    if (!platform::ParseInt(field->text().trimmed().toStdString(), v) || v < low || v > high) {
        Warn(platform::FormatChecked(platform::LookUpMessageText(kDialogFieldNotACountText), what, low, high));
        field->setFocus();
        field->selectAll();
        return false;
    }
    value = v;
    return true;
}

// Makes a button that Enter does not press. Qt gives push buttons in a dialog the auto-default
// property, so without this line Enter in a number field could open a sub-dialog or delete rows
// instead of confirming.
QPushButton* PlainButton(const QString& text)
{
    auto* b = new QPushButton(text);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// ---------------------------------------------------------------- lateral reaction

CDialReactionLaterale::CDialReactionLaterale(CorvexProblem& working, QWidget* parent)
    : QDialog(parent), working_(working), saved_(std::make_unique<CTableProfondeur>())
{
    setWindowTitle(Text(kReactionTitleText));
    platform::FitToTitleAndLayout(this);
    const int s = working.UnitSystem;
    // The depth table is kept in engine units. Typed values are multiplied by these factors on the
    // way in (OnUpdate) and stored ones divided by them on the way out (Fill, OnRowClicked); a new
    // column needs both directions.
    depthFactor_ = ToEngine(s, Quantity::Length);
    lengthFactor_ = ToEngine(s, Quantity::Length);
    khFactor_ = ToEngine(s, Quantity::ReactionModulus);
    puFactor_ = ToEngine(s, Quantity::Pressure);
    const QString lengthUnit = UnitLabel(s, Quantity::Length);
    const QString khUnit = UnitLabel(s, Quantity::ReactionModulus);
    const QString puUnit = UnitLabel(s, Quantity::Pressure);

    list_ = new QTableWidget(0, 4);
    list_->setHorizontalHeaderLabels({Text(kDepthHeadText, lengthUnit), QString("Y (%1)").arg(lengthUnit),
                                      QString("Kh (%1)").arg(khUnit), QString("Pu (%1)").arg(puUnit)});
    // Whole rows are selected because OnDeleteSelection asks for selectedRows(), which reports a
    // row only when all its cells are selected.
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The cells cannot be edited in place: they show rounded figures in user units, and changes go
    // through the fields below and the update button.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list_->verticalHeader()->setVisible(false);
    list_->setMinimumSize(460, 260);
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { OnRowClicked(row); });

    from_ = new QLineEdit;
    to_ = new QLineEdit;
    y_ = new QLineEdit;
    kh_ = new QLineEdit;
    pu_ = new QLineEdit;
    givenY_ = new QCheckBox;
    givenKh_ = new QCheckBox;
    givenPu_ = new QCheckBox;
    // Typing a value means it is to be applied; the dialog's own filling does not.
    const std::pair<QLineEdit*, QCheckBox*> pairs[] = {{y_, givenY_}, {kh_, givenKh_}, {pu_, givenPu_}};
    for (const auto& [edit, given] : pairs) {
        QCheckBox* box = given; // a lambda captures a variable, not a structured binding (clang 14)
        connect(edit, &QLineEdit::textEdited, box, [box] { box->setChecked(true); });
    }

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(Text(kDepthFromToLabelText, lengthUnit)), 0, 0);
    form->addWidget(from_, 0, 1);
    form->addWidget(to_, 0, 2);
    form->addWidget(new QLabel(Text(kDisplacementLabelText, lengthUnit)), 1, 0);
    form->addWidget(y_, 1, 1);
    form->addWidget(givenY_, 1, 2);
    form->addWidget(new QLabel(Text(kReactionModulusLabelText, khUnit)), 2, 0);
    form->addWidget(kh_, 2, 1);
    form->addWidget(givenKh_, 2, 2);
    form->addWidget(new QLabel(Text(kUltimatePressureLabelText, puUnit)), 3, 0);
    form->addWidget(pu_, 3, 1);
    form->addWidget(givenPu_, 3, 2);
    auto* update = PlainButton(Text(kUpdateText));
    auto* removeSelection = PlainButton(Text(kDeleteSelectionText));
    auto* removeAll = PlainButton(Text(kDeleteAllText));
    connect(update, &QPushButton::clicked, this, &CDialReactionLaterale::OnUpdate);
    connect(removeSelection, &QPushButton::clicked, this, &CDialReactionLaterale::OnDeleteSelection);
    connect(removeAll, &QPushButton::clicked, this, &CDialReactionLaterale::OnDeleteAll);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(update);
    buttons->addWidget(removeSelection);
    buttons->addWidget(removeAll);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(OkCancel(this));
    // Tab runs through the fields in the order they were made: from, to, Y, Kh, pu.

    saved_->CopyFrom(working_.DepthTable);
    from_->setText("0");
    to_->setText("0");
    y_->setText("0");
    kh_->setText("0");
    pu_->setText("0");
    Fill();
}

// Rebuilds the list from the depth table after each change. List row i is table row i, and
// OnRowClicked and OnDeleteSelection use a list row directly as a table index, so the list must
// not be sorted or filtered on its own.
void CDialReactionLaterale::Fill()
{
    const CTableProfondeur& t = working_.DepthTable;
    // Going through zero rows discards the old items, and the selection with them, before the new
    // rows are made.
    list_->setRowCount(0);
    list_->setRowCount(t.Count());
    const QBrush lightBlue(QColor(190, 220, 250));
    for (int i = 0; i < t.Count(); ++i) {
        const DepthRow& r = t.Row(i);
        // A row whose two bounds are equal is a single depth and shows one number; otherwise it
        // shows both, as "2 - 3.5". Three significant digits are for display only: 12.345 appears
        // as 12.3 while the table keeps its full value.
        const std::string depth = r.DepthFrom == r.DepthTo
                                      ? platform::StringPrintf("%.3g", r.DepthFrom / depthFactor_)
                                      : platform::StringPrintf("%.3g - %.3g", r.DepthFrom / depthFactor_,
                                                               r.DepthTo / depthFactor_);
        auto* first = new QTableWidgetItem(QString::fromStdString(depth));
        first->setBackground(lightBlue);
        first->setForeground(QBrush(Qt::black));
        list_->setItem(i, 0, first);
        list_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(
                                 platform::StringPrintf("%.3g", r.SoilDisplacement / lengthFactor_))));
        list_->setItem(i, 2, new QTableWidgetItem(QString::fromStdString(
                                 platform::StringPrintf("%.7g", r.ReactionModulus / khFactor_))));
        list_->setItem(i, 3, new QTableWidgetItem(QString::fromStdString(
                                 platform::StringPrintf("%.7g", r.UltimatePressure / puFactor_))));
    }
}

// Takes the bounds of the clicked row into the two depth fields, from the table rather than from
// the rounded cell text, so that an update reaches the same interval. Y, Kh and Pu and their boxes
// are left alone, which lets one set of typed values be applied to several rows in turn, provided
// the boxes are ticked again.
void CDialReactionLaterale::OnRowClicked(int row)
{
    if (row < 0 || row >= working_.DepthTable.Count()) return;
    const DepthRow& r = working_.DepthTable.Row(row);
    // A bound below zero is shown as 0.
    from_->setText(Number(std::max(0.0, r.DepthFrom / depthFactor_)));
    to_->setText(Number(std::max(0.0, r.DepthTo / depthFactor_)));
}

// Applies the ticked values to a depth interval of the table. All five fields are read and their
// converted values tested before the table is touched, so a refused field changes nothing. The
// ticks are passed on with the values, since a 0 in an unticked field does not mean that 0 is to
// be stored.
void CDialReactionLaterale::OnUpdate()
{
    // With no box ticked there is no value to apply, so the depths are not even read.
    if (!givenY_->isChecked() && !givenKh_->isChecked() && !givenPu_->isChecked()) return;
    double from = 0, to = 0, y = 0, kh = 0, pu = 0;
    const QString fromName = Text(kDepthFromName), toName = Text(kDepthToName), yName = Text(kDisplacementName),
                  khName = Text(kReactionModulusName), puName = Text(kUltimatePressureName);
    // Unticked fields are read too: an empty one counts as 0, but text that is no number stops the
    // update even there.
    if (!ReadNumber(from_, fromName, from, true) || !ReadNumber(to_, toName, to, true) ||
        !ReadNumber(y_, yName, y, true) || !ReadNumber(kh_, khName, kh, true) || !ReadNumber(pu_, puName, pu, true))
        return;
    if (!CheckConverted(from_, fromName, from * depthFactor_) || !CheckConverted(to_, toName, to * depthFactor_) ||
        !CheckConverted(y_, yName, y * lengthFactor_) || !CheckConverted(kh_, khName, kh * khFactor_) ||
        !CheckConverted(pu_, puName, pu * puFactor_))
        return;
    // Fill empties the list, which loses the scroll position, so it is noted here and set again at
    // the end.
    const int scroll = list_->verticalScrollBar()->value();
    // An end depth of 0 stands for a single depth: 3 and 0 give the interval 3 to 3. It has to be
    // settled before the conversion below and before `to` is carried over as the next start.
    if (to == 0.0) to = from;
    const int result = working_.DepthTable.AddInterval(from * depthFactor_, to * depthFactor_, y * lengthFactor_,
                                                      kh * khFactor_, pu * puFactor_, givenY_->isChecked(),
                                                      givenKh_->isChecked(), givenPu_->isChecked());
    // The fields and ticks stay as typed, so the update can be repeated once rows have been
    // deleted.
    if (result == CTableProfondeur::kFull) {
        Warn(Say(kDepthTableFullText, CTableProfondeur::kCapacity));
        return;
    }
    // Prepares the next layer, which starts where this one ended: after 0 to 2, the fields show 2
    // and 0. With the boxes cleared, the next update applies only what is typed or ticked from now
    // on.
    from_->setText(Number(to));
    to_->setText("0");
    givenY_->setChecked(false);
    givenKh_->setChecked(false);
    givenPu_->setChecked(false);
    Fill();
    list_->verticalScrollBar()->setValue(scroll);
}

void CDialReactionLaterale::OnDeleteSelection()
{
    if (platform::ShowMessage(Say(kDeleteSelectionQuestionText),
                              platform::MessageIcon::Question,
                              platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
        return;
    // A set holds each row once and in rising order, which the backward walk below depends on.
    std::set<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.insert(index.row());
    // From the bottom up, so the indices of the rows still to remove stay valid.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) working_.DepthTable.RemoveAt(*it);
    Fill();
}

// Empties the depth table after a question. Cancelling the dialog afterwards still brings the rows
// back, because the copy made at the start is not touched here.
void CDialReactionLaterale::OnDeleteAll()
{
    if (platform::ShowMessage(Say(kDeleteAllQuestionText),
                              platform::MessageIcon::Question,
                              platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
        return;
    working_.DepthTable.Clear();
    Fill();
}

// Puts back the table as it was when the dialog opened, since the buttons have been changing the
// caller's problem directly. Escape and the close box also end in reject(), so they undo the edits
// just as Cancel does. Confirming needs no copy, as the changes are already in place.
void CDialReactionLaterale::reject()
{
    working_.DepthTable.CopyFrom(*saved_);
    QDialog::reject();
}

// ---------------------------------------------------------------- rheological coefficient

CDialCoeffRheologique::CDialCoeffRheologique(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(kRheologyTitleText));
    platform::FitToTitleAndLayout(this);
    auto* grid = new QGridLayout;
    alpha0_ = new QLineEdit("0");
    grid->addWidget(new QLabel(Text(kRheologyAlphaLabelText)), 0, 0);
    grid->addWidget(alpha0_, 0, 1);
    for (int j = 0; j < 6; ++j) {
        // Each step is one line of the grid: a box, a depth, and the coefficient that goes with
        // it. The same index serves the widgets here and the arrays of `choice_`.
        const auto k = static_cast<std::size_t>(j);
        steps_[k] = new QCheckBox(Text(kRheologyStepLabelText));
        depths_[k] = new QLineEdit("0");
        alphas_[k] = new QLineEdit("0");
        grid->addWidget(steps_[k], j + 1, 0);
        grid->addWidget(depths_[k], j + 1, 1);
        grid->addWidget(new QLabel(Text(kRheologyThenText)), j + 1, 2);
        grid->addWidget(alphas_[k], j + 1, 3);
        // Steps open one after the other: at first only the box of the first step can be ticked,
        // and OnStepClicked unlocks the rest.
        depths_[k]->setEnabled(false);
        alphas_[k]->setEnabled(false);
        steps_[k]->setEnabled(j == 0);
        connect(steps_[k], &QCheckBox::clicked, this, [this, j] { OnStepClicked(j); });
    }
    auto* zc = new QGroupBox("Zc");
    twoB_ = new QRadioButton("zc = 2B");
    fourB_ = new QRadioButton("zc = 4B");
    twoB_->setChecked(true);
    auto* zcLayout = new QHBoxLayout(zc);
    zcLayout->addWidget(twoB_);
    zcLayout->addWidget(fourB_);
    // The term buttons need a box of their own. Radio buttons exclude each other among those with
    // the same parent, so a shared box would let only one of the four be chosen.
    auto* term = new QGroupBox;
    shortTerm_ = new QRadioButton(Text(kRheologyShortTermText));
    longTerm_ = new QRadioButton(Text(kRheologyLongTermText));
    shortTerm_->setChecked(true);
    auto* termLayout = new QHBoxLayout(term);
    termLayout->addWidget(shortTerm_);
    termLayout->addWidget(longTerm_);
    r1_ = new QCheckBox(Text(kRheologyReductionText, 1));
    r2_ = new QCheckBox(Text(kRheologyReductionText, 2));
    // A click on any of these refreshes the whole choice, so `choice_` follows the boxes and
    // buttons while the dialog is open and not only on OK.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{twoB_, fourB_, shortTerm_, longTerm_, r1_, r2_})
        connect(b, &QAbstractButton::clicked, this, [this] { ReadFields(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(zc);
    layout->addWidget(term);
    layout->addWidget(r1_);
    layout->addWidget(r2_);
    layout->addWidget(new QLabel(Text(kRheologyFinalGroundText)));
    layout->addWidget(OkCancel(this));
}

// Copies the state of the widgets into `choice_` without any message. A field that holds no number
// leaves the earlier value of its member in place. Depths and coefficients of unticked steps are
// copied too, so a reader of the choice must look at StepUsed first.
void CDialCoeffRheologique::ReadFields()
{
    // A click reads what holds a number; OK refuses the others (accept).
    auto read = [](QLineEdit* e, double& v) {
        double x = 0;
        if (ParseFieldNumber(e->text().trimmed().toStdString(), x)) v = x;
    };
    read(alpha0_, choice_.Alpha0);
    for (std::size_t k = 0; k < 6; ++k) {
        choice_.StepUsed[k] = steps_[k]->isChecked();
        read(depths_[k], choice_.StepDepth[k]);
        read(alphas_[k], choice_.StepAlpha[k]);
    }
    choice_.CriticalDepthFourB = fourB_->isChecked();
    choice_.LongTerm = longTerm_->isChecked();
    choice_.Reduction1 = r1_->isChecked();
    choice_.Reduction2 = r2_->isChecked();
}

// Keeps the ticked steps an unbroken run from the first. Ticking a step opens its fields and the
// box of the next one; unticking it closes everything after it. With steps 1 to 3 ticked,
// unticking step 2 leaves step 1 alone, unticks and locks step 3, and keeps the box of step 2
// available.
void CDialCoeffRheologique::OnStepClicked(int j)
{
    const auto k = static_cast<std::size_t>(j);
    if (steps_[k]->isChecked()) {
        depths_[k]->setEnabled(true);
        alphas_[k]->setEnabled(true);
        // The last step has no follower to unlock.
        if (k + 1 < steps_.size()) steps_[k + 1]->setEnabled(true);
    } else {
        for (std::size_t i = k; i < steps_.size(); ++i) {
            // The clicked box itself stays enabled so that it can be ticked again; the later ones
            // are unticked and locked. Calling setChecked does not emit clicked, so this slot is
            // not entered again.
            if (i > k) {
                steps_[i]->setChecked(false);
                steps_[i]->setEnabled(false);
            }
            depths_[i]->setEnabled(false);
            alphas_[i]->setEnabled(false);
        }
    }
    ReadFields();
}

// Checks with messages what ReadFields reads in silence. Unticked steps are skipped, so leftover
// text in them does not hold up OK. The numbers read into `v` are thrown away; ReadFields stores
// them once all have passed.
void CDialCoeffRheologique::accept()
{
    double v = 0;
    if (!ReadNumber(alpha0_, Text(kRheologyAlphaNameText), v)) return;
    for (std::size_t k = 0; k < 6; ++k) {
        if (!steps_[k]->isChecked()) continue;
        const QString step = Text(kRheologyStepNameText, static_cast<int>(k) + 1);
        if (!ReadNumber(depths_[k], Text(kRheologyStepDepthNameText) + step, v) ||
            !ReadNumber(alphas_[k], Text(kRheologyThenText) + step, v))
            return;
    }
    ReadFields();
    QDialog::accept();
}

// ---------------------------------------------------------------- bending pile

CDialProblemeCorvex::CDialProblemeCorvex(CorvexProblem& problem, QWidget* parent)
    : QDialog(parent), problem_(problem), working_(std::make_unique<CorvexProblem>(problem))
{
    setWindowTitle(Text(kProblemTitleText));
    platform::FitToTitleAndLayout(this);
    // Row i of the form is described by three lists in the same order: these labels, the
    // quantities below and the pointers of BendingFields. Import and accept also use fixed
    // indices, such as 5 for the pile length and 6 for the spacing, so a row inserted in the
    // middle shifts them all.
    static const int kLabels[] = {kDiameterLabelText,       kYoungModulusLabelText,  kHorizontalLoadLabelText,
                                  kVerticalLoadLabelText,   kHeadMomentLabelText,    kPileLengthLabelText,
                                  kStationSpacingLabelText, kInitialInertiaLabelText, kFinalInertiaLabelText};
    static const Quantity kQuantities[] = {Quantity::Length, Quantity::Pressure, Quantity::Force,
                                           Quantity::Force,  Quantity::Moment,   Quantity::Length,
                                           Quantity::Length, Quantity::Inertia,  Quantity::Inertia};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        const auto k = static_cast<std::size_t>(i);
        labels_[k] = Text(kLabels[i]);
        quantities_[k] = kQuantities[i];
        fields_[k] = new QLineEdit;
        units_[k] = new QLabel(UnitLabel(problem.UnitSystem, kQuantities[i]));
        grid->addWidget(new QLabel(labels_[k]), i, 0);
        grid->addWidget(fields_[k], i, 1);
        grid->addWidget(units_[k], i, 2);
    }
    reaction_ = PlainButton(Text(kPileElementsText));
    import_ = PlainButton(Text(kImportCommandText));
    connect(reaction_, &QPushButton::clicked, this, &CDialProblemeCorvex::OpenReaction);
    connect(import_, &QPushButton::clicked, this, &CDialProblemeCorvex::Import);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(reaction_);
    layout->addWidget(import_);
    layout->addWidget(OkCancel(this));
    ShowFields();
}

CDialProblemeCorvex::~CDialProblemeCorvex() = default;

namespace {
// Gives the nine pile values in the order of the form's rows, so that one loop can show or store
// them. The pointers lead into `b` itself and are valid only as long as it lives.
std::array<float*, 9> BendingFields(BendingPileValues& b)
{
    return {&b.Diameter,   &b.PileModulus,    &b.HorizontalLoad, &b.VerticalLoad, &b.HeadMoment,
            &b.PileLength, &b.StationSpacing, &b.InitialInertia, &b.FinalInertia};
}
}  // namespace

// Fills the form from the working copy, whose pile values are in user units and need no conversion
// here.
void CDialProblemeCorvex::ShowFields()
{
    const auto values = BendingFields(working_->BendingPileData);
    for (std::size_t k = 0; k < 9; ++k) fields_[k]->setText(Number(*values[k]));
}

// Reads the nine fields in user units. The conversion to engine units is only tried for its range
// and its result dropped. At the first refusal it returns false with `values` partly filled, so a
// caller may use the array only after true.
bool CDialProblemeCorvex::ReadFields(std::array<double, 9>& values)
{
    for (std::size_t k = 0; k < 9; ++k) {
        const QString name = labels_[k];
        if (!ReadNumber(fields_[k], name, values[k])) return false;
        if (!CheckConverted(fields_[k], name, values[k] * ToEngine(working_->UnitSystem, quantities_[k]))) return false;
    }
    return true;
}

// Stores the nine fields in the working copy, then opens the depth table dialog on that same copy.
// The result of exec needs no handling: confirmed changes are already in the copy, and a cancelled
// dialog has restored its table. The problem itself waits for OK.
void CDialProblemeCorvex::OpenReaction()
{
    std::array<double, 9> values{};
    if (!ReadFields(values)) return;
    const auto targets = BendingFields(working_->BendingPileData);
    for (std::size_t k = 0; k < 9; ++k) *targets[k] = static_cast<float>(values[k]);
    CDialReactionLaterale dialog(*working_, this);
    dialog.exec();
}

// Fills the depth table and five of the pile fields from a chosen file. Nothing is imported when a
// field is refused, the overwrite question is declined or no file is chosen. The new pile values
// go into the fields only and reach the working copy when OpenReaction or accept reads them back.
void CDialProblemeCorvex::Import()
{
    std::array<double, 9> values{};
    if (!ReadFields(values)) return;
    // The question is asked only when there are stations or depth rows to lose.
    if (working_->Stations.StationCount > 0 || working_->DepthTable.Count() > 0) {
        if (platform::ShowMessage(platform::LookUpMessageText(kImportOverwriteText),
                                  platform::MessageIcon::Question,
                                  platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
            return;
    }
    QString path;
    // `chooseFile`, when set, stands in for the file dialog, and an empty path from either counts
    // as no choice.
    if (chooseFile) {
        path = chooseFile();
    } else {
        QFileDialog dialog(this, Text(kImportCommandText), QString(), Text(kImportFilterText));
        dialog.setFileMode(QFileDialog::ExistingFile);
        // ReadOnly keeps the Qt dialog from creating, renaming or deleting files while one is
        // being picked.
        dialog.setOption(QFileDialog::ReadOnly, true);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) path = dialog.selectedFiles().first();
    }
    if (path.isEmpty()) return;
    ImportedPileFields fields;
    // The typed values go in as a starting point, so a member the import leaves alone comes back
    // to its field unchanged. Horizontal load, head moment and the two inertias (2, 4, 7 and 8)
    // take no part and keep their text.
    fields.Diameter = static_cast<float>(values[0]);
    fields.PileModulus = static_cast<float>(values[1]);
    fields.VerticalLoad = static_cast<float>(values[3]);
    fields.PileLength = static_cast<float>(values[5]);
    fields.StationSpacing = static_cast<float>(values[6]);
    // The import calls this when it needs the rheological choice. Without a replacement it opens
    // the dialog and takes Choice() however that dialog was left.
    auto ask = askRheology ? askRheology : [this] {
        CDialCoeffRheologique dialog(this);
        dialog.exec();
        return dialog.Choice();
    };
    // The title is handed over as a copy, so one from a failed import is dropped with it.
    TitleBlock title = working_->Title;
    const ImportOutcome outcome = ImportTarvaneDocument(platform::PathFromQt(path),
                                                        working_->UnitSystem, fields, title, working_->DepthTable, ask);
    if (!outcome.Imported) {
        Warn(outcome.Message);
        return;
    }
    // The title block is the problem's at once: it stays even when this dialog is cancelled
    // (the pile values and the depth table wait for OK).
    working_->Title = title;
    problem_.Title = title;
    fields_[0]->setText(Number(fields.Diameter));
    fields_[1]->setText(Number(fields.PileModulus));
    fields_[3]->setText(Number(fields.VerticalLoad));
    fields_[5]->setText(Number(fields.PileLength));
    fields_[6]->setText(Number(fields.StationSpacing));
}

// Confirms the pile in a strict order: read the fields, limit the increments, validate, convert,
// sample the stations, derive their user values, and only then compare with the problem and
// replace it. Each early return leaves the dialog open and `problem_` untouched, though the
// working copy may already hold the new values.
void CDialProblemeCorvex::accept()
{
    std::array<double, 9> values{};
    if (!ReadFields(values)) return;
    // The quotient is rounded to five decimals so that a division that lands a hair above 250
    // still counts as 250.
    const double increments = RoundToDecimals(values[5] / values[6], 5);
    // Written as a negated "at most" because each comparison with a NaN is false: a quotient that
    // is no number is refused here too, which a plain "greater than" would let through.
    if (!(increments <= kMaxIncrementsInDialog)) {
        platform::ShowMessage(Say(kTooManyIncrementsText, kMaxIncrementsInDialog),
                              platform::MessageIcon::Warning);
        return;
    }
    CorvexProblem& w = *working_;
    const auto targets = BendingFields(w.BendingPileData);
    for (std::size_t k = 0; k < 9; ++k) *targets[k] = static_cast<float>(values[k]);
    // A true result means the data were refused, and the dialog stays open for the correction.
    if (ValidateProblem(w)) return;

    ConvertUserToEngine(w);
    const int system = w.UnitSystem;
    StationArrays& e = w.Stations.Engine;
    const float spacing = static_cast<float>(w.BendingPileData.StationSpacing * ToEngine(system, Quantity::Length));
    // The table is sampled in engine units, so length and spacing are converted first. The call
    // fills the engine arrays from the depth rows and returns the number of stations.
    const int count = w.DepthTable.SampleStations(w.BendingPileData.PileLength * ToEngine(system, Quantity::Length),
                                                  spacing, e.Depth, e.Kh, e.Pu, e.Y);
    // A negative count is a refusal and must not reach StationCount, which bounds the loop below.
    if (count < 0) {
        platform::ShowMessage(platform::LookUpMessageText(kSpacingTooSmallText));
        return;
    }
    w.Stations.StationCount = count;
    StationArrays& u = w.Stations.User;
    // The sampled stations are written back in user units, each array with the factor of its own
    // quantity. Displacement and moment are set to zero in both unit sets, since earlier results
    // do not belong to the new stations.
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        u.Depth[k] = static_cast<float>(e.Depth[k] * ToUser(system, Quantity::Length));
        u.Kh[k] = static_cast<float>(e.Kh[k] * ToUser(system, Quantity::ReactionModulus));
        u.Pu[k] = static_cast<float>(e.Pu[k] * ToUser(system, Quantity::Pressure));
        u.Y[k] = static_cast<float>(e.Y[k] * ToUser(system, Quantity::Length));
        e.Displacement[k] = e.Moment[k] = u.Displacement[k] = u.Moment[k] = 0.f;
    }
    // Left as it was (the files a save writes unchanged), the problem keeps the results its sheet
    // shows: OK on an unchanged problem changes no figure.
    if (SavedTexts(w) != SavedTexts(problem_)) {
        // Changed data make the old extremes and the loaded engine results void. The assignment at
        // the end carries everything over in one go; when nothing has changed, the working copy is
        // dropped instead, along with the results zeroed above.
        w.DisplacementExtremes = {};
        w.MomentExtremes = {};
        w.ResultsValid = true;
        w.EngineResultsLoaded = false;
        problem_ = w;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- row editors

CRowEditorDialog::CRowEditorDialog(const QString& caption, CorvexProblem& working, int count, QStringList heads,
                                   std::function<QString(int)> label, Get get, Set set, QWidget* parent,
                                   std::function<QString(const CorvexProblem&, int, int)> computed,
                                   int computedColumns)
    : QDialog(parent), working_(working), local_(std::make_unique<CorvexProblem>(working))
{
    // A row editor for any table of the problem: the caller supplies the heads, the row labels and
    // the functions that read and write one cell. It edits `local_`, its own copy, so leaving it
    // without OK costs the caller nothing.
    setWindowTitle(caption);
    platform::FitToTitleAndLayout(this);
    CorvexProblem* local = local_.get();
    editor_ = new FiveRowWidget(
        count, heads, std::move(label),
        [local, get, computed, computedColumns](int entry, int column) {
            // Computed columns come first and the stored ones are numbered from 0 after them. In
            // the soil table, with two computed columns, shown column 3 is stored column 1, the
            // friction in tension.
            if (column < computedColumns) return computed(*local, entry, column);
            return Number(get(*local, entry, column - computedColumns));
        },
        [local, get, set, computedColumns](int entry, int column, const QString& text) {
            // Computed columns have no place in the records, so their text is not stored.
            if (column < computedColumns) return;
            double v = 0;
            // The fields were checked before (CheckShown): what holds a number is stored.
            if (ParseFieldNumber(text.trimmed().toStdString(), v))
                set(*local, entry, column - computedColumns, static_cast<float>(v));
        },
        this);
    // The check uses the same parser and trimming as the setter above. If they differed, a text
    // could pass the check and then be left unstored without a word.
    editor_->SetCheck([](const QString& text) {
        double v = 0;
        return ParseFieldNumber(text.trimmed().toStdString(), v);
    });
    // Set once for the five rows of widgets on show, not for each entry of the table.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < computedColumns; ++c) editor_->Field(r, c)->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_);
    layout->addWidget(OkCancel(this));
}

CRowEditorDialog::~CRowEditorDialog() = default;

// Checks the rows on show, has the editor store them through the setter, and then hands the whole
// copy back. The check must come first because the setter skips text it cannot read. The copy goes
// to the working problem of the dialog that opened this one, so that dialog can still be
// cancelled.
void CRowEditorDialog::accept()
{
    if (!editor_->CheckShown()) return;
    editor_->Confirm();
    working_ = *local_;
    QDialog::accept();
}

// ---------------------------------------------------------------- single pile

CDialProblemeNembra::CDialProblemeNembra(CorvexProblem& problem, QWidget* parent)
    : QDialog(parent), problem_(problem), working_(std::make_unique<CorvexProblem>(problem))
{
    setWindowTitle(Text(kProblemTitleText));
    platform::FitToTitleAndLayout(this);
    // The index of a label is the index of its field: 0 to 4 for the pile, 5 and 6 for the
    // discontinuity, 7 for the number of increments.
    static const int kLabels[] = {kLengthLabelText,      kBaseDiameterLabelText, kPoissonLabelText,
                                  kSectionCountLabelText, kBaseCountLabelText,   kLayerTopLabelText,
                                  kYoungModulusLabelText, kIncrementCountLabelText};
    for (auto& f : fields_) f = new QLineEdit;
    const SettlementPileData& n = working_->Nembra;
    fields_[0]->setText(Number(n.PileLength));
    fields_[1]->setText(Number(n.BaseDiameter));
    fields_[2]->setText(Number(n.PoissonRatio));
    // The counts of sections and bases are stored as floats but are whole numbers, so they are
    // shown without decimals and read back with ReadCount.
    fields_[3]->setText(QString::number(static_cast<int>(n.SectionCount)));
    fields_[4]->setText(QString::number(static_cast<int>(n.BaseCount)));
    fields_[5]->setText(Number(n.DiscontinuityDepth));
    fields_[6]->setText(Number(n.DiscontinuityModulus));
    fields_[7]->setText(QString::number(n.IncrementCount));
    uniform_ = new QCheckBox(Text(kUniformDiameterText));
    // The flags are floats as well: no change of diameter (0) means a uniform pile, while the two
    // below are set when equal to 1.
    uniform_->setChecked(n.DiameterChangeCount == 0.f);
    same_ = new QCheckBox(Text(kSamePropertiesText));
    same_->setChecked(n.SameProperties == 1.f);
    discontinuity_ = new QCheckBox(Text(kDiscontinuityText));
    discontinuity_->setChecked(n.HasDiscontinuity == 1.f);
    connect(discontinuity_, &QCheckBox::clicked, this, &CDialProblemeNembra::ShowDiscontinuity);

    auto* general = new QGroupBox(Text(kPileGroupBoxText));
    auto* g = new QGridLayout(general);
    for (int i = 0; i < 5; ++i) {
        g->addWidget(new QLabel(Text(kLabels[i])), i, 0);
        g->addWidget(fields_[static_cast<std::size_t>(i)], i, 1);
    }
    g->addWidget(uniform_, 5, 0, 1, 2);
    g->addWidget(same_, 6, 0, 1, 2);
    sections_ = PlainButton(Text(kSectionsButtonText));
    g->addWidget(sections_, 7, 0, 1, 2);
    auto* geology = new QGroupBox(Text(kGeologyText));
    auto* s = new QGridLayout(geology);
    s->addWidget(discontinuity_, 0, 0, 1, 2);
    depthLabel_ = new QLabel(Text(kLabels[5]));
    modulusLabel_ = new QLabel(Text(kLabels[6]));
    s->addWidget(depthLabel_, 1, 0);
    s->addWidget(fields_[5], 1, 1);
    s->addWidget(modulusLabel_, 2, 0);
    s->addWidget(fields_[6], 2, 1);
    soil_ = PlainButton(Text(kSoilButtonText));
    s->addWidget(soil_, 3, 0, 1, 2);
    auto* loading = new QGroupBox(Text(kLoadingText));
    auto* l = new QGridLayout(loading);
    l->addWidget(new QLabel(Text(kLabels[7])), 0, 0);
    l->addWidget(fields_[7], 0, 1);
    increments_ = PlainButton(Text(kIncrementsButtonText));
    l->addWidget(increments_, 1, 0, 1, 2);
    connect(sections_, &QPushButton::clicked, this, &CDialProblemeNembra::OpenSections);
    connect(soil_, &QPushButton::clicked, this, &CDialProblemeNembra::OpenSoil);
    connect(increments_, &QPushButton::clicked, this, &CDialProblemeNembra::OpenIncrements);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(geology);
    layout->addWidget(loading);
    layout->addWidget(OkCancel(this));
    // Called once here because the signal comes only with a click; it needs the labels and fields
    // created above.
    ShowDiscontinuity();
}

CDialProblemeNembra::~CDialProblemeNembra() = default;

// Shows or hides the two discontinuity values with their labels. Their text survives while hidden,
// so ticking the box again brings back what was typed.
void CDialProblemeNembra::ShowDiscontinuity()
{
    const bool shown = discontinuity_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{depthLabel_, modulusLabel_, fields_[5], fields_[6]})
        w->setVisible(shown);
}

// Reads the form into the working copy and runs before each row editor and before OK. The new
// values are gathered in `candidate` and assigned once every check has passed, so a refusal leaves
// the working copy as it was.
bool CDialProblemeNembra::StoreFields()
{
    // The two zeros are never looked up: entries 3 and 4 are counts, which ReadCount names with
    // texts of their own.
    static const int kNames[] = {kLengthLabelText, kBaseDiameterLabelText, kPoissonLabelText, 0, 0,
                                 kLayerTopLabelText, kYoungModulusLabelText};
    std::array<double, 3> general{};
    double depth = 0, modulus = 0;
    for (std::size_t k = 0; k < 3; ++k)
        if (!ReadNumber(fields_[k], Text(kNames[k]), general[k])) return false;
    int sections = 0, bases = 0, increments = 0;
    // A pile has at least one section, but it may have no enlarged base row at all, hence the
    // lower bounds of 1 and 0.
    if (!ReadCount(fields_[3], 1, kNembraCapacity, Say(kSectionCountFieldText), sections)) return false;
    if (!ReadCount(fields_[4], 0, kNembraCapacity, Say(kBaseCountFieldText), bases)) return false;
    if (discontinuity_->isChecked()) {
        if (!ReadNumber(fields_[5], Text(kNames[5]), depth) || !ReadNumber(fields_[6], Text(kNames[6]), modulus))
            return false;
    } else {
        // Hidden without a discontinuity: they keep their values unless they hold a number.
        depth = working_->Nembra.DiscontinuityDepth;
        modulus = working_->Nembra.DiscontinuityModulus;
        // The results are ignored on purpose: a text that is no number leaves the stored value
        // loaded just above.
        ParseFieldNumber(fields_[5]->text().trimmed().toStdString(), depth);
        ParseFieldNumber(fields_[6]->text().trimmed().toStdString(), modulus);
    }
    if (!ReadCount(fields_[7], 1, piles::kMaxIncrementsPerSequence, Say(kIncrementCountFieldText), increments))
        return false;
    // Starting from the stored record keeps the arrays for sections, soil and increments, which
    // have no field on this form.
    SettlementPileData candidate = working_->Nembra;
    candidate.PileLength = static_cast<float>(general[0]);
    candidate.BaseDiameter = static_cast<float>(general[1]);
    candidate.PoissonRatio = static_cast<float>(general[2]);
    candidate.SectionCount = static_cast<float>(sections);
    candidate.BaseCount = static_cast<float>(bases);
    // Written as a mere flag, 0 or 1, whatever number of diameter changes the sections really
    // have.
    candidate.DiameterChangeCount = uniform_->isChecked() ? 0.f : 1.f;
    candidate.SameProperties = same_->isChecked() ? 1.f : 0.f;
    candidate.HasDiscontinuity = discontinuity_->isChecked() ? 1.f : 0.f;
    candidate.DiscontinuityDepth = static_cast<float>(depth);
    candidate.DiscontinuityModulus = static_cast<float>(modulus);
    candidate.IncrementCount = increments;
    // The soil rows must fit the arrays, changes of diameter included.
    CorvexProblem probe = *working_;
    // The element count is taken from a whole problem, so the candidate is tried in a throwaway
    // copy. Section and base counts can each be within the capacity and still give too many rows
    // together.
    probe.Nembra = candidate;
    if (NembraElementCount(probe) > kNembraCapacity) {
        Warn(Say(kTooManyElementsText, kNembraCapacity));
        fields_[3]->setFocus();
        return false;
    }
    working_->Nembra = candidate;
    return true;
}

void CDialProblemeNembra::OpenSections()
{
    if (!StoreFields()) return;
    const SettlementPileData& n = working_->Nembra;
    // With the same properties throughout, a single row is edited and entry 0 stands for all
    // sections; the lengths shown by OpenSoil follow the same rule.
    const int count = n.SameProperties == 1.f ? 1 : static_cast<int>(n.SectionCount);
    CRowEditorDialog dialog(
        Text(kSectionsTitleText), *working_, count,
        {Text(kSectionHeadText), Text(kDiameterLabelText), Text(kModulusHeadText), Text(kAreaHeadText)},
        [](int entry) { return Text(kSectionNumberText, entry + 1); },
        [](const CorvexProblem& p, int e, int c) {
            const auto i = static_cast<std::size_t>(e);
            const SettlementPileData& d = p.Nembra;
            // The column order here must match the heads above and the setter below, or a value
            // would be shown under one head and stored under another.
            return c == 0 ? d.SectionLength[i] : c == 1 ? d.SectionDiameter[i] : c == 2 ? d.SectionModulus[i] : d.SectionArea[i];
        },
        [](CorvexProblem& p, int e, int c, float v) {
            const auto i = static_cast<std::size_t>(e);
            SettlementPileData& d = p.Nembra;
            (c == 0 ? d.SectionLength[i] : c == 1 ? d.SectionDiameter[i] : c == 2 ? d.SectionModulus[i] : d.SectionArea[i]) = v;
        },
        this);
    dialog.exec();
}

void CDialProblemeNembra::OpenSoil()
{
    if (!StoreFields()) return;
    // Taken after StoreFields, which has just made sure that this number of rows fits the arrays.
    const int count = NembraElementCount(*working_);
    CRowEditorDialog dialog(
        Text(kSoilTitleText), *working_, count,
        {Text(kDepthHeadPlainText), Text(kLengthLabelText), Text(kModulusHeadText), Text(kTractionHeadText),
         Text(kCompressionHeadText)},
        [this](int k) {
            // Rows run through the sections, then the bases, then the discontinuity. With 3
            // sections and 1 base, rows 0 to 2 are sections 1 to 3, row 3 is base 1 and row 4 the
            // discontinuity.
            const SettlementPileData& n = working_->Nembra;
            const int sections = static_cast<int>(n.SectionCount), bases = static_cast<int>(n.BaseCount);
            if (k < sections) return Text(kSectionNumberText, k + 1);
            if (k < sections + bases) return Text(kBaseNumberText, k - sections + 1);
            return Text(kDiscontinuityRowText);
        },
        [](const CorvexProblem& p, int e, int c) {
            const auto i = static_cast<std::size_t>(e);
            const SettlementPileData& d = p.Nembra;
            return c == 0 ? d.SoilModulus[i] : c == 1 ? d.SkinFrictionTension[i] : d.SkinFrictionCompression[i];
        },
        [](CorvexProblem& p, int e, int c, float v) {
            const auto i = static_cast<std::size_t>(e);
            SettlementPileData& d = p.Nembra;
            (c == 0 ? d.SoilModulus[i] : c == 1 ? d.SkinFrictionTension[i] : d.SkinFrictionCompression[i]) = v;
        },
        this,
        [](const CorvexProblem& p, int k, int column) {
            const SettlementPileData& n = p.Nembra;
            // Rows after the sections have no length of their own and show 0 in both computed
            // columns.
            if (k >= static_cast<int>(n.SectionCount)) return QString("0");
            const bool same = n.SameProperties == 1.f;
            float depth = 0.f;
            // The depth of a section is the sum of the lengths above it. Lengths 2, 3 and 4 give
            // the third row a depth of 5 and a length of 4; with the same properties, the first
            // length counts for each row and the depth is 4.
            for (int j = 0; j < k; ++j) depth += n.SectionLength[static_cast<std::size_t>(same ? 0 : j)];
            const float length = n.SectionLength[static_cast<std::size_t>(same ? 0 : k)];
            return Number(column == 0 ? depth : length);
        },
        2);
    dialog.exec();
}

// Edits the load increments, one value per row. StoreFields has limited the number of rows to 1 up
// to piles::kMaxIncrementsPerSequence before they are used as array indices.
void CDialProblemeNembra::OpenIncrements()
{
    if (!StoreFields()) return;
    CRowEditorDialog dialog(
        Text(kIncrementsTitleText), *working_, working_->Nembra.IncrementCount,
        {Text(kIncrementValueHeadText)}, [](int entry) { return Text(kIncrementNumberText, entry + 1); },
        [](const CorvexProblem& p, int e, int) { return p.Nembra.LoadIncrements[static_cast<std::size_t>(e)]; },
        [](CorvexProblem& p, int e, int, float v) { p.Nembra.LoadIncrements[static_cast<std::size_t>(e)] = v; }, this);
    dialog.exec();
}

// Stores the form once more, as it may have changed since the last row editor, and hands over the
// Nembra record alone. Rows edited in the sub-dialogs are already part of it, and a refused field
// keeps the dialog open.
void CDialProblemeNembra::accept()
{
    if (!StoreFields()) return;
    // The arrays keep what lies beyond the counts, so a count raised again finds its values.
    problem_.Nembra = working_->Nembra;
    QDialog::accept();
}

// ---------------------------------------------------------------- pile group

CDialChargesGroupe::CDialChargesGroupe(CorvexProblem& problem, QWidget* parent)
    : QDialog(parent), problem_(problem), working_(std::make_unique<CorvexProblem>(problem))
{
    setWindowTitle(Text(kGroupTitleText));
    platform::FitToTitleAndLayout(this);
    count_ = new QLineEdit(QString::number(working_->Group.PileCount));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Text(kPileCountLabelText, piles::kMaxCapPiles)), 0, 0);
    grid->addWidget(count_, 0, 1);
    // The names follow the order of CapLoads, three forces and then three moments. StoreFields
    // repeats the list to name a refused field, so both must change together.
    static const char* const kNames[] = {"PX", "PY", "PZ", "MX", "MY", "MZ"};
    for (int k = 0; k < 6; ++k) {
        const auto i = static_cast<std::size_t>(k);
        loads_[i] = new QLineEdit(Number(working_->Group.CapLoads[i]));
        grid->addWidget(new QLabel(kNames[k]), k + 1, 0);
        grid->addWidget(loads_[i], k + 1, 1);
    }
    geometry_ = PlainButton(Text(kGeometryButtonText));
    stiffness_ = PlainButton(Text(kStiffnessButtonText));
    connect(geometry_, &QPushButton::clicked, this, &CDialChargesGroupe::OpenGeometry);
    connect(stiffness_, &QPushButton::clicked, this, &CDialChargesGroupe::OpenStiffness);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(geometry_);
    layout->addWidget(stiffness_);
    // No "Annuler" button here; Escape and the close box leave without storing.
    layout->addWidget(OkCancel(this, false));
}

CDialChargesGroupe::~CDialChargesGroupe() = default;

// Reads the pile count and the six loads before writing either, so a bad load does not leave a new
// count in the working copy. The count sets the number of rows in both tables, which is why
// OpenGeometry and OpenStiffness call this first.
bool CDialChargesGroupe::StoreFields()
{
    int count = 0;
    if (!ReadCount(count_, 1, piles::kMaxCapPiles, Say(kPileCountFieldText), count)) return false;
    std::array<double, 6> loads{};
    static const char* const kNames[] = {"PX", "PY", "PZ", "MX", "MY", "MZ"};
    for (std::size_t k = 0; k < 6; ++k)
        if (!ReadNumber(loads_[k], kNames[k], loads[k])) return false;
    working_->Group.PileCount = count;
    for (std::size_t k = 0; k < 6; ++k) working_->Group.CapLoads[k] = static_cast<float>(loads[k]);
    return true;
}

void CDialChargesGroupe::OpenGeometry()
{
    if (!StoreFields()) return;
    // The columns as the deck sends them: X, then Z, then Y (vertical); θ is the batter as the
    // engine takes it, a rise per unit of horizontal offset (0 for a vertical pile).
    CRowEditorDialog dialog(
        Text(kGeometryTitleText), *working_, working_->Group.PileCount,
        {"X", "Z", Text(kVerticalYHeadText), Text(kSheetPlanAngleText), Text(kBatterHeadText)},
        [](int entry) { return Text(kPileNumberText, entry + 1); },
        [](const CorvexProblem& p, int e, int c) {
            // The shown column is used directly as the second index of PileGeometry, so the order
            // of the heads is also the order of storage.
            return p.Group.PileGeometry[static_cast<std::size_t>(e)][static_cast<std::size_t>(c)];
        },
        [](CorvexProblem& p, int e, int c, float v) {
            p.Group.PileGeometry[static_cast<std::size_t>(e)][static_cast<std::size_t>(c)] = v;
        },
        this);
    dialog.exec();
}

// Edits the ten stiffness terms of each pile. As with the geometry, a head's position is its index
// in PileStiffness, so the heads cannot be rearranged for display alone.
void CDialChargesGroupe::OpenStiffness()
{
    if (!StoreFields()) return;
    CRowEditorDialog dialog(
        Text(kStiffnessTitleText), *working_, working_->Group.PileCount,
        {"λAE/L", "Py/δy", "P′x/θx", "Px/δx", "P′y/θy", "ΩG′J/L", "M′x/δx", "Mx/θx", "M′y/δy", "My/θy"},
        [](int entry) { return Text(kPileNumberText, entry + 1); },
        [](const CorvexProblem& p, int e, int c) {
            return p.Group.PileStiffness[static_cast<std::size_t>(e)][static_cast<std::size_t>(c)];
        },
        [](CorvexProblem& p, int e, int c, float v) {
            p.Group.PileStiffness[static_cast<std::size_t>(e)][static_cast<std::size_t>(c)] = v;
        },
        this);
    dialog.exec();
}

// Copies the four members that this dialog and its two tables can edit, and leaves the rest of the
// problem as it is. The tables are copied whole, so rows beyond a lowered pile count are kept for
// when it is raised again.
void CDialChargesGroupe::accept()
{
    if (!StoreFields()) return;
    problem_.Group.PileCount = working_->Group.PileCount;
    problem_.Group.CapLoads = working_->Group.CapLoads;
    problem_.Group.PileGeometry = working_->Group.PileGeometry;
    problem_.Group.PileStiffness = working_->Group.PileStiffness;
    QDialog::accept();
}

// ---------------------------------------------------------------- entry

bool RunDataDialog(QWidget* parent, CorvexProblem& problem)
{
    // True is returned only for a confirmed dialog. False does not always mean an unchanged
    // problem: in the bending pile dialog, a successful import has already replaced the title
    // block, even if the dialog is then cancelled.
    switch (problem.ProblemMode) {
    case kModeCorvex: {
        CDialProblemeCorvex dialog(problem, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    case kModeNembra: {
        CDialProblemeNembra dialog(problem, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    case kModeOstrel: {
        CDialChargesGroupe dialog(problem, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    // A mode without a data dialog opens nothing and counts as not confirmed.
    default: return false;
    }
}

}  // namespace corvex
