// Sounding tables: the test values on which the calculation rested, point by point in depth
// order, with the formation of each point and a mark on the points added by extrapolation.

#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/export/ExportValues.h"

#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"

#include <cmath>
#include <span>

namespace OrvaExportDatas {

namespace {

const std::vector<double>& ValuesOf(const CValPressio& sounding, int column)
{
    static const std::vector<double> none;
    switch (column) {
    case 1: return sounding.vValeur1;
    case 2: return sounding.vValeur2;
    case 3: return sounding.vValeur3;
    case 4: return sounding.vValeur4;
    case 5: return sounding.vValeur5;
    case 6: return sounding.vValeur6;
    default: return none;
    }
}

// One text per point: text 37224 on the points added below the deepest measured point.
std::vector<std::string> ExtrapolatedMarks(const CValPressio& sounding)
{
    const std::string mark = GetText(37224);
    std::vector<std::string> marks;
    const size_t n = static_cast<size_t>(sounding.Count());
    marks.reserve(n);
    for (size_t i = 0; i < n; ++i)
        marks.push_back(i < sounding.vbAjoute.size() && sounding.vbAjoute[i] ? mark : std::string());
    return marks;
}

void AddExtrapolatedColumn(CExportTable& table, const CValPressio& sounding)
{
    table.AddColumn("EXTRA", GetText(37223), "", ExtrapolatedMarks(sounding));
}

// Formation names of the indices stored in a value column. Each index is handed over as a copy:
// the name lookup resets an index outside its list, and the sounding must come out of the export
// exactly as it went in (it is saved with the project).
std::vector<std::string> FormationNames(const std::vector<double>& indices)
{
    const int standard = g_ConfigSortie.g_standard;
    const std::span<const std::vector<std::string>> lists(g_choiceLists.data(), 3);
    std::vector<std::string> names;
    names.reserve(indices.size());
    for (double stored : indices) {
        double index = stored;
        names.push_back(GetFormationName(index, standard, lists));
    }
    return names;
}

std::string TitleWithSuffix(int titleId, const std::string& suffix)
{
    std::string text = GetText(titleId);
    if (!suffix.empty())
        text += " n°: " + suffix;
    return text;
}

// Ratio E/qc of a static-penetrometer point from its stored code: 0, 1, 2 name the ratios 2, 3
// and 4.5; a negative value is a ratio typed directly; anything else is taken as 2.
double ModulusToConeRatio(double code)
{
    if (code == 0.0)
        return 2.0;
    if (code == 1.0)
        return 3.0;
    if (code == 2.0)
        return 4.5;
    if (code < 0.0)
        return std::fabs(code);
    return 2.0;
}

// A sounding of one value a depth (SPT or dynamic penetrometer blow counts).
CExportTable BlowCountSoundingTable(const CValPressio& sounding, const char* key, int titleId, int depthId,
                                    const char* valueKey, int valueId)
{
    const size_t n = static_cast<size_t>(sounding.Count());
    CExportTable table(key, GetText(titleId), "");
    table.AddColumn("PROF", GetText(depthId), "(m)", Prefix(sounding.vProfondeur, n));
    table.AddColumn(valueKey, GetText(valueId), "", Prefix(ValuesOf(sounding, 1), n));
    AddExtrapolatedColumn(table, sounding);
    return table;
}

struct SoundingColumn {
    const char* key;
    int textId;
    const char* unit;
    int column; // the value column of the sounding
};

// A deep foundation's sounding: depth, two measured values, the formation of each point (its index
// read from value column formationColumn) and the extrapolation marks.
CExportTable DeepSoundingTable(const CValPressio& sounding, const std::string& suffix, const SoundingColumn& first,
                               const SoundingColumn& second, int formationColumn)
{
    const size_t n = static_cast<size_t>(sounding.Count());
    CExportTable table("KEY_PRESS_SUPP", TitleWithSuffix(37215, suffix), "");
    table.AddColumn("PROF", GetText(37216), "(m)", Prefix(sounding.vProfondeur, n));
    for (const SoundingColumn* c : {&first, &second})
        table.AddColumn(c->key, GetText(c->textId), c->unit, Prefix(ValuesOf(sounding, c->column), n));
    table.AddColumn("FORM", GetText(37236), "", FormationNames(Prefix(ValuesOf(sounding, formationColumn), n)));
    AddExtrapolatedColumn(table, sounding);
    return table;
}

} // namespace

void CExportTableCollection::AddPressioSoundingTable(const CValPressio& sounding, const std::string& formation)
{
    const size_t n = static_cast<size_t>(sounding.Count());
    CExportTable table("KEY_PRESS_SUPP", GetText(37215), "");
    table.AddColumn("PROF", GetText(37216), "(m)", Prefix(sounding.vProfondeur, static_cast<size_t>(sounding.Count())));
    table.AddColumn("PL", GetText(37217), "(MPa)", Prefix(ValuesOf(sounding, 1), n));
    table.AddColumn("E", GetText(37218), "(MPa)", Prefix(ValuesOf(sounding, 2), n));
    if (!sounding.bValeurUniforme)
        table.AddColumn("PROF", GetText(37219), "", Prefix(ValuesOf(sounding, 3), n));
    AddExtrapolatedColumn(table, sounding);
    AddTable(table);

    CExportTableValeurs data("KEY_PRESS_DATA", GetText(37222), "");
    data.AddValue("KEY_FORMATION", GetText(37220), formation);
    if (sounding.bValeurUniforme)
        data.AddValue("KEY_ALPHA_UNIQUE", GetText(37221), "", sounding.dValeurUniforme);
    AddTable(data);
}

void CExportTableCollection::AddPenetroSoundingTable(const CValPressio& sounding, const std::string& formation)
{
    const size_t n = static_cast<size_t>(sounding.Count());
    std::vector<double> ratios;
    for (double code : Prefix(ValuesOf(sounding, 2), n))
        ratios.push_back(ModulusToConeRatio(code));
    CExportTable table("KEY_PENETR_SUPP", GetText(37225), "");
    table.AddColumn("PROF", GetText(37226), "(m)", Prefix(sounding.vProfondeur, static_cast<size_t>(sounding.Count())));
    table.AddColumn("QC", GetText(37227), "(MPa)", Prefix(ValuesOf(sounding, 1), n));
    table.AddColumn("E/QC", GetText(37228), "", ratios);
    AddExtrapolatedColumn(table, sounding);
    AddTable(table);

    CExportTableValeurs data("KEY_PRESS_DATA", GetText(37222), "");
    data.AddValue("KEY_FORMATION", GetText(37220), formation);
    AddTable(data);
}

void CExportTableCollection::AddSPTSoundingTable(const CValPressio& sounding)
{
    AddTable(BlowCountSoundingTable(sounding, "KEY_SPT_SUPP", 37229, 37230, "PL", 37231));
}

void CExportTableCollection::AddPeneDynSoundingTable(const CValPressio& sounding)
{
    AddTable(BlowCountSoundingTable(sounding, "KEY_PENETRO_DYN_SUPP", 37232, 37233, "Rd", 37234));
}

void CExportTableCollection::AddDeepPressioSoundingTableWithSuffix(const CValPressio& sounding, const std::string& suffix)
{
    AddTable(DeepSoundingTable(sounding, suffix, {"PL", 37217, "(MPa)", 1}, {"E", 37218, "(MPa)", 2}, 3));
}

void CExportTableCollection::AddDeepPenetroSoundingTableWithSuffix(const CValPressio& sounding, const std::string& suffix)
{
    // Deep static-penetrometer soundings keep the formation index in column 2 and the ratio Em/qc in
    // column 3: the ratio column shows the ratio, the formation column names the formation.
    AddTable(DeepSoundingTable(sounding, suffix, {"Qc", 37227, "(MPa)", 1}, {"E/QC", 37228, "", 3}, 2));
}

void CExportTableCollection::AddGroupSoundingTable(const CValPressio& sounding)
{
    const size_t n = static_cast<size_t>(sounding.Count());
    std::vector<double> alpha = Prefix(ValuesOf(sounding, 3), n);
    if (sounding.bValeurUniforme)
        alpha.assign(n, sounding.dValeurUniforme);
    CExportTable table("KEY_PRESS_SUPP", GetText(37215), "");
    table.AddColumn("PROF", GetText(37216), "(m)", Prefix(sounding.vProfondeur, static_cast<size_t>(sounding.Count())));
    table.AddColumn("PL", GetText(37217), "(MPa)", Prefix(ValuesOf(sounding, 1), n));
    table.AddColumn("PF", GetText(37235), "(MPa)", Prefix(ValuesOf(sounding, 5), n));
    table.AddColumn("E", GetText(37218), "(MPa)", Prefix(ValuesOf(sounding, 2), n));
    table.AddColumn("PROF", GetText(37219), "", alpha);
    table.AddColumn("FORM", GetText(37236), "", FormationNames(Prefix(ValuesOf(sounding, 4), n)));
    AddExtrapolatedColumn(table, sounding);
    AddTable(table);
}

void CExportTableCollection::AddInclusionSoundingTable(const CValPressio& sounding)
{
    const size_t n = static_cast<size_t>(sounding.Count());
    CExportTable table("KEY_PRESS_IR", GetText(37215), "");
    table.AddColumn("PROF", GetText(37216), "(m)", Prefix(sounding.vProfondeur, static_cast<size_t>(sounding.Count())));
    table.AddColumn("PL", GetText(37217), "(MPa)", Prefix(ValuesOf(sounding, 1), n));
    table.AddColumn("E", GetText(37218), "(MPa)", Prefix(ValuesOf(sounding, 2), n));
    table.AddColumn("FORM", GetText(37236), "", FormationNames(Prefix(ValuesOf(sounding, 3), n)));
    table.AddColumn("ALPAH", "α", "", Prefix(ValuesOf(sounding, 4), n));
    table.AddColumn("PV", "γ", "kN/m³", Prefix(ValuesOf(sounding, 5), n));
    table.AddColumn("CoefPoisson", "v", "", Prefix(ValuesOf(sounding, 6), n));
    AddExtrapolatedColumn(table, sounding);
    AddTable(table);
}

void CExportTableCollection::AddDeepCPhiSoundingTable(const CValPressio& sounding)
{
    const size_t n = static_cast<size_t>(sounding.Count());
    std::vector<std::string> natures;
    natures.reserve(n);
    for (double code : Prefix(ValuesOf(sounding, 3), n))
        natures.push_back(code >= 0.0 && code < 4.0 ? GetSoilCodeShortName(static_cast<unsigned int>(code)) : std::string("-"));
    CExportTable table("KEY_CPHI", GetText(37215), "");
    table.AddColumn("PROF", GetText(37216), "(m)", Prefix(sounding.vProfondeur, n));
    table.AddColumn("C", GetText(47803), "(kPa)", Prefix(ValuesOf(sounding, 1), n));
    table.AddColumn("PHI", GetText(47804), "(°)", Prefix(ValuesOf(sounding, 2), n));
    table.AddColumn("NATURE", GetText(47805), "", natures);
    table.AddColumn("FORM", GetText(37236), "", FormationNames(Prefix(ValuesOf(sounding, 4), n)));
    AddExtrapolatedColumn(table, sounding);
    AddTable(table);
}

} // namespace OrvaExportDatas
