/*
 * Derives and checks the values that the pages show beside the typed data: section formulas, area
 * ratio, deformation modulus and inertias. Functions that store a result test it first and leave
 * the field unchanged when there is none. The text functions turn a number into what the field
 * displays.
 */
#include "tarvane/dialogs/foundation/DeepFoundationPageValues.h"

#include "tarvane/model/InclusionRigide.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/SectionFormula.h"

#include "platform/core/NumberText.h"
#include "platform/core/TextEncoding.h"

#include <cmath>

// The length is tested first, so an overlong formula is not evaluated.
int SectionFormulaRefusalText(const std::string& formula, double B, double L)
{
    // Characters, as the message counts them, not bytes.
    if (platform::Utf8Length(formula) > kMaxSectionFormulaLength)
        return 42800;
    double value = 0.0;
    return EvaluateSectionFormula(formula, B, L, value) ? 0 : 42801;
}

int StoreWidthDiscontinuity(CFondationProf& pile, bool enlargedBase, const std::string& widthFormula,
                            double fromDepth)
{
    // Tested with the present B and L of the pile before any field is written, so a refusal leaves
    // the three fields as they were.
    if (const int refused = SectionFormulaRefusalText(widthFormula, pile.dB, pile.dL))
        return refused;
    pile.bLargeurBaseDifferente = enlargedBase;
    pile.sFormuleLargeurBase = widthFormula;
    pile.dProfLargeurBase = RoundToDecimals(fromDepth, 4);
    return 0;
}

void SetCircularSection(CFondationProf& pile)
{
    pile.bSectionCirculaire = true;
    pile.sFormulePerimetre = "pi*B";
    pile.sFormuleAire = "pi*(B/2)^2";
    // Runs after both formulas are set, since it works from them.
    pile.EvaluateSectionFormulas();
}

std::optional<double> UpdateAreaRatio(CInclusionRigide& inclusion)
{
    // Brings the section up to date before its area is read. For a circle with B 0.5 m on a 2 m by
    // 2 m mesh, the area 0.19635 over 4 gives 0.04909.
    inclusion.EvaluateSectionFormulas();
    const double ratio = inclusion.GetAreaAtDepth(inclusion.GetHeadDepth()) / (inclusion.dMailleY * inclusion.dMailleX);
    if (!std::isfinite(ratio))
        return std::nullopt;
    inclusion.dTauxRecouvrement = RoundToDecimals(ratio, 5);
    return inclusion.dTauxRecouvrement;
}

// An em of 5 with alpha 0.5 gives 10. Zero over zero is not a number and also comes back empty.
std::optional<double> DeformationModulus(double em, double alpha)
{
    const double es = em / alpha;
    return std::isfinite(es) ? std::optional<double>(es) : std::nullopt;
}

std::string ShownDerivedValue(std::optional<double> value)
{
    return value ? platform::StringPrintf("%.3g", *value) : std::string("-");
}

// Twelve significant digits hide the binary tail of a decimal number, so 0.1 is shown as 0.1.
std::string ShownFieldValue(double value)
{
    return platform::StringPrintf("%.12g", value);
}

ShownInertia ComputeShownInertia(const CFondationProf& pile, int which)
{
    ShownInertia shown;
    // Zero, negative, infinite and not-a-number dimensions all count as not given. L is required
    // only for a section that is not circular.
    const auto given = [](double dimension) { return std::isfinite(dimension) && dimension > 0.0; };
    if (!given(pile.dB) || (!pile.bSectionCirculaire && !given(pile.dL))) {
        shown.refusal = pile.bSectionCirculaire ? kNoCircularSectionText : kNoElongatedSectionText;
        return shown;
    }
    double value = 0.0;
    if (which == 0)
        pile.ComputeInertiaIw(value);
    else if (which == 1)
        pile.ComputeInertiaIv(value);
    else
        pile.ComputeTorsionIt(value);
    // The value computed is the value kept (rounded to 4 decimals as a typed one), and the field shows
    // it as it shows a stored value: what the window shows is what the calculation uses.
    shown.stored = RoundToDecimals(value, 4);
    shown.text = ShownFieldValue(shown.stored);
    return shown;
}
