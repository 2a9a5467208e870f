// The sketch hit test: which item of the last drawing of the data sketch lies under the mouse.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>

#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/model/Geometry.h"

using namespace sketch;

namespace {

// All four edges count as inside.
bool Inside(const platform::Rect& r, int x, int y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Integer part of the distance, from the squared distance formed in integers.
int Distance(int x, int y, const CPointCroquis& p)
{
    // Widened before subtracting, so that neither the difference nor its square overflows an int.
    const long long dx = static_cast<long long>(x) - p.x;
    const long long dy = static_cast<long long>(y) - p.y;
    // Dropping the fraction does not change a test against a whole number: 4.9 becomes 4 and
    // passes "< 5", while offsets of 3 and 4 give 5 and fail.
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

} // namespace

// The first match wins: layers or points, then the structure, then the water marks. Small points
// thus stay reachable under the structure's rectangle. m_index is set only for kinds 1 and 8 and
// otherwise keeps its old value.
bool CSelectionCroquis::HitTest(int x, int y)
{
    const CDiagrammeValPressio& sketch = g_DiagrammeValPressio;
    if (ResultsShown()) {
        m_kind = 0;
        return false;
    }
    if (TestKind() == 5) {
        const int layers = std::min<int>(sketch.m_layerCount, static_cast<int>(sketch.m_layerRects.size()));
        for (int i = 0; i < layers; ++i)
            if (Inside(sketch.m_layerRects[i], x, y)) {
                m_kind = 8;
                m_index = i;
                return true;
            }
    } else {
        // One index serves both curves, so the count is held to the shorter of them.
        const int count = std::min({sketch.m_pointCount, static_cast<int>(sketch.m_series[0].size()),
                                    static_cast<int>(sketch.m_series[1].size())});
        for (int i = 0; i < count; ++i)
            if (Distance(x, y, sketch.m_series[0][i]) < 5 || Distance(x, y, sketch.m_series[1][i]) < 5) {
                m_kind = 1;
                m_index = i;
                return true;
            }
    }
    if (sketch.m_drawnStructureKind != 0 && Inside(sketch.m_drawnStructureRect, x, y)) {
        m_kind = sketch.m_drawnStructureKind;
        return true;
    }
    const IntPoint p{x, y};
    if (sketch.m_projectWaterMarkDrawn) {
        const auto [L, Y] = sketch.m_projectWaterMark;
        // The mark is two strokes, 30 to the left and then 15 up; the other mark is its mirror
        // image to the right.
        if (IsPointNearSegment(p, {L, Y}, {L - 30, Y}, 5.0) || IsPointNearSegment(p, {L - 30, Y}, {L - 30, Y - 15}, 5.0)) {
            m_kind = 3;
            return true;
        }
    }
    if (sketch.m_oedoWaterMarkDrawn) {
        const auto [X, Y] = sketch.m_oedoWaterMark;
        if (IsPointNearSegment(p, {X, Y}, {X + 30, Y}, 5.0) || IsPointNearSegment(p, {X + 30, Y}, {X + 30, Y - 15}, 5.0)) {
            m_kind = 3;
            return true;
        }
    }
    m_kind = 0;
    return false;
}
