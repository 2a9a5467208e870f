#include "tarvane/run/SeriesParameters.h"

#include "tarvane/run/SeriesCharts.h"
#include "tarvane/run/SeriesRun.h"

#include <algorithm>
#include <cmath>

namespace {

// A value of the project moved by the parameter's distance from `from`, kept to the digits a user types.
double Moved(double projectValue, double value, double from)
{
    const double moved = projectValue + (value - from);
    return SeriesRounded(moved, std::max({std::fabs(projectValue), std::fabs(moved), std::fabs(value), std::fabs(from)}));
}

void ApplyShallow(int code, double x, bool alphaAnyTest, const SeriesContext& ctx,
                  const CFondation& project, SeriesWorkingCopies& w)
{
    CFondation& f = w.footing;
    switch (code) {
    case kSeriesParamB: f.dB = x; break;
    // The base and the embedment in the bearing layer move with the parameter from the project's own
    // values (the embedment never below 0), so that the step at the project's value is the single run.
    case kSeriesParamD:
        f.dHauteurEncastrement = x;
        f.dProfondeurBase = Moved(project.dProfondeurBase, x, project.dHauteurEncastrement);
        f.dEncastrementCouchePorteuse =
            std::max(0.0, Moved(project.dEncastrementCouchePorteuse, x, project.dHauteurEncastrement));
        break;
    case kSeriesParamBase:
        f.dProfondeurBase = x;
        f.dEncastrementCouchePorteuse = std::max(0.0, Moved(project.dEncastrementCouchePorteuse, x, project.dProfondeurBase));
        break;
    case kSeriesParamAlpha:
        if (alphaAnyTest || ctx.test == 0)
            w.sounding.dValeurUniforme = x;
        break;
    case kSeriesParamQ: f.SetLoadForAllCases(ctx.standard, x); break;
    case kSeriesParamDelta: f.SetInclinationForAllCases(ctx.standard, x); break;
    default: break;
    }
}

void ApplyPile(int code, double x, const CFondationProf& project, SeriesWorkingCopies& w)
{
    CFondationProf& p = w.pile;
    switch (code) {
    case kSeriesParamB: p.dB = x; break;
    case kSeriesParamL:
        // The head stays where the project has it; the toe follows the length, and the embedment in the
        // bearing layer grows with it from the project's own length and embedment (never below 0), so
        // that the step at the project's length is the single run.
        p.dProfBase = Moved(project.dProfBase - project.dLongueur, x, 0.0);
        p.dLongueur = x;
        p.dEncastrementPorteur =
            p.bEncastrementPorteur ? std::max(0.0, Moved(project.dEncastrementPorteur, x, project.dLongueur)) : 0.0;
        break;
    case kSeriesParamQ:
        p.dChargeTassement = x;
        p.bVerifierCharges = true;
        break;
    default: break;
    }
    p.EvaluateSectionFormulas();
}

// The columns keep their bottom when the foundation goes deeper: the embedment shortens them by as
// much as it grows.
void ApplyStoneColumns(int code, double x, const CColonneBallastees& project, SeriesWorkingCopies& w)
{
    CColonneBallastees& c = w.columns;
    switch (code) {
    case kSeriesParamB:
        c.dDiametre = x;
        c.bDiametreConstant = true;
        break;
    case kSeriesParamD:
        c.dEncastrementFondation = x;
        c.dLongueur = std::max(0.0, Moved(project.dLongueur, project.dEncastrementFondation, x));
        break;
    case kSeriesParamQ: w.columnLoad.dCharge = x; break;
    case kSeriesParamE: c.dTailleMaille = x; break;
    default: break;
    }
}

void ApplyRigidInclusions(int code, double x, const CInclusionRigide& project, SeriesWorkingCopies& w)
{
    CInclusionRigide& i = w.inclusion;
    switch (code) {
    case kSeriesParamB: i.dB = x; break;
    case kSeriesParamD:
        // The toe goes to the value; the embedment in the bearing layer follows it from the project's own
        // toe and embedment (never below 0), as a pile's follows its length.
        i.dProfBase = x;
        if (i.bEncastrementPorteur)
            i.dEncastrementPorteur = std::max(0.0, Moved(project.dEncastrementPorteur, x, project.dProfBase));
        break;
    case kSeriesParamE: i.dMailleX = x; break;
    case kSeriesParamSigma: i.dChargeRepartie = x; break;
    default: break;
    }
    // The bearing checks read the section of the inclusion they are given (its area at the toe).
    i.EvaluateSectionFormulas();
}

} // namespace

void ApplySeriesParameter(const SeriesContext& ctx, int code, double value, bool second,
                          const SeriesWorkingCopies& project, SeriesWorkingCopies& w)
{
    switch (ctx.kind) {
    case SeriesKind::Shallow: ApplyShallow(code, value, second, ctx, project.footing, w); break;
    case SeriesKind::Pile:
    case SeriesKind::PileModel: ApplyPile(code, value, project.pile, w); break;
    case SeriesKind::StoneColumns: ApplyStoneColumns(code, value, project.columns, w); break;
    case SeriesKind::RigidInclusions: ApplyRigidInclusions(code, value, project.inclusion, w); break;
    case SeriesKind::Nothing: break;
    }
}

bool SeriesParameterApplies(SeriesKind kind, int code)
{
    switch (kind) {
    case SeriesKind::StoneColumns:
        return code == kSeriesParamB || code == kSeriesParamD || code == kSeriesParamQ || code == kSeriesParamE;
    case SeriesKind::RigidInclusions:
        return code == kSeriesParamB || code == kSeriesParamD || code == kSeriesParamE || code == kSeriesParamSigma;
    default: return true;
    }
}

void ResetSeriesLine(const SeriesContext& ctx, const SeriesWorkingCopies& project, SeriesWorkingCopies& w)
{
    const int code = ctx.p1;
    switch (ctx.kind) {
    case SeriesKind::Shallow:
        if (code == kSeriesParamD) {
            w.footing.dProfondeurBase = project.footing.dProfondeurBase;
            w.footing.dEncastrementCouchePorteuse = project.footing.dEncastrementCouchePorteuse;
        } else if (code == kSeriesParamBase) {
            w.footing.dEncastrementCouchePorteuse = project.footing.dEncastrementCouchePorteuse;
        }
        break;
    case SeriesKind::Pile:
    case SeriesKind::PileModel:
        if (code == kSeriesParamD || code == kSeriesParamL) {
            const CFondationProf& pile = project.pile;
            if (code == kSeriesParamL)
                w.pile.dLongueur = pile.dLongueur;
            w.pile.dProfBase = pile.dProfBase;
            w.pile.bEncastrementPorteur = pile.bEncastrementPorteur;
            w.pile.dEncastrementPorteur = pile.bEncastrementPorteur ? pile.dEncastrementPorteur : 0.0;
        }
        break;
    case SeriesKind::StoneColumns:
        if (code == kSeriesParamD)
            w.columns.dLongueur = project.columns.dLongueur;
        break;
    case SeriesKind::RigidInclusions:
    case SeriesKind::Nothing: break;
    }
}
