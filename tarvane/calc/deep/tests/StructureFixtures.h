#pragma once

// The structures of the deep-foundation workings, shared by the test programs that compute, run,
// print and note them: the stone-column raft of tests/working/stone_columns.py on its sounding, the
// rigid inclusion of the load-transfer tests, and the further soundings of a pile by the pile model.

#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/InclusionRigide.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValPressio.h"

#include <vector>

namespace deepfixture {

// Soft clay and silt over sand: the test sounding of the working (depth, Pl, Em, alpha, gamma, c6).
inline void FillWorkingSounding(CValPressio& s)
{
    const double z[] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10, 12, 14, 17, 20};
    const double pl[] = {0.35, 0.40, 0.30, 0.45, 0.55, 0.60, 0.80, 1.10, 1.30, 1.50, 1.80, 2.0, 2.2, 2.4};
    const double em[] = {3.5, 4.0, 2.8, 4.5, 5.5, 6.0, 8.0, 12, 14, 16, 20, 24, 28, 30};
    const double al[] = {0.5, 0.5, 0.67, 0.5, 0.5, 0.5, 0.5, 0.33, 0.33, 0.33, 0.33, 0.33, 0.33, 0.33};
    const double gam[] = {18, 18, 17, 18, 18.5, 19, 19, 20, 20, 20, 20, 20, 20, 20};
    const double c6[] = {1, 1, 0.9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int k = 0; k < 14; ++k)
        s.AddPoint6(z[k], pl[k], em[k], al[k], gam[k], 0.0, c6[k]);
}

// The columns of the working's raft: a 2.5 m square mesh of 0.8 m columns from 1 m to 7 m (top of
// the raft 0.5 m deep, embedded 0.5 m), substratum at 10 m, Pl* 1.2 MPa, rheological factor 0.33,
// cohesive soil.
inline void SetWorkingRaftColumns(CColonneBallastees& col)
{
    col.dProfondeurTF = 0.5;
    col.dEncastrementFondation = 0.5;
    col.dLongueur = 6.0;
    col.dProfondeurSubstratum = 10.0;
    col.dDiametre = 0.8;
    col.nTypeImplantation = 2;
    col.dTailleMaille = 2.5;
    col.dPlEtoile = 1.2;
    col.dCoefRheologique = 0.33;
    col.nTypeSol = 1;
}

// A stone-column project of the working's raft: the working sounding "SP1" (point by point), water
// table at 2 m, the raft's columns under 120 kPa; pressuremeter stone-column mode, the standard, the
// kind of calculation and the settlement method left to the caller.
inline void BuildWorkingRaft(CProjet& p)
{
    p.calcModule = 1;
    CConfigSortie& c = p.ConfigSortie;
    c.g_testKind = 0;
    c.g_foundationKind = 2;
    CValPressio s;
    FillWorkingSounding(s);
    s.bValeurUniforme = false;
    s.sNom = "SP1";
    p.DonneesGenerales.GetSoundings(7) = {s};
    p.currentSounding[7] = 0;
    p.DonneesGenerales.bNappe = true;
    p.DonneesGenerales.dProfNappe = 2.0;
    SetWorkingRaftColumns(p.ColonneBallastees);
    p.ColonneBallastees.bSousSemelle = false;
    p.ChargeColBal.dCharge = 120.0;
}

// A rigid inclusion B 0.4 m (Eb 10000 MPa) from 2 to 12 m under a 0.5 m platform (Pl 1.5, Em 30 MPa,
// alpha 0.33, gamma 20, nu 0.3, phi 30 degrees; its top 1.5 m deep) in 2 x 2 m cells under 100 kPa,
// the soil column model, NF P 94-262; the platform's cohesion and soil left to the caller.
inline void SetWorkingInclusion(CInclusionRigide& i)
{
    i.dB = 0.4;
    i.dProfBase = 12.0;
    i.dLongueur = 10.0;
    i.dModuleYoung = 10000.0;
    i.nTypeNF = 1;
    i.nModele = 2;
    i.dEpaisseurMatelas = 0.5;
    i.dPlMatelas = 1.5;
    i.dEmMatelas = 30.0;
    i.dAlphaMatelas = 0.33;
    i.dGammaMatelas = 20.0;
    i.dPoissonMatelas = 0.3;
    i.dPhiMatelas = 30.0;
    i.dMailleX = 2.0;
    i.dMailleY = 2.0;
    i.dChargeRepartie = 100.0;
    i.dProfTF = 1.5;
}

// One more pressuremeter sounding of a pile project: a copy of its first with the limit pressures
// multiplied by `factor`, and its own (empty) imposed values.
inline void AddScaledPileSounding(CProjet& p, double factor)
{
    std::vector<CValPressio>& soundings = p.DonneesGenerales.GetSoundings(5);
    CValPressio copy = soundings.at(0);
    for (double& pl : copy.vValeur1)
        pl *= factor;
    soundings.push_back(copy);
    p.imposedPressioProf.resize(soundings.size());
}

} // namespace deepfixture
