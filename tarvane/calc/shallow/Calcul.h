#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class CDonneesGenerales;
class CFeuilleResultat;
class CFondation;
class CValImposees;
class CValPressio;
class LayerInverses;
struct CResultanteCharge;

// Base of every computation of the main program and, itself, the computation of shallow footings and
// rafts from pressuremeter data (Fascicule 62, DTU 13.2 and NF P 94-261 bearing capacity, Menard and
// elastic settlement, springs, raft stiffness).
//
// Calling contract
// - The calculation run builds one computation object on its stack, picks it with
//   SelectComputationClass (ComputationChoice.h) and calls its entry operations: for a footing
//   ComputeBearingCapacity, then ComputeSettlement, then, for a raft under NF P 94-262 on pressuremeter
//   or static-penetrometer data, ComputeRaftStiffnessCurves (RunFootingCalculation does exactly that).
// - Entry operations return true on success. Inner steps return 0 on success and a non-zero status on
//   failure (1 as a rule; other values are listed with the step).
// - A failing step may first show a message of its own; the entry operation that called it then shows
//   the message that belongs to that step, returns false at once and leaves the load cases already
//   computed in the result record. Messages go through the user-messages interface, never a window.
// - The class has no data members: every step reads the project objects it is handed and writes the
//   result record. Inputs are passed by value or const pointer, results through pointers to the
//   elements of result-record vectors. Steps that the data sketch follows write the extrapolation
//   flags of the process-wide record g_FeuilleResultat whatever record they fill.
// - The virtual operations are declared in their fixed order; derived classes keep that order and add
//   their own after them. Units: depths in m below the natural ground, pressuremeter values in MPa,
//   contact pressures in kPa, loads in kN, settlements in cm, angles in degrees.
class CCalcul {
public:
    CCalcul() = default;
    CCalcul(const CCalcul&) = default;
    CCalcul& operator=(const CCalcul&) = default;

    virtual ~CCalcul();

    // ---- Entry operations (pressuremeter footing). The sounding and the imposed values are copies owned
    // by the caller; the imposed values are not read by the footing methods.
    virtual bool ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                   const CValPressio* pSondage, const CValImposees* pValImposees,
                                   const CDonneesGenerales* pDonnees);
    virtual bool ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                        const CValPressio* pSondage, const CValImposees* pValImposees,
                                        const CDonneesGenerales* pDonnees);

    // Area A of the base (m2; per metre of length for a strip); an unknown shape gives 0 and status 0;
    // status 1 when A < 0.
    virtual int ComputeArea(double* pAire, int nForme, double dB, double dL);
    // Fascicule 62 / NF P 94-261 equivalent limit pressure: geometric mean of Pl over [D, D + span]
    // (bottom capped by the depth limit of the averages). Message 10000 and status 1 when the sounding
    // does not reach the bottom.
    virtual int ComputePleStar(double* pPle, double dD, const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                               double dHauteur);
    // Equivalent embedment De (m) from the Pl (or qc) above the base, a row of 0 (no test) left out; capped
    // at the embedment h. Status 0.
    virtual int ComputeEquivalentEmbedment(double* pDe, double dPle, double dD, double dHauteurEncastrement,
                                           const CValPressio* pSondage, const CDonneesGenerales* pDonnees);
    // Overburden pressure q'0 at the base (MPa). Status 0.
    virtual int ComputeOverburdenPressure(double* pQ0, const CFondation* pFondation, const CDonneesGenerales* pDonnees);
    // Fascicule 62 bearing factor kp by soil category.
    virtual int ComputeKpFasc62(double* pKp, double dDe, double dBComprimee, const CFondation* pFondation,
                                const CDonneesGenerales* pDonnees);
    // Fascicule 62 inclination and slope factor i-delta-beta (eL is not used).
    virtual int ComputeInclinationSlopeFactor(double* pFacteur, double dDe, int nForme, double dBComprimee, double dB,
                                              double dL, double dDelta, bool bTalus, double dBeta, double dDistance,
                                              double dEB, double dEL, const CDonneesGenerales* pDonnees);
    // Allowable pressure q = q'0 + (qu - q'0) i / 3 (type 0, serviceability) or x 0.5 (type 1).
    virtual int ComputeAllowablePressure(double* pQ, double dQu, int nType, double dQ0, double dReduction);

    // Initial vertical effective stress at the base sigma'v0 (MPa), before works. Status 0.
    virtual int ComputeVerticalStressAtBase(double* pSigma, const CFondation* pFondation,
                                            const CDonneesGenerales* pDonnees);
    // Menard shape coefficients lambda-c and lambda-d.
    virtual int ComputeShapeCoefficients(double* pLambdaC, double* pLambdaD, double dB, double dL, int nForme);
    // Harmonic mean of Em over the layers i to j (1 to 16) of thickness B/2 under the base. Layer moduli go
    // into pCouches (made 16 long, -1 where not computed). Status 2 without message when the sounding
    // stops above layer i = j; see ComputeSettlement's messages for the others.
    virtual int ComputeLayerModulus(int i, int j, double dB, double* pModule, double dD, const CValPressio* pSondage,
                                    const CDonneesGenerales* pDonnees, int nInutilise, std::vector<double>* pCouches);
    // Menard moduli Ec (first layer) and Ed (zones 1, 2, 3-5, 6-8, 9-16), coefficient set 0 (Menard) or 1
    // (NF P 94-261), without the per-layer outputs.
    virtual int ComputeEquivalentModuli(double* pEc, double* pEd, double dB, double dD, const CValPressio* pSondage,
                                        const CDonneesGenerales* pDonnees, int nJeuCoefficients);
    // The same with the 16 layer moduli and the 5 zone moduli (-1 where not computed). The soft layer of the
    // general data, when set, is bridged by interpolated moduli in a copy of the sounding.
    virtual int ComputeEquivalentModuliByLayer(double* pEc, double* pEd, double dB, double dD,
                                               const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                                               int nJeuCoefficients, std::vector<double>* pCouches,
                                               std::vector<double>* pZones);
    // Menard settlement sc and sd (cm) under the pressure q from the initial stress sigma'v0 (both kPa);
    // alpha of both terms from the sounding (uniform, or its equivalent values over the layers).
    virtual int ComputeMenardSettlement(double* pTassSpherique, double* pTassDeviatorique, double* pAlphaD,
                                        double* pAlphaC, double dQ, double dSigmaV0, double dEc, double dEd,
                                        double dLambdaC, double dLambdaD, double dB, double dD,
                                        const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                                        int nJeuCoefficients);
    // Uniaxial contact pressures (kPa) under a load V eccentric by e along B, with lift-off and the width of
    // the compressed zone. Status 2 for a failed area, 3 (after message 10180) when |e| reaches B/2.
    virtual int ComputeContactPressures(double* pQRef, double* pQMin, double* pQMax, bool* pSoulevement,
                                        double* pLargeurComprimee, int nForme, double dB, double dL, double dE,
                                        double dV);
    // Extra settlement (cm) of the soft layer of the general data under the footing.
    virtual int ComputeSoftLayerSettlement(double* pTassement, double* pAlpha, double* pModule, double* pSigma,
                                           double dQ, double dEd, double dB, double dL, int nForme, double dD,
                                           const CValPressio* pSondage, const CDonneesGenerales* pDonnees);
    // Settlement by elasticity (cm) between two depths, with its 101 influence factors.
    virtual int ComputeElasticSettlement(double* pTassement, std::vector<double>* pFacteurs, double dQ, double dB,
                                         double dL, double dHaut, double dBas, int nForme, const CValPressio* pSondage,
                                         const CDonneesGenerales* pDonnees);
    // DTU 13.2 bearing factor kp (the second argument is not used). Status 1 for an unknown category or shape.
    virtual int ComputeKpDTU(double* pKp, double dInutilise, const CFondation* pFondation,
                             const CDonneesGenerales* pDonnees);
    // DTU 13.2 Ple*: arithmetic mean over [D, D + 1.5 B'] of Pl clipped at 1.5 times its minimum there.
    virtual int ComputePleStarDTU(double* pPle, double dBComprimee, const CFondation* pFondation,
                                  const CValPressio* pSondage, const CDonneesGenerales* pDonnees);
    // DTU 13.2 inclination factor i-delta.
    virtual int ComputeInclinationFactor(double* pFacteur, double dDelta, double dHauteur, double dB,
                                         const CDonneesGenerales* pDonnees);
    // Springs of a rigid footing on an elastic half-space. Status 0.
    virtual int ComputeFootingStiffnesses(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                          const CDonneesGenerales* pDonnees);
    // Entry operation: raft stiffness curves, thickness and modulus of the raft stepped.
    virtual bool ComputeRaftStiffnessCurves(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                            const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                                            const int* pTestKind);
    // One pass of the raft stiffness iteration (it runs the next pass itself); the footing's dB becomes the
    // loaded width of the pass. Status 0 converged, 1 moduli not computable, 2 too many passes.
    // The caller starts with nPasses = 0.
    virtual int ComputeRaftStiffness(CFeuilleResultat* pResultat, CFondation* pFondation, int& nPasses,
                                     const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                                     double dModuleRadier, double dEpaisseur, double& dRaideurPrecedente,
                                     double* pRaideur);

    // ---- NF P 94-261
    // Depth span hr of Ple* by design situation and eccentricity.
    virtual int ComputePleInfluenceDepth(double* pHr, int nSituation, int nForme, double dB, double dL, double dEB,
                                         double dEL);
    // Bearing factor kp of the soil class of the general data.
    virtual int ComputeKpEC7FromCategory(double* pKp, double dDe, int nForme, double dB, double dL,
                                         const CDonneesGenerales* pDonnees);
    // The same with kp0 (written to both further outputs).
    virtual int ComputeKpEC7(double* pKp, double* pKp0, double* pKp0Carre, double dDe, int nForme, double dB, double dL,
                             const CDonneesGenerales* pDonnees);
    // Inclination and slope factors (cohesive, frictional and blended). i-beta-c and i-beta-f are written only
    // with a slope. Status 0.
    virtual int ComputeInclinationSlopeFactorEC7(double* pIDelta, double* pIDeltaF, double* pIDeltaC, double* pIBeta,
                                                 double* pIBetaC, double* pIBetaF, double* pIDeltaBeta, double dDe,
                                                 double dB, double dL, double dDelta, double dDeltaB, double dDeltaL,
                                                 bool bTalus, double dBeta, double dDistance, int nForme,
                                                 int nOptionTalus, const CDonneesGenerales& donnees);
    // Area A and effective area A', B', L' under eccentricities eB, eL. Status 1 for an unknown shape or
    // (after message 10180) an eccentricity reaching half a dimension, 2 for a failed area.
    virtual int ComputeEffectiveArea(double* pAire, double* pAireEffective, double* pBEffective, double* pLEffective,
                                     int nForme, double dB, double dL, double dEB, double dEL);
    // Compressed-area ratio and its limit by design situation.
    virtual int CheckEccentricity(double* pRatio, bool* pOk, int nSituation, int nForme, double dB, double dL,
                                  double dEB, double dEL);
    // Seismic bearing criterion of EN 1998-5 Annex F. Its status is not read by any caller.
    virtual int CheckSeismicBearingEC8(double dB, int nTypeSol, double dNMax, double dGamma, bool bSolFrottant,
                                       double dPhiSeisme, double dDeltaSeisme, double dCu, double dGammaI, double dAgr,
                                       double dS, double dG, double dV, double dH, double dM, double* pGammaRd,
                                       double* pFBar, double* pNBar, double* pVBar, double* pMBar, double* pCritere,
                                       double* pRh, double* pFacteur, double* pCoherent, int nCas);

    // ---- Stress volumes of a linear stress diagram over a rectangle a x b (a across the neutral axis).
    virtual double ComputeTriangleStressVolume(double dA, double dB, double dQ, double dR);
    virtual double ComputeRectangleStressVolume(double dA, double dB, double dQ, double dR);
    virtual double ComputeTrapezoidStressVolume(double dA, double dB, double dC, double dR, double dS);
    virtual double ComputeTriangleStressVolumeReversed(double dA, double dB, double dQ, double dR);
    // Position t (0 to 1, fraction of the width a from the loaded edge) of the neutral axis of a linear
    // stress diagram that keeps the target share of the full stress volume; see the source for the rule.
    virtual int SolveCompressedZone(double* pPosition, double dA, double dB, double dQ);
    virtual int SolveCompressedZoneIterative(double* pPosition, double dA, double dB, double dQ, double dCible,
                                             double dTolerance);
    // Neutral-axis intercepts (w, u) of a rectangle loaded with relative eccentricities X and Y, by Newton's
    // method; w = u = -1 when no root is found (ComputeBiaxialContactPressures then fails). Status 0.
    virtual int SolveNeutralAxisIntercepts(double dX, double dY, double* pW, double* pU);
    // Biaxial contact pressures: qref (kPa), qmin and qmax (method 1, not circles), A', A, B', L'.
    virtual int ComputeBiaxialContactPressures(double* pQRef, double* pQMin, double* pQMax, double* pAireEffective,
                                               double* pAire, double* pBEffective, double* pLEffective, int nMethode,
                                               int nForme, double dV, double dB, double dL, double dEB, double dEL);

protected:
    // The NF P 94-261 end of load case i of a footing from an in-situ test, once its bearing factor k, its
    // k0 and the equivalent value p of the test (Ple* or qce, MPa) and the inclination and slope factors
    // are in the record: biaxial contact pressures and effective area, qnet = k p i-delta-beta, the
    // resistances Rv;d and qd with the partial factors of the situation, the eccentricity and sliding
    // checks and, in the seismic situation, the EN 1998-5 Annex F criterion with Nmax from k0 p i-beta.
    // f is the working copy of the footing, a the resultant of the case and q0 the overburden pressure
    // q'0 (MPa). False after message 10154 or 10155 when a check cannot be computed.
    bool CompleteFootingCaseEC7(CFeuilleResultat& r, std::size_t i, double dK, double dK0, double dPression,
                                const CFondation& f, const CResultanteCharge& a, int nMethodeReference, double dQ0,
                                const CDonneesGenerales& donnees);

    // The inverses of the modulus columns prepared for the harmonic layer means when the sounding is one
    // the raft curves are being computed on (column 0: its Em; column 1: its alpha column read as moduli)
    // and its depths strictly increase; inverses nullptr otherwise.
    struct PreparedColumn {
        const LayerInverses* inverses = nullptr;
        int column = 0;
    };
    PreparedColumn PreparedInverses(const CValPressio& sondage) const;

    // While it lives, the layer means of the settlement (ComputeLayerModulus, ComputeEquivalentModuli
    // and ComputeEquivalentModuliByLayer) read the rheological factor alpha (column 3) of the sounding
    // where they read Em (column 2): alpha averaged over the layers exactly like Em, point for point the
    // same numbers as a copy of the sounding whose modulus column holds alpha, without copying it (a
    // copy reads every point of every column, and would be made on every run of a series or of the
    // probabilistic approach).
    class ScopedAlphaAsModulus {
    public:
        explicit ScopedAlphaAsModulus(CCalcul& calcul) : calcul_(calcul), outer_(calcul.moduleColumn_)
        {
            calcul_.moduleColumn_ = 3;
        }
        ~ScopedAlphaAsModulus() { calcul_.moduleColumn_ = outer_; }
        ScopedAlphaAsModulus(const ScopedAlphaAsModulus&) = delete;
        ScopedAlphaAsModulus& operator=(const ScopedAlphaAsModulus&) = delete;

    private:
        CCalcul& calcul_;
        int outer_;
    };

private:
    // ComputeEquivalentModuliByLayer on a prepared sounding: the means of all the layers at once, for
    // both columns, each layer's modulus as ComputeLayerModulus gives it. False, with nothing written,
    // when a layer of the column cannot be averaged (the layer-by-layer reading then gives the message).
    bool EquivalentModuliOfPreparedLayers(const PreparedColumn& prepared, double* pEc, double* pEd, double dB,
                                          double dD, int nJeuCoefficients, std::vector<double>* pCouches,
                                          std::vector<double>* pZones);
    // The alpha column's moduli found with Em's (a raft pass asks for Em, then for alpha on the same
    // bounds), for the alpha call that follows: what that call gives, the inverse extrapolated at the
    // top of the last layer that starts above the first point included.
    struct AlphaEnAttente {
        bool pret = false;
        double dB = 0.0;
        double dD = 0.0;
        int nJeuCoefficients = 0;
        double ec = 0.0;
        double ed = 0.0;
        double couches[16] = {};
        int nbCouches = 0;
        double zones[5] = {};
        int nbZones = 0;
        bool extrapole = false;
        double inverseHaut = 0.0;
    };
    AlphaEnAttente alphaEnAttente_;

    // While the raft curves are computed (thousands of passes on one sounding): the sounding, its
    // alpha column as moduli and the running integrals of the inverses of both modulus columns, made once.
    struct RaftProfile;
    std::shared_ptr<const RaftProfile> raftProfile_;

public:
    // The means of the sounding over a window that one calculation takes more than once (the standards
    // and the load cases of a footing ask for the same layers and embedment windows): while a
    // ScopedWindowMeans lives, a mean over the same window (to the last bit) of the same column of the
    // calculation's sounding is given again as first taken, its top value with it.
    struct WindowMean {
        static constexpr int kHarmonicModulus = 1; // the mean of 1 / Em (the layers' moduli)
        static constexpr int kLimitPressure = 2;   // the mean of Pl (the embedment De)
        static constexpr int kHarmonicAlpha = 3;   // the mean of 1 / alpha (alpha averaged like Em)
        int kind = 0;
        double haut = 0.0, bas = 0.0;
        double moyenne = 0.0;
        bool extrapole = false;
        double valeurHaut = 0.0;
        // The points the mean is taken over, [first, last): a value changed outside them, or in another
        // column, leaves the mean as it is. Every point unless the mean says otherwise.
        int first = 0;
        int last = std::numeric_limits<int>::max();
    };
    // The window means one run took, for runs that follow it on the same sounding with one value moved
    // (the probabilistic approach moves one value of one point per run): those whose points do not hold
    // the moved value are given again as the first run took them, the same values giving the same mean
    // to the last bit.
    class WindowMeansOfRun {
    public:
        void Add(const WindowMean& mean) { means_.push_back(mean); }
        // Ready for Find: sorted by window, each window once.
        void Seal();
        // The mean of `kind` over [haut, bas] (to the last bit) when it does not read value `column` of
        // point `point` (column 0, the uniform value, is no column a window mean reads); nullptr
        // otherwise.
        const WindowMean* Find(int kind, double haut, double bas, int column, int point) const;

    private:
        std::vector<WindowMean> means_;
    };
    // While set, every window mean taken on the calculation's sounding is added to `record`.
    void RecordWindowMeans(WindowMeansOfRun* record) { recordMeans_ = record; }
    // While set, a window mean on the calculation's sounding that `nominal` holds and that does not read
    // value `column` of point `point` is taken from it.
    void ReuseWindowMeans(const WindowMeansOfRun* nominal, int column, int point)
    {
        reuseMeans_ = nominal;
        movedColumn_ = column;
        movedPoint_ = point;
    }
    class ScopedWindowMeans {
    public:
        ScopedWindowMeans(CCalcul& calcul, const CValPressio* pSondage);
        ~ScopedWindowMeans();
        ScopedWindowMeans(const ScopedWindowMeans&) = delete;
        ScopedWindowMeans& operator=(const ScopedWindowMeans&) = delete;

    private:
        CCalcul& calcul_;
        const CValPressio* outerSounding_;
        std::vector<WindowMean>* outerMeans_;
        std::vector<WindowMean> means_;
    };

private:
    // The mean of `kind` over [haut, bas] of pSondage: kept, or taken by `mean` (which returns false when
    // the window cannot be averaged: nothing is kept then).
    template <typename Mean>
    bool KeptWindowMean(int kind, const CValPressio* pSondage, double haut, double bas, WindowMean& out, Mean mean);
    const CValPressio* windowSounding_ = nullptr;
    std::vector<WindowMean>* windowMeans_ = nullptr;
    WindowMeansOfRun* recordMeans_ = nullptr;
    const WindowMeansOfRun* reuseMeans_ = nullptr;
    int movedColumn_ = 0;
    int movedPoint_ = 0;
    // The column the layer moduli are averaged from: 2 (Em), or 3 under ScopedAlphaAsModulus.
    int moduleColumn_ = 2;
};

template <typename Mean>
bool CCalcul::KeptWindowMean(int kind, const CValPressio* pSondage, double haut, double bas, WindowMean& out, Mean mean)
{
    const bool kept = windowMeans_ != nullptr && pSondage == windowSounding_;
    if (kept)
        for (const WindowMean& m : *windowMeans_)
            if (m.kind == kind && std::bit_cast<std::uint64_t>(m.haut) == std::bit_cast<std::uint64_t>(haut) &&
                std::bit_cast<std::uint64_t>(m.bas) == std::bit_cast<std::uint64_t>(bas)) {
                out = m;
                return true;
            }
    if (kept && reuseMeans_ != nullptr)
        if (const WindowMean* nominal = reuseMeans_->Find(kind, haut, bas, movedColumn_, movedPoint_)) {
            out = *nominal;
            windowMeans_->push_back(out);
            return true;
        }
    out = WindowMean{kind, haut, bas};
    if (!mean(out))
        return false;
    if (kept) {
        windowMeans_->push_back(out);
        if (recordMeans_ != nullptr)
            recordMeans_->Add(out);
    }
    return true;
}

// n / sum(1/v): 0 when n <= 0, when a value is 0 or when the sum is 0.
double HarmonicMean(const double* pValeurs, int n);
