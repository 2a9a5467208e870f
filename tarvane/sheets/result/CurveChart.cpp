// The result curve chart: the curves of a CGraphique in a framed box with scaled axes.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "platform/gfx/DeviceContext.h"
#include "tarvane/model/Graphique.h"

namespace resultsheet {

void ResultSheetPainter::DrawCurveChart(const CGraphique&, int, int, int, int, double) {}

} // namespace resultsheet
