// Notes of the laterally loaded piles: one page per pile and load case of a pile group, per load case
// of a single pile, or per soil-displacement case of a single pile. Each page draws four depth
// diagrams of the pile: soil reaction modulus, displacement (mm) with the yielded zones, shear
// force and bending moment, along the two transverse axes where the calculation gives both.
//
// A page whose load case, pile or case is not in the result record (a calculation that did not fill
// it) draws its title and empty diagram frames, never a value read past a list.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/CheckedFormat.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/TextFitting.h"
#include "tarvane/drawing/CurveDiagram.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteText.h"

namespace {

const std::vector<double> kNone;
const DepthIntervals kNoIntervals;

template <typename T>
const T* Item(const std::vector<T>& list, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}

const std::vector<double>& List(const std::vector<std::vector<double>>& lists, int i)
{
    const std::vector<double>* l = Item(lists, i);
    return l ? *l : kNone;
}

const std::vector<double>& List(const std::vector<std::vector<std::vector<double>>>& lists, int c, int p)
{
    const std::vector<std::vector<double>>* byPile = Item(lists, c);
    return byPile ? List(*byPile, p) : kNone;
}

std::vector<double> Millimetres(const std::vector<double>& metres)
{
    std::vector<double> mm(metres.size());
    for (std::size_t k = 0; k < metres.size(); ++k)
        mm[k] = metres[k] * 1000.0;
    return mm;
}

// Consecutive (top, bottom) depths of a flat zone list; an odd last value is left out.
DepthIntervals Pairs(const std::vector<double>& flat)
{
    DepthIntervals zones;
    for (std::size_t k = 0; k + 1 < flat.size(); k += 2)
        zones.emplace_back(flat[k], flat[k + 1]);
    return zones;
}

// The fixed layout of a lateral-pile page.
class LateralPage {
public:
    LateralPage(platform::DeviceContext& dc, int x, int y) : dc_(dc), x_(x), y_(y) {}

    // The page's title centred over the diagrams, on one line: a title the user typed (a case's name)
    // that is longer than the line ends with an ellipsis.
    void Title(const std::string& title)
    {
        constexpr int kTitleRoom = 2 * (371 - 25);
        g_TablePolices.SelectFont(dc_, 26);
        dc_.setTextColour(g_TablePolices.Colour(0));
        dc_.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Top);
        platform::DrawTypedText(dc_, x_ + 371, y_ + 10, title, kTitleRoom);
    }

    void Footer()
    {
        g_TablePolices.SelectFont(dc_, 25);
        dc_.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Top);
        dc_.textOut(x_ + 715, y_ + 950, GetText(32080));
    }

    // The title of the abscissa the four diagrams share, the depth along the pile: under the last one's
    // slanted labels, at the start of the axis, the footer's end of the line being taken.
    void DepthTitle()
    {
        g_TablePolices.SelectFont(dc_, 9);
        dc_.setTextColour(g_TablePolices.Colour(0));
        dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        dc_.textOut(Left(), y_ + 950, GetText(109));
    }

    // Diagram k (0 to 3): its box.
    int Left() const { return x_ + 50; }
    int Right() const { return x_ + 715; }
    int Top(int k) const { return y_ + 30 + 230 * k; }
    int Bottom(int k) const { return y_ + 245 + 230 * k; }

    // After diagram k: its axis title, the zone warning of the displacement diagram, the legends.
    void Captions(int k, int axisTitleId, const std::string& warning, int legend1, int legend2)
    {
        g_TablePolices.SelectFont(dc_, 23);
        dc_.setTextColour(g_TablePolices.Colour(0));
        dc_.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Top);
        dc_.textOut(x_ + 10, y_ + 137 + 230 * k, GetText(axisTitleId));
        if (!warning.empty()) {
            g_TablePolices.SelectFont(dc_, 24);
            dc_.textOut(x_ + 25, y_ + 367, warning);
        }
        g_TablePolices.SelectFont(dc_, 24);
        dc_.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Bottom);
        const int b = Bottom(k);
        g_TableStylos.SelectPen(dc_, 30);
        dc_.moveTo(x_ + 725, b);
        dc_.lineTo(x_ + 725, b - 22);
        dc_.textOut(x_ + 730, b - 27, GetText(legend1));
        if (legend2 != 0) {
            g_TableStylos.SelectPen(dc_, 22);
            dc_.moveTo(x_ + 735, b);
            dc_.lineTo(x_ + 735, b - 22);
            dc_.textOut(x_ + 740, b - 27, GetText(legend2));
        }
    }

    platform::DeviceContext& dc() { return dc_; }

private:
    platform::DeviceContext& dc_;
    int x_;
    int y_;
};

constexpr int kAxisTitles[4] = {TextId(32068), TextId(32069), TextId(32070), TextId(32071)};

// The zone warning: the directions along which no zone was found.
std::string ZoneWarning(bool noneW, bool noneV)
{
    if (!noneW && !noneV)
        return std::string();
    std::string text = GetText(32102);
    if (noneW)
        text += "X ";
    if (noneV)
        text += "Y ";
    return text;
}

} // namespace

void CFeuilleResultatSup::DrawPileGroupNote(platform::DeviceContext& dc)
{
    LateralPage page(dc, originX, originY + pageTop);
    const int c = groupLoadCaseIndex;
    const int p = pileIndex;

    static constexpr int kLabelsNf[6] = {TextId(32086), TextId(32087), TextId(32088), TextId(32089), TextId(32090), TextId(32091)};
    static constexpr int kLabels[6] = {TextId(32014), TextId(32015), TextId(32016), TextId(32017), TextId(32018), TextId(32019)};
    const int situation = IntAt(g_GroupePieux.vnSituation, c, -1);
    std::string label;
    if (situation >= 0 && situation <= 5)
        label = GetText(g_ConfigSortie.g_standard == 10 ? kLabelsNf[situation] : kLabels[situation]);
    page.Title(platform::FormatChecked(GetText(32067), label, p + 1));
    page.Footer();
    page.DepthTitle();
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const std::vector<double>& depths = List(r.vvvProfilProfondeur, c, p);

    DrawTwoCurves(dc, page.Left(), page.Right(), page.Top(0), page.Bottom(0), depths, List(r.vvvProfilKhW, c, p), 1.0,
                  List(r.vvvProfilKhV, c, p), 1.0);
    page.Captions(0, kAxisTitles[0], std::string(), TextId(32072), TextId(32073));

    // Zones of each direction; a pile the calculation did not reach has neither zones nor warning.
    const std::vector<int>* flagsW = Item(r.vvnStatutPieu, c);
    const std::vector<bool>* flagsV = Item(r.vvbStatutPieu, c);
    const bool knownW = flagsW != nullptr && p >= 0 && static_cast<std::size_t>(p) < flagsW->size();
    const bool knownV = flagsV != nullptr && p >= 0 && static_cast<std::size_t>(p) < flagsV->size();
    const int flagW = knownW ? (*flagsW)[static_cast<std::size_t>(p)] : 0;
    const bool flagV = knownV && (*flagsV)[static_cast<std::size_t>(p)];
    const auto zones = [&](const std::vector<std::vector<DepthIntervals>>& all) -> const DepthIntervals& {
        const std::vector<DepthIntervals>* byPile = Item(all, c);
        const DepthIntervals* z = byPile ? Item(*byPile, p) : nullptr;
        return z ? *z : kNoIntervals;
    };
    DrawTwoCurvesWithTwoZoneKinds(dc, page.Left(), page.Right(), page.Top(1), page.Bottom(1), depths,
                                  Millimetres(List(r.vvvProfilDeplacementW, c, p)), 1.0,
                                  Millimetres(List(r.vvvProfilDeplacementV, c, p)), 1.0, flagW,
                                  zones(r.vvvnGroupeEntiers), flagV ? 1 : 0, zones(r.vvvnGroupeEntiers2));
    page.Captions(1, kAxisTitles[1], ZoneWarning(knownW && flagW == 0, knownV && !flagV), TextId(32074), TextId(32075));

    DrawTwoCurves(dc, page.Left(), page.Right(), page.Top(2), page.Bottom(2), depths, List(r.vvvProfilEffortTranchantW, c, p),
                  1.0, List(r.vvvProfilEffortTranchantV, c, p), 1.0);
    page.Captions(2, kAxisTitles[2], std::string(), TextId(32076), TextId(32077));
    DrawTwoCurves(dc, page.Left(), page.Right(), page.Top(3), page.Bottom(3), depths, List(r.vvvProfilMomentW, c, p), 1.0,
                  List(r.vvvProfilMomentV, c, p), 1.0);
    page.Captions(3, kAxisTitles[3], std::string(), TextId(32078), TextId(32079));
}

void CFeuilleResultatSup::DrawSinglePileLoadCaseNote(platform::DeviceContext& dc)
{
    LateralPage page(dc, originX, originY + pageTop);
    const int c = caseIndex;

    static constexpr int kLabels[6] = {TextId(1333), TextId(1332), TextId(1334), TextId(1335), TextId(1336), TextId(1337)};
    const int situation = IntAt(g_FondationProf.vnTypeCas, c, -1);
    if (situation >= 0 && situation <= 5)
        page.Title(platform::FormatChecked(GetText(37062), c + 1, GetText(kLabels[situation])));
    page.Footer();
    page.DepthTitle();
    if (result == nullptr)
        return;
    const CBlocResultatsLateraux& x = result->ResultatsLateraux.blocX;
    const CBlocResultatsLateraux& y = result->ResultatsLateraux.blocY;
    const std::vector<double>& depths = List(x.vvProfondeur, c);

    DrawTwoCurves(dc, page.Left(), page.Right(), page.Top(0), page.Bottom(0), depths, List(x.vvModuleReaction, c), 1.0,
                  List(y.vvModuleReaction, c), 1.0);
    page.Captions(0, kAxisTitles[0], std::string(), TextId(37048), TextId(37049));

    const bool knownW = c >= 0 && static_cast<std::size_t>(c) < x.vnIndicateur.size();
    const bool knownV = c >= 0 && static_cast<std::size_t>(c) < y.vnIndicateur.size();
    const int flagW = IntAt(x.vnIndicateur, c, 0);
    const int flagV = IntAt(y.vnIndicateur, c, 0);
    DrawTwoCurvesWithTwoZoneKinds(dc, page.Left(), page.Right(), page.Top(1), page.Bottom(1), depths,
                                  Millimetres(List(x.vvDeplacement, c)), 1.0, Millimetres(List(y.vvDeplacement, c)), 1.0,
                                  flagW, Pairs(List(x.vvValeurs, c)), flagV, Pairs(List(y.vvValeurs, c)));
    page.Captions(1, kAxisTitles[1], ZoneWarning(knownW && flagW == 0, knownV && flagV == 0), TextId(37050), TextId(37051));

    DrawTwoCurves(dc, page.Left(), page.Right(), page.Top(2), page.Bottom(2), depths, List(x.vvEffortTranchant, c), 1.0,
                  List(y.vvEffortTranchant, c), 1.0);
    page.Captions(2, kAxisTitles[2], std::string(), TextId(37052), TextId(37053));
    DrawTwoCurves(dc, page.Left(), page.Right(), page.Top(3), page.Bottom(3), depths, List(x.vvMoment, c), 1.0,
                  List(y.vvMoment, c), 1.0);
    page.Captions(3, kAxisTitles[3], std::string(), TextId(37054), TextId(37055));
}

void CFeuilleResultatSup::DrawSoilDisplacementCaseNote(platform::DeviceContext& dc)
{
    LateralPage page(dc, originX, originY + pageTop);
    const int c = caseIndex;
    const CCasDeplacementSol* soilCase = Item(g_FondationProf.vCasDeplacementSol, c);
    page.Title(platform::FormatChecked("%d - %s", c + 1, soilCase ? soilCase->sNom : std::string("-")));
    page.DepthTitle();
    if (result == nullptr)
        return;
    const CBlocResultatsLateraux& s = result->ResultatsLateraux.blocDeplacementSol;
    const std::vector<double>& depths = List(s.vvProfondeur, c);

    DrawOneCurve(dc, page.Left(), page.Right(), page.Top(0), page.Bottom(0), depths, List(s.vvModuleReaction, c), 1.0);
    page.Captions(0, kAxisTitles[0], std::string(), TextId(37063), 0);

    // The imposed soil displacement (cm in the case's profile) beside the pile's, both in mm.
    std::vector<double> soil;
    if (soilCase != nullptr) {
        soil.reserve(depths.size());
        for (double z : depths)
            soil.push_back(soilCase->GetDisplacementAtDepth(z) / 100.0 * 1000.0);
    }
    const bool known = c >= 0 && static_cast<std::size_t>(c) < s.vnIndicateur.size();
    const int flag = IntAt(s.vnIndicateur, c, 0);
    DrawTwoCurvesWithZones(dc, page.Left(), page.Right(), page.Top(1), page.Bottom(1), depths,
                           Millimetres(List(s.vvDeplacement, c)), 1.0, soil, 1.0, flag, Pairs(List(s.vvValeurs, c)));
    page.Captions(1, kAxisTitles[1], known && flag == 0 ? GetText(32102) : std::string(), TextId(37066), TextId(37067));

    DrawOneCurve(dc, page.Left(), page.Right(), page.Top(2), page.Bottom(2), depths, List(s.vvEffortTranchant, c), 1.0);
    page.Captions(2, kAxisTitles[2], std::string(), TextId(37064), 0);
    DrawOneCurve(dc, page.Left(), page.Right(), page.Top(3), page.Bottom(3), depths, List(s.vvMoment, c), 1.0);
    page.Captions(3, kAxisTitles[3], std::string(), TextId(37065), 0);
}
