#include "tarvane/run/ContourPicture.h"

#include "platform/core/UserMessages.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/TextTable.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

ContourRenderer* g_contourRenderer = nullptr;

// Value of row k, entry i of a table, 0 where the table is short (painters and writers never read
// past the end of a record).
double GridValue(const std::vector<std::vector<double>>& table, std::size_t k, std::size_t i)
{
    if (k >= table.size() || i >= table[k].size())
        return 0.0;
    return table[k][i];
}

} // namespace

double ContourBandStep(double largest, int bands)
{
    double s0 = (largest > 0.0 && bands > 0) ? largest / bands : 1.0;
    if (!std::isfinite(s0) || s0 <= 0.0)
        s0 = 1.0;
    double f = 1.0;
    // Bring the mantissa e = f * s0 into [1, 10).
    for (int guard = 0; guard < 700 && f * s0 >= 10.0; ++guard)
        f /= 10.0;
    for (int guard = 0; guard < 700 && f * s0 < 1.0; ++guard)
        f *= 10.0;
    const double e = f * s0;
    const double whole = std::floor(e);
    const double r = (e - whole < 0.5) ? whole + 0.5 : std::ceil(e);
    return r / f;
}

ContourScene BuildContourScene(const CFeuilleResultat& record, const CConfigSortie& config)
{
    ContourScene scene;
    const std::vector<double>* xs = nullptr;
    const std::vector<double>* ys = nullptr;
    const std::vector<std::vector<double>>* table = nullptr;
    double scale = 1.0;
    if (config.g_testKind == 0) {
        xs = &record.vCarteXPressio;
        ys = &record.vCarteYPressio;
        table = record.vvTassementCarteIso.empty() ? &record.vvTassementCartePressio : &record.vvTassementCarteIso;
    } else if (config.g_testKind == 5) {
        xs = &record.vCarteX;
        ys = &record.vCarteY;
        table = &record.vvTassementCarte;
        scale = 100.0; // stored in m, drawn in cm
    }
    const std::size_t nx = xs ? xs->size() : 0;
    const std::size_t ny = ys ? ys->size() : 0;

    double xMin = 100000.0, yMin = 100000.0, vMin = 100000.0;
    double xMax = -100000.0, yMax = -100000.0, vMax = -100000.0;
    scene.x.reserve(nx * ny);
    scene.y.reserve(nx * ny);
    scene.z.reserve(nx * ny);
    for (std::size_t i = 0; i < nx; ++i) {
        for (std::size_t k = 0; k < ny; ++k) {
            const double x = (*xs)[i];
            const double y = (*ys)[k];
            const double v = GridValue(*table, k, i) * scale;
            scene.x.push_back(x);
            scene.y.push_back(y);
            scene.z.push_back(v);
            xMin = std::min(xMin, x); xMax = std::max(xMax, x);
            yMin = std::min(yMin, y); yMax = std::max(yMax, y);
            vMin = std::min(vMin, v); vMax = std::max(vMax, v);
        }
    }
    if (nx >= 2 && ny >= 2) {
        scene.quads.reserve((nx - 1) * (ny - 1) * 4);
        const auto p = [ny](std::size_t i, std::size_t k) { return static_cast<int>(i * ny + k); };
        for (std::size_t i = 0; i + 1 < nx; ++i)
            for (std::size_t k = 1; k < ny; ++k)
                scene.quads.insert(scene.quads.end(), {p(i, k - 1), p(i, k), p(i + 1, k), p(i + 1, k - 1)});
    }
    scene.bounds[0] = xMin; scene.bounds[1] = xMax;
    scene.bounds[2] = yMin; scene.bounds[3] = yMax;
    scene.bounds[4] = vMin; scene.bounds[5] = vMax;

    const int n = config.nIsoSteps;
    const double step = ContourBandStep(record.dTassementMaxCarte, n);
    scene.scalarTop = step * std::max(n, 0);
    if (n >= 1) {
        scene.contourValues.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            scene.contourValues.push_back(i * step);
        for (int j = 0; j < n; ++j)
            scene.colours.push_back(j < static_cast<int>(config.vIsoColourTable.size())
                                        ? config.vIsoColourTable[static_cast<std::size_t>(j)]
                                        : 0x00FFFFFFu);
    }
    return scene;
}

void SetContourRenderer(ContourRenderer* renderer)
{
    g_contourRenderer = renderer;
}

ContourRenderer* GetContourRenderer()
{
    return g_contourRenderer;
}

bool WriteContourPicture(CFeuilleResultat& record, CConfigSortie& config, const std::filesystem::path& path)
{
    // The picture of a previous run must never be shown as the current one: the record names none
    // until this run's is written. The file itself is replaced only by a whole new picture (the
    // renderer saves through a temporary file): a run that cannot write it leaves the older one.
    std::error_code ignored;
    record.sFichierContour.clear();
    record.vValeursContour.clear();
    record.vCouleursContour.clear();
    record.vBandesContour.clear();

    config.BuildIsoColourRamp();
    const ContourScene scene = BuildContourScene(record, config);
    std::string error;
    bool written = false;
    if (g_contourRenderer == nullptr)
        error = GetText(10275);
    else
        written = g_contourRenderer->Render(scene, path, error);
    if (written && !std::filesystem::is_regular_file(path, ignored)) {
        written = false;
        if (error.empty())
            error = path.string();
    }
    if (!written) {
        platform::UserMessage message;
        message.textId = 10273;
        message.text = FormatText(10273, error);
        message.icon = platform::MessageIcon::Warning;
        platform::ShowMessage(message);
        // The pages paint the map from the bands of the computed field, which need no file: a picture
        // that could not be written (a read-only folder) takes nothing from them. A record without
        // bands has no map to show, and its results are not presented (SettlementMapLacksItsData).
        if (g_contourRenderer != nullptr) {
            record.vBandesContour = g_contourRenderer->Bands(scene);
            if (!record.vBandesContour.empty()) {
                record.vValeursContour = scene.contourValues;
                record.vCouleursContour = scene.colours;
            }
        }
        return false;
    }
    record.sFichierContour = path.string();
    record.vValeursContour = scene.contourValues;
    record.vCouleursContour = scene.colours;
    record.vBandesContour = g_contourRenderer->Bands(scene);
    return true;
}
