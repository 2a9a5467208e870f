#pragma once

#include <optional>

#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/Foncteur.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/ValPressio.h"

// Priebe's compression ratio at a depth: the settlement of the treated soil divided by that of the
// untreated soil, 1/n, for the weights of the stone-column settlement integrals. With
// Es = 1.6 Em c6 / alpha, Kac = tan2(pi/4 - phi/2), f(a) = (1 - nu)(1 - a)/(1 - 2 nu + a),
// m(a) = (0.5 + f)/(Kac f) (stress ratio column/soil) and n(a) = 1 + a (m - 1) (basic factor,
// Priebe 1995). The area ratio a0 = Ac/A is corrected for the compressibility of the columns by
// Delta(A/Ac) (a1 = 1/(1/a0 + Delta)). Each function holds copies of its records, so it stays valid
// whatever the caller does with its own during an integral; Evaluate clears the flag when a step fails
// and still returns a value.

// The depth ratio z/D down to which the chart is read for a group of n columns: each fitted curve is a
// settlement ratio only where it stays positive and falling with depth (the single column's curve
// reaches 0 at 17.1, that of 16 columns turns upwards from 16.8, that of 4 columns holds to 20.9); a
// count between two charted ones takes the shorter range of the two curves it is interpolated between.
// 0 for a count outside 1 to 1600.
double PriebeChartDepthRange(int n);

// Basic factor n(a1) (n(a0) with noCompressibility).
class ComprFProf : public CFoncteur {
public:
    ComprFProf(const CValPressio& sondage, const CColonneBallastees& colonnes);
    double Evaluate(double z, bool* inRange) override;

    CValPressio sounding;
    CColonneBallastees columns;
    bool noCompressibility = false;
};

// Raft: n(a1) times the overburden depth factor fd = 1/(1 - y sigma'v / p), limited by m(a1) Rm and by
// nmax = 1 + a0 (Rm - 1).
class ComprFProfPInfl : public CFoncteur {
public:
    double Evaluate(double z, bool* inRange) override;
    // Once the records are set: the overburden of every depth then costs a search, not a walk over
    // the points above it (the same numbers). The records are not to change afterwards.
    void PrepareOverburden();

    CValPressio sounding;
    CColonneBallastees columns;
    double appliedStress = 0.0; // kPa
    CDonneesGenerales generalData;

private:
    std::optional<ProfileMeanFromTop> overburden_;
};

// Footing on a group of columns: the chart's settlement ratio of the group divided by n(a1) and by the
// depth factor limited to y Rm (y from a0).
class ComprFProfPInflSem : public CFoncteur {
public:
    double Evaluate(double z, bool* inRange) override;
    // Once the records are set: the overburden of every depth then costs a search, not a walk over
    // the points above it (the same numbers). The records are not to change afterwards.
    void PrepareOverburden();

    CValPressio sounding;
    CColonneBallastees columns;
    double appliedStress = 0.0; // kPa
    CDonneesGenerales generalData;

private:
    std::optional<ProfileMeanFromTop> overburden_;
};
