/*
 * Edits the load cases and soil displacement cases of a single pile foundation directly in the
 * project. A load case is one row spread over parallel vectors for torsor, state, duration,
 * coefficient and flag, which is why cell access checks the vector it uses. States and durations
 * are stored as codes, the positions of their texts in fixed lists, and typed or imported text is
 * matched back through those lists. Soil cases hold points as pairs that can be edited, imported,
 * generated or sorted. Cancel restores the copy of the whole foundation taken at construction.
 */
#include "tarvane/dialogs/foundation/PileLoadCases.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "platform/core/NumberText.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

// Takes the text by value so the decimal comma can be replaced without touching the caller's row:
// "1,5" is read as 1.5.
double LeadingNumber(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return platform::LeadingDouble(text.c_str());
}

// A row without cells also counts as blank. Both imports skip such rows, so empty lines in pasted
// data do not create entries.
bool IsBlank(const std::vector<std::string>& row)
{
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; });
}

// The code whose text is `text`, -1 when none.
int CodeOfText(const std::vector<int>& ids, const std::string& text)
{
    // The position in the list is the stored code. The comparison is exact, and the first match
    // wins if two texts are equal.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (GetText(ids[i]) == text)
            return static_cast<int>(i);
    return -1;
}

// Maps a column to the torsor field behind it so that reading and writing share one mapping. Null
// marks a column that is not a force or moment.
double* TorsorValue(CTorseur& t, int column)
{
    switch (column) {
    case PileLoadCases::kFx: return &t.dFx;
    case PileLoadCases::kFy: return &t.dFy;
    case PileLoadCases::kFz: return &t.dFz;
    case PileLoadCases::kMx: return &t.dMx;
    case PileLoadCases::kMy: return &t.dMy;
    case PileLoadCases::kMz: return &t.dMz;
    default: return nullptr;
    }
}

} // namespace

PileLoadCases::PileLoadCases(CProjet& project) : project_(project), snapshot_(project.FondationProf) {}

const std::vector<int>& PileLoadCases::StateTexts()
{
    // The order defines the stored codes: code 0 shows text 1333 and code 1 shows text 1332.
    // Reordering would change the meaning of states already saved.
    static const std::vector<int> ids{TextId(1333), TextId(1332), TextId(1334), TextId(1335), TextId(1336), TextId(1337)};
    return ids;
}

const std::vector<int>& PileLoadCases::DurationTexts()
{
    static const std::vector<int> ids{TextId(1408), TextId(1407), TextId(1409)};
    return ids;
}

std::vector<std::string> PileLoadCases::Texts(const std::vector<int>& ids)
{
    std::vector<std::string> texts;
    for (int id : ids)
        texts.push_back(GetText(id));
    return texts;
}

// Gives the codes in the order of their texts, for a sorted list that still stores unsorted codes:
// {"b", "a", "c"} gives {1, 0, 2}. Equal texts keep their code order.
std::vector<int> PileLoadCases::SortedCodes(const std::vector<std::string>& texts)
{
    std::vector<int> codes(texts.size());
    std::iota(codes.begin(), codes.end(), 0);
    std::stable_sort(codes.begin(), codes.end(), [&](int a, int b) {
        return texts[static_cast<std::size_t>(a)] < texts[static_cast<std::size_t>(b)];
    });
    return codes;
}

// Default coefficient for a duration code: 2 for code 0, 6 for code 2 and 1 for anything else.
double PileLoadCases::DurationCoefficient(int duration)
{
    return duration == 0 ? 2.0 : duration == 2 ? 6.0 : 1.0;
}

std::string PileLoadCases::CellText(int row, int column) const
{
    const CFondationProf& p = project_.FondationProf;
    if (row < 0 || row >= LoadCaseCount())
        return {};
    const auto i = static_cast<std::size_t>(row);
    auto choice = [](const std::vector<int>& ids, int code) {
        return code >= 0 && code < static_cast<int>(ids.size()) ? GetText(ids[static_cast<std::size_t>(code)])
                                                                 : std::string();
    };
    // TorsorValue needs a modifiable torsor, so this const method works on a local copy.
    CTorseur t = p.vTorseurs[i];
    switch (column) {
    case kNumber: return platform::StringPrintf("%d", row + 1);
    case kState: return i < p.vnTypeCas.size() ? choice(StateTexts(), p.vnTypeCas[i]) : std::string();
    case kDuration: return i < p.vnTypeCas2.size() ? choice(DurationTexts(), p.vnTypeCas2[i]) : std::string();
    case kCoef: return i < p.vCoefCas.size() ? FieldText(p.vCoefCas[i]) : std::string();
    case kFlag: return i < p.vbCas.size() && p.vbCas[i] ? "1" : "0";
    default:
        if (const double* v = TorsorValue(t, column))
            return FieldText(*v);
        return {};
    }
}

// State and duration are matched as texts and the rest is parsed as a number. Nothing is written
// when false is returned, which includes kNumber and kFlag; the flag goes through StoreFlag.
bool PileLoadCases::StoreCell(int row, int column, const std::string& text)
{
    CFondationProf& p = project_.FondationProf;
    if (row < 0 || row >= LoadCaseCount())
        return false;
    const auto i = static_cast<std::size_t>(row);
    if (column == kState) {
        const int code = CodeOfText(StateTexts(), text);
        if (code < 0 || i >= p.vnTypeCas.size())
            return false;
        p.vnTypeCas[i] = code;
        return true;
    }
    if (column == kDuration) {
        const int code = CodeOfText(DurationTexts(), text);
        if (code < 0 || i >= p.vnTypeCas2.size())
            return false;
        // The comparison must come before the new code is stored. Choosing a different duration
        // resets the coefficient to its default, while choosing the same one again keeps a
        // coefficient typed by hand.
        if (p.vnTypeCas2[i] != code && i < p.vCoefCas.size())
            p.vCoefCas[i] = DurationCoefficient(code);
        p.vnTypeCas2[i] = code;
        return true;
    }
    double value = 0.0;
    if (!ParseCellNumber(text, value))
        return false;
    // Coefficients and torsor values are both kept to three decimals, so 1.2346 is stored as
    // 1.235.
    value = RoundToDecimals(value, 3);
    if (column == kCoef) {
        if (i >= p.vCoefCas.size())
            return false;
        p.vCoefCas[i] = value;
        return true;
    }
    double* target = TorsorValue(p.vTorseurs[i], column);
    if (target == nullptr)
        return false;
    *target = value;
    return true;
}

bool PileLoadCases::StoreFlag(int row, bool on)
{
    CFondationProf& p = project_.FondationProf;
    if (row < 0 || row >= static_cast<int>(p.vbCas.size()))
        return false;
    p.vbCas[static_cast<std::size_t>(row)] = on;
    return true;
}

void PileLoadCases::AddLoadCase()
{
    // State 2, duration 0 and the matching coefficient 2.0; these are the values ImportLoadRows
    // falls back on too.
    project_.FondationProf.AddLoadCase(CTorseur(), 2, 0, 2.0, false);
}

bool PileLoadCases::DeleteLoadRows(const std::vector<std::pair<int, int>>& ranges)
{
    std::set<int> rows;
    // Ranges are cut to the existing rows: with 3 cases, (1, 9) selects rows 1 and 2. A range
    // whose first exceeds its last selects nothing.
    for (const auto& [first, last] : ranges)
        for (int r = std::max(first, 0); r <= last && r < LoadCaseCount(); ++r)
            rows.insert(r);
    // From the last so that the earlier rows keep their positions.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        project_.FondationProf.DeleteLoadCase(*it);
    return !rows.empty();
}

void PileLoadCases::DeleteAllLoadCases()
{
    project_.FondationProf.DeleteAllLoadCases();
}

std::vector<std::string> PileLoadCases::ImportTitles() const
{
    std::vector<std::string> titles;
    // ImportLoadRows reads ten cells by position, 0 to 9, so a change in the number or order of
    // these titles needs the same change there.
    for (int id : {TextId(1338), TextId(1340), TextId(1341), TextId(1342), TextId(1343), TextId(1344), TextId(1345),
                   TextId(1346), TextId(1348), TextId(1347)})
        titles.push_back(GetText(id));
    return titles;
}

// Appends to the existing load cases. Missing cells read as empty text, an unknown state becomes 2
// and an unknown duration 0.
void PileLoadCases::ImportLoadRows(const std::vector<std::vector<std::string>>& rows)
{
    for (const std::vector<std::string>& row : rows) {
        if (IsBlank(row))
            continue;
        auto cell = [&](std::size_t k) { return k < row.size() ? row[k] : std::string(); };
        const int state = CodeOfText(StateTexts(), cell(0));
        const int duration = CodeOfText(DurationTexts(), cell(7));
        const CTorseur t(LeadingNumber(cell(1)), LeadingNumber(cell(2)), LeadingNumber(cell(3)), LeadingNumber(cell(4)),
                         LeadingNumber(cell(5)), LeadingNumber(cell(6)));
        std::string flag = cell(9);
        // The cast to unsigned char matters because tolower is undefined for negative values,
        // which accented bytes can be.
        std::transform(flag.begin(), flag.end(), flag.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool on = flag == "1" || flag == "x" || flag == "oui" || flag == "yes" || flag == "vrai" || flag == "true";
        const int d = duration < 0 ? 0 : duration;
        // A blank coefficient follows the duration, so code 2 gives 6; any other text is read as a
        // number and not rounded.
        const double coef = cell(8).find_first_not_of(" \t") == std::string::npos ? DurationCoefficient(d)
                                                                                  : LeadingNumber(cell(8));
        project_.FondationProf.AddLoadCase(t, state < 0 ? 2 : state, d, coef, on);
    }
}

int PileLoadCases::AddSoilCase()
{
    CCasDeplacementSol c;
    c.sNom = platform::StringPrintf("\xCE\xB4 n\xC2\xB0 %d", SoilCaseCount() + 1);
    project_.FondationProf.vCasDeplacementSol.push_back(c);
    return SoilCaseCount() - 1;
}

bool PileLoadCases::RemoveSoilCase(int index)
{
    auto& v = project_.FondationProf.vCasDeplacementSol;
    if (index < 0 || index >= SoilCaseCount())
        return false;
    // Later cases move down by one, so indices held by the caller must be adjusted.
    v.erase(v.begin() + index);
    return true;
}

bool PileLoadCases::SetName(int index, const std::string& name)
{
    if (name.empty() || index < 0 || index >= SoilCaseCount())
        return false;
    Soil(index).sNom = name;
    return true;
}

// Column 1 is the first value of the pair and column 2 the second. The points are not sorted here,
// so the edited row keeps its place until SortPoints is called.
bool PileLoadCases::StorePointCell(int index, int row, int column, const std::string& text)
{
    if (index < 0 || index >= SoilCaseCount() || (column != 1 && column != 2))
        return false;
    auto& points = Soil(index).vPoints;
    if (row < 0 || row >= static_cast<int>(points.size()))
        return false;
    double value = 0.0;
    if (!ParseCellNumber(text, value))
        return false;
    // Stored as the list shows it: single precision, three decimals.
    value = RoundToDecimals(static_cast<double>(static_cast<float>(value)), 3);
    auto& point = points[static_cast<std::size_t>(row)];
    (column == 1 ? point.first : point.second) = value;
    return true;
}

// Continues one unit beyond the last point with the same second value: after (3, 0.5) comes (4,
// 0.5). The first point is (0, 0).
void PileLoadCases::AppendPoint(int index)
{
    auto& points = Soil(index).vPoints;
    if (points.empty())
        points.emplace_back(0.0, 0.0);
    else
        points.emplace_back(points.back().first + 1.0, points.back().second);
}

bool PileLoadCases::DeletePoint(int index, int row)
{
    auto& points = Soil(index).vPoints;
    if (row < 0 || row >= static_cast<int>(points.size()))
        return false;
    points.erase(points.begin() + row);
    return true;
}

void PileLoadCases::DeleteAllPoints(int index)
{
    Soil(index).vPoints.clear();
}

bool PileLoadCases::GenerateProfile(int index)
{
    return Soil(index).GenerateProfile();
}

// Unlike the load case import, this replaces the existing points, even when all rows are blank.
// Sorting at the end lets the input come in any order.
void PileLoadCases::ImportPoints(int index, const std::vector<std::vector<std::string>>& rows)
{
    CCasDeplacementSol& c = Soil(index);
    c.vPoints.clear();
    for (const std::vector<std::string>& row : rows) {
        if (IsBlank(row))
            continue;
        c.vPoints.emplace_back(LeadingNumber(row.empty() ? std::string() : row[0]),
                               LeadingNumber(row.size() < 2 ? std::string() : row[1]));
    }
    c.SortByDepth();
}

void PileLoadCases::SortPoints(int index)
{
    Soil(index).SortByDepth();
}

void PileLoadCases::Finish()
{
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
}

// The snapshot covers the whole foundation, so load cases and soil cases are both undone.
void PileLoadCases::Cancel()
{
    project_.FondationProf = snapshot_;
}
