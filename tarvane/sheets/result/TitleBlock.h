#pragma once
// The texts of the title block at the foot of every page of the main program (the result sheets, the
// calculation notes, the series and settlement pages), in the cells its lines frame.

#include <string>

namespace platform {
class DeviceContext;
}
class CCartouche;

// The title block's cells across a page (logical units from the page's left edge): reference and date
// from 10 to 180, the title and the comments from 180 to 675, the figure's kind and number from 675 to
// 740; texts stand 3 units clear of a cell's sides.
namespace titleblock {
inline constexpr int kTitleLeft = 183;
inline constexpr int kTitleRight = 672;
} // namespace titleblock

// The title block's texts of the page whose top-left corner is (x, y), in the title block's fonts and
// colour: the job reference and the initials (" _ " between them when both are given) and, right-aligned
// at the end of their cell, `date`; the calculation title (its first 60 characters) and the three comment
// lines (their first 90 each); the figure's kind and number centred in theirs. What the user typed is
// fitted to its cell (platform::FitTypedText): in narrower letters where that is enough, else cut short
// with an ellipsis, never across a cell's side or over the date. The title ends by `titleRight` (a page
// that writes its number at the end of the title's cell keeps it clear). The alignment and the colour
// are left as they were; the font is that of the last text.
void DrawTitleBlockTexts(platform::DeviceContext& dc, const CCartouche& c, int x, int y, const std::string& date,
                         int titleRight = titleblock::kTitleRight);
