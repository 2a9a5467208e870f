/*
 * Draws note text on a device context and wraps it to a per-thread room. NoteWriter keeps
 * references to the caller's x and y and hands out NoteLine objects; a line draws its pieces at
 * the device's current position, while titles and plain texts go through DrawWrappedNoteText at
 * explicit coordinates. Both paths take their break places from HeadThatFits and lower the shared
 * y for every extra row, so what follows starts below. A line changes the text alignment and its
 * destructor sets it back, so it has to end before other text is drawn by coordinates.
 */
#include "tarvane/sheets/notes/NoteWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"

namespace {

platform::Font FontEntry(int entry)
{
    if (entry < 0 || entry >= CTablePolices::kFontCount)
        return platform::Font{};
    const auto& font = g_TablePolices.m_fonts[static_cast<std::size_t>(entry)];
    return font ? *font : platform::Font{};
}

thread_local NoteRoom g_room;

bool IsBlank(char c)
{
    return c == ' ';
}

// A letter or a sign of a unit ("m", "MPa", "°", "%"), which stays with the number before it.
bool StartsUnit(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80 || c == '%';
}

// A place where a line may break: a run of blanks [head, resume) inside the text, with no "=" on either
// side and no number before a unit.
struct Break {
    std::size_t head = 0;   // the row ends here
    std::size_t resume = 0; // the next row starts here
};

// Positions are byte offsets in increasing order. In "b = 2 m ; B" the blanks beside "=" and the
// one between "2" and "m" are refused, which leaves {7, 8} before the ";" and {9, 10} after it.
std::vector<Break> BreaksOf(std::string_view text)
{
    std::vector<Break> breaks;
    // Starting at 1 leaves a leading run of blanks out, so each head holds at least one byte and
    // every cut moves forward.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!IsBlank(text[i]) || IsBlank(text[i - 1]))
            continue;
        std::size_t j = i;
        while (j < text.size() && IsBlank(text[j]))
            ++j;
        if (j == text.size())
            break;
        const char before = text[i - 1];
        const char after = text[j];
        if (before == '=' || after == '=' || (std::isdigit(static_cast<unsigned char>(before)) != 0 && StartsUnit(after)))
            continue;
        breaks.push_back({i, j});
    }
    return breaks;
}

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.substr(i);
}

// Only blanks and the separators of a list: at the end of a row they say nothing the row's end does not.
bool OnlySeparators(std::string_view text)
{
    return text.find_first_not_of(" ;,") == std::string_view::npos;
}

// The longest head of `text` that fits `room` and ends at a break; with `forced`, the shortest head
// ending at a break (or the whole text) when none fits. None: nothing fits and nothing is forced.
std::optional<Break> HeadThatFits(platform::DeviceContext& dc, std::string_view text, int room, bool forced)
{
    const std::vector<Break> breaks = BreaksOf(text);
    std::optional<Break> best;
    for (const Break& b : breaks) {
        if (dc.textExtent(text.substr(0, b.head)).width > room)
            break;
        best = b;
    }
    // The whole text as a head has resume at its end, which leaves the caller an empty rest and so
    // ends its loop.
    if (!best && forced)
        best = breaks.empty() ? Break{text.size(), text.size()} : breaks.front();
    return best;
}

} // namespace

ScopedNoteRoom::ScopedNoteRoom(const NoteRoom& room) : saved_(g_room)
{
    g_room = room;
}

ScopedNoteRoom::~ScopedNoteRoom()
{
    g_room = saved_;
}

const NoteRoom& CurrentNoteRoom()
{
    return g_room;
}

NoteRoom NoteRoomEndingAt(int right)
{
    NoteRoom room = g_room;
    room.right = std::min(room.right, right);
    return room;
}

int NoteBoxBottom(int boxBottom, int lastLineY)
{
    // A body line is 14 units high; the box keeps a few units below it.
    return std::max(boxBottom, lastLineY + kNoteRowStep);
}

int DrawWrappedNoteText(platform::DeviceContext& dc, std::string_view text, int x, int& y)
{
    int rows = 1;
    int start = x;
    std::string_view rest = text;
    for (;;) {
        // Measured anew for each row, since a row at or below reservedBottom may run further right
        // than those above it.
        const int room = g_room.RightAt(y) - start;
        if (dc.textExtent(rest).width <= room) {
            dc.textOut(start, y, rest);
            return rows;
        }
        const Break b = *HeadThatFits(dc, rest, room, true);
        dc.textOut(start, y, rest.substr(0, b.head));
        rest = rest.substr(b.resume);
        if (rest.empty())
            return rows;
        y += kNoteRowStep;
        start = x + kNoteWrapIndent;
        ++rows;
    }
}

int NoteIntegralHeight()
{
    return static_cast<int>(std::abs(FontEntry(kNoteBodyFont).height) / 1.5);
}

NoteLine::NoteLine(platform::DeviceContext& dc, int x, int& y, bool fromCurrentPosition)
    : dc_(dc), x_(x), y_(y), rowStart_(x)
{
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    if (!fromCurrentPosition)
        dc_.moveTo(x, y);
    dc_.setTextAlign(platform::TextAlign::UpdateCP);
}

NoteLine::~NoteLine()
{
    // Must come first: held back text is drawn at the current position, which needs UpdateCP still
    // set.
    Flush();
    dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
}

int NoteLine::Right() const
{
    return g_room.RightAt(y_);
}

bool NoteLine::AtRowStart() const
{
    // A piece too wide for a whole row is let run over from here; wrapping it again would never
    // end, so Fit, Integral and Draw ask this first.
    return dc_.currentPosition().x <= rowStart_;
}

void NoteLine::Wrap()
{
    // An integral's bounds reach about 15 units above and below its row.
    y_ += integralInRow_ ? kNoteRowStep + 10 : kNoteRowStep;
    // Counted from x_, so later wrapped rows keep the same indent instead of stepping further
    // right.
    rowStart_ = x_ + kNoteWrapIndent;
    integralInRow_ = false;
    dc_.moveTo(rowStart_, y_);
}

void NoteLine::Fit(int width)
{
    if (!AtRowStart() && dc_.currentPosition().x + width > Right())
        Wrap();
}

void NoteLine::Draw(std::string_view text)
{
    while (!text.empty()) {
        const int room = Right() - dc_.currentPosition().x;
        if (dc_.textExtent(text).width <= room) {
            dc_.textOut(0, 0, text);
            return;
        }
        if (OnlySeparators(text)) {
            // The end of the row separates as well.
            Wrap();
            return;
        }
        // Only a row start forces a cut. Further right, no fitting break means a wrap first, and
        // the next pass then begins at a row start and is sure to advance.
        const std::optional<Break> b = HeadThatFits(dc_, text, room, AtRowStart());
        if (!b) {
            Wrap();
            text = WithoutLeadingBlanks(text);
            continue;
        }
        dc_.textOut(0, 0, text.substr(0, b->head));
        text = text.substr(b->resume);
        if (!text.empty())
            Wrap();
    }
}

void NoteLine::Flush()
{
    if (heldBack_.empty())
        return;
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    const std::string text = std::move(heldBack_);
    heldBack_.clear();
    Draw(text);
}

NoteLine& NoteLine::Text(std::string_view text)
{
    // "E9 = " and its value stay on one row.
    std::string joined = std::move(heldBack_);
    heldBack_.clear();
    joined += text;
    const std::size_t last = joined.find_last_not_of(' ');
    // A text ending in "=" waits and is joined with the next one: "kp = ", then "0.8(...) = ",
    // then "1.23" are measured and drawn as one string, in which BreaksOf refuses the blanks
    // beside "=".
    if (last != std::string::npos && joined[last] == '=') {
        heldBack_ = std::move(joined);
        return *this;
    }
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    if (!joined.empty())
        Draw(joined);
    return *this;
}

NoteLine& NoteLine::Greek(std::string_view letters)
{
    Flush();
    g_TablePolices.SelectFont(dc_, kNoteSymbolFont);
    Fit(dc_.textExtent(letters).width);
    dc_.textOut(0, 0, letters);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    return *this;
}

NoteLine& NoteLine::Value(std::string_view format, NoteValue value)
{
    return Text(FormatNote(format, value));
}

NoteLine& NoteLine::Values(std::string_view format, NoteValue a, NoteValue b)
{
    return Text(FormatNote(format, a, b));
}

NoteLine& NoteLine::Values(std::string_view format, NoteValue a, NoteValue b, NoteValue c)
{
    return Text(FormatNote(format, a, b, c));
}

NoteLine& NoteLine::Integral(std::string_view lower, std::string_view upper, int boundsFont)
{
    Flush();
    {
        // The bounds stand centred over the sign.
        const platform::Font body = dc_.selectFont(FontEntry(boundsFont));
        const int bounds = std::max(dc_.textExtent(lower).width, dc_.textExtent(upper).width);
        dc_.selectFont(body);
        // Asks for half the wider bound, at least 4 units: bounds 40 wide need 20 to the right of
        // the pen.
        if (!AtRowStart() && dc_.currentPosition().x + std::max(bounds / 2, 4) > Right()) {
            // Set before the wrap so that this row drops by 30 instead of 20, which leaves room
            // for the upper bound; Wrap clears it, hence the second assignment below.
            integralInRow_ = true;
            Wrap();
        }
    }
    integralInRow_ = true;
    DrawIntegralSign(dc_, 0, 0, NoteIntegralHeight(), FontEntry(boundsFont), lower, upper);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    return *this;
}

NoteLine& NoteLine::Sub(std::string_view text)
{
    Flush();
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    const int drop = std::abs(FontEntry(kNoteBodyFont).height) / 3;
    Fit(dc_.textExtent(text).width);
    // Read after Fit, which may have moved the pen to a new row. The same drop is taken off again
    // afterwards, so a font height of 14 goes down 4 and back up 4.
    platform::Point p = dc_.currentPosition();
    dc_.moveTo(p.x, p.y + drop);
    dc_.textOut(0, 0, text);
    p = dc_.currentPosition();
    dc_.moveTo(p.x, p.y - drop);
    return *this;
}

NoteLine& NoteLine::Root(int index, std::string_view text)
{
    Flush();
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    Fit(26 + dc_.textExtent(text).width);
    const platform::Point p = dc_.currentPosition();
    DrawRootSign(dc_, p.x, p.y, index, text, FontEntry(kNoteBodyFont));
    dc_.setTextAlign(platform::TextAlign::UpdateCP);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    return *this;
}

NoteLine& NoteLine::NewRow(int& y, int dy)
{
    // Held text belongs to the row being left. The y passed should be the variable the line was
    // built on, because Right and Wrap work with y_.
    Flush();
    y += dy;
    rowStart_ = x_;
    integralInRow_ = false;
    dc_.moveTo(x_, y);
    return *this;
}

NoteWriter::NoteWriter(platform::DeviceContext& dc, int& x, int& y) : dc_(dc), x_(x), y_(y)
{
    dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    dc_.setTextColour(g_TablePolices.Colour(0));
}

void NoteWriter::Title(std::string_view text)
{
    Plain(text, kNoteTitleFont);
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
}

void NoteWriter::Plain(std::string_view text, int font)
{
    g_TablePolices.SelectFont(dc_, font);
    dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    // x_ stays put and y_ ends on the last row drawn, so the caller steps from there: three rows
    // from y = 100 leave it at 140.
    DrawWrappedNoteText(dc_, text, x_, y_);
}

void NoteWriter::PlainAt(int x, std::string_view text)
{
    g_TablePolices.SelectFont(dc_, kNoteBodyFont);
    dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    DrawWrappedNoteText(dc_, text, x, y_);
}
