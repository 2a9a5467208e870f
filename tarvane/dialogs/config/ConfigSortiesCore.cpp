/*
 * Holds an editable copy of the calculation and output settings and applies the rules between
 * them. The constructor copies the stored values, then FillLists picks the parameter, curve and
 * method lists that fit the mode. The Choose and Set methods change this copy alone, and
 * ControlStates derives from it and the mode what the dialog may show. Numbers stay text until
 * Store parses and checks them and writes the configuration. Series parameters are held as codes
 * with 0 for none, while methods and the curve are held as list positions.
 */
#include "tarvane/dialogs/config/ConfigSortiesCore.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

// Settlement methods by code, and the bearing-capacity methods (codes of g_standard).
// Static penetrometer: code 1 is Schmertmann's settlement (1970), 2 Meyerhof's, 11 the modified
// Schmertmann method, as the run and the pages read them.
constexpr ConfigSortiesCore::MethodEntry kSchmertmann{TextId(1644), 1};
constexpr ConfigSortiesCore::MethodEntry kSchmertmannModified{TextId(1645), 11};
constexpr ConfigSortiesCore::MethodEntry kMeyerhofStatic{TextId(1646), 2};
constexpr ConfigSortiesCore::MethodEntry kBurland{TextId(1640), 3};
constexpr ConfigSortiesCore::MethodEntry kTerzaghiPeck{TextId(1641), 4};
constexpr ConfigSortiesCore::MethodEntry kPeckBazaraa{TextId(1642), 5};
constexpr ConfigSortiesCore::MethodEntry kAlpan{TextId(1643), 6};
constexpr ConfigSortiesCore::MethodEntry kPriebeSettlement{TextId(1649), 7};
constexpr ConfigSortiesCore::MethodEntry kMeSettlement{TextId(1647), 8};
constexpr ConfigSortiesCore::MethodEntry kFhwaSettlement{TextId(1648), 9};
constexpr ConfigSortiesCore::MethodEntry kSoffonsSettlement{TextId(1650), 10};
// Bearing codes are numbered apart from the settlement codes: text 1649 is code 7 in the
// settlement entry above but 8 in the bearing entry below. A code must therefore be looked up in
// its own list.
constexpr ConfigSortiesCore::MethodEntry kMeyerhofBearing{TextId(1635), 1};
constexpr ConfigSortiesCore::MethodEntry kMeyerhofRaftBearing{TextId(1636), 2};
constexpr ConfigSortiesCore::MethodEntry kDtuBearing{TextId(1639), 5};
constexpr ConfigSortiesCore::MethodEntry kMeBearing{TextId(1647), 6};
constexpr ConfigSortiesCore::MethodEntry kFhwaBearing{TextId(1648), 7};
constexpr ConfigSortiesCore::MethodEntry kPriebeBearing{TextId(1649), 8};

bool IsPileGroup(const ConfigMode& m)
{
    return m.module == 1 && m.foundationKind == 5;
}

// The usual table step of a series parameter; 0 for a parameter without one.
double TableStepOf(int param)
{
    switch (param) {
    case 1629: case 1627: case 1631: return 0.1;
    case 1630: case 1632: case 1628: case 1670: return 0.5;
    case 1634: return 1.0;
    case 1633: return 10.0;
    default: return 0.0;
    }
}

int PositionOf(const std::vector<int>& list, int id)
{
    // 0 is the code for no parameter and never counts as a list entry.
    if (id == 0)
        return -1;
    const auto it = std::find(list.begin(), list.end(), id);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int PositionOfCode(const std::vector<ConfigSortiesCore::MethodEntry>& list, int code)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].code == code)
            return static_cast<int>(i);
    return -1;
}

std::string Shown(double value)
{
    // Ten significant digits hide binary rounding, so a stored 0.1 shows as 0.1. Store parses this
    // text again, so a value with more digits comes back rounded to ten.
    return platform::StringPrintf("%.10g", value);
}

} // namespace

// Takes a snapshot by value. When Store later writes a bearing code into g_standard, the mode of
// an open dialog, and so its lists, stays as it was.
ConfigMode ConfigModeOf(const CProjet& project)
{
    ConfigMode m;
    m.module = project.calcModule;
    m.testKind = project.ConfigSortie.g_testKind;
    m.standard = project.ConfigSortie.g_standard;
    m.foundationKind = project.ConfigSortie.g_foundationKind;
    m.columnsUnderFooting = project.ColonneBallastees.bSousSemelle;
    m.footingLoadList = project.Fondation.bChargesSaisies;
    m.pileDesignModel = project.DonneesGenerales.nModelisation;
    return m;
}

ConfigSortiesCore::ConfigSortiesCore(const CConfigSortie& config, const ConfigMode& mode) : mode_(mode)
{
    texts_[kMin1] = Shown(config.dSeriesMin1);
    texts_[kMax1] = Shown(config.dSeriesMax1);
    texts_[kTableStep] = Shown(config.dSeriesTableStep);
    texts_[kMin2] = Shown(config.dSeriesMin2);
    texts_[kMax2] = Shown(config.dSeriesMax2);
    texts_[kStep2] = Shown(config.dSeriesStep2);
    texts_[kIterations] = std::to_string(config.nMaxIterations);
    // A stored kind outside 0 to 2 becomes -1, which Store does not write, so the old value
    // survives unless the user picks a kind.
    kind_ = config.g_calcKind >= 0 && config.g_calcKind <= 2 ? config.g_calcKind : -1;
    useParam2_ = config.bSeriesParam2;
    perSounding_ = config.bSeriesEachSounding;
    curve_ = config.nSeriesCurve;
    FillLists(config);
}

void ConfigSortiesCore::FillLists(const CConfigSortie& config)
{
    const ConfigMode& m = mode_;
    if (m.module == 1 && m.foundationKind == 3)
        param1List_ = {TextId(1629), TextId(1628), TextId(1633)};
    else if (m.module == 1 && m.foundationKind == 2)
        param1List_ = {TextId(1629), TextId(1630), TextId(1634), TextId(1633), TextId(1627)};
    else if (m.module == 1 && m.foundationKind == 4)
        param1List_ = {TextId(1629), TextId(1630), TextId(1634), TextId(1632), TextId(1627)};
    else
        param1List_ = {TextId(1629), TextId(1630), TextId(1670), TextId(1634), TextId(1633), TextId(1631)};
    // The first parameter must be settled before the second, because Param2List leaves out
    // param1_. A stored code that the mode's list lacks becomes 0, and so does a second parameter
    // equal to the first.
    param1_ = PositionOf(param1List_, config.nSeriesParam1) >= 0 ? config.nSeriesParam1 : 0;
    param2_ = PositionOf(Param2List(), config.nSeriesParam2) >= 0 ? config.nSeriesParam2 : 0;

    // Module 0 is tested first, so standards 5 and 3 pick a list only for deep foundations. A deep
    // foundation with a standard other than 3, 5 or 10 leaves the list empty, and CurvePosition
    // then gives -1.
    if (m.module == 0)
        curveList_ = m.standard == 10 ? std::vector<int>{TextId(1667), TextId(1613), TextId(1668), TextId(1669)}
                                      : std::vector<int>{TextIdRange(1612, 3), 1613, 1614};
    else if (m.standard == 5)
        curveList_ = {TextIdRange(1615, 3), 1616, 1617};
    else if (m.standard == 3)
        curveList_ = {TextIdRange(1618, 8), 1619, 1620, 1621, 1622, 1623, 1624, 1625, 1617, TextId(1626)};
    else if (m.standard == 10)
        curveList_ = {TextIdRange(1655, 12), 1656, 1657, 1658, 1659, 1660, 1661, 1662, 1663, 1664, 1665, 1666};

    if (m.module == 0) {
        switch (m.testKind) {
        case 2:
            bearingList_ = {kMeyerhofBearing, kMeyerhofRaftBearing};
            settlementList_ = {kBurland, kTerzaghiPeck, kPeckBazaraa, kAlpan};
            break;
        case 1:
            // Standard 10 has no settlement choice here; ControlStates makes the same exception,
            // and the two conditions must stay in step.
            if (m.standard != 10)
                settlementList_ = {kSchmertmann, kSchmertmannModified, kMeyerhofStatic};
            break;
        case 3:
            bearingList_ = {kMeyerhofBearing, kMeyerhofRaftBearing, kDtuBearing};
            settlementList_ = {kBurland, kTerzaghiPeck, kPeckBazaraa, kAlpan};
            break;
        default: break;
        }
    } else if (m.foundationKind == 2) {
        if (m.columnsUnderFooting) {
            bearingList_ = {kMeBearing, kFhwaBearing};
            settlementList_ = {kPriebeSettlement, kMeSettlement, kSoffonsSettlement, kFhwaSettlement};
        } else {
            bearingList_ = {kPriebeBearing, kFhwaBearing};
            settlementList_ = {kPriebeSettlement, kMeSettlement, kFhwaSettlement};
        }
    }
    // A stored code without an entry shows no selection and stays stored.
    settlementPos_ = PositionOfCode(settlementList_, config.nSettlementMethod);
    // g_standard serves both as the mode's standard and as the bearing method's code. With stone
    // columns under a footing, a stored 6 selects position 0, while a stored 3 matches nothing and
    // gives -1.
    bearingPos_ = PositionOfCode(bearingList_, config.g_standard);
}

std::string ConfigSortiesCore::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void ConfigSortiesCore::SetText(int control, const std::string& text)
{
    // The text is taken as typed, even if it is no number; parsing waits for Store.
    texts_[control] = text;
}

void ConfigSortiesCore::ChooseKind(int kind)
{
    kind_ = kind;
}

void ConfigSortiesCore::SetUseParam2(bool on)
{
    useParam2_ = on;
    // Checking one box clears the other, but clearing a box leaves the other alone, so both may be
    // off.
    if (on)
        perSounding_ = false;
}

void ConfigSortiesCore::SetPerSounding(bool on)
{
    perSounding_ = on;
    if (on)
        useParam2_ = false;
}

std::vector<int> ConfigSortiesCore::Param2List() const
{
    // The list is built afresh from param1_ on each call, so a position in it is valid only until
    // the first parameter changes.
    std::vector<int> list;
    for (int id : param1List_)
        if (id != param1_)
            list.push_back(id);
    return list;
}

int ConfigSortiesCore::Param1Position() const
{
    return PositionOf(param1List_, param1_);
}

int ConfigSortiesCore::Param2Position() const
{
    return PositionOf(Param2List(), param2_);
}

void ConfigSortiesCore::ChooseParam1(int position)
{
    // A position outside the list, -1 included, means no parameter.
    param1_ = position >= 0 && position < static_cast<int>(param1List_.size()) ? param1List_[position] : 0;
    if (param2_ == param1_)
        param2_ = 0;
    // Choosing text 1633 puts 10 in the table step and 1629 puts 0.1, replacing what was typed
    // there. With no parameter the step is 0 and the typed text stays.
    if (const double step = TableStepOf(param1_); step > 0.0)
        texts_[kTableStep] = Shown(step);
}

void ConfigSortiesCore::ChooseParam2(int position)
{
    // Positions count in the shortened list: with 1629, 1630 and 1634 on offer and 1630 chosen
    // first, position 1 here is 1634.
    const std::vector<int> list = Param2List();
    param2_ = position >= 0 && position < static_cast<int>(list.size()) ? list[position] : 0;
}

ConfigSortiesCore::Controls ConfigSortiesCore::ControlStates() const
{
    const ConfigMode& m = mode_;
    // The result depends on the kind, the second-parameter box and the mode, so it has to be
    // fetched again after a change to either of the first two.
    Controls c;
    const bool seriesOrProba = kind_ == 1 || kind_ == 2;
    c.seriesRadioShown = c.probabilisticRadioShown = m.foundationKind != 4;
    c.seriesRadioEnabled = c.probabilisticRadioEnabled = !IsPileGroup(m);
    if (m.module == 1 && m.foundationKind == 3 && m.standard == 10 && m.pileDesignModel == 0)
        c.probabilisticRadioEnabled = false;
    c.seriesFields = kind_ == 1;
    c.secondFields = kind_ == 1 && useParam2_;
    c.curveEnabled = seriesOrProba;
    if (m.module == 0 && m.foundationKind == 0 && m.footingLoadList)
        c.curveEnabled = false;
    if (m.module == 1 && (m.foundationKind == 2 || m.foundationKind == 4))
        c.curveEnabled = false;
    // Lists the mode has no choice for stay hidden; the others show while a series or the
    // probabilistic approach is chosen.
    bool hidden = false;
    if (m.module == 0)
        hidden = m.testKind == 0 || m.testKind == 1 || m.testKind == 4;
    else
        hidden = (m.foundationKind == 3 && m.testKind >= 0 && m.testKind <= 4) || m.foundationKind == 4;
    c.settlementShown = c.bearingShown = seriesOrProba && !hidden;
    // Test kind 1 was hidden above together with 0 and 4, yet it has settlement methods unless the
    // standard is 10. Only that list is shown again; the bearing list stays hidden.
    if (m.module == 0 && m.testKind == 1 && m.standard != 10)
        c.settlementShown = seriesOrProba;
    c.probabilisticButton = kind_ == 2;
    c.iterationsShown = IsPileGroup(m);
    c.factorsShown = m.module == 1 && m.standard == 10;
    c.factorsEnabled = m.foundationKind != 2;
    return c;
}

ConfigSortiesCore::Stored ConfigSortiesCore::Store(CConfigSortie& config) const
{
    // Every field and rule first: a fault stores nothing, so that Cancel still leaves the
    // configuration of the opening.
    std::map<int, double> values;
    std::vector<controls::NumberField> fields;
    // Each field gets a pointer into the map. This works because inserting into a std::map does
    // not move the entries already there.
    for (int control : kNumberFields)
        fields.push_back({control, Text(control), &values[control]});
    if (const int bad = controls::ExchangeNumbers(fields))
        return {false, bad, controls::kNotANumberText};
    const double iterations = values[kIterations];
    // The count matters only for a pile group. 2.5 fails because its floor is 2, and the upper
    // bound keeps the later conversion to int in range.
    if (IsPileGroup(mode_) && (iterations < 1.0 || iterations > 1.0e6 || std::floor(iterations) != iterations)) {
        platform::ShowMessage(kIterationsText, platform::MessageIcon::Warning);
        return {false, kIterations, kIterationsText};
    }
    // The range rules hold for a series alone; with another kind the ranges are saved as long as
    // they are numbers.
    if (kind_ == 1) {
        const bool firstOk = param1_ != 0 && values[kMin1] < values[kMax1];
        // The second step must be positive and smaller than the range: from 10 to 20, a step of 5
        // passes but 10 does not. The first range needs only its minimum below its maximum.
        const double range2 = values[kMax2] - values[kMin2];
        const bool secondOk = !useParam2_ || (param2_ != 0 && values[kMin2] < values[kMax2] && values[kStep2] > 0.0 &&
                                              values[kStep2] < range2);
        if (!firstOk || !secondOk) {
            platform::ShowMessage(kSeriesRulesText, platform::MessageIcon::None);
            // The tests run in the order of the fields, so the focus lands on the first one at
            // fault. If the first parameter and its range are good, the fault lies with the
            // second: its choice, then its range, then its step.
            const int focus = param1_ == 0 ? 1070 : values[kMin1] >= values[kMax1] ? kMin1 : param2_ == 0 ? 1071
                              : values[kMin2] >= values[kMax2]                    ? kMin2
                                                                                  : kStep2;
            return {false, focus, kSeriesRulesText};
        }
    }
    // Position -1 passes, since no selection is allowed and keeps the stored code. The cast
    // matters: compared with an unsigned size, -1 would become a huge number and fail.
    const bool settlementOk = settlementPos_ < static_cast<int>(settlementList_.size());
    const bool bearingOk = bearingPos_ < static_cast<int>(bearingList_.size());
    if (!settlementOk || !bearingOk) {
        platform::ShowMessage(kUnknownMethodText, platform::MessageIcon::Warning);
        return {false, settlementOk ? 1092 : 1090, kUnknownMethodText};
    }

    // From here on nothing can refuse any more, so the configuration is written as a whole.
    config.dSeriesMax1 = values[kMax1];
    config.dSeriesMax2 = values[kMax2];
    config.dSeriesMin1 = values[kMin1];
    config.dSeriesMin2 = values[kMin2];
    config.dSeriesStep2 = values[kStep2];
    config.dSeriesTableStep = values[kTableStep];
    config.SetSeriesParam1(param1_);
    config.SetSeriesParam2(param2_);
    if (kind_ >= 0)
        config.g_calcKind = kind_;
    config.bSeriesParam2 = useParam2_;
    config.bSeriesEachSounding = perSounding_;
    config.nSeriesCurve = curve_;
    // The position is turned back into the method's code, which does not depend on the list order
    // or the language.
    if (settlementPos_ >= 0)
        config.nSettlementMethod = settlementList_[settlementPos_].code;
    if (bearingPos_ >= 0)
        config.g_standard = bearingList_[bearingPos_].code;
    // Other modes do not show this field, so their stored count is left untouched.
    if (IsPileGroup(mode_))
        config.nMaxIterations = static_cast<int>(iterations);
    // The configuration can also be stored with no document open; then there is nothing to mark or
    // relabel.
    if (g_document != nullptr) {
        g_document->SetModifiedFlag(true);
        g_document->RefreshFrameMenus();
    }
    return {true, 0, 0};
}
