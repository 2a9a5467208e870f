#include "tarvane/model/InclusionRigide.h"

#include "tarvane/model/Rounding.h"

void CInclusionRigide::Init()
{
    // The mattress and footing data are the project's: they start again from their construction
    // values, and the deep-foundation part keeps what its own Init keeps.
    CFondationProf::Init();
    const CFondationProf base = *this;
    *this = CInclusionRigide();
    static_cast<CFondationProf&>(*this) = base;
    nModele = 2;
}

void CInclusionRigide::UpdateAreaRatio()
{
    EvaluateSectionFormulas();
    const double meshArea = dMailleX * dMailleY;
    if (meshArea <= 0.0) {
        dTauxRecouvrement = 0.0;
        return;
    }
    dTauxRecouvrement = RoundToDecimals(GetAreaAtDepth(dProfBase - dLongueur) / meshArea, 5);
}
