#pragma once
// Corvex's start: the command line, the settings, the main window and the first document.
// With CORVEX_QUIT_AFTER_START set the messages go to the error stream and the program ends as
// soon as its window is up: how the suite's tests start it. Without a mode switch it takes the
// mode dialog's first choice, the bending pile, instead of waiting on the dialog.

namespace corvex {

int RunCorvexProgram(int argc, char** argv);

// Qt's own texts (file, print and page setup dialogs, standard buttons) in French, as the rest
// of Corvex speaks; false when Qt's French translations are not installed.
bool UseFrenchQtTexts();

}  // namespace corvex
