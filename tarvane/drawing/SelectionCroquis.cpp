/*
 * Defines the one shared selection, which starts at kind 0.
 */
#include "tarvane/drawing/SelectionCroquis.h"

CSelectionCroquis g_SelectionCroquis;
