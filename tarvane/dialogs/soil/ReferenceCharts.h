#pragma once
// The reference charts shown beside the input dialogs: the conventional soil classification, the
// rheological factor alpha, the reduction coefficients rho_p and rho_s, the Em/qc correlation
// coefficients, and the picture of the angles of an inclined pile. Each table is a layout computed
// from the frame's pixel size (lines and text anchors, so that tests check the geometry), then painted
// through a device context. Greek letters are real characters.
//
//   const ChartLayout chart = ClassificationChart(w, h);
//   PaintChart(dc, chart);

#include <string>
#include <vector>

namespace platform {
class DeviceContext;
}

struct ChartLine {
    int x1, y1, x2, y2;
    friend bool operator==(const ChartLine&, const ChartLine&) = default;
};

enum class ChartFont {
    Header,    // Arial 15, weight 800
    Body,      // Arial 14, weight 700
    Small,     // the dialogs' own small sans-serif face
    Greek,     // Arial 15, weight 400: the alpha of the alpha chart
    Subscript, // Arial 11, weight 700: the p and s after rho
};

struct ChartText {
    int x = 0, y = 0;      // the middle of the text's top edge when centred, else its top-left corner
    std::string text;
    bool centred = true;
    ChartFont font = ChartFont::Body;
    // A rho with its subscript: drawn from (x, y) on a common bottom line, x the start of the rho.
    std::string subscript;
};

struct ChartLayout {
    int width = 0, height = 0;
    std::vector<ChartLine> lines;
    std::vector<ChartText> texts;
};

// Conventional classification of soils: five families and their classes, with the limit pressure
// and cone resistance ranges that define each (frame W x H pixels).
ChartLayout ClassificationChart(int w, int h);
// The rheological factor alpha by soil family and state, and for rock: fixed pixel positions.
ChartLayout AlphaChart(int w, int h);
// The reduction coefficients rho_p and rho_s for four cases and two kinds.
ChartLayout ReductionChart(int w, int h);
// The Em/qc correlation coefficients by soil.
ChartLayout EmQcChart(int w, int h);

// The white frame with its black border, the lines and the texts.
void PaintChart(platform::DeviceContext& dc, const ChartLayout& chart);
// The angles of an inclined pile: theta between the downward vertical and the pile axis u in the
// X-Z plane, beta between the horizontal and w in the X-Y plane (263 x 138 pixels, cut by a smaller
// frame).
void PaintAnglePicture(platform::DeviceContext& dc, int w, int h);
