/*
 * Process-wide 3D view settings, with one function that puts them back to their starting values.
 */
#include "tarvane/document/View3DState.h"

double g_view3DRotZ = 0.0;
double g_view3DRotX = 0.0;
double g_view3DPanX = 0.0;
double g_view3DPanZ = 0.0;
double g_view3DDistance = 70.0;
double g_view3DFov = 40.0;
bool g_view3DOrtho = false;

// Repeats the initialisers above: change a default in both places, or a reset gives another view
// than start-up.
void ResetView3DState()
{
    g_view3DRotZ = 0.0;
    g_view3DRotX = 0.0;
    g_view3DPanZ = 0.0;
    g_view3DPanX = 0.0;
    g_view3DDistance = 70.0;
    g_view3DFov = 40.0;
    g_view3DOrtho = false;
}
