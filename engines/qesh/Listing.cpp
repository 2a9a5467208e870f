#include "engines/qesh/Listing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"
#include "engines/qesh/SolveOutcome.h"

namespace qesh {

using engines::io::Format;
using engines::io::WriteFormatted;

namespace {

// Splits a text into `count` pieces of `width` characters, padded with blanks, for nAw layouts
// (words of four characters: no allocation for a listing line).
template <std::size_t N>
void Words(std::string_view text, std::size_t width, std::span<std::string, N> words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::size_t at = i * width;
        words[i].assign(at < text.size() ? text.substr(at, width) : std::string_view());
        words[i].resize(width, ' ');
    }
}

// "00" to "99", two characters a number.
constexpr char kDigitPairs[] =
    "000102030405060708091011121314151617181920212223242526272829303132333435363738394041424344454647484950515253545556575859"
    "60616263646566676869707172737475767778798081828384858687888990919293949596979899";

// A record laid out field by field in place, as the record's format would write it: the
// listing's rows come by the hundred (stations, curves), each put once.
class Row {
public:
    // Laid out in the sink's own room and put there by Put (nothing else goes to the sink
    // meanwhile): the row is not copied.
    explicit Row(engines::io::RecordSink& sink) : sink_(&sink), text_(sink.Room(kRoom)) {}
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    Row& Blanks(std::size_t n)
    {
        std::memset(text_ + size_, ' ', n);
        size_ += n;
        return *this;
    }
    Row& Literal(std::string_view s)
    {
        s.copy(text_ + size_, s.size());
        size_ += s.size();
        return *this;
    }
    // An integer too wide for its field is written whole after a blank, and one that fills it is
    // set apart from a number just before it, as the listing's formatted records write them.
    // Inline: the field's width is the caller's constant, and rows hold several integers.
    [[gnu::always_inline]] Row& Integer(long long v, int w)
    {
        const bool afterNumber = size_ > 0 && ((text_[size_ - 1] >= '0' && text_[size_ - 1] <= '9') || text_[size_ - 1] == '.');
        const int digits = v < 0 || v >= 10000 ? 0 : v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4;
        if (digits > 0 && digits <= w && w <= 8) {
            // The usual station, count or flag: its digits right-aligned among blanks.
            if (digits == w && afterNumber) text_[size_++] = ' ';
            std::memset(text_ + size_, ' ', 8);
            size_ += static_cast<std::size_t>(w);
            // The digits by pairs, from the last.
            char* const end = text_ + size_;
            auto rest = static_cast<unsigned>(v);
            if (digits >= 3) {
                std::memcpy(end - 2, kDigitPairs + 2 * (rest % 100), 2);
                rest /= 100;
                if (digits == 4) std::memcpy(end - 4, kDigitPairs + 2 * rest, 2);
                else end[-3] = static_cast<char>('0' + rest);
            } else if (digits == 2) {
                std::memcpy(end - 2, kDigitPairs + 2 * rest, 2);
            } else {
                end[-1] = static_cast<char>('0' + rest);
            }
            return *this;
        }
        char field[engines::io::kFieldRoom];
        engines::io::IntegerField(v, w, field);
        if (field[0] == '*') {
            text_[size_++] = ' ';
            size_ = static_cast<std::size_t>(std::to_chars(text_ + size_, text_ + size_ + 24, v).ptr - text_);
            return *this;
        }
        if (field[0] != ' ' && afterNumber) text_[size_++] = ' ';
        return Literal(std::string_view(field, static_cast<std::size_t>(w)));
    }
    // kPEw.d or kPDw.d.
    Row& Exponent(double v, int w, int d, int scale, char letter)
    {
        NoteIfNotFinite(v);
        engines::io::ExponentField(v, w, d, scale, letter, text_ + size_);
        size_ += static_cast<std::size_t>(w);
        return *this;
    }
    Row& Exponent(const engines::io::ScaledValue& v, int w, int d, int scale, char letter)
    {
        if (v.scaled == 0.0) NoteIfNotFinite(v.value);  // a value scaled is finite
        engines::io::ExponentField(v, w, d, scale, letter, text_ + size_);
        size_ += static_cast<std::size_t>(w);
        return *this;
    }
    void Put() const { sink_->Commit(size_); }

private:
    void NoteIfNotFinite(double v)
    {
        if (!std::isfinite(v)) sink_->NoteNonFinite();
    }
    static constexpr std::size_t kRoom = 160 + engines::io::kFieldRoom;
    engines::io::RecordSink* sink_;
    char* text_;
    std::size_t size_ = 0;
};

// 70 characters of the problem title as 17A4, A2.
std::array<std::string, 18> TitleWords(std::string_view title)
{
    std::array<std::string, 18> w;
    Words(title, 4, std::span<std::string, 17>(w.data(), 17));
    Words(title.size() > 68 ? title.substr(68) : std::string_view(), 2, std::span<std::string, 1>(w.data() + 17, 1));
    return w;
}

}  // namespace

void Listing::PageMark()
{
    if (!on_) return;
    static const Format f("('1I',83X,'I-----TRIM')");
    WriteFormatted(out_, f, {});
}

void Listing::ProblemBlock(int number, std::string_view title)
{
    if (!on_) return;
    static const Format f("(/,/,/,5X,'PROB',/,5X,I5,5X,17A4,A2)");
    const std::array<std::string, 18> words = TitleWords(title);
    WriteFormatted(out_, f, {number, std::span<const std::string>(words)});
}

void Listing::ContinuedBlock(int number, std::string_view title)
{
    if (!on_) return;
    static const Format f("(/,5X,'PROB (CONTD)',/,5X,I5,5X,17A4,A2)");
    const std::array<std::string, 18> words = TitleWords(title);
    WriteFormatted(out_, f, {number, std::span<const std::string>(words)});
}

void Listing::TitleLines(std::string_view title1, std::string_view title2)
{
    if (!on_) return;
    static const Format f("(5X,20A4)");
    std::array<std::string, 40> words;
    Words(title1, 4, std::span<std::string, 20>(words.data(), 20));
    Words(title2, 4, std::span<std::string, 20>(words.data() + 20, 20));
    WriteFormatted(out_, f, {std::span<const std::string>(words)});
}

void Listing::Table1(const ControlCard& c)
{
    if (!on_) return;
    static const Format f(
        "(/,/,'     TABLE 1 - PROGRAM-CONTROL DATA',/,40X,'     DEFLS    TABLES NUMBER',/,"
        "40X,'     W(I)    2    3    4    5 ',/,5X,'     PRIOR-DATA OPTIONS   ( 1 = HOLD )',1X,5I5,/,"
        "5X,'     NUM CARDS INPUT THIS PROBLEM',11X,4I5,/)");
    WriteFormatted(out_, f,
                   {c.holdDeflections, c.holdTable2, c.holdTable3, c.holdTable4, c.holdTable5, c.cards2, c.cards3,
                    c.cards4, c.cards5});
}

void Listing::IterationControl(const ControlCard& c)
{
    if (!on_) return;
    static const Format f(
        "(5X,'     MAX NUM ITERATIONS  ',34X,I5,/,5X,'     LIST OF MON STAS    ',14X,5I5,/)");
    WriteFormatted(out_, f,
                   {c.maxIterations, c.monitor[0], c.monitor[1], c.monitor[2], c.monitor[3], c.monitor[4]});
}

void Listing::Table2Heading()
{
    if (!on_) return;
    static const Format f("(/,'     TABLE 2 - CONSTANTS AND ITERATION-CONTROL DATA',/)");
    WriteFormatted(out_, f, {});
}

void Listing::Increments(const Constants& k)
{
    if (!on_) return;
    static const Format f(
        "(5X,'     NUM INCREMENTS      ',40X,I5,/,5X,'     INCREMENT LENGTH    ',35X,1PD10.3)");
    WriteFormatted(out_, f, {k.increments, k.h});
}

void Listing::Tolerances(const Constants& k)
{
    if (!on_) return;
    static const Format f(
        "(5X,'     MAX ALLOWABLE DEFL  ',35X,1PD10.3,/,5X,'     DEFL CLOSURE TOL    ',35X,1PD10.3)");
    WriteFormatted(out_, f, {k.maxDeflection, k.tolerance});
}

void Listing::Table3Heading()
{
    if (!on_) return;
    static const Format f(
        "(/,/,'     TABLE 3 - SPECIFIED DEFLECTIONS AND SLOPES',/,/,5X,"
        "'     STA      CASE       DEFLECTION        SLOPE')");
    WriteFormatted(out_, f, {});
}

void Listing::SpecifiedRow(const SpecifiedCard& card)
{
    if (!on_) return;
    static const Format deflection("(10X,I3,7X,I2,8X,1PD10.3,9X,'NONE')");
    static const Format slope("(10X,I3,7X,I2,11X,'NONE',8X,1PD10.3)");
    static const Format both("(10X,I3,7X,I2,3X,2(5X,1PD10.3))");
    if (card.caseCode == 2) WriteFormatted(out_, slope, {card.station, card.caseCode, card.slope});
    else if (card.caseCode == 3) WriteFormatted(out_, both, {card.station, card.caseCode, card.deflection, card.slope});
    else WriteFormatted(out_, deflection, {card.station, card.caseCode, card.deflection});
}

void Listing::Table4Heading()
{
    if (!on_) return;
    static const Format f(
        "(/,/,'     TABLE 4 - STIFFNESS AND LOAD DATA',/,/,"
        "'     FROM  TO  REF     F          Q          S     ','     T          R          P')");
    WriteFormatted(out_, f, {});
}

void Listing::StiffnessRow(const StiffnessCard& card, RangeCase rangeCase)
{
    if (!on_) return;
    static const Format alone("(5X,3I4,1P6D11.3)");
    static const Format start("(5X,I4,4X,I4,1P6D11.3)");
    static const Format end("(9X,2I4,1P6D11.3)");
    const StationValues& v = card.values;
    switch (rangeCase) {
    case RangeCase::Start:
        WriteFormatted(out_, start, {card.from, card.ref, v.f, v.q, v.s, v.t, v.r, v.p});
        break;
    case RangeCase::End:
    case RangeCase::EndContinue:
        WriteFormatted(out_, end, {card.to, card.ref, v.f, v.q, v.s, v.t, v.r, v.p});
        break;
    case RangeCase::Alone:
        WriteFormatted(out_, alone, {card.from, card.to, card.ref, v.f, v.q, v.s, v.t, v.r, v.p});
        break;
    }
}

void Listing::Table5Heading()
{
    if (!on_) return;
    static const Format f(
        "(/,/,'     TABLE 5 - LOAD AND SUPPORT CURVES',/,/,"
        "'     FROM  TO  REF         BASE Q       BASE W    ',4X,'     POINTS        SYM OPT')");
    WriteFormatted(out_, f, {});
}

// A record of multipliers: the label, then ten fields of at most nine characters (a blank and a
// whole number of five digits with its two decimals).
constexpr std::size_t kMultiplierRowRoom = 15 + 10 * 9 + 1;
void Listing::CurveRows(const Curve& c, RangeCase rangeCase)
{
    if (!on_) return;
    // The records of (/,5X,I4,I5,I3,5X,1P2D13.3,2(11X,I4)) when the curve acts alone, of
    // (/,5X,I4,5X,I3,...) at the start of a pair, (/,9X,I5,I3,...) at its end; then the
    // multipliers by (5X,'QC',8X,10F7.2) and (5X,'WC',8X,10F7.2).
    out_.Put(std::string_view());
    Row head(out_);
    switch (rangeCase) {
    case RangeCase::Start:
        head.Blanks(5).Integer(c.from, 4).Blanks(5).Integer(c.ref, 3);
        break;
    case RangeCase::End:
    case RangeCase::EndContinue:
        head.Blanks(9).Integer(c.to, 5).Integer(c.ref, 3);
        break;
    case RangeCase::Alone:
        head.Blanks(5).Integer(c.from, 4).Integer(c.to, 5).Integer(c.ref, 3);
        break;
    }
    head.Blanks(5)
        .Exponent(engines::io::ScaleValue(c.baseQ), 13, 3, 1, 'D')
        .Exponent(engines::io::ScaleValue(c.baseW), 13, 3, 1, 'D');
    head.Blanks(11).Integer(c.givenPoints, 4).Blanks(11).Integer(c.symmetry, 4).Put();
    // (5X,'QC',8X,10F7.2) and (5X,'WC',8X,10F7.2): ten values a record, the format's reversion
    // starting each further record with the label again; no value, the label alone. The records
    // written last are kept by the thread with their values: the curves of a deck mostly share
    // their multipliers.
    struct MultiplierRows {
        std::vector<double> values;
        std::string text;               // the records one after the other
        std::vector<std::size_t> ends;  // where each record ends in `text`
        bool filled = false;
    };
    thread_local MultiplierRows lastRows[2];
    for (const auto& [values, label, last] :
         {std::tuple(&c.qMultipliers, "QC", &lastRows[0]), std::tuple(&c.wMultipliers, "WC", &lastRows[1])}) {
        const std::size_t count = values->size();
        // The same values (to the bit) as the records written last give the same text.
        const bool same = last->filled && last->values.size() == count &&
                          (count == 0 || std::memcmp(last->values.data(), values->data(), count * sizeof(double)) == 0);
        if (!same) {
            last->text.clear();
            last->ends.clear();
            std::size_t k = 0;
            do {
                // Each record laid out in a row of its own, then kept. A value too wide for F7.2 is
                // written whole after a blank, and one that fills its seven columns is set apart
                // from the number before it, as one written whole is ("600.00 9999.00", not
                // "600.009999.00"). A multiplier read from five columns is mostly a whole number
                // below 100000, laid out here digit by digit; any other value by the field writer,
                // and whole ("1E+99" may take a hundred digits) by the general one.
                std::string& text = last->text;
                char row[kMultiplierRowRoom];
                std::memset(row, ' ', 15);
                std::memcpy(row + 5, label, 2);
                char* p = row + 15;
                // Whether the last character written ends a number: asked only where a value fills its
                // field.
                auto afterNumber = [&p] { return (p[-1] >= '0' && p[-1] <= '9') || p[-1] == '.'; };
                for (const std::size_t end = std::min(count, k + 10); k < end; ++k) {
                    const double v = (*values)[k];
                    // From +0 up to 100000 (not -0, not NaN): the bits of such a double are those below
                    // 100000's.
                    if (std::bit_cast<std::uint64_t>(v) < std::bit_cast<std::uint64_t>(100000.0) &&
                        static_cast<double>(static_cast<unsigned>(v)) == v) {
                        const auto whole = static_cast<unsigned>(v);
                        const unsigned high = whole / 100, low = whole % 100;
                        if (whole >= 10000) {
                            std::memcpy(p, "      .00", 9);
                            p[1] = static_cast<char>('0' + high / 100);
                            std::memcpy(p + 2, kDigitPairs + 2 * (high % 100), 2);
                            std::memcpy(p + 4, kDigitPairs + 2 * low, 2);
                            p += 9;
                            continue;
                        }
                        if (whole >= 1000 && afterNumber()) *p++ = ' ';
                        std::memcpy(p, "    .00", 7);
                        std::memcpy(p + 2, kDigitPairs + 2 * low, 2);
                        if (whole < 10) p[2] = ' ';
                        if (high >= 10) std::memcpy(p, kDigitPairs + 2 * high, 2);
                        else if (high > 0) p[1] = static_cast<char>('0' + high);
                        p += 7;
                        continue;
                    }
                    // A multiplier read with at most two decimals ("12.5", "0.75", "-3.25") lies within
                    // the double's error of a whole number of hundredths, far from any half: that
                    // number, laid out where it fits its seven columns ("-999.99" to "9999.99").
                    const double hundredths = v * 100.0;
                    if (hundredths > -100000.0 && hundredths < 1000000.0) {
                        const auto units = static_cast<int>(hundredths < 0.0 ? hundredths - 0.5 : hundredths + 0.5);
                        const unsigned magnitude = static_cast<unsigned>(units < 0 ? -units : units);
                        if (std::fabs(hundredths - units) < 1e-6 && !(units == 0 && std::signbit(v)) &&
                            magnitude < (units < 0 ? 100000u : 1000000u)) {
                            const unsigned high = magnitude / 100;
                            // Seven characters, filling the field: set apart from a number before.
                            if ((units < 0 ? high >= 100 : high >= 1000) && afterNumber()) *p++ = ' ';
                            std::memcpy(p, "   0.00", 7);
                            std::memcpy(p + 5, kDigitPairs + 2 * (magnitude % 100), 2);
                            char* d = p + 3;
                            for (unsigned rest = high; rest != 0; rest /= 10) *d-- = static_cast<char>('0' + rest % 10);
                            if (high == 0) --d;
                            if (units < 0) *d = '-';
                            p += 7;
                            continue;
                        }
                    }
                    char field[engines::io::kFieldRoom];
                    engines::io::FixedField(v, 7, 2, field);
                    if (field[0] == '*' || (field[0] != ' ' && afterNumber())) *p++ = ' ';
                    if (field[0] != '*') {
                        std::memcpy(p, field, 7);
                        p += 7;
                        continue;
                    }
                    text.append(row, static_cast<std::size_t>(p - row)).append(engines::io::FormatFixed(v, 0, 2));
                    // The row goes on from the number's last digit, taken back from the text.
                    row[0] = text.back();
                    text.pop_back();
                    p = row + 1;
                }
                text.append(row, static_cast<std::size_t>(p - row));
                last->ends.push_back(text.size());
            } while (k < count);
            last->values.assign(values->begin(), values->end());
            last->filled = true;
        }
        std::size_t from = 0;
        for (const std::size_t to : last->ends) {
            out_.Put(std::string_view(last->text).substr(from, to - from));
            from = to;
        }
    }
}

void Listing::None()
{
    if (!on_) return;
    static const Format f("('                    NONE ')");
    WriteFormatted(out_, f, {});
}

void Listing::Held()
{
    if (!on_) return;
    static const Format f("(/,5X,'     USING DATA FROM THE PREVIOUS PROBLEM')");
    WriteFormatted(out_, f, {});
}

void Listing::HeldPlus()
{
    if (!on_) return;
    static const Format f("(/,5X,'     USING DATA FROM THE PREVIOUS PROBLEM PLUS',/)");
    WriteFormatted(out_, f, {});
}

void Listing::Table6Heading(const ControlCard& c)
{
    if (!on_) return;
    static const Format f(
        "(/,'     TABLE 6 - ITERATION MONITOR DATA',/,/,'     ITER     OFF    NUM STAS   DEFLS AT STAS NUM ',/,"
        "'     NUM    CURVES   NOT CLOSED',2X,5(I3,8X))");
    WriteFormatted(out_, f, {c.monitor[0], c.monitor[1], c.monitor[2], c.monitor[3], c.monitor[4]});
}

void Listing::Table6Row(const IterationRecord& rec)
{
    if (!on_) return;
    static const Format off("(3X,I4,7X,'YES',6X,I4,2X,1P5D11.3)");
    static const Format on("(3X,I4,7X,'NO',7X,I4,2X,1P5D11.3)");
    const auto& m = rec.monitor;
    WriteFormatted(out_, rec.offCurves ? off : on, {rec.iteration, rec.unclosed, m[0], m[1], m[2], m[3], m[4]});
}

void Listing::Table6Kind(IterationKind kind)
{
    if (!on_) return;
    static const Format byParts("(/,'     FOLLOWING ITERATIONS: THE PROBLEM SOLVED AGAIN, ITS LOADS APPLIED BY PARTS',/)");
    static const Format confirming(
        "(/,'     FOLLOWING ITERATION: THE EQUILIBRIUM FOUND BY DESCENT OF THE ENERGY OF THE PROBLEM',/)");
    if (kind == IterationKind::kByParts) WriteFormatted(out_, byParts, {});
    if (kind == IterationKind::kConfirming) WriteFormatted(out_, confirming, {});
}

void Listing::Table7Heading(int iteration, IterationKind kind)
{
    if (!on_) return;
    // The iterations after the problem's own are numbered on from them, past its maximum: the
    // heading says which they are, as TABLE 6 does.
    static const Format own("(/,'     TABLE 7 - RESULTS -- ITERATION',I3)");
    static const Format byParts("(/,'     TABLE 7 - RESULTS -- ITERATION',I3,' OF THE PROBLEM SOLVED AGAIN, ITS LOADS APPLIED BY PARTS')");
    static const Format confirming(
        "(/,'     TABLE 7 - RESULTS -- ITERATION',I3,', THE EQUILIBRIUM FOUND BY DESCENT OF THE ENERGY OF THE PROBLEM')");
    WriteFormatted(out_, kind == IterationKind::kByParts ? byParts : kind == IterationKind::kConfirming ? confirming : own,
                   {iteration});
}

void Listing::OffCurveNotice()
{
    if (!on_) return;
    static const Format f("(/,'     ***** DEFLECTION OFF Q - W CURVES *****')");
    WriteFormatted(out_, f, {});
}

void Listing::Notices(const SolveOutcome& outcome)
{
    if (!on_) return;
    if (outcome.exceeded != 0) ExceededNotice(outcome.exceeded);
    if (outcome.unclosed != 0) UnclosedNotice();
    if (outcome.balance.unbalanced != 0) UnbalancedNotice(outcome.place, outcome.balance.unbalanced);
    if (outcome.balance.overall != RigidMotion::kNone) OverallNotice(outcome.balance);
    if (outcome.result == SolveOutcome::Result::kTooStiff) TooStiffNotice(outcome.stiffnessRatio);
    if (outcome.instability != Instability::kNone) UnstableNotice(outcome.instability);
}

void Listing::ExceededNotice(int count)
{
    static const Format f("(/,'     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***',I4,2X,'*** STATIONS *****')");
    WriteFormatted(out_, f, {count});
}

void Listing::UnclosedNotice()
{
    static const Format f("(/,'     ***** SOLUTION *** NOT *** CLOSED WITHIN ','SPECIFIED TOLERANCE *****')");
    WriteFormatted(out_, f, {});
}

void Listing::UnbalancedNotice(const UnbalancedPlace& place, int unbalanced)
{
    if (!std::isfinite(place.value)) out_.NoteNonFinite();
    std::string line = "     ***** SOLUTION NOT IN EQUILIBRIUM: A ";
    line += place.moment ? "MOMENT OF " : "FORCE OF ";
    line += engines::io::FormatExponent(place.value, 0, 3, -1, 1, 'D');
    line += place.moment ? " AT THE END STATION " : " AT STATION ";
    line += std::to_string(place.station) + " IS CARRIED BY NOTHING (" + std::to_string(unbalanced) +
            (unbalanced == 1 ? " STATION" : " STATIONS") + " UNBALANCED) *****";
    out_.Put(std::string_view());
    out_.Put(line);
}

void Listing::TooStiffNotice(double ratio)
{
    static const Format f("(/,'     ***** BEAM TOO STIFF FOR ITS SUPPORTS AT THIS INCREMENT LENGTH: ITS TERMS ARE',1PD10.2,"
                          "' TIMES THEIR STIFFNESS *****')");
    WriteFormatted(out_, f, {ratio});
}

void Listing::OverallNotice(const Balance& balance)
{
    static const Format force("(/,'     ***** SOLUTION NOT IN EQUILIBRIUM: THE LOADS AND SUPPORTS LEAVE A FORCE OF',1PD11.3,"
                              "' UNBALANCED *****')");
    static const Format moment("(/,'     ***** SOLUTION NOT IN EQUILIBRIUM: THE LOADS AND SUPPORTS LEAVE A MOMENT OF',1PD11.3,"
                               "' ABOUT STATION',I5,' UNBALANCED *****')");
    static const Format both("(/,'     ***** SOLUTION NOT IN EQUILIBRIUM: THE LOADS AND SUPPORTS LEAVE A FORCE OF',1PD11.3,"
                             "' AND A MOMENT OF',1PD11.3,' ABOUT STATION',I5,' UNBALANCED *****')");
    static const Format other("(/,'     ***** SOLUTION NOT IN EQUILIBRIUM: THE LOADS AND SUPPORTS LEAVE A FORCE OF',1PD11.3,"
                              "' UNBALANCED IN A RIGID MOTION OF THE BEAM *****')");
    switch (balance.overall) {
    case RigidMotion::kNone:
        break;
    case RigidMotion::kTranslation:
        WriteFormatted(out_, force, {balance.resultant});
        break;
    case RigidMotion::kRotation:
        WriteFormatted(out_, moment, {balance.moment, balance.about});
        break;
    case RigidMotion::kBoth:
        WriteFormatted(out_, both, {balance.resultant, balance.moment, balance.about});
        break;
    case RigidMotion::kOther:
        WriteFormatted(out_, other, {balance.resultant});
        break;
    }
}

void Listing::UnstableNotice(Instability instability)
{
    static const Format compression("(/,'     ***** UNSTABLE EQUILIBRIUM: THE AXIAL COMPRESSION MAKES THE BEAM GIVE WAY *****')");
    static const Format supports(
        "(/,'     ***** UNSTABLE EQUILIBRIUM: THE NEGATIVE STIFFNESS OF THE SUPPORTS MAKES THE BEAM GIVE WAY *****')");
    static const Format both("(/,'     ***** UNSTABLE EQUILIBRIUM: THE AXIAL COMPRESSION AND THE NEGATIVE STIFFNESS ',"
                             "'OF THE SUPPORTS MAKE THE BEAM GIVE WAY *****')");
    static const Format beam(
        "(/,'     ***** UNSTABLE EQUILIBRIUM: THE NEGATIVE STIFFNESS DATA OF THE BEAM MAKE IT GIVE WAY *****')");
    switch (instability) {
    case Instability::kNone:
        break;
    case Instability::kCompression:
        WriteFormatted(out_, compression, {});
        break;
    case Instability::kSupports:
        WriteFormatted(out_, supports, {});
        break;
    case Instability::kBoth:
        WriteFormatted(out_, both, {});
        break;
    case Instability::kBeam:
        WriteFormatted(out_, beam, {});
        break;
    }
}

void Listing::ResultHeading()
{
    if (!on_) return;
    static const Format f("(/,'     STA I      X          W         DW/DX   ','    M        DM/DX     NET REACT ')");
    WriteFormatted(out_, f, {});
}

ScaledStation ScaleStation(const StationResult& r, bool listed)
{
    using engines::io::ScaleValue;
    ScaledStation s;
    s.station = r.station;
    s.x = ScaleValue(r.x);
    s.w = ScaleValue(r.w);
    s.moment = ScaleValue(r.moment);
    s.shear = ScaleValue(r.shear);
    // Left unscaled, they would still be written right (each field its own way), only slower.
    s.slope.value = r.slope;
    s.reaction.value = r.reaction;
    if (listed) {
        s.slope = ScaleValue(r.slope);
        s.reaction = ScaleValue(r.reaction);
    }
    return s;
}

void Listing::ResultRow(const StationResult& r)
{
    if (on_) ResultRow(ScaleStation(r, true));
}

void Listing::ResultRow(const ScaledStation& r)
{
    if (!on_) return;
    // (5X,I4,2X,1P6D11.3)
    Row row(out_);
    row.Blanks(5).Integer(r.station, 4).Blanks(2);
    for (const engines::io::ScaledValue* v : {&r.x, &r.w, &r.slope, &r.moment, &r.shear, &r.reaction})
        row.Exponent(*v, 11, 3, 1, 'D');
    row.Put();
}

void Listing::Storage()
{
    if (!on_) return;
    static const Format f("(/,/,'     TOO MUCH DATA FOR AVAILABLE STORAGE',/,/)");
    WriteFormatted(out_, f, {});
}

void Listing::Closing()
{
    if (on_) out_.Put("1");
}

void Listing::Text(std::string_view text)
{
    if (on_) out_.Put(text);
}

void StationTableRow(engines::io::RecordSink& sink, const StationResult& r)
{
    StationTableRow(sink, ScaleStation(r, false));
}

void StationTableRow(engines::io::RecordSink& sink, const ScaledStation& r)
{
    // (6(E15.6,1X)): X, W, X, M, X, DM/DX, X formatted once.
    constexpr std::size_t kField = 15;
    constexpr std::size_t kLine = 6 * (kField + 1);
    for (const engines::io::ScaledValue* value : {&r.x, &r.w, &r.moment, &r.shear})
        if (value->scaled == 0.0 && !std::isfinite(value->value)) sink.NoteNonFinite();
    char* const line = sink.Room(kLine + engines::io::kFieldRoom);  // each field laid out in the room past it
    char x[engines::io::kFieldRoom];
    engines::io::ExponentField(r.x, 15, 6, 0, 'E', x);
    char* p = line;
    for (const engines::io::ScaledValue* value : {&r.w, &r.moment, &r.shear}) {
        std::memcpy(p, x, kField);
        p[kField] = ' ';
        engines::io::ExponentField(*value, 15, 6, 0, 'E', p + kField + 1);
        p[2 * kField + 1] = ' ';
        p += 2 * (kField + 1);
    }
    sink.Commit(kLine);
}

void StationTableEnd(engines::io::RecordSink& sink) { engines::io::WriteList(sink, {}); }

void CompanionTableRow(engines::io::RecordSink& sink, const StationResult& r)
{
    CompanionTableRow(sink, ScaleStation(r, true));
}

void CompanionTableRow(engines::io::RecordSink& sink, const ScaledStation& r)
{
    // (I5,1P5E15.7)
    Row row(sink);
    row.Integer(r.station, 5);
    engines::io::ScaledValue negatedW = r.w;  // the same digits, the other sign
    negatedW.value = -negatedW.value;
    for (const engines::io::ScaledValue* v : {&r.x, static_cast<const engines::io::ScaledValue*>(&negatedW), &r.moment, &r.shear, &r.reaction})
        row.Exponent(*v, 15, 7, 1, 'E');
    row.Put();
}

}  // namespace qesh
