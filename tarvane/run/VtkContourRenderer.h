#pragma once
// The contour renderer: VTK's banded poly-data contour filter over the grid's quadrilaterals gives the
// band polygons (no render window is needed for that), which are painted in their band colours on an
// off-screen Qt image of 660 x 660 pixels through the parallel view of the grid, and written as BMP.
// No display is needed.
//
// RenderOnDisplay draws the same bands through a VTK render window (off screen, through X); it serves
// to compare the two pictures, and reports a missing display instead of letting VTK abort.

#include "tarvane/run/ContourPicture.h"

class VtkContourRenderer : public ContourRenderer {
public:
    bool Render(const ContourScene& scene, const std::filesystem::path& path, std::string& error) override;
    // The band polygons the picture is painted from, in its pixels.
    std::vector<CBandeContour> Bands(const ContourScene& scene) override;
    static bool RenderOnDisplay(const ContourScene& scene, const std::filesystem::path& path, std::string& error);
};
