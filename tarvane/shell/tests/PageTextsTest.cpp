// Every text of every page of the samples, in the four languages, as the PDF shows it: inside the
// page, across no frame line, over no other text.

#include "platform/core/TextEncoding.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/qt/PaperRecordingDC.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/drawing/LabelPlacer.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/StockApprProba.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/run/VtkContourRenderer.h"
#include "tarvane/shell/CommandTable.h"
#include "tarvane/shell/MainFrame.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using platform::PointF;

// Where the letters of a text are, as a quadrilateral on the page (turned with the font): its cell
// less the room above the capitals that Arial's cell leaves (the cell is 1.12 em high, capitals
// 0.72 em high), a little of the descent, and a unit at either end.
struct Letters {
    std::array<PointF, 4> corners; // along the baseline from the start, then back below it
    std::array<PointF, 4> cell;    // the whole cell, which an opaque background paints
    bool opaque = false;           // its background painted over what was drawn before
    int escapement = 0;
    bool continued = false; // drawn at the current position, where the text before it ended
    std::string what;
};

// Where a logical point of a call lands on the page: the note pages, laid out one under the other,
// move the window origin to bring theirs to the top.
PointF OnPage(const platform::DcState& state, double x, double y)
{
    return {x - state.windowOrigin.x + state.viewportOrigin.x, y - state.windowOrigin.y + state.viewportOrigin.y};
}

Letters LettersOf(platform::RecordingDC& dc, const platform::DrawnText& t)
{
    dc.selectFont(t.font);
    const platform::TextMetrics m = dc.textMetrics();
    const double w = dc.textExtent(t.text).width, h = m.height;
    double left = 0, top = 0;
    switch (t.align & platform::TextAlign::HorizontalMask) {
    case platform::TextAlign::Right: left = -w; break;
    case platform::TextAlign::Centre: left = -w / 2; break;
    default: break;
    }
    switch (t.align & platform::TextAlign::VerticalMask) {
    case platform::TextAlign::Bottom: top = -h; break;
    case platform::TextAlign::Baseline: top = -m.ascent; break;
    default: break;
    }
    const double x0 = left + 1, x1 = left + w - 1, y0 = top + 0.14 * h, y1 = top + 0.98 * h;
    const double angle = t.font.escapement / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const platform::DcState& state = dc.calls()[t.callIndex].state;
    auto place = [&](double dx, double dy) { return OnPage(state, t.at.x + dx * c + dy * s, t.at.y - dx * s + dy * c); };
    Letters l{{place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)},
              {place(left, top), place(left + w, top), place(left + w, top + h), place(left, top + h)},
              t.backgroundMode == platform::BackgroundMode::Opaque,
              t.font.escapement,
              false,
              {}};
    const PointF at = OnPage(state, t.at.x, t.at.y);
    l.what = "\"" + t.shown + "\" at (" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + ")";
    return l;
}

// How far two convex outlines reach into each other (separating axes); 0 or less when apart. A line
// (two points) reaches as far as the shorter of the outline's parts on either side of it.
double Depth(std::span<const PointF> a, std::span<const PointF> b)
{
    double depth = 1e300;
    for (const auto outline : {a, b})
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const PointF p = outline[k], q = outline[(k + 1) % outline.size()];
            const double nx = q.y - p.y, ny = p.x - q.x, length = std::hypot(nx, ny);
            if (length == 0)
                continue;
            auto range = [&](std::span<const PointF> o) {
                double lo = 1e300, hi = -1e300;
                for (const PointF& v : o) {
                    const double d = (v.x * nx + v.y * ny) / length;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = range(a);
            const auto [blo, bhi] = range(b);
            if (ahi - alo < 1e-6 || bhi - blo < 1e-6) // across a line: the letters on both of its sides
                depth = std::min(depth, std::max(ahi - alo, bhi - blo) / 2 - std::fabs((ahi + alo) / 2 - (bhi + blo) / 2));
            else
                depth = std::min(depth, std::min(ahi, bhi) - std::max(alo, blo));
        }
    return depth;
}

// Whether two texts stand on one line (the same way, most of their letters' height side by side):
// there they must keep apart; texts one above the other only must not cover each other.
bool OnOneLine(const Letters& a, const Letters& b)
{
    if (a.escapement != b.escapement)
        return false;
    const PointF top = a.corners[0], below = a.corners[3];
    const double nx = below.x - top.x, ny = below.y - top.y, h = std::hypot(nx, ny);
    if (h == 0)
        return false;
    auto across = [&](const Letters& l, std::size_t k) { return ((l.corners[k].x - top.x) * nx + (l.corners[k].y - top.y) * ny) / h; };
    const double shared = std::min(across(a, 3), across(b, 3)) - std::max(across(a, 0), across(b, 0));
    return shared > 0.5 * std::min(h, across(b, 3) - across(b, 0));
}

// A line of a frame, a table's rule or an outline: straight across or down the page, solid, longer
// than a marker's stroke. Curves, dashed guides and the strokes of markers are not.
bool Framing(const platform::DrawnSegment& s)
{
    const int length = std::abs(s.to.x - s.from.x) + std::abs(s.to.y - s.from.y);
    return s.pen.style == platform::PenStyle::Solid && (s.from.x == s.to.x || s.from.y == s.to.y) && length >= 10;
}

// The least share of its own width a text is drawn at: the pages' table text stands at about 85 % of
// it, and a word narrowed to 72 % or less beside it shows squeezed.
constexpr double kReadable = 0.75;

// The share of its width at which a text is drawn: its width in its font over that in the normal font of
// the same face, height, weight and slant (the font's own proportions, whatever width a table's font
// gives its letters). Both are measured sixteen times as large: a short text's width in whole units would
// be off by a tenth.
double NarrowedShare(platform::RecordingDC& dc, const platform::DrawnText& t)
{
    if (t.font.width <= 0)
        return 1.0;
    platform::Font large = t.font;
    large.height *= 16;
    large.width *= 16;
    platform::Font normal = large;
    normal.width = 0;
    dc.selectFont(large);
    const double narrowed = dc.textExtent(t.text).width;
    dc.selectFont(normal);
    const double whole = dc.textExtent(t.text).width;
    return whole > 0 ? narrowed / whole : 1.0;
}

// The least size of a text on paper, in points: an em of 5 points. At the default margins (0.5 cm each
// side) the page's 1060 units down take 297 - 10 = 287 mm, 0.2708 mm or 0.7675 point a unit.
constexpr double kLeastPoints = 5.0;
constexpr double kPointsPerUnit = 287.0 / 1060.0 / 25.4 * 72.0;

// The em of a text on paper, in points: its cell less the room the face keeps above its capitals for
// accents, measured sixteen times as large (in whole units a small font's em would be off by a tenth).
double EmPoints(platform::RecordingDC& dc, const platform::DrawnText& t)
{
    platform::Font large = t.font;
    large.height *= 16;
    large.width *= 16;
    dc.selectFont(large);
    const platform::TextMetrics m = dc.textMetrics();
    return (m.height - m.internalLeading) / 16.0 * kPointsPerUnit;
}

// A word folded for comparison: lower case, the accents of Latin letters left out ("État" and "etat").
std::string Folded(std::string_view word)
{
    std::string out;
    const std::u16string wide = platform::Utf8ToUtf16(word);
    static const char* const kLatin1 = "aaaaaaaceeeeiiiidnooooo/ouuuuyty"; // U+00E0 .. U+00FF
    for (char16_t c : wide) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            c = static_cast<char16_t>(c + 0x20);
        if (c >= 0xE0 && c <= 0xFF)
            out += kLatin1[c - 0xE0];
        else if (c < 0x80)
            out += static_cast<char>(c);
        else
            out += platform::Utf16ToUtf8(std::u16string(1, c));
    }
    return out;
}

// The words of a text, folded: runs of letters (a byte beyond ASCII counts as one) of `least` letters or
// more (four: the words of a sentence, not the symbols of a formula).
std::vector<std::string> WordsOf(std::string_view text, std::size_t least = 4)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    };
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || !letter(text[i])) {
            std::string word = Folded(text.substr(start, i - start));
            if (word.size() >= least)
                words.push_back(std::move(word));
            start = i + 1;
        }
    return words;
}

std::set<std::string> WordsOf(const CTableTextes& table, std::size_t least = 4)
{
    std::set<std::string> words;
    for (const std::string& text : table.sTextes)
        for (std::string& word : WordsOf(text, least))
            words.insert(std::move(word));
    return words;
}

// A code point as UTF-8.
std::string Utf8Of(unsigned long c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The string literals of a C++ source as the compiler reads them (escapes such as "\u00E9" are the
// letters they name, raw strings as written); comments, character literals and the lines of the
// preprocessor (the names of included headers) are left out.
std::vector<std::string> LiteralsOf(std::string_view code)
{
    std::vector<std::string> literals;
    const auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    bool lineStart = true;
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (lineStart && c == '#') {
            while (i < code.size() && code[i] != '\n')
                i += code[i] == '\\' && i + 1 < code.size() ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (code.substr(i, 2) == "//") {
            i = std::min(code.find('\n', i), code.size());
            continue;
        }
        if (code.substr(i, 2) == "/*") {
            i = std::min(code.find("*/", i + 2), code.size() - 2) + 2;
            continue;
        }
        if (c == '\'') {
            if (i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1])) != 0) { // a digit separator
                ++i;
                continue;
            }
            for (++i; i < code.size() && code[i] != '\''; ++i)
                if (code[i] == '\\')
                    ++i;
            ++i;
            continue;
        }
        if (c != '"') {
            ++i;
            continue;
        }
        // R"delimiter( ... )delimiter", with or without an encoding prefix.
        if (i > 0 && code[i - 1] == 'R' && (i < 2 || !identifier(code[i - 2]) || code.substr(i - 2, 1).find_first_of("uUL8") == 0)) {
            const std::size_t open = code.find('(', i);
            if (open == std::string_view::npos)
                break;
            const std::string close = ")" + std::string(code.substr(i + 1, open - i - 1)) + "\"";
            const std::size_t end = std::min(code.find(close, open), code.size());
            literals.emplace_back(code.substr(open + 1, end - open - 1));
            i = end + close.size();
            continue;
        }
        std::string text;
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            if (code[i] != '\\' || i + 1 >= code.size()) {
                text += code[i];
                continue;
            }
            const char e = code[++i];
            if (e == 'u' || e == 'U') {
                const std::size_t digits = e == 'u' ? 4 : 8;
                text += Utf8Of(std::stoul(std::string(code.substr(i + 1, digits)), nullptr, 16));
                i += digits;
            } else if (e == 'x') {
                std::size_t end = i + 1;
                while (end < code.size() && std::isxdigit(static_cast<unsigned char>(code[end])) != 0)
                    ++end;
                text += static_cast<char>(std::stoul(std::string(code.substr(i + 1, end - i - 1)), nullptr, 16));
                i = end - 1;
            } else if (e == 'n' || e == 't' || e == 'r') {
                text += ' ';
            } else if (e >= '0' && e <= '7') {
                while (i + 1 < code.size() && code[i + 1] >= '0' && code[i + 1] <= '7')
                    ++i;
            } else {
                text += e;
            }
        }
        ++i;
        literals.push_back(std::move(text));
    }
    return literals;
}

// Whether a folded word is made of Latin letters only: a word, not a formula's symbol written with
// Greek letters, primes or exponents ("δβ", "tan²").
bool Latin(std::string_view word)
{
    const std::u16string wide = platform::Utf8ToUtf16(word);
    return std::all_of(wide.begin(), wide.end(), [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); });
}

// The words written in the program's own code: those of every string literal of its sources under
// tarvane/ (tests, benchmarks and fuzz targets left out). A page that shows one of them in another
// language than French, where that language's file does not hold it, shows a text that no language
// file gave.
const std::set<std::string>& WordsOfTheCode()
{
    // The formula symbols written in Latin letters that the pages show in every language (N max, Nq and
    // Nc bounds, the area of a column's mesh, the concrete's stress limit): no word of any language.
    static const std::set<std::string> kSymbols = {"nmax", "nqmax", "nqmin", "ncmax", "ncmin", "mscb", "fclim"};
    static const std::set<std::string> words = [] {
        std::set<std::string> found;
        const std::filesystem::path root = shelltest::SourceDir();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "tarvane")) {
            const std::filesystem::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
                continue;
            const std::filesystem::path relative = std::filesystem::relative(p, root);
            if (std::any_of(relative.begin(), relative.end(),
                            [](const std::filesystem::path& part) { return part == "tests" || part == "bench" || part == "fuzz"; }))
                continue;
            std::ifstream in(p, std::ios::binary);
            const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& literal : LiteralsOf(code))
                for (std::string& word : WordsOf(literal))
                    if (Latin(word) && !kSymbols.contains(word))
                        found.insert(std::move(word));
        }
        return found;
    }();
    return words;
}

// What the checks of a page look for beyond the layout: a text narrowed beyond reading, and in a run in
// another language than French, a French word or one written in the code (a word of the French texts
// or of the code's literals that the run's language file does not hold, nor the project among the
// names and texts the engineer typed), and a decimal comma.
struct Checks {
    bool narrowing = false;
    const std::set<std::string>* french = nullptr;
    // The pages write every number with a point, in every language: a text with a decimal comma beside
    // them would put two separators on one page.
    bool decimalPoint = true;
};

// The part of the page a call draws on: its clip (a note page shows its share of a longer note), else
// the whole device.
platform::RectF ShownPart(const platform::DcState& state)
{
    return state.clip ? *state.clip : platform::RectF{-1e9, -1e9, 1e9, 1e9};
}

// The title block at the foot of every page, and the places of its own texts (reference and initials,
// date, title, the three comments, the figure's kind and number, a page's number).
constexpr platform::RectF kTitleBlock{10, 975, 740, 1040};
constexpr platform::Point kTitleBlockTexts[] = {{13, 978},   {177, 978},  {183, 978},  {183, 996}, {183, 1011},
                                                {183, 1026}, {708, 978}, {708, 1020}, {672, 978}}; // the pile settlement page's number

// What is wrong with the texts of one page: a text smaller than 5 points on paper, a text cut by the
// page's edge or by the edge of the part of the page it is drawn in, a line of a frame through its
// letters (by more than a unit: a line that merely touches them passes) or the side of its box that its
// letters reach (upright text running into it), a text of the page in its title block, two texts over
// each other or too close to read apart, a colon left before an equals sign, a number in exponent form, a
// text drawn out of sight (beyond the page's edges or outside the part shown), a text whose opaque
// background paints over the letters of one drawn before, and what `checks` asks for. A text drawn twice
// in the same place is left alone.
std::vector<std::string> PageFaults(platform::PaperRecordingDC& dc, const Checks& checks = {})
{
    const std::array<PointF, 4> page{PointF{0, 0}, PointF{750, 0}, PointF{750, 1060}, PointF{0, 1060}};
    constexpr double kTouch = 1.0; // a line may touch letters by a unit
    constexpr double kClear = 1.0; // letters keep this far from the side of their box: their cell touches it at most
    constexpr double kApart = 3.0; // two texts on one line closer than this read as one (a blank is 3.5)
    constexpr double kCover = 0.5; // a background over letters by this much cuts them visibly
    std::vector<std::string> faults;
    std::vector<platform::DrawnText> texts;
    std::vector<Letters> letters;
    for (const platform::DrawnText& t : dc.texts()) {
        if (t.shown.find_first_not_of(' ') == std::string::npos)
            continue;
        Letters l = LettersOf(dc, t);
        // A text drawn where nothing of it shows still stands in the page's text for search, copy and
        // extraction: a line of a longer note that its other page shows is there twice.
        if (Depth(l.corners, page) <= 0) {
            faults.push_back(l.what + " is drawn out of sight, beyond the page");
            continue;
        }
        const platform::RectF shown = ShownPart(dc.calls()[t.callIndex].state);
        const std::array<PointF, 4> part{PointF{shown.left, shown.top}, PointF{shown.right, shown.top},
                                         PointF{shown.right, shown.bottom}, PointF{shown.left, shown.bottom}};
        if (Depth(l.corners, part) <= 0) {
            faults.push_back(l.what + " is drawn out of sight, outside the part of the page it is drawn in");
            continue;
        }
        if (std::any_of(l.corners.begin(), l.corners.end(), [&](const PointF& c) {
                return c.x < shown.left || c.x > shown.right || c.y < shown.top || c.y > shown.bottom;
            }))
            faults.push_back(l.what + " is cut by the edge of the part of the page it is drawn in");
        const PointF at = OnPage(dc.calls()[t.callIndex].state, t.at.x, t.at.y);
        const std::array<PointF, 4> titleBlock{PointF{kTitleBlock.left, kTitleBlock.top}, PointF{kTitleBlock.right, kTitleBlock.top},
                                               PointF{kTitleBlock.right, kTitleBlock.bottom}, PointF{kTitleBlock.left, kTitleBlock.bottom}};
        if (Depth(l.corners, titleBlock) > 0 && std::none_of(std::begin(kTitleBlockTexts), std::end(kTitleBlockTexts), [&](platform::Point p) {
                return std::fabs(at.x - p.x) < 0.5 && std::fabs(at.y - p.y) < 0.5;
            }))
            faults.push_back(l.what + " is in the title block");
        static const std::regex colonBeforeEquals(":\\s*=");
        if (std::regex_search(t.shown, colonBeforeEquals))
            faults.push_back(l.what + " leaves a colon before its equals sign");
        l.continued = !t.fromDrawText && (dc.calls()[t.callIndex].state.textAlign & platform::TextAlign::UpdateCP) != 0;
        const bool again = std::any_of(texts.begin(), texts.end(), [&](const platform::DrawnText& o) {
            return o.shown == t.shown && o.at == t.at && o.align == t.align && o.font.escapement == t.font.escapement;
        });
        if (again) {
            // Once more in the same place in another colour or font: two texts over each other.
            const bool other = std::any_of(texts.begin(), texts.end(), [&](const platform::DrawnText& o) {
                return o.shown == t.shown && o.at == t.at && o.align == t.align && (o.colour != t.colour || !(o.font == t.font));
            });
            if (other)
                faults.push_back(l.what + " is drawn twice at one place");
            continue;
        }
        // A text narrowed to its room keeps letters a reader can read: beyond 60 % of their own width
        // it wraps instead.
        if (const double share = checks.narrowing ? NarrowedShare(dc, t) : 1.0; share < kReadable)
            faults.push_back(l.what + " is narrowed to " + std::to_string(int(100 * share)) + " % of its width");
        if (const double points = EmPoints(dc, t); points < kLeastPoints)
            faults.push_back(l.what + " is " + std::to_string(points).substr(0, 4) + " points high");
        // Numbers print their digits.
        static const std::regex exponent("[0-9][eE][+-][0-9]");
        if (std::regex_search(t.shown, exponent))
            faults.push_back(l.what + " writes a number in exponent form");
        // A decimal comma on a page whose numbers are written with a point ("0,434"); an index such as
        // "E3,5" (the layers 3 to 5) is no number.
        static const std::regex decimalComma("(^|[^A-Za-z0-9_])[0-9]+,[0-9]");
        if (checks.decimalPoint && std::regex_search(t.shown, decimalComma))
            faults.push_back(l.what + " writes a decimal comma");
        // Short words count within a text of several ("qa(ELS) = ..."); one alone is a piece of a symbol
        // (the index "le" of p le, "ce" of q ce), no word.
        std::vector<std::string> words = WordsOf(t.shown, 2);
        if (words.size() == 1 && words[0].size() < 4)
            words.clear();
        if (checks.french != nullptr)
            for (const std::string& word : words)
                if (checks.french->contains(word)) {
                    faults.push_back(l.what + " is in French (\"" + word + "\")");
                    break;
                }
        texts.push_back(t);
        letters.push_back(std::move(l));
    }
    const std::vector<platform::DrawnSegment> segments = dc.segments();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Letters& l = letters[i];
        for (const PointF& corner : l.corners)
            if (corner.x < -kTouch || corner.y < -kTouch || corner.x > 750 + kTouch || corner.y > 1060 + kTouch) {
                faults.push_back(l.what + " runs out of the page");
                break;
            }
        for (const platform::DrawnSegment& s : segments) {
            if (!Framing(s))
                continue;
            const platform::DcState& state = dc.calls()[s.callIndex].state;
            // The line as the device clips it: one along the edge of the part shown is drawn.
            const std::optional<std::array<PointF, 2>> clipped = StrokeInBox(
                OnPage(state, s.from.x, s.from.y), OnPage(state, s.to.x, s.to.y), ShownPart(state), BoxSides::Included);
            if (!clipped)
                continue;
            const std::array<PointF, 2>& line = *clipped;
            // A line down the page beside an upright text, over half its letters' height at least: the
            // side of its box or cell, which its letters must not reach. Any other (a rule under a text,
            // a line that starts below it, an axis beside a turned label) may touch them.
            const double lettersTop = std::min(l.corners[0].y, l.corners[3].y), lettersBottom = std::max(l.corners[0].y, l.corners[3].y);
            const bool side = l.escapement == 0 && line[0].x == line[1].x &&
                              std::min(lettersBottom, std::max(line[0].y, line[1].y)) - std::max(lettersTop, std::min(line[0].y, line[1].y)) >
                                  0.5 * (lettersBottom - lettersTop);
            if (Depth(l.corners, line) > (side ? -kClear : kTouch)) {
                faults.push_back(l.what + " is crossed by the line (" + std::to_string(int(line[0].x)) + "," +
                                 std::to_string(int(line[0].y)) + ")-(" + std::to_string(int(line[1].x)) + "," +
                                 std::to_string(int(line[1].y)) + ")");
                break;
            }
        }
        // The pieces of one text drawn one after the other (a letter, its index, the rest) follow each
        // other closely on purpose.
        for (std::size_t j = i + 1; j < letters.size(); ++j) {
            const bool pieces = j == i + 1 && letters[j].continued;
            if (Depth(l.corners, letters[j].corners) > (OnOneLine(l, letters[j]) && !pieces ? -kApart : kTouch))
                faults.push_back(l.what + " and " + letters[j].what + " run into each other");
            // A text drawn later on an opaque background paints its whole cell, and so over the letters
            // of a text before it that its cell reaches (the descenders of a box's title above the box's
            // first line): by half a unit, those letters show cut.
            else if (letters[j].opaque && Depth(letters[j].cell, l.corners) > kCover)
                faults.push_back(letters[j].what + " paints its background over the letters of " + l.what);
        }
    }
    return faults;
}

} // namespace

// The check itself on a page made for it: a text across a frame's edge, two texts run together, a
// text past the page's right edge; the same texts well apart inside the frame pass.
TEST(PageTexts, TheCheckFindsATextAcrossAFrameTextsRunTogetherAndATextOffThePage)
{
    const platform::Font font = platform::Font::make("Arial", 14, 0, 0, 400);
    auto page = [&](bool faulty) {
        auto dc = std::make_unique<platform::PaperRecordingDC>();
        dc->selectFont(font);
        dc->selectBrush(platform::Brush::hollow());
        dc->rectangle(100, 100, 400, 200);
        dc->textOut(faulty ? 380 : 300, 110, "Frame");
        dc->textOut(120, 150, "Pilote n.");
        dc->textOut(120 + dc->textExtent("Pilote n.").width + (faulty ? 0 : 6), 150, "Prof.");
        dc->textOut(faulty ? 730 : 600, 500, "Kurzzeitig");
        return dc;
    };
    const std::vector<std::string> faults = PageFaults(*page(true));
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    ASSERT_EQ(faults.size(), 3u) << all;
    EXPECT_NE(faults[0].find("\"Frame\" at (380,110) is crossed by the line (400,"), std::string::npos) << all;
    EXPECT_NE(faults[1].find("\"Pilote n.\" at (120,150) and \"Prof.\""), std::string::npos) << all;
    EXPECT_NE(faults[2].find("\"Kurzzeitig\" at (730,500) runs out of the page"), std::string::npos) << all;
    EXPECT_TRUE(PageFaults(*page(false)).empty());
}

// The check on pages made for it, one fault each: a text whose last letter reaches the right side of
// its box (less than a unit in: the line merely touching the letters of a rule passes, not a side they
// run into), a text of the page in the title block's date cell, a line of a note cut by the edge of the
// page's share of the note, and a caption's colon left before the equals sign; beside each, the same
// text where it belongs passes.
TEST(PageTexts, TheCheckFindsTextReachingItsBoxInTheTitleBlockCutByItsShareOfTheNoteOrWithAStrayColon)
{
    const platform::Font font = platform::Font::make("Arial", 14, 0, 0, 400);
    struct Case {
        std::function<void(platform::PaperRecordingDC&, bool)> draw;
        const char* fault;
    };
    const Case cases[] = {
        {[](platform::PaperRecordingDC& dc, bool faulty) {
             dc.selectBrush(platform::Brush::hollow());
             dc.rectangle(100, 100, 400, 200);
             const int width = dc.textExtent("21 kN/m3;").width;
             dc.textOut(400 - width + (faulty ? 1 : -2), 120, "21 kN/m3;");
         },
         "is crossed by the line (400,"},
        {[](platform::PaperRecordingDC& dc, bool faulty) { dc.textOut(40, faulty ? 980 : 940, "s = ks.s / 0.85"); },
         "is in the title block"},
        {[](platform::PaperRecordingDC& dc, bool faulty) {
             dc.save();
             dc.intersectClipRect(platform::Rect{0, 0, 750, 950});
             dc.textOut(40, faulty ? 940 : 920, "E1 = 7.08 MPa");
             dc.restore();
         },
         "is cut by the edge of the part of the page"},
        {[](platform::PaperRecordingDC& dc, bool faulty) { dc.textOut(40, 300, faulty ? "Hauteur traitée, Sc : = 6.6 cm" : "Hauteur traitée, Sc = 6.6 cm"); },
         "leaves a colon before its equals sign"},
    };
    for (const Case& c : cases)
        for (bool faulty : {true, false}) {
            platform::PaperRecordingDC dc;
            dc.selectFont(font);
            c.draw(dc, faulty);
            const std::vector<std::string> faults = PageFaults(dc);
            std::string all;
            for (const std::string& fault : faults)
                all += fault + "\n";
            if (faulty) {
                ASSERT_EQ(faults.size(), 1u) << c.fault << "\n" << all;
                EXPECT_NE(faults[0].find(c.fault), std::string::npos) << all;
            } else {
                EXPECT_TRUE(faults.empty()) << c.fault << "\n" << all;
            }
        }
}

// The check on pages made for it, one fault each: a word in a table's font narrowed a width unit
// further (14 units high, letters 4 wide on average: about 70 % of their own width, where the table's
// 5 keep about 85 %), the next line of a box on an opaque background whose cell covers the descenders
// of the box's title above it (the title's "g" of "rigides"), the line of a longer note drawn on a
// page that does not show it, outside the part of the page that page shows, and a soil category in a
// cell of 7 units (an em of 7 / 1.15 = 6.1 units, 4.7 points at 0.7675 point a unit); beside each, the
// table's own font, the line on a transparent background, the line inside the part shown and a cell of
// 8 units (5.3 points) pass.
TEST(PageTexts, TheCheckFindsASqueezedWordABackgroundOverTheLettersAboveALineDrawnOutOfSightAndASmallText)
{
    struct Case {
        std::function<void(platform::PaperRecordingDC&, bool)> draw;
        const char* fault;
    };
    const Case cases[] = {
        {[](platform::PaperRecordingDC& dc, bool faulty) {
             dc.selectFont(platform::Font::make("Arial", 14, faulty ? 4 : 5, 0, 400));
             dc.textOut(40, 300, "Pfahl Nr.");
         },
         "is narrowed to"},
        {[](platform::PaperRecordingDC& dc, bool faulty) {
             dc.setBackgroundMode(platform::BackgroundMode::Transparent);
             dc.selectFont(platform::Font::make("Arial", 17, 0, 0, 800));
             dc.textOut(475, 102, "Inclusions rigides");
             dc.setBackgroundMode(faulty ? platform::BackgroundMode::Opaque : platform::BackgroundMode::Transparent);
             dc.selectFont(platform::Font::make("Arial", 14, 5, 0, 400));
             dc.textOut(475, 117, "Type : 1 - Foré simple");
         },
         "paints its background over the letters of \"Inclusions rigides\""},
        {[](platform::PaperRecordingDC& dc, bool faulty) {
             dc.save();
             dc.intersectClipRect(platform::Rect{0, 10, 750, 962});
             dc.textOut(40, faulty ? 966 : 940, "σs = ks.s / 0.85 = 0.175 MPa");
             dc.restore();
         },
         "is drawn out of sight, outside the part of the page it is drawn in"},
        {[](platform::PaperRecordingDC& dc, bool faulty) {
             dc.selectFont(platform::Font::make("Arial", faulty ? 7 : 8, 0, 0, 700));
             dc.textOut(300, 270, "tonig");
         },
         "points high"},
    };
    for (const Case& c : cases)
        for (bool faulty : {true, false}) {
            platform::PaperRecordingDC dc;
            dc.selectFont(platform::Font::make("Arial", 14, 0, 0, 400));
            c.draw(dc, faulty);
            const std::vector<std::string> faults = PageFaults(dc, Checks{true});
            std::string all;
            for (const std::string& fault : faults)
                all += fault + "\n";
            if (faulty) {
                ASSERT_EQ(faults.size(), 1u) << c.fault << "\n" << all;
                EXPECT_NE(faults[0].find(c.fault), std::string::npos) << all;
            } else {
                EXPECT_TRUE(faults.empty()) << c.fault << "\n" << all;
            }
        }
}

// The words a page may show only through a language file include those written in the code's string
// literals: read as the compiler reads them (an escaped letter is that letter), without the words of
// comments, included headers and character literals; symbols in Greek letters or with exponents are no
// words.
TEST(PageTexts, TheWordsOfTheCodeAreThoseOfItsStringLiterals)
{
    const std::string code = "#include \"tarvane/model/Projet.h\"\n"
                             "// un commentaire\n"
                             "/* encore */ int n = 1'000; char c = '\"';\n"
                             "line(30, FillNum(\"hr = %.3g m sous charge verticale centr\\u00E9e\", {hr}));\n"
                             "const char* raw = R\"(tan\\u00B2(\u03C6) alors)\";\n"
                             "w.Text(\"Avec \\\"\u03B4\u03B2\\\" =\\n\");\n";
    const std::vector<std::string> expected = {"hr = %.3g m sous charge verticale centrée", "tan\\u00B2(φ) alors",
                                               "Avec \"δβ\" = "};
    EXPECT_EQ(LiteralsOf(code), expected);
    std::vector<std::string> words;
    for (const std::string& literal : LiteralsOf(code))
        for (const std::string& word : WordsOf(literal))
            if (Latin(word))
                words.push_back(word);
    EXPECT_EQ(words, (std::vector<std::string>{"sous", "charge", "verticale", "centree", "alors", "avec"}));
}

namespace {

// A project to print: a sample (a file of examples/projects, or a path under the source folder), its
// name in the report, how it is changed before the run, and the name its copy is opened under (the
// sample's own when empty).
struct Variant {
    std::string sample;
    std::string name;
    std::function<void(CProjet&)> edit;
    std::string as = {};
};

// The faults of every page of each variant, opened in a print-only main window, calculated and shown
// with its detailed notes (without them where `notes` is false), in each of the four languages: one line
// a fault, naming language, variant and page. `read` is given every page drawn.
// The texts the engineer typed into a project (its title block, the names of its soil-displacement cases
// and oedometric layers), one after the other: their words are the project's, in any language.
std::string TypedTextsOf(const CProjet& p)
{
    const CCartouche& c = p.Cartouche;
    std::string texts = c.sTitreCalcul + " " + c.sCommentaire1 + " " + c.sCommentaire2 + " " + c.sCommentaire3 + " " +
                        c.sReferenceAffaire + " " + c.sInitiales + " " + c.sTypeFigure + " " + c.sNumeroFigure;
    for (const CCasDeplacementSol& soilCase : p.FondationProf.vCasDeplacementSol)
        texts += " " + soilCase.sNom;
    for (const CValOedo& oedo : p.soundingsOedo)
        for (const std::string& name : oedo.vsNomCouche)
            texts += " " + name;
    return texts;
}

// What a test reads of a page besides its faults: the language, the variant's name, the page (from 1) and
// its drawing.
using PageReader = std::function<void(int language, const std::string& variant, int page, platform::PaperRecordingDC& dc)>;

std::vector<std::string> FaultsOfEveryPage(const std::vector<Variant>& variants, const std::string& scratchName,
                                           bool narrowing = false, bool notes = true, const PageReader& read = {})
{
    shelltest::Scratch scratch(scratchName);
    VtkContourRenderer renderer;
    const char* languages[] = {"fr", "en", "es", "de"};
    std::vector<std::string> faults;
    CTableTextes frenchTable;
    EXPECT_TRUE(LoadLanguageTable(frenchTable, kLanguageFrench, g_programFolder));
    std::set<std::string> frenchWords = WordsOf(frenchTable);
    frenchWords.insert(WordsOfTheCode().begin(), WordsOfTheCode().end());
    // The short words of the French texts too ("et", "ou", "ELS", "moy"): those of the code's literals
    // are mostly a formula's symbols, those of the language file mostly words.
    for (const std::string& word : WordsOf(frenchTable, 2))
        if (word.size() < 4 && Latin(word))
            frenchWords.insert(word);
    for (int language = 0; language < 4; ++language) {
        g_languages[0] = g_languages[1] = language;
        EXPECT_TRUE(LoadLanguageTable(g_TableTextesInterface, language, g_programFolder));
        EXPECT_TRUE(LoadLanguageTable(g_TableTextesSortie, language, g_programFolder));
        // The French words this language's texts do not share.
        std::set<std::string> frenchOnly;
        if (language != kLanguageFrench) {
            const std::set<std::string> own = WordsOf(g_TableTextesSortie, 2);
            std::set_difference(frenchWords.begin(), frenchWords.end(), own.begin(), own.end(),
                                std::inserter(frenchOnly, frenchOnly.end()));
        }
        for (const Variant& variant : variants) {
            CProjet project;
            ScopedCurrentProject current(project);
            platform::RecordingUserMessages messages;
            platform::ScopedUserMessages use(messages);
            SetContourRenderer(&renderer);
            ResetProjectRecords(project);
            CTarvaneDoc document;
            MainFrame frame(document, nullptr, MainFrame::Use::PrintOnly);
            frame.SetPersonPresent(false);
            frame.RecordRecentFiles(false);
            const std::string where = std::string(languages[language]) + " " + variant.name;
            std::filesystem::path file;
            if (variant.sample.find('/') == std::string::npos) {
                file = scratch.Example(variant.sample, variant.as);
            } else {
                file = scratch.folder / std::filesystem::path(variant.sample).filename();
                std::filesystem::copy_file(shelltest::SourceDir() / variant.sample, file,
                                           std::filesystem::copy_options::overwrite_existing);
            }
            if (!frame.OpenProject(file)) {
                faults.push_back(where + ": not opened");
                continue;
            }
            // The words the engineer typed (names of layers, titles, the file's) are the project's, in any
            // language.
            std::set<std::string> french = frenchOnly;
            {
                std::ifstream in(file, std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                std::u16string wide;
                for (std::size_t b = 0; b + 1 < bytes.size(); b += 2)
                    wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[b]) | (static_cast<unsigned char>(bytes[b + 1]) << 8));
                for (const std::string& word : WordsOf(platform::Utf16ToUtf8(wide) + " " + file.filename().string(), 2))
                    french.erase(word);
            }
            if (variant.edit)
                variant.edit(project);
            for (const std::string& word : WordsOf(TypedTextsOf(project), 2))
                french.erase(word);
            const Checks checks{narrowing, language == kLanguageFrench ? nullptr : &french};
            if (!frame.RunCalculation()) {
                faults.push_back(where + ": not calculated: " + (messages.Shown().empty() ? "" : messages.Shown()[0].text));
                continue;
            }
            if (notes && !frame.NotesShown())
                frame.OnCommand(cmd::ToggleNotes);
            const PageList pages = frame.Pages();
            for (int i = 0; i < pages.Count(); ++i) {
                platform::PaperRecordingDC dc;
                PaintPage(dc, *pages.At(i), frame.NotesShown());
                for (const std::string& fault : PageFaults(dc, checks))
                    faults.push_back(where + " page " + std::to_string(i + 1) + ": " + fault);
                if (read)
                    read(language, variant.name, i + 1, dc);
            }
            SetContourRenderer(nullptr);
            ShellPagePainters() = PagePainters{};
        }
    }
    g_languages[0] = g_languages[1] = 0;
    LoadLanguageTable(g_TableTextesInterface, 0, g_programFolder);
    LoadLanguageTable(g_TableTextesSortie, 0, g_programFolder);
    return faults;
}

std::string Listed(const std::vector<std::string>& faults)
{
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    return all;
}

} // namespace

TEST(PageTexts, EveryTextOfEverySampleStaysInItsPageAndFrameInTheFourLanguages)
{
    // Every sample project, in the order of its name, the sample footing under a long file name, and the
    // sample embankment made infinite, preloaded and surcharged (the section of the map page, with three
    // curves a row).
    std::vector<Variant> samples;
    for (const auto& entry : std::filesystem::directory_iterator(shelltest::SourceDir() / "examples" / "projects"))
        if (entry.path().extension() == ".tvx")
            samples.push_back({entry.path().filename().string(), entry.path().filename().string(), {}});
    std::sort(samples.begin(), samples.end(), [](const Variant& a, const Variant& b) { return a.name < b.name; });
    ASSERT_FALSE(samples.empty());
    // A project file of a long name, which the result page's file box holds.
    samples.push_back({"semelle-pressio.tvx", "semelle-pressio.tvx under a long name", {},
                       "Fondation du batiment B - semelle isolee sous le poteau P12 - etude d'execution indice C.tvx"});
    samples.push_back({"remblai-pressio.tvx", "remblai-pressio.tvx (infinite, preloaded, surcharged)", [](CProjet& p) {
                           p.Remblai.bInfini = true;
                           p.Remblai.bPrechargement = true;
                           p.Remblai.dHauteurPrechargement = 1.0;
                           p.Remblai.bSurcharge = true;
                           p.Remblai.dSurcharge = 20.0;
                       }});
    const std::vector<std::string> faults = FaultsOfEveryPage(samples, "pagetexts", true);
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts out of place:\n" << Listed(faults);
}

namespace {

// The sample pile under NF P 94-262 (ground model unless `pileModel`), with every bearing line shown:
// compression and traction, the loads checked against the design values, the concrete checked.
std::function<void(CProjet&)> NfPile(bool displacement, bool pileModel, int test = 0)
{
    return [=](CProjet& p) {
        p.ConfigSortie.g_standard = 10;
        p.ConfigSortie.g_testKind = test;
        p.ConfigSortie.bCpPieuPressioEC7Compr = p.ConfigSortie.bCpPieuPressioEC7Trac = true;
        p.ConfigSortie.bCpPieuPenetroEC7Compr = p.ConfigSortie.bCpPieuPenetroEC7Trac = true;
        p.DonneesGenerales.nModelisation = pileModel ? 0 : 1;
        p.DonneesGenerales.dSurfaceInvestigations = 900.0;
        CFondationProf& pile = p.FondationProf;
        pile.nTypeNF = displacement ? 11 : 1;
        pile.bRefoulement = displacement;
        pile.dModuleYoung = 20000.0;
        pile.bVerifierCharges = true;
        pile.bVerifierBeton = true;
        pile.dFc28 = 25.0;
        const double loads[] = {1.5, 1.8, 1.1, 0.9, -0.4, -0.5, -0.3, -0.2, -0.6, 2.0};
        for (int k = 0; k < CFondationProf::CHARGE_COUNT; ++k)
            pile.aCharges[static_cast<std::size_t>(k)] = {loads[k], true};
        if (test == 1) {
            // A static penetrometer sounding for piles: qc growing from 2 to 22 MPa down to 20 m.
            CValPressio cone;
            for (int z = 0; z <= 20; ++z)
                cone.AddPoint3(z, 2.0 + z, z < 8 ? 1.0 : 3.0, 5.0);
            p.DonneesGenerales.GetSoundings(kSoundingPenetroDeep).assign(1, cone);
            p.currentSounding[kSoundingPenetroDeep] = 0;
        }
    };
}

// The sample footing on a sounding of another test kind, under `standard`.
std::function<void(CProjet&)> FootingOn(int test, int standard)
{
    return [=](CProjet& p) {
        p.ConfigSortie.g_testKind = test;
        p.ConfigSortie.g_standard = standard;
        CValPressio s;
        int kind = kSoundingPenetroFooting;
        if (test == 1) { // qc = 2 + z MPa, friction code 0 above 3 m, 1 below
            for (int k = 0; k <= 24; ++k)
                s.AddPoint3(0.5 * k, 2.0 + 0.5 * k, 0.5 * k < 3.0 ? 0.0 : 1.0, 0.0);
            s.bValeurUniforme = true;
            s.dValeurUniforme = 10.0;
        } else if (test == 2) { // N = 10 + 2z blows
            kind = kSoundingSpt;
            for (int z = 0; z <= 12; ++z)
                s.AddPoint3(z, 10.0 + 2.0 * z, 0.0, 0.0);
            s.dValeurUniforme = 10.0;
        } else { // c = 10 kPa, phi = 30 degrees, 18 and 20 kN/m3
            kind = kSoundingCPhiFooting;
            s.AddPoint3(0.0, 10.0, 30.0, 0.0);
            s.dValeurUniforme = 18.0;
            s.dSecondeValeur = 20.0;
        }
        p.DonneesGenerales.GetSoundings(kind).assign(1, s);
        p.currentSounding[kind] = 0;
    };
}

} // namespace

// The modes no sample shows: the pile under NF P 94-262 by the ground model (with and without soil
// displacement, on pressuremeter and static penetrometer data) and by the pile model, with its loads
// and material checked (and so under Fascicule 62 and as a micropile of DTU 13.2), footings on
// static penetrometer, SPT and c-phi data under each standard, series of one and two parameters, and
// the probabilistic approach with both laws and its targets.
TEST(PageTexts, EveryTextOfThePagesOfModesWithoutASampleStaysInItsPageAndFrame)
{
    std::vector<Variant> variants = {
        {"pieu-pressio.tvx", "pile NF P 94-262 ground model, bored", NfPile(false, false)},
        {"pieu-pressio.tvx", "pile NF P 94-262 ground model, displacement", NfPile(true, false)},
        {"pieu-pressio.tvx", "pile NF P 94-262 ground model, static penetrometer", NfPile(false, false, 1)},
        {"pieu-pressio.tvx", "pile NF P 94-262 pile model", NfPile(false, true)},
    };
    for (int standard : {3, 5, 10}) {
        variants.push_back({"semelle-pressio.tvx", "footing on static penetrometer data, standard " + std::to_string(standard),
                            FootingOn(1, standard)});
        variants.push_back({"semelle-pressio.tvx", "footing on c-phi data, standard " + std::to_string(standard),
                            FootingOn(4, standard)});
    }
    variants.push_back({"semelle-pressio.tvx", "footing on SPT data", FootingOn(2, 1)});
    const auto series = [](int param1, double lo1, double hi1, double step, int param2, double lo2, double hi2, double step2) {
        return [=](CProjet& p) {
            CConfigSortie& c = p.ConfigSortie;
            c.g_calcKind = 1;
            c.SetSeriesParam1(param1);
            c.dSeriesMin1 = lo1;
            c.dSeriesMax1 = hi1;
            c.dSeriesTableStep = step;
            c.bSeriesParam2 = param2 != 0;
            if (param2 != 0) {
                c.SetSeriesParam2(param2);
                c.dSeriesMin2 = lo2;
                c.dSeriesMax2 = hi2;
                c.dSeriesStep2 = step2;
            }
        };
    };
    variants.push_back({"semelle-pressio.tvx", "footing series of B", series(1629, 1.0, 4.0, 1.0, 0, 0, 0, 0)});
    variants.push_back({"semelle-pressio.tvx", "footing series of B and D", series(1629, 1.0, 4.0, 1.0, 1630, 0.5, 1.5, 0.5)});
    variants.push_back({"pieu-pressio.tvx", "pile series of L and B", [series](CProjet& p) {
                            NfPile(false, false)(p);
                            series(1628, 8.0, 14.0, 2.0, 1629, 0.4, 0.8, 0.2)(p);
                        }});
    const auto probabilistic = [](CProjet& p) {
        p.ConfigSortie.g_calcKind = 2;
        CStockApprProba& store = p.StockApprProba;
        store.bActif = true;
        store.nLoiSortie = 2; // both laws
        store.nCalculCapacite = 2; // the values that a probability of 50 % reaches: a marker on each chart
        store.nCalculTassement = 2;
        store.dValeurCibleCapacite = 50.0;
        store.dValeurCibleTassement = 50.0;
    };
    variants.push_back({"semelle-pressio.tvx", "footing, probabilistic", [probabilistic](CProjet& p) {
                            probabilistic(p);
                            const int points = p.DonneesGenerales.GetSoundings(0).at(0).Count();
                            p.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {std::vector<double>(static_cast<std::size_t>(points), 10.0)};
                            p.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_E] = {std::vector<double>(static_cast<std::size_t>(points), 10.0)};
                        }});
    variants.push_back({"pieu-pressio.tvx", "pile, probabilistic", [probabilistic](CProjet& p) {
                            NfPile(false, false)(p);
                            probabilistic(p);
                        }});
    // The material check under each standard (its stress lines side by side under Fascicule 62) and the
    // micropile note of DTU 13.2.
    variants.push_back({"pieu-pressio.tvx", "pile Fascicule 62", [](CProjet& p) {
                            NfPile(false, false)(p);
                            p.ConfigSortie.g_standard = 3;
                            p.ConfigSortie.bCpPieuPressioFasc62Compr = p.ConfigSortie.bCpPieuPressioFasc62Trac = true;
                        }});
    variants.push_back({"pieu-pressio.tvx", "micropile DTU 13.2", [](CProjet& p) {
                            NfPile(false, false)(p);
                            p.ConfigSortie.g_standard = 5;
                            p.FondationProf.nTypeDTU = 9;
                        }});
    // An injected pile of DTU 13.2, whose friction takes a factor written in the formula (1.2 in
    // English, 1,2 in French).
    variants.push_back({"pieu-pressio.tvx", "injected pile DTU 13.2", [](CProjet& p) {
                            NfPile(false, false)(p);
                            p.ConfigSortie.g_standard = 5;
                            p.FondationProf.nTypeDTU = 10;
                        }});
    // A 3 m footing on a 12 m static penetrometer sounding under NF P 94-262: the strain influence is
    // integrated down to D + 2.5 B, the deepest bound the sounding reaches.
    variants.push_back({"semelle-pressio.tvx", "wide footing on a short static penetrometer sounding", [](CProjet& p) {
                            FootingOn(1, 10)(p);
                            p.Fondation.dB = p.Fondation.dL = 3.0;
                        }});
    variants.push_back({"semelle-pressio.tvx", "footing on dynamic penetrometer data", [](CProjet& p) {
                            FootingOn(2, 1)(p);
                            p.ConfigSortie.g_testKind = 3;
                            p.ConfigSortie.g_standard = 0;
                            p.DonneesGenerales.GetSoundings(kSoundingDynamicPenetro) = p.DonneesGenerales.GetSoundings(kSoundingSpt);
                        }});
    const std::vector<std::string> faults = FaultsOfEveryPage(variants, "pagetexts-modes", true);
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts out of place:\n" << Listed(faults);
}

// The mode projects of the calculation run's tests (each standard and test kind of footings and piles,
// the oedometric and the infinite embankment, the pile group under NF P 94-262), the raft's stiffness
// page, the footing on penetrometer data without its loads checked case by case, the pile model with
// its traction friction limited, and the stone-column footing on a long strip of chalk whose note
// lines are the longest: every page with its notes.
TEST(PageTexts, EveryTextOfTheModeProjectsAndOfTheLongestNotesStaysInItsPageAndFrame)
{
    std::vector<Variant> variants;
    const std::filesystem::path modes = shelltest::SourceDir() / "tarvane" / "run" / "tests" / "modes";
    for (const auto& entry : std::filesystem::directory_iterator(modes))
        if (entry.path().extension() == ".tvx")
            variants.push_back({"tarvane/run/tests/modes/" + entry.path().filename().string(), entry.path().filename().string(), {}});
    std::sort(variants.begin(), variants.end(), [](const Variant& a, const Variant& b) { return a.name < b.name; });
    ASSERT_FALSE(variants.empty());
    const auto raft = [](bool modulus, bool thickness) {
        return [=](CProjet& p) {
            CFondation& f = p.Fondation;
            f.bRadier = true;
            f.bVarierModuleRadier = modulus;
            f.dModuleRadierMin = 10000.0;
            f.dModuleRadierMax = 20000.0;
            f.dPasModuleRadier = 2500.0;
            f.bVarierEpaisseurRadier = thickness;
            f.dEpaisseurRadierMin = 0.2;
            f.dEpaisseurRadierMax = 0.5;
            f.dPasEpaisseurRadier = 0.05;
        };
    };
    variants.push_back({"tarvane/run/tests/modes/semelle-penetro-nf.tvx", "raft, modulus and thickness varied", raft(true, true)});
    variants.push_back({"tarvane/run/tests/modes/semelle-penetro-nf.tvx", "raft, one stiffness", raft(false, false)});
    // The footing on static penetrometer data without its loads checked case by case (the pressuremeter
    // one is a mode project): the three design resistances of the page and the notes.
    variants.push_back({"tarvane/run/tests/modes/semelle-penetro-nf.tvx", "footing, loads not checked case by case",
                        [](CProjet& p) { p.Fondation.bChargesSaisies = false; }});
    // The friction of a pile in traction limited by the upper layer (the ground-model pile on
    // pressuremeter data is a mode project): its value and "(upper layer)" side by side in the right
    // column, on the pile model's page too.
    variants.push_back({"tarvane/run/tests/modes/pieu-penetro-nf-modele.tvx", "pile model, traction friction limited", [](CProjet& p) {
                            CDonneesGenerales& g = p.DonneesGenerales;
                            g.bLimiterFrottementTraction = true;
                            g.dCohesionCoucheSup = 10.0;
                            g.dPhiCoucheSup = 25.0;
                            g.dGammaDejaugeCoucheSup = 9.0;
                            g.bSolCoherent = false;
                        }});
    // A 2 m x 30 m footing on 20 columns in chalk: the kp lines of a long rectangle and nine layer
    // moduli a line.
    variants.push_back({"colonnes-ballastees.tvx", "stone columns under a 2 x 30 m footing on chalk", [](CProjet& p) {
                            CColonneBallastees& c = p.ColonneBallastees;
                            c.bDiametreConstant = true;
                            c.dPlEtoile = 1.2;
                            c.dCoefRheologique = 0.33;
                            c.dLargeurFondation = 2.0;
                            c.dLongueurFondation = 30.0;
                            c.nNbColonnes = 20;
                            c.bSousSemelle = true;
                            c.nTypeSol = 2;
                        }});
    // A 2 m x 3 m footing on six columns under 150 kPa on a 20 m substratum: its settlement note, long in
    // German, stops above the title block.
    variants.push_back({"colonnes-ballastees.tvx", "six stone columns under a 2 x 3 m footing", [](CProjet& p) {
                            CColonneBallastees& c = p.ColonneBallastees;
                            c.dAngleFrottement = 38.0;
                            c.dProfondeurTF = 0.5;
                            c.dProfondeurSubstratum = 20.0;
                            c.dCoefPoisson = 0.33333;
                            c.dDiametre = 0.6;
                            c.dEncastrementFondation = 0.5;
                            c.dLongueur = 12.0;
                            c.dPoidsVolumique = 21.0;
                            c.dModuleOedometrique = 90.0;
                            c.nTypeImplantation = 2;
                            c.dTailleMaille = 2.5;
                            c.bDiametreConstant = true;
                            c.dPlEtoile = 1.2;
                            c.dCoefRheologique = 0.33;
                            c.dLargeurFondation = 2.0;
                            c.dLongueurFondation = 3.0;
                            c.nNbColonnes = 6;
                            c.bSousSemelle = true;
                            c.nTypeSol = 2;
                            p.ChargeColBal.dCharge = 150.0;
                        }});
    const std::vector<std::string> faults = FaultsOfEveryPage(variants, "pagetexts-notes", true);
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts out of place:\n" << Listed(faults);
}

// The pages where texts stood on one another or under 5 points, in the four languages: the lateral pile
// with six soil-displacement cases (the Spanish "Desp. cabeza" ran into "Rot. cabeza", the German "Max.
// Versch." across the frame), a group of 7 x 7 piles 1.8 m apart beyond the sample's 4.2 m cap (its "Y"
// beside pile 26's number, the Y axis through 25's) and on a cap that holds them (the numbers of the last
// row above their piles, on those of the row before), and the rigid inclusions made probabilistic (the
// German category names at 4.7 points).
TEST(PageTexts, TheSoilDisplacementTablesTheGroupPlanAndTheInclusionsSoundingKeepTheirTextsApart)
{
    const auto soilCases = [](CProjet& p) {
        std::vector<CCasDeplacementSol>& cases = p.FondationProf.vCasDeplacementSol;
        cases.clear();
        for (int k = 0; k < 6; ++k) {
            CCasDeplacementSol c;
            c.sNom = "Remblai " + std::to_string(k + 1);
            c.vPoints = {{0.0, 2.0}, {4.0, 1.0}, {8.0, 0.0}}; // cm
            c.nAxe = k % 2;
            c.nDuree = k % 2;
            c.nEtatLimite = k % 3;
            if (k % 2 == 1)
                c.torseurTete = CTorseur(0.0, 5.0, 300.0, 0.0, 0.0, 0.0);
            cases.push_back(c);
        }
    };
    const auto group = [](double cap) {
        return [cap](CProjet& p) {
            CGroupePieux& g = p.GroupePieux;
            g.vPieux.clear();
            g.vPositions.clear();
            g.vAngleHorizontal.clear();
            g.vAngle2.clear();
            g.vValeurPieu3.clear();
            g.nNbPieux = 0;
            for (int a = 0; a < 7; ++a)
                for (int b = 0; b < 7; ++b) {
                    // The sample's piles: bored, 10 m long, 0.6 m across (I = pi d^4 / 64 = 636172.5 cm4).
                    CLignePieu row;
                    row.position = CPointReel(-5.4 + 1.8 * a, -5.4 + 1.8 * b, 0.0);
                    row.dLongueur = 10.0;
                    row.dDiametre = 0.6;
                    row.dIw = row.dIv = 636172.5;
                    row.dIt = 2.0 * 636172.5;
                    row.dEyCourtTerme = 30000.0;
                    row.dEyLongTerme = 10000.0;
                    row.dSection3 = 1.0;
                    row.dSection4 = 0.2;
                    row.nTypeF62 = 1;
                    g.AddPile(row);
                }
            g.dBSemelle = g.dLSemelle = cap;
        };
    };
    // The groups' result pages only: their 98 pages of notes are not what is looked at here.
    std::vector<std::string> faults = FaultsOfEveryPage({{"groupe-pieux.tvx", "7 x 7 piles 1.8 m apart beyond a 4.2 m cap", group(4.2)},
                                                         {"groupe-pieux.tvx", "7 x 7 piles 1.8 m apart on a 12.3 m cap", group(12.3)}},
                                                        "pagetexts-apart-groups", true, false);
    const std::vector<Variant> variants = {
        {"pieu-transversal.tvx", "lateral pile with six soil-displacement cases", soilCases},
        {"inclusions-rigides.tvx", "rigid inclusions, probabilistic", [](CProjet& p) {
             p.ConfigSortie.g_calcKind = 2;
             CStockApprProba& store = p.StockApprProba;
             store.nCalculTassement = 1;
             store.nLoiSortie = 2;
             store.dValeurCibleTassement = 2.0;
             store.nCalculCapacite = 1;
             const auto points = static_cast<std::size_t>(p.DonneesGenerales.GetSoundings(kSoundingPressioInclusion).at(0).Count());
             store.vvTables[CStockApprProba::TAB_IR_PL] = {std::vector<double>(points, 10.0)};
             store.vvTables[CStockApprProba::TAB_IR_E] = {std::vector<double>(points, 10.0)};
         }},
    };
    for (std::string& fault : FaultsOfEveryPage(variants, "pagetexts-apart", true))
        faults.push_back(std::move(fault));
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts out of place:\n" << Listed(faults);
}

// Texts too long for their cell wrap before their letters narrow beyond reading: the German soil
// category in the sketch's narrow "Kat." column (shortened where a single word is wider than the column),
// the Spanish pile type in the group's pile list (its row grows), the verdicts of the dynamic
// penetrometer footing's table narrowed to the page (their row grows).
TEST(PageTexts, TextsTooLongForTheirCellWrapBeforeTheirLettersNarrowBeyondReading)
{
    const std::vector<Variant> variants = {
        {"pieu-pressio.tvx", "pile NF P 94-262 ground model, bored", NfPile(false, false)},
        {"tarvane/run/tests/modes/pieu-penetro-nf-terrain.tvx", "pieu-penetro-nf-terrain.tvx", {}},
        {"tarvane/run/tests/modes/groupe-pieux-nf.tvx", "groupe-pieux-nf.tvx", {}},
        {"tarvane/run/tests/modes/semelle-penedyn.tvx", "semelle-penedyn.tvx", {}},
    };
    const std::vector<std::string> faults = FaultsOfEveryPage(variants, "pagetexts-narrow", true);
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts out of place:\n" << Listed(faults);
}

// The axis titles of the charts of the probabilistic approach and of series, in the four languages: a
// title too long for its axis ("P(Charge appliquée ELU fondamental (compression) < Qadm …) = f(…), %"
// along the bearing chart's side) takes more lines before its letters narrow beyond reading. Each
// question puts the probability on the other axis; the pile, the stone columns under a footing and
// under a raft, and their series, have the longest titles; the footing and the rigid inclusions the others.
TEST(PageTexts, ChartAxisTitlesOfProbabilisticAndSeriesPagesKeepTheirLettersReadable)
{
    const auto probabilistic = [](int question) {
        return [=](CProjet& p) {
            p.ConfigSortie.g_calcKind = 2;
            CStockApprProba& store = p.StockApprProba;
            store.bActif = true;
            store.nLoiSortie = 2;
            store.nCalculCapacite = question;
            store.nCalculTassement = question;
            store.dValeurCibleCapacite = question >= 2 ? 50.0 : 1.0;
            store.dValeurCibleTassement = question >= 2 ? 50.0 : 1.0;
        };
    };
    // Under a raft: the stress in the columns and Priebe's settlement; under a footing: the treated
    // ground's allowable pressure (COPREC-SOFFONS) and Priebe's settlement.
    const auto underRaft = [](CProjet& p) {
        p.ConfigSortie.g_standard = 8;
        p.ConfigSortie.nSettlementMethod = 7;
    };
    const auto underFooting = [](CProjet& p) {
        p.ConfigSortie.g_standard = 6;
        p.ConfigSortie.nSettlementMethod = 7;
        CColonneBallastees& c = p.ColonneBallastees;
        c.bSousSemelle = true;
        c.dLargeurFondation = 2.5;
        c.dLongueurFondation = 2.5;
        c.nNbColonnes = 4;
    };
    std::vector<Variant> variants;
    for (int question : {0, 1, 3}) {
        const std::string q = ", question " + std::to_string(question);
        variants.push_back({"semelle-pressio.tvx", "footing, probabilistic" + q, probabilistic(question)});
        variants.push_back({"inclusions-rigides.tvx", "rigid inclusions, probabilistic" + q, probabilistic(question)});
        variants.push_back({"pieu-pressio.tvx", "pile, probabilistic" + q, probabilistic(question)});
        variants.push_back({"pieu-pressio.tvx", "pile NF P 94-262, probabilistic" + q, [=](CProjet& p) {
                                NfPile(false, false)(p);
                                probabilistic(question)(p);
                            }});
        variants.push_back({"colonnes-ballastees.tvx", "stone columns under a raft, probabilistic" + q, [=](CProjet& p) {
                                underRaft(p);
                                probabilistic(question)(p);
                            }});
        variants.push_back({"colonnes-ballastees.tvx", "stone columns under a footing, probabilistic" + q, [=](CProjet& p) {
                                underFooting(p);
                                probabilistic(question)(p);
                            }});
    }
    const auto series = [](CProjet& p) {
        CConfigSortie& c = p.ConfigSortie;
        c.g_calcKind = 1;
        c.SetSeriesParam1(1629);
        c.dSeriesMin1 = 0.4;
        c.dSeriesMax1 = 1.0;
        c.dSeriesTableStep = 0.2;
        c.bSeriesParam2 = false;
    };
    variants.push_back({"pieu-pressio.tvx", "pile series of B", series});
    variants.push_back({"inclusions-rigides.tvx", "rigid inclusions series of B", series});
    variants.push_back({"colonnes-ballastees.tvx", "stone columns under a raft, series", [=](CProjet& p) {
                            underRaft(p);
                            series(p);
                        }});
    variants.push_back({"colonnes-ballastees.tvx", "stone columns under a footing, series", [=](CProjet& p) {
                            underFooting(p);
                            series(p);
                        }});
    const std::vector<std::string> faults = FaultsOfEveryPage(variants, "pagetexts-charts", true);
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts out of place:\n" << Listed(faults);
}

namespace {

// A name of a soil-displacement case `length` characters long, words of a French name one after the
// other.
std::string LongCaseName(std::size_t length)
{
    const std::u16string words = platform::Utf8ToUtf16("Déplacement du sol sous le remblai d'accès de la culée nord, phase 2, "
                                                       "hypothèse haute long terme, avec surcharge de chantier et nappe haute ");
    std::u16string name;
    while (name.size() < length)
        name += words;
    name.resize(length);
    while (!name.empty() && name.back() == u' ')
        name.pop_back();
    return platform::Utf16ToUtf8(name);
}

// Every text the engineer types, long: the title block's title and comment lines as long as their fields
// take (60 and 90 characters), and a reference, initials and a figure's kind and number longer than their
// cells; the names of the oedometric layers; a soil-displacement case acting along X.
std::function<void(CProjet&)> LongTypedTexts(std::size_t caseName = 0)
{
    return [caseName](CProjet& p) {
        CCartouche& c = p.Cartouche;
        c.sTitreCalcul = "Viaduc de la Combe-Noire - appui P3 - fondations profondes C";
        c.sCommentaire1 = "Etude d'exécution des fondations de l'appui P3, variante avec pieux forés tubés, phase 2 W";
        c.sCommentaire2 = "Hypothèses géotechniques du rapport G2 PRO n° 2024-117 du bureau d'études, indice B revu WW";
        c.sCommentaire3 = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
        c.sReferenceAffaire = "AFF-2024-117-VCN-P3-FONDATIONS-PROFONDES";
        c.sInitiales = "J.-P. D. / M. L.";
        c.sTypeFigure = "ANNEXE TECHNIQUE";
        c.sNumeroFigure = "P3-FOND-0042-C";
        for (CValOedo& oedo : p.soundingsOedo)
            for (std::size_t k = 0; k < oedo.vsNomCouche.size(); ++k)
                oedo.vsNomCouche[k] = k % 2 == 0 ? "Argile limoneuse grise très plastique à passées tourbeuses"
                                                 : "Sable fin argileux beige à graviers siliceux roulés";
        if (caseName > 0) {
            CCasDeplacementSol soilCase;
            soilCase.sNom = LongCaseName(caseName);
            soilCase.vPoints = {{0.0, 2.0}, {4.0, 1.0}, {8.0, 0.0}}; // cm
            soilCase.nDuree = 1;
            soilCase.torseurTete = CTorseur(5.0, 0.0, 300.0, 0.0, 0.0, 0.0);
            p.FondationProf.vCasDeplacementSol = {soilCase};
        }
    };
}

} // namespace

// Texts the engineer typed, of any length, on every sample's pages (and the oedometric embankment's) in the
// four languages: each stays in its cell or frame, clear of its neighbours, in letters that read. A soil-
// displacement case's name of 96 characters wraps on the result page and is written whole, its loads and
// its duration after it; one of 600, more than three lines hold, gives way before them, which are written whole, and ends with an
// ellipsis; on its chart page, whose title has one line, the name ends with an ellipsis.
TEST(PageTexts, TypedTextsOfAnyLengthStayInTheirCellsInTheFourLanguages)
{
    std::vector<Variant> variants;
    for (const auto& entry : std::filesystem::directory_iterator(shelltest::SourceDir() / "examples" / "projects"))
        if (entry.path().extension() == ".tvx")
            variants.push_back({entry.path().filename().string(), entry.path().filename().string(), LongTypedTexts()});
    std::sort(variants.begin(), variants.end(), [](const Variant& a, const Variant& b) { return a.name < b.name; });
    variants.push_back({"tarvane/run/tests/modes/remblai-oedo.tvx", "remblai-oedo.tvx", LongTypedTexts()});
    for (std::size_t length : {96u, 123u, 600u})
        variants.push_back({"pieu-transversal.tvx", "a soil-displacement case of " + std::to_string(length) + " characters",
                            LongTypedTexts(length)});
    std::map<std::string, std::string> shown; // the texts of the pages of each variant in French, one after the other
    const std::vector<std::string> faults =
        FaultsOfEveryPage(variants, "pagetexts-typed", true, true, [&](int language, const std::string& variant, int, platform::PaperRecordingDC& dc) {
            if (language == kLanguageFrench)
                for (const platform::DrawnText& t : dc.texts())
                    shown[variant] += t.shown + "\n";
        });
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts out of place:\n" << Listed(faults);

    const std::string loads = " : Px = 5 kN, Pz = 300 kN, My = 0 kN.m, Mz = 0 kN.m - Long terme";
    const std::string whole = shown["a soil-displacement case of 96 characters"];
    std::string joined = whole;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_NE(joined.find(LongCaseName(96) + loads), std::string::npos) << whole;
    EXPECT_NE(joined.find("Déplacement de sol - " + LongCaseName(96)), std::string::npos) << whole;
    const std::string longest = shown["a soil-displacement case of 600 characters"];
    EXPECT_NE(longest.find("\u2026" + loads), std::string::npos) << "the loads whole after the name cut short:\n" << longest;
    EXPECT_NE(longest.find("1 - Déplacement du sol"), std::string::npos) << longest;
    EXPECT_EQ(longest.find(LongCaseName(600)), std::string::npos) << longest;
}
