#include "tarvane/dialogs/foundation/Vue3DScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/Torseur.h"

double WheelFieldOfView(double fieldOfView, int delta)
{
    double fov = fieldOfView - delta / 25.0;
    if (fov >= 180.0)
        fov = 179.0;
    if (fov <= 0.0)
        fov = 0.1;
    return fov;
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
