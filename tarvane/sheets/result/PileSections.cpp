// The pages of a single pile's bearing capacity: the data blocks of the right column (pile, loads,
// negative skin friction, upper layer), the bearing section with the design rows and the concrete
// check, and the settlement and negative friction section.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/PileSettlementCurves.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
constexpr unsigned kRightTop = platform::TextAlign::Right | platform::TextAlign::Top;
constexpr unsigned kUpdate = platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP;

constexpr int kStandardF62 = 3;
constexpr int kStandardDtu = 5;
constexpr int kStandardNf = 10;

// A design row and its verdict, or the material's formula and its verdict, take letters down to this
// height (about 8 points on paper) on one line before the verdict takes a line of its own.
constexpr int kLeastRowHeight = 11;

// The series range of a parameter named by text `nameId`: (first, last) when the calculation is a
// series on it.
std::optional<std::pair<double, double>> SeriesOn(const CConfigSortie& cfg, int nameId)
{
    if (cfg.g_calcKind != 1)
        return std::nullopt;
    if (cfg.nSeriesParam1 == nameId)
        return std::make_pair(cfg.dSeriesMin1, cfg.dSeriesMax1);
    if (cfg.bSeriesParam2 && cfg.nSeriesParam2 == nameId)
        return std::make_pair(cfg.dSeriesMin2, cfg.dSeriesMax2);
    return std::nullopt;
}

// The loads of the five combinations (ELU fundamental, accidental, seismic, ELS rare,
// quasi-permanent) as the record keeps them.
struct PileLoads {
    std::array<double, 5> max{}, min{};
    std::array<bool, 5> maxGiven{}, minGiven{};
};

PileLoads LoadsOf(const CFeuilleResultat& r)
{
    PileLoads l;
    l.max = {r.dChargeEluFondMax, r.dChargeEluAccMax, r.dChargeEluSismMax, r.dChargeElsRareMax, r.dChargeElsQpMax};
    l.min = {r.dChargeEluFondMin, r.dChargeEluAccMin, r.dChargeEluSismMin, r.dChargeElsRareMin, r.dChargeElsQpMin};
    l.maxGiven = {r.bChargeEluFondMax, r.bChargeEluAccMax, r.bChargeEluSismMax, r.bChargeElsRareMax, r.bChargeElsQpMax};
    l.minGiven = {r.bChargeEluFondMin, r.bChargeEluAccMin, r.bChargeEluSismMin, r.bChargeElsRareMin, r.bChargeElsQpMin};
    return l;
}

// The current sounding of the pile's test kind (store kind 5 for pressuremeter data, 6 for static
// penetrometer data), which indexes the per-sounding results of the pile-model method.
std::size_t CurrentPileSounding(const CProjet& project)
{
    const int test = project.ConfigSortie.g_testKind;
    const int kind = test == 0 ? 5 : test == 1 ? 6 : -1;
    if (kind < 0)
        return 0;
    const int cur = project.currentSounding[static_cast<std::size_t>(kind)];
    return cur < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(cur);
}

bool IsMicropile(int standard, const CFondationProf& p)
{
    switch (standard) {
    case kStandardF62: return p.nTypeF62 >= 11 && p.nTypeF62 <= 13;
    case kStandardDtu: return p.nTypeDTU >= 8 && p.nTypeDTU <= 10;
    case kStandardNf: return p.nTypeNF >= 16 && p.nTypeNF <= 19;
    default: return false;
    }
}

} // namespace

std::string PileTypeLabel(const CProjet& project)
{
    const CFondationProf& p = project.FondationProf;
    const CConfigSortie& cfg = project.ConfigSortie;
    std::string label;
    if (cfg.g_standard == kStandardDtu) {
        static constexpr int kOther[] = {31014, 31015, 31016, 31017, 31018, 31009, 31010,
                                         31025, 31019, 31011, 31020, 31021, 31022, 31023};
        static constexpr int kCone[] = {31024, 31026, 31027, 31028, 31029, 31009, 31010,
                                        31025, 31019, 31011, 31020, 31021, 31022, 31023};
        if (p.nTypeDTU >= 0 && p.nTypeDTU <= 13) {
            const bool cone = cfg.g_testKind == 1 || cfg.g_testKind == 4;
            int id = cone ? kCone[p.nTypeDTU] : kOther[p.nTypeDTU];
            if (p.nTypeDTU == 7 && cfg.g_testKind == 4)
                id = 31030;
            label = GetText(id);
        }
    } else if (cfg.g_standard == kStandardF62) {
        if (p.nTypeF62 >= 0 && p.nTypeF62 <= 13)
            label = GetText(31000 + p.nTypeF62);
    } else if (cfg.g_standard == kStandardNf) {
        if (p.nTypeNF >= 0 && p.nTypeNF <= 20)
            label = GetText(31032 + p.nTypeNF);
    }
    if (p.bTypeVariable)
        label = GetText(31031);
    if (cfg.g_standard == kStandardNf && (p.nTypeNF == 16 || p.nTypeNF == 17))
        label += "(" + GetText(p.nTypeNF == 16 ? 31048 : 31049) + ")";
    return label;
}

// A load checked against its design value: the check holds when the load's magnitude does not
// exceed the design value's (a load equal to it holds). Traction values are compared by magnitude
// whatever sign the standard stores them with.
bool PileCheckHolds(double load, double design)
{
    return std::fabs(load) <= std::fabs(design);
}

bool PileDesignValueGiven(int standard, PileDesignState state, bool compression)
{
    constexpr int kFascicule62 = 3, kDtu = 5;
    if (standard != kFascicule62 && standard != kDtu)
        return true;
    if (state == PileDesignState::Seismic)
        return false;
    return !(standard == kDtu && compression &&
             (state == PileDesignState::Characteristic || state == PileDesignState::Accidental));
}

void ResultSheetPainter::DrawPileDataBlocks()
{
    const CFondationProf& p = project.FondationProf;
    const CConfigSortie& cfg = project.ConfigSortie;
    const CDonneesGenerales& gen = project.DonneesGenerales;
    const CModeCote& cote = gen.modeCote;
    const bool elevations = cote.IsElevationMode();
    const int standard = cfg.g_standard;
    const PileLoads loads = LoadsOf(res);
    double yy = y + 10;
    // A line of the box, kept inside its frame (a long pile type name in another language).
    auto line = [&](const std::string& text) { TextWithin(x + 475, static_cast<int>(yy), text, 740 - 475 - 5); };

    // Texts prepared before the first line.
    const std::string type = PileTypeLabel(project);
    const auto onDepth = SeriesOn(cfg, 1628);
    const auto onWidth = SeriesOn(cfg, 1629);
    const std::string depthLine =
        // A series on the length moves the toe below a head that stays.
        onDepth ? FillTyped(GetText(elevations ? 37262 : 30204),
                          {Finite(cote.ToDepth(p.GetHeadDepth() + onDepth->first)),
                           Finite(cote.ToDepth(p.GetHeadDepth() + onDepth->second))})
                : FillTyped(GetText(elevations ? 37260 : 30205), {Finite(cote.ToDepth(p.dProfBase))});
    const std::string widthLine = onWidth ? FillTyped(GetText(30206), {Finite(onWidth->first), Finite(onWidth->second)})
                                          : FillTyped(GetText(30207), {Finite(p.GetWidthAtDepth(p.GetHeadDepth()))});
    const std::string lengthSuffix =
        !p.bSectionCirculaire && p.dL > 0 ? FillTyped(" x L : %.3g m", {Finite(p.dL)}) : std::string();
    // The perimeter and the area follow the width: one value each only where the width has one.
    std::string perimeter, area;
    if (!onWidth && widthLine.find(GetText(30209)) == std::string::npos) {
        perimeter = FillNum(GetText(30210), {Finite(res.dPerimetrePointe)});
        area = FillNum(GetText(30211), {Finite(res.dAirePointe)});
    }
    std::string embedment;
    if (!p.bEncastrementPorteur)
        embedment = GetText(30240);
    else if (onDepth) {
        // A series on the length grows the embedment from the project's own length (never below 0).
        const auto grown = [&p](double length) { return std::max(0.0, p.dEncastrementPorteur + length - p.dLongueur); };
        embedment = FillTyped(GetText(30213), {Finite(grown(onDepth->first)), Finite(grown(onDepth->second))});
    }
    else
        embedment = FillTyped(GetText(30212), {Finite(p.dEncastrementPorteur)});

    // Pile block.
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, y + 12, GetText(30200));
    Font(27);
    yy = y + 30;
    {
        // A long type (a German standard's name of the kind) on two lines rather than in letters too
        // narrow to read; the box grows with it.
        const NarrowedLines shown = NarrowOrWrap(dc, platform::FormatChecked(GetText(30201), type), 740 - 475 - 5, 2);
        for (const std::string& text : shown.lines) {
            TextAt(x + 475, static_cast<int>(yy), text);
            yy += 15;
        }
        if (shown.previous)
            dc.selectFont(*shown.previous);
    }
    line(depthLine);
    yy += 15;
    line(widthLine + lengthSuffix);
    yy += 15;
    if (!perimeter.empty()) {
        line(perimeter + " ; " + area);
        yy += 15;
    }
    line(embedment);
    yy += 15;
    if (p.dHauteurFrottementNeglige != 0) {
        line(FillTyped(GetText(30214), {Finite(p.dHauteurFrottementNeglige)}));
        yy += 15;
    }
    if (standard == kStandardNf) {
        line(GetText(p.bRefoulement ? 30215 : 30216));
        yy += 15;
        if (p.bVibrofoncage && (p.nTypeNF == 12 || p.nTypeNF == 13 || p.nTypeNF == 15)) {
            line(GetText(30241));
            yy += 15;
        }
    } else if (standard == kStandardF62) {
        line(GetText(p.bRefoulement ? 30215 : 30216));
        yy += 15;
        if (p.bForageASec) {
            line(GetText(30217));
            yy += 15;
        }
        if (p.bRealesage) {
            line(GetText(30218));
            yy += 15;
        }
    } else if (standard == kStandardDtu) {
        int id = 0;
        if (p.bResserrementBattu && (p.nTypeDTU == 0 || p.nTypeDTU == 1 || p.nTypeDTU == 7))
            id = 30219;
        else if (p.bExecutionSoignee && (p.nTypeDTU == 2 || p.nTypeDTU == 3 || p.nTypeDTU == 4))
            id = 30220;
        if (id != 0) {
            line(GetText(id));
            yy += 15;
        }
    }
    if (p.bVerifierBeton) {
        line(FillNum(GetText(standard == kStandardNf ? 30249 : 30238), {Finite(p.dFc28)}));
        yy += 15;
        const auto group = [](int g) { return static_cast<unsigned>(g < 0 ? 99 : g); };
        if (standard == kStandardDtu)
            line(GetConcreteGroupNameDtu(group(p.nGroupeBetonDTU)));
        else if (standard == kStandardF62)
            line(GetConcreteGroupNameF62(group(p.nGroupeBetonF62)));
        else
            line(GetConcreteGroupNameNf(group(p.nGroupeBetonNF), true));
        if (standard == kStandardDtu) {
            yy += 15;
            if (p.bControleRenforce)
                line(GetText(30239));
            yy += 15;
        } else if (standard == kStandardF62) {
            yy += 15;
        } else {
            if (p.bControleRenforce) {
                yy += 15;
                line(GetText(30239));
            }
            if (p.bTubeBetonneASec && p.nGroupeBetonNF == 0) {
                yy += 15;
                line(GetText(30256));
            }
            if (p.bBetonStructural) {
                yy += 15;
                line(GetText(30257));
            }
            yy += 15;
        }
    }
    Pen(0);
    int bottom = static_cast<int>(yy) + 2;
    Frame(x + 470, y + 10, x + 740, bottom);
    int top = bottom + 5;

    auto title = [&](int id) {
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 475, top + 2, GetText(id));
        Font(27);
        yy = top + 22;
    };

    // Loads block.
    if (p.bVerifierCharges) {
        title(30221);
        auto rows = [&](int minHeader, int maxHeader, std::initializer_list<std::pair<int, int>> list) {
            TextAt(x + 615, static_cast<int>(yy), GetText(minHeader));
            TextAt(x + 680, static_cast<int>(yy), GetText(maxHeader));
            yy += 15;
            bool first = true;
            for (const auto& [caption, i] : list) {
                if (!first)
                    yy += 15;
                first = false;
                const auto k = static_cast<std::size_t>(i);
                line(GetText(caption));
                if (loads.minGiven[k])
                    TextAt(x + 615, static_cast<int>(yy), Num("%g", Finite(-loads.min[k])));
                // The ELU fundamental maximum shows whenever it is not 0.
                const bool showMax = i == 0 ? loads.max[k] != 0 : loads.maxGiven[k];
                if (showMax)
                    TextAt(x + 680, static_cast<int>(yy), Num("%g", Finite(loads.max[k])));
            }
            yy += 15;
        };
        if (standard == kStandardF62) {
            rows(30222, 30223, {{30224, 4}, {30225, 3}, {30226, 0}, {30227, 1}});
        } else if (standard == kStandardNf) {
            rows(30242, 30243, {{30244, 4}, {30245, 3}, {30246, 0}, {30247, 1}, {30248, 2}});
        } else if (standard == kStandardDtu) {
            line(FillNum(GetText(30228), {Finite(loads.max[4])}));
            yy += 15;
            line(FillNum(GetText(30229), {Finite(loads.max[0])}));
            yy += 15;
        }
        Pen(0);
        bottom = static_cast<int>(yy) + 2;
        Frame(x + 470, top, x + 740, bottom);
        top = bottom + 5;
    }

    // Negative skin friction block.
    if (p.bFrottementNegatif) {
        title(30230);
        line(FillNum(GetText(30231), {Finite(p.dSurchargeP0)}));
        yy += 15;
        if (p.bNappeFrottementNegatif) {
            line(FillNum(GetText(elevations ? 37259 : 30232), {Finite(cote.ToDepth(p.dProfNappeFrottementNegatif))}));
            yy += 15;
        }
        if (p.bProfLimiteCalcul) {
            line(FillNum(GetText(elevations ? 37258 : 30233),
                         {Finite(cote.ToDepth(p.GetHeadDepth() + p.dProfLimiteCalcul))}));
            yy += 15;
        }
        if (p.bFrottementNegatifGroupe) {
            line(FillNum(GetText(p.nFiles == 0 ? 30234 : 30235), {Finite(p.dProfLimiteCalcul)}));
            yy += 15;
            line(FillNum(GetText(30236), {Finite(p.dEntraxeFile)}));
            yy += 15;
            if (p.nFiles == 1) {
                line(FillNum(GetText(30237), {Finite(p.dEntraxeFilesVoisines)}));
                yy += 15;
            }
        }
        Pen(0);
        bottom = static_cast<int>(yy) + 2;
        Frame(x + 470, top, x + 740, bottom);
        top = bottom + 5;
    }

    // Upper-layer block.
    if (standard == kStandardNf && gen.bLimiterFrottementTraction) {
        title(30250);
        line(FillNum(GetText(30251), {Finite(gen.dCohesionCoucheSup)}));
        yy += 15;
        line(FillNum(GetText(30252), {Finite(gen.dPhiCoucheSup)}));
        yy += 15;
        line(FillNum(GetText(30253), {Finite(gen.dGammaDejaugeCoucheSup)}));
        yy += 15;
        line(GetText(gen.bSolCoherent ? 30254 : 30255));
        bottom = static_cast<int>(yy) + 19;
        Pen(0);
        Frame(x + 470, top, x + 740, bottom);
    }
}

void ResultSheetPainter::DrawPileBearingSection()
{
    const CFondationProf& p = project.FondationProf;
    const CConfigSortie& cfg = project.ConfigSortie;
    const CDonneesGenerales& gen = project.DonneesGenerales;
    const int standard = cfg.g_standard;
    const int test = cfg.g_testKind;
    const bool nf = standard == kStandardNf, f62 = standard == kStandardF62, dtu = standard == kStandardDtu;
    const bool modelPile = nf && gen.nModelisation == 0;
    const bool groundModel = nf && gen.nModelisation == 1;
    const bool code20 = nf && p.nTypeNF == 20 && !p.bTypeVariable;
    const std::size_t cur = CurrentPileSounding(project);
    const PileLoads loads = LoadsOf(res);
    // A value of the pile-model method read at the current sounding, or the ground-model scalar.
    auto pick = [&](const std::vector<double>& bySounding, double scalar) {
        return modelPile ? At(bySounding, cur) : Finite(scalar);
    };

    Pen(0);
    Frame(x + 10, y + 570, x + 360, y + 970);
    int yy = y + 572;
    const int textRight = x + 355, textBottom = y + 968; // where the box's texts end

    if (cfg.g_calcKind == 1 || cfg.g_calcKind == 2) {
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 15, y + 572, GetText(30800));
        Font(27);
        const CGraphique* chart = &res.GraphiqueProfil;
        if (modelPile)
            chart = cur < res.vGraphiquesProfilSondage.size() ? &res.vGraphiquesProfilSondage[cur] : nullptr;
        if (chart != nullptr)
            DrawCurveChart(*chart, x + 60, y + 620, 250, 275, -1);
        Font(27);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        int subtitle = 0;
        if (f62)
            subtitle = 30801;
        else if (dtu)
            subtitle = 30802;
        else if (nf)
            subtitle = modelPile ? (code20 ? 30940 : 30872) : (code20 ? 30941 : 30907);
        if (subtitle != 0)
            TextAt(x + 60, y + 940, GetText(subtitle));
        return;
    }

    // Where the value of each column ends on its line, so that its reference keeps clear of it.
    struct ValueEnd {
        int line = -1;
        int end = 0;
    };
    ValueEnd leftEnd, rightEnd;
    // A reference ends at rx and starts at least a blank after its column's value on the line,
    // condensed where the two would run together.
    auto reference = [&](int rx, int id) {
        if (id == 0)
            return;
        const ValueEnd& value = rx == x + 180 ? leftEnd : rightEnd;
        const std::string text = GetText(id);
        dc.setTextAlign(kRightTop);
        if (value.line == yy)
            TextWithin(rx, yy, text, rx - value.end - dc.textExtent(" ").width);
        else
            TextAt(rx, yy, text);
        dc.setTextAlign(kLeftTop);
    };
    // A column's value from `from` on the line, with its reference (text `id`, none for 0) ending at `to`.
    auto valueAndReference = [&](int from, int to, const std::string& text, int id, ValueEnd& end) {
        end = {yy, ValueAndReference(from, to, yy, text, id != 0 ? GetText(id) : std::string())};
    };
    auto left = [&](const std::string& text, int id = 0) { valueAndReference(x + 15, x + 180, text, id, leftEnd); };
    auto right = [&](const std::string& text, int id = 0) { valueAndReference(x + 190, x + 355, text, id, rightEnd); };
    auto rightRef = [&](int id) { reference(x + 355, id); };
    auto nfRef = [&](int id) { return code20 ? 0 : id; };

    // A design row: the row text with its value, then the verdict of the given load in green or red.
    const bool checkLoads = p.bVerifierCharges;
    auto designRow = [&](int step, int textId, double value, double load, bool given, int okId, int failId) {
        yy += step;
        dc.setTextAlign(kUpdate);
        dc.moveTo(x + 15, yy);
        Colour(0);
        const std::string row = FillNum(GetText(textId) + " ", {Finite(value)});
        std::string verdict;
        bool holds = false;
        if (checkLoads && given && std::isfinite(load) && std::isfinite(value)) {
            holds = PileCheckHolds(load, value);
            // Traction loads show by their magnitude, as the check reads them.
            verdict = FillNum(GetText(holds ? okId : failId), {Finite(std::fabs(load))});
        }
        // Row and verdict on one line inside the box, fitted together where they are wider (condensed
        // while they read, then smaller); where that would take letters below kLeastRowHeight, the
        // verdict goes on a line of its own below.
        const int room = textRight - (x + 15);
        std::optional<platform::Font> previous = FitTo(row + verdict, room);
        const bool ownLine = !verdict.empty() && std::abs(dc.font().height) < kLeastRowHeight;
        if (ownLine) {
            if (previous)
                dc.selectFont(*previous);
            previous = FitTo(row, room);
        }
        dc.textOut(0, 0, row);
        if (ownLine) {
            if (previous)
                dc.selectFont(*previous);
            yy += 15;
            dc.moveTo(x + 15, yy);
            previous = FitTo(verdict, room);
        }
        if (!verdict.empty()) {
            Colour(holds ? 6 : 5);
            dc.textOut(0, 0, verdict);
            Colour(0);
        }
        if (previous)
            dc.selectFont(*previous);
        dc.setTextAlign(kLeftTop);
    };
    struct Row {
        int textId;
        double value;
        int load; // index of the combination
    };
    auto compressionRows = [&](std::initializer_list<Row> rows, int firstStep) {
        int step = firstStep;
        for (const Row& r : rows) {
            const auto k = static_cast<std::size_t>(r.load);
            designRow(step, r.textId, r.value, loads.max[k], loads.maxGiven[k], 30824, 30825);
            step = 15;
        }
    };
    // Traction rows are checked by the magnitude of the (negative) minimum load against the
    // magnitude of the traction resistance, with the traction wording.
    auto tractionRows = [&](std::initializer_list<Row> rows, int firstStep) {
        int step = firstStep;
        for (const Row& r : rows) {
            const auto k = static_cast<std::size_t>(r.load);
            designRow(step, r.textId, r.value, loads.min[k], loads.minGiven[k], 30831, 30832);
            step = 15;
        }
    };

    auto nfDesignRows = [&](bool compression, bool traction) {
        if (compression)
            compressionRows({{30876, res.dRcdEluFond, 0},
                             {30877, res.dRcdEluAcc, 1},
                             {30878, res.dRcdEluSism, 2},
                             {30879, res.dRccrdCar, 3},
                             {30880, res.dRccrdQp, 4}}, 15);
        if (traction)
            tractionRows({{30881, res.dRtdEluFond, 0},
                          {30882, res.dRtdEluAcc, 1},
                          {30883, res.dRtdEluSism, 2},
                          {30884, res.dRtcrdCar, 3},
                          {30885, res.dRtcrdQp, 4}}, 15);
    };

    // The rows of the pressuremeter (test 0) and static penetrometer (test 1) data.
    auto soundingRows = [&](bool cone) {
        const bool ec7Compr = cone ? cfg.bCpPieuPenetroEC7Compr : cfg.bCpPieuPressioEC7Compr;
        const bool ec7Trac = cone ? cfg.bCpPieuPenetroEC7Trac : cfg.bCpPieuPressioEC7Trac;
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 15, yy, GetText(30800));
        Font(27);
        yy += 22;
        if (f62)
            left(GetText(30801));
        else if (dtu)
            left(GetText(30802));
        else if (nf)
            left(GetText(modelPile ? (code20 ? 30940 : 30872) : (code20 ? 30941 : 30907)));
        if (f62) {
            yy += 15;
            dc.setTextAlign(kUpdate);
            dc.moveTo(x + 15, yy);
            Font(33);
            dc.textOut(0, 0, "r");
            Font(27);
            dc.textOut(0, 0, FillNum("p = %.3g, ", {Finite(p.dCoefReducPointe)}));
            Font(33);
            dc.textOut(0, 0, "r");
            Font(27);
            dc.textOut(0, 0, FillNum("s = %.3g", {Finite(p.dCoefReducFrottement)}));
            dc.setTextAlign(kLeftTop);
        }
        // Row A: shaft friction.
        yy += 15;
        if (nf) {
            left(FillNum(GetText(30855), {pick(res.vRsSondage, res.dRs)}), nfRef(cone ? 30933 : 30856));
            if (gen.bLimiterFrottementTraction)
                right(FillNum(GetText(30944), {pick(res.vRsTracLimiteSondage, res.dRsTracLimite)}), 30945);
        } else {
            left(FillNum(GetText(30803), {Finite(res.dQsu)}), f62 ? 30804 : 0);
        }
        if (groundModel) {
            yy += 15;
            if (cone || ec7Compr)
                left(FillNum(GetText(30857), {Finite(res.dRsk)}), nfRef(30859));
            if (cone || ec7Trac)
                right(FillNum(GetText(30858), {Finite(res.dRskTrac)}), nfRef(30860));
        }
        bool tipIgnored = false;
        if (!cone && !p.bResistancePointe && IsMicropile(standard, p)) {
            yy += 15;
            left(GetText(30807));
            if (f62)
                rightRef(30808);
            yy += 15;
            tipIgnored = true;
        }
        if (!tipIgnored) {
            // Row B: the soil value at the base and the tip factor.
            yy += 15;
            const bool imposed = cone ? res.bOptionKc : res.bKpImpose;
            const std::string note = imposed ? GetText(30810) : std::string();
            if (cone) {
                left(FillNum(GetText(dtu ? 30837 : 30836), {pick(res.vQceSondage, res.dQce)}), f62 ? 30838 : nf ? nfRef(30927) : 0);
            } else {
                left(FillNum(GetText(30805), {pick(res.vPleSondage, res.dPlEquivalentRemblai)}), f62 ? 30806 : nf ? nfRef(30861) : 0);
            }
            if (nf && !imposed) {
                if (cone) {
                    right(FillNum(GetText(30928), {pick(res.vKcMaxSondage, res.dKcMax)}), nfRef(30929));
                } else {
                    right(FillNum(GetText(30862), {pick(res.vKpMaxSondage, res.dKpMax)}), nfRef(30863));
                }
                yy += 15;
                left(FillNum(GetText(30864), {pick(res.vDefSondage, res.dDef)}), nfRef(cone ? 30929 : 30867));
                if (cone) {
                    right(FillNum(GetText(30839), {pick(res.vKcSondage, res.dKc)}), nfRef(30930));
                } else {
                    right(FillNum(GetText(30811), {pick(res.vKpSondage, res.dKp)}) + note, nfRef(30867));
                }
            } else if (cone) {
                right(FillNum(GetText(30839), {Finite(res.dKc)}) + note, f62 ? 30840 : 0);
            } else {
                right(FillNum(GetText(30811), {Finite(res.dKp)}) + note, f62 && !imposed ? 30812 : 0);
            }
            // Row C: unit tip resistance and tip resistance.
            yy += 15;
            if (nf) {
                left(FillNum(GetText(30868), {pick(res.vQpSondage, res.dQp)}), nfRef(cone ? 30931 : 30869));
                right(FillNum(GetText(30870), {pick(res.vRbSondage, res.dRb)}), nfRef(cone ? 30932 : 30871));
            } else {
                left(FillNum(GetText(cone && dtu ? 30841 : 30813), {Finite(res.dQp)}), f62 ? (cone ? 30840 : 30812) : 0);
                right(FillNum(GetText(cone && dtu ? 30842 : 30814), {Finite(res.dQpu)}), f62 ? 30815 : 0);
            }
            yy += 15;
            if (groundModel && (cone || ec7Compr || ec7Trac)) {
                left(FillNum(GetText(30873), {Finite(res.dRbk)}), nfRef(30815));
                yy += 15;
            }
        }
        // Design part.
        if (nf) {
            if (!groundModel || !(cone || ec7Compr || ec7Trac))
                return;
            if (cone || ec7Compr) {
                // The formula the value uses, as the recap page gives it: 0.7 Rb;k for a pile that displaces
                // the soil, 0.5 Rb;k otherwise; one text kept within the left column.
                TextWithin(x + 15, yy, FillNum(GetText(p.bRefoulement ? 30924 : 30925), {Finite(res.dRccrk)}), 170);
            }
            if (cone || ec7Trac)
                right(FillNum(GetText(30875), {Finite(res.dRtcrk)}), nfRef(30887));
            nfDesignRows(ec7Compr, ec7Trac);
            return;
        }
        if (f62)
            left(FillNum(GetText(30816), {Finite(res.dQc)}), 30817);
        right(FillNum(GetText(30818), {Finite(res.dQu)}), f62 ? 30819 : 0);
        if (f62) {
            yy += 15;
            left(FillNum(GetText(30820), {Finite(res.dQtc)}), 30817);
            right(FillNum(GetText(30821), {Finite(res.dQtu)}), 30819);
        }
        const bool compression = cone ? (f62 ? cfg.bCpPieuPenetroFasc62Compr : dtu)
                                      : (f62 ? cfg.bCpPieuPressioFasc62Compr : cfg.bCpPieuPressioDTU);
        if (compression) {
            if (f62)
                compressionRows({{30822, res.dQadmEluFond, 0},
                                 {30826, res.dQadmEluAcc, 1},
                                 {30827, res.dQadmElsRare, 3},
                                 {30828, res.dQadmElsQp, 4}}, 18);
            else
                compressionRows({{30823, res.dQadmEluFond, 0}, {30829, res.dQadmElsQp, 4}}, 18);
        }
        const bool traction = f62 && (cone ? cfg.bCpPieuPenetroFasc62Trac : cfg.bCpPieuPressioFasc62Trac);
        if (traction)
            tractionRows({{30830, res.dQadmTracEluFond, 0},
                          {30833, res.dQadmTracEluAcc, 1},
                          {30834, res.dQadmTracElsRare, 3},
                          {30835, res.dQadmTracElsQp, 4}}, 18);
    };

    if (test == 0) {
        const bool shown = (f62 && (cfg.bCpPieuPressioFasc62Compr || cfg.bCpPieuPressioFasc62Trac)) ||
                           (dtu && cfg.bCpPieuPressioDTU) ||
                           (nf && (cfg.bCpPieuPressioEC7Compr || cfg.bCpPieuPressioEC7Trac));
        if (shown)
            soundingRows(false);
    } else if (test == 1) {
        if (f62 || dtu || nf)
            soundingRows(true);
    } else if (test == 4) {
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 15, yy, GetText(30800));
        Font(27);
        yy += 30;
        left(GetText(30802));
        yy += 30;
        left(FillNum(GetText(30843), {Finite(res.dQsu)}));
        yy += 30;
        left(FillNum(GetText(30841), {Finite(res.dQpTrad)}));
        yy += 15;
        left(FillNum(GetText(30842), {Finite(res.dQpu)}));
        yy += 30;
        left(FillNum(GetText(30818), {Finite(res.dQu)}));
        yy += 30;
        compressionRows({{30823, res.dQadmEluFond, 0}, {30829, res.dQadmElsQp, 4}}, 0);
    }

    // Micropiles of DTU 13.2: the note on their design.
    if (dtu && p.nTypeDTU >= 8 && p.nTypeDTU <= 13) {
        yy += 30;
        Font(27);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        WrapTextToWidth(dc, GetText(30844), x + 15, yy, textRight - (x + 15)); // inside the frame
        yy += 15;
    }

    // Concrete check.
    if (!p.bVerifierBeton)
        return;
    // Its six lines (five under the other standards) close the box: where the rows above leave them
    // less room than their usual spacing takes (every design row of NF P 94-262 checked), the gap
    // above the title and the lines close up so that the last one ends inside the frame.
    // The material's verdict follows its formula, or goes on a line of its own below it where the two
    // on one line would take letters below kLeastRowHeight.
    const std::string sub = GetText(30853) + GetText(30854);
    const std::string materialFormula = sub + FillNum("  * A = %.3g MN", {Finite(res.dResistanceMateriauEls)});
    const bool materialChecked =
        checkLoads && loads.maxGiven[4] && std::isfinite(loads.max[4]) && std::isfinite(res.dResistanceMateriauEls);
    const bool materialHolds = materialChecked && PileCheckHolds(loads.max[4], res.dResistanceMateriauEls);
    const std::string materialVerdict =
        materialChecked ? FillNum(GetText(materialHolds ? 30851 : 30852), {Finite(loads.max[4])}) : std::string();
    bool verdictOwnLine = false;
    if (materialChecked) {
        Font(33);
        int used = dc.textExtent("s").width;
        Font(27);
        used += dc.textExtent("N" + sub + " = ").width + dc.textExtent(materialFormula).width;
        if (const std::optional<platform::Font> trial = FitTo(materialVerdict, textRight - (x + 15) - used)) {
            verdictOwnLine = std::abs(dc.font().height) < kLeastRowHeight;
            dc.selectFont(*trial);
        }
    }
    const int lines = (nf ? 6 : 5) + (verdictOwnLine ? 1 : 0);
    const int lineHeight = 16;
    int gap = 18, step = 15;
    if (yy + gap + 16 + (lines - 1) * step + lineHeight > textBottom) {
        gap = 15;
        step = std::max(verdictOwnLine ? 12 : 13, (textBottom - lineHeight - (yy + gap + 16)) / (lines - 1));
    }
    const int top = yy + gap;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 15, top, GetText(30850));
    yy = top + 16;
    Font(27);
    if (nf) {
        left(FillNum("k1 = %.3g, k2 = %.3g, k3 = %.3g", {Finite(res.dK1Beton), Finite(res.dK2Beton), Finite(res.dK3Beton)}));
        right(FillNum("cmax = %.3g MPa", {Finite(res.dCmax)}));
        TextAt(x + 15, yy + step, FillNum("fck* = %.3g MPa", {Finite(res.dFcd)}));
        yy += 2 * step;
    } else {
        left(FillNum("k1 = %.3g, k2 = %.3g", {Finite(res.dK1Beton), Finite(res.dK2Beton)}));
        right(FillNum("fclim = %.3g MPa", {Finite(res.dFcLimite)}));
        TextAt(x + 15, yy + step, FillNum(dtu ? "fc* = %.3g MPa" : "fc = %.3g MPa", {Finite(res.dFcEtoile)}));
        TextAt(x + 190, yy + step, FillNum("ft = %.3g MPa", {Finite(res.dFtj)}));
        TextAt(x + 15, yy + 2 * step, FillNum("Eij = %.0f MPa", {Finite(res.dEij)}));
        dc.setTextAlign(kUpdate);
        dc.moveTo(x + 190, yy + 2 * step);
        dc.textOut(0, 0, "E");
        Font(33);
        dc.textOut(0, 0, "u");
        Font(27);
        dc.textOut(0, 0, FillNum("j = %.0f MPa", {Finite(res.dEvj)}));
        dc.setTextAlign(kLeftTop);
        yy += 3 * step;
    }
    // A stress line: its text after the letter σ is condensed to end a blank before `end` (the right
    // column, or the box's edge).
    auto sigmaLine = [&](int lx, const std::string& before, const std::string& after, int end) {
        dc.setTextAlign(kUpdate);
        dc.moveTo(lx, yy);
        Font(27);
        if (!before.empty())
            dc.textOut(0, 0, before);
        Font(33);
        dc.textOut(0, 0, "s");
        Font(27);
        const std::optional<platform::Font> previous = FitTo(after, end - dc.currentPosition().x);
        dc.textOut(0, 0, after);
        if (previous)
            dc.selectFont(*previous);
    };
    std::string formula;
    if (dtu)
        formula = p.bControleRenforce ? "1.2 * 0.3 * fc" : "0.3 * fc";
    else if (f62)
        formula = "0.3 * fc";
    else if (nf)
        formula = "k3 * 0.3 * fck*";
    const int blank = dc.textExtent(" ").width;
    sigmaLine(x + 15, "", sub + " = " + formula + FillNum(" = %.3g MPa", {Finite(res.dContrainteEls)}),
              f62 ? x + 190 - blank : textRight);
    if (f62)
        sigmaLine(x + 190, "", "max" + GetText(30854) + FillNum(" =  0.6 * fc = %.3g MPa", {Finite(res.dContrainteElu)}),
                  textRight);
    dc.setTextAlign(kLeftTop);
    yy += step;
    if (nf) {
        sigmaLine(x + 15, "", "max" + GetText(30854) +
                                  FillNum(" = min(0.6*fck*;0.6*fck) = %.3g MPa", {Finite(res.dContrainteElu)}), textRight);
        dc.setTextAlign(kLeftTop);
        yy += step;
    }
    sigmaLine(x + 15, "N" + sub + " = ", materialFormula, textRight);
    if (materialChecked) {
        Colour(materialHolds ? 6 : 5);
        if (verdictOwnLine) {
            yy += step;
            dc.moveTo(x + 15, yy);
        }
        // The verdict follows the formula (or starts its own line), condensed to end inside the box.
        const std::optional<platform::Font> previous = FitTo(materialVerdict, textRight - dc.currentPosition().x);
        dc.textOut(0, 0, materialVerdict);
        if (previous)
            dc.selectFont(*previous);
        Colour(0);
    }
    dc.setTextAlign(kLeftTop);
    if (nf) {
        yy += step;
        sigmaLine(x + 15, "Nmax" + GetText(30854) + " = ",
                  "max" + GetText(30854) + FillNum("  * A = %.3g MN", {Finite(res.dResistanceMateriauElu)}), textRight);
        dc.setTextAlign(kLeftTop);
    }
}

void ResultSheetPainter::DrawPileSettlementSection()
{
    const CFondationProf& p = project.FondationProf;
    const CConfigSortie& cfg = project.ConfigSortie;
    const CDonneesGenerales& gen = project.DonneesGenerales;
    const bool nf = cfg.g_standard == kStandardNf;
    const bool modelPile = nf && gen.nModelisation == 0;
    const std::size_t cur = CurrentPileSounding(project);
    auto pick = [&](const std::vector<double>& bySounding, double scalar) {
        return modelPile ? At(bySounding, cur) : Finite(scalar);
    };
    auto flag = [&](const std::vector<bool>& bySounding, bool scalar) {
        if (!modelPile)
            return scalar;
        return cur < bySounding.size() && bySounding[cur];
    };

    Pen(0);
    Frame(x + 370, y + 570, x + 740, y + 970);
    int yy = y + 572;
    auto line = [&](const std::string& text) { TextAt(x + 375, yy, text); };
    const int test = cfg.g_testKind;
    const bool settlement = (test == 0 && cfg.bCpPieuPressioFZ) || (test == 1 && cfg.bCpPieuPenetroFZ);
    if (settlement) {
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        line(GetText(31504));
        Font(27);
        // The varied parameters by their catalogue codes.
        const int d = TextId(1628), w = TextId(1629), q = TextId(1633);
        const bool two = cfg.bSeriesParam2;
        // The other varied parameter when one of the two is `code`; nothing otherwise.
        auto other = [&](int code) -> std::optional<int> {
            if (!two)
                return std::nullopt;
            if (cfg.nSeriesParam1 == code)
                return cfg.nSeriesParam2;
            if (cfg.nSeriesParam2 == code)
                return cfg.nSeriesParam1;
            return std::nullopt;
        };
        const auto withDepth = other(d);
        const auto withWidth = other(w);
        const bool formS = cfg.g_calcKind == 0 ||
                           (cfg.g_calcKind == 1 && withDepth && *withDepth != w && *withDepth != q);
        const bool formW = !formS && cfg.g_calcKind == 1 && withWidth && *withWidth != q;
        const auto stress = pick(res.vTassementChargeSondage, res.dTassementCharge);
        if (formS || formW) {
            yy += 22;
            dc.setTextAlign(kUpdate);
            dc.moveTo(x + 375, yy);
            if (formS) {
                dc.textOut(0, 0, GetText(31600) + " ");
                dc.textOut(0, 0, FillNum(GetText(31601), {stress}));
            } else {
                dc.textOut(0, 0, FillNum(GetText(31601), {stress}));
                dc.textOut(0, 0, FillNum(GetText(31603), {pick(res.vChargeTassementSondage, res.dChargeTassement)}));
            }
            dc.setTextAlign(kLeftTop);
        }
        if (cfg.g_calcKind == 0) {
            yy += 22;
            line(GetText(31610));
            if (!flag(res.vbTassementCalculeSondage, res.bTassementCalcule)) {
                yy += 22;
                line(GetText(31615));
                // Why, in the box's width.
                const CFeuilleResultatTassPieux& sheet = project.FeuilleResultatTassPieux;
                const PileCurveStatus& status = modelPile ? (cur < sheet.curveStatusBySounding.size()
                                                                 ? sheet.curveStatusBySounding[cur]
                                                                 : PileCurveStatus{})
                                                          : sheet.curveStatus;
                yy += 15;
                WrapTextToWidth(dc, PileCurveNotComputedReason(status), x + 375, yy, 340);
            } else {
                // The tip under the settlement load: its depth and resistance qb (MPa, the capacity's
                // own figure, which the bearing box prints: the load transfer's qb in kPa taken back to
                // MPa could round the other way, 6.23 beside 6.22 for 6.225), the stress it mobilises
                // (kPa) and its force (kN).
                yy += 15;
                line(FillNum(GetText(45750), {pick(res.vTassCourbeBSondage, res.dTassCourbeB),
                                              pick(res.vQpSondage, res.dQp)}));
                yy += 15;
                line(FillNum(GetText(45751), {pick(res.vChargeCourbe4Sondage, res.dChargeCourbe4)}));
                yy += 15;
                line(FillNum(GetText(45752), {pick(res.vChargeCourbe5Sondage, res.dChargeCourbe5)}));
                // The shoulder of an enlarged base bears like a tip of its own: only a pile that has one
                // has these values.
                if (flag(res.vbCourbeChargeTassSondage, res.bCourbeChargeTass)) {
                    yy += 15;
                    line(FillNum(GetText(45753), {pick(res.vTassCourbeASondage, res.dTassCourbeA),
                                                  Scaled(pick(res.vChargeCourbe1Sondage, res.dChargeCourbe1), 0.001)}));
                    yy += 15;
                    line(FillNum(GetText(45754), {pick(res.vChargeCourbe2Sondage, res.dChargeCourbe2)}));
                    yy += 15;
                    line(FillNum(GetText(45755), {pick(res.vChargeCourbe6Sondage, res.dChargeCourbe6)}));
                }
                yy += 22;
                line(FillNum(GetText(31614), {pick(res.vTassementPieuSondage, res.dTassementPieu)}));
            }
        } else if (cfg.g_calcKind == 1 || cfg.g_calcKind == 2) {
            const CGraphique* chart = &res.GraphiqueTassement;
            if (modelPile)
                chart = cur < res.vGraphiquesTassementSondage.size() ? &res.vGraphiquesTassementSondage[cur] : nullptr;
            if (chart != nullptr)
                DrawCurveChart(*chart, x + 420, y + 620, 270, 275, cfg.g_calcKind == 1 ? 5 : -1);
            Font(27);
            Colour(0);
            dc.setTextAlign(kLeftTop);
            int caption = 0;
            if (test == 0) {
                caption = 31609;
            } else {
                switch (cfg.nSettlementMethod) {
                case 1: caption = 31604; break;
                case 2: caption = 31300; break;
                case 3: caption = 31605; break;
                case 4: caption = 31606; break;
                case 5: caption = 31607; break;
                case 6: caption = 31608; break;
                default: break;
                }
            }
            if (caption != 0)
                TextAt(x + 420, y + 940, GetText(caption));
        }
    }

    // Negative skin friction on the single pile and in a group.
    if (!p.bFrottementNegatif || cfg.g_calcKind == 1)
        return;
    const double h = p.GetHeadDepth();
    const auto G = pick(res.vCourbeResultat1Sondage, res.dCourbeResultat1);
    const auto h1 = pick(res.vH1Sondage, res.dH1);
    const auto h2 = pick(res.vH2Sondage, res.dH2);
    const auto h1b = pick(res.vH1bSondage, res.dH1b);
    auto plus = [&](std::optional<double> v) -> std::optional<double> {
        if (!v)
            return std::nullopt;
        return Finite(h + *v);
    };
    dc.moveTo(x + 370, yy + 22);
    dc.lineTo(x + 740, yy + 22);
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 375, yy + 29, GetText(31616));
    Font(29);
    TextAt(x + 375, yy + 51, GetText(31617));
    Font(27);
    yy += 51;
    yy += 15;
    line(FillNum(GetText(nf ? 31635 : 31618), {G}));
    yy += 15;
    // The zone the forces were summed over: from the head down to the neutral depth, and no deeper than
    // the limit when one is set (the computation adds no force below it).
    auto within = [&](std::optional<double> neutral) -> std::optional<double> {
        if (!neutral || !h2)
            return std::nullopt;
        return std::min(*neutral, *h2);
    };
    if (p.bProfLimiteCalcul)
        line(FillNum(GetText(31619), {Finite(h), plus(within(h1))}));
    else
        line(FillNum(GetText(31620), {plus(h1)}));
    if (!p.bFrottementNegatifGroupe)
        return;
    const auto v1 = pick(res.vCourbeResultat2Sondage, res.dCourbeResultat2);
    const auto v2 = pick(res.vCourbeResultat4Sondage, res.dCourbeResultat4);
    const auto v3 = pick(res.vCourbeResultat3Sondage, res.dCourbeResultat3);
    yy += 22;
    Font(29);
    line(GetText(31621));
    Font(27);
    yy += 15;
    line(FillNum(GetText(nf ? 31636 : 31622), {v1, v2, v3}));
    yy += 15;
    if (p.bProfLimiteCalcul)
        line(FillNum(GetText(31619), {Finite(h), plus(within(h1b))}));
    else
        line(FillNum(GetText(31620), {plus(h1b)}));
    std::optional<double> gInf;
    if (v1 && v3)
        gInf = std::min(*v3, *v1);
    auto mix = [&](double a, double b) -> std::optional<double> {
        if (!G || !gInf)
            return std::nullopt;
        return Finite(a * *G + b * *gInf);
    };
    yy += 15;
    if (p.nFiles == 0) {
        line(GetText(31623));
        yy += 15;
        line(FillNum(GetText(nf ? 31637 : 31624), {mix(2.0 / 3.0, 1.0 / 3.0)}));
        yy += 15;
        line(GetText(31625));
        yy += 15;
        line(FillNum(GetText(nf ? 31638 : 31626), {mix(1.0 / 3.0, 2.0 / 3.0)}));
    } else {
        line(GetText(31627));
        yy += 15;
        line(FillNum(GetText(nf ? 31650 : 31628), {mix(5.0 / 12.0, 7.0 / 12.0)}));
        yy += 15;
        line(GetText(31629));
        yy += 15;
        line(FillNum(GetText(nf ? 31651 : 31630), {mix(1.0 / 6.0, 5.0 / 6.0)}));
        yy += 15;
        line(GetText(31631));
        yy += 15;
        line(FillNum(GetText(nf ? 31652 : 31632), {gInf}));
    }
}

} // namespace resultsheet
