/*
 * Refuses a pile whose length, or whose width, area or perimeter at the head or toe, is not above
 * zero, with one warning for the first bad value.
 */
#include "tarvane/calc/deep/SectionCheck.h"

#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/TextTable.h"

bool CheckPositive(double value, const std::string& window, const std::string& field)
{
    // A NaN compares false here, so it takes the warning path like zero or a negative value.
    if (value > 0.0)
        return true;
    ShowCalcWarning(45205, FormatText(45205, window.c_str(), field.c_str(), value));
    return false;
}

bool CheckDeepSection(const CFondationProf& element, const std::string& window)
{
    // element is const, so the formulas are evaluated on a local copy.
    CFondationProf p(element);
    p.EvaluateSectionFormulas();
    const double head = p.GetHeadDepth();
    const std::string width = FieldCaption(TextId(1756));
    const std::string area = FieldCaption(TextId(1771));
    const std::string perimeter = FieldCaption(TextId(1767));
    // The chain stops at the first failure, so at most one warning appears; length comes first.
    return CheckPositive(p.dLongueur, window, FieldCaption(TextId(1986))) &&
           CheckPositive(p.GetWidthAtDepth(head), window, width) &&
           CheckPositive(p.GetWidthAtDepth(p.dProfBase), window, width) &&
           CheckPositive(p.GetAreaAtDepth(head), window, area) &&
           CheckPositive(p.GetAreaAtDepth(p.dProfBase), window, area) &&
           CheckPositive(p.GetPerimeterAtDepth(head), window, perimeter) &&
           CheckPositive(p.GetPerimeterAtDepth(p.dProfBase), window, perimeter);
}
