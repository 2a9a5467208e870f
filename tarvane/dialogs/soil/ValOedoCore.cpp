/*
 * Holds the state behind a form that edits the layers of one sounding, through entry fields for a
 * new layer and a grid over the existing ones. Entry fields live as texts, checks and an option
 * until ReadFields turns the number texts into values, which Insert hands to the sounding. Grid
 * edits and deletions write to the sounding at once, while the water table and the substratum flag
 * wait for Finish. Cancel puts back the copy taken at construction, so it undoes layer changes
 * already made. Grid rows count from 0, and `position` and the sounding's layer calls from 1.
 */
#include "tarvane/dialogs/soil/ValOedoCore.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"

using namespace oedo_ids;

namespace {

using Colour = platform::Colour;
// Read-only cells put this colour where the others have white; the colours below take the place
// black has in a read-only cell.
constexpr Colour kReadOnly = Colour::rgb(190, 220, 250);
constexpr Colour kBrown = Colour::rgb(180, 100, 0);
constexpr Colour kPurple = Colour::rgb(150, 50, 120);
constexpr Colour kGreen = Colour::rgb(50, 200, 50);
constexpr Colour kBlue = Colour::rgb(80, 80, 250);
constexpr Colour kOrange = Colour::rgb(250, 120, 50);

// The number fields of a layer, then the water-table depth of the sounding.
constexpr int kNumberFields[] = {kThickness, kGamma, kCs, kCc, kE0, kCv, kCr, kCa, kK, kPreconsolidation, kStressDepth,
                                 kWaterDepth};

// A number as the data exchange writes it into a field: every significant digit, no trailing zeros.
std::string FieldText(double value)
{
    // 15 digits rather than 17 keep binary noise out of the field: 0.30000000000000004 comes out
    // as "0.3", 1250 as "1250".
    return platform::StringPrintf("%.15g", value);
}

ValOedoCore::Cell ReadOnlyCell(std::string text)
{
    return {std::move(text), ValOedoCore::CellKind::ReadOnly, false, Colour::black(), kReadOnly};
}

ValOedoCore::Cell EditCell(std::string text, Colour colour)
{
    return {std::move(text), ValOedoCore::CellKind::Edit, false, colour, Colour::white()};
}

ValOedoCore::Cell CheckCell(bool on, Colour colour)
{
    return {GetText(on ? 2880 : 2881), ValOedoCore::CellKind::Check, on, colour, Colour::white()};
}

// Three significant digits, for display only: 18.27 shows as "18.3" and 1234.5 as "1.23e+03",
// while the sounding keeps the full value.
std::string G3(double v)
{
    return platform::StringPrintf("%.3g", v);
}

// Fixed decimals, so a small value can show as zero: 0.0004 gives "0.000".
std::string F3(double v)
{
    return platform::StringPrintf("%.3f", v);
}

// The return type is whatever v[0] yields, so a caller can assign through it, also where the
// element is a proxy as in vector<bool>. The index is not checked: callers compare `row` with
// RowCount() first.
template <class V>
auto At(V& v, int row) -> decltype(v[0])
{
    return v[static_cast<std::size_t>(row)];
}

} // namespace

// `saved_` is set before Repair() runs, so Cancel also takes back what the repair changed.
ValOedoCore::ValOedoCore(CValOedo& sounding) : sounding_(sounding), saved_(sounding)
{
    sounding_.Repair();
    optionTexts_ = {GetText(2877), GetText(2878), GetText(2879)};
    ResetLayerFields();
    checks_[kWaterTable] = sounding_.bNappe;
    checks_[kSubstratum] = sounding_.bSubstratumDrainant;
    texts_[kWaterDepth] = FieldText(sounding_.dProfNappe);
    // One past the last 0-based row, so no layer counts as clicked yet: with 4 layers the rows are
    // 0 to 3 and this is 4.
    clickedRow = RowCount();
}

// Leaves the water-table depth and the two sounding-wide checks alone: they belong to the
// sounding, not to the layer being entered.
void ValOedoCore::ResetLayerFields()
{
    texts_[kName].clear();
    position = RowCount() + 1;
    for (int control : kNumberFields)
        if (control != kWaterDepth)
            texts_[control] = FieldText(0.0);
    option = 0;
    checks_[kDraining] = false;
    checks_[kKAuto] = true;
    checks_[kNormallyConsolidated] = true;
}

// The position is kept as a number, so its text is made here and not looked up; a control without
// a stored text gives an empty one.
std::string ValOedoCore::Text(int control) const
{
    if (control == kPosition)
        return std::to_string(position);
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void ValOedoCore::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

bool ValOedoCore::Check(int control) const
{
    const auto it = checks_.find(control);
    return it != checks_.end() && it->second;
}

void ValOedoCore::SetCheck(int control, bool on)
{
    checks_[control] = on;
}

// Gives what the last ReadFields stored, not the text now in the field; 0.0 for a control never
// read.
double ValOedoCore::Value(int control) const
{
    const auto it = values_.find(control);
    return it == values_.end() ? 0.0 : it->second;
}

// Returns 0 when the fields are good; callers stop on anything else. Fields that Shows() hides are
// read too.
int ValOedoCore::ReadFields()
{
    std::vector<controls::NumberField> fields;
    for (int control : kNumberFields)
        fields.push_back({control, Text(control), &values_[control]});
    return controls::ExchangeNumbers(fields);
}

// A draining layer hides the consolidation fields whatever the other checks say. The stress depth
// needs three things at once: not draining, not normally consolidated, and option 2.
bool ValOedoCore::Shows(int control) const
{
    const bool draining = Check(kDraining);
    const bool preconsolidation = !Check(kNormallyConsolidated) && !draining;
    switch (control) {
    case kOptionLabel:
    case kOption:
    case kPreconsolidationLabel:
    case kPreconsolidation: return preconsolidation;
    case kStressDepthLabel:
    case kStressDepth: return preconsolidation && option == 2;
    case kCsLabel: case kCs: case kCcLabel: case kCc: case kE0Label: case kE0:
    case kCvLabel: case kCv: case kCrLabel: case kCr: case kCaLabel: case kCa:
    case kNormallyConsolidated:
    case kKAuto: return !draining;
    case kKLabel:
    case kK: return !Check(kKAuto) && !draining;
    case kWaterDepthLabel:
    case kWaterDepth: return Check(kWaterTable);
    default: return true;
    }
}

int ValOedoCore::PreconsolidationLabelText() const
{
    return option == 1 ? TextId(2895) : TextId(2860);
}

void ValOedoCore::Previous()
{
    position = std::max(position - 1, 1);
}

// The upper bound is one past the last layer, the position at which Insert appends.
void ValOedoCore::Next()
{
    position = std::min(position + 1, RowCount() + 1);
}

// Nothing is changed when a field is bad. With 3 layers, position 4 appends and positions 1 to 3
// insert there.
int ValOedoCore::Insert()
{
    if (const int bad = ReadFields())
        return bad;
    // The layer takes the fields as they stand, hidden ones included.
    const std::string name = Text(kName);
    const auto v = [this](int control) { return Value(control); };
    if (RowCount() < position)
        sounding_.AddLayer(name, v(kThickness), Check(kDraining), v(kGamma), v(kCs), v(kCc), v(kE0), v(kCv), v(kCr),
                           v(kCa), Check(kKAuto), v(kK), Check(kNormallyConsolidated), v(kPreconsolidation),
                           v(kStressDepth), option);
    else
        sounding_.InsertLayer(position, name, v(kThickness), Check(kDraining), v(kGamma), v(kCs), v(kCc), v(kE0), v(kCv),
                              v(kCr), v(kCa), Check(kKAuto), v(kK), Check(kNormallyConsolidated), v(kPreconsolidation),
                              v(kStressDepth), option);
    // Also moves `position` past the last layer, so after an insertion in the middle the next one
    // appends unless the user moves back.
    ResetLayerFields();
    return 0;
}

void ValOedoCore::DeleteClicked()
{
    sounding_.DeleteLayer(clickedRow + 1);
    // The list got shorter: with 4 layers and position 5, deleting one brings the position back to
    // 4.
    position = std::min(position, RowCount() + 1);
}

void ValOedoCore::DeleteAll()
{
    sounding_.Clear();
    position = 1;
}

// The checks shorten the path: an automatic K skips its field, and a draining or normally
// consolidated layer goes straight to kInsert, where the focus stays. 0 means the control has no
// successor here.
int ValOedoCore::NextFocus(int focus) const
{
    switch (focus) {
    case kName: return kThickness;
    case kThickness: return kDraining;
    case kDraining: return Check(kDraining) ? kInsert : kGamma;
    case kGamma: return kCs;
    case kCs: return kCc;
    case kCc: return kE0;
    case kE0: return kCv;
    case kCv: return kCr;
    case kCr: return kCa;
    case kCa: return kKAuto;
    case kKAuto: return Check(kKAuto) ? kNormallyConsolidated : kK;
    case kK: return kNormallyConsolidated;
    case kNormallyConsolidated: return Check(kNormallyConsolidated) ? kInsert : kOption;
    case kOption: return kPreconsolidation;
    case kPreconsolidation: return option == 0 ? kInsert : kStressDepth;
    case kStressDepth: return kInsert;
    case kInsert: return kInsert;
    default: return 0;
    }
}

// The order of the tests matters: columns 0 to 4 are the same for every layer, a draining layer
// then ends the row as read-only, and a normally consolidated one does so from column 14.
ValOedoCore::Cell ValOedoCore::CellAt(int row, int column) const
{
    if (row < 0 || row >= RowCount())
        return {};
    const CValOedo& s = sounding_;
    if (column == 0)
        return ReadOnlyCell(std::to_string(row + 1));
    if (column == 1)
        return EditCell(At(s.vsNomCouche, row), kBrown);
    if (column == 2)
        return EditCell(G3(At(s.vEpaisseur, row)), kPurple);
    // The :: picks the free function; inside the class the plain name would find the member
    // CheckCell.
    if (column == 3)
        return ::CheckCell(At(s.vbDrainante, row), kGreen);
    if (column == 4)
        return EditCell(G3(At(s.vGamma, row)), kBrown);
    if (At(s.vbDrainante, row))
        return ReadOnlyCell(column == 16 ? " " : "");
    switch (column) {
    case 5: return EditCell(G3(At(s.vCs, row)), kGreen);
    case 6: return EditCell(G3(At(s.vCc, row)), kGreen);
    case 7: return EditCell(G3(At(s.vE0, row)), kGreen);
    case 8: return EditCell(G3(At(s.vCv, row)), kGreen);
    case 9: return EditCell(G3(At(s.vCr, row)), kGreen);
    case 10: return EditCell(G3(At(s.vCa, row)), kGreen);
    case 11: return ::CheckCell(At(s.vbKAuto, row), kBlue);
    case 12: return At(s.vbKAuto, row) ? ReadOnlyCell("") : EditCell(G3(At(s.vK, row)), kBlue);
    case 13: return ::CheckCell(At(s.vbNormalementConsolide, row), kOrange);
    default: break;
    }
    if (At(s.vbNormalementConsolide, row))
        return ReadOnlyCell(" ");
    const int stressOption = At(s.vnOptionContrainte, row);
    switch (column) {
    case 14: {
        // An option read from a file outside the three shows blank; the value stays.
        const bool known = stressOption >= 0 && stressOption < 3;
        return {known ? optionTexts_[static_cast<std::size_t>(stressOption)] : std::string(), CellKind::Combo, false,
                kOrange, Colour::white()};
    }
    case 15: return EditCell(F3(At(s.vContraintePreconso, row)), kOrange);
    case 16: return stressOption == 2 ? EditCell(F3(At(s.vProfContrainte, row)), kOrange) : ReadOnlyCell(" ");
    default: return {};
    }
}

// Columns without a number of their own leave `target` null and store nothing.
bool ValOedoCore::CellEdited(int row, int column, const std::string& text)
{
    if (row < 0 || row >= RowCount())
        return false;
    CValOedo& s = sounding_;
    if (column == 1) {
        At(s.vsNomCouche, row) = text;
        return false;
    }
    double* target = nullptr;
    switch (column) {
    case 2: target = &At(s.vEpaisseur, row); break;
    case 4: target = &At(s.vGamma, row); break;
    case 5: target = &At(s.vCs, row); break;
    case 6: target = &At(s.vCc, row); break;
    case 7: target = &At(s.vE0, row); break;
    case 8: target = &At(s.vCv, row); break;
    case 9: target = &At(s.vCr, row); break;
    case 10: target = &At(s.vCa, row); break;
    // An automatic K is shown read-only by CellAt, so a text for it is ignored.
    case 12: target = At(s.vbKAuto, row) ? nullptr : &At(s.vK, row); break;
    case 15: target = &At(s.vContraintePreconso, row); break;
    case 16: target = &At(s.vProfContrainte, row); break;
    default: break;
    }
    if (target != nullptr)
        ParseCellNumber(text, *target); // text that is not a number leaves the value as it was
    return false;
}

// True means a flag was stored. Each of these flags decides which other cells of the row CellAt
// makes read-only, so more than the clicked cell may look different.
bool ValOedoCore::CheckCell(int row, int column, bool on)
{
    if (row < 0 || row >= RowCount())
        return false;
    CValOedo& s = sounding_;
    switch (column) {
    case 3: At(s.vbDrainante, row) = on; return true;
    case 11: At(s.vbKAuto, row) = on; return true;
    case 13: At(s.vbNormalementConsolide, row) = on; return true;
    default: return false;
    }
}

// The option is found by its shown text and stored as its index, 0 to 2; a text that matches none
// leaves the layer as it was.
void ValOedoCore::ComboCell(int row, int column, const std::string& text)
{
    if (row < 0 || row >= RowCount() || column != 14)
        return;
    for (std::size_t i = 0; i < optionTexts_.size(); ++i)
        if (optionTexts_[i] == text)
            At(sounding_.vnOptionContrainte, row) = static_cast<int>(i);
}

void ValOedoCore::AppendFromList()
{
    sounding_.AddLayer("", 0.0, false, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, true, 0.0, true, 0.0, 0.0, 1);
    position = RowCount() + 1;
}

// A bad field returns before the sounding's flags or the document are touched.
int ValOedoCore::Finish()
{
    if (const int bad = ReadFields())
        return bad;
    sounding_.bNappe = Check(kWaterTable);
    // With the water table off, the sounding keeps its earlier depth.
    if (sounding_.bNappe)
        sounding_.dProfNappe = Value(kWaterDepth);
    sounding_.bSubstratumDrainant = Check(kSubstratum);
    // Comes after the writes above, so the recomputation runs on the new values; without a
    // document only the sounding is updated.
    if (g_document != nullptr) {
        g_document->SetModifiedFlag(true);
        g_document->RecomputeOedometricSublayers();
    }
    return 0;
}

void ValOedoCore::Cancel()
{
    sounding_ = saved_;
}
