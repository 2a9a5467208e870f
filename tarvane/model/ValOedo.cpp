#include "tarvane/model/ValOedo.h"

namespace {

template <class V, class T>
void InsertAt(V& v, int index, const T& value)
{
    v.insert(v.begin() + index, value);
}

template <class V>
void EraseAt(V& v, int index)
{
    v.erase(v.begin() + index);
}

} // namespace

int CValOedo::AddLayer(const std::string& name, double thickness, bool draining, double gamma, double cs, double cc,
                       double e0, double cv, double cr, double ca, bool kAuto, double k, bool normallyConsolidated,
                       double preconsolidationStress, double stressDepth, int stressOption)
{
    return InsertLayer(nNbCouches + 1, name, thickness, draining, gamma, cs, cc, e0, cv, cr, ca, kAuto, k,
                       normallyConsolidated, preconsolidationStress, stressDepth, stressOption);
}

int CValOedo::InsertLayer(int position, const std::string& name, double thickness, bool draining, double gamma,
                          double cs, double cc, double e0, double cv, double cr, double ca, bool kAuto, double k,
                          bool normallyConsolidated, double preconsolidationStress, double stressDepth,
                          int stressOption)
{
    if (position <= 0)
        return -1;
    const int at = position > nNbCouches ? nNbCouches : position - 1;
    InsertAt(vsNomCouche, at, name);
    InsertAt(vEpaisseur, at, thickness);
    InsertAt(vCs, at, cs);
    InsertAt(vCc, at, cc);
    InsertAt(vE0, at, e0);
    InsertAt(vCv, at, cv);
    InsertAt(vCa, at, ca);
    InsertAt(vbNormalementConsolide, at, normallyConsolidated);
    InsertAt(vContraintePreconso, at, preconsolidationStress);
    InsertAt(vProfContrainte, at, stressDepth);
    InsertAt(vnOptionContrainte, at, stressOption);
    InsertAt(vGamma, at, gamma);
    InsertAt(vCr, at, cr);
    InsertAt(vbDrainante, at, draining);
    InsertAt(vK, at, k);
    InsertAt(vbKAuto, at, kAuto);
    return nNbCouches++;
}

void CValOedo::DeleteLayer(int position)
{
    if (position < 1 || position > nNbCouches)
        return;
    const int at = position - 1;
    EraseAt(vsNomCouche, at);
    EraseAt(vEpaisseur, at);
    EraseAt(vCs, at);
    EraseAt(vCc, at);
    EraseAt(vE0, at);
    EraseAt(vCv, at);
    EraseAt(vCa, at);
    EraseAt(vbNormalementConsolide, at);
    EraseAt(vContraintePreconso, at);
    EraseAt(vProfContrainte, at);
    EraseAt(vnOptionContrainte, at);
    EraseAt(vGamma, at);
    EraseAt(vCr, at);
    EraseAt(vbDrainante, at);
    EraseAt(vK, at);
    EraseAt(vbKAuto, at);
    --nNbCouches;
}

void CValOedo::Clear()
{
    vsNomCouche.clear();
    vEpaisseur.clear();
    vCs.clear();
    vCc.clear();
    vE0.clear();
    vCv.clear();
    vCa.clear();
    vbNormalementConsolide.clear();
    vContraintePreconso.clear();
    vProfContrainte.clear();
    vnOptionContrainte.clear();
    vGamma.clear();
    vCr.clear();
    vbDrainante.clear();
    vK.clear();
    vbKAuto.clear();
    nNbCouches = 0;
    bNappe = false;
    dProfNappe = 0.0;
    bSubstratumDrainant = false;
}

double CValOedo::GetTotalThickness() const
{
    double sum = 0.0;
    for (int i = 0; i < nNbCouches; ++i)
        sum += vEpaisseur[i];
    return sum;
}

double CValOedo::GetThicknessOfCompressibleLayers() const
{
    double sum = 0.0;
    for (int i = 0; i < nNbCouches; ++i)
        if (!vbDrainante[i])
            sum += vEpaisseur[i];
    return sum;
}
