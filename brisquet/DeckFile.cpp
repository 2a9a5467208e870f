#include "brisquet/DeckFile.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

const char* const kReadErrorTable4 =
    "Erreur de lecture sur table 4 : vérifiée les caractéristiques géotechniques du sol et de la poutre.";
const char* const kCannotOpenForReading = "Impossible d'ouvrir le fichier en lecture.";

namespace {

const std::string kBlank5(5, ' ');
const std::string kBlank10(10, ' ');

// The field of `width` characters from `column` (from 1), as far as the line holds it.
std::string_view Field(std::string_view line, int column, int width)
{
    const auto start = static_cast<std::size_t>(column - 1);
    if (start >= line.size())
        return {};
    return line.substr(start, static_cast<std::size_t>(width));
}

// True when the line holds at least the first character of the field at `column`.
bool Reaches(std::string_view line, int column) { return line.size() >= static_cast<std::size_t>(column); }

// A step description: the problem card from column 11 to its end. The card holds 36 characters;
// a longer text is kept whole so that the validation reports it and a save does not cut it; only
// the blanks that pad a card beyond the 36th character are dropped.
std::string Description(const std::string& card)
{
    const std::string head = FirstCharacters(card, 10);
    std::string text = card.substr(head.size());
    while (CharacterCount(text) > kMaxDescriptionLength && !text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// True when every point of the curve is a whole number of `base` that its 5-column field holds.
bool WholeUnder(const std::array<double, kMaxCurvePoints>& values, int count, double base)
{
    if (!(base != 0) || !std::isfinite(base))
        return false;
    for (int i = 0; i < std::min(count, kMaxCurvePoints); ++i) {
        const double multiplier = values[static_cast<std::size_t>(i)] / base;
        const double whole = std::round(multiplier);
        if (!(whole >= -9999 && whole <= 99999) || std::fabs(multiplier - whole) > 1e-9 * std::max(1.0, std::fabs(whole)))
            return false;
    }
    return true;
}

std::string ExponentForm(double value, int decimals)
{
    std::string text = platform::StringPrintf("%.*E", decimals, value);
    // The C library writes at least two exponent digits; the deck has three.
    const std::size_t e = text.find('E');
    if (e != std::string::npos && e + 2 < text.size()) {
        const std::size_t digits = text.size() - (e + 2);
        if (digits < 3)
            text.insert(e + 2, 3 - digits, '0');
    }
    return text;
}

void AppendCurvePoints(std::vector<std::string>& lines, const std::array<double, kMaxCurvePoints>& values,
                       int count, double base)
{
    // Ten fields a card from column 31; a curve of no point still has its (empty) card.
    const int cards = std::max(1, (count + 9) / 10);
    for (int card = 0; card < cards; ++card) {
        std::string line(30, ' ');
        for (int i = card * 10; i < std::min(count, card * 10 + 10); ++i)
            line += FormatIntField(static_cast<int>(std::lround(values[static_cast<std::size_t>(i)] / base)));
        lines.push_back(std::move(line));
    }
}

}  // namespace

std::string FormatIntField(int value) { return platform::StringPrintf("%5d", value).substr(0, 5); }

std::string FormatRealField(double value)
{
    std::string text = ExponentForm(value, 3);
    if (text.size() > 10)
        text = ExponentForm(value, 2);
    if (text.size() > 10)
        text = ExponentForm(value, 1);
    text = text.substr(0, 10);
    // A value that this form would cut (a deck's 1.9085E+05, a base of -1.035E-01) keeps its
    // digits in a form that the ten columns hold and that reads back the same, when there is one:
    // a deck read and saved unchanged then keeps its numbers.
    if (platform::LeadingDouble(text.c_str()) != value && std::isfinite(value)) {
        for (int decimals = 6; decimals >= 0; --decimals) {
            const std::string exact = platform::StringPrintf("%.*E", decimals, value);
            if (exact.size() <= 10 && platform::LeadingDouble(exact.c_str()) == value) {
                text = exact;
                break;
            }
        }
    }
    if (text.size() < 10)
        text.insert(0, 10 - text.size(), ' ');
    return text;
}

bool IsBlankField(std::string_view line, int column, int width)
{
    const std::string_view field = Field(line, column, width);
    return field.find_first_not_of(' ') == std::string_view::npos;
}

int ReadIntField(std::string_view line, int column)
{
    if (IsBlankField(line, column, 5))
        return kBlankField;
    const std::string field(Field(line, column, 5));
    return platform::LeadingInt(field.c_str());
}

double ReadRealField(std::string_view line, int column)
{
    const std::string field(Field(line, column, 10));
    return platform::LeadingDouble(field.c_str());
}

double CurveBase(const std::array<double, kMaxCurvePoints>& values, int count, double own)
{
    // A base under which the points are already whole numbers (as a deck read from the file
    // gives them) is kept: the deck then reads and writes back to the same cards.
    if (own != 0 && WholeUnder(values, count, own) && ReadRealField(FormatRealField(own), 1) == own)
        return own;
    double largest = 0;
    for (int i = 0; i < std::min(count, kMaxCurvePoints); ++i)
        largest = std::max(largest, std::fabs(values[static_cast<std::size_t>(i)]));
    if (largest == 0 || !std::isfinite(largest))
        return 1;
    int exponent = static_cast<int>(std::floor(std::log10(largest))) - 3;
    // log10 may land one off near a power of ten; the rounded largest multiplier must be
    // a four-digit whole number.
    for (int tries = 0; tries < 3; ++tries) {
        const double multiplier = std::round(largest / std::pow(10.0, exponent));
        if (multiplier >= 10000)
            ++exponent;
        else if (multiplier < 1000)
            --exponent;
        else
            break;
    }
    // Read back from its ten columns, so that writer and reader use the same base.
    return ReadRealField(FormatRealField(std::pow(10.0, exponent)), 1);
}

std::vector<std::string> DeckLines(const DeckTables& t)
{
    std::vector<std::string> lines;
    lines.reserve(2 + 3 * static_cast<std::size_t>(t.StepCount) + t.Table2.size() + t.Table3.size() + t.Table4.size() +
                  4 * t.Table5.size());
    lines.push_back(t.DeckTitle);
    lines.push_back(t.DeckComment);
    // Entries by step, in table order.
    auto byStep = [&](const auto& table) {
        std::vector<std::vector<std::size_t>> steps(static_cast<std::size_t>(t.StepCount) + 1);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int k = Whole(table[i].Step);
            if (k >= 1 && k <= t.StepCount)
                steps[static_cast<std::size_t>(k)].push_back(i);
        }
        return steps;
    };
    const auto steps3 = byStep(t.Table3), steps4 = byStep(t.Table4), steps5 = byStep(t.Table5);
    for (int k = 1; k <= t.StepCount; ++k) {
        const auto step = static_cast<std::size_t>(k);
        // The card counts written are those of the cards that follow, so that the deck reads back
        // as written even when the counts held disagree (a deck saved despite its faults): every
        // entry of the step is written.
        StepControlValues control = t.Control(k);
        const auto table2 = std::find_if(t.Table2.begin(), t.Table2.end(),
                                         [&](const ConstantsEntry& e) { return Whole(e.Step) == k; });
        control[CardsTable2] = control[CardsTable2] == 1 && table2 != t.Table2.end() ? 1 : 0;
        control[CardsTable3] = static_cast<int>(steps3[step].size());
        control[CardsTable4] = static_cast<int>(steps4[step].size());
        control[CardsTable5] = 3 * static_cast<int>(steps5[step].size());

        lines.push_back(FormatIntField(k) + kBlank5 + t.StepDescription[static_cast<std::size_t>(k - 1)]);
        std::string card = kBlank5;
        for (const int value : control)
            card += FormatIntField(value);
        lines.push_back(std::move(card));

        if (control[CardsTable2] == 1) {
            const ConstantsEntry& e = *table2;
            std::string line = kBlank5 + FormatIntField(Whole(e.IncrementCount)) + kBlank10 +
                               FormatRealField(e.IncrementLength) + FormatRealField(e.MaxDeflection) +
                               FormatRealField(e.ClosureTolerance);
            if (e.YoungModulus > 0)
                line += FormatRealField(e.YoungModulus) + FormatRealField(e.BeamWidth);
            lines.push_back(std::move(line));
        }
        for (const std::size_t i : steps3[step]) {
            const SpecifiedDeflectionEntry& e = t.Table3[i];
            const int kind = Whole(e.Case);
            lines.push_back(kBlank5 + FormatIntField(Whole(e.Station)) + kBlank5 + FormatIntField(kind) +
                            (kind == 1 || kind == 3 ? FormatRealField(e.Deflection) : kBlank10) +
                            (kind == 2 || kind == 3 ? FormatRealField(e.Slope) : kBlank10));
        }
        for (const std::size_t i : steps4[step]) {
            const StiffnessLoadEntry& e = t.Table4[i];
            auto station = [](double s) { return Whole(s) == -1 ? kBlank5 : FormatIntField(Whole(s)); };
            std::string line = kBlank5 + station(e.FromStation) + station(e.ToStation) +
                               (Whole(e.Continued) == 0 ? kBlank5 : FormatIntField(Whole(e.Continued)));
            for (int v = 0; v < kStiffnessLoadValues; ++v)
                line += e.Given[static_cast<std::size_t>(v)] != 0 ? FormatRealField(e.Values[static_cast<std::size_t>(v)])
                                                                  : kBlank10;
            lines.push_back(std::move(line));
        }
        for (const std::size_t i : steps5[step]) {
            const SupportCurveEntry& c = t.Table5[i];
            const int points = std::clamp(Whole(c.PointCount), 0, kMaxCurvePoints);
            const double baseQ = CurveBase(c.CurveQ, points, c.BaseQ);
            const double baseW = CurveBase(c.CurveW, points, c.BaseW);
            lines.push_back(kBlank5 + FormatIntField(Whole(c.FromStation)) + FormatIntField(Whole(c.ToStation)) +
                            FormatIntField(Whole(c.Continued)) + FormatRealField(baseQ) + FormatRealField(baseW) +
                            FormatIntField(points) + FormatIntField(Whole(c.Symmetric)));
            AppendCurvePoints(lines, c.CurveQ, points, baseQ);
            AppendCurvePoints(lines, c.CurveW, points, baseW);
        }
    }
    return lines;
}

bool WriteDeckFile(const DeckTables& tables, const std::filesystem::path& path, std::string* error,
                   std::size_t* replaced)
{
    platform::LineWriter writer;
    if (writer.Open(path, {platform::TextEncoding::Windows1252, false, platform::LineEnd::Lf})) {
        for (const std::string& line : DeckLines(tables))
            writer.WriteLine(line);
    }
    if (replaced != nullptr)
        *replaced = writer.ReplacedCharacters();
    if (!writer.Commit()) {
        // Said to the engineer in French: the system's own text, else the error's number.
        if (error != nullptr) {
            const int number = writer.ErrorNumber();
            *error = platform::SystemErrorText(number, "fr");
            if (error->empty())
                *error = number != 0 ? platform::StringPrintf("erreur système n° %d", number)
                                     : std::string("le fichier n'a pas pu être écrit");
        }
        return false;
    }
    return true;
}

bool ReadDeckLines(const std::vector<std::string>& lines, DeckTables& t, std::string* error)
{
    ResetProblemTables(t);
    std::size_t next = 0;
    const std::string* line = nullptr;
    auto nextLine = [&] {
        line = next < lines.size() ? &lines[next++] : nullptr;
        return line != nullptr;
    };
    auto fail = [&](const std::string& why) {
        if (error != nullptr)
            *error = platform::StringPrintf("ligne %zu : ", next) + why;
        return false;
    };
    auto finite = [&](double value, double& into) {
        if (!std::isfinite(value))
            return false;
        into = value;
        return true;
    };
    auto real = [&](int column, double& into) { return finite(ReadRealField(*line, column), into); };
    auto orZero = [](int v) { return v == kBlankField ? 0 : v; };
    // A number that cannot be read, named with the table of its card.
    auto notANumber = [](int table) { return platform::StringPrintf("nombre incorrect (table %d)", table); };

    if (!nextLine())
        return true;
    t.DeckTitle = *line;
    if (!nextLine())
        return true;
    t.DeckComment = *line;

    while (nextLine()) {
        const int number = orZero(ReadIntField(*line, 1));
        if (number < 1)
            break;
        if (t.StepCount == kMaxSteps)
            return fail(platform::StringPrintf("le fichier a plus de %d étapes.", kMaxSteps));
        t.SetStepCount(t.StepCount + 1);
        const int k = t.StepCount;
        t.Description(k) = Description(*line);

        if (!nextLine())
            break;
        StepControlValues& control = t.Control(k);
        for (int f = 0; f < kStepControlFields; ++f) {
            if (Reaches(*line, 6 + 5 * f))
                control[static_cast<std::size_t>(f)] = orZero(ReadIntField(*line, 6 + 5 * f));
        }

        for (int n = 0; n < control[CardsTable2] && nextLine(); ++n) {
            if (t.Table2Count() == kMaxEntries)
                return fail(platform::StringPrintf("la table 2 a plus de %d lignes.", kMaxEntries));
            ConstantsEntry e;
            e.IncrementCount = orZero(ReadIntField(*line, 6));
            double* reals[] = {&e.IncrementLength, &e.MaxDeflection, &e.ClosureTolerance, &e.YoungModulus, &e.BeamWidth};
            for (int r = 0; r < 5; ++r) {
                if (Reaches(*line, 21 + 10 * r) && !real(21 + 10 * r, *reals[r]))
                    return fail(notANumber(2));
            }
            e.Step = k;
            t.Table2.push_back(e);
        }
        for (int n = 0; n < control[CardsTable3] && nextLine(); ++n) {
            if (t.Table3Count() == kMaxEntries)
                return fail(platform::StringPrintf("la table 3 a plus de %d lignes.", kMaxEntries));
            SpecifiedDeflectionEntry e;
            e.Station = orZero(ReadIntField(*line, 6));
            e.Case = orZero(ReadIntField(*line, 16));
            const int kind = Whole(e.Case);
            if ((kind == 1 || kind == 3) && Reaches(*line, 21) && !real(21, e.Deflection))
                return fail(notANumber(3));
            if ((kind == 2 || kind == 3) && Reaches(*line, 31) && !real(31, e.Slope))
                return fail(notANumber(3));
            e.Step = k;
            t.Table3.push_back(e);
        }
        for (int n = 0; n < control[CardsTable4] && nextLine(); ++n) {
            StiffnessLoadEntry e;
            const int from = ReadIntField(*line, 6), to = ReadIntField(*line, 11);
            e.FromStation = from == kBlankField ? -1 : from;
            e.ToStation = to == kBlankField ? -1 : to;
            e.Continued = orZero(ReadIntField(*line, 16));
            if ((Whole(e.Continued) == 0 && Whole(e.ToStation) == -1) ||
                (Whole(e.Continued) == 1 && Whole(e.FromStation) == -1)) {
                platform::ShowMessage(kReadErrorTable4);
                continue;
            }
            if (t.Table4Count() == kMaxEntries)
                return fail(platform::StringPrintf("la table 4 a plus de %d lignes.", kMaxEntries));
            for (int v = 0; v < kStiffnessLoadValues; ++v) {
                const int column = 21 + 10 * v;
                if (!Reaches(*line, column))
                    continue;
                if (!real(column, e.Values[static_cast<std::size_t>(v)]))
                    return fail(notANumber(4));
                // A zero typed in its field is a given value (a range that starts at 0).
                e.Given[static_cast<std::size_t>(v)] = IsBlankField(*line, column, 10) ? 0 : 1;
            }
            e.Step = k;
            t.Table4.push_back(e);
        }
        for (int read = 0; read < control[CardsTable5] && nextLine(); read += 3) {
            if (t.Table5Count() == kMaxCurves)
                return fail(platform::StringPrintf("la table 5 a plus de %d courbes.", kMaxCurves));
            SupportCurveEntry c;
            c.FromStation = orZero(ReadIntField(*line, 6));
            c.ToStation = orZero(ReadIntField(*line, 11));
            c.Continued = orZero(ReadIntField(*line, 16));
            if (!real(21, c.BaseQ) || !real(31, c.BaseW))
                return fail(notANumber(5));
            const int points = orZero(ReadIntField(*line, 41));
            if (points < 0 || points > kMaxCurvePoints)
                return fail(platform::StringPrintf("courbe de %d points (0 à %d).", points, kMaxCurvePoints));
            c.PointCount = points;
            c.Symmetric = orZero(ReadIntField(*line, 46));
            c.Step = k;
            c.CurveIndex = t.Table5Count();
            for (auto [values, base] : {std::pair{&c.CurveQ, c.BaseQ}, std::pair{&c.CurveW, c.BaseW}}) {
                const int cards = std::max(1, (points + 9) / 10);
                for (int card = 0; card < cards && nextLine(); ++card) {
                    for (int i = card * 10; i < std::min(points, card * 10 + 10); ++i) {
                        const int column = 31 + 5 * (i - card * 10);
                        if (!Reaches(*line, column))
                            break;
                        const std::string field(Field(*line, column, 5));
                        if (!finite(platform::LeadingDouble(field.c_str()) * base, (*values)[static_cast<std::size_t>(i)]))
                            return fail(notANumber(5));
                    }
                }
            }
            t.Table5.push_back(c);
        }
    }
    return true;
}

bool ReadDeckFile(const std::filesystem::path& path, DeckTables& tables, std::string* error)
{
    std::vector<std::string> lines;
    std::string why;
    if (!platform::ReadTextLines(path, platform::TextEncoding::Windows1252, lines, &why)) {
        ResetProblemTables(tables);
        if (error != nullptr)
            *error = kCannotOpenForReading;
        return false;
    }
    return ReadDeckLines(lines, tables, error);
}

}  // namespace brisquet
