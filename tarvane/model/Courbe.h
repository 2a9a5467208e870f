#pragma once

#include <string>
#include <vector>

#include "tarvane/model/DrawingIndices.h"
#include "tarvane/model/PointReel.h"

// One curve of a chart: points in drawing order with a per-point flag, a legend and a pen.
class CCourbe {
public:
    explicit CCourbe(int n = 0);

    std::vector<CPointReel> vPoints;
    std::vector<int> vnUtilise;        // 0: the point is left out of the chart's axis ranges
    int nNbPoints = 0;                 // point count used by the drawing loops
    std::string sNom;                  // legend name
    std::string sTexte;                // written after the curve's value
    std::string sDetail;               // written in the chart's key under the name (a law's mean and standard deviation); empty: nothing
    // A key too crowded for the details under the names gathers the curves of one row text on one row
    // (the laws of a load case, its mean and standard deviation: "Cas de charge n° 1 ELS : 0.317 (0.0225)
    // MPa"), a stroke of each one's pen before it, under a heading that names each curve's sVariante
    // ("Loi log-normale") beside a stroke of its pen in black. Empty: the curve stands alone.
    std::string sLigneCle;
    std::string sVariante;
    bool bOption = false;
    double dValeur = 0.0;              // when not 0 (or sTexte not empty) the legend writes " = value sTexte"
    // The digits the legend writes dValeur with, those of the table or page that gives the same figure:
    // nChiffresValeur significant digits, after rounding to nDecimalesValeur decimals when that is >= 0
    // (a design resistance in MN that its table gives in whole kN).
    int nChiffresValeur = 3;
    int nDecimalesValeur = -1;
    PenRef pStylo = kCurveDefaultPen;
    int nCouleurStylo = -1;            // >= 0: drawn with a 1-pixel pen of this colour (r | g << 8 | b << 16) instead of pStylo
    int nStyleStylo = 0;               // with nCouleurStylo: 0 solid, 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot
    int nPointMarque = -1;             // index of a point to mark, -1 for none
    int nOption = -1;
};
