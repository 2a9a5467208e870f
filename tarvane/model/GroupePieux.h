#pragma once

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/PointReel.h"
#include "tarvane/model/Rectangle.h"
#include "tarvane/model/Torseur.h"

#include <vector>

namespace platform {
class DeviceContext;
}

// One pile of a group as the pile-group dialog and the project file give it (see CGroupePieux::AddPile).
struct CLignePieu
{
    CPointReel position;                 // head position in plan (x, y; z carried along)
    double dAngleHorizontal = 90.0;      // angle of the axis with the horizontal (degrees)
    double dAngle2 = 0.0;                // direction of the axis in plan (degrees)
    double dLongueur = 0.0;              // pile length (m)
    int nTypeSection = 0;                // 0 circular, 1 and 2 rectangular
    double dDiametre = 0.0;              // m, circular section
    double dLargeur = 0.0;               // m, rectangular section
    double dLongueurSection = 0.0;       // m, rectangular section
    double dIw = 0.0, dIv = 0.0, dIt = 0.0; // cm4
    double dEyCourtTerme = 0.0, dEyLongTerme = 0.0; // MPa
    int nLiaisonTete = 0, nLiaisonPied = 0;
    double dValeur3 = 0.0;               // third value of the pile
    double dSection3 = 0.0, dSection4 = 0.0;
    int nTypeF62 = 0, nTypeNF = 0, nTypeMicropieu = 0;
    bool bRefoulement = false, bRealesage = false, bForageASec = false;
    double dCoefReducPointe = 1.0, dCoefReducFrottement = 1.0;
    double dEncastrementPorteurFlag = 0.0; // embedment flag as the file carries it (a number)
    double dEncastrementPorteur = 0.0;   // m
    bool bVibrofoncage = false;
};

// A group of piles under a rigid cap, with the load cases of the group.
//
// The five load-case columns have the same length; vPieux, vPositions, vAngleHorizontal, vAngle2 and
// vValeurPieu3 have nNbPieux elements. The toe of every pile lies at its length plus dProfondeurBase.
class CGroupePieux
{
public:
    CRectangle rcCroquis;               // cap as last drawn on the data sketch (view pixels)
    bool bSolCoherentZc = true;         // "Sol Cohérent (Zc = 2.B)"; false "Sol Frottant (Zc = 4.B)"
    bool bTalus = false;
    double dDistanceTalus = 0.0;        // m
    double dAngleTalus = 0.0;           // degrees
    int nFormeSemelle = 0;              // codes of CFondation::nForme (2 circular, 1 rectangular): see CapIsCircular
    double dBSemelle = 0.0;             // m
    double dLSemelle = 0.0;             // m
    double dPoidsVolumiqueSemelle = 0.0; // kN/m3
    double dHauteurSemelle = 0.0;       // m
    double dProfondeurBase = 0.0;       // depth of the cap base = pile heads (m)
    std::vector<CTorseur> vTorseurs;
    std::vector<int> vnSituation;       // design situation 0 to 5 of CFondation::vSituation
    std::vector<int> vnOptionCas;       // load duration: 0 short term (a new case), 1 long term, 2 seismic
    std::vector<double> vdValeurCas;    // 2.0 for a new case
    std::vector<bool> vbOptionCas;      // false for a new case
    int nNbPieux = 0;
    std::vector<CPointReel> vPositions;
    std::vector<double> vAngleHorizontal; // degrees; 90 for a vertical pile
    std::vector<double> vAngle2;          // degrees
    std::vector<double> vValeurPieu3;
    std::vector<CFondationProf> vPieux;

    CGroupePieux() = default; // the member initialisers are the values of Init
    virtual ~CGroupePieux();
    CGroupePieux(const CGroupePieux&);
    // Copies every member; then sizes positions and per-pile columns to nNbPieux.
    CGroupePieux& operator=(const CGroupePieux& other);

    void Init();

    void AddLoadCase(double fx, double fy, double fz, double mx, double my, double mz, int situation, int intValue,
                     double realValue, bool flag);
    // Appends a pile built from the row (values rounded as the dialog keeps them); returns the pile count.
    int AddPile(const CLignePieu& row);
    int GetLoadCaseCount() const { return static_cast<int>(vTorseurs.size()); }
    // The cap's shape as every view and page draws it: code 2 is a circle of diameter dBSemelle; every
    // other code a dBSemelle x dLSemelle rectangle, the 1 that the window stores and the 0 of a group
    // whose cap was never set there (a reset group, and files written so), as the project file has
    // always read it.
    bool CapIsCircular() const { return nFormeSemelle == 2; }
    double GetPileHeadArea(int pile) const;
    bool UpdatePileToeDepths();
    bool RecomputeAllIt();
    bool RecomputeAllIw();
    bool RecomputeAllIv();
    bool RecomputeAllInertias();
    bool CopyPile(int source, int target);
    bool DeletePile(int index);
    bool DeleteAllPiles();
    bool DeleteLoadCase(int index);
    bool DeleteAllLoadCases();

    // Plan of the group (cap seen from above with its piles, axes and a one-metre bar) drawn into the
    // rectangle; the pile of index `highlighted` shows its local axes (-1 none). Defined with the data
    // sketch (tarvane/drawing, GroupePieuxPlan.cpp).
    void DrawPlan(platform::DeviceContext& dc, int left, int top, int right, int bottom, int highlighted) const;
    void DrawPlanUnselected(platform::DeviceContext& dc, int left, int top, int right, int bottom) const;

private:
    bool ValidPile(int index) const { return index >= 0 && index < nNbPieux && index < static_cast<int>(vPieux.size()); }
};
