#pragma once
// The result pages of the main program: what the view, printing, the bitmap export and the
// calculation notes (which follow the result pages) call.
//
//   int n = ResultSheetPageCount(project);             // pages of the result sheet
//   for (int k = 0; k < n; ++k)
//       DrawResultPage(dc, project, k);                // page k, its top-left corner at (0, 0)
//
// or, for the view's stack of pages at the record's origin (nOrigineX, nOrigineY + nDecalagePage):
//
//   DrawResultSheet(dc, project);                      // every page of the sheet; sets nNbPages
//
// The page count comes from the same painters as the drawing (they are run on a device that
// draws nothing), so counted pages and drawn pages never differ. Nothing in the layout depends on
// the device's text metrics. Every call makes `project` current for its duration and reads its
// result record; nothing but the record's page bookkeeping (nNbPages) is written.

namespace platform {
class DeviceContext;
}
class CProjet;

namespace resultsheet {
// Page geometry in logical units: a page is 750 x 1060, page k of a stack starts at y = k x 1166
// (1.1 x 1060), the body of a page ends at 960 and the title block fills 975 to 1040.
inline constexpr int kPageWidth = 750;
inline constexpr int kPageHeight = 1060;
inline constexpr int kPageStep = 1166;
inline constexpr int kBodyBottom = 960;
// Top of page k of a stack whose first page starts at y = 0.
constexpr int PageTop(int k)
{
    return k * kPageStep;
}
} // namespace resultsheet

// The number of pages of the result sheet of the project's current mode and results (at least 1).
int ResultSheetPageCount(CProjet& project);

// The whole sheet (DrawSheet) at the origin kept in the result record; nNbPages is left at the
// number of pages drawn. With dc printing or bExportImage set the origin is (0, nDecalagePage).
void DrawResultSheet(platform::DeviceContext& dc, CProjet& project);

// Page `page` (0-based) of the sheet with its top-left corner at logical (0, 0), clipped to the page:
// the view's page k, a printed page, the bitmap export. The record's origin is left as it was.
// A page number outside the sheet draws nothing.
void DrawResultPage(platform::DeviceContext& dc, CProjet& project, int page);

// True when the result sheet of the project's current results holds a settlement map of a finite
// embankment with neither its band polygons nor a picture that loads: the page would show the map's
// frame, plan and axes without a settlement on it. Such results are not presented.
bool SettlementMapLacksItsData(CProjet& project);

// The closing recap page of a pile calculated by the pile-model method of NF P 94-262 (after the
// per-sounding sheets), with its top-left corner at logical (0, 0), clipped to the page. `notesShown`
// is the state of "Notes de calcul détaillées". Outside the deep module's single pile the page has
// only its outline and title block. The record's origin is left as it was.
void DrawRecapPage(platform::DeviceContext& dc, CProjet& project, bool notesShown);
