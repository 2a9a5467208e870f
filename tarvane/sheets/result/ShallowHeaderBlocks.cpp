// The right column of the shallow page: footing or embankment, soil, slope and seismic blocks.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "platform/gfx/DeviceContext.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

void ResultSheetPainter::DrawFootingBlock(int& yy) { yy = y + 12; }
int ResultSheetPainter::DrawEmbankmentBlock() { return y + 12; }
void ResultSheetPainter::DrawSoilBlock(int&) {}
void ResultSheetPainter::DrawSlopeBlock(int&) {}
void ResultSheetPainter::DrawSeismicBlock(int& yy) { yy += 92; }

} // namespace resultsheet
