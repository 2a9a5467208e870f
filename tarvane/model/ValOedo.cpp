/*
 * Holds soil layers as sixteen parallel columns, where one index describes one layer, and sums
 * their thicknesses. AddLayer goes through InsertLayer; insertion and deletion repair the columns
 * first, then turn a position counted from 1 into an index and change every column there. The sums
 * are const, so they limit themselves with Count instead of repairing. A new per-layer column has
 * to join Count, Repair, InsertLayer, DeleteLayer and Clear, or the layers fall out of step.
 */
#include "tarvane/model/ValOedo.h"

#include <algorithm>

namespace {

// index may run from 0 to v.size(), the latter appending; nothing checks it here, so the caller
// bounds it first.
template <class V, class T>
void InsertAt(V& v, int index, const T& value)
{
    v.insert(v.begin() + index, value);
}

// index must name an existing element: unlike in InsertAt, v.size() is not allowed.
template <class V>
void EraseAt(V& v, int index)
{
    v.erase(v.begin() + index);
}

} // namespace

int CValOedo::Count() const
{
    const size_t n = std::min({vsNomCouche.size(), vEpaisseur.size(), vCs.size(), vCc.size(), vE0.size(), vCv.size(),
                               vCa.size(), vbNormalementConsolide.size(), vContraintePreconso.size(),
                               vProfContrainte.size(), vnOptionContrainte.size(), vGamma.size(), vCr.size(),
                               vbDrainante.size(), vK.size(), vbKAuto.size()});
    // A negative count becomes 0, and a count above the shortest column drops to that column's
    // size.
    return std::clamp(nNbCouches, 0, static_cast<int>(n));
}

void CValOedo::Repair()
{
    nNbCouches = Count();
    const size_t n = static_cast<size_t>(nNbCouches);
    vsNomCouche.resize(n);
    vEpaisseur.resize(n);
    vCs.resize(n);
    vCc.resize(n);
    vE0.resize(n);
    vCv.resize(n);
    vCa.resize(n);
    vbNormalementConsolide.resize(n);
    vContraintePreconso.resize(n);
    vProfContrainte.resize(n);
    vnOptionContrainte.resize(n);
    vGamma.resize(n);
    vCr.resize(n);
    vbDrainante.resize(n);
    vK.resize(n);
    vbKAuto.resize(n);
}

int CValOedo::AddLayer(const std::string& name, double thickness, bool draining, double gamma, double cs, double cc,
                       double e0, double cv, double cr, double ca, bool kAuto, double k, bool normallyConsolidated,
                       double preconsolidationStress, double stressDepth, int stressOption)
{
    // One past the last layer means append. This holds even for a count larger than the columns,
    // because InsertLayer repairs it before comparing the position.
    return InsertLayer(nNbCouches + 1, name, thickness, draining, gamma, cs, cc, e0, cv, cr, ca, kAuto, k,
                       normallyConsolidated, preconsolidationStress, stressDepth, stressOption);
}

int CValOedo::InsertLayer(int position, const std::string& name, double thickness, bool draining, double gamma,
                          double cs, double cc, double e0, double cv, double cr, double ca, bool kAuto, double k,
                          bool normallyConsolidated, double preconsolidationStress, double stressDepth,
                          int stressOption)
{
    Repair();
    if (position <= 0)
        return -1;
    // With 3 layers, position 2 gives index 1 and moves the old second layer down, while 4 or more
    // gives 3, the end.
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
    // The result is the count before the insertion, which is the new layer's index when it went in
    // at the end.
    return nNbCouches++;
}

void CValOedo::DeleteLayer(int position)
{
    // Repairing before the range test checks the position against layers that all columns hold, as
    // EraseAt needs.
    Repair();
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
    // The water table and substratum settings return to their defaults as well; sNom keeps its
    // value.
    bNappe = false;
    dProfNappe = 0.0;
    bSubstratumDrainant = false;
}

double CValOedo::GetTotalThickness() const
{
    const int n = Count();
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += vEpaisseur[i];
    return sum;
}

double CValOedo::GetThicknessOfCompressibleLayers() const
{
    const int n = Count();
    double sum = 0.0;
    // Layers of 2 m, 3 m (draining) and 4 m give 6 m here and 9 m in GetTotalThickness.
    for (int i = 0; i < n; ++i)
        if (!vbDrainante[i])
            sum += vEpaisseur[i];
    return sum;
}
