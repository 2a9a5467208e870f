#pragma once
// Enter on a focused push button presses it, as Space does, in every window of the program. The
// dialogs' buttons are not "default" buttons (Enter typed in a field does not press one of them, a
// dialog giving Enter its own meaning there), and Qt lets a button that is not a default ignore
// Enter: a user who tabbed to « Supprimer le sol sélectionné » and pressed Return saw nothing happen.
//
//   platform::InstallEnterOnFocusedButtons();   // once, after the application object is made

namespace platform {

// Installs the application-wide filter (once; later calls do nothing). Return and the keypad's
// Enter, without Ctrl, Alt or Shift, on an enabled push button that has the focus click it; a key
// held down clicks once.
void InstallEnterOnFocusedButtons();

} // namespace platform
