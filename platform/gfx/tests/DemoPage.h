#pragma once

#include "platform/gfx/DeviceContext.h"

// A small result page painted through the device context the way the page painters do it:
// frame, title, a formula line with Greek letters of the Symbol face drawn on at the current
// position, an embankment section over a hatched purge, a diagram with dashed grid and curves,
// a vertical caption, arcs, a pie, a disc, a verdict cell, a fitted picture and a title block.
// Logical page units: 750 x 1060, y downward; the caller sets the mapping.
namespace demo {

void paintDemoPage(platform::DeviceContext& dc);

// Places the tests look at, in page units.
inline constexpr platform::Rect kVerdictCell{600, 900, 700, 960};      // filled red
inline constexpr platform::Rect kDisc{400, 480, 520, 600};             // filled blue, no outline
inline constexpr platform::Rect kPurge{60, 300, 340, 360};             // orange hatch, rising to the right
inline constexpr platform::Rect kPictureBox{420, 650, 720, 850};       // a 4 x 2 picture fitted in it
inline constexpr platform::Colour kRed = platform::Colour::rgb(190, 30, 30);
inline constexpr platform::Colour kBlue = platform::Colour::rgb(80, 80, 250);
inline constexpr platform::Colour kGrey = platform::Colour::rgb(190, 190, 190);
inline constexpr platform::Colour kOrange = platform::Colour::rgb(250, 120, 50);
inline constexpr platform::Colour kGreen = platform::Colour::rgb(50, 200, 50);
inline constexpr platform::Colour kYellow = platform::Colour::rgb(240, 220, 0);

} // namespace demo
