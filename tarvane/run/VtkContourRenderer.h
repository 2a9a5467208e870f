#pragma once
// The contour renderer: VTK's banded poly-data contour filter over the grid's quadrilaterals gives the
// band polygons (no render window is needed for that), which are painted in their band colours on an
// off-screen Qt image of 660 x 660 pixels through the parallel view of the grid, and written as BMP.
// No display is needed.
//
// VTK and Qt's GUI libraries are loaded only when a contour is first drawn: the drawing lives in the
// module tarvane-contour-vtk.so beside the program (ContourModule.cpp), opened by its absolute path
// from the program's folder. Programs that draw no contour start without them. A missing or broken
// module makes Render and RenderOnDisplay fail with the reason, and Bands give none.
//
// RenderOnDisplay draws the same bands through a VTK render window (off screen, through X); it serves
// to compare the two pictures, and reports a missing display instead of letting VTK abort.

#include "tarvane/run/ContourPicture.h"

#include <filesystem>
#include <string>
#include <vector>

class VtkContourRenderer : public ContourRenderer {
public:
    bool Render(const ContourScene& scene, const std::filesystem::path& path, std::string& error) override;
    // The band polygons the picture is painted from, in its pixels.
    std::vector<CBandeContour> Bands(const ContourScene& scene) override;
    static bool RenderOnDisplay(const ContourScene& scene, const std::filesystem::path& path, std::string& error);
};

// What the module gives: the picture as BMP bytes (the caller saves them), the same drawn through a
// VTK window, and the band polygons.
inline constexpr int kContourModuleVersion = 1;
inline constexpr const char* kContourModuleFile = "tarvane-contour-vtk.so";
struct ContourModuleFunctions {
    int version;
    bool (*paintBmp)(const ContourScene& scene, std::string& bmp, std::string& error);
    bool (*drawOnDisplayBmp)(const ContourScene& scene, std::string& bmp, std::string& error);
    void (*bands)(const ContourScene& scene, std::vector<CBandeContour>& bands);
};
extern "C" const ContourModuleFunctions* TarvaneContourModule();
