#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx/Colour.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "tarvane/drawing/LabelPlacer.h"
#include "tarvane/model/ValPressio.h"

namespace platform {
class DeviceContext;
}
namespace sketch {
struct ReachStyle;
}

// One plotted point of the data sketch: its sounding depth and value and where the last drawing put it.
// Series kinds: 0 the first value column, 1 the second, 2 the fifth (pile groups and single piles on
// pressuremeter data), 3 E = EM / alpha of the rigid inclusions' second sounding.
struct CPointCroquis {
    double depth = 0.0; // m
    int kind = 0;
    double value = 0.0;
    int x = 0;
    int y = 0;

    // The marker: a square (kind 0), a disc (1 and 3) or a cross (2), red and larger when highlighted.
    void Draw(platform::DeviceContext& dc, bool highlighted) const;
};

// The data sketch: the picture of the current project's input (depth axis, soil marks, the current
// sounding on a logarithmic value axis with its value columns, and the structure), drawn into a box of
// any device context. It keeps the geometry of its last drawing so that the view can map a mouse position
// to a depth and hit-test the items drawn (CSelectionCroquis::HitTest).
//
// Every painter here follows one guard policy: a zero depth extent, an empty sounding, a single-value
// scale, an index outside a list or a non-finite value draws nothing (or "-") for that element and the
// rest of the sketch stays; nothing throws, divides by zero or reads past the end of a list.
//
// The sketch reads the current project (the g_ names); make another project current
// (ScopedCurrentProject) to draw it.
class CDiagrammeValPressio {
public:
    CDiagrammeValPressio();
    virtual ~CDiagrammeValPressio() = default;

    // The sketch of the current sounding and structure into the box (x, y, w, h). Always true.
    bool DrawDataSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    // The oedometric data set's layer table (test kind 5) into the box. Always true.
    bool DrawOedoSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    // The one the current test kind calls for.
    bool DrawSketch(platform::DeviceContext& dc, int x, int y, int w, int h);

    // Depth (m) to y on the last drawing, clamped at the top edge; the top edge when the depth extent is
    // empty. And back, unclamped (the top depth when the plot has no height).
    int DepthToScreen(double depth) const;
    double ScreenToDepth(int y) const;
    // x of a value on the logarithmic value axis (0.1 at the left edge, m_valueMax at the right).
    int ValueToX(double value) const;

    // What the last drawing drew, for the hit test: the structure's hit kind (0 none, 2 footing or
    // embankment, 4 piles, 5 stone columns, 6 rigid inclusions, 7 pile group, 9 single pile) and its
    // rectangle, and the water-table marks with their level and anchor x.
    int m_drawnStructureKind = 0;
    platform::Rect m_drawnStructureRect;
    bool m_projectWaterMarkDrawn = false;
    platform::Point m_projectWaterMark; // (plot left, y of the level)
    bool m_oedoWaterMarkDrawn = false;
    platform::Point m_oedoWaterMark;    // (table right edge, y of the level)

    int m_testKind = 0;
    int m_secondCount = 0;
    std::array<std::vector<CPointCroquis>, 3> m_secondSeries;
    int m_pointCount = 0;
    std::array<std::vector<CPointCroquis>, 3> m_series;
    CValPressio m_sounding;       // working copy of the current sounding
    int m_storeKind = -1;         // the sounding store it was copied from; -1 none
    bool m_soundingAsStored = false; // its points are the store's, one for one
    CValPressio m_secondSounding; // with the load-transfer platform's values (rigid inclusions)
    int m_layerCount = 0;
    std::vector<platform::Rect> m_layerRects; // oedometric layer rows, for the hit test
    // Where the values of the c-phi strip and of the value columns and the category names stand: level
    // lines pass beside them.
    std::vector<platform::Rect> m_stripCells;
    int m_plotLeft = 0;
    int m_plotTop = 0;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    double m_topDepth = 0.0;    // m, never positive
    double m_bottomDepth = 0.0; // m
    double m_valueMax = 0.4;

private:
    struct Fonts {
        int a, b, c, d, e, f, g, h;
    };
    Fonts m_fonts{};

    void ForgetLastDrawing();
    void ChooseWorkingSounding();
    void ComputeExtents();
    void RecordStructure(int kind, const platform::Rect& rect);

    // Part of the sounding plot (curves, value columns, legend).
    void DrawColumnFrames(platform::DeviceContext& dc);
    void DrawTitleAndLegend(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawSecondSounding(platform::DeviceContext& dc);
    void DrawSoundingCurves(platform::DeviceContext& dc, int x, int w);
    // The store's point that shown point `i` of the working sounding is, by depth and by the value of
    // `column`: itself while the working copy is the store's one for one; otherwise (the rigid inclusions'
    // platform values put in place of the soil's between its depths) the store's point at the same depth
    // with the same value; -1 for a point the store does not hold.
    int StoredPoint(int i, int column) const;
    // The value-column entries of the first `count` points, as many as stand apart, and the categories.
    void DrawColumns(platform::DeviceContext& dc, int count, int x, int w);
    // Of point i: where its value entries stand (their cells together; nothing when it has none), its
    // category (at the first point of its run), or its value entries.
    enum class ColumnPass { Measure, Categories, Values };
    std::optional<platform::Rect> DrawColumnEntries(platform::DeviceContext& dc, int i, int x, int w, ColumnPass pass);
    std::vector<std::optional<std::string>> m_categoryNames; // each point's category, once named
    void DrawCPhiStrip(platform::DeviceContext& dc);
    void DrawImprovedValues(platform::DeviceContext& dc);
    // The depth labels beside the axis, and the place of the extrapolated values' caption (the sketch's
    // frame at frameLeft).
    struct DepthLabel {
        int y;
        std::string text;
        platform::Size size;
    };
    void DrawDepthLabels(platform::DeviceContext& dc, int frameLeft);
    void PlaceExtrapolatedCaption(platform::DeviceContext& dc, const std::vector<DepthLabel>& labels, int frameLeft);
    int m_extrapolatedCaptionFoot = 0; // x of the foot of the extrapolated values' caption
    // The depth of the ground level the sketch marks, and the level from which the sounding's
    // values are extrapolated (none when no point was added).
    double GroundLevelDepth() const;
    std::optional<double> ExtrapolatedFromDepth() const;
    // Where the captions of the ground level and of the extrapolated values stand in the margin.
    std::vector<platform::Rect> SiteCaptionCells(platform::DeviceContext& dc);
    // The water table, the ground level and the soft layer beside the depth axis; their captions stay
    // right of the sketch's frame at frameLeft.
    void DrawSiteMarks(platform::DeviceContext& dc, int frameLeft);

    // A level line across the sketch from x0 to x1 at y, in the pen selected, broken where it would run
    // through a value of the c-phi strip.
    void LevelLine(platform::DeviceContext& dc, int x0, int x1, int y);
    // A text of the value columns that level lines pass beside: one through its letters, not one along its
    // cell's top or bottom edge.
    void KeepLevelsOff(const platform::Rect& cell) { m_stripCells.push_back({cell.left, cell.top + 2, cell.right, cell.bottom - 2}); }

    // The value labels of the plot. Each curve's points are labelled with their values; a label stands
    // beside its point, clear of every curve, marker, line and text drawn in the plot and of the other
    // labels. Where they cannot all stand so, fewer are shown: each curve's first and last point's
    // always (and the "-" of a point without a value), then those of the points in the zones whose
    // values the calculation takes, then as many others as stand clear, from the top down.
    struct ValueLabel {
        const char* format; // of the value
        double value;
        int column;       // the value column of the working sounding the point shows; 0 none
        int index;        // of the point on its curve
        std::string text; // once written: the value, and on a probabilistic run its standard deviation
        int font;         // font entry
        int colour;       // colour entry
        platform::Point at;
        bool right;    // beside its point on the right, not the left, on an empty plot
        double depth;  // m
        int curve;     // which curve of the plot its point is on
        bool mustShow; // the first or last point of its curve, or a point without a value
        int order;
        // A value the sketch works out between two points of the sounding (where the inclusions' platform
        // meets the soil's sounding), not one of its points: where it has no room it is left out without
        // a word.
        bool between = false;
    };
    std::vector<ValueLabel> m_valueLabels;
    std::optional<LabelPlacer> m_plotLabels; // what the plot holds so far, from the curves on
    // m: top and bottom of each zone whose values the calculation takes, as the sketch marks them (the
    // averaging zones of a bearing capacity, the columns' length)
    std::vector<std::pair<double, double>> m_usedZones;
    // Whether a plotted point of a curve gets a label to place: not one drawn where the point before it on
    // its curve is (thousands of points down a plot a few hundred units high), unless it must show.
    // A point drawn where the one before it is with another value leaves that value out.
    bool TakesValueLabel(const CPointCroquis& point, int curve, bool mustShow);
    // Whether the point is drawn where the one before it on its curve is.
    bool DrawnAgain(const CPointCroquis& point, int curve) const;
    // A plotted point of a curve, point `index` of it: its marker kept clear, and its label (its value in
    // `format`; where it shows column `column` of the working sounding, on a probabilistic run, with its
    // standard deviation) to place with the others, at best 3 units left of the point (right of it with
    // `right`) with its foot on the point's level (below it at the plot's top).
    void AddValueLabel(const CPointCroquis& point, const char* format, int column, int index, int font, int colour, int curve,
                       bool mustShow, bool right = false);
    // A plotted point's marker (its square or disc 2 units about the point, with its outline), which the
    // value labels keep clear of.
    void KeepMarker(const CPointCroquis& point);
    const std::string& ValueLabelText(ValueLabel& label) const;
    // The curves of the inclusions' platform sounding are numbered from here (10 + the series kind), those
    // of the stone columns' improved values from kImprovedCurves (20 + the value column); the soil's below.
    static constexpr int kPlatformCurves = 10;
    static constexpr int kImprovedCurves = 20;
    // The label of a platform point that is the soil's point (its value at its place) takes the soil's
    // label's text, which the placer then writes once.
    void SaySoilValuesOnThePlatformAlike();
    void PlaceValueLabels(platform::DeviceContext& dc);
    // Whether the drawing leaves out values that had no room: a dense sounding, which the sketch then
    // says under its plot (DrawValuesLeftOutNote).
    bool m_valuesLeftOut = false;
    // The cell of the text the legend writes under the plot where its rows are full (a probabilistic
    // run's "Valeur (écart type)"), which the note then follows.
    std::optional<platform::Rect> m_footText;
    void DrawValuesLeftOutNote(platform::DeviceContext& dc);
    platform::Rect m_frame; // the box of the last drawing
    void DrawValueLabel(platform::DeviceContext& dc, const ValueLabel& label, const LabelPlacer::Placed& placed);
    // A stroke drawn in the plot, that the value labels stay off.
    void PlotLine(platform::DeviceContext& dc, int x1, int y1, int x2, int y2);
    // A text the plot writes of the line or point from `from` to `to` at a place of its own, (x, y) in the
    // device context's font, colour and alignment. Inside the plot it is placed with the value labels,
    // once every stroke is drawn: at its own place where that stands clear, else at the clear place
    // nearest its anchor (tied to it beyond a label's height), so that it never stands on another text
    // of the plot or on a curve; said once where another text says the same of a like anchor. Outside
    // the plot it is written at once at its place, which the value labels keep clear.
    void PlotText(platform::DeviceContext& dc, int x, int y, std::string_view text, platform::Point from, platform::Point to);
    struct PlotTextLabel {
        std::string text;
        platform::Font font;
        platform::Colour colour;
        platform::Rect own; // its cell at its own place
        platform::Point from, to;
    };
    std::vector<PlotTextLabel> m_plotTexts; // those to place with the value labels
    void PlacePlotTexts(platform::DeviceContext& dc);
    // A caption in the turned font selected, read upwards from its foot at (x, y), of the line from `from`
    // to `to` (an arrow along an interval): in the plot, beside its line where it stands clear of the
    // curves and texts there.
    void CaptionUp(platform::DeviceContext& dc, int x, int y, const std::string& text, platform::Point from, platform::Point to);
    // The depth of a level line drawn from the plot's left edge to lineEnd at y, written from x with its
    // foot on the line: under it where it would rise above the plot into the value axis' labels, further
    // along it where a curve, a marker or a text of the plot is in the way. From then on the line is kept
    // clear of the plot's labels.
    void LevelText(platform::DeviceContext& dc, int x, int y, std::string_view text, int lineEnd);
    // The depth a rule reaches: an arrow at x from yFrom down to the depth's level yTo, the level line
    // from the plot's left edge, the depth written on it and the caption left of the arrow's start.
    void DrawDepthReach(platform::DeviceContext& dc, const sketch::ReachStyle& style, int x, int yFrom, int yTo, std::string_view depth,
                        std::string_view caption, int fontDepth, int fontCaption);

    // Structure sketches.
    void DrawFootingSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawEmbankmentSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawPileSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawStoneColumnSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawRigidInclusionSketch(platform::DeviceContext& dc, int x, int y, int w, int h, int xp);
    void DrawPileGroupSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
};

extern CDiagrammeValPressio g_DiagrammeValPressio;
