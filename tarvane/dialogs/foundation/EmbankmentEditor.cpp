/*
 * Keeps the field texts of the embankment dialog and the numbers of the project's CRemblai in
 * step. The constructor takes a snapshot and fills texts_; after that an edit updates its text
 * and, where Member gives a target, writes the number straight into the project, so Shows, Draw
 * and the base size texts follow at their next call. Flag and slope type changes first pass
 * through ReadFields, which checks the texts. Finish stores the values that wait for closing, and
 * Cancel copies the snapshot back.
 */
#include "tarvane/dialogs/foundation/EmbankmentEditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

// Collects the longest usable prefix and parses only that, so trailing characters do not make the
// read fail. A sign is not accepted: "-5" stops at its first character and returns false. value is
// written only on success, so a caller otherwise keeps its old number.
bool ReadLeadingNumber(const std::string& text, double& value)
{
    std::string number;
    bool point = false, digit = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += c;
    }
    // An exponent counts once its digits are typed: "1e" is still 1, "1e-3" is 0.001.
    if (digit && i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // On "2e-3", j steps over the sign to 3 and ends at 4, so "e-3" is appended. On "2e-", j
        // stays equal to digits and the number remains 2.
        std::size_t j = i + 1;
        if (text[j] == '-' || text[j] == '+')
            ++j;
        const std::size_t digits = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) != 0)
            ++j;
        if (j > digits)
            number += text.substr(i, j - i);
    }
    double read = 0.0;
    if (!digit || !platform::ParseDouble(number, read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

namespace {

// Each control listed here needs a case in Member, since the constructor dereferences the pointer
// it returns.
constexpr int kGeometryFields[] = {EmbankmentEditor::kCrestWidth,     EmbankmentEditor::kCrestLength,
                                   EmbankmentEditor::kHeight,         EmbankmentEditor::kBermWidthLeft,
                                   EmbankmentEditor::kBermWidthRight, EmbankmentEditor::kBermWidthFront,
                                   EmbankmentEditor::kBermWidthBack,  EmbankmentEditor::kBermHeightLeft,
                                   EmbankmentEditor::kBermHeightRight};

// The position found is also the index into CRemblai::pentes, so both id arrays must keep that
// order: 1113 in kSlopeValues gives 2, the front slope.
int IndexOf(const int (&ids)[8], int control)
{
    const auto it = std::find(std::begin(ids), std::end(ids), control);
    return it == std::end(ids) ? -1 : static_cast<int>(it - std::begin(ids));
}

std::string Shown(double value)
{
    return FieldText(RoundToDecimals(value, 3));
}

bool TypeHasValue(int type)
{
    return type == 3 || type == 4;
}

} // namespace

// The snapshot must be taken before any edit, because edits write into project.Remblai directly.
// The project must outlive the editor, which holds a reference to it.
EmbankmentEditor::EmbankmentEditor(CProjet& project) : project_(project), snapshot_(project.Remblai)
{
    const CRemblai& r = project_.Remblai;
    for (int control : kGeometryFields)
        texts_[control] = Shown(*Member(control));
    for (int k = 0; k < 8; ++k)
        texts_[kSlopeValues[k]] = Shown(r.pentes[k].dValeur);
    texts_[kPreload] = Shown(r.dHauteurPrechargement);
    texts_[kSurcharge] = Shown(r.dSurcharge);
    texts_[kPurgeThickness] = Shown(r.dEpaisseurPurge);
    texts_[kFillWeight] = Shown(r.dPoidsVolumique);
    // Finish applies ToDepth again to turn the figure in this field back into the stored depth.
    texts_[kBaseDepth] = Shown(project_.DonneesGenerales.modeCote.ToDepth(r.dProfondeurBase));
    texts_[kPurgeWeight] = Shown(r.dPoidsVolumiquePurge);
    texts_[kCompressible] = Shown(r.dEpaisseurCompressible);
}

// Maps a control to the project number written while the user types. The unit weights, base depth
// and compressible thickness have no entry and give null, so an edit of one of them would change
// only its text.
double* EmbankmentEditor::Member(int control)
{
    CRemblai& r = project_.Remblai;
    switch (control) {
    case kCrestWidth: return &r.dLargeurCrete;
    case kCrestLength: return &r.dLongueurCrete;
    case kHeight: return &r.dHauteur;
    case kBermWidthLeft: return &r.dLargeurRisberme[0];
    case kBermWidthRight: return &r.dLargeurRisberme[1];
    case kBermWidthFront: return &r.dLargeurRisberme[2];
    case kBermWidthBack: return &r.dLargeurRisberme[3];
    case kBermHeightLeft: return &r.dHauteurRisberme[0];
    case kBermHeightRight: return &r.dHauteurRisberme[1];
    case kPreload: return &r.dHauteurPrechargement;
    case kSurcharge: return &r.dSurcharge;
    case kPurgeThickness: return &r.dEpaisseurPurge;
    default: break;
    }
    const int slope = IndexOf(kSlopeValues, control);
    return slope >= 0 ? &r.pentes[slope].dValeur : nullptr;
}

std::string EmbankmentEditor::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void EmbankmentEditor::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

// Text and number can differ: "12.3456" stays in the field while 12.346 goes to the project. When
// the text has no leading number, as in an emptied field, the project keeps its last value.
std::string EmbankmentEditor::EditGeometry(int control, const std::string& typed)
{
    double* member = Member(control);
    const FilteredNumericText filtered = FilterNumericText(typed, NumericSign::PositiveOnly);
    if (filtered.refused)
        return texts_[control]; // the field keeps the text it had
    const std::string& text = filtered.text;
    texts_[control] = text;
    double value = 0.0;
    if (member != nullptr && ReadLeadingNumber(text, value))
        *member = RoundToDecimals(value, 3);
    return text;
}

// Stores the new height first and tests it afterwards, because ComputeSlopeRun takes no height and
// works from the embankment itself. Runs of 4 + 4 on a crest of 8 are accepted, since only a
// larger sum is refused.
std::string EmbankmentEditor::EditPreload(const std::string& typed)
{
    CRemblai& r = project_.Remblai;
    const double previous = r.dHauteurPrechargement;
    std::string text = EditGeometry(kPreload, typed);
    const bool acrossTooWide = r.ComputeSlopeRun(CRemblai::PiecePreloadLeft) +
                                   r.ComputeSlopeRun(CRemblai::PiecePreloadRight) >
                               r.dLargeurCrete;
    const bool alongTooLong = !r.bInfini && r.ComputeSlopeRun(CRemblai::PiecePreloadFront) +
                                                    r.ComputeSlopeRun(CRemblai::PiecePreloadBack) >
                                                r.dLongueurCrete;
    // Value and text go back together; otherwise the field would show a height the project does
    // not hold.
    if (acrossTooWide || alongTooLong) {
        r.dHauteurPrechargement = previous;
        // The stored height in full: a shorter figure would show a height other than the one computed.
        text = FieldText(previous);
        texts_[kPreload] = text;
    }
    return text;
}

// The text is kept even when it cannot be read yet, so that ReadFields can find it later; the
// project then keeps its last good value.
void EmbankmentEditor::EditNumber(int control, const std::string& typed)
{
    texts_[control] = typed;
    double value = 0.0;
    double* member = Member(control);
    if (member != nullptr && ParseCellNumber(typed, value))
        *member = RoundToDecimals(value, 3);
}

// The null targets make this a check only: no number is stored. It covers every entry of texts_,
// whether its control shows or not, in ascending control number because the map is ordered.
int EmbankmentEditor::ReadFields() const
{
    std::vector<controls::NumberField> fields;
    for (const auto& [control, text] : texts_)
        fields.push_back({control, text, nullptr});
    return controls::ExchangeNumbers(fields);
}

// The check comes before the write, so after a refusal the project still holds the old flag and
// the caller can reset its button from it. The other setters keep the same order.
int EmbankmentEditor::SetInfinite(bool infinite)
{
    if (const int bad = ReadFields())
        return bad;
    project_.Remblai.bInfini = infinite;
    return 0;
}

int EmbankmentEditor::SetSymmetric(bool symmetric)
{
    if (const int bad = ReadFields())
        return bad;
    project_.Remblai.bSymetrique = symmetric;
    return 0;
}

int EmbankmentEditor::SetBerm(bool berm)
{
    if (const int bad = ReadFields())
        return bad;
    project_.Remblai.bRisberme = berm;
    return 0;
}

int EmbankmentEditor::SetSurcharge(bool on)
{
    if (const int bad = ReadFields())
        return bad;
    project_.Remblai.bSurcharge = on;
    return 0;
}

int EmbankmentEditor::SetPreload(bool on)
{
    if (const int bad = ReadFields())
        return bad;
    project_.Remblai.bPrechargement = on;
    return 0;
}

// An unknown list returns 0 before the fields are read, the same answer as for a stored change.
// The type is stored as given, without a range test.
int EmbankmentEditor::SetSlopeType(int list, int type)
{
    const int slope = IndexOf(kSlopeLists, list);
    if (slope < 0)
        return 0;
    if (const int bad = ReadFields())
        return bad;
    project_.Remblai.pentes[slope].nType = type;
    return 0;
}

int EmbankmentEditor::SlopeListIndex(int list) const
{
    const int slope = IndexOf(kSlopeLists, list);
    const int type = slope >= 0 ? project_.Remblai.pentes[slope].nType : -1;
    return type >= 0 && type <= 4 ? type : -1;
}

bool EmbankmentEditor::ElevationMode() const
{
    return project_.DonneesGenerales.modeCote.IsElevationMode();
}

std::string EmbankmentEditor::BaseWidthText() const
{
    return platform::StringPrintf("%.3g", project_.Remblai.ComputeBaseWidth());
}

std::string EmbankmentEditor::BaseLengthText() const
{
    return platform::StringPrintf("%.3g", project_.Remblai.ComputeBaseLength());
}

// Must name the same controls as the cases of Shows: one added there but not here would be missed
// by a caller that walks this list.
const std::vector<int>& EmbankmentEditor::ControlsWithRules()
{
    static const std::vector<int> controls = {
        1701, 1104, 1702, 1105,                                     // crest and base length
        1858, 1857, 1113, 1859, 1860, 1114,                         // front and back slopes
        1865, 1864, 1115, 1117, 1854, 1853, 1111, 1855, 1856, 1112, // front and back berm items
        1835, 1837, 1101, 1103,                                     // berm width and height, left
        1106, 1107, 1839, 1838, 1841, 1840, 1846, 1845, 1849, 1852, 1109, 1110, // right berm, berm slopes
        1843, 1844, 1108, 1098,                                     // right slope, left slope value
        1801, 1802};
    return controls;
}

int EmbankmentEditor::FirstSlopeCaption() const
{
    // 3009 "Remblai Gauche"; 51804 "Remblai (tous les côtés)".
    return Embankment().bSymetrique ? TextId(51804) : TextId(3009);
}

// With a finite, asymmetric embankment that has berms and a LowerFront type of 3, field 1111
// shows; with type 0 it hides while its list 1853 stays. Making the embankment symmetric hides
// both.
bool EmbankmentEditor::Shows(int control) const
{
    const CRemblai& r = project_.Remblai;
    const bool finite = !r.bInfini;
    const bool sides = !r.bSymetrique; // the right side and, when finite, the front and back have their own values
    const bool frontBack = finite && sides;
    auto valueOf = [&](int slope) { return TypeHasValue(r.pentes[slope].nType); };
    switch (control) {
    case 1701: case 1104: case 1702: case 1105: return finite;
    case 1858: case 1857: case 1859: case 1860: return frontBack;
    case 1113: return frontBack && valueOf(CRemblai::UpperFront);
    case 1114: return frontBack && valueOf(CRemblai::UpperBack);
    case 1865: case 1864: case 1115: case 1117: case 1854: case 1853: case 1855: case 1856:
        return frontBack && r.bRisberme;
    case 1111: return frontBack && r.bRisberme && valueOf(CRemblai::LowerFront);
    case 1112: return frontBack && r.bRisberme && valueOf(CRemblai::LowerBack);
    case 1835: case 1837: case 1101: case 1103: return r.bRisberme;
    case 1106: case 1107: case 1839: case 1838: case 1841: case 1840: case 1846: case 1845: case 1849: case 1852:
        return r.bRisberme && sides;
    case 1109: return r.bRisberme && sides && valueOf(CRemblai::LowerLeft);
    case 1110: return r.bRisberme && sides && valueOf(CRemblai::LowerRight);
    case 1843: case 1844: return sides;
    case 1108: return sides && valueOf(CRemblai::UpperRight);
    case 1098: return valueOf(CRemblai::UpperLeft);
    case 1801: return r.bSurcharge;
    case 1802: return r.bPrechargement;
    default: return true;
    }
}

// Nothing is stored until ReadFields has passed. An untouched field is stored again from its
// rounded text: a unit weight of 19.8767 opens as 19.877 and is saved so.
EmbankmentEditor::Finished EmbankmentEditor::Finish()
{
    if (const int bad = ReadFields())
        return {false, bad};
    double fill = 0.0, base = 0.0, purge = 0.0, compressible = 0.0, surcharge = 0.0;
    ParseCellNumber(Text(kFillWeight), fill);
    ParseCellNumber(Text(kBaseDepth), base);
    ParseCellNumber(Text(kPurgeWeight), purge);
    ParseCellNumber(Text(kCompressible), compressible);
    ParseCellNumber(Text(kSurcharge), surcharge);
    CRemblai& r = project_.Remblai;
    r.dPoidsVolumique = RoundToDecimals(fill, 3);
    // Conversion comes before rounding, so it is the stored depth that is held to 3 decimals.
    r.dProfondeurBase = RoundToDecimals(project_.DonneesGenerales.modeCote.ToDepth(base), 3);
    r.dPoidsVolumiquePurge = RoundToDecimals(purge, 3);
    r.dEpaisseurCompressible = RoundToDecimals(compressible, 3);
    r.dSurcharge = RoundToDecimals(surcharge, 3);
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}

// One copy undoes the numbers, flags and slope types alike. texts_ keeps what was typed, so Text
// may no longer match the project afterwards.
void EmbankmentEditor::Cancel()
{
    project_.Remblai = snapshot_;
}

void EmbankmentEditor::Draw(platform::DeviceContext& dc, int w, int h) const
{
    dc.selectBrush(platform::Brush::white());
    g_TableStylos.SelectPen(dc, 0);
    dc.rectangle(0, 0, w, h);
    const CRemblai& r = project_.Remblai;
    // The drawing keeps a margin of 5 pixels on each side: an area of 200 x 100 leaves 190 x 90
    // starting at (5, 5).
    if (r.bInfini)
        r.DrawSection(dc, 5, 5, w - 10, h - 10, true, 2.0, -1.0);
    else
        r.DrawPlan(dc, 5, 5, w - 10, h - 10, 1);
}
