#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "tarvane/model/ValPressio.h"

namespace platform {
class DeviceContext;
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
    std::vector<platform::Rect> m_stripCells; // where the c-phi strip's values stand: level lines pass beside them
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
    void DrawColumnEntries(platform::DeviceContext& dc, int i, int x, int w);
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
    void LevelLine(platform::DeviceContext& dc, int x0, int x1, int y) const;

    // Structure sketches.
    void DrawFootingSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawEmbankmentSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawPileSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawStoneColumnSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
    void DrawRigidInclusionSketch(platform::DeviceContext& dc, int x, int y, int w, int h, int xp);
    void DrawPileGroupSketch(platform::DeviceContext& dc, int x, int y, int w, int h);
};

extern CDiagrammeValPressio g_DiagrammeValPressio;
