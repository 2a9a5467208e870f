#pragma once
// The banded contour picture of the settlements of an embankment on its plan grid.
//
// The run turns the grid of the result record into a scene (points, quadrilaterals, band values,
// colours: plain data), hands it to the contour renderer (VTK, off screen, 660 x 660) which writes
// the picture file, and stores the file name, the band values and the colours in the record, where
// the result page reads its legend. The renderer is an interface so that the run stays free of the
// graphics library; the program installs the VTK one (VtkContourRenderer.h).
//
//   ContourScene scene = BuildContourScene(g_FeuilleResultat, g_ConfigSortie);
//   WriteContourPicture(g_FeuilleResultat, g_ConfigSortie, picturePath);

#include "tarvane/model/FeuilleResultat.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CConfigSortie;
class CFeuilleResultat;

struct ContourScene {
    // Point p = i * ny + k lies at (x_i, y_k, v) with v its settlement (cm).
    std::vector<double> x, y, z;
    // Quadrilaterals by point numbers, four per cell.
    std::vector<int> quads;
    std::vector<double> contourValues;   // band values 0, s, 2s, ... (n values)
    std::vector<std::uint32_t> colours;  // colour of each band, 0x00BBGGRR
    double scalarTop = 0.0;              // top of the scale, s * n
    double bounds[6] = {0, 0, 0, 0, 0, 0}; // x min, x max, y min, y max, v min, v max
    int width = 660;
    int height = 660;
};

// Band step for the largest settlement `largest` (cm) and `bands` values: the step of
// largest / bands rounded up to 1, 1.5, 2, 2.5 ... 9.5 or 10 times a power of ten (an exact whole
// mantissa still moves up by a half unit).
double ContourBandStep(double largest, int bands);

// The scene of the record's grid: pressuremeter grid (cm) for test kind 0, oedometric grid (m,
// drawn in cm) for test kind 5, no point otherwise.
ContourScene BuildContourScene(const CFeuilleResultat& record, const CConfigSortie& config);

class ContourRenderer {
public:
    virtual ~ContourRenderer() = default;
    // Renders the scene and writes it as a BMP file at `path`; false with the reason in `error`.
    virtual bool Render(const ContourScene& scene, const std::filesystem::path& path, std::string& error) = 0;
    // The band polygons of the picture in its pixels, for pages that paint them as vectors; none when
    // the renderer only makes pictures.
    virtual std::vector<CBandeContour> Bands(const ContourScene& /*scene*/) { return {}; }
};

// The renderer the run uses (nullptr: none, and the picture is reported as not made).
void SetContourRenderer(ContourRenderer* renderer);
ContourRenderer* GetContourRenderer();

// Renders the picture and keeps its name, band values and colours in the record, with the band
// polygons when the renderer gives them. The file at `path` is replaced only by a whole new picture.
// On failure the stored name is cleared (an older picture of that name is not this run's and is left
// as it was), a warning says why and false is returned (the calculation's results stand); the band
// values, colours and polygons are still kept when the renderer gives the polygons, so that the pages
// draw the map from the computed field.
bool WriteContourPicture(CFeuilleResultat& record, CConfigSortie& config, const std::filesystem::path& path);
