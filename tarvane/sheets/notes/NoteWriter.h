#pragma once
// The writer toolkit shared by every calculation note: a note is a list of lines drawn from the
// running position (x, y) of its box, which the writer advances in place.
//
//   NoteWriter w(dc, x, y);
//   w.Title(NoteText(35000));                     // font 26 at (x, y), left and top
//   w.Step(20);                                   // y += 20 before a line, 40 before a block
//   w.Plain(NoteText(35008, Kilo(...)));          // one text at (x, y)
//   w.Line().Text("q'0 = ").Greek("g").Text(".D - ").Greek("g").Value("e.Ze = %.3g kPa", q0);
//   w.Line().Text("Ple* = 1 / (1.5 B) ").Integral("D", "D + 1.5 B").Value("Plc*(z).dz = %.3g MPa", ple);
//
// A formula line starts at (x, y) and draws its pieces one after the other at the current position
// (the text alignment that updates it): body text in font entry 27, Greek letters as the Latin letters
// of the Symbol font (entry 33: "d" δ, "b" β, "g" γ, "s" σ, "l" λ, "a" α, "D" Δ, "p" π), integral bounds
// in font entry 9.
//
// A line longer than the room of its box (NoteRoom) wraps: it goes on in a row below, a little to the
// right, and the running y moves down with it, so that the lines after it follow. It breaks at a blank,
// never beside an "=" nor between a number and its unit. No writer tests the bottom of its box: the
// box is drawn round what the note wrote (see NoteBoxBottom).

#include <limits>
#include <string>
#include <string_view>

#include "tarvane/sheets/notes/NoteText.h"

namespace platform {
class DeviceContext;
}

inline constexpr int kNoteTitleFont = 26;
inline constexpr int kNoteBodyFont = 27;
inline constexpr int kNoteItalicFont = 28;
inline constexpr int kNoteSymbolFont = 33;
inline constexpr int kNoteBoundsFont = 9;
inline constexpr int kNoteRowStep = 20;    // the row a wrapped line goes on in
inline constexpr int kNoteWrapIndent = 10; // how far right of its line's start a wrapped row starts

// Where the lines of a note may run: up to `right`, and in the rows that start above `reservedBottom`
// only up to `reservedLeft` (a box beside the note takes the upper right, as the concrete check of a
// pile does). Without a room set, lines run as long as they are.
struct NoteRoom {
    int right = std::numeric_limits<int>::max();
    int reservedLeft = std::numeric_limits<int>::max();
    int reservedBottom = std::numeric_limits<int>::min();

    int RightAt(int y) const { return y < reservedBottom && reservedLeft < right ? reservedLeft : right; }
};

// The room of the lines written while it lives (the box being written, or one of its columns).
class ScopedNoteRoom {
public:
    explicit ScopedNoteRoom(const NoteRoom& room);
    ~ScopedNoteRoom();
    ScopedNoteRoom(const ScopedNoteRoom&) = delete;
    ScopedNoteRoom& operator=(const ScopedNoteRoom&) = delete;

private:
    NoteRoom saved_;
};

const NoteRoom& CurrentNoteRoom();
// The same room ending at `right` (a left column beside another).
NoteRoom NoteRoomEndingAt(int right);

class NoteLine {
public:
    // A line from (x, y); a wrapped row moves y down. With `fromCurrentPosition`, the line goes on from
    // where the last text ended (on row y), its wrapped rows starting from x.
    NoteLine(platform::DeviceContext& dc, int x, int& y, bool fromCurrentPosition = false);
    ~NoteLine(); // back to the alignment left and top, body font
    NoteLine(const NoteLine&) = delete;
    NoteLine& operator=(const NoteLine&) = delete;

    NoteLine& Text(std::string_view text);                    // body font, drawn as it stands
    NoteLine& Greek(std::string_view letters);                // Symbol font for this piece only
    NoteLine& Value(std::string_view format, NoteValue value); // body font, the value filled in
    NoteLine& Values(std::string_view format, NoteValue a, NoteValue b);
    NoteLine& Values(std::string_view format, NoteValue a, NoteValue b, NoteValue c);
    // The integral sign at the current position, 9 units high (font entry 27's height / 1.5), with
    // its bounds in font entry 9 (or the entry given).
    NoteLine& Integral(std::string_view lower, std::string_view upper, int boundsFont = kNoteBoundsFont);
    // A subscript: drawn a third of the body font's height lower, the position then back up.
    NoteLine& Sub(std::string_view text);
    // A root sign of the given index (0: none) over the text, at the current position.
    NoteLine& Root(int index, std::string_view text);
    // Starts the next row of the same formula: y += dy and back to the left edge.
    NoteLine& NewRow(int& y, int dy);

private:
    int Right() const;
    bool AtRowStart() const;
    // Goes on in the next row, a little to the right (further down below an integral's bounds).
    void Wrap();
    // Makes room for a piece `width` wide that cannot be broken: the next row when it does not fit.
    void Fit(int width);
    // Draws a text in the selected font, wrapped at its blanks.
    void Draw(std::string_view text);
    // Draws the text held back (see Text).
    void Flush();

    platform::DeviceContext& dc_;
    int x_;
    int& y_;
    int rowStart_;
    bool integralInRow_ = false;
    std::string heldBack_; // a body text ending in "=", drawn with the value that follows it
};

class NoteWriter {
public:
    // Sets the alignment left and top and the black text colour of every note.
    NoteWriter(platform::DeviceContext& dc, int& x, int& y);

    platform::DeviceContext& dc() { return dc_; }
    int& x() { return x_; }
    int& y() { return y_; }

    void Step(int dy) { y_ += dy; }
    void Title(std::string_view text);                         // font 26 at (x, y)
    void Plain(std::string_view text, int font = kNoteBodyFont); // at (x, y), left and top, wrapped
    void PlainAt(int x, std::string_view text);                // body font at (x, y), wrapped
    NoteLine Line() { return NoteLine(dc_, x_, y_); }
    NoteLine LineAt(int x) { return NoteLine(dc_, x, y_); }
    // The last line going on from where its text ended.
    NoteLine Continued() { return NoteLine(dc_, x_, y_, true); }

private:
    platform::DeviceContext& dc_;
    int& x_;
    int& y_;
};

// Height of the integral signs of the formula lines: |height of font entry 27| / 1.5, truncated.
int NoteIntegralHeight();

// Where a box of a note ends: its own bottom, or below the last line written in it (top y of that
// line), whichever is lower.
int NoteBoxBottom(int boxBottom, int lastLineY);

// Draws a text from (x, y) in the selected font and alignment (left and top), wrapped at its blanks to
// the current room (rows kNoteRowStep apart, the later ones kNoteWrapIndent to the right); y is left
// at the last row. Returns the number of rows drawn.
int DrawWrappedNoteText(platform::DeviceContext& dc, std::string_view text, int x, int& y);
