// The VTK contour module: the band polygons by VTK's banded contour filter, painted on an off-screen Qt
// image and encoded as BMP. Built as a module of its own, loaded by VtkContourRenderer when a run
// first draws a contour, so that programs and runs that draw none never load VTK or Qt's GUI
// libraries. It writes no file: the caller saves the bytes.

#include "tarvane/run/VtkContourRenderer.h"

// Qt before Xlib, whose macros (Bool, Status, CursorShape) break Qt's headers.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QBuffer>
#include <QByteArray>
#include <QPolygonF>

#include <vtkActor.h>
#include <vtkBMPWriter.h>
#include <vtkUnsignedCharArray.h>
#include <vtkBandedPolyDataContourFilter.h>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkIdList.h>
#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkWindowToImageFilter.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// What the banded filter is given. VTK's filter writes past its own arrays on a value that is not a
// number, so the field is made one it handles, whatever the calculation left in it: the band values
// are the finite ones a float can hold, in increasing order, each once (a band of no width has no
// place); a settlement below the first value (a heave) counts as the first value and one above the
// top of the scale as the top, which paints them in the first and last bands as the legend shows
// them; a node whose place or settlement is not a number leaves every cell that uses it unpainted.
struct BandInput {
    std::vector<double> levels;   // band values, increasing
    std::vector<bool> usable;     // per point
    std::vector<double> value;    // per point, within [levels.front(), top]
    std::vector<vtkIdType> quads; // the cells whose four corners are usable
    double bounds[6] = {0, 0, 0, 0, 0, 0};
};

bool Representable(double v)
{
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

BandInput SafeInputOf(const ContourScene& scene)
{
    BandInput in;
    for (double v : scene.contourValues)
        if (Representable(v))
            in.levels.push_back(v);
    std::sort(in.levels.begin(), in.levels.end());
    in.levels.erase(std::unique(in.levels.begin(), in.levels.end()), in.levels.end());
    const std::size_t points = std::min({scene.x.size(), scene.y.size(), scene.z.size()});
    in.usable.assign(points, false);
    in.value.assign(points, 0.0);
    if (in.levels.empty())
        return in;
    const double low = in.levels.front();
    const double top = Representable(scene.scalarTop) ? std::max(scene.scalarTop, in.levels.back()) : in.levels.back();
    for (std::size_t p = 0; p < points; ++p) {
        in.usable[p] = Representable(scene.x[p]) && Representable(scene.y[p]) && !std::isnan(scene.z[p]);
        if (in.usable[p])
            in.value[p] = std::clamp(scene.z[p], low, top);
    }
    bool any = false;
    for (std::size_t q = 0; q + 3 < scene.quads.size(); q += 4) {
        bool whole = true;
        for (std::size_t k = q; k < q + 4; ++k) {
            const int id = scene.quads[k];
            whole = whole && id >= 0 && static_cast<std::size_t>(id) < points && in.usable[static_cast<std::size_t>(id)];
        }
        if (!whole)
            continue;
        for (std::size_t k = q; k < q + 4; ++k) {
            const std::size_t id = static_cast<std::size_t>(scene.quads[k]);
            in.quads.push_back(scene.quads[k]);
            const double c[3] = {scene.x[id], scene.y[id], in.value[id]};
            for (int a = 0; a < 3; ++a) {
                if (!any || c[a] < in.bounds[2 * a])
                    in.bounds[2 * a] = c[a];
                if (!any || c[a] > in.bounds[2 * a + 1])
                    in.bounds[2 * a + 1] = c[a];
            }
            any = true;
        }
    }
    return in;
}

// The grid as poly data with the settlement as point scalar, and the banded filter on it, one band
// per band value (the band above the last value too).
void SetUpBands(const BandInput& in, const ContourScene& scene, vtkPolyData* polyData,
                vtkBandedPolyDataContourFilter* filter)
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkFloatArray> scalars;
    for (std::size_t p = 0; p < in.usable.size(); ++p) {
        // An unusable point keeps its number so that the cells keep theirs; no cell uses it.
        const double x = in.usable[p] ? scene.x[p] : 0.0;
        const double y = in.usable[p] ? scene.y[p] : 0.0;
        const double v = in.usable[p] ? in.value[p] : (in.levels.empty() ? 0.0 : in.levels.front());
        points->InsertNextPoint(x, y, v);
        scalars->InsertNextValue(static_cast<float>(v));
    }
    vtkNew<vtkCellArray> cells;
    for (std::size_t q = 0; q + 3 < in.quads.size(); q += 4)
        cells->InsertNextCell(4, &in.quads[q]);
    polyData->SetPoints(points);
    polyData->SetPolys(cells);
    polyData->GetPointData()->SetScalars(scalars);
    filter->SetInputData(polyData);
    filter->SetScalarModeToValue();
    filter->ClippingOff();
    const int n = static_cast<int>(in.levels.size());
    filter->SetNumberOfContours(n);
    for (int i = 0; i < n; ++i)
        filter->SetValue(i, in.levels[static_cast<std::size_t>(i)]);
}

// The centre of the view and its half height in metres: the parallel camera fitted to the grid. The
// scene's bounds, unless they are not numbers; then those of the cells painted.
void ViewOf(const ContourScene& scene, const BandInput& in, double& cx, double& cy, double& halfHeight)
{
    const double* b = scene.bounds;
    if (!std::all_of(b, b + 4, [](double v) { return Representable(v); }))
        b = in.bounds;
    cx = (b[0] + b[1]) / 2.0;
    cy = (b[2] + b[3]) / 2.0;
    halfHeight = std::max({b[1] - cx, std::fabs(cx - b[0]), b[3] - cy, std::fabs(cy - b[2])});
}

// The band of a cell of the banded filter: the filter hands back the band's lower contour value as a
// float (0.9 comes back as 0.89999998), which a division by the step would put in the band below;
// the band is the one whose contour value lies nearest. The part below the first value (a heave)
// takes the first band's colour, as the legend shows it.
std::size_t BandIndex(const ContourScene& scene, double value)
{
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < scene.contourValues.size(); ++i)
        if (std::fabs(scene.contourValues[i] - value) < std::fabs(scene.contourValues[nearest] - value))
            nearest = i;
    return nearest;
}

// The colour of a cell of the banded filter: the legend's colour of its band.
QColor BandColour(const ContourScene& scene, double value)
{
    if (scene.colours.empty())
        return QColor(Qt::white);
    const std::uint32_t c = scene.colours[std::min(BandIndex(scene, value), scene.colours.size() - 1)];
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
}

std::vector<CBandeContour> Bands(const ContourScene& scene)
{
    std::vector<CBandeContour> out;
    const BandInput in = SafeInputOf(scene);
    if (in.quads.empty())
        return out;
    vtkNew<vtkPolyData> polyData;
    vtkNew<vtkBandedPolyDataContourFilter> filter;
    SetUpBands(in, scene, polyData, filter);
    filter->Update();
    vtkPolyData* bands = filter->GetOutput();
    double cx = 0.0, cy = 0.0, half = 0.0;
    ViewOf(scene, in, cx, cy, half);
    const double pixelsPerMetre = half > 0.0 && std::isfinite(half) ? scene.height / 2.0 / half : 1.0;
    vtkDataArray* values = bands != nullptr ? bands->GetCellData()->GetScalars() : nullptr;
    if (values == nullptr)
        return out;
    vtkNew<vtkIdList> ids;
    for (vtkIdType cell = 0; cell < bands->GetNumberOfCells(); ++cell) {
        bands->GetCellPoints(cell, ids);
        if (ids->GetNumberOfIds() < 3)
            continue; // the band edges, drawn by no one
        CBandeContour band;
        const QColor colour = BandColour(scene, values->GetComponent(cell, 0));
        band.nCouleur = static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
                        (static_cast<std::uint32_t>(colour.blue()) << 16);
        bool finite = true;
        for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k) {
            double p[3];
            bands->GetPoint(ids->GetId(k), p);
            const double px = scene.width / 2.0 + (p[0] - cx) * pixelsPerMetre;
            const double py = scene.height / 2.0 - (p[1] - cy) * pixelsPerMetre;
            finite = finite && std::isfinite(px) && std::isfinite(py);
            band.vPoints.push_back(px);
            band.vPoints.push_back(py);
        }
        if (finite)
            out.push_back(std::move(band));
    }
    return out;
}

bool PaintBmp(const ContourScene& scene, std::string& bmp, std::string& error)
{
    QImage image(scene.width, scene.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (const CBandeContour& band : Bands(scene)) {
        QPolygonF polygon;
        for (std::size_t k = 0; k + 1 < band.vPoints.size(); k += 2)
            polygon << QPointF(band.vPoints[k], band.vPoints[k + 1]);
        const std::uint32_t c = band.nCouleur;
        painter.setBrush(QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                                static_cast<int>((c >> 16) & 0xFFu)));
        painter.drawPolygon(polygon);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP") || bytes.isEmpty()) {
        error = "cannot encode the contour picture";
        return false;
    }
    bmp.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

bool DrawOnDisplayBmp(const ContourScene& scene, std::string& bmp, std::string& error)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        error = "no display (DISPLAY is not set) for off-screen rendering";
        return false;
    }
    // VTK aborts the process when its X window cannot open the display: the connection is opened here
    // and handed to the window, which then opens none of its own. Closing a connection and opening
    // another would leave an X server without clients for a moment, and Xvfb resets then, refusing
    // the next connection while it does. Closed after the window (declared first, destroyed last).
    struct Connection {
        Display* x = XOpenDisplay(nullptr);
        ~Connection()
        {
            if (x != nullptr)
                XCloseDisplay(x);
        }
    } connection;
    if (connection.x == nullptr) {
        error = std::string("cannot open the display ") + display + " for off-screen rendering";
        return false;
    }
    const BandInput in = SafeInputOf(scene);
    vtkNew<vtkPolyData> polyData;
    vtkNew<vtkBandedPolyDataContourFilter> filter;
    SetUpBands(in, scene, polyData, filter);
    if (!in.quads.empty())
        filter->Update();

    // Each band in its legend colour, given to the mapper as the cell's own colour: a lookup table
    // over the float band values would put some bands in the colour of the band below.
    vtkNew<vtkPolyData> coloured;
    coloured->ShallowCopy(filter->GetOutput());
    vtkNew<vtkUnsignedCharArray> rgb;
    rgb->SetNumberOfComponents(3);
    if (vtkDataArray* values = filter->GetOutput()->GetCellData()->GetScalars()) {
        rgb->SetNumberOfTuples(values->GetNumberOfTuples());
        for (vtkIdType cell = 0; cell < values->GetNumberOfTuples(); ++cell) {
            const QColor colour = BandColour(scene, values->GetComponent(cell, 0));
            rgb->SetTuple3(cell, colour.red(), colour.green(), colour.blue());
        }
    }
    coloured->GetCellData()->SetScalars(rgb);

    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(coloured);
    mapper->SetScalarModeToUseCellData();
    mapper->SetColorModeToDirectScalars();
    mapper->ScalarVisibilityOn();
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    actor->GetProperty()->SetInterpolationToGouraud();
    actor->GetProperty()->LightingOff();

    vtkNew<vtkRenderer> renderer;
    renderer->SetBackground(1.0, 1.0, 1.0);
    renderer->AddActor(actor);
    vtkNew<vtkRenderWindow> window;
    window->SetDisplayId(connection.x);
    window->SetOffScreenRendering(1);
    window->AddRenderer(renderer);
    double bounds[6];
    std::copy(std::begin(scene.bounds), std::end(scene.bounds), bounds);
    if (!std::all_of(std::begin(bounds), std::end(bounds), [](double v) { return Representable(v); }))
        std::copy(std::begin(in.bounds), std::end(in.bounds), bounds);
    renderer->ResetCamera(bounds);
    vtkCamera* camera = renderer->GetActiveCamera();
    camera->ParallelProjectionOn();
    double focal[3];
    camera->GetFocalPoint(focal);
    const double scale = std::max({bounds[1] - focal[0], std::fabs(focal[0] - bounds[0]), bounds[3] - focal[1],
                                   std::fabs(focal[1] - bounds[2])});
    window->SetSize(scene.width, scene.height);
    window->Render();
    if (scale > 0.0)
        camera->SetParallelScale(scale);
    window->Render();

    vtkNew<vtkWindowToImageFilter> image;
    image->SetInput(window);
    image->ReadFrontBufferOff();
    image->Update();
    vtkNew<vtkBMPWriter> writer;
    writer->WriteToMemoryOn();
    writer->SetInputConnection(image->GetOutputPort(0));
    writer->Write();
    vtkUnsignedCharArray* bytes = writer->GetResult();
    if (writer->GetErrorCode() != 0 || bytes == nullptr || bytes->GetNumberOfValues() == 0) {
        error = "cannot encode the picture drawn on the display";
        return false;
    }
    bmp.assign(reinterpret_cast<const char*>(bytes->GetPointer(0)), static_cast<std::size_t>(bytes->GetNumberOfValues()));
    return true;
}

void BandsInto(const ContourScene& scene, std::vector<CBandeContour>& bands)
{
    bands = Bands(scene);
}

constexpr ContourModuleFunctions kFunctions = {kContourModuleVersion, &PaintBmp, &DrawOnDisplayBmp, &BandsInto};

} // namespace

extern "C" __attribute__((visibility("default"))) const ContourModuleFunctions* TarvaneContourModule()
{
    return &kFunctions;
}
