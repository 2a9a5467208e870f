#pragma once
// Windows that fit the screen they open on, from 800×600 up. A window is sized and placed so that
// it and its frame (title bar, borders) lie within the screen's free area; where its content cannot
// shrink that far, a row of buttons too long for the screen is broken into lines, and what is left
// of the content scrolls while its buttons (OK, Annuler, Terminer…) stay in sight below or beside it.
//
//   QApplication app(argc, argv);
//   platform::FitWindowsToScreen();      // once: every window shown from then on is fitted
//
//   platform::FitToScreen(window, QRect(0, 0, 800, 560));   // one window into a given area
//
// The window manager draws the frame and tells its size only once the window is on screen, so a
// window about to show is fitted with a typical frame's allowance, and again with the real frame
// when it first becomes active.

#include <QMargins>

class QRect;
class QWidget;

namespace platform {

// Fits every window of the program (dialogs, message boxes, main windows, tool windows) as it shows,
// after its own show handling has set its content and size.
void FitWindowsToScreen();

// Fits `window` to the screen it stands on (or its parent's), or into `available`.
void FitToScreen(QWidget* window);
void FitToScreen(QWidget* window, const QRect& available);

// The room the frame takes around `window`: its margins once the window system has reported them,
// a typical title bar and border until then.
QMargins FrameAllowance(const QWidget* window);

} // namespace platform
