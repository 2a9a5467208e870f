#pragma once

#include <string>
#include <vector>

class CFondationProf;

// Geometry of the picture of pile types by depth on the element-type page, in pixels of the page,
// without Qt: the painter draws what this gives.
struct PileTypePicture
{
    struct Point { int x = 0; int y = 0; bool operator==(const Point&) const = default; };
    struct Interval
    {
        int y = 0;            // line at the start of the interval
        int yEnd = 0;         // its end: the next start or the toe
        double startDepth = 0.0; // m below the head
        double labelDepth = 0.0; // m below the natural ground, for the label of its type
    };
    int pixelsPerMetre = 0;   // 0 when the pile has no length: nothing is scaled
    std::vector<Point> pile;  // 4 points, 8 with an enlarged base
    std::vector<Interval> intervals;
};

// The picture in a client rectangle from (left, top) of width W and height H. A length of 0 scales
// nothing, and a width ratio that is not a finite number (a head width of 0) draws a straight pile.
// Evaluates the section formulas of `pile` for the enlarged base.
PileTypePicture LayOutPileTypePicture(CFondationProf& pile, int left, int top, int W, int H);

// The hover rule: the pointer within the picture's rectangle widened by 5 pixels on each side.
bool IsOverPileTypePicture(int x, int y, int left, int top, int W, int H);
