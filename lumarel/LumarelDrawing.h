#pragma once
// What the consolidation program draws besides its pages: the program-wide pens, brushes and
// fonts, the soil hatches, the layer profile with its water table (input sketch and data page),
// the soil table, the load-case descriptions and figures, and the hit test of the sketch.
#include "lumarel/LabelLayout.h"
#include "platform/gfx/DeviceContext.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lumarel {

class CCasCharge;
class CCouches;
class CSousCouches;
class CSolsTassement;
class CDonneesSite;
struct LumarelStudy;

// The program-wide pens, brushes and fonts, made once and only selected for each item drawn.
// σ, Δ and ∞ are written as real characters in the plain faces.
class CRessourcesDessin {
public:
    static constexpr int kPatternCount = 17;  // soil patterns 0..16

    static const CRessourcesDessin& Get();

    platform::Pen blackPen, thickBlackPen, greyPen, greyDashedPen, redPen, redDashedPen, thickRedPen, nullPen,
        bluePen, blueDashedPen, thickBluePen;
    platform::Brush whiteBrush, nullBrush, blackBrush, blueBrush;
    platform::Font titleFont, smallBoldFont, tinyFont, headingFont, underlinedBoldFont, textFont, smallFont,
        smallVerticalFont, microFont, bigTitleFont, tableFont, italicUnderlinedFont, verticalItalicFont,
        secondSmallBoldFont;
    platform::Colour textColour, blueColour, greyColour;
    // The graduations and marks of the profile and time pages: darker than the grey of their
    // lines, so that they read on paper.
    platform::Colour labelColour;

    // The soil hatch of a pattern index, normal or highlighted; an index outside 0..16 draws as 0.
    const platform::Brush& SoilBrush(int pattern, bool highlighted) const;
    // The 8 rows of a pattern, bit 7 the leftmost pixel.
    static std::array<unsigned char, 8> PatternRows(int pattern);

private:
    CRessourcesDessin();
    std::array<platform::Brush, kPatternCount> normal_, highlighted_;
};

// What the mouse is over on the input sketch.
struct HitResult {
    enum Kind { kNothing = 0, kInterface = 1, kSoilArea = 2, kWaterTable = 3 };
    int kind = kNothing;
    int index = -1;
    friend bool operator==(const HitResult&, const HitResult&) = default;
};

// The frame of a drawn layer profile: the altitude range drawn between its top and bottom.
class CCadreProfil {
public:
    int left = 0, top = 0, right = 0, bottom = 0;
    double zMin = 0.0, zMax = 1.0;

    double PixelToAltitude(int y) const;
    int AltitudeToPixel(double z) const;
    // Bottom-left and top-right corners.
    void GetCorners(platform::Point& bottomLeft, platform::Point& topRight) const;
};

// A label placed by a layout: its text drawn at `at` with the alignment `align`, joined by a leader
// from `leaderFrom` to `leaderTo` to what it names when the layout moved it off its place.
struct PlacedLabel {
    bool shown = false;
    std::string text;
    platform::Point at;
    unsigned align = 0;
    bool leader = false;
    platform::Point leaderFrom, leaderTo;
};

// Where each sub-layer was drawn, for the hit test, and where the water table's label goes.
struct DrawnProfile {
    CCadreProfil frame;
    std::vector<platform::Rect> subLayerRects;
    bool drawn = false;
    PlacedLabel waterLabel;
};

struct ProfileStyle {
    HitResult highlight;         // item under the mouse
    int selectedSoil = -1;       // soil selected in the material window: its hatch highlighted
    bool showSubLayerInfo = true;
};

// The layer profile of a study in the box (x, y, w, h): bands of layers with their sub-layers
// hatched with their soils, interface altitudes and depths, the bottom drainage. The labels keep
// clear of the hatching, its lines and each other: the altitudes on the left, moved apart where they
// would run into each other (each then joined to its line), the water table's among them when the
// water lies in the soil; a layer's name in its band, in the first of its sub-layers (cut by the
// water line) that holds it, else beside the column on its right, tied to the band by a leader (the
// column narrower by the room it takes). A label that finds no room even so is left out, and a note
// under the column says how many were.
DrawnProfile DrawProfile(platform::DeviceContext& dc, const CCouches& layers, const CSousCouches& subLayers,
                         const CSolsTassement& soils, const CDonneesSite& site, int x, int y, int w, int h,
                         const ProfileStyle& style = {});
// The water-table line over a drawn profile, with its label where DrawProfile placed it: over the
// column where no soil is under it (the water at or above the ground), else among the altitudes.
void DrawWaterTable(platform::DeviceContext& dc, const CDonneesSite& site, const DrawnProfile& profile,
                    bool highlighted);
// The soil table from (x, y); returns its bottom.
int DrawSoilTable(platform::DeviceContext& dc, const CSolsTassement& soils, int x, int y, int selectedSoil = -1);
// A horizontal line at each sub-layer bottom across a figure box.
void DrawBottomLines(platform::DeviceContext& dc, const CSousCouches& subLayers, int x, int y, int w, int h,
                     double zRef, double scale);
// The description lines of a load case in the box at (x, y), 15 units apart: its name (on the lines the
// box has left, ended with an ellipsis where they do not hold it), then what the case does; returns the
// height used.
int DrawDescription(platform::DeviceContext& dc, const CCasCharge& loadCase, int x, int y, int w, int h);
// What a page draws where its figures go, that their labels keep clear of: its lines (an axis, a
// curve) and the lines down the figure (an axis) that the calculation points' labels keep on one side
// of. The figures add their own lines and labels, for what the page draws after them.
struct FigureSurroundings {
    LabelObstacles obstacles;
    std::vector<int> verticals;
};

// The figures of load cases drawn over each other in the box (x, y, w, h) around the ground at
// mid-height, in their order; `scale` is in logical units per metre. `water` carries the water
// altitude from one case to the next. A trapezoidal fill marks the calculation points the run
// computes: those of `computed` (the study's first trapezoidal fill, FirstTrapezoidalFill), with the
// first trapezoidal fill drawn; none when it is null. Every figure's shapes are drawn before the
// labels, which stand clear of them, of each other and of `around`, each at the first of its places
// that is (the crest's width over the crest, the height beside a slope, the thickness of a fill
// within it, a water level over its line); a label that finds none moves from them, as little as
// takes it clear, tied to what it names by a leader; one that finds no such place within reach is left
// out. Returns the number left out, for the page to say.
int DrawFigures(platform::DeviceContext& dc, const std::vector<const CCasCharge*>& cases, int x, int y, int w, int h,
                double groundAltitude, double scale, double& water, const CCasCharge* computed,
                FigureSurroundings* around);
// The figure of one load case, as DrawFigures draws it alone.
int DrawFigure(platform::DeviceContext& dc, const CCasCharge& loadCase, int x, int y, int w, int h,
               double groundAltitude, double scale, double& water, const CCasCharge* computed);
// The small figure of a load case for the data page's case boxes, about the ground at
// `groundAltitude`; a change of the water table shows the level `waterBefore` it changes. Returns
// the labels left out.
int DrawCaseSketch(platform::DeviceContext& dc, const CCasCharge& loadCase, int x, int y, int w, int h,
                   const CCasCharge* computed, double groundAltitude, double waterBefore);

// The hit test of the input sketch at a logical point: lines within 4 units (ground and
// interfaces before the water table), then the soil areas.
HitResult HitTestProfile(const DrawnProfile& profile, const CSousCouches& subLayers, const CDonneesSite& site,
                         int x, int y);

// The input sketch: the profile in a box of 500 × 600 placed by the view's rule, then the water
// table. `panelWidth` is the input panel's width.
DrawnProfile DrawInputSketch(platform::DeviceContext& dc, const LumarelStudy& study, int clientWidth, int panelWidth,
                             int panX, int panY, const ProfileStyle& style);

}  // namespace lumarel
