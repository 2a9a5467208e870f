#include "engines/qesh/CardDeck.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engines/io/FormattedInput.h"
#include "engines/qesh/CardFormats.h"

namespace qesh {

namespace {

// The fields of a card read at their columns, by the same field rules as the formatted reading:
// a five-column field of digits (after an optional minus sign) is its integer, any other field goes
// through the field parsers. False for anything the formatted reading would have to report.
class CardFields {
public:
    explicit CardFields(std::string_view record) : record_(record) {}

    bool Integer(std::size_t column, std::size_t width, int& out)
    {
        long long v = 0;
        const std::string_view field = Field(column, width);
        if (!Digits(field, v) && !engines::io::ParseIntegerField(field, false, v, reason_)) return false;
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    // A real field of `decimals` implied decimals under the scale factor `scale`.
    bool Real(std::size_t column, std::size_t width, int decimals, int scale, double& out)
    {
        const std::string_view field = Field(column, width);
        long long v = 0;
        if (decimals == 0 && scale == 0 && Digits(field, v)) {
            // Digits alone, no point: the value is the whole number (exact), "-0000" a negative zero
            // as the field parser reads it.
            out = static_cast<double>(v);
            if (field[0] == '-') out = v == 0 ? -0.0 : out;
            return true;
        }
        if (Exponential(field, out) || PointDecimal(field, scale, out)) return true;
        return engines::io::ParseRealField(field, decimals, scale, false, out, reason_);
    }

private:
    std::string_view Field(std::size_t column, std::size_t width) const
    {
        return column + width <= record_.size() ? record_.substr(column, width) : std::string_view();
    }
    // A field in the exponent form the main program writes (" -2.134E-03": blanks, a sign, digits,
    // a point, digits, the letter, a signed exponent, nothing after), of at most fifteen
    // significant digits and a power of ten within 10^22: digits and power are exact doubles and
    // one product or quotient gives the value, as the field parser gives it. False for any other
    // field.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The value of `whole` x 10^power (|power| <= 22), negated when asked, as Exponential gives it.
    static double Scaled(std::uint64_t whole, int power, bool negative)
    {
        if (whole == 0) return negative ? -0.0 : 0.0;
        const double v = static_cast<double>(whole);
        const double scaled = power >= 0 ? v * kPow10[power] : v / kPow10[-power];
        return negative ? -scaled : scaled;
    }
    // The ten-column layouts of the decks' base fields: a sign or a blank, one digit, the point,
    // three or four digits ("-7.000E-05", "-6.8292E-5"); or one digit, the point, four or five
    // digits ("2.0000E-06", "3.35060E-4"); then the letter, the exponent's sign and its two or one
    // digits.
    static bool TenColumns(std::string_view field, double& out)
    {
        if (field.size() != 10) return false;
        auto digit = [&field](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(field[i])) - 48u; };
        auto letter = [&field](std::size_t i) {
            const char c = static_cast<char>(field[i] | 0x20);  // E, e, D, d as e or d
            return c == 'e' || c == 'd';
        };
        const std::size_t at = letter(6) ? 6 : letter(7) ? 7 : 0;  // where the letter is
        if (at == 0) return false;
        const char exponentSign = field[at + 1];
        const unsigned e1 = digit(8), e2 = digit(9);
        bool ok = (exponentSign == '+' || exponentSign == '-') && e2 <= 9u && (at == 7 || e1 <= 9u);
        std::uint64_t whole = 0;
        std::size_t point = 0;
        bool negative = false;
        if (field[2] == '.') {
            ok = ok && (field[0] == ' ' || field[0] == '-' || field[0] == '+');
            negative = field[0] == '-';
            point = 2;
        } else if (field[1] == '.') {
            point = 1;
        } else {
            return false;
        }
        whole = digit(point - 1);
        ok = ok && whole <= 9u;
        for (std::size_t i = point + 1; i < at; ++i) {
            const unsigned d = digit(i);
            ok = ok && d <= 9u;
            whole = whole * 10 + d;
        }
        const int afterPoint = static_cast<int>(at - point - 1);
        const int exponent = static_cast<int>(at == 6 ? e1 * 10u + e2 : e2);
        const int power = (exponentSign == '-' ? -exponent : exponent) - afterPoint;
        if (!ok || power < -22 || power > 22) return false;
        out = Scaled(whole, power, negative);
        return true;
    }
    // A field of digits with one point and nothing else (no blank, no sign: "267.3"), of at most
    // fifteen digits: whole / 10^(digits after the point + scale) under the scale factor, one
    // correctly rounded quotient of exact doubles, as the field parser gives it. False for any
    // other field.
    static bool PointDecimal(std::string_view field, int scale, double& out)
    {
        std::uint64_t whole = 0;
        int digits = 0, afterPoint = -1;
        for (const char c : field) {
            if (c >= '0' && c <= '9') {
                whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
                ++digits;
                if (afterPoint >= 0) ++afterPoint;
            } else if (c == '.' && afterPoint < 0) {
                afterPoint = 0;
            } else {
                return false;
            }
        }
        const int power = -afterPoint - scale;
        if (afterPoint < 0 || digits == 0 || digits > 15 || power < -22 || power > 22) return false;
        out = Scaled(whole, power, false);
        return true;
    }
    // Any other field in exponent form: blanks, an optional sign, digits with a point, the letter E
    // or D, an optional sign and the exponent's digits, nothing after; its digits a whole number
    // within 2^53 and the power of ten within 10^22, so that one product or quotient gives the
    // value, as the field parser gives it. False for any other field.
    static bool Exponential(std::string_view field, double& out)
    {
        if (TenColumns(field, out)) return true;
        const char* p = field.data();
        const char* const end = p + field.size();
        while (p < end && *p == ' ') ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        std::uint64_t whole = 0;
        const char* const first = p;
        for (; p < end && static_cast<unsigned>(*p - '0') <= 9u; ++p) whole = whole * 10 + static_cast<unsigned>(*p - '0');
        const char* const point = p;
        if (p == end || *p != '.') return false;
        for (++p; p < end && static_cast<unsigned>(*p - '0') <= 9u; ++p) whole = whole * 10 + static_cast<unsigned>(*p - '0');
        const auto digits = (point - first) + (p - point - 1);
        if (digits == 0 || digits > 19 || whole > (std::uint64_t{1} << 53) || p == end) return false;
        const int afterPoint = static_cast<int>(p - point - 1);
        const char letter = static_cast<char>(*p++ | 0x20);  // E, e, D, d as e or d
        if (letter != 'e' && letter != 'd') return false;
        const bool exponentNegative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        if (p == end || end - p > 3) return false;
        int exponent = 0;
        for (; p < end; ++p) {
            if (static_cast<unsigned>(*p - '0') > 9u) return false;
            exponent = exponent * 10 + (*p - '0');
        }
        const int power = (exponentNegative ? -exponent : exponent) - afterPoint;
        if (power < -22 || power > 22) return false;
        out = Scaled(whole, power, negative);
        return true;
    }

    // Five columns or fewer of digits, or a minus sign and digits; "-0" and the like read as 0.
    static bool Digits(std::string_view field, long long& out)
    {
        if (field.size() == 5) {
            // The usual five digits, weighed side by side rather than one after the other.
            const unsigned d0 = static_cast<unsigned char>(field[0]) - 48u, d1 = static_cast<unsigned char>(field[1]) - 48u,
                           d2 = static_cast<unsigned char>(field[2]) - 48u, d3 = static_cast<unsigned char>(field[3]) - 48u,
                           d4 = static_cast<unsigned char>(field[4]) - 48u;
            if (((d0 > 9u) | (d1 > 9u) | (d2 > 9u) | (d3 > 9u) | (d4 > 9u)) == 0) {
                out = static_cast<long long>(d0 * 10000u + d1 * 1000u + d2 * 100u + d3 * 10u + d4);
                return true;
            }
        }
        if (field.empty()) return false;
        std::size_t i = field[0] == '-' ? 1 : 0;
        if (i == field.size()) return false;
        long long v = 0;
        for (; i < field.size(); ++i) {
            const char c = field[i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out = field[0] == '-' ? -v : v;
        return true;
    }

    std::string_view record_;
    std::string reason_;
};

}  // namespace

namespace {

// The first character of `text` from `from` on that is neither a blank nor a tab; npos when none.
std::size_t FirstNotBlank(std::string_view text, std::size_t from = 0)
{
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] != ' ' && text[i] != '\t') return i;
    return std::string_view::npos;
}

// Whether `text` holds blanks alone, compared by blocks: the cards come by the thousand and their
// blanks by the dozen (a tab is looked at by FirstNotBlank).
bool OnlySpaces(std::string_view text)
{
    static constexpr std::size_t kBlock = 32;
    static constexpr char kSpaces[kBlock + 1] = "                                ";
    for (; text.size() > kBlock; text.remove_prefix(kBlock))
        if (std::memcmp(text.data(), kSpaces, kBlock) != 0) return false;
    return std::memcmp(text.data(), kSpaces, text.size()) == 0;
}

}  // namespace

bool ReadCurveCardsAtColumns(engines::io::RecordSource& deck, Curve& curve, CardsUnread* unread)
{
    const engines::io::RecordSource::Position start = deck.Tell();
    auto fail = [&] {
        deck.Seek(start);
        return false;
    };
    if (unread != nullptr) *unread = CardsUnread{};
    // What a card holds outside its fields (the formatted reading's columns: fields from `from` to
    // `to`), said as the formatted reading says it.
    auto noteUnread = [&](std::string_view record, std::size_t from, std::size_t to, bool list) {
        if (unread == nullptr || unread->line != 0) return;
        // The usual card: blanks before its fields, nothing past them.
        if (record.size() <= to && OnlySpaces(record.substr(0, from))) return;
        const ColumnSpan read[] = {{from, to}};
        unread->text = UnreadOfCard(record, read, list);
        if (!unread->text.empty()) unread->line = deck.LineNumber();
    };
    std::string_view record;
    if (!deck.Next(record)) return fail();
    {
        CardFields card(record);
        if (record.size() < 50 || !card.Integer(5, 5, curve.from) || !card.Integer(10, 5, curve.to) ||
            !card.Integer(15, 5, curve.ref) || !card.Real(20, 10, 3, 1, curve.baseQ) ||
            !card.Real(30, 10, 3, 1, curve.baseW) || !card.Integer(40, 5, curve.givenPoints) ||
            !card.Integer(45, 5, curve.symmetry))
            return fail();
        noteUnread(record, 5, 50, false);
        if (unread != nullptr) unread->cardLine = deck.LineNumber();
    }
    // Counts that the engine refuses go to the formatted reading, which the engine's messages follow.
    const long long stored = static_cast<long long>(curve.givenPoints) * (curve.symmetry != 0 ? 2 : 1);
    if (curve.givenPoints < 0 || stored > kMaxCurvePoints) return fail();
    const auto points = static_cast<std::size_t>(curve.givenPoints);
    // Ten fields a record: past ten the format's reversion reads the next ones from the next record
    // at the same columns; no point still takes one record.
    const std::size_t records = points == 0 ? 1 : (points + 9) / 10;
    // The multiplier fields read last for the Q and the W lists, with their values: the curves of a
    // deck mostly share their multipliers, and the same characters read the same.
    struct ReadRows {
        bool filled = false;
        std::string text;  // the fields of every record, one after the other
        std::vector<double> values;
    };
    thread_local ReadRows lastRows[2];
    thread_local std::vector<std::string_view> fields;  // of each record of the list being read
    ReadRows* last = lastRows;
    for (std::vector<double>* multipliers : {&curve.qMultipliers, &curve.wMultipliers}) {
        ReadRows& kept = *last++;
        multipliers->resize(points);
        fields.clear();
        for (std::size_t r = 0; r < records; ++r) {
            if (!deck.Next(record)) return fail();
            const std::size_t inRecord = std::min<std::size_t>(10, points - 10 * r);
            if (record.size() < 30 + 5 * inRecord) return fail();
            noteUnread(record, 30, 30 + 5 * inRecord, true);
            fields.push_back(record.substr(30, 5 * inRecord));
            if (unread != nullptr && r == 0 && multipliers == &curve.wMultipliers) unread->wLine = deck.LineNumber();
        }
        if (points == 0) continue;
        double* values = multipliers->data();
        bool same = kept.filled && kept.values.size() == points;
        for (std::size_t r = 0, at = 0; same && r < fields.size(); at += fields[r].size(), ++r)
            same = std::memcmp(kept.text.data() + at, fields[r].data(), fields[r].size()) == 0;
        if (same) {
            std::memcpy(values, kept.values.data(), points * sizeof(double));
            continue;
        }
        std::size_t k = 0;
        for (const std::string_view f : fields) {
            CardFields card(f);
            for (std::size_t i = 0; i < f.size(); i += 5, ++k) {
                // Five digits, the usual multiplier, read here: the whole number, exactly as the field
                // rules give it. Anything else (a sign, blanks, a point) by the field rules.
                const char* field = f.data() + i;
                const unsigned d0 = static_cast<unsigned char>(field[0]) - 48u, d1 = static_cast<unsigned char>(field[1]) - 48u,
                               d2 = static_cast<unsigned char>(field[2]) - 48u, d3 = static_cast<unsigned char>(field[3]) - 48u,
                               d4 = static_cast<unsigned char>(field[4]) - 48u;
                if (((d0 > 9u) | (d1 > 9u) | (d2 > 9u) | (d3 > 9u) | (d4 > 9u)) == 0) {
                    values[k] = static_cast<double>(d0 * 10000u + d1 * 1000u + d2 * 100u + d3 * 10u + d4);
                    continue;
                }
                // Digits with one point among them ("12.50", "0.125", ".5000"): the digits over a power
                // of ten, one correctly rounded quotient of exact doubles, as the field rules give it.
                constexpr unsigned kPoint = static_cast<unsigned>('.' - '0');
                unsigned whole = 0, after = 0, points = 0, others = 0;
                for (const unsigned d : {d0, d1, d2, d3, d4}) {
                    if (d == kPoint) {
                        ++points;
                        continue;
                    }
                    others += d > 9u ? 1u : 0u;
                    whole = whole * 10 + d;
                    after += points;
                }
                if (points == 1 && others == 0) {
                    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4};
                    values[k] = static_cast<double>(whole) / kTens[after];
                    continue;
                }
                if (!card.Real(i, 5, 0, 0, values[k])) return fail();
            }
        }
        kept.text.clear();
        for (const std::string_view f : fields) kept.text += f;
        kept.values.assign(values, values + points);
        kept.filled = true;
    }
    return true;
}


std::string UnreadOfCard(std::string_view record, std::span<const ColumnSpan> read, bool list)
{
    std::string unread;
    auto piece = [&](std::size_t from, std::size_t to) {
        to = std::min(to, record.size());
        if (from >= to) return;
        const std::string_view p = record.substr(from, to - from);
        if (OnlySpaces(p)) return;
        const std::size_t first = FirstNotBlank(p);
        if (first == std::string_view::npos) return;
        if (!unread.empty()) unread += ' ';
        unread.append(p.substr(first, p.find_last_not_of(" \t") - first + 1));
    };
    std::size_t at = 0;
    for (const auto& [from, to] : read) {
        piece(at, from);
        at = std::max(at, to);
    }
    if (list) {
        // Whole fields of "00000" (or blanks) to column 80, and nothing past it: the fill.
        constexpr std::size_t kCardColumns = 80;
        bool fill = FirstNotBlank(record, kCardColumns) == std::string_view::npos;
        for (std::size_t f = at; fill && f < std::min(record.size(), kCardColumns); f += 5) {
            const std::string_view slot = record.substr(f, 5);
            fill = slot == "00000" || slot.find_first_not_of(' ') == std::string_view::npos;
        }
        if (fill) return unread;
    }
    piece(at, record.size());
    return unread;
}

bool ReadsAsTableCard(std::string_view card)
{
    constexpr std::size_t kNumberColumn = 5, kCardColumns = 80;
    if (card.size() <= kNumberColumn) return false;
    // A digit in columns 1-5 is a problem number typed (0 for the end card): no table card has one.
    if (card.substr(0, kNumberColumn).find_first_of("0123456789") != std::string_view::npos) return false;
    // Columns 1-5 blank, as a table card has them; nothing past column 80 is a field of any card. A
    // card of numbers has a digit (a sign or a point alone reads 0, but is no number written).
    std::string probe(kNumberColumn, ' ');
    probe.append(card.substr(kNumberColumn, kCardColumns - kNumberColumn));
    if (probe.find_first_of("0123456789") == std::string::npos) return false;
    using engines::io::Format;
    static const Format table1(kTable1Format), table2(kTable2Format), table3(kTable3Format), table4(kTable4Format),
        curveCard(kCurveCardFormat), multipliers(kMultipliersFormat);
    int n[15];
    double v[10];
    // The card read by `format` into `targets`, with nothing in the columns outside `fields`.
    auto reads = [&probe](const Format& format, std::initializer_list<ColumnSpan> fields, engines::io::InputList targets,
                          bool list = false) {
        if (!UnreadOfCard(probe, std::span<const ColumnSpan>(fields.begin(), fields.size()), list).empty()) return false;
        engines::io::RecordSource source = engines::io::RecordSource::Over(probe);
        return engines::io::ReadFormatted(source, format, targets).Ok();
    };
    return reads(table1, {{5, 80}}, {std::span<int>(n, 15)}) ||
           reads(table2, {{5, 10}, {20, 70}}, {n[0], std::span<double>(v, 5)}) ||
           reads(table3, {{5, 10}, {15, 40}}, {n[0], n[1], std::span<double>(v, 2)}) ||
           reads(table4, {{5, 80}}, {std::span<int>(n, 3), std::span<double>(v, 6)}) ||
           reads(curveCard, {{5, 50}}, {std::span<int>(n, 3), v[0], v[1], n[3], n[4]}) ||
           reads(multipliers, {{30, 80}}, {std::span<double>(v, 10)}, true);
}

ProblemPlace ClassifyProblemPlace(std::string_view card)
{
    if (HoldsNothing(card)) return ProblemPlace::kNothing;
    static const engines::io::Format problemCard(kProblemCardFormat);
    int number = 0;
    engines::io::RecordSource source = engines::io::RecordSource::Over(card);
    if (!engines::io::ReadFormatted(source, problemCard, {number}).Ok()) return ProblemPlace::kUnreadable;
    if (number != 0) return ProblemPlace::kProblem;
    return ReadsAsTableCard(card) ? ProblemPlace::kTableCard : ProblemPlace::kEnd;
}

bool HoldsDeckData(std::string_view card)
{
    const ProblemPlace place = ClassifyProblemPlace(card);
    return place == ProblemPlace::kProblem || place == ProblemPlace::kTableCard;
}

void BuildCurvePoints(Curve& curve)
{
    const std::size_t n = curve.qMultipliers.size();
    const bool mirrored = curve.symmetry != 0;
    // Written by index into storage sized once (a curve of the pile decks has some twenty points,
    // and they come by the hundred).
    const std::size_t size = n * (mirrored ? 2 : 1);
    if (curve.w.size() != size) curve.w.resize(size);
    if (curve.q.size() != size) curve.q.resize(size);
    const double* wm = curve.wMultipliers.data();
    const double* qm = curve.qMultipliers.data();
    double* w = curve.w.data();
    double* q = curve.q.data();
    if (mirrored) {
        for (std::size_t k = n; k-- > 0;) {
            *w++ = -curve.baseW * wm[k];
            *q++ = -curve.baseQ * qm[k];
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        *w++ = curve.baseW * wm[k];
        *q++ = curve.baseQ * qm[k];
    }
}

void ApplyConditionCodes(DeckState& state)
{
    state.codes.fill(kFree);
    for (const SpecifiedCard& c : state.specified) {
        // Cards are checked against the problem before; a station outside the arrays is
        // never marked.
        if (c.station < -2 || c.station > kStationArraySize - kStationOffset - 2) continue;
        if (c.caseCode == 2) {
            state.codes[static_cast<std::size_t>(Index(c.station - 1))] = kSlopeFirst;
            state.codes[static_cast<std::size_t>(Index(c.station + 1))] = kSlopeLast;
        } else if (c.caseCode == 3) {
            state.codes[static_cast<std::size_t>(Index(c.station - 1))] = kSlopeFirst;
            state.codes[static_cast<std::size_t>(Index(c.station))] = kSlopeMiddle;
            state.codes[static_cast<std::size_t>(Index(c.station + 1))] = kSlopeLast;
        } else {
            state.codes[static_cast<std::size_t>(Index(c.station))] = kDeflection;
        }
    }
}

void SpreadRange(DeckState& state, int a, const StationValues& u, int b, const StationValues& z)
{
    const int span = b - a;
    const double divisor = span == 0 ? 1.0 : static_cast<double>(span);
    auto add = [&](int station, double weight, double fraction) {
        const std::size_t i = static_cast<std::size_t>(Index(station));
        state.f[i] += weight * (u.f + (z.f - u.f) * fraction);
        state.q[i] += weight * (u.q + (z.q - u.q) * fraction);
        state.s[i] += weight * (u.s + (z.s - u.s) * fraction);
        state.t[i] += weight * (u.t + (z.t - u.t) * fraction);
        state.r[i] += weight * (u.r + (z.r - u.r) * fraction);
        state.p[i] += weight * (u.p + (z.p - u.p) * fraction);
    };
    for (int m = 0; m <= span; ++m) add(a + m, 1.0, m / divisor);
    if (span != 0) {
        // Half values at both ends: two ranges that meet at a station give it the sum of halves.
        add(a, -0.5, 0.0);
        add(b, -0.5, 1.0);
    }
}

RangeCase ClassifyRange(int ref, int previousRef)
{
    switch (static_cast<long long>(ref) + 2LL * previousRef + 1) {
    case 2:
        return RangeCase::Start;
    case 3:
        return RangeCase::End;
    case 4:
        return RangeCase::EndContinue;
    default:
        return RangeCase::Alone;
    }
}

}  // namespace qesh
