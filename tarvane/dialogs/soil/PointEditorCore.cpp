/*
 * Edits one point of the current sounding: Prepare turns its stored values into field texts, list
 * selections and a layout, and Write turns them back. KindOfMode reduces module, test and
 * structure to a kind number, which picks the sounding list, the fields shown and the columns
 * behind them. Prepare must succeed first, because Write relies on the kind, index and shown
 * fields it left. Write checks everything before storing anything, so a refused entry leaves the
 * point as it was; after storing, it sorts the sounding and marks the document modified.
 */
#include "tarvane/dialogs/soil/PointEditorCore.h"

#include <cmath>

#include "platform/core/NumberText.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

// Numbers typed in the fields are stored to 4 decimals: 1.23456 becomes 1.2346.
double R4(double v)
{
    return RoundToDecimals(v, 4);
}

std::string FieldText(double v)
{
    return platform::StringPrintf("%.15g", v);
}

// The integer part of a stored selection, -1 when it is not a usable index.
int Selection(double stored)
{
    // The upper bound keeps the cast within int, and a NaN fails the comparison and gives -1. A
    // stored 2.7 gives 2.
    return stored >= 0.0 && stored < 1e9 ? static_cast<int>(std::trunc(stored)) : -1;
}

} // namespace

// The result indexes both the sounding lists and currentSounding, and it selects the cases of
// Prepare and Write, so these numbers must stay in step. They are not the test numbers: in module
// 0, test 2 gives kind 3 and test 3 gives kind 2. A combination without an editor gives -1, for
// which Sounding returns null.
int PointEditorCore::KindOfMode() const
{
    const int module = project_.calcModule;
    const int test = project_.ConfigSortie.g_testKind;
    const int structure = project_.ConfigSortie.g_foundationKind;
    if (module == 0) {
        switch (test) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 3;
        case 3: return 2;
        case 4: return 4;
        default: return -1;
        }
    }
    if (structure == 3)
        return test == 0 ? 5 : test == 1 ? 6 : test == 4 ? 9 : -1;
    if (structure == 2 && test == 0)
        return 7;
    if (structure == 5 && test == 0)
        return 10;
    return -1;
}

// The pointer goes straight into the project's list, so writes through it change the project. It
// is looked up afresh by each caller, as a change to the list could leave a kept pointer dangling.
CValPressio* PointEditorCore::Sounding() const
{
    if (kind_ < 0)
        return nullptr;
    std::vector<CValPressio>& list = project_.DonneesGenerales.GetSoundings(kind_);
    const int current = project_.currentSounding[static_cast<std::size_t>(kind_)];
    if (current < 0 || current >= static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<std::size_t>(current)];
}

std::string PointEditorCore::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void PointEditorCore::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

void PointEditorCore::Base()
{
    // Starting from an empty map removes the positions, labels and disabled states of the previous
    // mode. Some controls share a place, such as kSecond and kSoilCode at 330 or kThird and
    // kFormation at 450; a mode shows one of the two or moves one away.
    controls_.clear();
    auto set = [this](int id, bool shown, int x, int w, int text = 0) {
        Control c;
        c.shown = shown;
        c.x = x;
        c.w = w;
        c.text = text;
        controls_[id] = c;
    };
    set(kDepthLabel, true, 5, 85, TextId(2115));
    set(kDepth, true, 90, 45);
    set(kFirstLabel, true, 145, 60, TextId(2114));
    set(kFirst, true, 210, 45);
    set(kSecondLabel, false, 265, 60, TextId(2112));
    set(kSecond, false, 330, 45);
    set(kSoilCode, false, 330, 120);
    set(kThirdLabel, false, 385, 60, TextId(2110));
    set(kThird, false, 450, 45);
    set(kFormation, false, 450, 160);
    set(kSide, false, 505, 60, TextId(2111));
    set(kFourthLabel, false, 505, 80, TextId(2113));
    set(kFourth, false, 590, 45);
    // The position in this list is the value stored for the soil code, 0 to 2.
    soilCodes = {GetText(2116), GetText(2117), GetText(2118)};
    width = 505;
    sideText.clear();
}

bool PointEditorCore::Prepare(int index)
{
    // The kind must be set before Sounding is called, which uses it to find the list. When Prepare
    // then fails, the index and the layout keep their former values.
    kind_ = KindOfMode();
    const CValPressio* s = Sounding();
    if (s == nullptr || index < 0 || index >= s->Count())
        return false;
    index_ = index;
    Base();
    const auto k = static_cast<std::size_t>(index);
    // Index n stands for column vValeur n, and index 0 for the depth.
    const double v[7] = {s->vProfondeur[k], s->vValeur1[k], s->vValeur2[k], s->vValeur3[k],
                         s->vValeur4[k],    s->vValeur5[k], s->vValeur6[k]};
    auto show = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            controls_[id].shown = true;
    };
    auto label = [this](int id, int text) { controls_[id].text = text; };
    auto place = [this](int id, int x, int w) {
        controls_[id].x = x;
        controls_[id].w = w;
    };
    // These two fields are used in each mode. The other texts are set only by modes that show them
    // and may be left over from an earlier point, which is why Write reads shown fields only.
    texts_[kDepth] = FieldText(v[0]);
    texts_[kFirst] = FieldText(v[1]);
    formations.clear();
    formationSelection = -1;
    const int standard = project_.ConfigSortie.g_standard;
    auto pileFormations = [&] {
        const int test = project_.ConfigSortie.g_testKind;
        // The test is part of the choice: test 4 takes list 0 whatever the standard. With no
        // matching list, formations stays empty and Write refuses kinds 5, 6 and 9 with message
        // 10113.
        const int list = standard == 5 || test == 4 ? 0 : standard == 3 ? 1 : standard == 10 ? 2 : -1;
        if (list >= 0)
            formations = g_choiceLists[static_cast<std::size_t>(list)];
    };
    switch (kind_) {
    case 0:
        texts_[kSecond] = FieldText(v[2]);
        texts_[kThird] = FieldText(v[3]);
        // Disabled when the sounding has a uniform value, but still shown, so Write reads it and
        // it must hold a number.
        controls_[kThird].enabled = !s->bValeurUniforme;
        label(kFirstLabel, TextId(2114)), label(kSecondLabel, TextId(2112)), label(kThirdLabel, TextId(2110));
        show({kSecondLabel, kSecond, kThirdLabel, kThird});
        width = 505;
        break;
    case 1:
        // One column holds two things: 0 to 2 is an entry of soilCodes, and a negative number is a
        // typed ratio. A stored -3.5 thus opens with no selection and the text "3.5".
        soilCodeSelection = v[2] < 0 ? -1 : Selection(v[2]);
        soilCodeText = v[2] < 0 ? platform::StringPrintf("%g", -v[2])
                       : soilCodeSelection >= 0 && soilCodeSelection < 3
                           ? soilCodes[static_cast<std::size_t>(soilCodeSelection)]
                           : std::string();
        label(kFirstLabel, TextId(2119)), label(kSecondLabel, TextId(2121));
        show({kSecondLabel, kSoilCode});
        width = 460;
        break;
    case 3:
        label(kFirstLabel, TextId(2125));
        width = 265;
        break;
    case 2:
        label(kFirstLabel, TextId(2126));
        width = 265;
        break;
    case 4:
        texts_[kSecond] = FieldText(v[2]);
        texts_[kThird] = FieldText(s->dValeurUniforme);
        label(kFirstLabel, TextId(2123)), label(kSecondLabel, TextId(2122));
        show({kSecondLabel, kSecond, kThirdLabel, kThird});
        width = 485;
        break;
    case 5:
        pileFormations();
        texts_[kSecond] = FieldText(v[2]);
        // The formation is in vValeur3 here, but in vValeur2 for kind 6 and in vValeur4 for kinds
        // 9 and 10.
        formationSelection = Selection(v[3]);
        label(kFirstLabel, TextId(2114)), label(kSecondLabel, TextId(2112)), label(kThirdLabel, TextId(2121));
        show({kSecondLabel, kSecond, kThirdLabel, kFormation});
        width = 620;
        break;
    case 6:
        pileFormations();
        formationSelection = Selection(v[2]);
        texts_[kThird] = FieldText(v[3]);
        // The formation comes before the third value in this mode, so it takes the place of the
        // second field and pushes the third to the right.
        place(kFormation, 330, 160), place(kThirdLabel, 500, 60), place(kThird, 565, 45);
        label(kFirstLabel, TextId(2119)), label(kSecondLabel, TextId(2121)), label(kThirdLabel, TextId(2124));
        show({kSecondLabel, kFormation, kThirdLabel, kThird});
        width = 620;
        break;
    case 9:
        pileFormations();
        texts_[kSecond] = FieldText(v[2]);
        formationSelection = Selection(v[4]);
        place(kSide, 620, 130);
        // The side label takes its words from sideText here, so its text id is cleared; kind 10
        // uses the same control with a text id.
        controls_[kSide].text = 0;
        sideText = GetPredominantCharacterName(static_cast<unsigned>(Selection(v[3])));
        label(kFirstLabel, TextId(2123)), label(kSecondLabel, TextId(2122)), label(kThirdLabel, TextId(2121));
        show({kSecondLabel, kSecond, kThirdLabel, kFormation, kSide});
        width = 760;
        break;
    case 7:
        texts_[kSecond] = FieldText(v[2]);
        texts_[kThird] = FieldText(v[3]);
        texts_[kFourth] = FieldText(v[4]);
        controls_[kThird].enabled = !s->bValeurUniforme;
        place(kFourthLabel, 505, 80), place(kFourth, 590, 45);
        label(kFirstLabel, TextId(2114)), label(kSecondLabel, TextId(2112)), label(kThirdLabel, TextId(2110)), label(kFourthLabel, TextId(2120));
        show({kSecondLabel, kSecond, kThirdLabel, kThird, kFourthLabel, kFourth});
        width = 645;
        break;
    case 10:
        formations = g_choiceLists[standard == 3 ? 1 : 2];
        texts_[kSecond] = FieldText(v[2]);
        texts_[kThird] = FieldText(v[3]);
        // The fourth field comes from vValeur5, since vValeur4 holds the formation in this mode.
        texts_[kFourth] = FieldText(v[5]);
        formationSelection = Selection(v[4]);
        controls_[kThird].enabled = !s->bValeurUniforme;
        place(kFourthLabel, 265, 60), place(kFourth, 330, 45), place(kSecondLabel, 385, 60), place(kSecond, 450, 45);
        place(kSide, 505, 60), place(kFormation, 570, 160), place(kThirdLabel, 740, 60), place(kThird, 805, 45);
        controls_[kSide].text = TextId(2121);
        label(kFirstLabel, TextId(2114)), label(kSecondLabel, TextId(2112)), label(kThirdLabel, TextId(2110)), label(kFourthLabel, TextId(2113));
        show({kSecondLabel, kSecond, kThirdLabel, kThird, kFourthLabel, kFourth, kSide, kFormation});
        width = 860;
        break;
    default: break;
    }
    return true;
}

PointEditorCore::Written PointEditorCore::Write()
{
    // Looked up and checked again, since the current sounding or its number of points may have
    // changed since Prepare. The empty result carries neither message nor focus.
    CValPressio* s = Sounding();
    if (s == nullptr || index_ < 0 || index_ >= s->Count())
        return {};
    // Every number the mode uses is read before anything is written.
    double depth = 0, first = 0, second = 0, third = 0, fourth = 0;
    std::vector<controls::NumberField> fields{{kDepth, Text(kDepth), &depth}, {kFirst, Text(kFirst), &first}};
    auto needs = [&](int id, double* target) {
        // A hidden field may hold an old text or none, and must not block the entry.
        if (controls_[id].shown)
            fields.push_back({id, Text(id), target});
    };
    needs(kSecond, &second);
    needs(kThird, &third);
    needs(kFourth, &fourth);
    if (const int bad = controls::ExchangeNumbers(fields))
        return {false, 0, bad};
    // Rounding comes before the search for an equal depth: 2.00004 becomes 2 and is refused when
    // another point lies at 2.
    depth = R4(depth), first = R4(first), second = R4(second), third = R4(third), fourth = R4(fourth);
    const auto k = static_cast<std::size_t>(index_);
    // Points are unique by depth: a depth another point has would make two points of one.
    for (int i = 0; i < s->Count(); ++i)
        if (i != index_ && s->vProfondeur[static_cast<std::size_t>(i)] == depth)
            return {false, TextId(42702), kDepth};

    // The selection is tested against the list Prepare filled, so an index stored under a longer
    // list is refused until the user chooses again.
    const bool formationInList = formationSelection >= 0 && formationSelection < static_cast<int>(formations.size());
    // Both start from the stored values, so the character of a kind 9 point is kept when its two
    // values have not changed.
    double soilCode = s->vValeur2[k];
    double character = s->vValeur3[k];
    switch (kind_) {
    case 1:
        if (soilCodeSelection >= 0 && soilCodeSelection < 3) {
            soilCode = soilCodeSelection;
        } else {
            double x = 0.0;
            // Zero is refused because it could not be told from soil code 0 when the point is
            // opened again. A typed 3.5 is stored as -3.5.
            if (!ReadLeadingFiniteNumber(soilCodeText, x) || x == 0.0)
                return {false, TextId(10112), kSoilCode};
            soilCode = -x; // a typed E/qc ratio is kept negative in that column
        }
        break;
    case 5:
    case 6:
        if (!formationInList)
            return {false, TextId(10113), kFormation};
        break;
    case 9:
        if (!formationInList)
            return {false, TextId(10113), kFormation};
        // The character is worked out again only when one of the two values differs from the
        // stored one. With first 0.5 and second 0 it becomes 1, and the other way round 0.
        if (first != s->vValeur1[k] || second != s->vValeur2[k]) {
            if (first > 0 && second == 0)
                character = 1;
            else if (second > 0 && first == 0)
                character = 0;
            else {
                // Both values above zero, or both zero, do not settle the character, so the user
                // is asked. Only answers 2 and 3 are accepted; any other, or no callback, ends the
                // call with nothing written.
                const int answer = askCharacter ? askCharacter() : -1;
                if (answer != 2 && answer != 3)
                    return {};
                character = answer;
            }
        }
        sideText = GetPredominantCharacterName(static_cast<unsigned>(Selection(character)));
        break;
    case 10:
        if (formationSelection < 0 || formationSelection > 12)
            return {false, TextId(10113), kFormation};
        break;
    default: break;
    }

    // Nothing below refuses the entry any more, so a point is not left half written. A new check
    // belongs above this line.
    s->vProfondeur[k] = depth;
    // The columns mirror those read in Prepare for the same kind: a change to one switch needs the
    // same change in the other, or a value would come back in the wrong field.
    switch (kind_) {
    case 0:
    case 4:
        s->vValeur1[k] = first, s->vValeur2[k] = second, s->vValeur3[k] = third;
        break;
    case 1: s->vValeur1[k] = first, s->vValeur2[k] = soilCode; break;
    case 2:
    case 3: s->vValeur1[k] = first; break;
    case 5: s->vValeur1[k] = first, s->vValeur2[k] = second, s->vValeur3[k] = formationSelection; break;
    case 6: s->vValeur1[k] = first, s->vValeur2[k] = formationSelection, s->vValeur3[k] = third; break;
    case 9:
        s->vValeur1[k] = first, s->vValeur2[k] = second, s->vValeur3[k] = character;
        s->vValeur4[k] = formationSelection;
        break;
    case 7: s->vValeur1[k] = first, s->vValeur2[k] = second, s->vValeur3[k] = third, s->vValeur4[k] = fourth; break;
    case 10:
        s->vValeur1[k] = first, s->vValeur2[k] = second, s->vValeur3[k] = third, s->vValeur5[k] = fourth;
        s->vValeur4[k] = formationSelection;
        break;
    default: break;
    }
    // A changed depth can move the point, while index_ keeps the old position. Prepare therefore
    // has to run again before another Write.
    s->SortByDepth();
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0, 0};
}
