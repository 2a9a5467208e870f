#pragma once

#include <string>

// Unit skin friction laws of a pile, as tables: the curve chosen by pile type and soil category, then the
// curve itself (breakpoints, plateau or ceiling). Pressures in MPa. The computation classes call these
// through their virtual law operations, which add the messages; every function here is pure.
//
// Result of a table lookup: kLawOk, or the text id that rejects the combination (10071, 10072, 10073),
// or kLawRejectedSilently (rejected without a message).
namespace deeplaws {

constexpr int kLawOk = 0;
constexpr int kLawRejectedSilently = -1;

// ---- Fascicule 62, pressuremeter (Annex C.3). The chosen curve and its evaluation.
// Qn (n = 1..4): qs = 0.04 n (Pl/pn)(2 - Pl/pn) up to pn = 1 + 0.5 n, then 0.04 n.
double CurveQ(int n, double dPl, std::string* pTexte);
double CurveL1(double dPl, std::string* pTexte);
double CurveL2(double dPl, std::string* pTexte);
double CurveL3(double dPl, std::string* pTexte);
// qs of the curve chosen for (type 0-13, category 0-12) at depth z (m; Q2/Q1 and Q3/Q2 drop one curve
// below 30 m), with the reboring (bit 0) and dry-drilling (bit 1) flags; the chalk cells give dQsCraies.
int Fasc62Pressio(double* pQs, std::string* pTexte, double dPl, int nType, int nCategorie, double dZ, int nOptions,
                  double dQsCraies);

// ---- DTU 13.2, pressuremeter. Curves in kPa, returned in MPa rounded to 4 decimals.
enum class DtuCurve { C35, C80, C120, C150, C200, K1, K2 };
double EvaluateDtuCurve(DtuCurve curve, double dPl, std::string* pTexte);
// Curve of (category 0-15, type 0-13) with the careful-boring / tightening flag f.
int DtuPressioCurve(DtuCurve* pCourbe, int nCategorie, int nType, bool bSoigne);

// ---- NF P 94-262, pressuremeter (Annex F): fsol(Pl), then alpha and qs max by pile code and soil class.
double SoilFunctionPressio(int nClasse, int nCode, double dPl);
int AlphaQsMaxPressio(double* pAlpha, double* pQsMax, int nCode, int nClasse, double dPl, double dEm);

// ---- Static penetrometer (qc in MPa).
// Fascicule 62: qs by category 0-7 and types 0, 1, 2, 5, 6; 0 wherever qc < 1 MPa.
int Fasc62Penetro(double* pQs, double dQc, int nType, int nCategorie, int nOptions, double dQsCraies);
// DTU 13.2 Table IV (with the flag f) and Table IV bis: qs = min(qc / beta, qs max).
int DtuPenetroTableIV(double* pQs, double dQc, int nType, int nCategorie, bool bSoigne);
int DtuPenetroTableIVBis(double* pQs, double dQc, int nType, int nCategorie);
// NF P 94-262 (Annex G): fsol(qc), then alpha and qs max by pile code and soil class.
double SoilFunctionPenetro(int nClasse, double dQc);
int AlphaQsMaxPenetro(double* pAlpha, double* pQsMax, int nCode, int nClasse, double dQc);

} // namespace deeplaws
