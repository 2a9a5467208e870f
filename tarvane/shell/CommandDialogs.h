#pragma once
// Which input window a data command opens in the current mode, what it says instead when the mode
// does not allow it, and how it corrects the structure before or after the window (the rules of the
// "Saisie des données" commands and of the tool bar's foundation button).
//
//   CommandDialog d = ChooseCommandDialog(command, mode);
//   if (d.warning) ShowMessage(d.warning, d.exclamation ? Warning : None);
//   if (d.structureBefore >= 0) g_foundationKind = d.structureBefore;
//   if (d.dialog) run it;
//   ApplyStructureAfterDialog(command, mode) ...

#include "tarvane/shell/CommandTable.h"

struct CommandDialog {
    const char* dialog = nullptr; // the window's class, none when the command does nothing here
    int warning = 0;              // a text shown in place of the window
    bool exclamation = false;     // the warning's icon
    int structureBefore = -1;     // the structure the command sets before its window (-1: unchanged)
};

CommandDialog ChooseCommandDialog(int command, const ModeState& state);

// After the window of "Informations sur les sols" (32775) or "Modes de calcul" (32771): an
// embankment outside the modes that compute one goes back to a footing with text 10129. The
// structure to set, or -1 when nothing changes.
int StructureAfterDialog(int command, const ModeState& state);
