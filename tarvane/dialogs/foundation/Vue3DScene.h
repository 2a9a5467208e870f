#pragma once

#include <string>
#include <vector>

class CGroupePieux;
class CTorseur;

// The state and the geometry of the 3D view of a pile group, free of OpenGL and Qt so that they are
// tested as plain functions: the turn, shift and zoom of the mouse, the projection box, the axis length
// and the scale of the load arrows. The view itself (DialVue3DGroupe) draws with them.

// The field of view after a wheel turn of `delta` (120 a notch, positive away from the user): each
// notch shows the picture 1.2 times larger (or smaller), whatever the field of view, kept within
// 0.1 .. 179 degrees.
double WheelFieldOfView(double fieldOfView, int delta);
// The field of view in which a view opened afresh shows `group` whole, axes included, from the eye's
// `distance` (m): the group then fills a good part of the picture whatever its size; 40 degrees for a
// group of no size.
double FittedFieldOfView(const CGroupePieux& group, double distance);

// A left drag from (x0, y0) to (x, y) turns the view: about z by -(x - x0)/100, about x by (y - y0)/100
// radians, from the angles at the start of the drag.
void TurnView(double rotZAtStart, double rotXAtStart, int dx, int dy, double& rotZ, double& rotX);
// A right drag shifts it: along z by (y - y0)/20 and along x by (x - x0)/20 metres.
void ShiftView(double panXAtStart, double panZAtStart, int dx, int dy, double& panX, double& panZ);

// The projection of a picture area: orthographic, a box of half-width tan(fov/2) x distance and the
// picture's proportions; perspective, the field of view and the aspect. Near 0.1, far 300. A picture of
// no width or height counts as 1 pixel.
struct View3DProjection {
    bool orthographic = false;
    double halfWidth = 0.0;  // orthographic box x in [-halfWidth, halfWidth]
    double halfHeight = 0.0; // and y in [-halfHeight, halfHeight]
    double fieldOfView = 0.0;
    double aspect = 1.0;
    double nearPlane = 0.1;
    double farPlane = 300.0;
};
View3DProjection ComputeProjection(int width, int height, double fieldOfView, bool orthographic, double distance);

// Length of the axes: 1.2 x the largest of the cap's half-dimension, every pile length and, for piles of
// section kind 1, half their width.
double SceneAxisLength(const CGroupePieux& group);

// The force arrows of a load case: with W = 1.5 x the axis length, the head size W/30 and the scale
// (units of force per metre) the largest |F| / W; 0 when every force is 0 (no force arrow is drawn).
struct LoadArrowScale {
    double headSize = 0.0;
    double forcePerMetre = 0.0;
};
LoadArrowScale ComputeLoadArrowScale(const CTorseur& load, double axisLength);

// The entries of the load-case list: the text for no load case, then "k-" and the case's kind.
std::vector<std::string> LoadCaseEntries(const CGroupePieux& group, int standard);
