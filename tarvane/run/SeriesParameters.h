#pragma once
// The working copies of a series of calculations and the moves of its varied parameters on them.
// A series never writes the project's records: every run reads these copies, taken from the project
// at the start, and the varied parameters move the copies only.
//
//   SeriesWorkingCopies project = ...;          // as taken from the project
//   SeriesWorkingCopies w = project;
//   ApplySeriesParameter(ctx, ctx.p2, v, v0, true, project, w);   // start of run line i
//   ResetSeriesLine(ctx, project, w);
//   ApplySeriesParameter(ctx, ctx.p1, x, x0, false, project, w);  // run (i, j)

#include "tarvane/model/ChargeColBal.h"
#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/InclusionRigide.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

struct SeriesContext;
enum class SeriesKind;

struct SeriesWorkingCopies {
    CFondation footing;
    CFondationProf pile;
    CColonneBallastees columns;
    CChargeColBal columnLoad;
    CInclusionRigide inclusion;
    CValPressio sounding;
    CValImposees imposed;
};

// Sets the parameter `code` to `value` on the working copies of the series' structure. What moves with
// it (a footing's base depth and embedment in the bearing layer, the embedment in the bearing formation
// of a pile or of an inclusion, a column's length) is the project's own value (`project`) moved by the parameter's distance
// from the project's own value of it, never a sum of steps and never an embedment or a length below 0:
// the step at the project's values is the single run. `second`: the second parameter (α then reaches
// the sounding whatever the test). A parameter the structure does not use leaves the copies as they are.
// The section formulas of a pile or an inclusion are evaluated again.
void ApplySeriesParameter(const SeriesContext& ctx, int code, double value, bool second,
                          const SeriesWorkingCopies& project, SeriesWorkingCopies& w);

// Whether the parameter `code` moves anything of the stone columns or the rigid inclusions (the
// dialog offers every parameter of the catalogue whatever the structure). True for the other kinds,
// whose series repeat the same calculation for a parameter they do not use.
bool SeriesParameterApplies(SeriesKind kind, int code);

// Start of a run line: what the first parameter moves step by step starts again from the project's
// records (`project`).
void ResetSeriesLine(const SeriesContext& ctx, const SeriesWorkingCopies& project, SeriesWorkingCopies& w);
