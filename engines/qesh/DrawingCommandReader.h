#pragma once
// Reading the drawing-command language: a keyword line followed by one line per argument,
// building pages of drawing items (lines, rectangles, ellipses, texts, images) for the
// result viewer. The engine writes these files (DrawingCommands.h); this is the one reader,
// headless, that the viewer draws from.
//
//   qesh::DrawingStore store;                       // fonts and transform shared by both files
//   qesh::DrawingReadResult r = qesh::ReadDrawingCommands(text, 0, store);
//   if (!r.ok) show(r.message);                     // empty message: fail without a message
//
// Coordinates: device pixels of a page 830 wide, y downward; commands ending in "_W" take world
// coordinates mapped by the transform CRepere (COORDONNEES: world window and y flip; FENETRE:
// device window), which lives for the whole run: the results file starts with the transform
// the data file left. Lines are clipped to the device window. Limits: 5 pages a file, fewer
// than 120000 items a page, 100 fonts in the shared table.
//
// Defined answers where the classic viewer had none: a sixth CLEARSCREEN, a 101st font, a
// world window of zero width or height, a device window with x1 > x2 or y1 > y2, and a "_W"
// command before any COORDONNEES and FENETRE of the run fail the load with a message;
// ROTATION_TEXTE before any SETFONT only sets the angle that the next SETFONT takes; a line
// or text before any current point is not stored (the point is then set); a horizontal
// segment lying above or below the window is dropped.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qesh {

// World-to-device transform of the drawing commands.
class CRepere {
public:
    // Device window (x1 <= x2, y1 <= y2) and world window (X1 != X2, Y1 != Y2; flip turns the
    // world y axis upward).
    void SetDevice(int x1, int y1, int x2, int y2);
    void SetWorld(bool flip, double x1, double y1, double x2, double y2);
    bool HasDevice() const { return hasDevice_; }
    bool HasWorld() const { return hasWorld_; }
    bool Ready() const { return hasDevice_ && hasWorld_; }

    // World to device, truncated toward zero.
    void ToDevice(double X, double Y, int& x, int& y) const;
    bool Visible(long long x, long long y) const { return x1_ <= x && x <= x2_ && y1_ <= y && y <= y2_; }
    // Clips a segment to the device window (classic rule); false when it is dropped.
    bool Clip(int& xa, int& ya, int& xb, int& yb) const;

    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    double X1_ = 0, Y1_ = 0, X2_ = 1, Y2_ = 1;
    bool flip_ = false;
    bool hasDevice_ = false;
    bool hasWorld_ = false;
};

struct DrawingFont {
    std::string face;  // compared exactly, case-sensitive
    int width = 0;     // 0: the default width for the height
    int height = 0;
    bool bold = false;
    int angle = 0;  // tenths of a degree
    bool operator==(const DrawingFont&) const = default;
};

enum class DrawingItemKind { Line, Rectangle, Ellipse, Text, Image };

struct DrawingItem {
    DrawingItemKind kind = DrawingItemKind::Line;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    int colour = 0;      // Windows colour value (red + 256 green + 65536 blue): lines and texts
    int style = 65535;   // line style code
    int font = -1;       // texts: index in the font table
    std::string text;    // texts: the text; images: the bitmap file name
};

constexpr int kDrawingPages = 5;
constexpr std::size_t kDrawingItemsPerPage = 120000;
constexpr std::size_t kDrawingFonts = 100;

struct DrawingFile {
    int pageCount = 0;  // pages opened by CLEARSCREEN
    std::array<std::vector<DrawingItem>, kDrawingPages> pages;
};

// What the viewer keeps of its two figures: file index 0 (data) and 1 (results).
struct DrawingStore {
    CRepere repere;
    std::vector<DrawingFont> fonts;
    std::array<DrawingFile, 2> files;
};

struct DrawingReadResult {
    bool ok = true;
    std::string message;  // to show the user; may be empty on failure
    // Where a refusal was found: the line (from 1) and its text without the blanks around it, its
    // control characters written out; 0 when no line is at fault (an empty file).
    int line = 0;
    std::string lineText;
};

// Reads one file's text into store.files[fileIndex] (its items are discarded first).
DrawingReadResult ReadDrawingCommands(std::string_view text, int fileIndex, DrawingStore& store);

// The line rules of the reader: reads the next line of text from pos and trims it (text mode
// removes one leading blank only). False at the end, and for a blank or empty line other than
// exactly two blanks (which is skipped); line is then left as it was.
bool ReadTokenLine(std::string_view text, std::size_t& pos, std::string& line, bool textMode);

}  // namespace qesh
