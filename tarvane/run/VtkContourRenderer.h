#pragma once
// The contour renderer on VTK: banded poly-data contour filter over the grid's quadrilaterals,
// lookup table of the band colours, parallel camera on the grid, off-screen render window of
// 660 x 660 pixels, window-to-image filter and BMP writer.
//
// Off-screen rendering goes through X here: with no display the renderer reports the failure
// instead of letting VTK abort the process.

#include "tarvane/run/ContourPicture.h"

class VtkContourRenderer : public ContourRenderer {
public:
    bool Render(const ContourScene& scene, const std::filesystem::path& path, std::string& error) override;
};
