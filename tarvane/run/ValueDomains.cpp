#include "tarvane/run/ValueDomains.h"

#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/WorkingFooting.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/PileModelRun.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/SeriesCharts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a value is, and so where it lies. Each domain has its message, which says why.
enum class Domain {
    LoadInclination, // a load's inclination from the vertical: -90° < δ < 90°
    FrictionAngle,   // 0 <= φ < 90°
    ColumnAngle,     // the granular material of stone columns: 0 < φ < 90°
    SlopeAngle,      // 0 <= β < 90°
    InterfaceAngle,  // a soil-structure friction angle: -90° < δ < 90°
    UnitWeight,      // >= 0
    VoidRatio,       // > 0
    Index,           // Cc, Cs, Cα: >= 0
    Consolidation,   // cv: >= 0
    LayerThickness,  // > 0
    Permeability,    // >= 0
    Rheological,     // 0 < α <= 1
    Cohesion,        // >= 0
    Degree,          // a degree of consolidation: 0 to 100 %
    ModulusRatio,    // a ratio the moduli are multiplied by: > 0
    Poisson,         // an elastic solid: -1 < ν <= 0.5
    SoilPoisson,     // a soil or a granular material: 0 <= ν < 0.5
    SeismicAngle,    // a purely frictional soil under an earthquake: 0 < φ < 90°
    SeismicCohesion, // a purely cohesive soil under an earthquake: cu > 0
    Gravity,         // > 0
    SeismicFactor,   // agR, γI, S: >= 0
    Pressuremeter,   // a limit pressure, a creep pressure or a pressuremeter modulus: > 0
    Penetration,     // a blow count, a dynamic or a cone resistance: >= 0
    SoilFactor,      // the factor of the soil between stone columns: > 0
    PlateModulus,    // the Young's modulus of a raft's plate: > 0
    PlainPressure,   // a limit pressure above a footing's base, which only a plain mean reads: >= 0
    CaseFactor,      // a lateral load case's factor on Ménard's reaction modulus: 0.5 <= f <= 6
};

bool Inside(Domain domain, double v)
{
    switch (domain) {
    case Domain::LoadInclination:
    case Domain::InterfaceAngle: return std::fabs(v) < 90.0;
    case Domain::FrictionAngle:
    case Domain::SlopeAngle: return v >= 0.0 && v < 90.0;
    case Domain::ColumnAngle:
    case Domain::SeismicAngle: return v > 0.0 && v < 90.0;
    case Domain::UnitWeight:
    case Domain::Index:
    case Domain::Consolidation:
    case Domain::Permeability:
    case Domain::Cohesion:
    case Domain::SeismicFactor:
    case Domain::Penetration:
    case Domain::PlainPressure: return v >= 0.0;
    case Domain::VoidRatio:
    case Domain::LayerThickness:
    case Domain::ModulusRatio:
    case Domain::SeismicCohesion:
    case Domain::Gravity:
    case Domain::Pressuremeter:
    case Domain::SoilFactor:
    case Domain::PlateModulus: return v > 0.0;
    case Domain::Rheological: return v > 0.0 && v <= 1.0;
    case Domain::CaseFactor: return v >= 0.5 && v <= 6.0;
    case Domain::Degree: return v >= 0.0 && v <= 100.0;
    case Domain::Poisson: return v > -1.0 && v <= 0.5;
    case Domain::SoilPoisson: return v >= 0.0 && v < 0.5;
    }
    return false;
}

// The message of a domain: "<window>, « <field> » vaut <value> : <why>".
int MessageOf(Domain domain)
{
    switch (domain) {
    case Domain::LoadInclination: return TextId(46410);
    case Domain::FrictionAngle: return TextId(46411);
    case Domain::ColumnAngle: return TextId(46412);
    case Domain::SlopeAngle: return TextId(46413);
    case Domain::InterfaceAngle: return TextId(46414);
    case Domain::UnitWeight: return TextId(46415);
    case Domain::VoidRatio: return TextId(46416);
    case Domain::Index: return TextId(46417);
    case Domain::Consolidation: return TextId(46418);
    case Domain::LayerThickness: return TextId(46419);
    case Domain::Permeability: return TextId(46420);
    case Domain::Rheological: return TextId(46421);
    case Domain::Cohesion: return TextId(46422);
    case Domain::Degree: return TextId(46423);
    case Domain::ModulusRatio: return TextId(46424);
    case Domain::CaseFactor: return TextId(49506);
    case Domain::Poisson: return TextId(45704);
    case Domain::SoilPoisson: return TextId(46426);
    case Domain::SeismicAngle: return TextId(46427);
    case Domain::SeismicCohesion: return TextId(46428);
    case Domain::Gravity: return TextId(46429);
    case Domain::SeismicFactor: return TextId(46430);
    case Domain::Pressuremeter: return TextId(46431);
    case Domain::Penetration: return TextId(46425);
    case Domain::SoilFactor: return TextId(46432);
    case Domain::PlateModulus: return TextId(47708);
    case Domain::PlainPressure: return TextId(47709);
    }
    return 0;
}

// Names of windows, fields and points, made into text only for the message of a refused value: a run
// checks every point of its soundings, a series and a probabilistic approach every run, and a value
// inside its domain costs a comparison.

// A text by id as a message names it: the field's label without its colon and unit, or the text itself.
struct TextName {
    int id = 0;
    bool caption = false;
    std::string operator()() const { return caption ? FieldCaption(id) : GetText(id); }
};

TextName Text(int id)
{
    return {id, false};
}

TextName Caption(int id)
{
    return {id, true};
}

// "<window>, <part>".
template <typename Window, typename Inner>
auto Part(const Window& window, const Inner& part)
{
    return [window, part] { return window() + ", " + part(); };
}

// A point of a sounding, as its messages name it: its number and its depth.
auto PointOf(const CValPressio& s, int k)
{
    return [&s, k] { return FormatText(46403, k + 1, s.vProfondeur[static_cast<std::size_t>(k)]); };
}

// The values the calculation reads, each checked against its domain as it is met: the first outside it
// is shown, named by its window and field, and the check then fails. With a focus, only the value of one
// point of one sounding is looked at (a run that moved it alone from a project that passed the checks).
class Values {
public:
    explicit Values(const SoundingValue* focus) : focus_(focus) {}

    // A value of the project's data that no sounding point holds.
    template <typename Window, typename Field>
    void Add(double value, const Window& window, const Field& field, Domain domain)
    {
        if (focus_ == nullptr)
            Check(value, window, field, domain);
    }

    // The value of column `column` (1 to 6) at point k of the sounding s.
    template <typename Window, typename Field>
    void AddPoint(const CValPressio& s, int k, int column, const Window& window, const Field& field, Domain domain)
    {
        if (focus_ == nullptr || (focus_->sounding == &s && focus_->point == k && focus_->column == column))
            Check(s.GetValueAtPoint(k, column), window, field, domain);
    }

    // The points of s to look at from `first`: every one, or only the point of the focus.
    std::pair<int, int> Points(const CValPressio& s) const
    {
        if (focus_ == nullptr)
            return {0, s.Count()};
        if (focus_->sounding != &s || focus_->point < 0 || focus_->point >= s.Count())
            return {0, 0};
        return {focus_->point, focus_->point + 1};
    }

    // Whether column `column` of s is looked at: always, or when it is the focus's.
    bool Wants(const CValPressio& s, int column) const
    {
        return focus_ == nullptr || (focus_->sounding == &s && focus_->column == column);
    }

    // Whether the values that no sounding point holds are looked at.
    bool WholeProject() const { return focus_ == nullptr; }

    bool Refused() const { return refused_; }

private:
    template <typename Window, typename Field>
    void Check(double value, const Window& window, const Field& field, Domain domain)
    {
        if (refused_ || Inside(domain, value))
            return;
        refused_ = true;
        const int id = MessageOf(domain);
        ShowCalcWarning(id, FormatText(id, window().c_str(), field().c_str(), value));
    }

    const SoundingValue* focus_ = nullptr;
    bool refused_ = false;
};

// The points of a sounding that a mean or an interpolation over [top, bottom] reads: those inside, the
// last one above `top` and the first one below `bottom` (the ends are interpolated from them), and the
// first two when `top` lies above the first point (the line is carried up from them). `first` > `last`
// when there is none.
struct PointSpan {
    int first = 0;
    int last = -1;
};

PointSpan PointsRead(const CValPressio& s, double top, double bottom)
{
    const int n = s.Count();
    if (n == 0 || top > bottom)
        return {};
    const auto z = s.vProfondeur.begin();
    // The last point at or above `top`, and the first at or below `bottom`.
    int first = static_cast<int>(std::upper_bound(z, z + n, top) - z) - 1;
    int last = static_cast<int>(std::lower_bound(z, z + n, bottom) - z);
    if (first < 0) {
        first = 0;
        last = std::max(last, std::min(1, n - 1));
    }
    return {first, std::min(last, n - 1)};
}

// A value column of a sounding: where it is (1 to 6), how its dialog names it, and its domain.
struct Column {
    int column;
    TextName caption;
    Domain domain;
};

constexpr double kWholeSounding = std::numeric_limits<double>::infinity();

// The values of `columns` at every point of `s` that the methods read over [top, bottom].
template <typename Window>
void AddPointValues(const CValPressio& s, double top, double bottom, const Window& window,
                    const std::vector<Column>& columns, Values& out)
{
    const auto [first, last] = out.Points(s);
    const PointSpan span = PointsRead(s, top, bottom);
    for (int k = std::max(first, span.first); k < last && k <= span.last; ++k)
        for (const Column& c : columns)
            out.AddPoint(s, k, c.column, Part(window, PointOf(s, k)), c.caption, c.domain);
}

// The values of `columns` at every point of `s` that the methods read down to `depth` (every point for
// kWholeSounding): those above it, and the first one below, which the values at `depth` are interpolated
// from.
template <typename Window>
void AddPointValues(const CValPressio& s, double depth, const Window& window, const std::vector<Column>& columns,
                    Values& out)
{
    AddPointValues(s, -std::numeric_limits<double>::infinity(), depth, window, columns, out);
}

// The largest value a series gives the parameter `code`, or `value` when no series varies it.
double SeriesLargest(const CConfigSortie& c, int code, double value)
{
    if (c.RunCalcKind() != 1)
        return value;
    if (c.nSeriesParam1 == code)
        value = std::max({value, c.dSeriesMin1, c.dSeriesMax1});
    if (c.bSeriesParam2 && c.nSeriesParam2 == code)
        value = std::max({value, c.dSeriesMin2, c.dSeriesMax2});
    return value;
}

// The depth below which a footing's methods read nothing: `widths` times its width below its base, for
// the largest width and the deepest base of a series.
double FootingReach(const CFondation& f, const CConfigSortie& c, double widths)
{
    // A series on the embedment moves the base with it from the project's own embedment.
    const double base =
        std::max(SeriesLargest(c, kSeriesParamBase, f.dProfondeurBase),
                 f.dProfondeurBase + SeriesLargest(c, kSeriesParamD, f.dHauteurEncastrement) - f.dHauteurEncastrement);
    return base + widths * SeriesLargest(c, kSeriesParamB, std::max(f.dB, 0.0));
}

// The Ménard settlement of a footing, which reads α.
bool MenardSettlement(const CConfigSortie& c)
{
    return c.bTassSemPressioFasc62;
}

// The smallest value a series gives the parameter `code`, or `value` when no series varies it.
double SeriesSmallest(const CConfigSortie& c, int code, double value)
{
    if (c.RunCalcKind() != 1)
        return value;
    if (c.nSeriesParam1 == code)
        value = std::min({value, c.dSeriesMin1, c.dSeriesMax1});
    if (c.bSeriesParam2 && c.nSeriesParam2 == code)
        value = std::min({value, c.dSeriesMin2, c.dSeriesMax2});
    return value;
}

// The shallowest base of a footing over a series: every method reads the sounding from there down (the
// limit pressures above it enter only the equivalent embedment, as a plain mean).
double FootingTop(const CFondation& f, const CConfigSortie& c)
{
    // A series on the embedment moves the base with it from the project's own embedment.
    return std::min(SeriesSmallest(c, kSeriesParamBase, f.dProfondeurBase),
                    f.dProfondeurBase + SeriesSmallest(c, kSeriesParamD, f.dHauteurEncastrement) -
                        f.dHauteurEncastrement);
}

// The deepest point the equivalent limit pressures read: 1.5 B below the base (Fascicule 62, DTU 13.2 and
// NF P 94-261 alike, the compressed or influence width being at most B), above the depth limit of the
// averages when there is one.
double LimitPressureReach(const CFondation& f, const CDonneesGenerales& g, const CConfigSortie& c)
{
    const double bottom = FootingReach(f, c, 1.5);
    return g.bLimiterProfMoyennes ? std::min(bottom, g.dProfLimiteMoyennes) : bottom;
}

// The widths a pressuremeter footing settles with, case by case: the compressed width of the Ménard block,
// the effective width of NF P 94-261 and of elasticity, as the bearing step gives them. A case the run
// refuses (no downward load, an eccentricity reaching half the base) adds nothing.
std::vector<double> SettlementWidths(const CFondation& footing, const CConfigSortie& c)
{
    CFondation f(footing);
    if (PrepareWorkingFooting(f))
        return {f.dB};
    std::vector<double> widths;
    CCalcul calcul;
    const double along = f.nForme == 1 ? f.dL : f.dB;
    for (int i = 0; i < static_cast<int>(f.vCharge.size()); ++i) {
        CResultanteCharge a;
        f.ComputeLoadResultant(c.g_standard, i, a);
        // Only a square or a rectangle is refused for its eccentricity along L: a circle and a strip
        // compute whatever it is.
        const bool alongL = (f.nForme == 0 || f.nForme == 1) && !(std::fabs(a.dEL) < along / 2.0);
        if (!(a.dV > 0.0) || !(std::fabs(a.dEB) < f.dB / 2.0) || alongL)
            continue;
        double q = 0.0, qMin = 0.0, qMax = 0.0, area = 0.0, areaEffective = 0.0, length = 0.0;
        double compressed = 0.0, effective = 0.0;
        bool lifted = false;
        if (calcul.ComputeContactPressures(&q, &qMin, &qMax, &lifted, &compressed, f.nForme, f.dB, f.dL, a.dEB,
                                           a.dV) == 0)
            widths.push_back(compressed);
        if (calcul.ComputeBiaxialContactPressures(&q, &qMin, &qMax, &areaEffective, &area, &effective, &length,
                                                  c.nRefStressMethod, f.nForme, a.dV, f.dB, f.dL, a.dEB, a.dEL) == 0)
            widths.push_back(effective);
    }
    return widths;
}

// The deepest point the pressuremeter settlements read the moduli (and α) at: 8 B below the base (the
// sixteen layers of B/2 of Ménard's method, and elasticity) when the sounding reaches that deep, else 4 B,
// else 2.5 B, for each width a case settles with; a width below B may read deeper than B (8 B' where 8 B
// does not fit). A series moves the widths and a raft's plate gives its own: both read down to the last
// point.
double ModulusReach(const CFondation& f, const CDonneesGenerales& g, const CConfigSortie& c, const CValPressio& s,
                    bool raft)
{
    const double last = s.Count() > 0 ? s.vProfondeur[static_cast<std::size_t>(s.Count() - 1)] : 0.0;
    double reach = -std::numeric_limits<double>::infinity();
    if (raft || c.RunCalcKind() == 1) {
        reach = std::numeric_limits<double>::infinity();
    } else {
        const double d = f.dProfondeurBase;
        for (double b : SettlementWidths(f, c)) {
            double depth = d + 2.5 * b;
            for (double layers : {8.0, 4.0})
                if (d + layers * b <= last) {
                    depth = d + layers * b;
                    break;
                }
            reach = std::max(reach, depth);
        }
    }
    // A soft layer settles under its own moduli, from its top to its bottom.
    if (g.bCoucheMolle && MenardSettlement(c))
        reach = std::max(reach, g.dProfBasCoucheMolle);
    return reach;
}


// ----------------------------------------------------------------------------------------------
// Footings

// The inclination of each load case entered as a magnitude or as a pressure (the components give it
// from the forces, always within the domain), and the range of a series that varies it.
void AddLoadInclinations(const CFondation& f, const CConfigSortie& c, Values& out)
{
    if (f.bChargesSaisies && (f.nModeSaisieCharges == 1 || f.nModeSaisieCharges == 2)) {
        const int cases = std::min(f.GetLoadCaseCount(), static_cast<int>(f.vInclinaison.size()));
        for (int i = 0; i < cases; ++i)
            out.Add(f.vInclinaison[static_cast<std::size_t>(i)],
                    Part(Text(TextId(1390)), [i] { return FormatText(46401, i + 1); }), Caption(TextId(1382)),
                    Domain::LoadInclination);
    }
    if (c.RunCalcKind() != 1)
        return;
    const auto range = [&](int code, double from, double to) {
        if (code != kSeriesParamDelta)
            return;
        for (double value : {from, to})
            out.Add(value, Text(TextId(1600)), Text(code), Domain::LoadInclination);
    };
    range(c.nSeriesParam1, c.dSeriesMin1, c.dSeriesMax1);
    if (c.bSeriesParam2)
        range(c.nSeriesParam2, c.dSeriesMin2, c.dSeriesMax2);
}

// α where a Ménard settlement reads it as one value for every soil, and the range of a series on it.
void AddUniformAlpha(const CValPressio* sounding, const CConfigSortie& c, Values& out)
{
    if (sounding == nullptr || !sounding->bValeurUniforme)
        return;
    out.Add(sounding->dValeurUniforme, Text(TextId(2500)), Text(TextId(2504)), Domain::Rheological);
    if (c.RunCalcKind() != 1)
        return;
    const auto range = [&](int code, double from, double to) {
        if (code != kSeriesParamAlpha)
            return;
        for (double value : {from, to})
            out.Add(value, Text(TextId(1600)), Text(code), Domain::Rheological);
    };
    range(c.nSeriesParam1, c.dSeriesMin1, c.dSeriesMax1);
    if (c.bSeriesParam2)
        range(c.nSeriesParam2, c.dSeriesMin2, c.dSeriesMax2);
}

void AddFooting(const CFondation& f, const CDonneesGenerales& g, const CConfigSortie& c, int test, Values& out)
{
    const TextName project = Text(TextId(2140));
    const int standard = c.g_standard;
    const bool nf = standard == 10;
    AddLoadInclinations(f, c, out);
    // The weight of the soil over the base (q'0) and the initial stress below it (σ'v0), which the
    // settlements read (c-φ data give none).
    out.Add(g.dGammaApresTravaux, project, Caption(TextId(2147)), Domain::UnitWeight);
    if (test != 4)
        out.Add(g.dGammaAvantTravaux, project, Caption(TextId(2167)), Domain::UnitWeight);
    if (f.bTalus && (test == 0 || test == 1))
        out.Add(f.dAngleTalus, Text(TextId(1850)), Caption(TextId(1862)), Domain::SlopeAngle);
    // The pressuremeter values down to the depth their methods read below the base; the blow counts and
    // the dynamic resistances down to 2 B, where Meyerhof's mean stops.
    if (test == 0) {
        const CValPressio* s = CurrentSoundingOf(CurrentProject(), 0);
        // The bearing capacity reads Pl; E only the settlements do, and α all of them (the elastic
        // settlement's strain is α q / E).
        const bool alpha = MenardSettlement(c) || (f.bRadier && nf) || c.bTassSemPressioYoung;
        const bool modulus = alpha || c.bTassSemPressioYoung;
        if (s != nullptr) {
            // From the base: Ple* down to 1.5 B, the moduli down to the depth the settlements reach.
            const double top = FootingTop(f, c);
            AddPointValues(*s, top, LimitPressureReach(f, g, c), Text(TextId(2500)),
                           {{1, Caption(TextId(2510)), Domain::Pressuremeter}}, out);
            // Above the base the limit pressures enter the equivalent embedment De of Fascicule 62 and
            // NF P 94-261 as a plain mean, from d0 below the lower ground: 0 stands for a point without a
            // test, a negative pressure for none.
            const double deTop = std::max(0.0, f.dProfondeurBase - f.dHauteurEncastrement + g.dProfCalculDe);
            if ((standard == 3 || nf) && !g.bImposerDe && c.RunCalcKind() != 1 && deTop < f.dProfondeurBase)
                AddPointValues(*s, deTop, f.dProfondeurBase, Text(TextId(2500)),
                               {{1, Caption(TextId(2510)), Domain::PlainPressure}}, out);
            std::vector<Column> columns;
            if (modulus && out.Wants(*s, 2))
                columns.push_back({2, Caption(TextId(2511)), Domain::Pressuremeter});
            if (alpha && !s->bValeurUniforme && out.Wants(*s, 3))
                columns.push_back({3, Text(TextId(2503)), Domain::Rheological});
            if (!columns.empty()) {
                AddPointValues(*s, top, ModulusReach(f, g, c, *s, f.bRadier && nf), Text(TextId(2500)), columns,
                               out);
                // The moduli inside a soft layer are replaced by the line between the last point above its
                // top and the first point below its bottom, both read even when they lie at or beyond the
                // base or the reach of the settlements.
                if (g.bCoucheMolle && (MenardSettlement(c) || (f.bRadier && nf)))
                    AddPointValues(*s, std::nextafter(g.dProfHautCoucheMolle, -kWholeSounding),
                                   std::nextafter(g.dProfBasCoucheMolle, kWholeSounding), Text(TextId(2500)), columns,
                                   out);
            }
        }
        if (alpha)
            AddUniformAlpha(s, c, out);
        if (g.bModuleRechargement)
            out.Add(g.dRapportRechargement, project, Caption(TextId(2169)), Domain::ModulusRatio);
    }
    // The springs of the footing on an elastic half-space.
    if ((test == 0 && c.bTassSemPressioRaideur) || test == 1)
        out.Add(g.dPoissonSousFondation, project, Caption(TextId(2166)), Domain::Poisson);
    // The raft is a plate of stiffness Er h³ / 12 (1 - ν²).
    if (f.bRadier && nf && (test == 0 || test == 1) && c.RunCalcKind() == 0) {
        const TextName raft = Text(TextId(3140));
        out.Add(f.dPoissonRadier, raft, Caption(TextId(3151)), Domain::Poisson);
        // The plate's moduli, from the first to the last the curves step through.
        const TextName modulus = Caption(TextId(3142));
        const auto bound = [modulus](int id) { return [modulus, id] { return modulus() + " " + GetText(id); }; };
        if (f.bVarierModuleRadier) {
            out.Add(f.dModuleRadierMin, raft, bound(TextId(3143)), Domain::PlateModulus);
            out.Add(f.dModuleRadierMax, raft, bound(TextId(3144)), Domain::PlateModulus);
        } else {
            out.Add(f.dModuleRadierMin, raft, modulus, Domain::PlateModulus);
        }
    }
    // NF P 94-261: sliding on the soil under the footing, and the blend of its cohesive and frictional
    // inclination factors.
    if (nf && (test == 0 || test == 1)) {
        out.Add(g.dPhiSousFondation, project, Caption(TextId(2164)), Domain::FrictionAngle);
        out.Add(g.dCohesionSousFondation, project, Caption(TextId(2163)), Domain::Cohesion);
    }
    // The seismic cases of NF P 94-261 (situation 5): the bearing under the earthquake (EN 1998-5 Annex F)
    // divides by tan φ or by cu, and by g.
    bool seismic = false;
    if (nf && f.bChargesSaisies)
        for (int i = 0; i < f.GetLoadCaseCount() && i < static_cast<int>(f.vSituation.size()); ++i)
            seismic = seismic || f.vSituation[static_cast<std::size_t>(i)] == 5;
    if (seismic && (test == 0 || test == 1 || test == 4)) {
        const TextName window = Text(TextId(3120));
        if (g.bSolFrottantSismique)
            out.Add(g.dPhiSismique, window, Caption(TextId(3123)), Domain::SeismicAngle);
        else
            out.Add(g.dCuSismique, window, Caption(TextId(3124)), Domain::SeismicCohesion);
        out.Add(g.dDeltaSolStructure, window, Caption(TextId(3135)), Domain::InterfaceAngle);
        out.Add(g.dGravite, window, Caption(TextId(3125)), Domain::Gravity);
        out.Add(g.dAgr, window, Caption(TextId(3126)), Domain::SeismicFactor);
        out.Add(g.dGammaI, window, Caption(TextId(3127)), Domain::SeismicFactor);
        out.Add(g.dSSol, window, Caption(TextId(3130)), Domain::SeismicFactor);
    }
    if (test == 4) {
        // c and φ at the ground, the unit weight above the water table and, with one, below it.
        const CValPressio* s = CurrentSoundingOf(CurrentProject(), 4);
        if (s != nullptr && s->Count() > 0) {
            const TextName window = Text(TextId(2570));
            out.AddPoint(*s, 0, 1, window, Caption(TextId(2571)), Domain::Cohesion);
            out.AddPoint(*s, 0, 2, window, Caption(TextId(2572)), Domain::FrictionAngle);
            out.Add(s->dValeurUniforme, window, Caption(TextId(2573)), Domain::UnitWeight);
            if (g.bNappe)
                out.Add(s->dSecondeValeur, window, Caption(TextId(2581)), Domain::UnitWeight);
        }
    }
    if (test == 2) {
        const CValPressio* s = CurrentSoundingOf(CurrentProject(), 3);
        if (s != nullptr)
            AddPointValues(*s, FootingReach(f, c, 2.0), Text(TextId(2550)), {{1, Text(TextId(2551)), Domain::Penetration}},
                           out);
    }
    if (test == 3) {
        // The unit weight of the soil, which the c-φ runs of the dynamic penetrometer take.
        const CValPressio* s = CurrentSoundingOf(CurrentProject(), 2);
        if (s != nullptr && s->Count() > 0)
            out.AddPoint(*s, 0, 3, Text(TextId(2430)), Caption(TextId(2432)), Domain::UnitWeight);
        if (s != nullptr)
            AddPointValues(*s, FootingReach(f, c, 2.0), Text(TextId(2430)),
                           {{1, Caption(TextId(2431)), Domain::Penetration}}, out);
    }
}

// ----------------------------------------------------------------------------------------------
// Embankments

// The layers of the oedometric sounding: their thickness and weight give the stresses; the layers that
// are not draining settle by Cc, Cs and e0 and, over time, consolidate by cv (and their permeability
// where it is not computed) and creep by Cα.
void AddOedometricLayers(const CValOedo& s, const CConfigSortie& c, Values& out)
{
    const bool inTime = !c.vResultTimes.empty();
    for (int k = 0; k < s.Count(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto layer = Part(Text(TextId(2850)), [&s, k] {
            return FormatText(46402, k + 1, s.vsNomCouche[static_cast<std::size_t>(k)].c_str());
        });
        out.Add(s.vEpaisseur[i], layer, Caption(TextId(2853)), Domain::LayerThickness);
        out.Add(s.vGamma[i], layer, Caption(TextId(2883)), Domain::UnitWeight);
        if (s.vbDrainante[i])
            continue;
        out.Add(s.vE0[i], layer, Caption(TextId(2856)), Domain::VoidRatio);
        out.Add(s.vCc[i], layer, Caption(TextId(2855)), Domain::Index);
        out.Add(s.vCs[i], layer, Caption(TextId(2854)), Domain::Index);
        if (!inTime)
            continue;
        out.Add(s.vCv[i], layer, Caption(TextId(2857)), Domain::Consolidation);
        out.Add(s.vCa[i], layer, Caption(TextId(2858)), Domain::Index);
        if (!s.vbKAuto[i])
            out.Add(s.vK[i], layer, Caption(TextId(2889)), Domain::Permeability);
    }
}

// The degrees of consolidation the time stepping looks for: the targets given as a degree, and the start
// of the secondary settlement when it is one.
void AddConsolidationDegrees(const CConfigSortie& c, Values& out)
{
    if (c.vResultTimes.empty())
        return;
    const TextName window = Text(TextId(2950));
    for (std::size_t k = 0; k < c.vConsolidationTargets.size(); ++k) {
        const bool degree = k >= c.vConsolidationTargetKinds.size() || c.vConsolidationTargetKinds[k] != 0;
        if (degree)
            out.Add(c.vConsolidationTargets[k],
                    Part(Part(window, Text(TextId(2969))), [k] { return FormatText(46404, static_cast<int>(k) + 1); }),
                    Caption(TextId(2971)), Domain::Degree);
    }
    if (c.nSecondaryStartUnit == 0)
        out.Add(c.dSecondaryStart, window, Caption(TextId(2980)), Domain::Degree);
}

void AddEmbankment(const CRemblai& r, const CDonneesGenerales& g, const CConfigSortie& c, int test, Values& out)
{
    const TextName window = Text(TextId(2180));
    out.Add(r.dPoidsVolumique, window, Caption(TextId(2184)), Domain::UnitWeight);
    if (r.dEpaisseurPurge > 0.0)
        out.Add(r.dPoidsVolumiquePurge, window, Caption(TextId(2191)), Domain::UnitWeight);
    if (test == 0 && c.bTassRembPressioMenard) {
        const TextName project = Text(TextId(2140));
        out.Add(g.dGammaAvantTravaux, project, Caption(TextId(2167)), Domain::UnitWeight);
        if (g.bModuleRechargement)
            out.Add(g.dRapportRechargement, project, Caption(TextId(2169)), Domain::ModulusRatio);
        const CValPressio* s = CurrentSoundingOf(CurrentProject(), 0);
        if (s != nullptr && s->bValeurUniforme)
            out.Add(s->dValeurUniforme, Text(TextId(2500)), Text(TextId(2504)), Domain::Rheological);
    }
    if (test == 5) {
        const int index = CurrentProject().currentOedoSounding;
        if (index >= 0 && index < static_cast<int>(g_soundingsOedo.size()))
            AddOedometricLayers(g_soundingsOedo[static_cast<std::size_t>(index)], c, out);
        AddConsolidationDegrees(c, out);
    }
}

// ----------------------------------------------------------------------------------------------
// Deep foundations

// The depth a pile's bearing reads down to: Ple* or qce up to 3 a below the toe, a = max(0.5 m, B / 2).
double BelowToe(double toe, double width)
{
    return toe + 3.0 * std::max(0.5, width / 2.0);
}

// The limit pressures or cone resistances of the soundings a pile is computed on (each of its kind when
// the pile model runs them one by one), down to the depth its bearing reads.
void AddPileSoundings(const CFondationProf& p, const CConfigSortie& c, int test, Values& out)
{
    const int kind = test == 0 ? 5 : 6;
    const double toe = std::max(p.dProfBase, p.GetHeadDepth() + SeriesLargest(c, kSeriesParamL, p.dLongueur));
    const double depth = BelowToe(toe, SeriesLargest(c, kSeriesParamB, p.GetWidthAtDepth(p.dProfBase)));
    // The bearing reads Pl or qc; the soil's modulus only the load-settlement curve reads, which the checks
    // of the pile's stiffnesses look at.
    const std::vector<Column> columns{test == 0 ? Column{1, Caption(TextId(2510)), Domain::Pressuremeter}
                                                : Column{1, Caption(TextId(2441)), Domain::Penetration}};
    const TextName window = Text(test == 0 ? TextId(2500) : TextId(2440));
    if (IsPileModelMode()) {
        for (const CValPressio& s : g_DonneesGenerales.GetSoundings(kind))
            AddPointValues(s, depth, [&s, window] { return s.sNom.empty() ? window() : window() + ", " + s.sNom; },
                           columns, out);
    } else if (const CValPressio* s = CurrentSoundingOf(CurrentProject(), kind)) {
        AddPointValues(*s, depth, window, columns, out);
    }
}

// A slope beside laterally loaded piles reduces the reactions of the soil in front of them.
void AddPileSlope(bool slope, double angle, Values& out)
{
    if (slope)
        out.Add(angle, Text(TextId(1880)), Caption(TextId(1881)), Domain::SlopeAngle);
}

// The sounding of the laterally loaded piles (a single one or a group) down to the deepest reach of their
// toes: Pl, Pf, Em and α give the reaction curves along them.
void AddLateralSounding(double depth, Values& out)
{
    const CValPressio* s = CurrentSoundingOf(CurrentProject(), 10);
    if (s == nullptr)
        return;
    std::vector<Column> columns{{1, Caption(TextId(2510)), Domain::Pressuremeter},
                                {5, Caption(TextId(2512)), Domain::Pressuremeter},
                                {2, Caption(TextId(2511)), Domain::Pressuremeter}};
    if (!s->bValeurUniforme)
        columns.push_back({3, Text(TextId(2503)), Domain::Rheological});
    AddPointValues(*s, depth, Text(TextId(2500)), columns, out);
    if (s->bValeurUniforme)
        out.Add(s->dValeurUniforme, Text(TextId(2500)), Text(TextId(2504)), Domain::Rheological);
}

// The coefficient f of each load case of laterally loaded piles multiplies Ménard's reaction modulus
// Es by f / 2: the load's duration sets 1 (the long-term half of Es), 2 (Es) or 6 (three times Es, the
// briefest loads). Half the long-term factor is left for a reduction of one's own (cyclic loads); past
// the seismic factor no rule of Ménard's goes. A factor near 0 leaves the soil holding nothing and
// moves the piles kilometres; a large one makes the soil a wall.
void AddCaseCoefficients(const std::vector<double>& coefficients, int cases, int window, Values& out)
{
    for (int i = 0; i < cases && i < static_cast<int>(coefficients.size()); ++i)
        out.Add(coefficients[static_cast<std::size_t>(i)], Part(Text(window), [i] { return FormatText(46401, i + 1); }),
                Text(TextId(1348)), Domain::CaseFactor);
}

void AddPileGroup(const CGroupePieux& group, Values& out)
{
    AddCaseCoefficients(group.vdValeurCas, group.GetLoadCaseCount(), TextId(1310), out);
    double depth = 0.0;
    for (int k = 0; k < group.nNbPieux && k < static_cast<int>(group.vPieux.size()); ++k) {
        const CFondationProf& pile = group.vPieux[static_cast<std::size_t>(k)];
        depth = std::max(depth, BelowToe(group.dProfondeurBase + pile.dLongueur, pile.dB));
    }
    AddLateralSounding(depth, out);
    AddPileSlope(group.bTalus, group.dAngleTalus, out);
}

void AddPile(const CFondationProf& p, const CDonneesGenerales& g, const CConfigSortie& c, int test, Values& out)
{
    const TextName window = Text(TextId(1720));
    if (test == 0 || test == 1)
        AddPileSoundings(p, c, test, out);
    // The weights of the soil layers that drag the pile down.
    if (p.bFrottementNegatif && p.nSolsCourant >= 0 &&
        p.nSolsCourant < static_cast<int>(p.vSolsFrottementNegatif.size())) {
        const CSolsFn& sols = p.vSolsFrottementNegatif[static_cast<std::size_t>(p.nSolsCourant)];
        for (int k = 0; k < sols.Count(); ++k)
            out.Add(sols.dGamma[k],
                    Part(Text(TextId(1900)), [k] { return FieldCaption(TextId(1901)) + " " + std::to_string(k + 1); }),
                    Caption(TextId(1904)), Domain::UnitWeight);
    }
    // The soil cone pulled out with a pile in tension.
    if (c.g_standard == 10 && g.bLimiterFrottementTraction) {
        out.Add(g.dPhiCoucheSup, window, Caption(TextId(1834)), Domain::FrictionAngle);
        out.Add(g.dCohesionCoucheSup, window, Caption(TextId(1833)), Domain::Cohesion);
        out.Add(g.dGammaDejaugeCoucheSup, window, Caption(TextId(1835)), Domain::UnitWeight);
    }
    if (test == 4) {
        if (const CValPressio* s = CurrentSoundingOf(CurrentProject(), 9))
            AddPointValues(*s, p.dProfBase, Text(TextId(2570)),
                           {{1, Caption(TextId(2571)), Domain::Cohesion}, {2, Caption(TextId(2572)), Domain::FrictionAngle}},
                           out);
    }
}

// α of every point of a sounding that the calculation reads (column `column`), or its value for every
// soil.
void AddSoundingAlpha(const CValPressio& s, int column, Values& out)
{
    if (s.bValeurUniforme) {
        out.Add(s.dValeurUniforme, Text(TextId(2500)), Text(TextId(2504)), Domain::Rheological);
        return;
    }
    AddPointValues(s, kWholeSounding, Text(TextId(2500)), {{column, Text(TextId(2503)), Domain::Rheological}}, out);
}

void AddStoneColumns(const CColonneBallastees& columns, Values& out)
{
    const TextName window = Text(TextId(1500));
    out.Add(columns.dAngleFrottement, window, Caption(TextId(1507)), Domain::ColumnAngle);
    out.Add(columns.dCoefPoisson, window, Caption(TextId(1508)), Domain::SoilPoisson);
    // αc multiplies the column material's modulus in the improved soil and gives the columns' share of
    // its α, which the Ménard settlement of the treated soil reads: the bearing and the settlement both
    // build that soil.
    out.Add(columns.dCoefRheologique, window, Caption(TextId(1521)), Domain::Rheological);
    // The weight of the soil, which gives the stresses along the columns.
    // Every point of the sounding: the columns' calculation takes the logarithm of Pl, divides by Em and
    // α, and weighs the soil.
    const CValPressio* s = CurrentSoundingOf(CurrentProject(), 7);
    if (s == nullptr)
        return;
    AddPointValues(*s, kWholeSounding, Text(TextId(2500)),
                   {{1, Caption(TextId(2510)), Domain::Pressuremeter},
                    {2, Caption(TextId(2511)), Domain::Pressuremeter},
                    {4, Caption(TextId(2508)), Domain::UnitWeight},
                    {6, Text(TextId(2509)), Domain::SoilFactor}},
                   out);
    AddSoundingAlpha(*s, 3, out);
}

void AddInclusions(const CInclusionRigide& inclusion, Values& out)
{
    // The platform over the heads bears as a soil of its own.
    const auto platform = Part(Text(TextId(1720)), Text(TextId(3243)));
    out.Add(inclusion.dGammaMatelas, platform, Caption(TextId(3245)), Domain::UnitWeight);
    out.Add(inclusion.dCohesionMatelas, platform, Caption(TextId(3257)), Domain::Cohesion);
    out.Add(inclusion.dPhiMatelas, platform, Caption(TextId(3258)), Domain::FrictionAngle);
    // Every point gives the soil column its weight, and its oedometric modulus from Em, α and ν.
    const CValPressio* s = CurrentSoundingOf(CurrentProject(), 8);
    if (s == nullptr)
        return;
    AddPointValues(*s, kWholeSounding, Text(TextId(2500)),
                   {{2, Caption(TextId(2511)), Domain::Pressuremeter},
                    {5, Caption(TextId(2508)), Domain::UnitWeight},
                    {6, Text(TextId(37431)), Domain::SoilPoisson}},
                   out);
    AddSoundingAlpha(*s, 4, out);
}

// The oedometric settlement takes the logarithm of the final over the initial effective vertical stress
// (and divides by it): that stress must be above zero all through each compressible layer below the
// ground. A layer where it is not (a unit weight of 0 at the top, lighter than water below the water
// table) is named with its unit weight and the depth, before a settlement that is no number.
bool OedometricStressesArePositive(const CValOedo& s)
{
    const double water = s.bNappe ? std::max(s.dProfNappe, 0.0) : std::numeric_limits<double>::infinity();
    double total = 0.0; // kPa, at the top of the layer
    double top = 0.0;
    for (int k = 0; k < s.Count(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double gamma = s.vGamma[i];
        const double bottom = top + s.vEpaisseur[i];
        if (!s.vbDrainante[i]) {
            // The stress is linear between the top, the water table and the bottom: its least value is at
            // one of them.
            for (double z : {top, std::clamp(water, top, bottom), bottom}) {
                if (z <= 0.0)
                    continue;
                const double stress = total + gamma * (z - top) - (z > water ? GAMMA_W * (z - water) : 0.0);
                if (stress > 0.0)
                    continue;
                const std::string layer =
                    GetText(TextId(2850)) + ", " + FormatText(46402, k + 1, s.vsNomCouche[i].c_str());
                ShowCalcWarning(47700, FormatText(47700, layer.c_str(), FieldCaption(TextId(2883)).c_str(), gamma, z,
                                                  stress));
                return false;
            }
        }
        total += gamma * (bottom - top);
        top = bottom;
    }
    return true;
}

bool CheckValues(const SoundingValue* focus)
{
    const CConfigSortie& c = g_ConfigSortie;
    const int module = g_calcModule;
    const int test = c.g_testKind;
    const int structure = c.g_foundationKind;
    Values values(focus);
    if (module == 0 && structure == 0)
        AddFooting(g_Fondation, g_DonneesGenerales, c, test, values);
    else if (module == 0 && structure == 1)
        AddEmbankment(g_Remblai, g_DonneesGenerales, c, test, values);
    else if (module == 1 && structure == 3)
        AddPile(g_FondationProf, g_DonneesGenerales, c, test, values);
    else if (module == 1 && structure == 2)
        AddStoneColumns(g_ColonneBallastees, values);
    else if (module == 1 && structure == 4)
        AddInclusions(g_InclusionRigide, values);
    else if (module == 1 && structure == 5)
        AddPileGroup(g_GroupePieux, values);
    else if (module == 1 && structure == 6) {
        const CFondationProf& p = g_FondationProf;
        AddCaseCoefficients(p.vCoefCas, p.GetLoadCaseCount(), TextId(1350), values);
        AddLateralSounding(BelowToe(p.dProfBase, p.GetWidthAtDepth(p.dProfBase)), values);
        AddPileSlope(p.bTalus, p.dAngleTalus, values);
    }
    if (values.Refused())
        return false;
    if (values.WholeProject() && module == 0 && structure == 1 && test == 5) {
        const int index = CurrentProject().currentOedoSounding;
        if (index >= 0 && index < static_cast<int>(g_soundingsOedo.size()) &&
            !OedometricStressesArePositive(g_soundingsOedo[static_cast<std::size_t>(index)]))
            return false;
    }
    return true;
}

} // namespace

bool CheckValueDomains()
{
    return CheckValues(nullptr);
}

bool CheckValueDomains(const SoundingValue& only)
{
    return CheckValues(&only);
}
