// The lower part of the shallow page: the bearing-capacity section, the per-load-case
// verification sections, the settlement section and the raft stiffness page.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "platform/gfx/DeviceContext.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

void ResultSheetPainter::DrawBearingSection() {}
void ResultSheetPainter::DrawVerificationSections(int) {}
void ResultSheetPainter::DrawSettlementSection() {}
void ResultSheetPainter::DrawRaftStiffnessSection() {}

} // namespace resultsheet
