#pragma once

// How the 3D view of a pile group was last turned, shifted and zoomed: kept from one opening of the
// view to the next, back to these values with every new or opened project.
extern double g_view3DRotZ;     // turn about the vertical axis z (radians), 0
extern double g_view3DRotX;     // turn about the x axis (radians), 0
extern double g_view3DPanX;     // shift along x (m), 0
extern double g_view3DPanZ;     // shift along z (m), 0
extern double g_view3DDistance; // eye distance (m), 70
extern double g_view3DFov;      // field of view (degrees), 40
extern bool g_view3DOrtho;      // orthographic projection, false

void ResetView3DState();
