#include "tarvane/model/InclusionRigide.h"

#include "tarvane/model/Rounding.h"

void CInclusionRigide::Init()
{
    CFondationProf::Init();
    nModele = 2;
    const double largeur = dLargeurSemelleX;
    const double longueur = dLongueurSemelleY;
    const double valeur = dValeurMatelas;
    const CFondationProf base = *this;
    *this = CInclusionRigide();
    static_cast<CFondationProf&>(*this) = base;
    dLargeurSemelleX = largeur;
    dLongueurSemelleY = longueur;
    dValeurMatelas = valeur;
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
