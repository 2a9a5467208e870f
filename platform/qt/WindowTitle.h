#pragma once
// A small window wide enough for its title: the window frame elides a title wider than the
// window ("Préfér... orvex"), so a dialog whose fields are narrower than its caption is widened.
//
//   platform::FitToTitle(this);   // in the dialog's constructor or before it shows

class QWidget;

namespace platform {

// Widens `window` (its minimum width) so that its title shows whole beside the frame's icon and
// buttons, with the application's display name that the frame adds after it (" — Corvex").
void FitToTitle(QWidget* window);

} // namespace platform
