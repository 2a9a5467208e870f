#pragma once
// The colour ramp and the grid of the contour pictures as their dialog edits them. The ramp's base
// colours, their positions and the band count change in the configuration at once, as the user
// acts; Cancel puts back the values of the opening; the grid counts are stored by Finish only.
// The band count and the grid counts stay within what the calculation accepts.
//
//   IsoColoursCore core(g_ConfigSortie);
//   core.Pick(4);                 // inserts a base at entry 4 (or selects the base there)
//   core.Recolour(0x00FF0000u);   // blue, as 0x00BBGGRR
//   core.Step(+1);                // one band more
//   core.PaintRamp(dc, width, height);

#include <cstdint>
#include <string>
#include <vector>

#include "tarvane/model/ConfigSortie.h"

namespace platform {
class DeviceContext;
}

class IsoColoursCore {
public:
    static constexpr int kGridX = 1884;
    static constexpr int kGridY = 1885;

    explicit IsoColoursCore(CConfigSortie& config);

    int Selected() const { return selected_; }
    std::uint32_t SelectedColour() const;
    int Bands() const { return config_.nIsoSteps; }

    // The entry clicked: selects the base at that entry, or inserts one there between its two
    // neighbours with the colour the ramp shows, and selects it.
    void Pick(int entry);
    void Recolour(std::uint32_t colour);
    // Removes the selected base unless it is the first or the last.
    void DeleteSelected();
    // One band more (+1) or fewer (-1), within the calculation's bounds; the last base follows the
    // last entry, and inner bases that would no longer lie before it are dropped.
    void Step(int delta);

    // Paints the ramp in a client rectangle of width × height and remembers where each entry ends.
    void PaintRamp(platform::DeviceContext& dc, int width, int height);
    void PaintSwatch(platform::DeviceContext& dc, int width, int height) const;
    // The entry under x (ramp client coordinates) by the last painting; 0 when none.
    int EntryAt(int x) const;

    std::string Text(int control) const;
    void SetText(int control, const std::string& text) { (control == kGridX ? gridX_ : gridY_) = text; }

    struct Finished {
        bool closed = false;
        int focus = 0;
    };
    // Checks the two grid counts (whole numbers the calculation accepts), then stores them.
    Finished Finish();
    // Puts back the band count, base colours and positions of the opening.
    void Cancel();

private:
    void Rebuild();
    CConfigSortie& config_;
    int selected_ = 0;
    int openingSteps_;
    std::vector<std::uint32_t> openingColours_;
    std::vector<int> openingPositions_;
    std::vector<int> rightEdges_;
    std::string gridX_, gridY_;
};
