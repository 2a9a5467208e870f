#pragma once
// The two charts of a result record as text, every number in its exact hexadecimal form: the curves
// (points, point flags, counts, legends, pens, the two markers), the texts, units and ranges, and
// the chart markers. What the probabilistic approach and the series produce, for the benchmarks'
// "results unchanged" hash and for comparing two builds line by line.
//
//   std::string text = chartdigest::ChartsText(project.FeuilleResultat);

#include "tarvane/model/FeuilleResultat.h"

#include <cstdio>
#include <string>

namespace chartdigest {

inline std::string Number(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, " %a", v);
    return text;
}

inline std::string ChartText(const char* name, const CGraphique& g)
{
    std::string out = std::string("chart ") + name + " curves " + std::to_string(g.nNbCourbes) + "/" +
                      std::to_string(g.vCourbes.size()) + " title \"" + g.sTitre + "\" bold " +
                      std::to_string(g.bTitreGras) + " x-unit \"" + g.sUniteX + "\" axis \"" + g.sLibelleAxe +
                      "\" y-unit \"" + g.sUniteY + "\" range" + Number(g.dValeur1) + Number(g.dValeur2) + " shown " +
                      std::to_string(g.bAfficherTitre) + " inverted " + std::to_string(g.bAxeInverse) + "\n";
    out += "lines" + Number(g.dPente1) + " " + std::to_string(g.nPoint1) + " " + std::to_string(g.nOption1) + " \"" +
           g.sTexteLigne1 + "\" " + std::to_string(g.pStylo1) + Number(g.dPente2) + " " + std::to_string(g.nPoint2) +
           " " + std::to_string(g.nOption2) + " \"" + g.sTexteLigne2 + "\" " + std::to_string(g.pStylo2) + "\n";
    for (std::size_t i = 0; i < g.vMarqueX.size(); ++i)
        out += "marker" + Number(g.vMarqueX[i]) + Number(g.MarkerY(i)) + " " + std::to_string(g.MarkerPen(i)) + " " +
               std::to_string(g.MarkerInt1(i)) + " " + std::to_string(g.MarkerInt2(i)) + " \"" +
               (i < g.vMarqueTexte1.size() ? g.vMarqueTexte1[i] : std::string()) + "\" \"" +
               (i < g.vMarqueTexte2.size() ? g.vMarqueTexte2[i] : std::string()) + "\"\n";
    for (const CCourbe& c : g.vCourbes) {
        out += "curve \"" + c.sNom + "\" \"" + c.sTexte + "\" points " + std::to_string(c.nNbPoints) + "/" +
               std::to_string(c.vPoints.size()) + " pen " + std::to_string(c.pStylo) + " colour " +
               std::to_string(c.nCouleurStylo) + " value" + Number(c.dValeur) + " option " + std::to_string(c.bOption) +
               " marked " + std::to_string(c.nPointMarque) + " " + std::to_string(c.nOption) + "\n";
        for (std::size_t i = 0; i < c.vPoints.size(); ++i)
            out += Number(c.vPoints[i].dX) + Number(c.vPoints[i].dY) + " " +
                   (i < c.vnUtilise.size() ? std::to_string(c.vnUtilise[i]) : std::string("-")) + "\n";
    }
    return out;
}

inline std::string ChartsText(const CFeuilleResultat& r)
{
    return ChartText("first", r.GraphiqueProfil) + ChartText("second", r.GraphiqueTassement);
}

} // namespace chartdigest
