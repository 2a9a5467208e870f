#pragma once

#include "tarvane/model/Rectangle.h"

class CValPressio;

// The stone columns of the deep module.
class CColonneBallastees
{
public:
    double dLongueur = 0.0;               // "Longueur de la colonne (m)"
    double dProfondeurSubstratum = 0.0;   // from the natural ground level (m)
    double dEncastrementFondation = 0.0;  // from the finished ground level (m)
    double dProfondeurTF = 0.0;           // finished ground level below the natural ground (m)
    double dModuleOedometrique = 90.0;    // of the column material (MPa)
    double dAngleFrottement = 38.0;       // "Angle interne intergranulaire" (degrees)
    double dCoefPoisson = 0.33333;
    double dPoidsVolumique = 21.0;        // in place, saturated (kN/m3)
    double dDiametre = 0.0;               // m, when the diameter does not vary with depth
    int nTypeImplantation = 0;            // 0 isolated column, 1 triangular, 2 square, 3 hexagonal mesh
    double dTailleMaille = 0.0;           // mesh size (m)
    bool bDiametreConstant = true;        // false: "Variation en fonction de la profondeur"
    double dPlEtoile = 0.0;               // Pl* of the column (MPa)
    double dCoefRheologique = 0.0;
    double dLongueurFondation = 0.0;      // footing or raft (m)
    double dLargeurFondation = 0.0;       // footing or raft (m)
    int nNbColonnes = 1;
    bool bSousSemelle = false;            // under a footing; false: under a raft
    int nTypeSol = 4;                     // "Type de sol sous la fondation"
    CRectangle rcCroquis;                 // as last drawn on the data sketch (view pixels); kept by Init

    CColonneBallastees() = default;
    virtual ~CColonneBallastees() = default;
    CColonneBallastees(const CColonneBallastees&) = default;
    CColonneBallastees& operator=(const CColonneBallastees&) = default;

    void Init();

    // Diameter at depth z (m): 0 outside the column (1e-5 m tolerance at both ends), dDiametre when
    // constant, else column 5 of the given profile at z.
    double GetDiameterAtDepth(double z, const CValPressio& profile) const;

    // Young's modulus of the column from its oedometric modulus:
    // E = (1 - 2 nu)(1 + nu) Eoed / (1 - nu)  (MPa).
    double GetYoungModulus() const;
};
