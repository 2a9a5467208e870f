#include "engines/qesh/Listing.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <tuple>
#include <vector>

#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"

namespace qesh {

using engines::io::Format;
using engines::io::WriteFormatted;

namespace {

// A number too wide for its field is written whole after a blank (a station above 999 in an I3
// field, a multiplier of 10000 in F7.2): the row is longer, and no value is lost to asterisks.
const engines::io::NumberStyle& Whole()
{
    static const engines::io::NumberStyle style = [] {
        engines::io::NumberStyle s;
        s.wholeWhenTooWide = true;
        return s;
    }();
    return style;
}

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
    // Each field is laid out in the room past the row's end (kFieldRoom characters). An integer
    // too wide for its field is written whole, and one that fills it is set apart from a number
    // just before it, as the listing's formatted records write them (Whole()).
    Row& Integer(long long v, int w)
    {
        char field[engines::io::kFieldRoom];
        engines::io::IntegerField(v, w, field);
        const bool afterNumber = size_ > 0 && ((text_[size_ - 1] >= '0' && text_[size_ - 1] <= '9') || text_[size_ - 1] == '.');
        if (field[0] == '*' || (field[0] != ' ' && afterNumber)) text_[size_++] = ' ';
        if (field[0] == '*') return Literal(engines::io::FormatInteger(v, 0));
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
    WriteFormatted(out_, f, {}, Whole());
}

void Listing::ProblemBlock(int number, std::string_view title)
{
    if (!on_) return;
    static const Format f("(/,/,/,5X,'PROB',/,5X,I5,5X,17A4,A2)");
    const std::array<std::string, 18> words = TitleWords(title);
    WriteFormatted(out_, f, {number, std::span<const std::string>(words)}, Whole());
}

void Listing::ContinuedBlock(int number, std::string_view title)
{
    if (!on_) return;
    static const Format f("(/,5X,'PROB (CONTD)',/,5X,I5,5X,17A4,A2)");
    const std::array<std::string, 18> words = TitleWords(title);
    WriteFormatted(out_, f, {number, std::span<const std::string>(words)}, Whole());
}

void Listing::TitleLines(std::string_view title1, std::string_view title2)
{
    if (!on_) return;
    static const Format f("(5X,20A4)");
    std::array<std::string, 40> words;
    Words(title1, 4, std::span<std::string, 20>(words.data(), 20));
    Words(title2, 4, std::span<std::string, 20>(words.data() + 20, 20));
    WriteFormatted(out_, f, {std::span<const std::string>(words)}, Whole());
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
                    c.cards4, c.cards5}, Whole());
}

void Listing::IterationControl(const ControlCard& c)
{
    if (!on_) return;
    static const Format f(
        "(5X,'     MAX NUM ITERATIONS  ',34X,I5,/,5X,'     LIST OF MON STAS    ',14X,5I5,/)");
    WriteFormatted(out_, f,
                   {c.maxIterations, c.monitor[0], c.monitor[1], c.monitor[2], c.monitor[3], c.monitor[4]}, Whole());
}

void Listing::Table2Heading()
{
    if (!on_) return;
    static const Format f("(/,'     TABLE 2 - CONSTANTS AND ITERATION-CONTROL DATA',/)");
    WriteFormatted(out_, f, {}, Whole());
}

void Listing::Increments(const Constants& k)
{
    if (!on_) return;
    static const Format f(
        "(5X,'     NUM INCREMENTS      ',40X,I5,/,5X,'     INCREMENT LENGTH    ',35X,1PD10.3)");
    WriteFormatted(out_, f, {k.increments, k.h}, Whole());
}

void Listing::Tolerances(const Constants& k)
{
    if (!on_) return;
    static const Format f(
        "(5X,'     MAX ALLOWABLE DEFL  ',35X,1PD10.3,/,5X,'     DEFL CLOSURE TOL    ',35X,1PD10.3)");
    WriteFormatted(out_, f, {k.maxDeflection, k.tolerance}, Whole());
}

void Listing::Table3Heading()
{
    if (!on_) return;
    static const Format f(
        "(/,/,'     TABLE 3 - SPECIFIED DEFLECTIONS AND SLOPES',/,/,5X,"
        "'     STA      CASE       DEFLECTION        SLOPE')");
    WriteFormatted(out_, f, {}, Whole());
}

void Listing::SpecifiedRow(const SpecifiedCard& card)
{
    if (!on_) return;
    static const Format deflection("(10X,I3,7X,I2,8X,1PD10.3,9X,'NONE')");
    static const Format slope("(10X,I3,7X,I2,11X,'NONE',8X,1PD10.3)");
    static const Format both("(10X,I3,7X,I2,3X,2(5X,1PD10.3))");
    if (card.caseCode == 2) WriteFormatted(out_, slope, {card.station, card.caseCode, card.slope}, Whole());
    else if (card.caseCode == 3) WriteFormatted(out_, both, {card.station, card.caseCode, card.deflection, card.slope}, Whole());
    else WriteFormatted(out_, deflection, {card.station, card.caseCode, card.deflection}, Whole());
}

void Listing::Table4Heading()
{
    if (!on_) return;
    static const Format f(
        "(/,/,'     TABLE 4 - STIFFNESS AND LOAD DATA',/,/,"
        "'     FROM  TO  REF     F          Q          S     ','     T          R          P')");
    WriteFormatted(out_, f, {}, Whole());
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
        WriteFormatted(out_, start, {card.from, card.ref, v.f, v.q, v.s, v.t, v.r, v.p}, Whole());
        break;
    case RangeCase::End:
    case RangeCase::EndContinue:
        WriteFormatted(out_, end, {card.to, card.ref, v.f, v.q, v.s, v.t, v.r, v.p}, Whole());
        break;
    case RangeCase::Alone:
        WriteFormatted(out_, alone, {card.from, card.to, card.ref, v.f, v.q, v.s, v.t, v.r, v.p}, Whole());
        break;
    }
}

void Listing::Table5Heading()
{
    if (!on_) return;
    static const Format f(
        "(/,/,'     TABLE 5 - LOAD AND SUPPORT CURVES',/,/,"
        "'     FROM  TO  REF         BASE Q       BASE W    ',4X,'     POINTS        SYM OPT')");
    WriteFormatted(out_, f, {}, Whole());
}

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
    head.Blanks(5).Exponent(c.baseQ, 13, 3, 1, 'D').Exponent(c.baseW, 13, 3, 1, 'D');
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
                // Laid out in the kept text itself: a value too wide for F7.2 is written whole, and
                // a multiplier read from five columns ("1E+99") may take a hundred digits. A value
                // that fills its seven columns is set apart from the number before it, as one
                // written whole is ("600.00 9999.00", not "600.009999.00").
                std::string& text = last->text;
                text.append(5, ' ').append(label).append(8, ' ');
                for (std::size_t j = 0; j < 10 && k < count; ++j, ++k) {
                    const double v = (*values)[k];
                    char field[engines::io::kFieldRoom];
                    if (v >= 0.0 && v < 10000.0 && !std::signbit(v) && v == std::floor(v)) {
                        // A whole number below ten thousand: its digits right-aligned before ".00".
                        std::memcpy(field, "   0.00", 7);
                        auto whole = static_cast<unsigned>(v);
                        int at = 3;
                        do {
                            field[at--] = static_cast<char>('0' + whole % 10);
                            whole /= 10;
                        } while (whole != 0);
                    } else {
                        engines::io::FixedField(v, 7, 2, field);
                    }
                    const bool afterNumber = (text.back() >= '0' && text.back() <= '9') || text.back() == '.';
                    if (field[0] == '*' || (field[0] != ' ' && afterNumber)) text += ' ';
                    if (field[0] == '*') text.append(engines::io::FormatFixed(v, 0, 2));
                    else text.append(field, 7);
                }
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
    WriteFormatted(out_, f, {}, Whole());
}

void Listing::Held()
{
    if (!on_) return;
    static const Format f("(/,5X,'     USING DATA FROM THE PREVIOUS PROBLEM')");
    WriteFormatted(out_, f, {}, Whole());
}

void Listing::HeldPlus()
{
    if (!on_) return;
    static const Format f("(/,5X,'     USING DATA FROM THE PREVIOUS PROBLEM PLUS',/)");
    WriteFormatted(out_, f, {}, Whole());
}

void Listing::Table6Heading(const ControlCard& c)
{
    if (!on_) return;
    static const Format f(
        "(/,'     TABLE 6 - ITERATION MONITOR DATA',/,/,'     ITER     OFF    NUM STAS   DEFLS AT STAS NUM ',/,"
        "'     NUM    CURVES   NOT CLOSED',2X,5(I3,8X))");
    WriteFormatted(out_, f, {c.monitor[0], c.monitor[1], c.monitor[2], c.monitor[3], c.monitor[4]}, Whole());
}

void Listing::Table6Row(const IterationRecord& rec)
{
    if (!on_) return;
    static const Format off("(3X,I4,7X,'YES',6X,I4,2X,1P5D11.3)");
    static const Format on("(3X,I4,7X,'NO',7X,I4,2X,1P5D11.3)");
    const auto& m = rec.monitor;
    WriteFormatted(out_, rec.offCurves ? off : on, {rec.iteration, rec.unclosed, m[0], m[1], m[2], m[3], m[4]}, Whole());
}

void Listing::Table7Heading(int iteration)
{
    if (!on_) return;
    static const Format f("(/,'     TABLE 7 - RESULTS -- ITERATION',I3)");
    WriteFormatted(out_, f, {iteration}, Whole());
}

void Listing::OffCurveNotice()
{
    if (!on_) return;
    static const Format f("(/,'     ***** DEFLECTION OFF Q - W CURVES *****')");
    WriteFormatted(out_, f, {}, Whole());
}

void Listing::ExceededNotice(int count)
{
    if (!on_) return;
    static const Format f("(/,'     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***',I4,2X,'*** STATIONS *****')");
    WriteFormatted(out_, f, {count}, Whole());
}

void Listing::UnclosedNotice()
{
    if (!on_) return;
    static const Format f("(/,'     ***** SOLUTION *** NOT *** CLOSED WITHIN ','SPECIFIED TOLERANCE *****')");
    WriteFormatted(out_, f, {}, Whole());
}

void Listing::ResultHeading()
{
    if (!on_) return;
    static const Format f("(/,'     STA I      X          W         DW/DX   ','    M        DM/DX     NET REACT ')");
    WriteFormatted(out_, f, {}, Whole());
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
    WriteFormatted(out_, f, {}, Whole());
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
