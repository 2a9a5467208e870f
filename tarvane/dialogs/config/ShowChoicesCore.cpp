/*
 * Decides which method boxes a calculation mode offers, and carries their ticks, and separately
 * the choice of detailed sheets of a series, between the dialogs and the stored settings.
 * MethodModeOf takes a snapshot of the project, BoxesOf turns it into a list tying each box to a
 * configuration flag, and MethodChoiceCore reads the ticks through that list and writes them back
 * the same way in Store. SeriesSheetsCore derives from its switches which controls are usable, and
 * its Store uses the same states to decide which typed lists must be valid. Both Store methods
 * mark the document as modified when there is one.
 */
#include "tarvane/dialogs/config/ShowChoicesCore.h"

#include <algorithm>
#include <sstream>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

using C = CConfigSortie;

// Appends the three boxes that exclude each other. Their numbers must agree with IsSeismicBox and
// with the loop in SetChecked.
void AddSeismic(std::vector<MethodChoiceCore::Box>& boxes)
{
    boxes.push_back({1222, &C::bCpSemPressioSeismeNFEN19985, TextId(1289)});
    boxes.push_back({1223, &C::bCpSemPressioSeismePseudoStatique, TextId(1290)});
    boxes.push_back({1230, &C::bCpSemPressioSeismeCNJOG, 0});
}

// The same box number stands for different flags from one mode to another: 1219 is
// bCpPieuPressioDTU for one and bCPColPressioSemME for another. A number therefore means something
// only together with the mode. A mode that matches no branch gives an empty list.
std::vector<MethodChoiceCore::Box> BoxesOf(const MethodMode& m)
{
    std::vector<MethodChoiceCore::Box> b;
    // This block returns at its end, so the branches after it apply to the other modules only.
    if (m.module == 1) {
        if (m.foundationKind == 3 && m.testKind == 0) {
            if (m.standard == 3) {
                b = {{1219, &C::bCpPieuPressioFasc62Trac, TextId(1261)}, {1220, &C::bCpPieuPressioFasc62Compr, TextId(1260)}};
            } else if (m.standard == 5) {
                b = {{1219, &C::bCpPieuPressioDTU, TextId(1266)}};
            } else if (m.standard == 10) {
                b = {{1219, &C::bCpPieuPressioEC7Trac, TextId(1287)}, {1220, &C::bCpPieuPressioEC7Compr, TextId(1286)}};
            }
            // Comes after the assignments, which replace the whole list. The box is offered for
            // every standard, including one that matches no branch above.
            b.push_back({1224, &C::bCpPieuPressioFZ, TextId(1263)});
        } else if (m.foundationKind == 3 && m.testKind == 1) {
            if (m.standard == 3)
                b = {{1219, &C::bCpPieuPenetroFasc62Trac, 1261}, {1220, &C::bCpPieuPenetroFasc62Compr, 1260}};
            else if (m.standard == 10)
                b = {{1219, &C::bCpPieuPenetroEC7Trac, 1287}, {1220, &C::bCpPieuPenetroEC7Compr, 1286}};
            // Added last for the same reason as in the pressuremeter branch above.
            b.push_back({1224, &C::bCpPieuPenetroFZ, 1263});
        } else if (m.foundationKind == 2 && m.columnsUnderFooting) {
            // Has to be tested before the plain foundationKind == 2 branch, which would otherwise
            // take the columns under a footing as well.
            b = {{1219, &C::bCPColPressioSemME, TextId(1270)},       {1220, &C::bCPColPressioSemFHWA, TextId(1262)},
                 {1224, &C::bTassColPressioSemPriebe, TextId(1272)}, {1225, &C::bTassColPressioSemME, 1270},
                 {1226, &C::bTassColPressioSemSoffons, TextId(1276)}, {1227, &C::bTassColPressioSemFHWA, 1262}};
        } else if (m.foundationKind == 2) {
            b = {{1219, &C::bCPColPressioRadSoffons, 1276}, {1220, &C::bCPColPressioRadPriebe, 1272},
                 {1221, &C::bCPColPressioRadFHWA, 1262},    {1224, &C::bTassPressioRadPriebe, 1272},
                 {1225, &C::bTassPressioRadME, 1270},       {1226, &C::bTassPressioRadFHWA, 1262}};
        }
        return b;
    }
    if (m.foundationKind == 0) {
        switch (m.testKind) {
        case 0:
            // One box, two possible flags: standard 5 uses the DTU flag, and the others share the
            // Fasc62 flag.
            b.push_back({1219, m.standard == 5 ? &C::bCpSemPressioDTU : &C::bCpSemPressioFasc62, TextId(1279)});
            if (m.standard == 10) {
                b.push_back({1220, &C::bCpSemPressioGlissement, TextId(1281)});
                b.push_back({1221, &C::bCpSemPressioRenversement, TextId(1282)});
                AddSeismic(b);
                b.push_back({1224, &C::bTassSemPressioFasc62, TextId(1283)});
                b.push_back({1225, &C::bTassSemPressioYoung, TextId(1284)});
                b.push_back({1226, &C::bTassSemPressioRaideur, TextId(1285)});
            } else {
                b.push_back({1224, &C::bTassSemPressioFasc62, TextId(1259)});
            }
            break;
        case 1:
            if (m.standard == 10) {
                // Several flags here are the same ones used for test kind 0, among them sliding,
                // overturning and the seismic ones, so a tick stored under one test kind shows
                // under the other. The box number may differ: bTassSemPressioYoung is on 1225
                // there and on 1224 here.
                b = {{1219, &C::bCpSemPenetroStatFasc62, 1279}, {1220, &C::bCpSemPressioGlissement, 1281},
                     {1221, &C::bCpSemPressioRenversement, 1282}};
                AddSeismic(b);
                b.push_back({1224, &C::bTassSemPressioYoung, 1284});
                b.push_back({1225, &C::bTassSemPressioRaideur, 1285});
                b.push_back({1226, &C::bTassSemPenetroStatSchmertmannModif, TextId(1273)});
                b.push_back({1227, &C::bTassSemPenetroStatMeyerhoff, TextId(1267)});
            } else {
                b.push_back({1219, &C::bCpSemPenetroStatFasc62, 1279});
                // Bowles only for one detailed calculation of a footing not checked against a list of loads.
                if (m.calcKind == 0 && !(m.footingLoadList && m.loadCaseCount > 0))
                    b.push_back({1220, &C::bCpSemPenetroStatBowles, TextId(1254)});
                b.push_back({1224, &C::bTassSemPenetroStatMeyerhoff, 1267});
                b.push_back({1225, &C::bTassSemPenetroStatSchmertmann, 1273});
                b.push_back({1226, &C::bTassSemPenetroStatSchmertmannModif, TextId(1274)});
            }
            break;
        case 2:
        case 3:
            // Only the first boxes differ between these two test kinds. The four settlement flags
            // added below are common to both, so a choice made for one also holds for the other.
            if (m.testKind == 2) {
                b = {{1219, &C::bCpSemSPTMeyerhoff, TextId(1269)}, {1220, &C::bCpSemSPTMeyerhoffRad, TextId(1268)}};
            } else {
                b = {{1219, &C::bCpSemPenetroDynDTU, TextId(1258)}, {1220, &C::bCpSemPenetroDynMeyerhoff, 1269},
                     {1221, &C::bCpSemPenetroDynMeyerhoffRad, 1268}};
            }
            b.push_back({1224, &C::bTassSemPenetroDynBurland, TextId(1255)});
            b.push_back({1225, &C::bTassSemPenetroDynTP, TextId(1278)});
            b.push_back({1226, &C::bTassSemPenetroDynPB, TextId(1271)});
            b.push_back({1227, &C::bTassSemPenetroDynAlpan, TextId(1253)});
            break;
        case 4:
            b.push_back({1219, &C::bCpSemTradDTU, 1279});
            if (m.standard == 10)
                AddSeismic(b);
            break;
        default: break;
        }
    } else if (m.foundationKind == 1 && m.testKind == 0) {
        // Boxes 1222 and 1223 are ordinary methods here, not seismic ones, and may be ticked
        // together.
        b = {{1219, &C::bCpRembPressioTerzaghi, TextId(1277)}, {1220, &C::bCpRembPressioCassan, TextId(1256)},
             {1221, &C::bCpRembPressioCassanModif, TextId(1257)}, {1222, &C::bCpRembPressioSilvestri, TextId(1275)},
             {1223, &C::bCpRembPressioMS, TextId(1264)}, {1229, &C::bCpRembPressioMenard, TextId(1265)},
             {1224, &C::bTassRembPressioMenard, 1265}};
    } else if (m.foundationKind == 1 && m.testKind == 4) {
        b = {{1219, &C::bCpRembTradTerzaghi, 1277}, {1220, &C::bCpRembTradCassan, 1256},
             {1221, &C::bCpRembTradCassanModif, 1257}, {1222, &C::bCpRembTradSilvestri, 1275},
             {1223, &C::bCpRembTradMS, 1264}, {1229, &C::bCpRembTradMenard, 1265}};
    }
    return b;
}

// Looks at the number alone, and 1222 and 1223 have other meanings for embankment-type modes such
// as foundationKind 1. Callers must combine it with SeismicExclusive.
bool IsSeismicBox(int box)
{
    return box == 1222 || box == 1223 || box == 1230;
}

// A value list as typed, with a decimal comma read as a point; false when an item is no number.
bool NormaliseValues(const std::string& typed, std::string& normalised)
{
    // Items are separated by semicolons, which leaves the comma free as a decimal sign: "1,5;2"
    // becomes "1.5;2", read as 1.5 and 2. The converted text is filled in even when the function
    // returns false.
    normalised = typed;
    std::replace(normalised.begin(), normalised.end(), ',', '.');
    std::stringstream in(normalised);
    for (std::string item; std::getline(in, item, ';');) {
        // Blank items are passed over, so "1;;2", a trailing semicolon and an empty list are all
        // accepted.
        if (item.find_first_not_of(" \t") == std::string::npos)
            continue;
        double v = 0.0;
        if (!platform::ParseDouble(item, v))
            return false;
    }
    return true;
}

// A parameter with a code takes its name from the text table; code 0 means that the stored name is
// used as it is.
std::string ParamName(int code, const std::string& stored)
{
    return code != 0 ? GetText(code) : stored;
}

} // namespace

// Copies the values, so later changes to the project do not alter a mode already taken.
MethodMode MethodModeOf(const CProjet& project)
{
    MethodMode m;
    m.module = project.calcModule;
    m.foundationKind = project.ConfigSortie.g_foundationKind;
    m.testKind = project.ConfigSortie.g_testKind;
    m.standard = project.ConfigSortie.g_standard;
    m.calcKind = project.ConfigSortie.g_calcKind;
    m.columnsUnderFooting = project.ColonneBallastees.bSousSemelle;
    m.footingLoadList = project.Fondation.bChargesSaisies;
    m.loadCaseCount = project.Fondation.GetLoadCaseCount();
    return m;
}

MethodChoiceCore::MethodChoiceCore(const CConfigSortie& config, const MethodMode& mode)
    : mode_(mode), boxes_(BoxesOf(mode)), loadPosition_(config.nLoadCaseShown)
{
    // Reads the flag through the box's member pointer; Store writes through the same pointer.
    for (const Box& box : boxes_)
        checked_[box.id] = config.*box.flag;
}

// Matches the cases of module 0 in which BoxesOf adds the seismic boxes. If AddSeismic is called
// for another test kind, this condition has to follow.
bool MethodChoiceCore::SeismicExclusive() const
{
    return mode_.module == 0 && mode_.foundationKind == 0 && mode_.standard == 10 &&
           (mode_.testKind == 0 || mode_.testKind == 1 || mode_.testKind == 4);
}

bool MethodChoiceCore::Checked(int box) const
{
    const auto it = checked_.find(box);
    // A box that the mode does not offer counts as unticked, and Store relies on that.
    return it != checked_.end() && it->second;
}

void MethodChoiceCore::SetChecked(int box, bool on)
{
    // Ignoring unknown numbers keeps this map limited to the boxes of the mode.
    if (checked_.find(box) == checked_.end())
        return;
    checked_[box] = on;
    // Ticking 1223 clears 1222 and 1230. Unticking a box leaves the others alone, so having none
    // of the three ticked is allowed.
    if (on && IsSeismicBox(box) && SeismicExclusive())
        for (int other : {1222, 1223, 1230})
            if (other != box && checked_.count(other) != 0)
                checked_[other] = false;
}

void MethodChoiceCore::Store(CConfigSortie& config) const
{
    // Writes only the flags of the boxes offered, so most choices made under other modes survive.
    for (const Box& box : boxes_)
        config.*box.flag = Checked(box.id);
    if (mode_.module == 1 && mode_.foundationKind == 3 && (mode_.testKind == 0 || mode_.testKind == 1)) {
        // One traction and one compression box stand for every standard's flag of the test kind.
        const bool traction = Checked(1219);
        const bool compression = Checked(1220);
        if (mode_.testKind == 0) {
            // With standard 3, ticking 1219 alone sets the three traction flags and clears both
            // compression flags, so the choice carries over when the standard is changed.
            config.bCpPieuPressioFasc62Trac = config.bCpPieuPressioEC7Trac = config.bCpPieuPressioDTU = traction;
            config.bCpPieuPressioFasc62Compr = config.bCpPieuPressioEC7Compr = compression;
        } else {
            config.bCpPieuPenetroFasc62Trac = config.bCpPieuPenetroEC7Trac = traction;
            config.bCpPieuPenetroFasc62Compr = config.bCpPieuPenetroEC7Compr = compression;
        }
    }
    // Box 1220 is not offered in every one of these cases. When it is absent, Checked gives false
    // and the Bowles flag is cleared, so a tick from an earlier calculation does not linger.
    if (mode_.module == 0 && mode_.foundationKind == 0 && mode_.testKind == 1 && mode_.standard != 10)
        config.bCpSemPenetroStatBowles = Checked(1220);
    // A negative position means that no load case is selected, and the stored one is then kept.
    if (LoadListShown() && loadPosition_ >= 0)
        config.nLoadCaseShown = loadPosition_;
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
}

SeriesSheetsCore::SeriesSheetsCore(const CChoixFeuilleAffichage& choice, const CConfigSortie& config) : config_(config)
{
    // When no choice has been defined yet, the members keep their initial values.
    if (choice.bDefini) {
        allSheets = choice.bToutesFeuilles;
        allParam1 = choice.bToutesParam1;
        allParam2 = choice.bToutesParam2 != 0;
        values1 = choice.sValeursParam1;
        values2 = choice.sValeursParam2;
    }
}

// The switches work from the top down. Showing all sheets turns off everything below it; otherwise
// a value field is usable when "all values" is off for its parameter. The second parameter also
// requires that the series has one.
SeriesSheetsCore::Controls SeriesSheetsCore::ControlStates() const
{
    Controls c;
    c.param1Radios = !allSheets;
    c.values1 = !allSheets && !allParam1;
    c.secondShown = config_.bSeriesParam2;
    c.param2Radios = c.secondShown && !allSheets;
    c.values2 = c.param2Radios && !allParam2;
    return c;
}

std::string SeriesSheetsCore::Name1() const
{
    return ParamName(config_.nSeriesParam1, config_.sSeriesParam1);
}

std::string SeriesSheetsCore::Name2() const
{
    return ParamName(config_.nSeriesParam2, config_.sSeriesParam2);
}

std::string SeriesSheetsCore::Range1() const
{
    // The first parameter's range is cut into 99 steps.
    return FormatText(1427, Name1(), config_.dSeriesMin1, config_.dSeriesMax1,
                      (config_.dSeriesMax1 - config_.dSeriesMin1) / 99.0);
}

std::string SeriesSheetsCore::Range2() const
{
    // Unlike the first parameter, whose step is computed from its range, the second shows its
    // stored step.
    return FormatText(1427, Name2(), config_.dSeriesMin2, config_.dSeriesMax2, config_.dSeriesStep2);
}

SeriesSheetsCore::Stored SeriesSheetsCore::Store(CChoixFeuilleAffichage& choice) const
{
    std::string list1, list2;
    const Controls c = ControlStates();
    // The conversion stands first in the condition so that list1 is filled even when the field is
    // turned off. A text that is no number then blocks the storing only if its field is in use.
    if (!NormaliseValues(values1, list1) && c.values1) {
        controls::ReportNotANumber(1163);
        return {false, 1163};
    }
    // Tested after the first list, so when both are wrong the focus goes to the first field.
    if (!NormaliseValues(values2, list2) && c.values2) {
        controls::ReportNotANumber(1167);
        return {false, 1167};
    }
    // From here on nothing can fail, so a refused list leaves the previous choice untouched.
    choice.MarkDefined();
    choice.bToutesFeuilles = allSheets;
    choice.bToutesParam1 = allParam1;
    choice.bToutesParam2 = allParam2 ? 1 : 0;
    // The converted text is stored, with decimal points, so a list typed as "1,5;2" comes back as
    // "1.5;2" at the next opening.
    choice.sValeursParam1 = list1;
    choice.sValeursParam2 = list2;
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}
