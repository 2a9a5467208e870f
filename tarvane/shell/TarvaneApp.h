#pragma once
// CTarvaneApp: the start-up and the run of the main program.
//
//   Tarvane [PROJECT.tvx]                  the window, on the project or on a new one
//   Tarvane PROJECT.tvx --print OUT.pdf    no window: runs the calculation, prints every page to the
//                                          PDF file, exit code 0 when written, 1 otherwise
//   Tarvane [--print OUT.pdf] -- -p.tvx    "--" ends the options: a file name after it may start
//                                          with '-'.
//
// Start-up, in order: the settings (recent files), the program and user data folders, the language
// choice and both text tables, the user configuration (logo path; after the texts, so that a file
// that cannot be read is reported in the user's language), the translated choice lists, the command
// line, then the project (the one named, or a new one) in the main window.
// TARVANE_QUIT_AFTER_START ends the program as soon as its window is up (the start test): it writes
// no file of the project, whatever the project's state.

#include <string>
#include <vector>

class CTarvaneApp {
public:
    // The start-up steps before any window: folders, languages, user configuration, choice lists.
    // False, with the reason in `error`, when the user data folder cannot be had.
    static bool InitialiseProgram(std::string* error);
    // The whole program; returns its exit code. `arguments` without the program name.
    static int Run(int& argc, char** argv);
};
