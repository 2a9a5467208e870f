// The embankment result pages: pressuremeter embankments (bearing, settlements by point and
// layer, the settlement map) and oedometric embankments (settlement against time, the contour
// chart and the settlement table).

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "platform/gfx/DeviceContext.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

void ResultSheetPainter::DrawEmbankmentResults() {}
void ResultSheetPainter::DrawOedoEmbankmentResults() {}

} // namespace resultsheet
