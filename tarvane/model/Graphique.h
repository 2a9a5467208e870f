#pragma once

#include <string>
#include <vector>

#include "tarvane/model/Courbe.h"
#include "tarvane/model/DrawingIndices.h"

// A chart of the result pages: its curves, texts, two optional reference lines and annotated markers.
// The marker vectors are read up to the length of vMarqueX; a shorter vector gives its default
// (see the Marker* accessors).
class CGraphique {
public:
    CGraphique() = default;
    explicit CGraphique(int n);

    // Marker values with the defaults for a missing entry.
    double MarkerY(size_t i) const { return i < vMarqueY.size() ? vMarqueY[i] : 0.0; }
    PenRef MarkerPen(size_t i) const { return i < vMarqueStylo.size() ? vMarqueStylo[i] : kMarkerDefaultPen; }
    FontRef MarkerFont1(size_t i) const { return i < vMarquePolice1.size() ? vMarquePolice1[i] : kMarkerDefaultFont; }
    FontRef MarkerFont2(size_t i) const { return i < vMarquePolice2.size() ? vMarquePolice2[i] : kMarkerDefaultFont; }
    int MarkerInt1(size_t i) const { return i < vMarqueEntier1.size() ? vMarqueEntier1[i] : -1; }
    int MarkerInt2(size_t i) const { return i < vMarqueEntier2.size() ? vMarqueEntier2[i] : -1; }

    std::vector<CCourbe> vCourbes;
    int nNbCourbes = 0;
    std::string sTitre;
    std::string sSymbole;              // a series' varied parameter as its symbol ("B"), which heads its results file
    bool bTitreGras = false;
    std::string sUniteX;
    double dValeur1 = 0.0;
    double dValeur2 = 0.0;
    std::string sLibelleAxe;
    std::string sUniteY;
    bool bAfficherTitre = true;
    bool bAxeInverse = false;
    bool bSerie = false;               // a series' bearing chart: each curve's points carry in z the load drawn beside it
    std::string sTitreLignesCle;       // ends the heading of a key whose rows gather curves: what the rows give ("moyenne (écart type)")
    bool bCleCourbes = false;          // the curves' names in a key above the frame, each beside a stroke of its pen, not at their ends
    int nCourbeLignes = 0;             // the curve the two reference lines start from
    double dPente1 = 0.0;
    int nPoint1 = -1;                  // point of that curve on the first reference line; -1: no line
    int nOption1 = 0;
    std::string sTexteLigne1;
    PenRef pStylo1 = kReferenceLinePen;
    double dPente2 = 0.0;
    int nPoint2 = -1;
    int nOption2 = 0;
    PenRef pStylo2 = kReferenceLinePen;
    std::string sTexteLigne2;
    std::vector<double> vMarqueX;
    std::vector<double> vMarqueY;
    std::vector<PenRef> vMarqueStylo;
    std::vector<FontRef> vMarquePolice1;
    std::vector<FontRef> vMarquePolice2;
    std::vector<std::string> vMarqueTexte1;
    std::vector<std::string> vMarqueTexte2;
    std::vector<int> vMarqueEntier1;
    std::vector<int> vMarqueEntier2;
};
