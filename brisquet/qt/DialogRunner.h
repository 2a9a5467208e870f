#pragma once
// How Brisquet's windows open each other's dialogs: one table of functions, each showing its
// dialog modally and answering whether it ended with OK. Tests put their own functions in place
// of the dialogs they do not drive.
#include <functional>

#include "brisquet/StationEditor.h"

class QWidget;

namespace brisquet {

struct DialogRunner {
    std::function<bool(DeckTables&, QWidget*)> title;             // 131 "Cartouche"
    std::function<bool(DeckTables&, QWidget*)> data;              // 130 "Fenêtre de saisie principale"
    std::function<bool(WorkingCopy&, int, QWidget*)> geometry;    // 132
    std::function<bool(WorkingCopy&, int, QWidget*)> stations;    // 133
    std::function<bool(WorkingCopy&, int, QWidget*)> iterations;  // 137
    std::function<bool(ValueEdit&, QWidget*)> value;              // 138
    std::function<bool(CurveEdit&, QWidget*)> curve;              // 136
    std::function<bool(Overlap&, QWidget*)> overlap;              // 139
};

// The process-wide table, filled with the real dialogs.
DialogRunner& Dialogs();

}  // namespace brisquet
