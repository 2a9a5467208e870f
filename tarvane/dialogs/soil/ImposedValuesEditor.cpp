/*
 * Edits a list of depth intervals in place, each with an optional qs and kp value. Add builds an
 * interval from the four field texts, while CellEdited rebuilds one row from a changed cell; both
 * turn typed levels into depths before calling AddInterval. The list holds depths throughout, and
 * elevations exist only in the texts. Since edits reach the target at once, Ok only checks the
 * fields and marks the document, and Cancel copies the snapshot back.
 */
#include "tarvane/dialogs/soil/ImposedValuesEditor.h"

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/TextTable.h"

using namespace imposed_ids;

namespace {

constexpr int kControls[4] = {kTop, kBottom, kQs, kKp};

// The result indexes texts_ and the values of ReadFields, so the order of kControls is fixed: top,
// bottom, qs, kp. Another control gives -1, which Text answers with an empty string and SetText
// ignores.
int Slot(int control)
{
    for (int i = 0; i < 4; ++i)
        if (kControls[i] == control)
            return i;
    return -1;
}

// Three significant digits: 12.345 shows as 12.3 and 1234.5 as 1.23e+03.
std::string G3(double x)
{
    return platform::StringPrintf("%.3g", x);
}

} // namespace

ImposedValuesEditor::ImposedValuesEditor(CValImposees& target, const CModeCote& mode)
    : target_(target), elevation_(mode.IsElevationMode()), reference_(mode.GetReference())
{
    target_.Repair();
    // Taken after Repair, so Cancel returns to the repaired list.
    snapshot_ = target_;
    for (std::string& t : texts_)
        t = "0";
}

std::string ImposedValuesEditor::Text(int control) const
{
    const int i = Slot(control);
    return i < 0 ? std::string() : texts_[i];
}

void ImposedValuesEditor::SetText(int control, const std::string& text)
{
    if (const int i = Slot(control); i >= 0)
        texts_[i] = text;
}

// Returns 0 when the fields read are all numbers, else the control id of a field that is not,
// which callers pass on as the focus.
int ImposedValuesEditor::ReadFields(double values[4])
{
    std::vector<controls::NumberField> fields;
    for (int i = 0; i < 4; ++i) {
        // The hidden value of an unchecked box is not the user's to fix.
        if ((i == 2 && !qsImposed) || (i == 3 && !kpImposed)) {
            values[i] = 0.0;
            continue;
        }
        fields.push_back({kControls[i], texts_[i], &values[i]});
    }
    return controls::ExchangeNumbers(fields);
}

ImposedValuesEditor::Step ImposedValuesEditor::Add()
{
    double v[4] = {0, 0, 0, 0};
    if (const int bad = ReadFields(v))
        return {false, bad};
    // With a reference of 100, elevations 98 and 95 become depths 2 and 5, so the top stays the
    // smaller number in both modes.
    const double top = ToDepth(v[0]);
    const double bottom = ToDepth(v[1]);
    if (top >= bottom) {
        platform::ShowMessage(10115, platform::MessageIcon::Warning);
        return {false, kTop};
    }
    if (!target_.AddInterval(top, bottom, v[2], qsImposed ? 1 : 0, v[3], kpImposed ? 1 : 0)) {
        platform::ShowMessage(10116, platform::MessageIcon::Warning);
        return {false, kTop};
    }
    // Reset only after a successful add: a refused interval keeps its texts and boxes for
    // correction.
    qsImposed = kpImposed = false;
    for (std::string& t : texts_)
        t = "0";
    return {true, kTop};
}

bool ImposedValuesEditor::CellEdited(int row, int column, const std::string& text)
{
    if (row < 0 || row >= target_.Count() || column < 1 || column > 4)
        return true;
    // The cell shows three significant digits: reading back an untouched text would round the value.
    if (text == CellText(row, column))
        return true;
    const auto r = static_cast<std::size_t>(row);
    double top = target_.vProfHaut[r], bottom = target_.vProfBas[r];
    double qs = target_.vQs[r], kp = target_.vKp[r];
    int qsOn = target_.vnImposerQs[r], kpOn = target_.vnImposerKp[r];
    double v = 0.0;
    const bool read = ParseCellNumber(text, v);
    // An emptied qs or kp cell turns that value off; a depth that is no number ("-", "1e") is no
    // depth 0: the interval keeps its bounds.
    if (!read && (column == 1 || column == 2))
        return false;
    switch (column) {
    case 1: top = ToDepth(v); break;
    case 2: bottom = ToDepth(v); break;
    case 3:
        // Only the edited value is switched off; the interval keeps its bounds and its other
        // value.
        qs = read ? v : 0.0;
        qsOn = read ? 1 : 0;
        break;
    case 4:
        kp = read ? v : 0.0;
        kpOn = read ? 1 : 0;
        break;
    default: break;
    }
    // Refused with a message, yet the result is true: false is kept for a depth cell that holds no
    // number.
    if (!(top < bottom)) {
        platform::ShowMessage(10118, platform::MessageIcon::Warning);
        return true;
    }
    // The old row is removed before its replacement is added, so a refusal by AddInterval would
    // lose it without this copy.
    const CValImposees before = target_;
    if (!target_.RemoveAt(row) || !target_.AddInterval(top, bottom, qs, qsOn, kp, kpOn)) {
        target_ = before;
        platform::ShowMessage(10118, platform::MessageIcon::Warning);
    }
    return true;
}

bool ImposedValuesEditor::DeleteSelected(int row)
{
    if (!target_.RemoveAt(row)) {
        platform::ShowMessage(10117, platform::MessageIcon::Warning);
        return false;
    }
    return true;
}

void ImposedValuesEditor::DeleteAll()
{
    target_.Clear();
}

ImposedValuesEditor::Step ImposedValuesEditor::Ok()
{
    // The numbers are read only as a check and then dropped: an interval typed but not added is
    // not stored.
    double v[4] = {0, 0, 0, 0};
    if (const int bad = ReadFields(v))
        return {false, bad};
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}

void ImposedValuesEditor::Cancel()
{
    target_ = snapshot_;
}

std::string ImposedValuesEditor::CellText(int row, int column) const
{
    if (row < 0 || row >= target_.Count())
        return std::string();
    const auto r = static_cast<std::size_t>(row);
    switch (column) {
    case 0: return std::to_string(row);
    case 1: return G3(ToDepth(target_.vProfHaut[r]));
    case 2: return G3(ToDepth(target_.vProfBas[r]));
    // A value that is not imposed shows as an empty cell, the same form CellEdited takes for
    // switching it off.
    case 3: return target_.vnImposerQs[r] == 1 ? G3(target_.vQs[r]) : std::string();
    case 4: return target_.vnImposerKp[r] == 1 ? G3(target_.vKp[r]) : std::string();
    default: return std::string();
    }
}

bool ImposedValuesEditor::Imposed(int row, int column) const
{
    if (row < 0 || row >= target_.Count())
        return false;
    const auto r = static_cast<std::size_t>(row);
    return column == 3 ? target_.vnImposerQs[r] == 1 : column == 4 ? target_.vnImposerKp[r] == 1 : true;
}

int ImposedValuesEditor::BearingLabelId()
{
    if (g_ConfigSortie.g_foundationKind == 4)
        return 2636;
    return g_ConfigSortie.g_testKind == 1 ? 2628 : 2627;
}

int ImposedValuesEditor::BearingColumnId()
{
    if (g_ConfigSortie.g_foundationKind == 4)
        return 2637;
    return g_ConfigSortie.g_testKind == 1 ? 2634 : 2633;
}

int ImposedValuesEditor::BearingCheckId()
{
    return g_ConfigSortie.g_foundationKind == 4 ? 2635 : 2626;
}

std::vector<std::string> ImposedValuesEditor::ColumnTitles() const
{
    // The titles follow the column numbers of CellText: row number, top, bottom, qs, bearing
    // factor.
    return {GetText(2629), GetText(elevation_ ? 37252 : 2630), GetText(elevation_ ? 37253 : 2631), GetText(2632),
            GetText(BearingColumnId())};
}
