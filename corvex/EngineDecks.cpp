#include "corvex/EngineDecks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "corvex/NumberFields.h"
#include "corvex/ProblemRecords.h"
#include "corvex/ProgramTexts.h"
#include "corvex/ReaderTexts.h"
#include "corvex/SystemReason.h"
#include "corvex/UnitSystems.h"
#include "corvex/ValidateProblem.h"
#include "engines/io/FormattedInput.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/PileGroupCap.h"
#include "engines/piles/PileSettlement.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/ReadFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/VisibleText.h"

namespace corvex {

std::vector<std::string> SplitLines(std::string_view text)
{
    // The lines as the engines read them (the CRs before a line end are part of it).
    std::vector<std::string> lines;
    engines::io::RecordSource records = engines::io::RecordSource::Over(text);
    std::string_view line;
    while (records.Next(line))
        lines.emplace_back(line);
    return lines;
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

namespace {

// The values of a record as the engines' free-form reading splits it: blanks, tabs and commas
// separate them, and a comma with no value since the one before (or first on its line) stands for
// a value left empty, which the engines read as "keep what the value held": it is kept here as an
// empty word, which is no number.
std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    bool afterValue = false;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
        } else if (line[i] == ',') {
            if (!afterValue)
                words.emplace_back();
            afterValue = false;
            ++i;
        } else {
            std::size_t j = i;
            while (j < line.size() && !isBlank(line[j]) && line[j] != ',')
                ++j;
            words.emplace_back(line.substr(i, j - i));
            afterValue = true;
            i = j;
        }
    }
    return words;
}

// A number of a deck as a message quotes it.
std::string G(double v) { return platform::StringPrintf("%g", v == 0.0 ? 0.0 : v); }  // a typed -0 is 0

// The records of a free-form deck as Corvex writes them: each on a line of its own, holding its
// values and no more; blank lines between them are passed over, as the engines pass over them. A
// line with fewer values would have the engine take the rest from the line after it, every record
// after it then shifted, and a line with more would have the engine leave the extra values unread:
// either is refused, naming the line and its text.
class FreeFormReader {
public:
    explicit FreeFormReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    bool SkipLine()
    {
        if (next_ >= lines_.size())
            return AtEnd();
        ++next_;
        return true;
    }
    // The next line that is not blank, whole (for the record whose form tells what it is).
    bool PeekLine(std::string& line) const
    {
        std::size_t at = next_;
        while (at < lines_.size() && IsBlankLine(lines_[at]))
            ++at;
        if (at >= lines_.size())
            return false;
        line = lines_[at];
        return true;
    }
    bool Read(std::vector<double>& values, std::size_t count)
    {
        values.clear();
        // A read of no value takes its line all the same, blank or not.
        if (count > 0)
            while (next_ < lines_.size() && IsBlankLine(lines_[next_]))
                ++next_;
        if (next_ >= lines_.size())
            return count == 0 || AtEnd();
        const std::size_t lineNumber = next_ + 1;
        const std::string& line = lines_[next_++];
        const std::vector<std::string> words = Words(line);
        if (words.size() != count)
            return Fail(Say(kRecordCountText, lineNumber, count, words.size(), platform::VisibleText(line)));
        for (const std::string& w : words) {
            // A word is a number in the engines' own grammar (a D exponent as an E), whole.
            double v = 0.0;
            std::string reason;
            if (w.find_first_of("0123456789") == std::string::npos ||
                !engines::io::ParseRealField(w, 0, 0, false, v, reason) || !IsStorableNumber(v))
                return Fail(Say(kNotAFiniteNumberText, lineNumber, platform::VisibleText(w)));
            values.push_back(v);
        }
        return true;
    }
    bool ReadOne(double& v)
    {
        std::vector<double> values;
        if (!Read(values, 1))
            return false;
        v = values[0];
        return true;
    }
    bool ReadWhole(int& v, int lo, int hi, int name)
    {
        double d = 0.0;
        if (!ReadOne(d))
            return false;
        if (d != std::floor(d) || d < lo || d > hi)
            return Fail(Say(kValueOutOfRangeText, next_, platform::LookUpMessageText(name), G(d), lo, hi));
        v = static_cast<int>(d);
        return true;
    }
    // A value of the deck's layout that Corvex always writes the same (one case, soil moduli given
    // element by element, one set of limits, one load sequence): another one gives the records
    // after it another meaning for the engine than Corvex's.
    bool CheckSetting(double value, int written, int name)
    {
        if (value == written)
            return true;
        return Fail(Say(kUnwrittenSettingText, next_, platform::LookUpMessageText(name), G(value), written));
    }
    bool ReadSetting(int written, int name)
    {
        double v = 0.0;
        return ReadOne(v) && CheckSetting(v, written, name);
    }
    // After the last record, nothing but empty lines (blanks, tabs, the end-of-file mark of old
    // editors, as to the engines): a deck that goes on holds what neither Corvex nor the engine
    // reads (a second case, a second set of limits or of loads).
    bool End()
    {
        while (next_ < lines_.size() && engines::io::HoldsNothing(lines_[next_]))
            ++next_;
        if (next_ >= lines_.size())
            return true;
        return Fail(Say(kTextAfterLastRecordText, next_ + 1, platform::VisibleText(lines_[next_])));
    }
    const std::string& Error() const { return error_; }
    std::size_t LineNumber() const { return next_; }
    // The deck ends where a value was still needed: named with its last line.
    bool AtEnd()
    {
        return Fail(lines_.empty() ? platform::LookUpMessageText(kEmptyFileText) : Say(kPrematureEndText, lines_.size()));
    }

private:
    bool Fail(std::string message)
    {
        if (error_.empty())
            error_ = std::move(message);
        return false;
    }
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string error_;
};

std::string F(double v) { return platform::StringPrintf("%f", v); }

// A field of module_ostrel read as the engine reads it, F10.4 by the engines' own field reader:
// blanks ignored, an all-blank field is 0, a number without a point has four implied decimals
// (exponent or not), a D exponent as an E; the whole field must be a number ("1.5x", "1e" are not).
bool ParseFixedField(std::string_view field, double& value)
{
    std::string reason;
    double read = 0.0;
    if (!engines::io::ParseRealField(field, 4, 0, false, read, reason) || !IsStorableNumber(read))
        return false;
    value = read;
    return true;
}

std::string Column(const std::string& line, std::size_t first, std::size_t width)
{
    if (first >= line.size())
        return {};
    return line.substr(first, width);
}

// Text after the last field a line of a fixed-column deck holds (`columns` wide): neither Corvex nor
// the engine reads it, and a save would drop it.
bool TextAfterFixedFields(const std::string& line, std::size_t lineIndex, std::size_t columns, std::string& error)
{
    if (line.size() <= columns || line.find_first_not_of(" \t", columns) == std::string::npos)
        return false;
    error = Say(kTextAfterFixedFieldsText, lineIndex + 1, columns + 1, platform::VisibleText(line.substr(columns)));
    return true;
}

void ShowError(const std::string& text)
{
    platform::UserMessage message;
    message.text = text;
    message.icon = platform::MessageIcon::Error;
    platform::CurrentUserMessages().Show(message);
}

}  // namespace

std::string DeckPathFor(std::string_view path)
{
    if (path.size() >= 4) {
        const std::size_t at = path.size() - 4;
        std::string tail(path.substr(at));
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
        // Within the first 247 characters (not bytes: a folder named with accents counts its letters).
        if (tail == ".car" && platform::Utf8Length(path.substr(0, at)) < 247)
            return std::string(path.substr(0, at + 1)) + "dat";
    }
    return std::string(path);
}

std::string SiblingPath(std::string_view path, std::string_view extension)
{
    const std::size_t keep = path.size() >= 3 ? path.size() - 3 : 0;
    return std::string(path.substr(0, keep)) + std::string(extension);
}

std::string DeckFileName(const CorvexProblem& problem)
{
    const std::string& name = problem.DocumentFileName;
    return platform::IsValidUtf8(name) ? name : platform::Windows1252ToUtf8(name);
}

int NembraDiameterChanges(const CorvexProblem& problem)
{
    const SettlementPileData& n = problem.Nembra;
    const int ns = static_cast<int>(n.SectionCount);
    if (n.SameProperties == 1.f || ns < 2)
        return 0;
    std::vector<piles::PileSection> sections;
    for (int i = 0; i < ns && i < kNembraCapacity; ++i) {
        piles::PileSection s;
        s.length = n.SectionLength[static_cast<std::size_t>(i)];
        s.diameter = n.SectionDiameter[static_cast<std::size_t>(i)];
        sections.push_back(s);
    }
    return piles::count_diameter_steps(sections);
}

int NembraElementCount(const CorvexProblem& problem)
{
    return static_cast<int>(problem.Nembra.SectionCount) + static_cast<int>(problem.Nembra.BaseCount) +
           NembraDiameterChanges(problem);
}

void FormatCorvexDeck(CorvexProblem& p, std::string& text)
{
    ConvertUserToEngine(p);
    const BendingPileValues& e = p.BendingPileEngineData;
    text = "  " + p.Title.Title + " \n";
    text += F(e.Diameter) + " " + F(e.PileModulus) + " " + F(e.HorizontalLoad) + " " + F(e.VerticalLoad) + " " +
            F(e.HeadMoment) + "\n";
    platform::AppendPrintf(text, "%.6g %.6g %.6g\n", double(e.InitialInertia), double(e.FinalInertia),
                           double(e.InertiaStep));
    platform::AppendPrintf(text, "%d\n", p.Stations.StationCount);
    const StationArrays& s = p.Stations.Engine;
    for (int i = 0; i < p.Stations.StationCount && i < kMaxStations; ++i) {
        const auto k = static_cast<std::size_t>(i);
        text += F(s.Depth[k]) + " " + F(s.Y[k]) + " " + F(s.Kh[k]) + " " + F(s.Pu[k]) + "\n";
    }
}

bool FormatNembraDeck(const CorvexProblem& p, std::string& text, std::string& error)
{
    const SettlementPileData& n = p.Nembra;
    const int ns = static_cast<int>(n.SectionCount);
    const int nb = static_cast<int>(n.BaseCount);
    const int ne = NembraElementCount(p);
    if (ns < 1 || ns > piles::kMaxSections || nb < 0 || ne > piles::kMaxElements || ne > kNembraCapacity) {
        error = Say(kNembraCapacityText, ns, ne, piles::kMaxSections, piles::kMaxElements);
        return false;
    }
    if (error = FirstProblemFault(p); !error.empty())
        return false;
    text = "1\n" + DeckFileName(p) + "\n";
    platform::AppendPrintf(text, "%.2f %.2f %.2f %d %d\n", double(n.PileLength), double(n.BaseDiameter),
                           double(n.PoissonRatio), ns, nb);
    const int same = static_cast<int>(n.SameProperties);
    platform::AppendPrintf(text, "%d\n", same);
    for (int i = 0; i < (same == 1 ? 1 : ns); ++i) {
        const auto k = static_cast<std::size_t>(i);
        platform::AppendPrintf(text, "%.3f %.3f %.2f %.4f\n", double(n.SectionLength[k]), double(n.SectionDiameter[k]),
                               double(n.SectionModulus[k]), double(n.SectionArea[k]));
    }
    text += "0 0\n0\n";
    for (int i = 0; i < ne; ++i)
        platform::AppendPrintf(text, "%.2f\n", double(n.SoilModulus[static_cast<std::size_t>(i)]));
    if (n.HasDiscontinuity == 1.f) {
        platform::AppendPrintf(text, "%.2f %.2f\n", double(n.DiscontinuityModulus), double(n.DiscontinuityDepth));
    } else {
        // No layer: the deepest soil row's modulus far below the base leaves the soil uniform.
        const int lowest = nb > 0 ? ns : ns - 1;
        platform::AppendPrintf(text, "%.2f %.2f\n", double(n.SoilModulus[static_cast<std::size_t>(lowest)]),
                               kNoLayerDepthFactor * double(n.PileLength));
    }
    text += "1\n0\n";
    for (int i = 0; i < ne; ++i)
        platform::AppendPrintf(text, "%.2f\n", double(n.SkinFrictionCompression[static_cast<std::size_t>(i)]));
    for (int i = 0; i < ne; ++i)
        platform::AppendPrintf(text, "%.2f\n", double(n.SkinFrictionTension[static_cast<std::size_t>(i)]));
    platform::AppendPrintf(text, "1\n%d\n", n.IncrementCount);
    for (int i = 0; i < n.IncrementCount; ++i)
        platform::AppendPrintf(text, "%.2f ", double(n.LoadIncrements[static_cast<std::size_t>(i)]));
    text += "\n";
    return true;
}

bool FitFixedField(double value, int width, std::string& field)
{
    if (!std::isfinite(value) || width < 2)
        return false;
    // The engine holds single-precision values: the shortest form that reads back as the same
    // one is exact; otherwise the closest form that fits.
    const float target = static_cast<float>(value);
    auto readBack = [](const std::string& s) {
        double v = 0.0;
        return ParseFixedField(s, v) ? v : HUGE_VAL;
    };
    auto fits = [&](const std::string& s) { return static_cast<int>(s.size()) <= width; };
    auto place = [&](const std::string& s) {
        field = std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
        return true;
    };
    std::vector<std::string> candidates;
    for (int d = 1; d < width; ++d) {
        const std::string s = platform::StringPrintf("%.*f", d, value);
        if (!fits(s))
            break;
        if (static_cast<float>(readBack(s)) == target)
            return place(s);
        candidates.push_back(s);
    }
    // Without a point the engine would imply four decimals: a whole number keeps its point.
    if (const std::string s = platform::StringPrintf("%.0f.", value); fits(s)) {
        if (static_cast<float>(readBack(s)) == target)
            return place(s);
        candidates.push_back(s);
    }
    for (int d = 0; d < width; ++d) {
        const std::string s = platform::StringPrintf("%#.*E", d, value);
        if (!fits(s))
            break;
        if (static_cast<float>(readBack(s)) == target)
            return place(s);
        candidates.push_back(s);
    }
    if (candidates.empty())
        return false;
    const std::string* best = &candidates.front();
    for (const std::string& s : candidates)
        if (std::fabs(readBack(s) - value) < std::fabs(readBack(*best) - value))
            best = &s;
    return place(*best);
}

bool FormatOstrelDeck(const CorvexProblem& p, std::string& text, std::string& error)
{
    const PileGroupData& g = p.Group;
    if (error = FirstProblemFault(p); !error.empty())
        return false;
    text = DeckFileName(p) + "\n";
    platform::AppendPrintf(text, "%5d    1    0 \n", g.PileCount);
    auto put = [&](double v, const char* what, int pile) {
        std::string field;
        if (!FitFixedField(v, 10, field)) {
            error = pile > 0 ? Say(kOstrelPileFieldText, pile, what, G(v)) : Say(kOstrelLoadFieldText, what, G(v));
            return false;
        }
        text += field;
        return true;
    };
    static const char* const geometry[5] = {"X", "Z", "Y", "BETA", "BATTER"};
    static const char* const stiffness[10] = {"C(1)", "C(2)", "C(3)", "C(4)", "C(5)",
                                              "C(6)", "C(7)", "C(8)", "C(9)", "C(10)"};
    for (int i = 0; i < g.PileCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        for (int j = 0; j < 5; ++j)
            if (!put(g.PileGeometry[k][static_cast<std::size_t>(j)], geometry[j], i + 1))
                return false;
        text += "\n";
        for (int j = 0; j < 10; ++j) {
            if (!put(g.PileStiffness[k][static_cast<std::size_t>(j)], stiffness[j], i + 1))
                return false;
            if (j == 7)
                text += "\n";
        }
        text += "\n";
    }
    static const char* const loads[6] = {"PX", "PY", "PZ", "MX", "MY", "MZ"};
    for (int j = 0; j < 6; ++j)
        if (!put(g.CapLoads[static_cast<std::size_t>(j)], loads[j], 0))
            return false;
    text += "\n";
    return true;
}

bool FormatDeck(CorvexProblem& problem, std::string& text, std::string& error)
{
    switch (problem.ProblemMode) {
    case kModeCorvex:
        FormatCorvexDeck(problem, text);
        return true;
    case kModeNembra:
        return FormatNembraDeck(problem, text, error);
    case kModeOstrel:
        return FormatOstrelDeck(problem, text, error);
    default:
        error = platform::LookUpMessageText(kNoModeText);
        return false;
    }
}

bool ParseCorvexDeck(std::string_view text, bool versionFlag, CorvexProblem& p, std::string& error)
{
    const std::vector<std::string> lines = SplitLines(text);
    CorvexProblem read = p;
    BendingPileValues& e = read.BendingPileEngineData;
    StationArrays& s = read.Stations.Engine;
    int count = 0;
    auto ended = [&](std::size_t line) {
        error = Say(kPrematureEndText, line);
        return false;
    };
    // A line of `n` numbers, line index `at`: refused with the count it holds, or its first word
    // that is no number.
    auto scan = [&](std::size_t at, float* values, int n) {
        ScanFault fault;
        if (ScanNumbers(lines[at], values, n, &fault))
            return true;
        error = fault.notANumber.empty() ? Say(kRecordCountText, at + 1, n, fault.words, platform::VisibleText(lines[at]))
                                         : Say(kNotAFiniteNumberText, at + 1, platform::VisibleText(fault.notANumber));
        return false;
    };
    // The lines of the loads, of the inertias and of the first station, for the messages.
    std::size_t loadLine = 2, inertiaLine = 3, firstStationLine = 5;
    const std::string depth = platform::LookUpMessageText(kDepthName);
    if (lines.empty()) {
        error = platform::LookUpMessageText(kEmptyFileText);
        return false;
    }
    if (versionFlag) {
        if (lines.size() < 4)
            return ended(lines.size());
        float d = 0, ep = 0, h = 0, v = 0, m0 = 0, i1 = 0, i2 = 0, di = 0;
        float first[5] = {}, inertia[3] = {};
        if (!scan(1, first, 5))
            return false;
        d = first[0], ep = first[1], h = first[2], v = first[3], m0 = first[4];
        if (!scan(2, inertia, 3))
            return false;
        i1 = inertia[0], i2 = inertia[1], di = inertia[2];
        int n = 0;
        if (const std::size_t words = Words(lines[3]).size(); words > 1) {
            error = Say(kRecordCountText, 4, 1, words, platform::VisibleText(lines[3]));
            return false;
        }
        if (!ScanWholeNumber(lines[3], n) || n < 0 || n > kMaxStations) {
            error = Say(kValueOutOfRangeText, 4, platform::LookUpMessageText(kStationCountName), platform::VisibleText(lines[3]), 0,
                        kMaxStations);
            return false;
        }
        if (lines.size() < 4 + static_cast<std::size_t>(n))
            return ended(lines.size());
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            float row[4] = {};
            if (!scan(4 + k, row, 4))
                return false;
            s.Depth[k] = row[0], s.Y[k] = row[1], s.Kh[k] = row[2], s.Pu[k] = row[3];
        }
        // The stations counted are the last records: the engine would take a line after them for
        // the title of a second problem, which Corvex does not hold (a count one short of the
        // stations written drops the last one).
        for (std::size_t i = 4 + static_cast<std::size_t>(n); i < lines.size(); ++i) {
            if (!engines::io::HoldsNothing(lines[i])) {
                error = Say(kTextAfterLastRecordText, i + 1, platform::VisibleText(lines[i]));
                return false;
            }
        }
        count = n;
        e.Diameter = d, e.PileModulus = ep, e.HorizontalLoad = h, e.VerticalLoad = v, e.HeadMoment = m0;
        e.InitialInertia = i1, e.FinalInertia = i2, e.InertiaStep = di;
    } else {
        // Fixed 10-column fields of the first versions: a field is a number when the whole of it
        // is one, blanks apart; else refused with its line, columns, name and text. A field left
        // blank, or that its line stops before, is 0, as the card format reads it.
        auto field = [&](std::size_t lineIndex, int index, const char* name, float& out) {
            double v = 0.0;
            const std::string f = Column(lines[lineIndex], static_cast<std::size_t>(index) * 10, 10);
            std::string compact;
            for (char c : f)
                if (c != ' ')
                    compact.push_back(c);
            if (!compact.empty() && (!platform::ParseDouble(compact, v) || !IsStorableNumber(v))) {
                error = Say(kFieldNotANumberText, lineIndex + 1, 10 * index + 1, 10 * index + 10, name, platform::VisibleText(f));
                return false;
            }
            out = static_cast<float>(v);
            return true;
        };
        // The count of title lines, columns 78-79 of the first: blank, or the letters of a long
        // title, is one line; digits that are not a whole number ("5x") are refused.
        const std::string titleField = Column(lines[0], 77, 2);
        const bool hasDigit = titleField.find_first_of("0123456789") != std::string::npos;
        long long titleLines = 0;
        std::string reason;
        if (hasDigit && !engines::io::ParseIntegerField(titleField, false, titleLines, reason)) {
            error = Say(kFieldNotAWholeNumberText, 1, 78, 79, platform::LookUpMessageText(kTitleLineCountName),
                        platform::VisibleText(titleField));
            return false;
        }
        std::size_t at = titleLines > 1 ? static_cast<std::size_t>(titleLines) : 1;
        if (lines.size() < at + 2)
            return ended(lines.size());
        loadLine = at + 1, inertiaLine = at + 2, firstStationLine = at + 3;
        float* first[5] = {&e.Diameter, &e.PileModulus, &e.HorizontalLoad, &e.VerticalLoad, &e.HeadMoment};
        const char* firstNames[5] = {"D", "Ep", "H", "V", "M0"};
        for (int j = 0; j < 5; ++j)
            if (!field(at, j, firstNames[j], *first[j]))
                return false;
        if (TextAfterFixedFields(lines[at], at, 50, error))
            return false;
        float* inertia[3] = {&e.InitialInertia, &e.FinalInertia, &e.InertiaStep};
        const char* inertiaNames[3] = {"I1", "I2", "dI"};
        for (int j = 0; j < 3; ++j)
            if (!field(at + 1, j, inertiaNames[j], *inertia[j]))
                return false;
        if (TextAfterFixedFields(lines[at + 1], at + 1, 30, error))
            return false;
        for (std::size_t i = at + 2; i < lines.size(); ++i) {
            if (engines::io::HoldsNothing(lines[i]))
                break;
            if (count >= kMaxStations) {
                error = Say(kTooManyStationsText, i + 1, kMaxStations);
                return false;
            }
            const auto k = static_cast<std::size_t>(count);
            if (!field(i, 0, depth.c_str(), s.Depth[k]))
                return false;
            if (count >= 1 && s.Depth[k] == 0.f)
                break;  // the next problem of the deck
            if (!field(i, 1, "Y", s.Y[k]) || !field(i, 2, "Kh", s.Kh[k]) || !field(i, 3, "pu", s.Pu[k]) ||
                TextAfterFixedFields(lines[i], i, 40, error))
                return false;
            ++count;
        }
    }
    read.Stations.StationCount = count;
    e.PileLength = count > 0 ? s.Depth[static_cast<std::size_t>(count - 1)] : 0.f;
    e.StationSpacing = count > 1 ? s.Depth[1] - s.Depth[0] : 0.f;
    ConvertEngineToUser(read);
    // A value a float holds in centimetres may not in the user's units (Kh in kPa/m is 10000
    // times the kg/cm3): such a deck cannot be shown, it is refused as a malformed one.
    // The message names the value as the deck gives it, and its line.
    const BendingPileValues& u = read.BendingPileData;
    const StationArrays& su = read.Stations.User;
    struct Shown {
        float user, deck;
        std::size_t line;
        const char* name;
    };
    std::vector<Shown> values = {{u.Diameter, e.Diameter, loadLine, "D"},
                                 {u.PileModulus, e.PileModulus, loadLine, "Ep"},
                                 {u.HorizontalLoad, e.HorizontalLoad, loadLine, "H"},
                                 {u.VerticalLoad, e.VerticalLoad, loadLine, "V"},
                                 {u.HeadMoment, e.HeadMoment, loadLine, "M0"},
                                 {u.InitialInertia, e.InitialInertia, inertiaLine, "I1"},
                                 {u.FinalInertia, e.FinalInertia, inertiaLine, "I2"}};
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::size_t line = firstStationLine + k;
        values.push_back({su.Depth[k], s.Depth[k], line, depth.c_str()});
        values.push_back({su.Y[k], s.Y[k], line, "Y"});
        values.push_back({su.Kh[k], s.Kh[k], line, "Kh"});
        values.push_back({su.Pu[k], s.Pu[k], line, "pu"});
    }
    // The spacing and the length come from the depths of the second and the last station.
    if (count > 1) {
        values.push_back({IsStorableNumber(e.StationSpacing) ? u.StationSpacing : e.StationSpacing, s.Depth[1],
                          firstStationLine + 1, depth.c_str()});
        values.push_back({u.PileLength, e.PileLength, firstStationLine + static_cast<std::size_t>(count) - 1,
                          depth.c_str()});
    }
    for (const Shown& v : values) {
        if (!IsStorableNumber(v.user)) {
            error = Say(kBeyondUserUnitsText, v.line, v.name, G(v.deck));
            return false;
        }
    }
    p = std::move(read);
    return true;
}

bool ParseNembraDeck(std::string_view text, CorvexProblem& p, std::string& error)
{
    FreeFormReader in(SplitLines(text));
    // The problem opened holds nothing of the one before: what the deck does not give (the lower
    // layer of a pile without one) starts from the records' defaults.
    SettlementPileData n;
    std::vector<double> v;
    auto fail = [&]() {
        error = in.Error();
        return false;
    };
    if (!in.ReadSetting(1, kCaseCountName) || !in.SkipLine() || !in.Read(v, 5))
        return fail();
    const std::size_t countsLine = in.LineNumber();
    n.PileLength = float(v[0]), n.BaseDiameter = float(v[1]), n.PoissonRatio = float(v[2]);
    if (v[3] != std::floor(v[3]) || v[3] < 1 || v[3] > piles::kMaxSections) {
        error = Say(kValueOutOfRangeText, countsLine, platform::LookUpMessageText(kSectionCountName), G(v[3]), 1,
                    piles::kMaxSections);
        return false;
    }
    if (v[4] != std::floor(v[4]) || v[4] < 0 || v[4] > piles::kMaxElements) {
        error = Say(kValueOutOfRangeText, countsLine, platform::LookUpMessageText(kBaseCountName), G(v[4]), 0,
                    piles::kMaxElements);
        return false;
    }
    const int ns = int(v[3]), nb = int(v[4]);
    n.SectionCount = float(ns), n.BaseCount = float(nb);
    int same = 0;
    if (!in.ReadWhole(same, -1000000, 1000000, kSameSectionsName))
        return fail();
    n.SameProperties = same == 1 ? 1.f : 0.f;
    for (int i = 0; i < (same == 1 ? 1 : ns); ++i) {
        if (!in.Read(v, 4))
            return fail();
        const auto k = static_cast<std::size_t>(i);
        n.SectionLength[k] = float(v[0]), n.SectionDiameter[k] = float(v[1]);
        n.SectionModulus[k] = float(v[2]), n.SectionArea[k] = float(v[3]);
    }
    CorvexProblem probe;
    probe.Nembra = n;
    const int changes = NembraDiameterChanges(probe);
    n.DiameterChangeCount = float(changes);
    const int ne = ns + nb + changes;
    if (ne > kNembraCapacity) {
        error = Say(kNembraElementsText, countsLine, ns, nb, ne, kNembraCapacity);
        return false;
    }
    if (!in.Read(v, 2) || !in.CheckSetting(v[0], 0, kInfluenceReadName) ||
        !in.CheckSetting(v[1], 0, kInfluenceWrittenName) ||
        !in.ReadSetting(0, kSoilModulusOptionName))
        return fail();
    for (int i = 0; i < ne; ++i) {
        double m = 0.0;
        if (!in.ReadOne(m))
            return fail();
        n.SoilModulus[static_cast<std::size_t>(i)] = float(m);
    }
    std::string layer;
    if (!in.PeekLine(layer)) {
        in.AtEnd();
        return fail();
    }
    if (Words(layer).size() >= 2) {
        if (!in.Read(v, 2))
            return fail();
        // A layer far below the base is the form written when there is no discontinuity.
        const bool none = v[1] >= 0.5 * kNoLayerDepthFactor * double(n.PileLength);
        n.HasDiscontinuity = none ? 0.f : 1.f;
        if (!none)
            n.DiscontinuityModulus = float(v[0]), n.DiscontinuityDepth = float(v[1]);
    } else {
        // Decks of earlier versions carry no layer record without a discontinuity: this is the
        // count of limit sets.
        n.HasDiscontinuity = 0.f;
    }
    if (!in.ReadSetting(1, kLimitSetCountName) ||
        !in.ReadSetting(0, kLimitOptionName))
        return fail();
    for (int i = 0; i < ne; ++i) {
        double c = 0.0;
        if (!in.ReadOne(c))
            return fail();
        n.SkinFrictionCompression[static_cast<std::size_t>(i)] = float(c);
    }
    for (int i = 0; i < ne; ++i) {
        double t = 0.0;
        if (!in.ReadOne(t))
            return fail();
        n.SkinFrictionTension[static_cast<std::size_t>(i)] = float(t);
    }
    int count = 0;
    if (!in.ReadSetting(1, kSequenceCountName) ||
        !in.ReadWhole(count, 0, kNembraCapacity, kIncrementCountName))
        return fail();
    if (!in.Read(v, static_cast<std::size_t>(count)) || !in.End())
        return fail();
    n.IncrementCount = count;
    for (int i = 0; i < count; ++i)
        n.LoadIncrements[static_cast<std::size_t>(i)] = float(v[static_cast<std::size_t>(i)]);
    p.Nembra = n;
    return true;
}

bool ParseOstrelDeck(std::string_view text, CorvexProblem& p, std::string& error)
{
    const std::vector<std::string> lines = SplitLines(text);
    // The problem opened holds nothing of the one before (the piles past the count, the results).
    PileGroupData g;
    auto ended = [&](std::size_t line) {
        error = Say(kPrematureEndText, line);
        return false;
    };
    if (lines.empty()) {
        error = platform::LookUpMessageText(kEmptyFileText);
        return false;
    }
    if (lines.size() < 2)
        return ended(lines.size());
    const std::string pileCount = platform::LookUpMessageText(kPileCountName);
    // The pile count: the first I5 field of the counts card (16I5), whole.
    const std::string countField = Column(lines[1], 0, 5);
    long long count = 0;
    std::string reason;
    if (!engines::io::ParseIntegerField(countField, false, count, reason)) {
        error = Say(kFieldNotAWholeNumberText, 2, 1, 5, pileCount, platform::VisibleText(countField));
        return false;
    }
    if (count < 1 || count > kGroupCapacity) {
        error = Say(kFieldOutOfRangeText, 2, 1, 5, pileCount, std::to_string(count), 1, kGroupCapacity);
        return false;
    }
    // One load case (columns 6-10), as Corvex writes it: the engine would read as many lines of
    // loads as the field says. A blank field, or one past the end of the line, is 0, which the
    // engine refuses as out of its range; so does Corvex, for the same reason. The print option in
    // columns 11-15 changes only the listing; nothing is read after it.
    const std::string casesName = platform::LookUpMessageText(kLoadCaseCountName);
    const std::string casesField = Column(lines[1], 5, 5);
    long long cases = 0;
    const bool whole = engines::io::ParseIntegerField(casesField, false, cases, reason);
    if (whole && (cases < 1 || cases > piles::kMaxCapLoadCases)) {
        error = Say(kValueOutOfRangeText, 2, casesName, std::to_string(cases), 1, piles::kMaxCapLoadCases);
        return false;
    }
    if (!whole || cases != 1) {
        error = Say(kUnwrittenSettingText, 2, casesName,
                    platform::VisibleText(casesField.substr(std::min(casesField.find_first_not_of(' '), casesField.size()))), 1);
        return false;
    }
    if (TextAfterFixedFields(lines[1], 1, 15, error))
        return false;
    std::size_t at = 2;
    // `name(j)`: the field's name, for the message that refuses it. A field left blank, or past the
    // end of a short line, is 0 as the engine reads it.
    auto readFields = [&](float* out, int n, const auto& name) {
        if (at >= lines.size())
            return ended(at + 1);
        for (int j = 0; j < n; ++j) {
            double v = 0.0;
            const std::string field = Column(lines[at], static_cast<std::size_t>(j) * 10, 10);
            if (!ParseFixedField(field, v)) {
                error = Say(kFieldNotANumberText, at + 1, 10 * j + 1, 10 * j + 10, name(j), platform::VisibleText(field));
                return false;
            }
            out[j] = float(v);
        }
        if (TextAfterFixedFields(lines[at], at, static_cast<std::size_t>(n) * 10, error))
            return false;
        ++at;
        return true;
    };
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        static const char* const geometry[] = {"X", "Z", "Y", "BETA", "BATTER"};
        auto position = [&](int j) { return Say(kPileValueName, i + 1, geometry[j]); };
        auto constant = [&](int first) {
            return [i, first](int j) { return Say(kPileValueName, i + 1, platform::StringPrintf("C(%d)", first + j)); };
        };
        if (!readFields(g.PileGeometry[k].data(), 5, position) || !readFields(g.PileStiffness[k].data(), 8, constant(1)) ||
            !readFields(g.PileStiffness[k].data() + 8, 2, constant(9)))
            return false;
    }
    if (!readFields(g.CapLoads.data(), 6, [](int j) { return Say(kLoadValueName, platform::StringPrintf("P(%d)", j + 1)); }))
        return false;
    // The engine takes what follows for a second problem of the deck, which Corvex does not hold.
    for (; at < lines.size(); ++at) {
        if (!engines::io::HoldsNothing(lines[at])) {
            error = Say(kTextAfterLastRecordText, at + 1, platform::VisibleText(lines[at]));
            return false;
        }
    }
    g.PileCount = static_cast<int>(count);
    p.Group = g;
    return true;
}

bool ReadDeckFile(CorvexProblem& problem)
{
    const std::string path = DeckPathFor(problem.DocumentPath);
    std::string bytes, error;
    int errorNumber = 0;
    if (!platform::ReadFileBytes(path, bytes, &error, std::size_t(64) << 20, &errorNumber)) {
        ShowError(Say(kDeckNotOpenedText, path, SystemReason(errorNumber)));
        return false;
    }
    // A deck whose lines end in CR alone, which the engines refuse, is refused here too, saying so.
    if (platform::LinesEndInCrAlone(bytes)) {
        ShowError(Say(kDeckUnreadableText, path, platform::LookUpMessageText(platform::kCrAloneFileText)));
        return false;
    }
    const std::string text = platform::Windows1252ToUtf8(bytes);
    bool ok = false;
    switch (problem.ProblemMode) {
    case kModeCorvex:
        ok = ParseCorvexDeck(text, problem.FileVersion >= 1, problem, error);
        break;
    case kModeNembra:
        ok = ParseNembraDeck(text, problem, error);
        break;
    case kModeOstrel:
        ok = ParseOstrelDeck(text, problem, error);
        break;
    default:
        error = platform::LookUpMessageText(kUnknownModeText);
        break;
    }
    if (!ok)
        ShowError(Say(kDeckUnreadableText, path, error));
    return ok;
}

}  // namespace corvex
