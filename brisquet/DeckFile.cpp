#include "brisquet/DeckFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engines/io/FormattedInput.h"
#include "engines/io/RecordSource.h"
#include "engines/io/VisibleText.h"
#include "engines/qesh/CardDeck.h"
#include "engines/qesh/CardFormats.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

const char* const kCannotOpenForReading = "Impossible d'ouvrir le fichier en lecture.";
// "ligne %d : le fichier s'arrête dans l'étape n°%d, avant la fin de sa table %d ; ..."
constexpr int kDeckCutInStepText = 49412;
// "ligne %d : la carte « %s » est lue comme la carte de fin ... mais porte des données après la colonne 5 ..."
constexpr int kEndCardHoldsDataText = 51902;
// "ligne %d : la carte « %s » ... termine le fichier pour calcul-qesh, mais %d ligne(s) de données la suivent ..."
constexpr int kLinesAfterEndCardText = 51903;

namespace {

const std::string kBlank5(5, ' ');
const std::string kBlank10(10, ' ');

// The deck is 8-bit, one byte a character, and the engine reads its fields by those columns; its
// lines are held here in UTF-8, where an accented character takes two bytes or more. Columns are
// therefore counted in characters, never in bytes: an "é" before a field must not move it.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The byte offset of the character at `column` (from 1) of the line, or the line's size when the
// line is shorter.
std::size_t OffsetOfColumn(std::string_view line, int column)
{
    int seen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (StartsCharacter(line[i]) && ++seen == column)
            return i;
    }
    return line.size();
}

// The field of `width` characters from `column` (from 1), as far as the line holds it.
std::string_view Field(std::string_view line, int column, int width)
{
    const std::size_t start = OffsetOfColumn(line, column);
    const std::size_t end = OffsetOfColumn(line.substr(start), width + 1);
    return line.substr(start, end);
}

// True when the line holds at least the first character of the field at `column`.
bool Reaches(std::string_view line, int column) { return OffsetOfColumn(line, column) < line.size(); }

// The line as the engine reads it, one byte a character: a character outside ASCII, which no
// field of a number takes, stands as one byte that is neither a digit, a sign nor a blank.
std::string EngineColumns(std::string_view line)
{
    std::string bytes;
    bytes.reserve(line.size());
    for (const char c : line) {
        if (static_cast<unsigned char>(c) < 0x80)
            bytes += c;
        else if (StartsCharacter(c))
            bytes += '\x80';
    }
    return bytes;
}

// A line as calcul-qesh reads it once Brisquet has written it, with a line feed after it: a carriage
// return at its end (a deck whose lines end with CR CR LF) is then part of its line end.
std::string_view AsWritten(std::string_view text)
{
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}
// A line after the end of the deck that calcul-qesh refuses the deck for (a problem numbered other
// than 0, or a table card), read by its columns as the engine reads them once Brisquet has written it.
bool HoldsDeckData(std::string_view line) { return qesh::HoldsDeckData(AsWritten(EngineColumns(line))); }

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

// The key of a card kept whole: its kind and the bits of the values read from it.
class CardKey {
public:
    explicit CardKey(char kind) : key_(1, kind) {}
    template <typename T>
    CardKey& Add(const T& value)
    {
        const auto* bytes = reinterpret_cast<const char*>(&value);
        key_.append(bytes, sizeof(T));
        return *this;
    }
    CardKey& Add(const std::string& text)
    {
        Add(text.size());
        key_ += text;
        return *this;
    }
    std::string Text() const { return key_; }

private:
    std::string key_;
};

std::string ProblemKey(int step, const std::string& description) { return CardKey('P').Add(step).Add(description).Text(); }
std::string ControlKey(const StepControlValues& control) { return CardKey('1').Add(control).Text(); }
std::string ConstantsKey(const ConstantsEntry& e)
{
    return CardKey('2')
        .Add(e.IncrementCount)
        .Add(e.IncrementLength)
        .Add(e.MaxDeflection)
        .Add(e.ClosureTolerance)
        .Add(e.YoungModulus)
        .Add(e.BeamWidth)
        .Text();
}
std::string SpecifiedKey(const SpecifiedDeflectionEntry& e)
{
    return CardKey('3').Add(e.Station).Add(e.Case).Add(e.Deflection).Add(e.Slope).Text();
}
std::string StiffnessKey(const StiffnessLoadEntry& e)
{
    return CardKey('4').Add(e.FromStation).Add(e.ToStation).Add(e.Continued).Add(e.Values).Add(e.Given).Text();
}
std::string CurveKey(const SupportCurveEntry& c)
{
    CardKey key('5');
    key.Add(c.FromStation).Add(c.ToStation).Add(c.Continued).Add(c.BaseQ).Add(c.BaseW).Add(c.PointCount).Add(c.Symmetric);
    const int points = std::clamp(Whole(c.PointCount), 0, kMaxCurvePoints);
    for (int i = 0; i < points; ++i)
        key.Add(c.CurveQ[static_cast<std::size_t>(i)]).Add(c.CurveW[static_cast<std::size_t>(i)]);
    return key.Text();
}

// True when the text holds nothing but blanks (or nothing: a field past the end of a short card).
bool IsBlankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// What the engine reads from the text of an integer field, a real field (E10.3 under 1P) and a
// multiplier of a curve (F5.0); a blank field, or one past the end of the card, reads 0. False when
// the engine refuses the text.
bool ReadsInteger(std::string_view text, long long& value)
{
    std::string reason;
    return engines::io::ParseIntegerField(text, false, value, reason);
}
bool ReadsReal(std::string_view text, double& value)
{
    if (IsBlankText(text)) {
        value = 0;
        return true;
    }
    return ReadRealField(text, value);
}
bool ReadsMultiplier(std::string_view text, double& value)
{
    std::string reason;
    return engines::io::ParseRealField(text, 0, 0, false, value, reason) && std::isfinite(value);
}
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A card composed field by field, each at its column (from 1): an empty text (a field that the card
// read in this place did not reach) adds nothing, and the field after it still starts at its column.
class CardLine {
public:
    CardLine& Put(int column, const std::string& text)
    {
        if (text.empty())
            return *this;
        const int have = CharacterCount(line_);
        if (have < column - 1)
            line_.append(static_cast<std::size_t>(column - 1 - have), ' ');
        line_ += text;
        return *this;
    }
    std::string Take() { return std::move(line_); }

private:
    std::string line_;
};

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
    double read = 0;
    if ((!ReadRealField(text, read) || read != value) && std::isfinite(value)) {
        for (int decimals = 6; decimals >= 0; --decimals) {
            const std::string exact = platform::StringPrintf("%.*E", decimals, value);
            if (exact.size() <= 10 && ReadRealField(exact, read) && read == value) {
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

bool ReadRealField(std::string_view field, double& value)
{
    // E10.3 under 1P, as every real field of the cards is read.
    std::string reason;
    double read = 0;
    if (!engines::io::ParseRealField(field, 3, 1, false, read, reason) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

double CurveBase(const std::array<double, kMaxCurvePoints>& values, int count, double own)
{
    // A base under which the points are already whole numbers (as a deck read from the file
    // gives them) is kept: the deck then reads and writes back to the same cards.
    double written = 0;
    if (own != 0 && WholeUnder(values, count, own) && ReadRealField(FormatRealField(own), written) && written == own)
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
    double base = 1;
    ReadRealField(FormatRealField(std::pow(10.0, exponent)), base);
    return base;
}

long long CurveCardCount::Add(const StepControlValues& control)
{
    const long long heldCards = control[HoldTable5] == 1 ? cards_ : 0;
    const long long heldCurves = control[HoldTable5] == 1 ? curves_ : 0;
    cards_ = heldCards + std::max(control[CardsTable5], 0);
    curves_ = cards_ / 3;
    return curves_ - heldCurves;
}

int CurveCardCount::CountFor(const StepControlValues& control, long long curves) const
{
    CurveCardCount next = *this;
    if (next.Add(control) == curves)
        return control[CardsTable5];
    return static_cast<int>(3 * curves);
}

int Table3CountFor(const StepControlValues& control, long long entries3)
{
    const long long read = control[HoldTable3] == 1 ? 0 : std::max(control[CardsTable3], 0);
    return read == entries3 ? control[CardsTable3] : static_cast<int>(entries3);
}

int Table4CountFor(const StepControlValues& control, long long entries4)
{
    return std::max(control[CardsTable4], 0) == entries4 ? control[CardsTable4] : static_cast<int>(entries4);
}

std::vector<std::string> DeckLines(const DeckTables& t)
{
    std::vector<std::string> lines;
    lines.reserve(2 + 3 * static_cast<std::size_t>(t.StepCount) + t.Table2.size() + t.Table3.size() + t.Table4.size() +
                  4 * t.Table5.size());
    lines.push_back(t.DeckTitle);
    lines.push_back(t.DeckComment);
    // A value written as the deck read wrote it, when it did; the texts of one value in one place
    // in the order read, as the cards are written in that order.
    FieldTexts::Turns kept(t.KeptTexts);
    // The card that the deck read in the place of the card being composed, and its line of it (the
    // cards of a curve's points follow its header): a field whose text there still reads as the
    // value written keeps that text, blanks and the end of a short card included.
    const std::vector<std::string>* place = nullptr;
    std::size_t placeLine = 0;
    auto placed = [&](int column, int width, const auto& reads) -> std::optional<std::string> {
        if (place == nullptr || placeLine >= place->size())
            return std::nullopt;
        const std::string& line = (*place)[placeLine];
        std::string text;
        if (Reaches(line, column)) {
            // A field that the card's end cuts is written whole.
            if (!Reaches(line, column + width - 1))
                return std::nullopt;
            text = std::string(Field(line, column, width));
        }
        if (!reads(text))
            return std::nullopt;
        return text;
    };
    auto readsInteger = [](long long value) {
        return [value](const std::string& text) {
            long long read = 0;
            return ReadsInteger(text, read) && read == value;
        };
    };
    // `blank`: a blank text may stand for the value (not in a table-4 value, where a blank is a value
    // not given).
    auto readsReal = [](double value, bool blank = true) {
        return [value, blank](const std::string& text) {
            double read = 0;
            return (blank || !IsBlankText(text)) && ReadsReal(text, read) && SameBits(read, value);
        };
    };
    auto readsBlank = [](const std::string& text) { return IsBlankText(text); };
    auto placedOr = [&](int column, int width, const auto& reads, const std::string& otherwise) {
        return placed(column, width, reads).value_or(otherwise);
    };
    // A card whose values are those read is written as it was read, whole; else it is composed,
    // with the card read in its place (table, rank among the step's cards of that table) at hand.
    auto keptCard = [&](const std::string& key, int table, int step, int rank, auto compose) {
        if (const std::vector<std::string>* card = kept.NextCard(key)) {
            lines.insert(lines.end(), card->begin(), card->end());
            return;
        }
        place = t.KeptTexts.Place(table, step, rank);
        placeLine = 0;
        compose();
        place = nullptr;
    };
    auto intField = [&](int table, int column, int value) {
        const std::string* text = kept.Next(FieldTexts::Slot(table, column), value);
        if (std::optional<std::string> same = placed(column, 5, readsInteger(value)))
            return *same;
        return text != nullptr ? *text : FormatIntField(value);
    };
    auto realField = [&](int table, int column, double value, bool blank = true) {
        const std::string* text = kept.Next(FieldTexts::Slot(table, column), value);
        if (std::optional<std::string> same = placed(column, 10, readsReal(value, blank)))
            return *same;
        return text != nullptr ? *text : FormatRealField(value);
    };
    // A curve's points in the texts they were read from, under the base they were read with, when
    // every one of them was; else false.
    auto keptPoints = [&](int slot, const std::array<double, kMaxCurvePoints>& values, int count, double base,
                          std::vector<std::string>& texts) {
        texts.clear();
        FieldTexts::Turns turns = kept;
        for (int i = 0; i < count; ++i) {
            const std::string* text = turns.Next(slot, values[static_cast<std::size_t>(i)], base);
            if (text == nullptr)
                return false;
            texts.push_back(*text);
        }
        kept = turns;
        return true;
    };
    // The texts of a curve's points written anew under `base`: a point of the curve read in this place
    // under the same base keeps its text where it still reads as the point.
    auto placedPoints = [&](std::size_t firstCard, int baseColumn, const std::array<double, kMaxCurvePoints>& values,
                            int count, double base, std::vector<std::string>& texts) {
        double placeBase = 0;
        const bool sameBase = place != nullptr && !place->empty() &&
                              ReadsReal(Field(place->front(), baseColumn, 10), placeBase) && SameBits(placeBase, base);
        for (int i = 0; i < count; ++i) {
            const double value = values[static_cast<std::size_t>(i)];
            std::optional<std::string> same;
            if (sameBase) {
                placeLine = firstCard + static_cast<std::size_t>(i / 10);
                same = placed(31 + 5 * (i % 10), 5, [&](const std::string& text) {
                    double multiplier = 0;
                    return ReadsMultiplier(text, multiplier) && SameBits(multiplier * base, value);
                });
            }
            texts.push_back(same ? *same : FormatIntField(static_cast<int>(std::lround(value / base))));
        }
        placeLine = 0;
    };
    // `firstCard`: the line of the curve read in this place where the cards of these points start.
    auto appendPoints = [&](int slot, int baseColumn, std::size_t firstCard, const std::array<double, kMaxCurvePoints>& values,
                            int count, double own) {
        std::vector<std::string> texts;
        double base = own;
        if (!keptPoints(slot, values, count, own, texts)) {
            base = CurveBase(values, count, own);
            texts.clear();
            placedPoints(firstCard, baseColumn, values, count, base, texts);
        }
        // Ten fields a card from column 31; a curve of no point still has its (empty) card.
        std::vector<CardLine> cards(static_cast<std::size_t>(std::max(1, (count + 9) / 10)));
        for (CardLine& card : cards)
            card.Put(1, std::string(30, ' '));
        for (int i = 0; i < count; ++i)
            cards[static_cast<std::size_t>(i / 10)].Put(31 + 5 * (i % 10), texts[static_cast<std::size_t>(i)]);
        std::vector<std::string> written;
        for (CardLine& card : cards)
            written.push_back(card.Take());
        return std::pair{base, written};
    };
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
    // The engine's count of table-5 cards and curves in force, from one step to the next, as the
    // reader keeps it.
    CurveCardCount curveCards;
    for (int k = 1; k <= t.StepCount; ++k) {
        const auto step = static_cast<std::size_t>(k);
        // The card counts of tables 3 to 5 written are those of the cards that follow, so that the
        // deck reads back as written even when the counts held disagree (a deck saved despite its
        // faults): every entry of the step is written.
        // Table 2 is the exception: calcul-qesh reads its card whenever the step does not keep the
        // previous one, whatever the count (which it only lists). The card is written exactly then,
        // and the count as it is held, so that a deck read and saved unchanged keeps its bytes.
        StepControlValues control = t.Control(k);
        const auto table2 = std::find_if(t.Table2.begin(), t.Table2.end(),
                                         [&](const ConstantsEntry& e) { return Whole(e.Step) == k; });
        const bool ownTable2 = control[HoldTable2] != 1 && table2 != t.Table2.end();
        // A count that the engine reads as the cards that follow is written as it is held, so that the
        // deck reads back as it was read: the table-3 count of a step that keeps the previous ones
        // (nothing reads it), a count below 1 for no card, a table-5 count that is not three cards a curve.
        control[CardsTable3] = Table3CountFor(control, static_cast<long long>(steps3[step].size()));
        control[CardsTable4] = Table4CountFor(control, static_cast<long long>(steps4[step].size()));
        control[CardsTable5] = curveCards.CountFor(control, static_cast<long long>(steps5[step].size()));
        curveCards.Add(control);

        const std::string& description = t.StepDescription[static_cast<std::size_t>(k - 1)];
        keptCard(ProblemKey(k, description), 0, k, 0,
                 [&] { lines.push_back(intField(0, 1, k) + kBlank5 + description); });
        keptCard(ControlKey(control), 1, k, 0, [&] {
            CardLine card;
            card.Put(1, kBlank5);
            for (int f = 0; f < kStepControlFields; ++f)
                card.Put(6 + 5 * f, intField(1, 6 + 5 * f, control[static_cast<std::size_t>(f)]));
            lines.push_back(card.Take());
        });

        if (ownTable2) {
            const ConstantsEntry& e = *table2;
            keptCard(ConstantsKey(e), 2, k, 0, [&] {
                CardLine card;
                card.Put(1, kBlank5)
                    .Put(6, intField(2, 6, Whole(e.IncrementCount)))
                    .Put(11, kBlank10)
                    .Put(21, realField(2, 21, e.IncrementLength))
                    .Put(31, realField(2, 31, e.MaxDeflection))
                    .Put(41, realField(2, 41, e.ClosureTolerance));
                // E and B whenever either is given: the engine reads them together (a negative E, which
                // the validation reports, is still written as it was read).
                const bool given = e.YoungModulus != 0 || e.BeamWidth != 0;
                card.Put(51, given ? realField(2, 51, e.YoungModulus) : placedOr(51, 10, readsReal(0.0), ""))
                    .Put(61, given ? realField(2, 61, e.BeamWidth) : placedOr(61, 10, readsReal(0.0), ""));
                lines.push_back(card.Take());
            });
        }
        for (std::size_t rank = 0; rank < steps3[step].size(); ++rank) {
            const SpecifiedDeflectionEntry& e = t.Table3[steps3[step][rank]];
            keptCard(SpecifiedKey(e), 3, k, static_cast<int>(rank), [&] {
                const int kind = Whole(e.Case);
                CardLine card;
                card.Put(1, kBlank5)
                    .Put(6, intField(3, 6, Whole(e.Station)))
                    .Put(11, kBlank5)
                    .Put(16, intField(3, 16, kind))
                    .Put(21, SpecifiesDeflection(kind) || e.Deflection != 0
                                 ? realField(3, 21, e.Deflection)
                                 : placedOr(21, 10, readsReal(e.Deflection), kBlank10))
                    .Put(31, SpecifiesSlope(kind) || e.Slope != 0 ? realField(3, 31, e.Slope)
                                                                  : placedOr(31, 10, readsReal(e.Slope), kBlank10));
                lines.push_back(card.Take());
            });
        }
        int previousRef = 0;
        for (std::size_t rank = 0; rank < steps4[step].size(); ++rank) {
            const StiffnessLoadEntry& e = t.Table4[steps4[step][rank]];
            const qesh::RangeCase range = qesh::ClassifyRange(Whole(e.Continued), previousRef);
            previousRef = Whole(e.Continued);
            keptCard(StiffnessKey(e), 4, k, static_cast<int>(rank), [&] {
                // A station that the engine reads is written, -1 included; -1 where it reads none is blank.
                auto station = [&](int column, double s, bool read) {
                    if (!read && Whole(s) == -1)
                        return placedOr(column, 5, [&](const std::string& text) {
                            return IsBlankText(text) || readsInteger(-1)(text);
                        }, kBlank5);
                    return intField(4, column, Whole(s));
                };
                CardLine card;
                card.Put(1, kBlank5)
                    .Put(6, station(6, e.FromStation, ReadsFrom(range)))
                    .Put(11, station(11, e.ToStation, ReadsTo(range)))
                    .Put(16, Whole(e.Continued) == 0 ? placedOr(16, 5, readsInteger(0), kBlank5)
                                                     : intField(4, 16, Whole(e.Continued)));
                // A value not given is blank; one given keeps a text that is not.
                for (int v = 0; v < kStiffnessLoadValues; ++v) {
                    const int column = 21 + 10 * v;
                    card.Put(column, e.Given[static_cast<std::size_t>(v)] != 0
                                         ? realField(4, column, e.Values[static_cast<std::size_t>(v)], false)
                                         : placedOr(column, 10, readsBlank, kBlank10));
                }
                lines.push_back(card.Take());
            });
        }
        for (std::size_t rank = 0; rank < steps5[step].size(); ++rank) {
            const SupportCurveEntry& c = t.Table5[steps5[step][rank]];
            keptCard(CurveKey(c), 5, k, static_cast<int>(rank), [&] {
                const int points = std::clamp(Whole(c.PointCount), 0, kMaxCurvePoints);
                // The cards of the curve read in this place: its header, then its Q cards and W cards,
                // as many each as its count of points needed.
                long long placePoints = 0;
                const bool placeCounted = place != nullptr && !place->empty() &&
                                          ReadsInteger(Field(place->front(), 41, 5), placePoints) &&
                                          placePoints >= 0 && placePoints <= kMaxCurvePoints;
                const std::size_t placeCards =
                    placeCounted ? static_cast<std::size_t>(std::max(1LL, (placePoints + 9) / 10)) : 0;
                const std::vector<std::string>* header = placeCounted ? place : nullptr;
                if (!placeCounted)
                    place = nullptr;
                const auto [baseQ, cardsQ] = appendPoints(FieldTexts::Slot(5, 0), 21, 1, c.CurveQ, points, c.BaseQ);
                const auto [baseW, cardsW] =
                    appendPoints(FieldTexts::Slot(5, 1), 31, 1 + placeCards, c.CurveW, points, c.BaseW);
                place = header;
                CardLine card;
                card.Put(1, kBlank5)
                    .Put(6, intField(5, 6, Whole(c.FromStation)))
                    .Put(11, intField(5, 11, Whole(c.ToStation)))
                    .Put(16, intField(5, 16, Whole(c.Continued)))
                    .Put(21, realField(5, 21, baseQ))
                    .Put(31, realField(5, 31, baseW))
                    .Put(41, intField(5, 41, points))
                    .Put(46, intField(5, 46, Whole(c.Symmetric)));
                lines.push_back(card.Take());
                lines.insert(lines.end(), cardsQ.begin(), cardsQ.end());
                lines.insert(lines.end(), cardsW.begin(), cardsW.end());
            });
        }
    }
    lines.insert(lines.end(), t.KeptTexts.Tail().begin(), t.KeptTexts.Tail().end());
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

std::string DeckFileBytes(const DeckTables& tables)
{
    std::string bytes;
    for (const std::string& line : DeckLines(tables))
        bytes += platform::EncodeText(line, platform::TextEncoding::Windows1252) + '\n';
    return bytes;
}

namespace {

// The cards read by the engine's own formats, field by field as it reads them: a value in the
// tables is the value that the engine computes with, and a card that the engine refuses is refused
// here with the same place (line, columns, table) and the text read.
class CardReader {
public:
    explicit CardReader(FieldTexts& kept) : kept_(kept) {}

    // Reads `line` by `format` into the targets; false with the reason ("colonnes 21-30 (table 4) :
    // « 1.90x5E+05 » n'est pas un nombre valide.") when a field is not a number in the format's grammar.
    bool Read(std::string_view line, const engines::io::Format& format, engines::io::InputList targets,
              const char* table, std::string& why)
    {
        // An empty card is a card of blanks, as the engine reads it.
        const std::string columns = EngineColumns(line);
        engines::io::RecordSource record =
            engines::io::RecordSource::Over(columns.empty() ? std::string_view(" ") : std::string_view(columns));
        const engines::io::ReadStatus st = engines::io::ReadFormatted(record, format, targets);
        if (st.Ok())
            return true;
        why = platform::StringPrintf("colonnes %d-%d (%s) : « %s » n'est pas un nombre valide.", st.column,
                                     st.column + st.width - 1, table,
                                     engines::io::VisibleText(Field(line, st.column, st.width)).c_str());
        return false;
    }
    // The texts of the fields read, by their places and values, for the writer; only whole fields
    // (a card that ends inside a field is written with the field whole).
    void KeepInteger(int table, std::string_view line, int column, int value)
    {
        if (Reaches(line, column + 4))
            kept_.Keep(FieldTexts::Slot(table, column), value, 0, Field(line, column, 5));
    }
    void KeepReal(int table, std::string_view line, int column, double value)
    {
        if (Reaches(line, column + 9))
            kept_.Keep(FieldTexts::Slot(table, column), value, 0, Field(line, column, 10));
    }
    void KeepPoint(int slot, std::string_view line, int column, double value, double base)
    {
        if (Reaches(line, column + 4))
            kept_.Keep(slot, value, base, Field(line, column, 5));
    }

private:
    FieldTexts& kept_;
};

}  // namespace

bool ReadDeckLines(const std::vector<std::string>& lines, DeckTables& t, std::string* error,
                   std::vector<std::string>* notes)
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
    // The next card of step `step`, whose table `table` calcul-qesh reads it for: a deck that stops
    // there is refused, as the engine refuses it, rather than opened with the step cut short (its
    // missing cards, the points of a curve among them, would be saved as zeros or left out).
    auto cardOf = [&](int step, int table) {
        if (nextLine())
            return true;
        if (error != nullptr)
            *error = platform::FormatChecked(platform::LookUpMessageText(kDeckCutInStepText), lines.size(), step, table);
        return false;
    };
    std::string why;
    // A field the engine would refuse: the line, then its columns, table and text.
    auto refused = [&] {
        if (error != nullptr)
            *error = platform::StringPrintf("ligne %zu, ", next) + why;
        return false;
    };
    CardReader cards(t.KeptTexts);
    // The engine's count of table-5 cards and curves in force, from one step to the next.
    CurveCardCount curveCards;
    static const engines::io::Format problemCard(qesh::kProblemCardFormat), table1(qesh::kTable1Format),
        table2(qesh::kTable2Format), table3(qesh::kTable3Format), table4(qesh::kTable4Format),
        curveCard(qesh::kCurveCardFormat), multipliers(qesh::kMultipliersFormat);

    if (!nextLine())
        return true;
    t.DeckTitle = *line;
    if (!nextLine())
        return true;
    t.DeckComment = *line;

    while (nextLine()) {
        int number = 0;
        // A line of blanks, tabs or the end-of-file mark is an empty line to calcul-qesh: a blank card.
        if (!qesh::HoldsNothing(*line) && !cards.Read(*line, problemCard, {number}, "carte de problème", why)) {
            // As the engine: a card whose columns 1-5 hold no number ("FIN", "END") ends the deck as
            // the end of the file does, unless a card holding data follows it (it is then a damaged
            // problem card, refused as it reads).
            const auto after = lines.begin() + static_cast<std::ptrdiff_t>(next);
            if (std::any_of(after, lines.end(), [](const std::string& l) { return HoldsDeckData(l); }))
                return refused();
            number = 0;
        }
        // As the engine: a problem card numbered 0 (or blank), or one without a number, ends the
        // deck. That card and the lines after it are kept as they are, to be written back after the
        // last step: lines that the engine does not read (an older deck's cards, a count that ended
        // the deck early) are not lost by a save, and the user is told where the deck ends when the
        // engine refuses them.
        if (number == 0) {
            const std::vector<std::string> tail(lines.begin() + static_cast<std::ptrdiff_t>(next - 1), lines.end());
            if (const std::string fault = TailFault(tail, next); !fault.empty() && notes != nullptr)
                notes->push_back(fault);
            t.KeptTexts.KeepTail(tail);
            break;
        }
        cards.KeepInteger(0, *line, 1, number);
        if (t.StepCount == kMaxSteps)
            return fail(platform::StringPrintf("le fichier a plus de %d étapes.", kMaxSteps));
        t.SetStepCount(t.StepCount + 1);
        const int k = t.StepCount;
        t.Description(k) = Description(*line);
        // Whole cards are kept by the values read from them, so that a card left unchanged is
        // written back as it was (its columns that the engine does not read included).
        if (number == k)
            t.KeptTexts.KeepCard(ProblemKey(k, t.Description(k)), {*line});
        t.KeptTexts.KeepPlace(0, k, 0, {*line});

        if (!cardOf(k, 1))
            return false;
        StepControlValues& control = t.Control(k);
        if (!cards.Read(*line, table1, {std::span<int>(control)}, "table 1", why))
            return refused();
        for (int f = 0; f < kStepControlFields; ++f)
            cards.KeepInteger(1, *line, 6 + 5 * f, control[static_cast<std::size_t>(f)]);
        t.KeptTexts.KeepCard(ControlKey(control), {*line});
        t.KeptTexts.KeepPlace(1, k, 0, {*line});

        // As calcul-qesh reads it: one table-2 card whenever the step does not keep the previous
        // one (1 in columns 11-15), whatever table 1 counts in columns 31-35. A deck where the two
        // disagree is said so: the cards that follow are not where the count puts them.
        const bool ownTable2 = control[HoldTable2] != 1;
        if (ownTable2 != (control[CardsTable2] == 1) && notes != nullptr && next < lines.size()) {
            const std::string hold =
                Field(*line, 11, 5).empty() ? std::string(kBlank5) : engines::io::VisibleText(Field(*line, 11, 5));
            const std::string count =
                Field(*line, 31, 5).empty() ? std::string(kBlank5) : engines::io::VisibleText(Field(*line, 31, 5));
            notes->push_back(
                ownTable2 ? platform::StringPrintf("ligne %zu, étape n°%d : la géométrie n'est pas conservée de l'étape "
                                                   "précédente (colonnes 11-15 : « %s ») mais la table 1 ne compte "
                                                   "pas de carte de table 2 (colonnes 31-35 : « %s ») ; comme "
                                                   "calcul-qesh, Brisquet lit la ligne %zu comme la géométrie de "
                                                   "l'étape.",
                                                   next, k, hold.c_str(), count.c_str(), next + 1)
                          : platform::StringPrintf("ligne %zu, étape n°%d : la géométrie est conservée de l'étape "
                                                   "précédente (colonnes 11-15 : « %s ») mais la table 1 compte une "
                                                   "carte de table 2 (colonnes 31-35 : « %s ») ; comme calcul-qesh, "
                                                   "Brisquet ne lit pas de géométrie pour l'étape et lit la ligne %zu "
                                                   "comme la carte qui suit.",
                                                   next, k, hold.c_str(), count.c_str(), next + 1));
        }
        if (ownTable2 && !cardOf(k, 2))
            return false;
        if (ownTable2) {
            if (t.Table2Count() == kMaxEntries)
                return fail(platform::StringPrintf("la table 2 a plus de %d lignes.", kMaxEntries));
            ConstantsEntry e;
            int increments = 0;
            double reals[5] = {};
            if (!cards.Read(*line, table2, {increments, std::span<double>(reals)}, "table 2", why))
                return refused();
            cards.KeepInteger(2, *line, 6, increments);
            e.IncrementCount = increments;
            double* into[] = {&e.IncrementLength, &e.MaxDeflection, &e.ClosureTolerance, &e.YoungModulus, &e.BeamWidth};
            for (int r = 0; r < 5; ++r) {
                *into[r] = reals[r];
                cards.KeepReal(2, *line, 21 + 10 * r, reals[r]);
            }
            e.Step = k;
            t.KeptTexts.KeepCard(ConstantsKey(e), {*line});
            t.KeptTexts.KeepPlace(2, k, 0, {*line});
            t.Table2.push_back(e);
        }
        // Table 3 as calcul-qesh reads it: no card when the step keeps the previous one (1 in
        // columns 16-20), whatever table 1 counts; the cards counted are then read as what follows.
        const int cards3 = control[HoldTable3] == 1 ? 0 : control[CardsTable3];
        if (control[HoldTable3] == 1 && control[CardsTable3] != 0 && notes != nullptr && next < lines.size())
            notes->push_back(platform::StringPrintf(
                "ligne %zu, étape n°%d : les déformées et tangentes sont conservées de l'étape précédente (colonnes "
                "16-20 : « %s ») mais la table 1 compte %d carte(s) de table 3 (colonnes 36-40 : « %s ») ; comme "
                "calcul-qesh, Brisquet ne lit pas de table 3 pour l'étape et lit la ligne %zu comme la carte qui suit.",
                next, k, engines::io::VisibleText(Field(*line, 16, 5)).c_str(), control[CardsTable3],
                engines::io::VisibleText(Field(*line, 36, 5)).c_str(), next + 1));
        for (int n = 0; n < cards3; ++n) {
            if (!cardOf(k, 3))
                return false;
            if (t.Table3Count() == kMaxEntries)
                return fail(platform::StringPrintf("la table 3 a plus de %d lignes.", kMaxEntries));
            SpecifiedDeflectionEntry e;
            int station = 0, kind = 0;
            double deflection = 0, slope = 0;
            // Both reals are read, as the engine reads them, whatever the case keeps.
            if (!cards.Read(*line, table3, {station, kind, deflection, slope}, "table 3", why))
                return refused();
            cards.KeepInteger(3, *line, 6, station);
            cards.KeepInteger(3, *line, 16, kind);
            e.Station = station;
            e.Case = kind;
            // Both values are kept whatever the case: the engine takes the values of the cards in
            // card order as it meets the stations that its cases mark, so that where the cards are
            // not in station order a card's deflection or slope may serve another card's station.
            e.Deflection = deflection;
            e.Slope = slope;
            cards.KeepReal(3, *line, 21, deflection);
            cards.KeepReal(3, *line, 31, slope);
            e.Step = k;
            t.KeptTexts.KeepCard(SpecifiedKey(e), {*line});
            t.KeptTexts.KeepPlace(3, k, n, {*line});
            t.Table3.push_back(e);
        }
        // Table 4 as calcul-qesh reads it: a card's REF and the REF of the card before it (0 for the
        // first of the step) say which of its stations the engine reads (FROM alone or at the start
        // of a varying range, TO alone or at its end). A station it reads is the value written there,
        // -1 included, and a blank one 0 as the format reads it; one it does not read and left blank
        // is not given (-1).
        int previousRef = 0;
        for (int n = 0; n < control[CardsTable4]; ++n) {
            if (!cardOf(k, 4))
                return false;
            StiffnessLoadEntry e;
            int from = 0, to = 0, continued = 0;
            std::array<double, kStiffnessLoadValues> values{};
            if (!cards.Read(*line, table4, {from, to, continued, std::span<double>(values)}, "table 4", why))
                return refused();
            const qesh::RangeCase range = qesh::ClassifyRange(continued, previousRef);
            previousRef = continued;
            e.FromStation = !ReadsFrom(range) && IsBlankField(*line, 6, 5) ? -1 : from;
            e.ToStation = !ReadsTo(range) && IsBlankField(*line, 11, 5) ? -1 : to;
            e.Continued = continued;
            if (t.Table4Count() == kMaxEntries)
                return fail(platform::StringPrintf("la table 4 a plus de %d lignes.", kMaxEntries));
            cards.KeepInteger(4, *line, 6, from);
            cards.KeepInteger(4, *line, 11, to);
            cards.KeepInteger(4, *line, 16, continued);
            for (int v = 0; v < kStiffnessLoadValues; ++v) {
                const int column = 21 + 10 * v;
                const auto i = static_cast<std::size_t>(v);
                e.Values[i] = values[i];
                // A zero typed in its field is a given value (a range that starts at 0).
                e.Given[i] = IsBlankField(*line, column, 10) ? 0 : 1;
                cards.KeepReal(4, *line, column, values[i]);
            }
            e.Step = k;
            t.KeptTexts.KeepCard(StiffnessKey(e), {*line});
            t.KeptTexts.KeepPlace(4, k, n, {*line});
            t.Table4.push_back(e);
        }
        // Table 5 as calcul-qesh reads it: the curves in force are a third (whole division) of the
        // cards counted, those of the previous steps included when the step keeps them; the step
        // reads the curves that this adds (none from a count of 1 or 2, one from 4).
        const long long newCurves = curveCards.Add(control);
        for (long long read = 0; read < newCurves; ++read) {
            if (!cardOf(k, 5))
                return false;
            if (t.Table5Count() == kMaxCurves)
                return fail(platform::StringPrintf("la table 5 a plus de %d courbes.", kMaxCurves));
            SupportCurveEntry c;
            int from = 0, to = 0, continued = 0, points = 0, symmetric = 0;
            if (!cards.Read(*line, curveCard, {from, to, continued, c.BaseQ, c.BaseW, points, symmetric}, "table 5", why))
                return refused();
            if (points < 0 || points > kMaxCurvePoints)
                return fail(platform::StringPrintf("courbe de %d points (0 à %d).", points, kMaxCurvePoints));
            for (const auto& [column, value] : {std::pair{6, from}, std::pair{11, to}, std::pair{16, continued},
                                                std::pair{41, points}, std::pair{46, symmetric}})
                cards.KeepInteger(5, *line, column, value);
            cards.KeepReal(5, *line, 21, c.BaseQ);
            cards.KeepReal(5, *line, 31, c.BaseW);
            c.FromStation = from;
            c.ToStation = to;
            c.Continued = continued;
            c.PointCount = points;
            c.Symmetric = symmetric;
            c.Step = k;
            c.CurveIndex = t.Table5Count();
            std::vector<std::string> curveLines = {*line};
            for (auto [values, base, list, slot] :
                 {std::tuple{&c.CurveQ, c.BaseQ, "table 5, multiplicateurs de Q", FieldTexts::Slot(5, 0)},
                  std::tuple{&c.CurveW, c.BaseW, "table 5, multiplicateurs de W", FieldTexts::Slot(5, 1)}}) {
                const int cardCount = std::max(1, (points + 9) / 10);
                for (int card = 0; card < cardCount; ++card) {
                    if (!cardOf(k, 5))
                        return false;
                    curveLines.push_back(*line);
                    const int first = card * 10;
                    const int count = std::max(0, std::min(points, first + 10) - first);
                    if (count == 0)
                        continue;
                    std::array<double, 10> multiplier{};
                    if (!cards.Read(*line, multipliers, {std::span<double>(multiplier.data(), static_cast<std::size_t>(count))},
                                    list, why))
                        return refused();
                    for (int i = 0; i < count; ++i) {
                        const double value = multiplier[static_cast<std::size_t>(i)] * base;
                        const int column = 31 + 5 * i;
                        if (!std::isfinite(value)) {
                            why = platform::StringPrintf(
                                "colonnes %d-%d (%s) : « %s » multiplié par la base %s dépasse les nombres du calcul.",
                                column, column + 4, list, engines::io::VisibleText(Field(*line, column, 5)).c_str(),
                                FormatRealField(base).c_str());
                            return refused();
                        }
                        (*values)[static_cast<std::size_t>(first + i)] = value;
                        cards.KeepPoint(slot, *line, column, value, base);
                    }
                }
            }
            t.KeptTexts.KeepPlace(5, k, static_cast<int>(read), curveLines);
            if (curveLines.size() == 1 + 2 * static_cast<std::size_t>(std::max(1, (points + 9) / 10)))
                t.KeptTexts.KeepCard(CurveKey(c), std::move(curveLines));
            t.Table5.push_back(c);
        }
    }
    return true;
}

namespace {
// A line quoted in a message: its control characters written out, and a long one cut.
std::string Quoted(const std::string& line) { return engines::io::VisibleText(line, 80); }
}  // namespace

std::string TailFault(const std::vector<std::string>& tail, std::size_t endCardLine)
{
    if (tail.empty())
        return {};
    const int line = static_cast<int>(endCardLine);
    // The engine reads the card's columns byte for byte; past column 5 of the 8-bit card.
    const std::string card = EngineColumns(tail.front());
    if (qesh::ClassifyProblemPlace(AsWritten(card)) == qesh::ProblemPlace::kTableCard)
        return platform::FormatChecked(platform::LookUpMessageText(kEndCardHoldsDataText), line,
                                       Quoted(tail.front()));
    int after = 0, first = 0;
    for (std::size_t i = 1; i < tail.size(); ++i) {
        if (HoldsDeckData(tail[i])) {
            ++after;
            if (first == 0)
                first = line + static_cast<int>(i);
        }
    }
    if (after == 0)
        return {};
    return platform::FormatChecked(platform::LookUpMessageText(kLinesAfterEndCardText), line, Quoted(tail.front()),
                                   after, first);
}

std::string DeckTailFault(const DeckTables& tables)
{
    const std::vector<std::string>& tail = tables.KeptTexts.Tail();
    // The deck's lines are written only to name the line of a tail at fault: a sound tail costs
    // no more than its own check.
    if (tail.empty() || TailFault(tail, 1).empty())
        return {};
    return TailFault(tail, DeckLines(tables).size() - tail.size() + 1);
}

bool ReadDeckFile(const std::filesystem::path& path, DeckTables& tables, std::string* error,
                  std::vector<std::string>* notes)
{
    std::string bytes;
    if (!platform::ReadFileBytes(path, bytes)) {
        ResetProblemTables(tables);
        if (error != nullptr)
            *error = kCannotOpenForReading;
        return false;
    }
    // The lines as calcul-qesh reads them (the CRs before a line end are part of it), in UTF-8. A
    // deck whose lines end in CR alone, which calcul-qesh refuses, is refused here too, saying so.
    std::vector<std::string> lines;
    engines::io::RecordSource records = engines::io::RecordSource::Over(bytes);
    if (records.LinesEndInCrAlone()) {
        ResetProblemTables(tables);
        if (error != nullptr)
            *error = platform::CrAloneDocumentMessage();
        return false;
    }
    std::string_view line;
    while (records.Next(line))
        lines.push_back(platform::Windows1252ToUtf8(line));
    return ReadDeckLines(lines, tables, error, notes);
}

}  // namespace brisquet
