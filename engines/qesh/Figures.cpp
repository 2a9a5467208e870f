/*
 * Draws the two pages of figures of a run, the data (page 1) and the results (page 2), as commands
 * written to a DrawingCommands. Each figure has two overloads: one reads a scratch stream into
 * FigureRecords, the other draws from such records, so that a caller holding the values already
 * can skip the stream. Both pages share the page set-up, title block, legend, tick and label
 * helpers, in a space of 800 by 1132 units whose y grows downward. The checks come before the
 * first command, so a figure that returns false has written nothing. Working buffers are
 * thread_local: they keep their storage between calls and hold the last call's contents until
 * refilled.
 */
#include "engines/qesh/Figures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>

#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"

namespace qesh {

using engines::io::ReadList;
using engines::io::RecordSource;
using engines::io::Text;

namespace {

// Texts of the figures in the 8-bit code page of the drawing files (0xE9 is e acute).
const char* const kCalculatedBy = "Calcul\xE9 par:";
const char* const kFirm = "ORVA ZUZIVOROVU ZUDEZURE SA";
const char* const kIncrementLength = "  Longueur des incr\xE9" "ments = ";

// Line colour of problem j (from 1): the sequence repeats after eleven problems.
int Colour(int j)
{
    // Indexed by j - 1, so j must be at least 1. Problem 11 takes colour 12 and problem 12 is back
    // to colour 0.
    static const int sequence[11] = {0, 2, 1, 3, 4, 6, 5, 8, 9, 13, 12};
    return sequence[(j - 1) % 11];
}

// The text cut or padded with blanks to `width` characters, in a buffer the thread keeps (valid
// until the next call): the figures write their texts at once.
std::string_view Padded(std::string_view text, std::size_t width)
{
    // One buffer serves every call in the thread, so two results of Padded cannot be held at once:
    // the second call overwrites the text the first one's view refers to.
    thread_local std::string padded;
    padded.assign(text.substr(0, width));
    padded.resize(width, ' ');
    return padded;
}

// Safety bound on the ticks of one axis, whatever the data.
constexpr int kMaxTicks = 1000;

// A number label moved to the left within its 15 characters.
std::string LeftLabel(float value)
{
    // With index 0 and step 0 the label is that of `value` itself. The result is copied into a
    // string, since the view Padded returns would not outlive the next call.
    std::string label = format_number_label(value, 0, 0.0f);
    std::size_t first = label.find_first_not_of(' ');
    if (first == std::string::npos) return std::string(15, ' ');
    return std::string(Padded(std::string_view(label).substr(first), 15));
}

// The frame and the texts of the title block at the foot of the page.
void TitleBlock(DrawingCommands& out, int n, std::string_view title1, std::string_view title2,
                const FigureContext& ctx)
{
    out.write_cmd_moveto(730, 1060, n);
    out.write_cmd_lineto(730, 1130, n);
    out.write_cmd_moveto(0, 1080, n);
    out.write_cmd_lineto(730, 1080, n);
    out.write_cmd_moveto(190, 1060, n);
    out.write_cmd_lineto(190, 1130, n);
    out.write_cmd_rectangle(0, 1060, 799, 1130, n);

    out.write_cmd_setfont("Arial", 20, 0, 1, 1, n);
    out.write_cmd_moveto(200, 1061, n);
    out.write_cmd_texte(Padded(title1, 79), n);
    out.write_cmd_setfont("Arial", 16, 0, 1, 1, n);
    out.write_cmd_moveto(200, 1080, n);
    out.write_cmd_texte(Padded(title2, 79), n);
    out.write_cmd_moveto(100, 1062, n);
    out.write_cmd_texte(Padded(ctx.date, 10), n);
    out.write_cmd_moveto(155, 1062, n);
    out.write_cmd_texte(Padded(ctx.time, 5), n);
    out.write_cmd_moveto(740, 1065, n);
    out.write_cmd_texte("FIGURE", n);
    out.write_cmd_moveto(780, 1100, n);
    // The page number n doubles as the figure's number here; any page but 1 is labelled as the
    // second.
    out.write_cmd_texte(n == 1 ? "-1" : "-2", n);
    out.write_cmd_setfont("Arial", 16, 0, 1, 1, n);
    out.write_cmd_moveto(2, 1080, n);
    out.write_cmd_texte(kCalculatedBy, n);
    out.write_cmd_setfont("Arial", 12, 0, 1, 1, n);
    out.write_cmd_moveto(200, 1115, n);
    out.write_cmd_textelong(Padded(ctx.deckPath, 250), n);
    out.write_cmd_setfont("Arial", 12, 0, 1, 1, n);
    out.write_cmd_moveto(5, 1115, n);
    out.write_cmd_texte(kFirm, n);

    // The emblem in the left cell: 41 strokes on the 28 rows 1085 to 1112, a split block over
    // a full one (13 rows of two strokes, 15 rows of one).
    for (int row = 0; row < 28; ++row) {
        const int y = 1085 + row;
        if (row < 13) {
            out.write_cmd_moveto(150, y, n);
            out.write_cmd_lineto(162, y, n);
            out.write_cmd_moveto(169, y, n);
            out.write_cmd_lineto(181, y, n);
        } else {
            out.write_cmd_moveto(150, y, n);
            out.write_cmd_lineto(181, y, n);
        }
    }
}

// E, B and h of the modulus-of-reaction mode, in a row above the card-deck path (the three
// captions and the path would otherwise share one point: the reader does not move the
// current point after a text).
void ModulusCaptions(DrawingCommands& out, int n, float e, float b, float h)
{
    // The three captions share this buffer, each being written before the next assign replaces it.
    thread_local std::string caption;
    out.write_cmd_moveto(200, 1100, n);
    out.write_cmd_texte(caption.assign("E = ").append(LeftLabel(e)), n);
    out.write_cmd_moveto(320, 1100, n);
    out.write_cmd_texte(caption.assign("  Largeur = ").append(LeftLabel(b)), n);
    out.write_cmd_moveto(480, 1100, n);
    out.write_cmd_texte(caption.assign(kIncrementLength).append(LeftLabel(h)), n);
}

// The problems in rows of three, each with its colour, marker and name.
void Legend(DrawingCommands& out, int n, const std::vector<std::string>& names, int problemCount, int rows, bool markers)
{
    // The columns are 267 units apart. Each has a sample line from xa to xt, 25 units long, with
    // the marker at its middle: (5 + 30) / 2 = 17.5.
    static const int xa[3] = {5, 272, 539};
    static const int xt[3] = {30, 297, 564};
    static const double xm[3] = {17.5, 284.5, 551.5};
    for (int j = 1; j <= problemCount; ++j) {
        const int r = (j - 1) / 3 + 1;
        const int c = (j - 1) % 3;
        // Rows are counted up from the title block, whose frame starts at 1060: the last row is at
        // 1054 and each earlier one 10 higher. With seven problems (rows = 3), problem 7 is at
        // 1054 and problem 1 at 1034.
        const int yr = 1054 - 10 * (rows - r);
        out.write_cmd_couleur(Colour(j), n);
        if (markers) out.write_cmd_motif(xm[c], yr, j, n);
        out.write_cmd_moveto(xt[c], yr - 5, n);
        // A problem beyond the end of `names` keeps its line and marker, with a blank name.
        const std::string_view name =
            static_cast<std::size_t>(j - 1) < names.size() ? std::string_view(names[static_cast<std::size_t>(j - 1)]) : "";
        out.write_cmd_texte(Padded(name, 50), n);
        out.write_cmd_moveto(xa[c], yr, n);
        out.write_cmd_lineto(xt[c], yr, n);
    }
}

// Must come before the other commands of a page: it clears page n and sets the 800 by 1132 space
// in which the coordinates below are counted, with colour 0 for lines and texts.
void PageSetUp(DrawingCommands& out, int n)
{
    out.write_cmd_clearscreen(n);
    out.write_cmd_couleur_texte(0, n);
    out.write_cmd_couleur(0, n);
    out.write_cmd_setfont("Arial", 20, 0, 1, 1, n);
    out.write_cmd_coordonnees(0, 0.0, 0.0, 800.0, 1132.0, n);
    out.write_cmd_fenetre(0, 0, 800, 1132, n);
}

// Value ticks of a panel upward and downward from the zero line, with their labels.
void ValueTicks(DrawingCommands& out, int n, float y0, float dy, float vs, float top, float bot)
{
    // dy is the step in page units and vs the same step in the values' unit: the first places the
    // ticks, the second labels them. A zero, negative or non-finite dy draws no tick.
    if (!(dy > 0.0f) || !std::isfinite(dy)) return;
    for (int k = 1; k <= kMaxTicks; ++k) {
        const float y = y0 - k * dy;
        // Written as a negation so that a NaN ends the loop too. With y0 = 100, dy = 20 and top =
        // 5, ticks fall at 80, 60, 40 and 20; the next, at 0, is outside the panel.
        if (!(y >= top)) break;
        out.write_cmd_moveto_w(60.0, y, n);
        out.write_cmd_lineto_w(65.0, y, n);
        const std::string label = format_number_label(0.0f, k, vs);
        out.write_cmd_moveto_w(0.0, y - 6.0f, n);
        out.write_cmd_texte(label, n);
    }
    // The downward pass labels with -k, so values below the zero line carry their sign. The zero
    // line itself gets its label from the caller.
    for (int k = 1; k <= kMaxTicks; ++k) {
        const float y = y0 + k * dy;
        if (!(y <= bot)) break;
        out.write_cmd_moveto_w(60.0, y, n);
        out.write_cmd_lineto_w(65.0, y, n);
        const std::string label = format_number_label(0.0f, -k, vs);
        out.write_cmd_moveto_w(0.0, y - 6.0f, n);
        out.write_cmd_texte(label, n);
    }
}

// hi' and lo' of a value range: 0 stays on the axis, otherwise a 5 % margin.
void Margins(float amin, float amax, float& hi, float& lo)
{
    // The range is stretched to contain 0, so that the zero line is inside the panel. Values from
    // 2 to 10 give 0 to 10.5: the margin is 0.05 * 10, added at the top alone as lo stays 0.
    // Values from -4 to 6 give -4.5 to 6.5.
    hi = std::max(0.0f, amax);
    lo = std::min(0.0f, amin);
    const float m = 0.05f * (hi - lo);
    if (hi != 0.0f) hi += m;
    if (lo != 0.0f) lo -= m;
}

bool ReadWord(RecordSource& stream, std::string& word)
{
    // Emptied first, so that nothing of the previous problem's word remains if the read stores
    // nothing.
    word.clear();
    return ReadList(stream, {Text(word, 3)}).Ok();
}

// Reads the records of a scratch stream: per problem, np records of `columns` values and the
// word, followed by E, B, h after "new". False when the stream ends early or a record is
// malformed.
bool ReadFigureRecords(RecordSource& stream, int np, int nq, std::size_t columns, FigureRecords& records)
{
    const std::size_t NP = static_cast<std::size_t>(np);
    // Values lie problem by problem, then station by station: column q of station i of problem j
    // is at (j * np + i) * columns + q. Both figures index the rows this way.
    records.rows.assign(static_cast<std::size_t>(nq) * NP * columns, 0.0f);
    records.modulusMode = false;
    records.e = records.b = records.h = 0.0f;
    thread_local std::string word;
    for (std::size_t j = 0; j < static_cast<std::size_t>(nq); ++j) {
        for (std::size_t i = 0; i < NP; ++i) {
            float* rec = &records.rows[(j * NP + i) * columns];
            if (!ReadList(stream, {std::span<float>(rec, columns)}).Ok()) return false;
        }
        if (!ReadWord(stream, word)) return false;
        // Only a problem closed by "new" is followed by the E, B, h record; trying to read it
        // after another word would consume the next problem's first station.
        if (word == "new" && !ReadList(stream, {records.e, records.b, records.h}).Ok()) return false;
    }
    // The last problem's word alone decides the mode for the whole figure, and E, B and h are then
    // that problem's, each "new" having replaced the earlier ones. An early return leaves the mode
    // false.
    records.modulusMode = word == "new";
    return true;
}

// Whether the records hold the rows of nq problems of np stations.
bool Complete(const FigureRecords& records, int np, int nq, std::size_t columns)
{
    // Guards the overloads that take records from a caller: their loops index rows without further
    // checks. More values than needed are accepted. np and nq must be known to be positive before
    // this, as a negative one would convert to a huge size.
    return records.rows.size() >= static_cast<std::size_t>(nq) * static_cast<std::size_t>(np) * columns;
}

}  // namespace

// Gives day/month/year with two blanks after it, ten characters, and hours:minutes, five: the
// widths the title block cuts or pads these fields to. The time is local.
void CurrentDateAndTime(std::string& date, std::string& time)
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and the + 1900 before the year is
    // cut to two digits.
    date = engines::io::FormatInteger(tm.tm_mday, 2, 2) + "/" + engines::io::FormatInteger(tm.tm_mon + 1, 2, 2) + "/" +
           engines::io::FormatInteger((tm.tm_year + 1900) % 100, 2, 2) + "  ";
    time = engines::io::FormatInteger(tm.tm_hour, 2, 2) + ":" + engines::io::FormatInteger(tm.tm_min, 2, 2);
}

// Labels the value origin + index * step in exactly 15 characters: the text flush right in the
// first fourteen, then a blank. Trailing zeros of the mantissa and a zero exponent are dropped, so
// 2.500E+03 becomes 2.5E+3 and 20.000E+00 becomes "20.".
std::string format_number_label(float origin, int index, float step)
{
    const float v = static_cast<float>(index) * step + origin;
    const std::string en = engines::io::FormatEngineering(v, 15, 3);
    // An E in the twelfth place shows that the field splits into eleven characters of mantissa and
    // four of exponent; anything else goes to the general path below.
    if (en.size() == 15 && en[11] == 'E') {
        // The usual field, eleven characters of mantissa and the exponent's four, put together in
        // place as below.
        char joined[15];
        std::size_t length = 11;
        std::memcpy(joined, en.data(), 11);
        // The decimal point stops the trimming, so zeros before it are kept: 0.000 becomes "0.",
        // not an empty text.
        if (joined[10] == '0') {
            while (length > 0 && joined[length - 1] == '0') --length;
        }
        // A two-digit exponent is copied whole (E+12), a one-digit one loses its leading zero
        // (E+3), and E+00 is left out.
        if (en[13] != '0') {
            std::memcpy(joined + length, en.data() + 11, 4);
            length += 4;
        } else if (en[14] != '0') {
            joined[length++] = 'E';
            joined[length++] = en[12];
            joined[length++] = en[14];
        }
        std::size_t first = 0;
        while (first < length && joined[first] == ' ') ++first;
        // Without this cut a fifteen-character text would make the offset 14 - (length - first)
        // below wrap around, both being unsigned.
        if (length - first > 14) first = length - 14;  // its last fourteen characters
        std::string label(15, ' ');
        std::memcpy(label.data() + 14 - (length - first), joined + first, length - first);
        return label;
    }
    // The same rules as above, worked on strings, for a field without its E in the twelfth place.
    // It needs at least eleven characters from the formatter, as mantissa[10] is read.
    std::string mantissa = en.substr(0, 11);
    std::string exponent = en.substr(11, 4);  // E, sign, two digits
    if (exponent[0] != 'E') exponent = "E+00";  // asterisks or non-finite: no exponent part
    if (exponent[2] == '0' && exponent[3] == '0') exponent.clear();
    else if (exponent[2] == '0') exponent = exponent.substr(0, 2) + exponent.substr(3);
    if (mantissa[10] == '0') {
        std::size_t last = mantissa.find_last_not_of('0');
        mantissa.resize(last + 1);
    }
    std::string joined = mantissa + exponent;
    std::size_t first = joined.find_first_not_of(' ');
    joined = first == std::string::npos ? std::string() : joined.substr(first);
    if (joined.size() > 14) joined = joined.substr(joined.size() - 14);
    return std::string(14 - joined.size(), ' ') + joined + " ";
}

// Cuts d down to its first significant digit, for round tick steps: 0.037 gives 0.03 and 47 gives
// 40. The result is more than half of d and at most d, so a range divided by 8 before the call
// gets between 8 and 16 steps. A d that is zero, negative or not finite gives 1.
float OneDigitStep(float d)
{
    if (!(d > 0.0f) || !std::isfinite(d)) return 1.0f;
    if (d < 1.0f) {
        int k = 0;
        // Multiplies until a whole digit appears: 0.037 becomes 3.7 with k = 2, and 3 * 10^-2 is
        // returned. A finite positive float gets there well before 60 turns; the bound only
        // guarantees an end.
        while (std::floor(d) == 0.0f && k < 60) {
            d *= 10.0f;
            ++k;
        }
        return std::pow(10.0f, static_cast<float>(-k)) * std::floor(d);
    }
    int k = 0;
    // Divides until the whole part is gone: 47 becomes 0.47 with k = 2. One division too many has
    // then been made, hence the power k - 1 and the factor 10 on d below: 10 * floor(4.7) = 40.
    while (std::floor(d) != 0.0f && k < 60) {
        d /= 10.0f;
        ++k;
    }
    return std::pow(10.0f, static_cast<float>(k - 1)) * std::floor(d * 10.0f);
}

// Stops at the first record that cannot be read, leaving `out` untouched. np and nq are checked
// before the read, which converts them to unsigned sizes.
bool draw_data_figure(DrawingCommands& out, RecordSource& stream25, int np, std::string_view title1,
                      std::string_view title2, const std::vector<std::string>& names, int nq, const FigureContext& ctx)
{
    if (nq < 1 || np < 1) return false;
    // Reading first: nothing is drawn from a stream that cannot be read whole.
    thread_local FigureRecords records;
    if (!ReadFigureRecords(stream25, np, nq, 7, records)) return false;
    return draw_data_figure(out, records, np, title1, title2, names, nq, ctx);
}

bool draw_data_figure(DrawingCommands& out, const FigureRecords& records, int np, std::string_view title1,
                      std::string_view title2, const std::vector<std::string>& names, int nq, const FigureContext& ctx)
{
    constexpr int n = 1;
    if (nq < 1 || np < 1 || !Complete(records, np, nq, 7)) return false;
    // The figure refuses to draw when the data cannot be scaled.
    const std::size_t NP = static_cast<std::size_t>(np);
    const std::size_t NQ = static_cast<std::size_t>(nq);
    // In storage the thread keeps.
    thread_local std::vector<float> abscissa;
    abscissa.assign(NP, 0.0f);
    // Quantities in slot order: stiffness, transverse load, spring, couple, rotation, axial.
    thread_local std::vector<std::vector<float>> value(6);
    for (std::vector<float>& v : value) v.assign(NQ * NP, 0.0f);
    for (std::size_t j = 0; j < NQ; ++j) {
        for (std::size_t i = 0; i < NP; ++i) {
            const float* rec = &records.rows[(j * NP + i) * 7];
            // Each problem overwrites the abscissas, so those of the last one place every curve of
            // this figure: the problems are taken to share their stations.
            abscissa[i] = rec[0];
            for (std::size_t q = 0; q < 6; ++q) value[q][j * NP + i] = rec[q + 1];
        }
    }
    const bool modulusMode = records.modulusMode;
    const float e = records.e, b = records.b, h = records.h;
    float xmin = FLT_MAX, xmax = -FLT_MAX;
    for (float x : abscissa) {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
    }
    // Equal abscissas, as with a single station, would make the horizontal scale divide by zero.
    // This is the last way out before commands are written.
    if (!(xmax > xmin) || !std::isfinite(xmax - xmin)) return false;

    PageSetUp(out, n);
    TitleBlock(out, n, title1, title2, ctx);
    if (modulusMode) {
        // Dividing by b * h turns the spring constants into moduli: with b = 2 and h = 0.25, a
        // spring of 300 is drawn as 600. It must precede the search for extremes, or the panel's
        // scale would not fit its curve.
        for (float& s : value[2]) s /= b * h;
        ModulusCaptions(out, n, e, b, h);
    }

    float amin[6], amax[6];
    for (std::size_t q = 0; q < 6; ++q) {
        amin[q] = FLT_MAX;
        amax[q] = -FLT_MAX;
        for (float v : value[q]) {
            amin[q] = std::min(amin[q], v);
            amax[q] = std::max(amax[q], v);
        }
    }
    // Stiffness and springs always have a panel; the others only when their values vary.
    thread_local std::vector<std::size_t> drawn;
    drawn.clear();
    for (std::size_t q = 0; q < 6; ++q) {
        // As slots 0 and 2 are always kept, there are at least two panels and the division for H
        // below cannot be by zero. A load that is uniform along the beam and the same in every
        // problem gets no panel, even when it is not zero.
        if (q == 0 || q == 2 || std::fabs(amax[q] - amin[q]) >= 1e-15f) drawn.push_back(q);
    }
    const int panels = static_cast<int>(drawn.size());
    // Three names to a row, rounded up: four problems take two rows.
    const int rows = (nq + 2) / 3;
    const int top = 1060 - 10 * rows;
    // Shares the height above the legend between the panels, with gaps of 10. With two legend rows
    // and six panels, top = 1040 and H = 990 / 6 = 165, so the last panel ends at 5 * 175 + 165 =
    // 1040.
    const int H = (top + 10 - 10 * panels) / panels;
    for (int s = 0; s < panels; ++s) out.write_cmd_rectangle(0, s * (H + 10), 799, s * (H + 10) + H, n);

    // `shift` moves the start of the rotated title down from the middle of its panel, further for
    // a longer text, so that the title lies about the middle.
    struct Title {
        const char* text;
        int shift;
    };
    const Title titles[6] = {
        {"Rigidit\xE9", 26},
        {"Effort transversal", 60},
        {modulusMode ? "Module de r\xE9" "action" : "Constante de ressort", modulusMode ? 66 : 74},
        {"Couple transversal", 66},
        // R, the rotational restraint of the stations (Brisquet's « Contrainte rotationnelle »).
        {"Contrainte rotationnelle", 88},
        {"Effort axial", 36},
    };
    out.write_cmd_setfont("Arial", 16, 0, 1, 1, n);
    out.write_cmd_rotation_texte(900, n);
    for (int s = 0; s < panels; ++s) {
        // Titles are indexed by quantity, not by panel: `drawn` gives the quantity of panel s,
        // which differs from s once a panel is left out.
        const Title& t = titles[drawn[static_cast<std::size_t>(s)]];
        out.write_cmd_moveto(0, (2 * s + 1) * H / 2 + 10 * s + t.shift, n);
        out.write_cmd_texte(t.text, n);
    }
    out.write_cmd_rotation_texte(0, n);

    out.write_cmd_setfont("Arial", 12, 0, 1, 1, n);
    Legend(out, n, names, nq, rows, ctx.markers);
    // The legend leaves the last problem's colour set; the axes need colour 0 again.
    out.write_cmd_couleur(0, n);

    // Station axis along the foot of the last panel.
    auto panelTop = [&](int s) { return static_cast<float>(5 + s * (H + 10)); };
    // The plotting area keeps 5 units clear of the frame at the top and foot. The last panel ends
    // 15 higher, leaving room for the station labels under its axis.
    auto panelBot = [&](int s) {
        float bot = panelTop(s) + static_cast<float>(H - 10);
        return s == panels - 1 ? bot - 15.0f : bot;
    };
    const float ya = panelBot(panels - 1);
    out.write_cmd_moveto_w(60.0, ya, n);
    out.write_cmd_lineto_w(795.0, ya, n);
    // The curves span x = 60 to 795, hence 735 units. A range of 45 gives a step of 2 (45 / 20 =
    // 2.25, cut to one digit), that is a tick every 32.7 units.
    const float sx = 735.0f / (xmax - xmin);
    const float ss = OneDigitStep((xmax - xmin) / 20.0f);
    for (int k = 1; k <= kMaxTicks; ++k) {
        const float x = 60.0f + k * ss * sx;
        if (!(x <= 795.0f)) break;
        out.write_cmd_moveto_w(x, ya, n);
        out.write_cmd_lineto_w(x, ya - 5.0f, n);
        const std::string label = format_number_label(xmin, k, ss);
        out.write_cmd_moveto_w(x - 40.0f, ya + 5.0f, n);
        out.write_cmd_texte(label, n);
    }

    for (int s = 0; s < panels; ++s) {
        const std::size_t q = drawn[static_cast<std::size_t>(s)];
        const float top_ = panelTop(s);
        const float bot = panelBot(s);
        float hi = std::max(0.0f, amax[q]);
        float lo = std::min(0.0f, amin[q]);
        // The range contains 0, so it is empty only where every value is 0. Such a panel gets its
        // axes and a zero label and skips the scaling, which would divide by zero; a constant
        // other than 0 is drawn as usual.
        if (hi - lo <= 1e-15f) {
            out.write_cmd_moveto_w(795.0, bot, n);
            out.write_cmd_lineto_w(60.0, bot, n);
            out.write_cmd_lineto_w(60.0, top_, n);
            out.write_cmd_moveto_w(50.0, bot - 6.0f, n);
            out.write_cmd_texte("0.", n);
            continue;
        }
        Margins(amin[q], amax[q], hi, lo);
        const float sy = (bot - top_) / (hi - lo);
        // Puts lo at the foot and hi at the top of the panel, the subtraction turning the values
        // upright on a page whose y grows downward.
        auto y = [&](float v) { return bot - (v - lo) * sy; };
        const float y0 = y(0.0f);
        out.write_cmd_moveto_w(60.0, bot, n);
        out.write_cmd_lineto_w(60.0, top_, n);
        out.write_cmd_moveto_w(60.0, y0, n);
        out.write_cmd_lineto_w(795.0, y0, n);
        const float vs = OneDigitStep((hi - lo) / 8.0f);
        out.write_cmd_moveto_w(50.0, y0 - 6.0f, n);
        out.write_cmd_texte("0.", n);
        ValueTicks(out, n, y0, vs * sy, vs, top_, bot);
        out.write_cmd_moveto_w(60.0, y0, n);
        out.write_cmd_lineto_w(795.0, y0, n);
        for (int j = 1; j <= nq; ++j) {
            out.write_cmd_couleur(Colour(j), n);
            for (std::size_t i = 0; i < NP; ++i) {
                const float xi = 60.0f + (abscissa[i] - xmin) * sx;
                const float yi = y(value[q][static_cast<std::size_t>(j - 1) * NP + i]);
                // The first station moves without drawing, so that the curve of one problem is not
                // joined to the end of the previous one.
                if (i == 0) out.write_cmd_moveto_w(xi, yi, n);
                else out.write_cmd_lineto_w(xi, yi, n);
                if (ctx.markers) out.write_cmd_motif(xi, yi, j, n);
            }
        }
        out.write_cmd_couleur(0, n);
    }
    return true;
}

// The same read-then-draw order as for the data figure, with records of five values: the abscissa,
// then the deflection, moment, shear and force in the order of the panels.
bool draw_results_figure(DrawingCommands& out, RecordSource& stream1, int np, std::string_view title1,
                         std::string_view title2, const std::vector<std::string>& names, int nq, const FigureContext& ctx)
{
    if (nq < 1 || np < 1) return false;
    // The records are read once, in storage the thread keeps: every panel draws from them.
    thread_local FigureRecords records;
    if (!ReadFigureRecords(stream1, np, nq, 5, records)) return false;
    return draw_results_figure(out, records, np, title1, title2, names, nq, ctx);
}

bool draw_results_figure(DrawingCommands& out, const FigureRecords& figureRecords, int np, std::string_view title1,
                         std::string_view title2, const std::vector<std::string>& names, int nq, const FigureContext& ctx)
{
    constexpr int n = 2;
    if (nq < 1 || np < 1 || !Complete(figureRecords, np, nq, 5)) return false;
    // Extremes pass.
    float xmin = 1.0e15f, xmax = -1.0e15f;
    float amin[4] = {1.0e15f, 1.0e15f, 1.0e15f, 1.0e15f};
    float amax[4] = {-1.0e15f, -1.0e15f, -1.0e15f, -1.0e15f};
    const std::vector<float>& records = figureRecords.rows;
    for (int j = 0; j < nq; ++j) {
        for (int i = 0; i < np; ++i) {
            const float* rec =
                &records[(static_cast<std::size_t>(j) * static_cast<std::size_t>(np) + static_cast<std::size_t>(i)) * 5];
            xmin = std::min(xmin, rec[0]);
            xmax = std::max(xmax, rec[0]);
            for (int q = 0; q < 4; ++q) {
                amin[q] = std::min(amin[q], rec[q + 1]);
                amax[q] = std::max(amax[q], rec[q + 1]);
            }
        }
    }
    // Without a finite, non-empty range of abscissas nothing can be scaled, and the page is not
    // even cleared.
    if (!(xmax > xmin) || !std::isfinite(xmax - xmin)) return false;
    const bool modulusMode = figureRecords.modulusMode;
    const float e = figureRecords.e, b = figureRecords.b, h = figureRecords.h;

    PageSetUp(out, n);
    TitleBlock(out, n, title1, title2, ctx);
    // The mode changes only captions and the last panel's title here. The values are drawn as the
    // records hold them, unlike the springs of the data figure, which are divided by b * h.
    if (modulusMode) ModulusCaptions(out, n, e, b, h);

    const int rows = (nq + 2) / 3;
    const int top = 1060 - 10 * rows;
    // The four panels and their three gaps of 10 take 4 * H + 30, which this keeps at least 2
    // short of top. With two legend rows, top = 1040, H = 252 and the last panel ends at 3 * 262 +
    // 252 = 1038.
    const int H = (top - 32) / 4;
    const int P = H + 10;
    for (int s = 0; s < 4; ++s) out.write_cmd_rectangle(0, s * P, 799, s * P + H, n);
    out.write_cmd_setfont("Arial", 18, 0, 1, 1, n);
    out.write_cmd_rotation_texte(900, n);
    out.write_cmd_moveto(0, H / 2 + 34, n);
    // The literals are split because a hexadecimal escape takes every hex digit that follows: the
    // f and the e after \xE9 would otherwise be read as part of the character's code.
    out.write_cmd_texte("D\xE9" "form\xE9" "e", n);
    out.write_cmd_moveto(0, (3 * H) / 2 + 40, n);
    out.write_cmd_texte("Moment", n);
    out.write_cmd_moveto(0, (5 * H) / 2 + 82, n);
    out.write_cmd_texte("Effort Tranchant", n);
    out.write_cmd_moveto(0, (7 * H) / 2 + (modulusMode ? 68 : 50), n);
    out.write_cmd_texte(modulusMode ? "Contrainte" : "Force", n);
    out.write_cmd_rotation_texte(0, n);
    out.write_cmd_setfont("Arial", 12, 0, 1, 1, n);

    float tops[4], bots[4];
    for (int s = 0; s < 4; ++s) {
        tops[s] = static_cast<float>(s * P + 5);
        bots[s] = static_cast<float>(s * P + H - 5);
    }
    // The foot of the last panel is 15 higher than the pattern of the others, for the station
    // labels written under it.
    bots[3] = static_cast<float>(3 * P + H - 20);
    for (float yy : {bots[2], tops[2], bots[1], tops[1], bots[0], tops[0], bots[3], tops[3]}) {
        out.write_cmd_moveto_w(60.0, yy, n);
        out.write_cmd_lineto_w(795.0, yy, n);
    }

    const float sx = 735.0f / (xmax - xmin);
    const float ss = OneDigitStep((xmax - xmin) / 20.0f);
    const float dx = ss * sx;
    {
        float x = 60.0f;
        for (int k = 1; k <= kMaxTicks; ++k) {
            // Positions are built by repeated addition, and the ticks on the zero lines further
            // down repeat the same sum, so that both sets fall at the same x to the last bit.
            x += dx;
            if (!(x <= 795.0f)) break;
            out.write_cmd_moveto_w(x, bots[3], n);
            out.write_cmd_lineto_w(x, bots[3] - 5.0f, n);
            const std::string label = format_number_label(xmin, k, ss);
            out.write_cmd_moveto_w(x - 40.0f, bots[3] + 5.0f, n);
            out.write_cmd_texte(label, n);
            for (int s : {3, 2, 1, 0}) {
                out.write_cmd_moveto_w(x, tops[s], n);
                out.write_cmd_lineto_w(x, tops[s] + 5.0f, n);
            }
            // The foot of the last panel is not in this list: it got its ticks with the labels
            // above.
            for (int s : {1, 0, 2}) {
                out.write_cmd_moveto_w(x, bots[s], n);
                out.write_cmd_lineto_w(x, bots[s] - 5.0f, n);
            }
        }
    }

    for (int s = 0; s < 4; ++s) {
        float hi = std::max(0.0f, amax[s]);
        float lo = std::min(0.0f, amin[s]);
        // A quantity that is 0 everywhere has no scale; its panel keeps the frame, edge lines and
        // station ticks already drawn, without curves.
        if (hi - lo <= 1.0e-15f) continue;
        Margins(amin[s], amax[s], hi, lo);
        const float sy = (bots[s] - tops[s]) / (hi - lo);
        auto y = [&](float v) { return bots[s] - (v - lo) * sy; };
        const float y0 = y(0.0f);
        out.write_cmd_moveto_w(60.0, bots[s], n);
        out.write_cmd_lineto_w(60.0, tops[s], n);
        out.write_cmd_moveto_w(60.0, y0, n);
        out.write_cmd_lineto_w(795.0, y0, n);
        const float vs = OneDigitStep((hi - lo) / 10.0f);
        out.write_cmd_moveto_w(50.0, y0 - 6.0f, n);
        out.write_cmd_texte("0.", n);
        ValueTicks(out, n, y0, vs * sy, vs, tops[s], bots[s]);
        // hi * sy is the distance from the zero line up to the top of the panel. Ticks point up
        // where there is room for their 5 units; where no value is positive, hi is 0 and they
        // point down, to stay inside the panel.
        const float t = hi * sy > 5.0f ? -5.0f : 5.0f;
        {
            float x = 60.0f;
            for (int k = 1; k <= kMaxTicks; ++k) {
                x += dx;
                if (!(x <= 795.0f)) break;
                out.write_cmd_moveto_w(x, y0, n);
                out.write_cmd_lineto_w(x, y0 + t, n);
            }
        }
        for (int j = 1; j <= nq; ++j) {
            out.write_cmd_couleur(Colour(j), n);
            for (int i = 0; i < np; ++i) {
                const float* rec =
                    &records[(static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(np) + static_cast<std::size_t>(i)) * 5];
                // Each problem is placed by its own abscissas here, so problems with different
                // stations can share the page; xmin and xmax were taken over all of them.
                const float xi = 60.0f + (rec[0] - xmin) * sx;
                const float yi = y(rec[s + 1]);
                if (i == 0) out.write_cmd_moveto_w(xi, yi, n);
                else out.write_cmd_lineto_w(xi, yi, n);
                if (ctx.markers) out.write_cmd_motif(xi, yi, j, n);
            }
        }
        out.write_cmd_couleur(0, n);
    }

    // Drawn after the panels here, still in the size 12 font set before them, which Legend relies
    // on as it sets none itself.
    Legend(out, n, names, nq, rows, ctx.markers);
    out.write_cmd_couleur(0, n);
    return true;
}

}  // namespace qesh
