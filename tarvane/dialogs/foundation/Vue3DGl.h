#pragma once

// The OpenGL drawing of the 3D view of a pile group (a current OpenGL context is required). Each function
// keeps the model-view matrix as it found it.

class CGroupePieux;

struct GlColour {
    float r, g, b, a;
};

// Three lines of width 2 from the origin along x, y and z in the axis colours, a cone at each end.
void DrawAxesGL(double length);
// A line strip of n + 1 points on the circle of radius r about (x, y, z), turned about z then y, from the
// start to the end angle (degrees).
void DrawArcGL(double x, double y, double z, double turnY, double turnZ, double radius, float lineWidth, int segments,
               double startAngle, double endAngle, GlColour colour);
void DrawCylinderGL(bool wireframe, double x, double y, double z, double turnY, double turnZ, double baseRadius,
                    double topRadius, double height, GlColour colour);
void DrawBoxGL(bool wireframe, double x, double y, double z, double turnY, double turnZ, double sizeY, double sizeX,
               double height, GlColour colour);
void SetProjectionGL(int width, int height, double fieldOfView, bool orthographic, double distance);

// The scene: cap, piles, axes and, when showLoads and loadCase >= 0, the forces and moments of that case.
void DrawScene3D(const CGroupePieux& group, bool showLoads, int loadCase);
// One whole frame with the view state of the project (g_view3D...).
void RenderView3D(const CGroupePieux& group, int loadCase);
// The fixed settings of a new context: blending, smoothing, normalisation, depth test, shading.
void InitialiseView3DGL();
