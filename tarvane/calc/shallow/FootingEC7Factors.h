#pragma once

struct CResultanteCharge;
class CFondation;

// Partial and model factors of the NF P 94-261 checks of a footing, by design situation
// (0, 1, 2 serviceability; 3 ultimate fundamental; 4 ultimate accidental; 5 ultimate seismic).

// gamma_R;v on the bearing resistance: 2.3 serviceability (and any unknown situation: the safest),
// 1.4 fundamental and seismic, 1.2 accidental.
double GammaRvEC7(int nSituation);
// gamma_R;h on the sliding resistance: 1.1 fundamental and seismic, 1.0 otherwise.
double GammaRhEC7(int nSituation);
// Model factor gamma_R;d;v of the in-situ test methods.
inline constexpr double kGammaRdvEC7 = 1.2;

// Overturning moment of a seismic case for the EN 1998-5 Annex F criterion (kN.m), the same for every
// test kind: with both moments entered in component mode, the eccentricity along the direction of the
// resultant times Fz; otherwise |eB V|. Its magnitude: the criterion does not depend on the direction of
// overturning, and a negative moment under its non-integer power would leave it without a value. The
// torsor of a case entered in another mode is not what the user sees, so it is not read then.
double SeismicOverturningMoment(const CFondation& fondation, int i, const CResultanteCharge& r);
