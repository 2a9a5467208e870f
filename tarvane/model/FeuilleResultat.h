#pragma once

#include "tarvane/model/CourbeRaideurRadier.h"
#include "tarvane/model/Graphique.h"
#include "tarvane/model/PointReel.h"
#include "tarvane/model/Rectangle.h"
#include "tarvane/model/ResultatsGroupePieux.h"
#include "tarvane/model/ResultatsLateraux.h"
#include "tarvane/model/ResultatsOedoRemblai.h"
#include "tarvane/model/ValPressio.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The contour pipeline of the embankment settlement picture. Defined by the layer that draws it (the
// model does not see the graphics library); the records only carry a pointer to it.
class CPipelineContour;

// The record of every result of one calculation.
//
// Every computation writes into the record it is given through its entry operations; the result pages,
// the notes, the export tables and the results file read it. The program's record is g_FeuilleResultat;
// a series keeps one copy per run in g_extraResults, so the record stays lean: lists are sized by
// their writers, never to a fixed capacity.
//
// Conventions:
// - Member names carry their type: b bool, n int, d double, v list, vv list of lists, vvv three levels,
//   s text, ad fixed group of lists.
// - A list "per load case" has one element per load case of the footing, in the order of the cases
//   (a footing without loads is computed as one zero case; a few allowable-pressure lists then hold
//   the serviceability value and the ultimate value).
// - Suffixes Pre and Sur: embankment plus preload, embankment plus crest surcharge; no suffix: the
//   embankment alone. Els: the NF P 94-261 settlement block.
// - Pile loads and resistances in MN, stresses in MPa, unless a comment says otherwise. The five load
//   situations of a pile are stored as ELU fundamental, ELU accidental, ELU seismic, ELS rare,
//   ELS quasi-permanent, compressions then tractions; allowable tractions are negative.
// - Lists "per sounding" follow the soundings of the pile-model method; pile-group tables are indexed
//   by load case, then by pile in the order of the group; the group profiles hold 200 depth points.
//
// Copy construction and assignment copy every member by value (charts, sub-records, the copied
// sounding); only the contour pipeline is shared, as a pointer. ResetResults empties the record.
// One band polygon of the contour map, in the picture's pixels (origin top left, 660 x 660).
struct CBandeContour {
    std::uint32_t nCouleur = 0;  // 0x00BBGGRR
    std::vector<double> vPoints; // x, y of each corner in turn

    bool operator==(const CBandeContour&) const = default;
};

class CFeuilleResultat
{
public:

    // Footings by c and phi; dynamic penetrometer
    double dDeltaPhiPeneDyn = 0.0; // scatter of the friction angle from the mean converted blow count (dynamic penetrometer), degrees
    double dNgammaDTUPhiMax = 0.0; // DTU N-gamma of the upper-angle c-phi run
    double dNgammaDTUPhiMin = 0.0; // DTU N-gamma of the lower-angle c-phi run
    std::vector<double> vQAdmPhiMax; // DTU allowable pressure of the upper-angle run, MPa
    std::vector<double> vQuPhiMax; // DTU ultimate pressure of the upper-angle run, MPa
    std::vector<double> vIgammaDTUPhiMax; // DTU i-gamma of the upper-angle run
    double dNqPhiMax = 0.0; // Nq of the upper-angle run
    std::vector<double> vQAdmPhiMin; // DTU allowable pressure of the lower-angle run, MPa
    std::vector<double> vQuPhiMin; // DTU ultimate pressure of the lower-angle run, MPa
    std::vector<double> vIgammaDTUPhiMin; // DTU i-gamma of the lower-angle run
    double dNqPhiMin = 0.0; // Nq of the lower-angle run
    double dPhiMax = 0.0; // upper friction angle phi + delta-phi, degrees
    double dPhiMin = 0.0; // lower friction angle phi - delta-phi, degrees
    double dLargeurBaseRemblai = 0.0; // base width of the embankment, m

    // Pile tip values
    int nCasSolPointeTrad = 0; // soil case at the pile tip found by the c-phi pile tip computation (0 to 3; the c-phi pile note prints text 35002 to 35005 for it)
    double dFacteurProfondeurTrad = 0.0; // depth factor of the c-phi pile tip resistance, 1 + 0.3 x embedment / width
    double dQpTrad = 0.0; // unit tip resistance of the c-phi pile computation (MPa); 0 for pile types 8 to 13
    double dEncastrementCritiqueTrad = 0.0; // critical embedment of the c-phi pile computation, 3 x width (m); the note compares the embedment in the bearing layer with it when the soil case is 1
    double dNcPhiMin = 0.0; // Nc of the lower-angle run of the footing computation by c and phi; the c-phi pile tip computation writes here its coefficient interpolated by friction angle
    double dNcPhiMax = 0.0; // Nc of the upper-angle run of the footing computation by c and phi; the c-phi pile tip computation writes here its second coefficient
    double dCoefPointeTrad = 0.0; // third coefficient of the c-phi pile tip computation, beside the two it writes into dNcPhiMin and dNcPhiMax
    double dPlBasePlus1 = 0.0; // net limit pressure pl* one metre below the pile base (MPa)
    double dPlBase = 0.0; // net limit pressure pl* at the pile base (MPa)
    double dPlBaseMoins1 = 0.0; // net limit pressure pl* one metre above the pile base (MPa)

    // Embankments: settlement map and layered settlement; raft curves
    double dProfondeurFinTassement = 0.0; // depth at which the layered settlement integration stops: the configuration's integration depth, or the last depth of the sounding when that depth does not lie below the bottom of the purge, m
    int nNbPointsCarteX = 0; // number of x values of the map grid: 100 for an infinite embankment, else the configuration's iso-grid count in x
    int nNbPointsCarteY = 0; // number of y values of the map grid: 1 for an infinite embankment, else the configuration's iso-grid count in y
    int nNbCouchesTassement = 0; // number of layers of the layered pressuremeter settlement (the configuration's layer count)
    std::vector<CCourbeRaideurRadier> vCourbesRaideurRadier; // raft stiffness curves: per thickness (double h, m) a list of points of seven doubles (raft modulus, stiffness k MPa/m, equivalent width B m, lambda-c, lambda-d, Ec, Ed), copied bytewise
    std::vector<double> vCarteXPressio; // x coordinates of the map grid columns, m
    std::vector<double> vCarteYPressio; // y coordinates of the map grid rows (the single value 0 for an infinite embankment), m
    std::vector<std::vector<double>> vvTassementCartePressio; // per map row and column: settlement, embankment alone, cm
    std::vector<std::vector<double>> vvTassementCartePressioSur; // the same, embankment plus crest surcharge, cm
    std::vector<std::vector<double>> vvTassementCartePressioPre; // the same, embankment plus preload, cm
    std::vector<std::vector<double>> vvTassementCarteIso; // copy of vvTassementCartePressio used for the contour chart, cm
    double dTassementMaxCarte = 0.0; // largest value of vvTassementCartePressio, cm
    std::vector<CPointReel> vPointsResultatRemblai; // the result points of the last embankment calculation, in the order of every per-point list of the embankment: the configuration's points (x across, y along the embankment, m) sorted by y then x, with the centre (0, 0) added when missing; the configuration itself is left as the user entered it
    std::vector<double> vTassementPointPressio; // per result point: settlement, embankment alone (layered: loading part; contour run: whole), cm
    std::vector<double> vTassementPointPressioSur; // the same, with crest surcharge, cm
    std::vector<double> vTassementPointPressioPre; // the same, with preload, cm
    std::vector<double> vTassementRechargementPoint; // per result point: reloading part of the layered settlement, embankment alone, cm
    std::vector<double> vTassementRechargementPointSur; // the same, with crest surcharge, cm
    std::vector<double> vTassementRechargementPointPre; // the same, with preload, cm
    std::vector<double> vTassementTotalPoint; // per result point: loading plus reloading parts, embankment alone, cm
    std::vector<double> vTassementTotalPointPre; // the same, with preload, cm
    std::vector<double> vTassementTotalPointSur; // the same, with crest surcharge, cm
    std::vector<double> vProfondeursCouches; // mid-depth of each layer of the layered settlement, m
    std::vector<std::vector<double>> vvTassementCouchePoint; // per result point and layer: loading settlement of the layer, embankment alone, cm
    std::vector<std::vector<double>> vvTassementCouchePointSur; // the same, with crest surcharge, cm
    std::vector<std::vector<double>> vvTassementCouchePointPre; // the same, with preload, cm
    std::vector<std::vector<double>> vvTassementRechargementCouchePoint; // per result point and layer: reloading settlement of the layer, embankment alone, cm
    std::vector<std::vector<double>> vvTassementRechargementCouchePointSur; // the same, with crest surcharge, cm
    std::vector<std::vector<double>> vvTassementRechargementCouchePointPre; // the same, with preload, cm
    std::vector<std::vector<double>> vvTassementTotalCouchePoint; // per result point and layer: loading plus reloading, embankment alone, cm
    std::vector<std::vector<double>> vvTassementTotalCouchePointSur; // the same, with crest surcharge, cm
    std::vector<std::vector<double>> vvTassementTotalCouchePointPre; // the same, with preload, cm
    std::vector<std::vector<double>> vvSigmaRemblaiPoint; // per result point and layer: vertical stress increment of the embankment at the layer's mid-depth, kPa
    std::vector<std::vector<double>> vvSigmaRemblaiPointSur; // the same plus the crest-surcharge increment, kPa
    std::vector<std::vector<double>> vvSigmaRemblaiPointPre; // the same plus the preload increment, kPa

    // Pile group
    std::vector<std::vector<std::vector<double>>> vvvRaideursTete; // pile group: per load case and per pile, the head-stiffness terms of the pile (axial, the lateral terms in the two directions, torsion), as absolute values
    std::vector<std::vector<double>> vvRtPieuCas; // pile group: per load case and per pile, the traction resistance of the pile for the limit state of the case, as the pile computation leaves it (MN; negative under Fascicule 62 and DTU 13.2, positive under NF P 94-262)
    std::vector<std::vector<double>> vvRcPieuCas; // pile group: per load case and per pile, the pile's compression resistance for the limit state of the case (MN)
    std::vector<std::vector<double>> vvProfMaxDeplacementV; // pile group, per load case and per pile: depth of the largest displacement in the v direction (m)
    std::vector<std::vector<double>> vvMaxDeplacementV; // pile group, per load case and per pile: the displacement in the v direction of largest magnitude along the pile (sign kept)
    std::vector<std::vector<double>> vvMomentWAuMaxDeplacementV; // pile group, per load case and per pile: the moment in the w direction at that depth
    std::vector<std::vector<double>> vvProfMaxMomentV; // pile group, per load case and per pile: depth of the largest moment in the v direction (m)
    std::vector<std::vector<double>> vvMaxMomentV; // pile group, per load case and per pile: the moment in the v direction of largest magnitude (sign kept)
    std::vector<std::vector<double>> vvDeplacementWAuMaxMomentV; // pile group, per load case and per pile: the displacement in the w direction at that depth
    std::vector<std::vector<double>> vvProfMaxRotationV; // pile group, per load case and per pile: depth of the largest rotation in the v direction (m)
    std::vector<std::vector<double>> vvMaxRotationV; // pile group, per load case and per pile: the rotation in the v direction of largest magnitude (sign kept)
    std::vector<std::vector<double>> vvProfMaxDeplacementW; // pile group, per load case and per pile: depth of the largest displacement in the w direction (m)
    std::vector<std::vector<double>> vvMaxDeplacementW; // pile group, per load case and per pile: the displacement in the w direction of largest magnitude (sign kept)
    std::vector<std::vector<double>> vvMomentVAuMaxDeplacementW; // pile group, per load case and per pile: the moment in the v direction at that depth
    std::vector<std::vector<double>> vvProfMaxMomentW; // pile group, per load case and per pile: depth of the largest moment in the w direction (m)
    std::vector<std::vector<double>> vvMaxMomentW; // pile group, per load case and per pile: the moment in the w direction of largest magnitude (sign kept)
    std::vector<std::vector<double>> vvDeplacementVAuMaxMomentW; // pile group, per load case and per pile: the displacement in the v direction at that depth
    std::vector<std::vector<double>> vvProfMaxRotationW; // pile group, per load case and per pile: depth of the largest rotation in the w direction (m)
    std::vector<std::vector<double>> vvMaxRotationW; // pile group, per load case and per pile: the rotation in the w direction of largest magnitude (sign kept)
    std::vector<std::vector<double>> vvProfMaxDeplacementNorme; // pile group, per load case and per pile: depth of the largest resultant displacement (m)
    std::vector<std::vector<double>> vvMaxDeplacementNorme; // pile group, per load case and per pile: the largest resultant displacement along the pile
    std::vector<std::vector<double>> vvMomentNormeAuMaxDeplacement; // pile group, per load case and per pile: the resultant moment at that depth
    std::vector<std::vector<double>> vvProfMaxMomentNorme; // pile group, per load case and per pile: depth of the largest resultant moment (m)
    std::vector<std::vector<double>> vvMaxMomentNorme; // pile group, per load case and per pile: the largest resultant moment along the pile
    std::vector<std::vector<double>> vvDeplacementNormeAuMaxMoment; // pile group, per load case and per pile: the resultant displacement at that depth
    std::vector<std::vector<double>> vvProfMaxRotationNorme; // pile group, per load case and per pile: depth of the largest resultant rotation (m)
    std::vector<std::vector<double>> vvMaxRotationNorme; // pile group, per load case and per pile: the largest resultant rotation along the pile
    std::vector<std::vector<std::vector<double>>> vvvProfilProfondeur; // pile group profiles, per load case and per pile, 200 depth points along the pile: depth (m); the profiles below share these points
    std::vector<std::vector<std::vector<double>>> vvvProfilKhW; // profile: lateral reaction modulus Kh in the w direction
    std::vector<std::vector<std::vector<double>>> vvvProfilDeplacementW; // profile: displacement in the w direction
    std::vector<std::vector<std::vector<double>>> vvvProfilRotationW; // profile: rotation in the w direction
    std::vector<std::vector<std::vector<double>>> vvvProfilEffortTranchantW; // profile: shear force in the w direction
    std::vector<std::vector<std::vector<double>>> vvvProfilMomentW; // profile: bending moment in the w direction
    std::vector<std::vector<int>> vvnStatutPieu; // pile group: per load case and per pile, an integer status; the pile-group page marks a load case when any of its piles has status 1
    std::vector<std::vector<std::vector<std::pair<double, double>>>> vvvnGroupeEntiers; // pile group: per load case and per pile, the yielded zones (top, bottom depths, m) of the X analysis
    std::vector<std::vector<std::vector<double>>> vvvProfilKhV; // profile: lateral reaction modulus Kh in the v direction
    std::vector<std::vector<std::vector<double>>> vvvProfilDeplacementV; // profile: displacement in the v direction
    std::vector<std::vector<std::vector<double>>> vvvProfilRotationV; // profile: rotation in the v direction
    std::vector<std::vector<std::vector<double>>> vvvProfilEffortTranchantV; // profile: shear force in the v direction
    std::vector<std::vector<std::vector<double>>> vvvProfilMomentV; // profile: bending moment in the v direction
    std::vector<std::vector<bool>> vvbStatutPieu; // pile group: per load case and per pile, a flag; the pile-group page marks a load case when any of its piles has it set
    std::vector<std::vector<std::vector<std::pair<double, double>>>> vvvnGroupeEntiers2; // pile group: per load case and per pile, the yielded zones (top, bottom depths, m) of the Y analysis
    std::vector<std::vector<std::vector<double>>> vvvProfilDeplacementNorme; // profile: resultant displacement, the square root of the sum of the squares of the displacements in the w and v directions
    std::vector<std::vector<std::vector<double>>> vvvProfilRotationNorme; // profile: resultant rotation, from the rotations in the w and v directions likewise
    std::vector<std::vector<std::vector<double>>> vvvProfilEffortTranchantNorme; // profile: resultant shear force, from the shear forces in the w and v directions likewise
    std::vector<std::vector<std::vector<double>>> vvvProfilMomentNorme; // profile: resultant bending moment, from the moments in the w and v directions likewise
    std::vector<CResultatsGroupePieux> vResultatsGroupePieux; // pile-group results, one CResultatsGroupePieux per load case
    int nIterationsGroupe = 0; // pile group: passes of the stiffness iteration made
    bool bGroupeNonConverge = false; // pile group: the iteration stopped at its maximum number of passes with head forces still moving

    // Lateral loads of a single pile
    CResultatsLateraux ResultatsLateraux; // lateral-load results of a single pile

    // Oedometric settlement under embankments
    std::vector<CResultatsOedoRemblai> vResultatsOedoRemblai; // the sub-layer nodes of the oedometric profile under the embankment, top to bottom, one record per node
    int nIndiceNoeudNappe = 0; // index in vResultatsOedoRemblai of the first node whose depth reaches the water-table depth; -1 when none
    std::vector<double> vTassementPrimaireOedo; // primary consolidation settlement per result point under the embankment alone (m)
    std::vector<double> vTassementPrimaireOedoPre; // the same, embankment plus preload (m)
    std::vector<double> vTassementPrimaireOedoSur; // the same, embankment plus crest surcharge (m)
    std::vector<std::vector<double>> vvTassementSecondaireOedo; // secondary (creep) settlement per result point and result time, embankment alone (m)
    std::vector<std::vector<double>> vvTassementSecondaireOedoPre; // the same, with preload (m)
    std::vector<std::vector<double>> vvTassementSecondaireOedoSur; // the same, with surcharge (m)
    std::vector<double> vTempsDebutSecondaire; // per result point: time at which secondary settlement starts (s): the configured time, or the time at which the average degree of consolidation reaches the configured degree (default 95 %); embankment alone
    std::vector<double> vTempsDebutSecondairePre; // the same, with preload (s)
    std::vector<double> vTempsDebutSecondaireSur; // the same, with surcharge (s)
    std::vector<std::vector<double>> vvTempsCibleOedo; // per result point and per target of the configuration (degree of consolidation or residual primary settlement): time at which the target is reached (s), 0 when never reached; embankment alone
    std::vector<std::vector<double>> vvTempsCibleOedoPre; // the same, with preload (s)
    std::vector<std::vector<double>> vvTempsCibleOedoSur; // the same, with surcharge (s)
    std::vector<std::vector<double>> vvConsolidationOedo; // per result point and result time: degree of consolidation of the settlement (0 to 1: the primary settlement reached over the final one), embankment alone
    std::vector<std::vector<double>> vvConsolidationOedoPre; // the same, with preload
    std::vector<std::vector<double>> vvConsolidationOedoSur; // the same, with surcharge
    std::vector<double> vCarteY; // y coordinates of the map grid rows (m); the single value 0 for an infinite embankment
    std::vector<double> vCarteX; // x coordinates of the map grid columns (m)
    std::vector<std::vector<std::vector<double>>> vvvTassementCoucheCarte; // per map row and column: the primary settlement of each sub-layer interval (m), from the bottom node up (first entry 0); embankment alone
    std::vector<std::vector<std::vector<double>>> vvvTassementCoucheCartePre; // the same, with preload
    std::vector<std::vector<std::vector<double>>> vvvTassementCoucheCarteSur; // the same, with surcharge
    std::vector<std::vector<double>> vvTassementCarte; // per map row and column: total primary settlement (m), embankment alone
    std::vector<std::vector<double>> vvTassementCartePre; // the same, with preload (m)
    std::vector<std::vector<double>> vvTassementCarteSur; // the same, with surcharge (m)
    std::vector<double> vTempsOedo; // the instants of the consolidation time steps (s): 0, dt, 2 dt, ... up to at least max(one year, last result time)
    std::vector<std::vector<double>> vvConsolidationPasOedo; // per result point and time step: degree of consolidation of the settlement (0 to 1, rounded to 10 decimals), embankment alone
    std::vector<std::vector<double>> vvConsolidationPasOedoPre; // the same, with preload
    std::vector<std::vector<double>> vvConsolidationPasOedoSur; // the same, with surcharge
    std::vector<std::vector<double>> vvTassementSecondairePasOedo; // per result point and time step: secondary settlement (m), embankment alone
    std::vector<std::vector<double>> vvTassementSecondairePasOedoPre; // the same, with preload (m)
    std::vector<std::vector<double>> vvTassementSecondairePasOedoSur; // the same, with surcharge (m)

    // Pile-model method: per-sounding curves
    std::vector<bool> vbTassementCalculeSondage; // pile-model method: per sounding, the value of bTassementCalcule; the pile-model page draws the sounding's lines at vTassCourbeBSondage only when it is set
    std::vector<bool> vbCourbeChargeTassSondage; // pile-model method: per sounding, the value of bCourbeChargeTass; the pile-model page draws the sounding's lines at vTassCourbeASondage only when it is set
    std::vector<double> vTassCourbeBSondage; // pile-model method: per sounding, dTassCourbeB
    std::vector<double> vChargeCourbe3Sondage; // pile-model method: per sounding, dChargeCourbe3
    std::vector<double> vChargeCourbe4Sondage; // pile-model method: per sounding, dChargeCourbe4
    std::vector<double> vChargeCourbe5Sondage; // pile-model method: per sounding, dChargeCourbe5
    std::vector<double> vTassCourbeASondage; // pile-model method: per sounding, dTassCourbeA
    std::vector<double> vChargeCourbe1Sondage; // pile-model method: per sounding, dChargeCourbe1
    std::vector<double> vChargeCourbe2Sondage; // pile-model method: per sounding, dChargeCourbe2
    std::vector<double> vChargeCourbe6Sondage; // pile-model method: per sounding, dChargeCourbe6
    std::vector<double> vTassementPieuSondage; // pile-model method: per sounding, dTassementPieu (curve text 31614); the notes and the series read it too
    double dPieuModeleMoyenne = 0.0; // pile-model method: mean over the soundings of a further per-sounding result (read by the recap table and the notes)
    double dPieuModeleReference = 0.0; // pile-model method: largest over the soundings of the value whose mean is dPieuModeleMoyenne (the recap table reads it)

    // Pile material
    double dK1Beton = 0.0; // pile material: coefficient k1, by pile type (Fascicule 62 and DTU 13.2: 1, 1.05, 1.15, 1.2, 1.3 or 1.5; NF P 94-262: 1.05, 1.2, 1.3 or 1.35 by class)
    double dK2Beton = 0.0; // pile material: coefficient k2: 1, 1.05, or 1.35 - d/2 (1.3 - d/2) for a small section of least width d (m)
    double dFcLimite = 0.0; // pile material: strength used before the coefficients: fc28 of the pile, or 30 MPa (types 1 and 2) and 25 MPa (types 5 and above) under Fascicule 62
    double dFcEtoile = 0.0; // pile material: design strength fc* = min(strength used, fc28) / (k1 k2) (MPa)
    double dFtj = 0.0; // pile material: tensile strength 0.6 + 0.06 fc* (MPa)
    double dEij = 0.0; // pile material: instantaneous modulus 11000 fc*^(1/3) (MPa)
    double dEvj = 0.0; // pile material: long-term modulus 3700 fc*^(1/3) (MPa)
    double dContrainteEls = 0.0; // pile material: allowable stress under ELS: 0.3 fc* (0.36 fc* under DTU 13.2 with an option of the pile data); NF P 94-262: k3 x 0.3 x fcd (MPa)
    double dContrainteElu = 0.0; // pile material: allowable stress under ELU: 0.6 fc*; NF P 94-262: min(k3 x 0.6 x fcd, 0.6 fc28) (MPa)
    double dResistanceMateriauEls = 0.0; // pile material: smaller of the section areas at the head and at the base times dContrainteEls (MN)
    double dResistanceMateriauElu = 0.0; // pile material: smaller section area times dContrainteElu (MN; NF P 94-262)
    double dCmax = 0.0; // pile material: upper limit Cmax of the concrete strength by pile class (40, 35 or 30 MPa)
    double dK3Beton = 0.0; // pile material: coefficient k3, 1 or 1.2 by an option of the pile data
    double dFcd = 0.0; // pile material: design strength fcd = min(Cmax, fc28) / (k1 k2) under NF P 94-262 (MPa)

    // Page state
    int nNbPages = 1; // number of pages of the current result display, counted by the page painters while they draw and read by the view for scrolling, printing and export; 1 after construction
    bool bResultatsAffiches = false; // results-shown flag: set by the calculation command once a calculation has completed and its pages are shown, cleared by the reset and by the back-to-data command; while it is set, GetText answers from the output-language table
    int nOrigineX = 0; // left edge of the pages in view units: half the view width minus 375 after the reset (a page is 750 units wide), moved when the user scrolls or drags the view; 0 while printing or exporting
    int nOrigineY = 0; // top edge of the first page in view units: 10 after the reset, moved by scrolling and dragging within the extent of nNbPages pages; while printing or exporting, the offset of the page being drawn
    int nDecalagePage = 0; // vertical offset of the page being drawn, in view units, set by the view for each page; the painters add it to nOrigineY
    bool bExportImage = false; // set while the pages are drawn into a picture for export (the page frame is then not drawn and the origin is the page offset)

    // Stone columns: bearing option
    bool bOptionColonnes = false; // stone columns: a flag that the column-load step clears; two stone-column notes print text 35010 when it is set

    // Shared footing values
    double dDimensionBaseRemblai = 0.0; // base width of the embankment, or its base length when that is the governing smaller plan dimension of a finite embankment, m (the embankment contour run divides it by 8 while it computes the moduli and restores it); for piles and stone columns, the width B of the foundation element at its head, m
    double dAlphaD = 0.0; // rheological factor alpha of the deviatoric term of the last Menard settlement computed (uniform alpha, or the alpha column combined like Ed); overwritten per load case
    double dAlphaC = 0.0; // rheological factor alpha of the spherical term of the last Menard settlement computed (uniform alpha, or the alpha of the first layer of B/2)
    double dPlEquivalentRemblai = 0.0; // equivalent limit pressure under the embankment, MPa; for piles, the equivalent limit pressure Ple* at the base: the cube root of the product of pl* one metre above, at and one metre below the base (dPlBaseMoins1, dPlBase, dPlBasePlus1), rounded to 4 decimals, MPa; the stone-column bearing capacity writes its own equivalent limit pressure here
    double dValeurLigne31362 = 0.0; // value printed with text 31362 in the Fascicule 62 pressuremeter note beside the general data; no computation writes it yet
    double dQ0 = 0.0; // overburden pressure q'0 at the footing base, MPa; stone columns: q'0 at the base of the foundation on the columns, kPa

    // Pile tip and column stresses
    double dKp = 0.0; // piles: bearing factor kp of the tip
    bool bKpImpose = false; // piles: kp imposed rather than computed
    double dQp = 0.0; // piles: unit tip resistance qp = Ple* x kp, or kc x qce (MPa); stone columns: ultimate pressure q'u of the footing (MPa)
    double dContrainteColonneEls = 0.0; // stone columns: allowable column stress min(0.8, dPressionPassiveColonne / 2) (MPa)
    double dContrainteColonneElu = 0.0; // stone columns: ultimate column stress min(1.06, dPressionPassiveColonne / 1.5) (MPa)
    double dChargeColonne = 0.0; // stone columns: the load applied to the treated ground, dCharge of the stone-column load record, taken by the column-load step
    double dDef = 0.0; // piles: equivalent embedment Def (m)
    double dHd = 0.0; // piles: height hD over which the equivalent embedment is integrated (m)
    double dKpMax = 0.0; // piles: upper bound of kp for the pile class

    // Footings: contact pressures and bearing capacity per load case; settlement inputs
    std::vector<double> vQRef; // reference contact pressure per load case, kPa; the penetrometer settlement takes it as the applied pressure q
    std::vector<double> vQRefBiax; // reference contact pressure under biaxial eccentricity per load case, kPa; pressure of the NF P 94-261 settlement block and of the elastic settlement; the NF P 94-261 settlement rewrites it as (A_x vQNetEC7 / 2.76 + A dQ0) x 1000 / A' (A_x = A for a circle, A' otherwise) when no load case is entered
    std::vector<double> vQMinBiax; // minimum contact pressure under biaxial eccentricity per load case
    std::vector<double> vQMaxBiax; // maximum contact pressure under biaxial eccentricity per load case
    std::vector<double> vQMin; // minimum contact pressure per load case
    std::vector<double> vQMax; // maximum contact pressure per load case
    std::vector<int> vnSoulevement; // 1 when the base of the footing is only partly compressed under the load case, else 0
    std::vector<double> vLargeurComprimee; // width of the compressed zone under the load case (B, or 1.5 (B - 2e) when partly lifted), m
    std::vector<double> vDeFasc62; // Fascicule 62 equivalent embedment De (penetrometer: from qce)
    std::vector<double> vPleEtoileFasc62; // Fascicule 62 equivalent limit pressure Ple* over [D, D+1.5B'], MPa
    std::vector<double> vKpFasc62; // Fascicule 62 bearing factor kp per load case
    std::vector<double> vIDeltaBetaFasc62; // Fascicule 62 inclination and slope factor per load case
    std::vector<double> vQu; // ultimate bearing pressure per load case, MPa (SPT: Meyerhof footing formula)
    std::vector<double> vQAdm; // Fascicule 62 allowable pressure, n+1 elements without loads; element 0 x 1000 is the settlement pressure of a footing without loads
    std::vector<double> vChargeVerticaleSerie; // per load case, the vertical component F cos(delta) of the load magnitude F at the inclination delta, computed by the series run for the series table
    std::vector<double> vChargeHorizontaleSerie; // per load case, the horizontal component F sin(delta), computed by the series run for the series table
    std::vector<double> vPleEtoileDTU; // DTU 13.2 Ple* (values clipped at 1.5 times the minimum), MPa
    std::vector<double> vIDeltaDTU; // DTU 13.2 inclination factor per load case
    std::vector<double> vQuDTU; // DTU 13.2 ultimate pressure; penetrometer: kc qce idelta + q'0, MPa
    std::vector<double> vQAdmDTU; // DTU 13.2 allowable pressure qu/3 (type 0) or qu/2, MPa; n+1 elements when no loads
    std::vector<double> vHrEC7; // NF P 94-261 depth span hr of Ple*, m
    std::vector<double> vPleEtoileEC7; // NF P 94-261 Ple* over [D, D+hr], MPa
    std::vector<double> vDeEC7; // NF P 94-261 De (penetrometer: from qce)
    std::vector<double> vKpEC7; // NF P 94-261 bearing factor kp
    std::vector<double> vKp0EC7; // NF P 94-261 kp0 (strip output; equal to the square one)
    std::vector<double> vKp0CarreEC7; // NF P 94-261 kp0 (square output)
    std::vector<double> vIDeltaEC7; // NF P 94-261 inclination factor (cohesive/frictional blend)
    std::vector<double> vIDeltaCEC7; // NF P 94-261 inclination factor, cohesive soil
    std::vector<double> vIDeltaFEC7; // NF P 94-261 inclination factor, frictional soil
    std::vector<double> vIBetaEC7; // NF P 94-261 slope factor (blend; 1 without slope)
    std::vector<double> vIBetaCEC7; // NF P 94-261 slope factor, cohesive soil (written only with the slope flag)
    std::vector<double> vIBetaFEC7; // NF P 94-261 slope factor, frictional soil (written only with the slope flag)
    std::vector<double> vIDeltaBetaEC7; // NF P 94-261 combined inclination and slope factor
    std::vector<double> vQNetEC7; // NF P 94-261 net pressure; penetrometer: kc qce idb, MPa
    std::vector<double> vAireEffective; // effective area A' per load case, m2
    std::vector<double> vAire; // footing area A per load case, m2
    std::vector<double> vGammaRvEC7; // partial factor on bearing: 2.3 situations 0-2, 1.4 situations 3 and 5, 1.2 situation 4
    std::vector<double> vGammaRhEC7; // partial factor gamma R; h for sliding by situation (1.0, 1.1)
    std::vector<double> vGammaRdvEC7; // model factor on bearing: 2.0 drained (phi > 0), 1.2 undrained
    std::vector<double> vRvdEC7; // design bearing resistance qnet A'/(gRv gRdv) + A q'0, MN
    std::vector<double> vQdEC7; // design bearing pressure qnet/(gRv gRdv) + q'0, MPa
    std::vector<double> vRatioSurfaceComprimee; // compressed-area ratio per load case, from CCalcul::CheckEccentricity
    std::vector<int> vnExcentriciteOk; // per load case, 1 when the compressed-area ratio meets its limit (CCalcul::CheckEccentricity), else 0
    std::vector<double> vRhdEC7; // design sliding resistance
    std::vector<double> vGammaRdSeisme; // Eurocode 8 model factor gamma Rd (1.0, 1.15, 1.5)
    std::vector<double> vReserveSeisme; // seismic check: one value per load case, sized to the load-case count and filled with zeros
    std::vector<double> vFBarSeisme; // seismic check output
    std::vector<double> vNBarSeisme; // seismic check output
    std::vector<double> vVBarSeisme; // seismic check output
    std::vector<double> vMBarSeisme; // seismic check output
    std::vector<double> vNMaxSeisme; // Nmax; penetrometer: kc0 qce ibeta/(gRv gRdv) A x 1000
    std::vector<double> vCritereSeisme; // value of the Eurocode 8 Annex F inequality (<= 0 satisfied)
    std::vector<double> vRhSeisme; // seismic sliding resistance V tan(delta)/1.25
    std::vector<double> vFacteurSeisme; // (1 - m Fbar^k)^k' (1 for cohesive soil)
    std::vector<double> vCoherentSeisme; // 1.0 cohesive set used, 0 cohesionless
    std::vector<double> vQRefMeyerhoffPeneDyn; // copy of vQRef from the SPT run of the dynamic penetrometer
    std::vector<double> vQMinMeyerhoffPeneDyn; // copy of vQMin from the SPT run
    std::vector<double> vQMaxMeyerhoffPeneDyn; // copy of vQMax from the SPT run
    double dSigmaV0Base = 0.0; // initial vertical stress at the bottom of the purge: soil unit weight before works times (base depth + purge thickness), MPa
    double dEcRemblai = 0.0; // Menard equivalent modulus Ec computed by the contour run over the base dimension / 8, MPa
    double dEdRemblai = 0.0; // Menard equivalent modulus Ed computed by the contour run, MPa

    // Stone columns: first settlement run; pile settlement
    double dLambdaCSansColonnes = 0.0; // stone columns: Menard shape coefficient lambda-c of the first settlement run (without columns)
    double dLambdaDSansColonnes = 0.0; // stone columns: Menard shape coefficient lambda-d of the first settlement run
    double dSdSansColonnes = 0.0; // stone columns: deviatoric settlement Sd of the first settlement run, without columns (cm, as the Ménard settlement gives them)
    double dScSansColonnes = 0.0; // stone columns: spherical settlement Sc of the first settlement run, without columns (cm, as the Ménard settlement gives them)
    double dTassementPieu = 0.0; // settlement of the pile under the load used for the settlement (load-settlement curve); read by the result sheet, the notes and the runs
    std::vector<double> vModulesCouchesSansColonnes; // stone columns: layer moduli E1, E2, ... of the first settlement run (MPa)
    std::vector<double> vModulesZonesSansColonnes; // stone columns: zone moduli of the first settlement run, used in the Ed formula (MPa)
    double dEcSansColonnes = 0.0; // stone columns: Ec of the first settlement run, without columns (MPa)
    double dEdSansColonnes = 0.0; // stone columns: Ed of the first settlement run (MPa)
    double dAlphaDSansColonnes = 0.0; // stone columns: rheological factor of the deviatoric term, first run
    double dAlphaCSansColonnes = 0.0; // stone columns: rheological factor of the spherical term, first run
    double dSigmaV0SansColonnes = 0.0; // stone columns: q'0 used by the first run (kPa)

    // Footings: pressuremeter settlement and stiffness
    std::vector<double> vEc; // Menard modulus of the spherical zone Ec per load case (the harmonic mean over the first layer of B/2), MPa
    std::vector<double> vEd; // Menard modulus of the deviatoric zone Ed per load case, MPa
    std::vector<double> vEcRechargement; // Ec computed with the moduli multiplied by the reloading coefficient, MPa (0 when the option is off)
    std::vector<double> vEdRechargement; // Ed computed with the moduli multiplied by the reloading coefficient, MPa
    std::vector<double> vLambdaC; // Menard shape coefficient lambda-c per load case
    std::vector<double> vLambdaD; // Menard shape coefficient lambda-d per load case
    std::vector<double> vTassSpherique; // c-phi: DTU shape factor sc per load case; pressuremeter: spherical settlement sc, cm
    std::vector<double> vTassDeviatorique; // deviatoric settlement sd per load case, cm
    std::vector<double> vTassSpheriqueRechargement; // sc of the reloading part (pressure min(σ'v0, q), moduli x coefficient), cm
    std::vector<double> vTassDeviatoriqueRechargement; // sd of the reloading part, cm
    std::vector<double> vTassMenard; // Menard settlement per load case: sc + sd + soft layer (+ the reloading part), cm
    std::vector<std::vector<double>> vvModulesCouches; // per load case: the 16 harmonic-mean moduli of the layers of B/2 (-1 where not computed), MPa
    std::vector<std::vector<double>> vvModulesZones; // per load case: E1, E2, E3-5, E6-8, E9-16 (-1 where not computed), MPa
    std::vector<double> vEcEls; // Ec of the NF P 94-261 block (width vLargeurEffective), MPa
    std::vector<double> vEdEls; // Ed of the NF P 94-261 block (rounded coefficients), MPa
    std::vector<double> vEcElsRechargement; // Ec of the NF P 94-261 block with the reloading coefficient, MPa
    std::vector<double> vEdElsRechargement; // Ed of the NF P 94-261 block with the reloading coefficient, MPa
    std::vector<double> vLambdaCEls; // lambda-c of the NF P 94-261 block (copy of vLambdaC)
    std::vector<double> vLambdaDEls; // lambda-d of the NF P 94-261 block (copy of vLambdaD)
    std::vector<double> vTassSpheriqueEls; // sc of the NF P 94-261 block, cm
    std::vector<double> vTassDeviatoriqueEls; // sd of the NF P 94-261 block, cm
    std::vector<double> vTassSpheriqueElsRechargement; // sc of the reloading part of the NF P 94-261 block, cm
    std::vector<double> vTassDeviatoriqueElsRechargement; // sd of the reloading part of the NF P 94-261 block, cm
    std::vector<double> vTassMenardEls; // settlement of the NF P 94-261 block: sc + sd + soft layer (+ reloading part), cm
    std::vector<double> vTassElastique; // settlement by elasticity per load case, cm
    std::vector<std::vector<double>> vvFacteursInfluence; // per load case: the 101 vertical-stress influence factors of the elastic settlement
    double dRaideurVerticale = 0.0; // vertical stiffness of the footing on an elastic half-space, MN/m
    double dFacteurVertical = 0.0; // shape factor of the vertical stiffness (square 2.35; rectangle 1.55 r^0.25 + 0.8 r^-0.5)
    double dRaideurHorizontale = 0.0; // horizontal stiffness, MN/m
    double dFacteurHorizontal = 0.0; // shape factor of the horizontal stiffness (square 4.6; rectangle 1.2 r^-0.5 + 3.4 r^0.15)
    double dRaideurHorizontale2 = 0.0; // second horizontal stiffness (rectangle), MN/m
    double dFacteurHorizontal2 = 0.0; // its shape factor 0.4 r^0.5 + 3.4 r^0.15 + 0.8 r^-0.5
    double dRaideurBalancement = 0.0; // rocking stiffness, MN.m/rad
    double dRaideurBalancement2 = 0.0; // second rocking stiffness (rectangle), MN.m/rad
    std::vector<std::vector<double>> vvModulesCouchesEls; // per load case: the 16 layer moduli of the NF P 94-261 block
    std::vector<std::vector<double>> vvModulesZonesEls; // per load case: the five zone moduli of the NF P 94-261 block
    std::vector<double> vAlphaDEls; // alpha of the deviatoric term, NF P 94-261 block
    std::vector<double> vAlphaCEls; // alpha of the spherical term, NF P 94-261 block

    // Piles: tip values per sounding
    std::vector<double> vKcSondage; // piles, per sounding: dKc
    std::vector<double> vKcMaxSondage; // piles, per sounding: dKcMax
    std::vector<double> vQceSondage; // piles, per sounding: dQce (MPa)
    std::vector<double> vCategorieSondage; // piles, per sounding: nCategorieSol, held as a double

    // Footings: static penetrometer; effective dimensions
    std::vector<double> vQcmFasc62; // mean cone resistance over the Fascicule 62 span [D - b, D + 3a], not clipped, MPa
    std::vector<double> vQceFasc62; // equivalent cone resistance qce of Fascicule 62 (qc clipped at 1.3 vQcmFasc62), MPa
    std::vector<double> vKcFasc62; // Fascicule 62 penetrometer bearing factor kc
    std::vector<double> vQcmBowles; // mean cone resistance over [max(0, D + 0.5 B'), D + 1.1 B'], MPa
    std::vector<double> vQuBowles; // Bowles ultimate pressure, MPa
    std::vector<double> vQAdmBowles; // Bowles allowable pressure qu/3 (serviceability) or qu/2, n+1 elements without loads
    std::vector<double> vQcmDTU; // mean cone resistance over [D, D + 1.5 B], not clipped, MPa
    std::vector<double> vQceDTU; // DTU 13.2 qce (clipped at 1.3 vQcmDTU), MPa
    std::vector<double> vKcDTU; // DTU 13.2 penetrometer bearing factor kc
    std::vector<double> vQcmEC7; // mean cone resistance over [D, D + hr], not clipped, MPa
    std::vector<double> vQceEC7; // NF P 94-261 qce (clipped at 1.3 vQcmEC7), MPa
    std::vector<double> vKcEC7; // NF P 94-261 penetrometer bearing factor kc
    std::vector<double> vKc0EC7; // NF P 94-261 kc0 (first output)
    std::vector<double> vKc0CarreEC7; // NF P 94-261 kc0 (second output, equal)
    std::vector<double> vIntegraleSchmertmann; // integral of Iz/E over [D, D + 2B'] with the 1970 diagram, m/MPa
    std::vector<double> vC1Schmertmann; // depth factor C1 (at least 0.5)
    std::vector<double> vIntegraleSchmertmannModif; // integral of Iz/E with the modified diagram (B', L), m/MPa
    std::vector<double> vC1SchmertmannModif; // modified depth factor C1 (0 outside 0 to 1.49)
    std::vector<double> vTassSchmertmannModif; // modified Schmertmann settlement (B', L), cm
    std::vector<double> vIntegraleSchmertmannModifEff; // integral of Iz/E with the modified diagram on the effective footing B'', L'', m/MPa; raft: element 0
    std::vector<double> vC1SchmertmannModifEff; // modified C1 for the effective-footing variant; raft: element 0
    std::vector<double> vFacteurFormeSchmertmann; // shape factor 1.25 ... 1.75 of the effective footing; raft: element 0 with L = B
    std::vector<double> vTassSchmertmannModifEff; // settlement of the effective-footing variant divided by the shape factor, cm; raft: one 0
    std::vector<double> vIz0SchmertmannModifEff; // Iz at the top of the modified diagram (effective footing)
    std::vector<double> vIzpSchmertmannModifEff; // peak Izp (effective footing)
    std::vector<double> vZbSchmertmannModifEff; // bottom depth of the diagram (effective footing), m; also the bottom of the elastic settlement
    std::vector<double> vZ0SchmertmannModifEff; // top depth of the diagram (= D), m
    std::vector<double> vZpSchmertmannModifEff; // depth of the peak, m
    std::vector<double> vSigmaVpSchmertmannModifEff; // effective vertical stress at the peak depth, MPa
    std::vector<double> vIz0SchmertmannModif; // Iz at the top of the modified diagram (B', L)
    std::vector<double> vIzpSchmertmannModif; // peak Izp (B', L)
    std::vector<double> vZbSchmertmannModif; // bottom depth of the diagram (B', L), m
    std::vector<double> vZ0SchmertmannModif; // top depth (= D), m
    std::vector<double> vZpSchmertmannModif; // depth of the peak, m
    std::vector<double> vSigmaVpSchmertmannModif; // effective vertical stress at the peak depth, MPa
    std::vector<double> vQcMeyerhof; // mean cone resistance over [D, D + B'], MPa
    std::vector<double> vTassMeyerhof; // Meyerhof settlement, cm (never negative)
    std::vector<double> vLargeurEffective; // effective width B' per load case, m
    std::vector<double> vLongueurEffective; // effective length L' per load case, m

    // Piles: tip constants
    double dQce = 0.0; // piles: equivalent cone resistance qce at the base (MPa)
    double dQcm = 0.0; // piles: mean cone resistance qcm around the base, from which qce is computed (MPa)
    double dKc = 0.0; // piles: tip factor kc; for Def/B below 5 interpolated from dKcMax (text 35136 prints it when Def/B is 5 or more)
    double dKcMax = 0.0; // piles: tip factor kc for Def/B of 5 or more, by soil category and pile class
    bool bOptionKc = false; // piles: flag of the kc determination, cleared by the penetrometer pile capacity; the result sheet prints a further line when it is set

    // Footings: creep factors
    double dC2Schmertmann = 0.0; // creep factor C2 = 1 + 0.2 log10(t/0.1), t in years
    double dC2SchmertmannModif = 0.0; // modified creep factor C2 = 1.2 + 0.2 log10(t)

    // Piles: soil category
    int nCategorieSol = 0; // piles: soil category at the base (0 to 6)

    // Footings: DTU 13.2 bearing factor
    double dKpDTU = 0.0; // DTU 13.2 bearing factor kp (one value)

    // Stone columns: ultimate pressure
    double dQAdmElsColonnes = 0.0; // stone columns: allowable pressure of the soil under ELS, q'u / 3 (MPa)
    double dQAdmEluColonnes = 0.0; // stone columns: allowable pressure of the soil under ELU, q'u / 2 (MPa)

    // Footings: SPT, dynamic penetrometer and bearing factors
    double dNMoyenPeneDyn = 0.0; // mean converted blow count over [z_b, z_b + 2B]
    std::vector<double> vNMoyenMeyerhoff; // mean blow count between D - B/2 and D + 2B (B the compressed width) per load case
    std::vector<double> vQuRadier; // ultimate bearing pressure, Meyerhof raft formula, per load case, MPa
    std::vector<double> vQAdmRadier; // allowable bearing pressure, Meyerhof raft formula, per load case, MPa
    std::vector<double> vZInfluenceBurland; // Burland-Burbidge depth of influence z1 per load case, m
    std::vector<double> vNMoyenBurland; // mean blow count over [D, D + z1] per load case; also set to one element (dNMoyenPeneDyn) by the dynamic-penetrometer bearing run, before the settlement run resizes it
    std::vector<double> vFsBurland; // Burland-Burbidge shape factor fs (shown as f1) per load case
    std::vector<double> vFlBurland; // Burland-Burbidge thickness factor fl (shown as f2), always 1
    std::vector<double> vFtBurland; // Burland-Burbidge time factor ft (shown as f3) per load case
    std::vector<double> vTassAlpan; // settlement by Alpan per load case, cm; the stone-column settlement stores in it one element, dIntegraleEi + dTassSousPointes (m)
    std::vector<double> vTassBurland; // settlement by Burland-Burbidge per load case, cm; the stone-column settlement stores in it one element, dTassFHWA + dTassSousPointes (m)
    std::vector<double> vCdTerzaghiPeck; // Terzaghi-Peck depth correction Cd per load case
    std::vector<double> vCwTerzaghiPeck; // Terzaghi-Peck water correction Cw per load case
    std::vector<double> vCnPeckBazaraa; // Peck-Bazaraa overburden correction CN per load case
    std::vector<double> vTassTerzaghiPeck; // settlement by Terzaghi-Peck per load case, cm
    std::vector<double> vTassPeckBazaraa; // settlement by Peck-Bazaraa per load case, cm
    std::vector<double> vQuMeyerhoffPeneDyn; // copy of vQu (Meyerhoff footing) from the SPT run, MPa
    std::vector<double> vQAdmMeyerhoffPeneDyn; // copy of vQAdm (Meyerhoff footing) from the SPT run, MPa
    std::vector<double> vSgammaDTU; // DTU shape factor s-gamma per load case
    double dNc = 0.0; // bearing factor Nc (c-phi)
    double dNgammaDTU = 0.0; // N-gamma from the DTU table
    double dNq = 0.0; // bearing factor Nq (c-phi)
    std::vector<double> vIqDTU; // DTU inclination factor iq = ic
    std::vector<double> vIgammaDTU; // DTU inclination factor i-gamma
    std::vector<double> vIqEC7; // EC7 inclination factor iq
    std::vector<double> vIcEC7; // EC7 inclination factor ic
    std::vector<double> vIgammaEC7; // EC7 inclination factor i-gamma
    std::vector<double> vScEC7; // EC7 shape factor sc
    std::vector<double> vSqEC7; // EC7 shape factor sq
    std::vector<double> vSgammaEC7; // EC7 shape factor s-gamma
    double dNgammaEC7 = 0.0; // N-gamma by EC7
    double dNgammaSeisme = 0.0; // N-gamma for the seismic design friction angle
    double dNqSeisme = 0.0; // Nq for the seismic design friction angle
    double dBq = 0.0; // base-inclination factor bq
    double dBc = 0.0; // base-inclination factor bc
    double dBgamma = 0.0; // base-inclination factor b-gamma
    double dGammaSol = 0.0; // unit weight under the base (water-weighted), kN/m3
    double dQ0Trad = 0.0; // c-phi footing, DTU 13.12: q0 = dGammaSol x D of qu and of the allowable pressure, MPa
    double dPhiMoyen = 0.0; // friction angle from the mean converted blow count, degrees

    // Stone columns
    double dPressionPassiveColonne = 0.0; // stone columns: passive pressure of the soil around the column, tan²(π/4 + φ/2) times a stress (MPa); the two column stresses derive from it
    double dS00 = 0.0; // stone columns: s00 = Sd + Sc of the first settlement run, the settlement without columns S0 (m); the notes print N = S0 / Sf
    double dSfColonnes = 0.0; // stone columns: settlement with columns Sf = dTassPriebeRadier + dTassSousPointes (m); the notes print N = S0 / Sf with dS00
    double dSTotalColonnes = 0.0; // stone columns: dTassPriebeSemelle plus the settlement below the column tips (m)
    double dTassPriebeSemelle = 0.0; // stone columns: settlement of the treated layer under an isolated footing by the Priebe method, the integral of sigma(z) Rw(z) / (Em(z) n1(z) fz(z)) dz (m)
    // Stone columns under a footing: Priebe's group chart does not cover the columns (a depth ratio z/D beyond the
    // range of its curve for the column count, or a count outside the chart): dTassPriebeSemelle and
    // dSTotalColonnes are then not computed (0), and the pages say "hors abaque".
    bool bPriebeSemelleHorsAbaque = false;
    double dPriebeSemelleRapportZD = 0.0;     // the largest depth ratio z/D along the columns
    double dPriebeSemelleLimiteAbaque = 0.0;  // the z/D down to which the chart is read for the count (0: count outside the chart)
    double dTassFHWA = 0.0; // stone columns: settlement of the treated soil by the FHWA method (m); its curves fill adCourbesFHWA
    double dIntegraleEi = 0.0; // stone columns: the integral over the column height of ei(z) / Emei(z) dz (m)
    double dTassPriebeRadier = 0.0; // stone columns: settlement of the treated layer under a raft by the Priebe method, the integral of sigma(z) / (Em(z) n1(z) fz(z)) dz (m)
    double dTassNonTraite = 0.0; // stone columns: settlement of the untreated soil, the integral of sigma(z) / E(z) dz (m)
    double dTassSousPointes = 0.0; // stone columns: settlement of the soil below the column tips (m), added to the settlement of every method
    double dEcRun3 = 0.0; // stone columns: Menard modulus Ec of the third settlement run (MPa)
    double dEdRun3 = 0.0; // stone columns: Menard modulus Ed of the third settlement run (MPa)
    double dLambdaCRun3 = 0.0; // stone columns: Menard shape coefficient lambda-c of the third settlement run
    double dLambdaDRun3 = 0.0; // stone columns: Menard shape coefficient lambda-d of the third settlement run
    double dSdRun3 = 0.0; // stone columns: deviatoric settlement Sd of the third settlement run (cm, as the Ménard settlement gives them)
    double dScRun3 = 0.0; // stone columns: spherical settlement Sc of the third settlement run (cm, as the Ménard settlement gives them)
    double dSRun3 = 0.0; // stone columns: Sd + Sc of the third settlement run (cm, as the Ménard settlement gives them)
    std::vector<double> vModulesCouchesRun3; // stone columns: layer moduli of the third settlement run (MPa)
    std::vector<double> vModulesZonesRun3; // stone columns: zone moduli of the third settlement run (MPa)
    double dAlphaDRun3 = 0.0; // stone columns: rheological factor of the deviatoric term, third run
    double dAlphaCRun3 = 0.0; // stone columns: rheological factor of the spherical term, third run
    double dSigmaV0Run3 = 0.0; // stone columns: effective vertical stress at the base used by the third run (kPa)
    double dEcS0b = 0.0; // stone columns: spherical modulus Ec of the second settlement run (MPa)
    double dEdS0b = 0.0; // stone columns: deviatoric modulus Ed of the second settlement run (MPa)
    double dLambdaCS0b = 0.0; // stone columns: Menard shape coefficient lambda-c of the second settlement run
    double dLambdaDS0b = 0.0; // stone columns: Menard shape coefficient lambda-d of the second settlement run
    double dSdS0b = 0.0; // stone columns: deviatoric settlement Sd of the second settlement run (cm, as the Ménard settlement gives them)
    double dScS0b = 0.0; // stone columns: spherical settlement Sc of the second settlement run (cm, as the Ménard settlement gives them)
    std::vector<double> vModulesCouchesS0b; // stone columns: layer moduli of the second settlement run (MPa)
    std::vector<double> vModulesZonesS0b; // stone columns: zone moduli of the second settlement run (MPa)
    double dAlphaDS0b = 0.0; // stone columns: rheological factor of the deviatoric term, second run (printed by the stone-column page)
    double dAlphaCS0b = 0.0; // stone columns: rheological factor of the spherical term, second run
    double dSigmaV0S0b = 0.0; // stone columns: effective vertical stress at the base used by the second run (kPa)
    double dS0b = 0.0; // stone columns: s0b = Sd + Sc of the second settlement run (m)
    double dSRun3Page = 0.0; // stone columns: Sd + Sc of the third settlement run, copy printed by the stone-column page (cm, as the Ménard settlement gives them)
    double dHauteurInfluence = 0.0; // stone columns, stiffness method: influence height, min(2.5 x a dimension of the column data, column length) (m)
    double dRaideurColonne = 0.0; // stone columns, stiffness method: stiffness of the column, a value computed from the column record divided by dHauteurInfluence
    double dRaideurEquivalente = 0.0; // stone columns, stiffness method: (dRaideurSol x soil area + dRaideurColonne x column area) / cell area, the areas from the area-ratio step
    double dRaideurSol = 0.0; // stone columns, stiffness method: stiffness of the soil, dChargeColonne / 1000 / dS00
    double dTassementRaideur = 0.0; // stone columns, stiffness method: dChargeColonne / 1000 / dRaideurEquivalente (m)
    double dTassementRaideurMajore = 0.0; // stone columns, stiffness method: dTassementRaideur / 0.85 (m)
    double dEffortSol = 0.0; // stone columns, stiffness method: dRaideurSol x dTassementRaideurMajore, the share of the load taken by the soil
    double dEffortColonne = 0.0; // stone columns, stiffness method: dRaideurColonne x dTassementRaideurMajore, the share taken by the column
    double dRaccourcissementColonne = 0.0; // stone columns, stiffness method: dEffortColonne x dHauteurInfluence divided by the column-record value used for dRaideurColonne (m)
    double dColBalDiviseur = 0.0; // stone columns under a raft: mean improvement factor, the harmonic mean of Priebe's n(a0) over the columns; printed on the bearing page
    double dCohesionEquivalente = 0.0; // stone columns: stress in a column sigma c from the bearing computation (kPa); the bearing box prints it, the series reads it
    double dTassementTotalColonnes = 0.0; // stone columns, stiffness method: dRaccourcissementColonne + dTassSousPointes (m); the series reads it
    double dQAdmElsComposite = 0.0; // stone columns: allowable pressure of the treated ground under ELS: q'u / 3 on the soil area and dContrainteColonneEls on the column area, divided by the total area (MPa)
    double dQAdmEluComposite = 0.0; // stone columns: the same under ELU with q'u / 2 and dContrainteColonneElu (MPa)
    int nIndiceProfondeurColonnes = 0; // stone columns: index of the depth step of adCourbesFHWA whose values the stone-column page prints, set by the FHWA settlement
    std::array<std::vector<double>, 10> adCourbesFHWA; // stone columns: the ten curves of the FHWA settlement, 10000 points each, one point per depth step; the stone-column page prints the eighth to the tenth at the step nIndiceProfondeurColonnes (kPa)
    CValPressio ValPressioColonnes; // copy of the improved sounding built by the stone-column settlement (the sounding with the columns' moduli)

    // Embankment stability; soft layer under a footing
    double dFsCassan = 0.0; // safety factor against bearing failure, Cassan method
    double dFsMenard = 0.0; // the same, Menard method
    double dFsTerzaghi = 0.0; // the same, Terzaghi method
    double dFsCassanModifie = 0.0; // the same, modified Cassan method
    double dFsSilvestri = 0.0; // the same, Silvestri method
    double dFsMandelSalencon = 0.0; // the same, Mandel and Salencon method
    double dPressionRemblai = 0.0; // load of the embankment on its base, kPa: written by the bearing step; the contour run overwrites it with the stress increment under the centre at the base
    double dTassCoucheMolleCentre = 0.0; // extra settlement of the soft layer under the centre, embankment alone (contour run), cm
    double dAlphaCoucheMolleRemblai = 0.0; // alpha of the soft layer (uniform alpha or mean over the window), contour run
    double dModuleCoucheMolleRemblai = 0.0; // mean pressuremeter modulus over the soft-layer window, MPa, contour run
    double dSigmaCoucheMolleCentre = 0.0; // vertical stress increment at the top of the soft layer under the centre, kPa, contour run
    std::vector<double> vTassCoucheMolle; // extra settlement of the soft layer per load case (>= 0), cm
    std::vector<double> vAlphaCoucheMolle; // alpha of the soft layer (uniform alpha or mean over the window)
    std::vector<double> vModuleCoucheMolle; // mean modulus of the soft layer (arithmetic mean over the window), MPa
    std::vector<double> vSigmaCoucheMolle; // vertical stress increment at the top of the soft layer under the footing centre, kPa
    std::vector<double> vTassCoucheMolleEls; // vTassCoucheMolle of the NF P 94-261 block, cm
    std::vector<double> vAlphaCoucheMolleEls; // vAlphaCoucheMolle of the NF P 94-261 block
    std::vector<double> vModuleCoucheMolleEls; // vModuleCoucheMolle of the NF P 94-261 block, MPa
    std::vector<double> vSigmaCoucheMolleEls; // vSigmaCoucheMolle of the NF P 94-261 block, kPa

    // Piles: capacity by Fascicule 62 and DTU 13.2, loads to verify, load-settlement curve, negative friction
    double dQc = 0.0; // creep load Qc (MN): 0.7 Qpu + 0.7 Qsu, or 0.5 Qpu + 0.7 Qsu by pile class
    double dQpu = 0.0; // limit tip load Qpu = A x qp (MN)
    double dQsu = 0.0; // limit shaft-friction load Qsu (MN)
    double dQtu = 0.0; // limit traction load Qtu = Qsu (MN)
    double dQtc = 0.0; // traction creep load Qtc = 0.7 Qsu (MN)
    double dEncastrementPorteur = 0.0; // embedment of the pile in the bearing layer, 0 when not taken into account (m)
    double dQu = 0.0; // limit load Qu = Qpu + Qsu (MN)
    double dQadmEluFond = 0.0; // allowable compression load, ELU fundamental (MN)
    double dQadmEluAcc = 0.0; // allowable compression load, ELU accidental (MN)
    double dQadmEluSism = 0.0; // allowable compression load, ELU seismic (MN)
    double dQadmElsRare = 0.0; // allowable compression load, ELS rare (MN)
    double dQadmElsQp = 0.0; // allowable compression load, ELS quasi-permanent (MN)
    double dChargeEluFondMax = 0.0; // load to verify: ELU fundamental, compression (copy of the pile data, MN)
    double dChargeEluAccMax = 0.0; // load to verify: ELU accidental, compression (MN)
    double dChargeEluSismMax = 0.0; // load to verify: ELU seismic, compression (MN)
    double dChargeElsRareMax = 0.0; // load to verify: ELS rare, compression (MN)
    double dChargeElsQpMax = 0.0; // load to verify: ELS quasi-permanent, compression (MN)
    bool bChargeEluFondMax = false; // the ELU fundamental compression load was entered
    bool bChargeEluAccMax = false; // the ELU accidental compression load was entered
    bool bChargeEluSismMax = false; // the ELU seismic compression load was entered
    bool bChargeElsRareMax = false; // the ELS rare compression load was entered
    bool bChargeElsQpMax = false; // the ELS quasi-permanent compression load was entered
    double dQadmTracEluFond = 0.0; // allowable traction load, ELU fundamental, negative (MN)
    double dQadmTracEluAcc = 0.0; // allowable traction load, ELU accidental, negative (MN)
    double dQadmTracElsRare = 0.0; // allowable traction load, ELS rare, negative (MN)
    double dQadmTracElsQp = 0.0; // allowable traction load, ELS quasi-permanent, negative (MN)
    double dChargeEluFondMin = 0.0; // load to verify: ELU fundamental, traction (MN)
    double dChargeEluAccMin = 0.0; // load to verify: ELU accidental, traction (MN)
    double dChargeEluSismMin = 0.0; // load to verify: ELU seismic, traction (MN)
    double dChargeElsRareMin = 0.0; // load to verify: ELS rare, traction (MN)
    double dChargeElsQpMin = 0.0; // load to verify: ELS quasi-permanent, traction (MN)
    bool bChargeEluFondMin = false; // the ELU fundamental traction load was entered
    bool bChargeEluAccMin = false; // the ELU accidental traction load was entered
    bool bChargeEluSismMin = false; // the ELU seismic traction load was entered
    bool bChargeElsRareMin = false; // the ELS rare traction load was entered
    bool bChargeElsQpMin = false; // the ELS quasi-permanent traction load was entered
    double dChargeCourbe1 = 0.0; // settlement of a pile with an enlarged base: resistance qs under the shoulder (kPa)
    double dChargeCourbe2 = 0.0; // settlement, enlarged base: stress mobilised under the shoulder (kPa)
    double dChargeCourbe3 = 0.0; // settlement: tip resistance qb (kPa)
    double dChargeCourbe4 = 0.0; // settlement: stress mobilised at the tip (kPa; 0 in traction)
    double dChargeCourbe5 = 0.0; // settlement: force mobilised at the tip (kN; 0 in traction)
    double dChargeCourbe6 = 0.0; // settlement, enlarged base: force mobilised under the shoulder (kN)
    bool bCourbeChargeTass = false; // settlement: the shoulder of an enlarged base bore (dChargeCourbe1, 2, 6 and dTassCourbeA hold its values)
    double dTassementCharge = 0.0; // stress at the pile head under the settlement load, load / head area (MPa); read by the series table
    std::vector<double> vTassementChargeSondage; // pile-model method: per sounding, dTassementCharge (MPa); read by the series table
    std::vector<double> vProfondeursFrottement; // shaft-friction integration along the pile: the depth of each step (m); the traction checks read it
    std::vector<double> vFrottementProfil2; // shaft-friction integration: a further per-step profile
    std::vector<double> vRsCumuleFrottement; // shaft-friction integration: third per-step profile, as the pile capacity fills it
    std::vector<double> vFrottementProfil4; // shaft-friction integration: a further per-step profile
    std::vector<double> vFrottementProfil5; // shaft-friction integration: a further per-step profile
    std::vector<double> vFrottementProfil6; // shaft-friction integration: a further per-step profile
    std::vector<double> vFrottementProfil7; // shaft-friction integration: a further per-step profile
    double dTassCourbeA = 0.0; // settlement, enlarged base: depth of the section change (m)
    double dTassCourbeB = 0.0; // settlement: depth of the deepest node, the tip (m)
    double dAirePointe = 0.0; // tip area of the pile at the base (m2)
    double dPerimetrePointe = 0.0; // perimeter of the pile at the base (m)
    double dCourbeResultat1 = 0.0; // load-settlement computation: first scalar result returned with the curve arrays; the pile-model method keeps its largest and mean value over the soundings
    std::array<std::array<double, 500>, 5> adCourbeChargeTass{}; // load-settlement curve: five arrays of 500 doubles (points of the load-transfer curves)
    double dH1 = 0.0; // negative friction: height h1 (m)
    double dH1b = 0.0; // negative friction: height h1(b) (m)
    double dH2 = 0.0; // negative friction: height h2 (m)
    double dCourbeResultat2 = 0.0; // load-settlement computation: second scalar result returned with the curve arrays; combined over the soundings likewise
    double dCourbeResultat3 = 0.0; // load-settlement computation: third scalar result; the pile-model method uses the smaller of it and dCourbeResultat2
    double dCourbeResultat4 = 0.0; // load-settlement computation: fourth scalar result; the load-settlement page prints it with text 31622

    // Top-of-profile values
    double dValeurHautExtrapolee = 0.0; // sounding value extrapolated at the top of an averaging interval that starts above the first point (drawn by the data sketch)
    double dModuleHautExtrapole = 0.0; // modulus extrapolated at the top of a layer of B/2 that starts above the first sounding point, MPa; the computations always write it into g_FeuilleResultat, whichever record they fill; the data sketch draws it
    double dValeurHautExtrapolee2 = 0.0; // third top-of-profile value shown by the data sketch
    bool bValeurHautExtrapolee = false; // set when an averaging interval started above the first point of the sounding
    bool bModuleHautExtrapole = false; // set, and never cleared by the computations, when a layer of B/2 started above the first sounding point; always in g_FeuilleResultat; the data sketch reads it
    bool bValeurHautExtrapolee2 = false; // flag of the third top-of-profile value

    // Pile settlement flag
    bool bTassementCalcule = false; // the pile settlement was computed (read by the series table)

    // Last chart drawn
    CRectangle rcGraphique; // last chart frame drawn by the curve-chart painter (page units); the painter alone writes and reads it
    double dGraphiqueXMin = 0.0; // last chart: x minimum
    double dGraphiqueXMax = 0.0; // last chart: x maximum
    double dGraphiqueYMin = 0.0; // last chart: y minimum
    double dGraphiqueYMax = 0.0; // last chart: y maximum

    // Piles: resistances by NF P 94-262; pile-model method
    double dRb = 0.0; // NF P 94-262: tip resistance Rb = Ab qb (MN)
    double dRs = 0.0; // NF P 94-262: shaft resistance Rs (MN)
    double dRsTracLimite = 0.0; // traction shaft resistance kept by the traction checks: the smallest of the value handed in, dRsTracRupture / 1000 and dRsTracPerimetre (MN)
    double dIndicePasRs = 0.0; // index of the current step in the Rs step tables (a double; the calculation run resets it to 0)
    std::vector<double> vRsCumule; // NF P 94-262 compression: cumulative Rs at each step
    std::vector<double> vRsIncrement; // NF P 94-262 compression: Rs increment of each step
    std::vector<double> vRskCumule; // NF P 94-262 compression: cumulative Rs;k (each increment divided by its factor)
    std::vector<double> vRsTracCumule; // NF P 94-262 traction: cumulative Rs at each step
    std::vector<double> vRsTracIncrement; // NF P 94-262 traction: Rs increment of each step
    std::vector<double> vRskTracCumule; // NF P 94-262 traction: cumulative Rs;k
    std::vector<double> vRuptureCone; // traction check by a rupture cone (NF P 94-262 with the option of the general data, pile width 0.3 m or more): the resistance of the soil cone at each depth step of 0.001 m (kN)
    std::vector<double> vProfondeursRuptureCone; // the depth of each step of vRuptureCone (m)
    double dRsTracRupture = 0.0; // Rs;trac;rupture: the smallest value of vRuptureCone (kN)
    double dProfRuptureCone = 0.0; // depth of that smallest value (m)
    double dRsTracPerimetre = 0.0; // traction resistance along a rupture perimeter of width 2B or 4B by the soil type, at most 3 m (MN)
    std::vector<double> vRbSondage; // piles, per sounding: dRb (Ab.qb, MN)
    std::vector<double> vRsSondage; // piles, per sounding: dRs (MN)
    std::vector<double> vRsTracLimiteSondage; // piles, per sounding: dRsTracLimite
    std::vector<double> vPleSondage; // piles, per sounding: dPlEquivalentRemblai, the equivalent limit pressure or cone resistance at the base (MPa)
    std::vector<double> vKpMaxSondage; // piles, per sounding: dKpMax
    std::vector<double> vDefSondage; // piles, per sounding: dDef, the equivalent embedment (m)
    std::vector<double> vKpSondage; // piles, per sounding: dKp
    std::vector<double> vQpSondage; // piles, per sounding: dQp, the unit tip resistance (qb = kc x qce for the penetrometer, MPa)
    std::vector<std::vector<double>> vvProfondeursFrottementSondage; // piles, per sounding: a copy of vProfondeursFrottement
    std::vector<std::vector<double>> vvRsCumuleFrottementSondage; // piles, per sounding: a copy of vRsCumuleFrottement
    std::vector<std::vector<double>> vvFrottementProfil2Sondage; // piles, per sounding: a copy of vFrottementProfil2
    std::vector<std::vector<double>> vvFrottementProfil5Sondage; // piles, per sounding: a copy of vFrottementProfil5
    std::vector<std::vector<double>> vvFrottementProfil4Sondage; // piles, per sounding: a copy of vFrottementProfil4
    std::vector<std::vector<double>> vvFrottementProfil6Sondage; // piles, per sounding: a copy of vFrottementProfil6
    std::vector<std::vector<double>> vvFrottementProfil7Sondage; // piles, per sounding: a copy of vFrottementProfil7
    double dRbMoyen = 0.0; // pile-model method (NF P 94-262): mean over the soundings of dRb (MN)
    double dRsMoyen = 0.0; // pile-model method (NF P 94-262): mean over the soundings of dRs (MN)
    double dRcMin = 0.0; // pile-model method (NF P 94-262): smallest over the soundings of dRb + dRs (MN)
    double dRcMoyen = 0.0; // pile-model method (NF P 94-262): dRbMoyen + dRsMoyen (MN)
    double dRsMin = 0.0; // pile-model method (NF P 94-262): smallest over the soundings of dRs (MN)
    double dRckModele = 0.0; // pile-model method (NF P 94-262): min(dRcMoyen / dXi3, dRcMin / dXi4) divided by the largest model factor over the soundings (MN)
    double dRbk = 0.0; // Rb;k = Rb / (gamma_R;d1 x gamma_R;d2) (MN)
    double dRsk = 0.0; // Rs;k (MN)
    double dRskTrac = 0.0; // Rs;k in traction, Rt;k (MN)
    double dRcdEluFond = 0.0; // Rc;d, ELU fundamental (MN)
    double dRcdEluAcc = 0.0; // Rc;d, ELU accidental (MN)
    double dRcdEluSism = 0.0; // Rc;d, ELU seismic (MN)
    double dRtkModele = 0.0; // pile-model method (NF P 94-262): min(dRsMoyen / dXi3, dRsMin / dXi4) divided by the largest traction model factor over the soundings (MN)
    double dRtdEluFond = 0.0; // Rt;d, ELU fundamental (MN)
    double dRtdEluAcc = 0.0; // Rt;d, ELU accidental (MN)
    double dRtdEluSism = 0.0; // Rt;d, ELU seismic (MN)
    double dRccrk = 0.0; // Rc;cr;k = 0.7 (or 0.5) Rb;k + 0.7 Rs;k (MN)
    double dRtcrk = 0.0; // Rt;cr;k = 0.7 Rs;k (traction) (MN)
    double dRccrdCar = 0.0; // Rc;cr;d, ELS characteristic (MN)
    double dRccrdQp = 0.0; // Rc;cr;d, ELS quasi-permanent (MN)
    double dRtcrdCar = 0.0; // Rt;cr;d, ELS characteristic (MN)
    double dRtcrdQp = 0.0; // Rt;cr;d, ELS quasi-permanent (MN)
    double dXi3 = 0.0; // pile-model method (NF P 94-262): correlation factor xi3 corrected for the investigated surface S of the general data: 1 + (dXi3Table - 1) x sqrt(S / 2500)
    double dXi4 = 0.0; // pile-model method (NF P 94-262): correlation factor xi4 corrected likewise: 1 + (dXi4Table - 1) x sqrt(S / 2500)
    double dXi3Table = 0.0; // pile-model method (NF P 94-262): xi3 by the number N of soundings: 1.40 (N = 1), 1.35 (2), 1.33 (3), 1.31 (4), 1.29 (5 or 6), 1.27 (7 to 9), 1.25 (10 or more)
    double dXi4Table = 0.0; // pile-model method (NF P 94-262): xi4 by the number N of soundings: 1.40 (N = 1), 1.27 (2), 1.23 (3), 1.20 (4), 1.17 (5 or 6), 1.12 (7 to 9), 1.08 (10 or more)
    double dChargeTassement = 0.0; // load used for the settlement, copy of the pile data (kN)
    std::vector<double> vChargeTassementSondage; // pile-model method: per sounding, dChargeTassement
    std::vector<double> vCourbeResultat1Sondage; // pile-model method: per sounding, dCourbeResultat1
    std::vector<std::vector<double>> vvCourbe5Sondage; // pile-model method: per sounding, the first 20 values of the fifth array of adCourbeChargeTass
    std::vector<std::vector<double>> vvCourbe1Sondage; // pile-model method: per sounding, the first 20 values of the first array of adCourbeChargeTass
    std::vector<std::vector<double>> vvCourbe2Sondage; // pile-model method: per sounding, the first 20 values of the second array
    std::vector<std::vector<double>> vvCourbe3Sondage; // pile-model method: per sounding, the first 20 values of the third array
    std::vector<std::vector<double>> vvCourbe4Sondage; // pile-model method: per sounding, the first 20 values of the fourth array
    std::vector<double> vH1Sondage; // pile-model method: per sounding, dH1
    std::vector<double> vH1bSondage; // pile-model method: per sounding, dH1b
    std::vector<double> vH2Sondage; // pile-model method: per sounding, dH2
    std::vector<double> vCourbeResultat2Sondage; // pile-model method: per sounding, dCourbeResultat2
    std::vector<double> vCourbeResultat3Sondage; // pile-model method: per sounding, dCourbeResultat3
    std::vector<double> vCourbeResultat4Sondage; // pile-model method: per sounding, dCourbeResultat4
    double dPieuModeleMax1 = 0.0; // pile-model method: largest over the soundings of the first combined per-sounding value
    double dPieuModeleMoy1 = 0.0; // pile-model method: mean over the soundings of the first combined per-sounding value
    double dPieuModeleMax2 = 0.0; // pile-model method: largest over the soundings of the second combined per-sounding value
    double dPieuModeleMoy2 = 0.0; // pile-model method: mean over the soundings of the second combined per-sounding value
    double dPieuModeleMax3 = 0.0; // pile-model method: largest over the soundings of the third combined per-sounding value
    double dPieuModeleMoy3 = 0.0; // pile-model method: mean over the soundings of the third combined per-sounding value
    double dPieuModeleMax4 = 0.0; // pile-model method: largest over the soundings of the fourth combined per-sounding value
    double dPieuModeleMoy4 = 0.0; // pile-model method: mean over the soundings of the fourth combined per-sounding value
    double dPieuModeleMax5 = 0.0; // pile-model method: largest over the soundings of the fifth combined per-sounding value
    double dPieuModeleMoy5 = 0.0; // pile-model method: mean over the soundings of the fifth combined per-sounding value

    // Rigid inclusions
    double dInclusionRaideurTete = 0.0; // rigid inclusions: distributed load divided by the head value (/ 1000) of a first load-transfer run, times the inclusion length; read by the calculation run and the series
    std::vector<double> vInclusionProfil1; // rigid inclusions: first per-depth profile handed to the pile load-settlement computation
    std::vector<double> vInclusionProfil2; // rigid inclusions: second per-depth profile handed to the pile load-settlement computation
    std::vector<double> vInclusionProfil3; // rigid inclusions: per-depth profile written by the pile load-settlement computation
    double dRatioChargeInclusion = 0.0; // rigid inclusions: the inclusion's force at the platform top divided by the load of one mesh (distributed load x mesh X x mesh Y): the share of the load taken by the inclusion
    double dRatioChargeInclusion2 = 0.0; // rigid inclusions: the soil's force at the platform top divided by the load of one mesh: the share of the load taken by the soil
    double dContrainteMaxInclusion = 0.0; // rigid inclusions: largest axial stress in the inclusion (force over section) at or below its head level
    double dEffortContrainteMax = 0.0; // rigid inclusions: the curve value at the node of that largest stress
    double dProfContrainteMax = 0.0; // rigid inclusions: depth of the node of that largest stress (m)
    double dInclusionTete1 = 0.0; // rigid inclusions: soil stress at the platform top (kPa)
    double dInclusionTete2 = 0.0; // rigid inclusions: inclusion stress at the platform top (kPa)
    double dInclusionTete3 = 0.0; // rigid inclusions: inclusion force at the platform top (kN), used by dRatioChargeInclusion
    double dInclusionTete4 = 0.0; // rigid inclusions: soil force at the platform top (kN), used by dRatioChargeInclusion2
    double dInclusionNiveauTete1 = 0.0; // rigid inclusions: soil force interpolated at the inclusion head (the base of the mattress) (kN)
    double dInclusionNiveauTete2 = 0.0; // rigid inclusions: inclusion force interpolated at the inclusion head (kN)
    double dInclusionNiveauTete3 = 0.0; // rigid inclusions: soil stress between the heads, interpolated at the inclusion head (kPa)
    double dInclusionNiveauTete4 = 0.0; // rigid inclusions: stress in the inclusion interpolated at its head (kPa)
    double dInclusionNiveauTete5 = 0.0; // rigid inclusions: soil displacement interpolated at the inclusion head (m)
    double dInclusionNiveauTete6 = 0.0; // rigid inclusions: inclusion displacement interpolated at its head (m)
    double dInclusionSommeSol = 0.0; // rigid inclusions: sum over the inclusion's segments of segment length x curve value x soil value / (1000 x elastic factor of the soil)
    double dInclusionTete5 = 0.0; // rigid inclusions: soil displacement at the platform top (m)
    double dInclusionTete6 = 0.0; // rigid inclusions: inclusion displacement at the platform top (m)
    // rigid inclusions: value of the bearing check over the inclusions (design resistance (Rs / 1.1 + Rb / 1.1) / (1.25 m) first, then the mattress bearing terms with pi + 2 = 5.141592653589793 and the factor 1.68); the rigid-inclusion bearing box prints the first two and the last three
    double dPortanceInclusion01 = 0.0;
    double dPortanceInclusion02 = 0.0;
    double dPortanceInclusion03 = 0.0;
    double dPortanceInclusion04 = 0.0;
    double dPortanceInclusion05 = 0.0;
    double dPortanceInclusion06 = 0.0;
    double dPortanceInclusion07 = 0.0;
    double dPortanceInclusion08 = 0.0;
    double dPortanceInclusion09 = 0.0;
    double dPortanceInclusion10 = 0.0;
    double dPortanceInclusion11 = 0.0;
    double dRbInclusion = 0.0; // rigid inclusions: tip resistance of one inclusion, section at the base x dQp x 1000
    double dRsInclusion = 0.0; // rigid inclusions: shaft resistance of one inclusion, the sum over its segments below the head of segment length x limit friction x perimeter
    double dTassementInclusion = 0.0; // rigid inclusions: value written by the pile load-settlement computation for the inclusion

    // Calculation time stamp
    std::int64_t nDateCalcul = 0; // date and time of the calculation: a 64-bit count of seconds since 1 January 1970, set to the current time by the reset before a calculation and printed, in local time, by the page headers

    // Partial factors of the pile resistances
    double dGammaRd1 = 0.0; // NF P 94-262: partial factor gamma_R;d1 used by the series and the pile note
    double dGammaRd1Trac = 0.0; // NF P 94-262: partial factor gamma_R;d1 in traction, used by the series

    // Charts
    CGraphique GraphiqueTassement; // chart of settlement curves, drawn by the footing settlement, stone-column and pile load-settlement pages
    CGraphique GraphiqueProfil; // chart drawn by the pile and stone-column result pages; in the pile-model method by NF P 94-262 the pile page draws instead the sounding's chart of vGraphiquesProfilSondage
    std::vector<CGraphique> vGraphiquesTassementSondage; // pile-model method: one settlement chart per sounding, drawn by the pile load-settlement page
    std::vector<CGraphique> vGraphiquesProfilSondage; // pile-model method: one chart per sounding of the kind of GraphiqueProfil

    // Contour picture
    // Contour pipeline shared by every copy (render window, renderer, actor, banded contour
    // filter, scalars, poly data, mapper, cell array, points, lookup table). Created once by the
    // program and never owned by a record: copies and ResetResults keep the pointer.
    CPipelineContour* pPipelineContour = nullptr;
    std::string sFichierContour; // path of the contour picture file written by the detailed calculation; empty when none was made
    std::vector<double> vValeursContour; // band values of the contour picture (cm), for its legend
    std::vector<std::uint32_t> vCouleursContour; // colour of each band, 0x00BBGGRR
    std::vector<CBandeContour> vBandesContour; // the band polygons of the picture, painted on the page as vectors

    // Series of calculations and values read by the notes and the series table
    double dValeurParam1 = 0.0; // value of the first varied parameter for the run of this record
    double dValeurParam2 = 0.0; // value of the second varied parameter for the run of this record
    double dTassRemblaiCoucheMolle = 0.0; // embankment settlement at the first result point, soft layer included (cm)
    double dContrainteInclusion = 0.0; // rigid inclusions: stress in the inclusion at its head, as dInclusionNiveauTete4 (kPa); the series table shows it in MPa
    double dKcPointe = 0.0; // piles, static penetrometer: kc (or qc) at the toe printed by the note
    std::vector<double> vModulesCouchesRemblai; // embankment: per-layer moduli kept by the bearing step (MPa)
    std::vector<double> vModulesZonesRemblai; // embankment: zone moduli kept by the bearing step (MPa)

    // Defined in the source file: with hundreds of members, inline special members would be
    // generated again in every file that copies a record.
    CFeuilleResultat();
    virtual ~CFeuilleResultat();
    CFeuilleResultat(const CFeuilleResultat&);
    CFeuilleResultat& operator=(const CFeuilleResultat&);
    // Moves take the lists over (ResetResults and the lists of records then cost no copy).
    CFeuilleResultat(CFeuilleResultat&&) noexcept;
    CFeuilleResultat& operator=(CFeuilleResultat&&) noexcept;

    // Empties the record before a calculation (also on new, open and before a preview load): every
    // number 0, every flag false, every list, chart, text and sub-record empty. Then: nNbPages 1, the
    // page centred in the view (nOrigineX = view width / 2 - 375, nOrigineY = 10), nDateCalcul the
    // current time, nCategorieSol -1. The contour pipeline pointer is kept.
    void ResetResults();

    // Width of the view in which the pages are centred, kept by the main window at every resize.
    static void SetViewWidth(int width);
    static int GetViewWidth();

    // The pile capacity results by index, as the series table and the notes read them:
    // Fascicule 62 and DTU 13.2 (25 values): 0 to 4 dQsu, dQtu, dQtc, dEncastrementPorteur, dQu;
    // 5 to 9 the allowable compressions; 10 to 14 the compression loads to verify; 15 none (0);
    // 16 to 19 the allowable tractions; 20 to 24 the traction loads to verify. NF P 94-262 (13 values): dRcdEluFond,
    // dRcdEluAcc, dRcdEluSism, dRtkModele, dRtdEluFond, dRtdEluAcc, dRtdEluSism, dRccrk, dRtcrk,
    // dRccrdCar, dRccrdQp, dRtcrdCar, dRtcrdQp. 0 for an index outside.
    double GetPileResult(int index) const;
    double GetPileResultNF(int index) const;

    // Value of step `step` of FHWA curve `curve` (0 to 9); 0 outside what the settlement filled.
    double GetCourbeFHWA(int curve, int step) const;
};
