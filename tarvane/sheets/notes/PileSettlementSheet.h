#pragma once
// The pile settlement sheet: one page after the result pages of a detailed calculation of a single
// pile (pressuremeter or static penetrometer data) or of rigid inclusions (pressuremeter data), with
// the profiles along the pile of its load-transfer calculation as curve diagrams against depth and
// the title block of a note page. The data are those of g_FeuilleResultatTassPieux (model); its table
// for the results file is PileSettlementCurvesText.
//
//   // after a successful run (the calculation run's host):
//   SetPileSettlementSheetShown(true);               // result = the record, pageIndex = 1
//   // a page list painting each page at (0, 0) (view, printing, bitmap export):
//   if (PileSettlementSheetShown()) DrawPileSettlementPageAt(dc, resultPageCount);
//   // or a view that stacks the pages at the result pages' origin:
//   g_FeuilleResultatTassPieux.pageIndex = k; DrawPileSettlementSheet(dc, g_FeuilleResultatTassPieux);
//
// A pile draws its own per-depth profiles (by sounding under the pile-model method of NF P 94-262 when
// the calculation kept them), an inclusion its load-transfer rows; the sheet's lists are emptied at the
// start of every calculation, so a pile never shows the rows an inclusion left.

class CFeuilleResultatTassPieux;

namespace platform {
class DeviceContext;
}

// Marks the sheet as belonging to the current results (result record, page 1) or not (no record,
// page 0): nothing is drawn then.
void SetPileSettlementSheetShown(bool shown);
bool PileSettlementSheetShown();

// The page at y = origin + trunc(pageIndex x 1166) with the result pages' origin, or at origin 0 on a
// printer and with drawingForExport (page top 0 as well). Nothing without a result record or with a
// page index below 1.
void DrawPileSettlementSheet(platform::DeviceContext& dc, CFeuilleResultatTassPieux& sheet);
// The sheet's page alone with its top-left corner at (0, 0), without the screen outline, as page
// `pageIndex` of the view (from 0; its title block shows pageIndex + 1).
void DrawPileSettlementPageAt(platform::DeviceContext& dc, int pageIndex);
