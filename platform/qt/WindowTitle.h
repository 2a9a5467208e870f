#pragma once
// A small window wide enough for its title: the window frame elides a title wider than the
// window ("Préfér... orvex"), so a dialog whose fields are narrower than its caption is widened.
//
//   platform::FitToTitle(this);         // in the dialog's constructor or before it shows
//   platform::FitToTitle(this, true);   // in a program that set its display name

class QWidget;

namespace platform {

// Widens `window` (its minimum width) so that its title shows whole beside the frame's icon and
// buttons. A program that set its display name (QGuiApplication::setApplicationDisplayName) has
// the frame add it after every title (" — Corvex"): it passes withDisplayName so that the name
// is counted too.
void FitToTitle(QWidget* window, bool withDisplayName = false);

// FitToTitle for a dialog of fixed fields that never scrolls, and from then on no smaller than the
// minimum its layout asks, whenever that grows: a minimum width set on a window takes the place of
// its layout's, and its headings and buttons were then cut. A program without display name.
void FitToTitleAndLayout(QWidget* window);

} // namespace platform
