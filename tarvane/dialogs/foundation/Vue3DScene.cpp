#include "tarvane/dialogs/foundation/Vue3DScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/Torseur.h"

namespace {
constexpr double kDegrees = 3.141592653589793 / 180.0;
// What one notch of the wheel scales the picture by.
constexpr double kZoomPerNotch = 1.2;
} // namespace

double WheelFieldOfView(double fieldOfView, int delta)
{
    // The half-width the view shows at the eye's distance, tan(fov/2), scaled by the same ratio at
    // every notch: a fixed step of degrees made the last notches before 0 jump several times closer
    // (6.4 to 1.6 degrees is four times), past the group into its cap.
    const double notches = delta / 120.0;
    const double half = std::tan(std::clamp(fieldOfView, 0.1, 179.0) / 2.0 * kDegrees) * std::pow(kZoomPerNotch, -notches);
    return std::clamp(2.0 * std::atan(half) / kDegrees, 0.1, 179.0);
}

double FittedFieldOfView(const CGroupePieux& group, double distance)
{
    // The axes drawn reach SceneAxisLength from the cap's centre, which the eye looks at: a little
    // more than that above and below it holds the axes and the piles hanging from the cap.
    if (!(distance > 0.0))
        return 40.0;
    const double half = 1.1 * SceneAxisLength(group);
    if (!(half > 0.0))
        return 40.0;
    return std::clamp(2.0 * std::atan(half / distance) / kDegrees, 1.0, 120.0);
}

void TurnView(double rotZAtStart, double rotXAtStart, int dx, int dy, double& rotZ, double& rotX)
{
    rotZ = rotZAtStart - dx / 100.0;
    rotX = rotXAtStart + dy / 100.0;
}

void ShiftView(double panXAtStart, double panZAtStart, int dx, int dy, double& panX, double& panZ)
{
    panZ = panZAtStart + dy / 20.0;
    panX = panXAtStart + dx / 20.0;
}

View3DProjection ComputeProjection(int width, int height, double fieldOfView, bool orthographic, double distance)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    View3DProjection p;
    p.orthographic = orthographic;
    p.fieldOfView = fieldOfView;
    p.aspect = static_cast<float>(width) / static_cast<float>(height);
    p.halfWidth = std::tan(fieldOfView / 2.0 * 3.141592653589793 / 180.0) * distance;
    p.halfHeight = p.halfWidth * height / width;
    return p;
}

double SceneAxisLength(const CGroupePieux& group)
{
    const double a = group.dBSemelle / 2;
    const double b = group.dLSemelle / 2;
    double f = group.CapIsCircular() ? a : std::max(a, b);
    const int piles = std::min(group.nNbPieux, static_cast<int>(group.vPieux.size()));
    for (int i = 0; i < piles; ++i) {
        const CFondationProf& pile = group.vPieux[i];
        f = std::max(f, pile.dLongueur);
        if (pile.nTypeSection == 1)
            f = std::max(f, pile.GetWidthAtDepth(pile.dProfBase - pile.dLongueur) / 2);
    }
    return 1.2 * f;
}

LoadArrowScale ComputeLoadArrowScale(const CTorseur& load, double axisLength)
{
    const double W = 1.5 * axisLength;
    LoadArrowScale s;
    s.headSize = W / 30;
    if (W > 0)
        s.forcePerMetre = std::max({std::fabs(load.dFx), std::fabs(load.dFy), std::fabs(load.dFz)}) / W;
    return s;
}

std::vector<std::string> LoadCaseEntries(const CGroupePieux& group, int standard)
{
    std::vector<std::string> entries{GetText(2657)};
    for (int k = 0; k < group.GetLoadCaseCount(); ++k) {
        std::string entry = platform::StringPrintf("%d-", k + 1);
        const int code = k < static_cast<int>(group.vnSituation.size()) ? group.vnSituation[k] : -1;
        if (code >= 0 && code <= 5)
            entry += GetText(standard == 10 ? TextIdRange(32086, 6) + code : TextIdRange(32022, 6) + code);
        entries.push_back(entry);
    }
    return entries;
}
