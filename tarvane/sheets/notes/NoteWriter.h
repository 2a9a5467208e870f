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
// in font entry 9. No writer tests the bottom of its box: a long note runs on past it.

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

class NoteLine {
public:
    NoteLine(platform::DeviceContext& dc, int x, int y);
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
    platform::DeviceContext& dc_;
    int x_;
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
    void Plain(std::string_view text, int font = kNoteBodyFont); // at (x, y), left and top
    void PlainAt(int x, std::string_view text);                // body font at (x, y)
    NoteLine Line() { return NoteLine(dc_, x_, y_); }
    NoteLine LineAt(int x) { return NoteLine(dc_, x, y_); }

private:
    platform::DeviceContext& dc_;
    int& x_;
    int& y_;
};

// Height of the integral signs of the formula lines: |height of font entry 27| / 1.5, truncated.
int NoteIntegralHeight();
