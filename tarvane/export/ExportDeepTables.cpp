// Deep-foundation tables: rigid-inclusion load transfer, pile skin friction, Frank and Zhao
// settlement, pile-group stiffnesses and profiles, and the single laterally loaded pile.

#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/export/ExportValues.h"

#include "platform/core/NumberText.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ResultatsLateraux.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/Torseur.h"

namespace OrvaExportDatas {

namespace {

// The value of the standard argument for which the sounding table also gets its fsol, alpha and qs
// max columns.
constexpr int kStandardNF = 10;

// Turns the row-wise list into one table column by taking entry k of each row. k is not checked
// here, so it must lie inside a LoadTransferRow; the tables below use indices up to 17.
std::vector<double> RowValues(const std::vector<LoadTransferRow>& rows, size_t k)
{
    std::vector<double> values;
    values.reserve(rows.size());
    for (const LoadTransferRow& row : rows)
        values.push_back(row[k]);
    return values;
}

// Ties a caption and unit to the entry of a LoadTransferRow that fills the column. The index is
// independent of the column's place in the table.
struct RowColumn {
    const char* key;
    const char* title;
    const char* unit;
    size_t k;
};

// Columns are appended in the order of the list, so that list fixes the table's layout. An empty
// rows list still gives every column its caption, just without cells.
void AddRowColumns(CExportTable& table, const std::vector<LoadTransferRow>& rows, std::initializer_list<RowColumn> columns)
{
    for (const RowColumn& c : columns)
        table.AddColumn(c.key, c.title, c.unit, RowValues(rows, c.k));
}

// Lets one table be told from another of the same kind: "Tassement" with suffix "2" becomes
// "Tassement n°: 2", while an empty suffix leaves the title as it is.
std::string WithSuffix(const char* title, const std::string& suffix)
{
    std::string text = title;
    if (!suffix.empty())
        text += " n°: " + suffix;
    return text;
}

// n values of a list: the first as they are and the rest, which the list lacks, not given.
std::vector<ExportNumber> Sized(const std::vector<double>& values, size_t n, double factor = 1.0)
{
    // The factor carries the unit change: callers pass 1000.0 for the columns headed kPa and keep
    // 1.0 for the dimensionless alpha.
    return Scaled(values, n, factor);
}

template <typename T>
const std::vector<T>& CaseProfile(const std::vector<std::vector<T>>& lists, size_t i)
{
    // The function returns a reference, so the empty list must outlive the call, hence static. A
    // load case the results do not reach then gives a column without cells instead of a read past
    // the end.
    static const std::vector<T> none;
    return i < lists.size() ? lists[i] : none;
}

// The first step of a rigid inclusion under a footing, depth by depth; the soil's displacement where the
// soil is modelled with the inclusion.
CExportTable InclusionFootingStep1Table(const std::vector<LoadTransferRow>& rows, bool withSoilDisplacement)
{
    // The columns are added in separate calls because the optional soil displacement belongs
    // between the modulus and the pile's displacement: eight columns with it, seven without.
    CExportTable table("KEY_PIEU_TASS_SEM_STEP1", "Tassement IR (semelle)- Step 1", "");
    AddRowColumns(table, rows, {{"KEY_PROF", "Profondeur", "(m)", 0}, {"KEY_EB", "Module du pieu", "(MPa)", 4}});
    if (withSoilDisplacement)
        AddRowColumns(table, rows, {{"KEY_DEP_SOL", "Déplacement du sol", "(mm)", 16}});
    AddRowColumns(table, rows,
                  {{"KEY_DEP_PIEU", "Déplacement du pieu", "(mm)", 15},
                   {"KEY_TAUL", "frottement limite", "(kPa)", 6},
                   {"KEY_TAU", "frottement mobilisé", "(kPa)", 5},
                   {"KEY_N", "Effort pieu", "(kN)", 8},
                   {"KEY_F", "Effort sol", "(kN)", 7}});
    return table;
}

// The soil's reaction and the pile's plastification, displacement, rotation, shear and moment along one
// axis of a lateral load case (the moment turns about the other axis).
void AddLateralAxisColumns(CExportTable& table, const CBlocResultatsLateraux& block, size_t i, const std::string& axis,
                           const std::string& momentAxis)
{
    // The axis names only enter the captions; nothing here checks them against the block, so the
    // caller must pair them correctly. All seven columns carry the same key, which leaves title
    // and position to tell them apart. A block without a profile for case i yields empty columns.
    table.AddColumn("KEY_PROF", "Module de réaction du sol suivant l'axe  " + axis, "(kPa)", CaseProfile(block.vvModuleReaction, i));
    table.AddColumn("KEY_PROF", "Réaction du sol suivant l'axe  " + axis, "(kPa)", CaseProfile(block.vvReaction, i));
    table.AddColumn("KEY_PROF", "Plastification du pieu suivant l'axe  " + axis, "", CaseProfile(block.vvnPlastification, i));
    table.AddColumn("KEY_PROF", "Deplacement du pieu suivant l'axe " + axis, "m", CaseProfile(block.vvDeplacement, i));
    table.AddColumn("KEY_PROF", "Rotation du pieu autour de l'axe " + axis, "rd", CaseProfile(block.vvRotation, i));
    table.AddColumn("KEY_PROF", "Effort tranchant suivant l'axe " + axis, "kN", CaseProfile(block.vvEffortTranchant, i));
    table.AddColumn("KEY_PROF", "Moment du pieu autour de l'axe " + momentAxis, "kN.m", CaseProfile(block.vvMoment, i));
}

} // namespace

// The code is a position in the id list, not an offset from a first id, since the ids are not in
// numeric order: code 0 gives text 1333 and code 1 gives text 1332. Any code outside 0 to 5 gives
// an empty text, which AddLateralPileTables relies on when it passes -1 for a case without a type.
std::string DesignSituationText(int code)
{
    static constexpr int ids[6] = {TextId(1333), TextId(1332), TextId(1334), TextId(1335), TextId(1336), TextId(1337)};
    return code >= 0 && code < 6 ? GetText(ids[code]) : std::string();
}

// The last number of each entry is the position in the row, not in the table: "Effort repris" is
// the sixth column but reads entry 13. Values are copied without conversion, so the rows must
// already be in the units of the captions.
void CExportTableCollection::AddInclusionSettlementTable(const std::vector<LoadTransferRow>& rows)
{
    CExportTable table("KEY_PIEU_TASS", "Tassement IR", "");
    AddRowColumns(table, rows,
                  {{"KEY_PROF", "Profondeur", "(m)", 0},
                   {"KEY_EB", "Module du pieu", "(MPa)", 4},
                   {"KEY_DEP_SOL", "Déplacement du sol", "(mm)", 16},
                   {"KEY_TAUL", "frottement limite", "(kPa)", 6},
                   {"KEY_TAU", "frottement mobilisé", "(kPa)", 5},
                   {"KEY_N", "Effort repris", "(kN)", 13},
                   {"KEY_F", "Effort restant", "(kN)", 14},
                   {"KEY_DEPL", "déplacement", "(mm)", 15},
                   {"KEY_DEPL", "Effort Pieu", "(kN)", 8},
                   {"KEY_DEPL", "Effort Sol", "(kN)", 7},
                   {"KEY_DEPL", "Contrainte Pieu", "(kPa)", 10},
                   {"KEY_DEPL", "Contrainte Sol", "(kPa)", 9},
                   {"KEY_DEPL", "Delta Contrainte", "(kPa)", 11},
                   {"KEY_DEPL", "Contrainte int", "(kPa)", 12},
                   {"KEY_DEPL", "Contrainte sol * k.tanδ", "(kPa)", 17}});
    AddTable(table);
}

void CExportTableCollection::AddDeepCPhiBearingTable(const CFeuilleResultat& result)
{
    // Each value under the caption the page gives it ("Qs", "ELU : Qmax"), the text before its figure.
    auto caption = [](int id) {
        // Keeps what stands before the first " = ", so a text such as "Qs = 1.2 MN" gives "Qs".
        // Without that separator find returns npos and substr keeps the whole text.
        const std::string format = GetText(id);
        return format.substr(0, format.find(" = "));
    };
    // The figures go in unscaled, so each unit given here must be the one the result already
    // holds: MPa for the unit tip value, MN for the others.
    CExportTableValeurs table("KEY_CPHI_RES", GetText(30800), "");
    table.AddValue("QS", caption(30843), "(MN)", result.dQsu);
    table.AddValue("QP_UNIT", caption(30841), "(MPa)", result.dQpTrad);
    table.AddValue("QP", caption(30842), "(MN)", result.dQpu);
    table.AddValue("QU", caption(30818), "(MN)", result.dQu);
    table.AddValue("QMAX_ELU", caption(30823), "(MN)", result.dQadmEluFond);
    table.AddValue("QMAX_ELS", caption(30829), "(MN)", result.dQadmElsQp);
    AddTable(table);
}

// Adds two tables in a fixed order: the depth profile with the soil's displacement, then a
// one-line table for the monolithic modulus.
void CExportTableCollection::AddInclusionFootingStep1Table(const std::vector<LoadTransferRow>& rows,
                                                           std::optional<double> monolithicModulus)
{
    AddTable(InclusionFootingStep1Table(rows, true));
    CExportTableValeurs result("KEY_TASS_RES", "Resulat", "kPA");
    // The line is written in either case. Without a modulus it gets an empty text as its value,
    // accompanied by text 47800, so the reader sees a reason rather than a missing line or a
    // misleading zero.
    if (monolithicModulus)
        result.AddValue("KEY_FORMATION", "Module monolithe E*", "kPA", *monolithicModulus);
    else
        result.AddValue("KEY_FORMATION", "Module monolithe E*", "kPA", "", GetText(47800));
    AddTable(result);
}

void CExportTableCollection::AddInclusionFootingStep1PileTable(const std::vector<LoadTransferRow>& rows)
{
    // Passing false drops the soil displacement column, and no modulus table follows; the other
    // columns stay the same as in the footing variant.
    AddTable(InclusionFootingStep1Table(rows, false));
}

// Adds two tables, one for the friction along the sounding and one for the friction used in
// computing Qs. Each has its own depth list and so its own number of rows; the two must not be
// read side by side by row number.
void CExportTableCollection::AddSoilFrictionTableFromValues(int standard, const std::vector<double>& depths,
                                                            const std::vector<double>& qs, const std::vector<double>& fsol,
                                                            const std::vector<double>& alpha, const std::vector<double>& qsMax,
                                                            const std::vector<double>& shaftDepths,
                                                            const std::vector<double>& shaftQs, const std::string& suffix)
{
    // One row per depth; a friction list shorter than the depths leaves its missing rows empty.
    const size_t n = depths.size();
    CExportTable sounding("KEY_PIEU", WithSuffix("Valeurs de frottement latéral issue du sondage", suffix), "");
    sounding.AddColumn("KEY_PROF", "Profondeur", "(m)", depths);
    // The factor of 1000 brings the list to the kPa of the caption: 0.05 becomes 50. Depths are
    // taken as they are.
    sounding.AddColumn("KEY_PROF", "qs", "(kPa)", Sized(qs, n, 1000.0));
    // For any other standard these three lists are ignored, so callers may leave them empty.
    if (standard == kStandardNF) {
        sounding.AddColumn("KEY_PROF", "fsol", "(kPa)", Sized(fsol, n, 1000.0));
        sounding.AddColumn("KEY_PROF", "alpha sol", "", Sized(alpha, n));
        sounding.AddColumn("KEY_PROF", "qs max", "(kPa)", Sized(qsMax, n, 1000.0));
    }
    AddTable(sounding);

    // The shaft lists are sized by their own depths; using n from the sounding would cut rows off
    // or add blank ones.
    const size_t m = shaftDepths.size();
    CExportTable shaft("KEY_PIEU", WithSuffix("Valeurs de frottement latéral pour calcul de Qs", suffix), "");
    shaft.AddColumn("KEY_PROF", "Profondeur", "(m)", shaftDepths);
    shaft.AddColumn("KEY_PROF", "qs", "(kPa)", Sized(shaftQs, m, 1000.0));
    AddTable(shaft);
}

namespace {

// Shared by the computed and the not-computed variants, so that both show the same captions in the
// same order. The lists are neither resized nor converted here: they must match the depths in
// length and already be in the units of the captions.
CExportTable FrankZhaoSettlementTable(
    const std::vector<double>& depth, const std::vector<double>& pileModulus, const std::vector<double>& limitFriction,
    const std::vector<double>& mobilisedFriction, const std::vector<double>& forceTaken, const std::vector<double>& forceRemaining,
    const std::vector<double>& displacement, const std::string& suffix, const std::string& comment)
{
    CExportTable table("KEY_PIEU_TASS", WithSuffix("Tassement suivant Frank et Zhao", suffix), comment);
    table.AddColumn("KEY_PROF", "Profondeur", "(m)", depth);
    table.AddColumn("KEY_EB", "Module du pieu", "(MPa)", pileModulus);
    table.AddColumn("KEY_TAUL", "frottement limite", "(kPa)", limitFriction);
    table.AddColumn("KEY_TAU", "frottement mobilisé", "(kPa)", mobilisedFriction);
    table.AddColumn("KEY_N", "Effort repris", "(kN)", forceTaken);
    table.AddColumn("KEY_F", "Effort restant", "(kN)", forceRemaining);
    table.AddColumn("KEY_DEPL", "déplacement", "(mm)", displacement);
    return table;
}

} // namespace

void CExportTableCollection::AddFrankZhaoSettlementTableFromValues(
    const std::vector<double>& depth, const std::vector<double>& pileModulus, const std::vector<double>& limitFriction,
    const std::vector<double>& mobilisedFriction, const std::vector<double>& forceTaken, const std::vector<double>& forceRemaining,
    const std::vector<double>& displacement, const std::string& suffix)
{
    // An empty comment marks the normal case; the not-computed variant puts its reason in that
    // place.
    AddTable(FrankZhaoSettlementTable(depth, pileModulus, limitFriction, mobilisedFriction, forceTaken, forceRemaining,
                                      displacement, suffix, ""));
}

void CExportTableCollection::AddFrankZhaoSettlementNotComputedTable(const std::string& notComputed,
                                                                    const std::string& suffix)
{
    // One empty list serves all seven columns, which gives a table with its captions and no rows.
    // The reason for the missing result travels as the table's comment.
    const std::vector<double> none;
    AddTable(FrankZhaoSettlementTable(none, none, none, none, none, none, none, suffix, notComputed));
}

// Builds one row per pile and one column per stiffness term. The outer index of stiffnessTerms is
// the pile, the inner one the term in its stored order. The cells are gathered in local columns
// because the values arrive pile by pile while a table is made of columns.
void CExportTableCollection::AddPileMatricesTable(const std::string& loadCaseLabel, const CTorseur& loadCase, int pileCount,
                                                  const std::vector<std::vector<double>>& stiffnessTerms)
{
    // The title joins the load case's label with its three forces and three moments, in the order
    // x, y, z that text 32083 is given here.
    const std::string tableTitle =
        FormatText(32038, loadCaseLabel) +
        FormatText(32083, loadCase.dFx, loadCase.dFy, loadCase.dFz, loadCase.dMx, loadCase.dMy, loadCase.dMz);
    CExportTable table("KEY_MATRICES_S", tableTitle, "Matrice de Rigidité de chaque pieu");

    // Terms as stored per pile: S11, S22, S26, S33, S35, S44, S53, S55, S62, S66.
    struct Term { const char* title; const char* unit; size_t index; };
    // Shown order and stored order differ: S55 stands before S53 and S66 before S62. The index
    // makes up for it, so the seventh column (c = 6) reads stored term 7. Moving a line here is
    // harmless as long as its index moves with it.
    static constexpr Term terms[10] = {
        {"S11 : Pu/δu", "kN/m", 0},       {"S22 : Pv/δv", "kN/m", 1},      {"S26 : P'v/θw", "kN/rd", 2},
        {"S33 : Pw/δw", "kN/m", 3},       {"S35 : P'w/θv", "kN/rd", 4},    {"S44 : Mu/θu", "(kN.m)/rd", 5},
        {"S55 : Mv/θv", "(kN.m)/rd", 7},  {"S53 : M'v/δw", "(kN.m)/m", 6}, {"S66 : Mw/θw", "(kN.m)/rd", 9},
        {"S62 : M'w/δv", "(kN.m)/m", 8},
    };
    CExportColumn number;
    number.SetTitle(GetText(32028));
    std::vector<CExportColumn> columns(10);
    for (size_t c = 0; c < 10; ++c) {
        columns[c].SetTitle(terms[c].title);
        columns[c].SetUnit(terms[c].unit);
    }
    // Every pass adds exactly one cell to the number column and to each of the ten term columns,
    // even where a term is lacking. That keeps the columns equally long and each row on its own
    // pile.
    for (int i = 0; i < pileCount; ++i) {
        // Piles are numbered from 1, as the pages and the per-pile tables of the group number them.
        number.cells.push_back(std::make_unique<CExportCell<int>>(i + 1));
        const std::vector<double>& pileTerms = RowAt(stiffnessTerms, static_cast<size_t>(i));
        for (size_t c = 0; c < 10; ++c) {
            // A lacking term becomes an empty field, a finite one a number. Whatever is not finite
            // is written as the text "Inf.", for either sign and for NaN too, where a double cell
            // would write "-Inf." or nothing.
            const ExportNumber term = ValueAt(pileTerms, terms[c].index);
            if (!term)
                columns[c].cells.push_back(std::make_unique<CExportNotGivenCell>()); // not computed
            else if (!std::isfinite(*term))
                columns[c].cells.push_back(std::make_unique<CExportCell<const char*>>("Inf."));
            else
                columns[c].cells.push_back(std::make_unique<CExportCell<double>>(*term));
        }
    }
    // The pile numbers go in first to become the leading column. Moving hands the cells over
    // instead of cloning them, so number and columns must not be used after this.
    table.AddColumn(std::move(number));
    for (CExportColumn& c : columns)
        table.AddColumn(std::move(c));
    AddTable(table);
}

// Adds one table per pile, each with the same fifteen columns. Every entry of profiles points to a
// list indexed by pile, whose elements are that pile's values down the depth.
void CExportTableCollection::AddGroupPileTable(const std::string& loadCaseLabel, int pileCount,
                                               const std::array<const std::vector<std::vector<double>>*, 15>& profiles)
{
    // Column order: depth; along w the modulus, displacement, rotation, shear, moment; the same
    // along v; the resultant displacement, rotation, shear, moment (index into `profiles`).
    struct Column { const char* title; const char* unit; size_t set; };
    // Each of the sets 0 to 14 appears once, but not in order: the moment comes last in every
    // group of columns while its set is stored earlier. For w the displacement reads set 3 and the
    // moment set 2.
    static constexpr Column columns[15] = {
        {"Profondeur", "(m)", 0},
        {"Module de réaction du sol suivant l'axe w", "(kPa)", 1},
        {"Déplacement suivant l'axe w", "(m)", 3},
        {"Rotation autour de l'axe w", "(rd)", 4},
        {"Effort tranchant suivant l'axe w", "(kN)", 5},
        {"Moment autour de l'axe w", "(kN.m)", 2},
        {"Module de réaction du sol suivant v", "(kPa)", 6},
        {"Déplacement suivant l'axe v", "(m)", 8},
        {"Rotation autour de l'axe v", "(rd)", 9},
        {"Effort tranchant suivant l'axe v", "(kN)", 10},
        {"Moment autour de l'axe v", "(kN.m)", 7},
        {"Déplacement normalisé", "(m)", 12},
        {"Rotation normalisé", "(rd)", 13},
        {"Effort tranchant normalisé", "(kN)", 14},
        {"Moment normalisé", "(kN.m)", 11},
    };
    // Stands in for a null entry of profiles, so that a set which was not supplied still gets its
    // captioned column and the layout stays the same for all piles.
    static const std::vector<std::vector<double>> none;
    for (int i = 0; i < pileCount; ++i) {
        CExportTable table("KEY_PIEU",
                           platform::StringPrintf("Moments, Deplacements et efforts pour le pieu n° %d à %s", i + 1,
                                                  loadCaseLabel.c_str()),
                           "");
        for (const Column& c : columns) {
            const std::vector<std::vector<double>>& set = profiles[c.set] ? *profiles[c.set] : none;
            table.AddColumn("KEY_PROF", c.title, c.unit, RowAt(set, static_cast<size_t>(i)));
        }
        AddTable(table);
    }
}

// Adds the tables of the load cases first, then those of the imposed soil displacements. In the
// first loop the index i is shared by the torsors, the two type lists and the outer lists of both
// blocks, so all of them must keep the same order of cases.
void CExportTableCollection::AddLateralPileTables(const CFondationProf& pile, const CResultatsLateraux& results)
{
    const CBlocResultatsLateraux& x = results.blocX;
    const CBlocResultatsLateraux& y = results.blocY;
    for (size_t i = 0; i < pile.vTorseurs.size(); ++i) {
        const CTorseur& t = pile.vTorseurs[i];
        // A type list shorter than the torsors gives the code -1 instead of a read past its end;
        // the design situation is then an empty text and the title starts at " : ".
        const std::string tableTitle = DesignSituationText(i < pile.vnTypeCas.size() ? pile.vnTypeCas[i] : -1) + " : " +
                                       FormatText(32083, t.dFx, t.dFy, t.dFz, t.dMx, t.dMy, t.dMz) + " - " +
                                       GetLoadDurationName(i < pile.vnTypeCas2.size() ? pile.vnTypeCas2[i] : -1);
        CExportTable table("KEY_PIEU", tableTitle, "");
        // Depth and ultimate pressure are written once, from the x block. The y columns stand
        // beside these same depths, so both blocks must use the same depth grid.
        table.AddColumn("KEY_PROF", "Profondeur", "(m)", CaseProfile(x.vvProfondeur, i));
        table.AddColumn("KEY_PROF", "Pression ultime", "(kPa)", CaseProfile(x.vvPressionUltime, i));
        // The second name is the axis of the moment: a deflection along x bends the pile about y,
        // and the other way round in the next call.
        AddLateralAxisColumns(table, x, i, "x", "y");
        AddLateralAxisColumns(table, y, i, "y", "x");
        AddTable(table);
    }

    // These cases have a block of their own, indexed by j over the soil displacement cases and
    // unrelated to the torsor index above. Their captions name no axis, which is why
    // AddLateralAxisColumns is not used.
    const CBlocResultatsLateraux& soil = results.blocDeplacementSol;
    for (size_t j = 0; j < pile.vCasDeplacementSol.size(); ++j) {
        const CCasDeplacementSol& c = pile.vCasDeplacementSol[j];
        const std::vector<double>& depth = CaseProfile(soil.vvProfondeur, j);
        std::vector<double> soilDisplacement;
        soilDisplacement.reserve(depth.size());
        // The imposed displacement is sampled at the depths of the results, which gives one value
        // per row whatever depths the case was defined with. An input of 2.5 cm is written as
        // 0.025 m; without depths the column stays empty.
        for (double z : depth)
            soilDisplacement.push_back(c.GetDisplacementAtDepth(z) / 100.0); // cm to m
        // The title holds only the design situation and the duration, since no torsor belongs to
        // such a case. Two cases that agree in both get the same title and differ only by their
        // order.
        CExportTable table("KEY_PIEU", DesignSituationText(c.nEtatLimite) + " - " + GetLoadDurationName(c.nDuree), "");
        table.AddColumn("KEY_PROF", "Profondeur", "(m)", depth);
        // The same ultimate pressure as in the load-case tables, in kPa.
        table.AddColumn("KEY_PROF", "Pression ultime", "(kPa)", CaseProfile(soil.vvPressionUltime, j));
        table.AddColumn("KEY_PROF", "Module de réaction du sol", "(kPa)", CaseProfile(soil.vvModuleReaction, j));
        table.AddColumn("KEY_PROF", "Deplacment du sol", "(m)", soilDisplacement);
        table.AddColumn("KEY_PROF", "Réaction du sol", "(kPa)", CaseProfile(soil.vvReaction, j));
        table.AddColumn("KEY_PROF", "Plastification du pieu", "", CaseProfile(soil.vvnPlastification, j));
        table.AddColumn("KEY_PROF", "Deplacement du pieu ", "m", CaseProfile(soil.vvDeplacement, j));
        table.AddColumn("KEY_PROF", "Rotation du pieu", "rd", CaseProfile(soil.vvRotation, j));
        table.AddColumn("KEY_PROF", "Effort tranchant", "kN", CaseProfile(soil.vvEffortTranchant, j));
        table.AddColumn("KEY_PROF", "Moment du pieu", "kN.m", CaseProfile(soil.vvMoment, j));
        AddTable(table);
    }
}

} // namespace OrvaExportDatas
