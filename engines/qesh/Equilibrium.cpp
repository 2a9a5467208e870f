#include "engines/qesh/Equilibrium.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>

#include "engines/qesh/BeamColumn.h"
#include "engines/qesh/CurvePairs.h"
#include "platform/core/NumberText.h"

namespace qesh {

namespace {

std::size_t I(int station) { return static_cast<std::size_t>(Index(station)); }

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// dQ/dW of a curve beyond its last point (up) or before its first (down).
double EndSlope(const Curve& c, bool up)
{
    const std::size_t n = c.w.size();
    const std::size_t k = up ? n - 1 : 1;
    const double width = c.w[k] - c.w[k - 1];
    if (!(width > 0.0)) return 0.0;
    return (c.q[k] - c.q[k - 1]) / width;
}

}  // namespace

bool StationSupports::builtFor(const DeckState& state) const
{
    if (stations_ != state.constants.increments + 1 || built_.size() != state.curves.size() || state.curveCards <= 0)
        return false;
    for (std::size_t c = 0; c < built_.size(); ++c) {
        const Curve& curve = state.curves[c];
        if (!(built_[c] == Span{curve.from, curve.to, curve.ref})) return false;
    }
    return true;
}

void StationSupports::Build(DeckState& state)
{
    curves_ = &state.curves;
    if (builtFor(state)) {
        // The problems of a deck, and the decks of a run, often act on the same stations.
        starts_.assign(state.curves.size(), 1);
        return;
    }
    built_.clear();
    stations_ = state.constants.increments + 1;
    offsets_.assign(static_cast<std::size_t>(stations_) + 1, 0);
    visits_.clear();
    starts_.assign(state.curves.size(), 1);
    if (state.curveCards <= 0) return;
    // Counted, then placed station by station, in the order of the iteration's visits.
    auto inside = [&](int st) { return st >= 0 && st < stations_; };
    VisitCurveStations(state.curves, [&](std::size_t, std::size_t, int st, double, double) {
        if (inside(st)) ++offsets_[static_cast<std::size_t>(st) + 1];
    });
    for (std::size_t s = 1; s < offsets_.size(); ++s) offsets_[s] += offsets_[s - 1];
    visits_.resize(offsets_.back());
    next_.assign(offsets_.begin(), offsets_.end() - 1);
    VisitCurveStations(state.curves, [&](std::size_t first, std::size_t second, int st, double weight, double fraction) {
        if (!inside(st)) return;
        visits_[next_[static_cast<std::size_t>(st)]++] = {first, second, weight, fraction};
    });
    for (const Curve& c : state.curves) built_.push_back({c.from, c.to, c.ref});
}

double StationSupports::SegmentTerms(std::size_t curve, const CurveSegment& seg, double w) const
{
    // q0 = Q(k-1) + W(k-1) s, then q0 - s w, with k the point the search found last.
    const Curve& c = (*curves_)[curve];
    const std::size_t k = std::min(starts_[curve], c.w.size() - 1);
    return std::fabs(c.q[k - 1]) + std::fabs(c.w[k - 1] * seg.s) + std::fabs(seg.s * w);
}

double StationSupports::Force(int station, double w, double* terms, double* stiffness) const
{
    if (terms != nullptr) *terms = 0.0;
    if (stiffness != nullptr) *stiffness = 0.0;
    if (station < 0 || station >= stations_) return 0.0;
    double force = 0.0;
    for (std::size_t v = Begin(station); v < End(station); ++v) {
        const Visit& visit = visits_[v];
        double t1 = 0.0, t2 = 0.0;
        bool off = false;
        const CurveSegment s1 = EvaluateCurve((*curves_)[visit.first], w, off, starts_[visit.first]);
        const CurveSegment s2 =
            visit.second == visit.first ? s1 : EvaluateCurve((*curves_)[visit.second], w, off, starts_[visit.second]);
        const double q1 = s1.q0 - s1.s * w;
        const double q2 = s2.q0 - s2.s * w;
        if (terms != nullptr) {
            t1 = SegmentTerms(visit.first, s1, w);
            t2 = visit.second == visit.first ? t1 : SegmentTerms(visit.second, s2, w);
        }
        force += visit.weight * (q1 + (q2 - q1) * visit.fraction);
        if (terms != nullptr) *terms += std::fabs(visit.weight) * (t1 + (t2 - t1) * visit.fraction);
        if (stiffness != nullptr) *stiffness += visit.weight * (s1.s + (s2.s - s1.s) * visit.fraction);
    }
    return force;
}

double StationSupports::CurveGap(std::size_t curve, double from, double at) const
{
    const Curve& c = (*curves_)[curve];
    const std::size_t last = c.w.size() - 1;
    bool off = false;
    std::size_t k = starts_[curve];
    const CurveSegment was = EvaluateCurve(c, from, off, k);
    const std::size_t segmentWas = std::min(k, last);
    const CurveSegment is = EvaluateCurve(c, at, off, starts_[curve]);
    if (std::min(starts_[curve], last) == segmentWas) return 0.0;
    return (is.q0 - is.s * at) - (was.q0 - was.s * at);
}

double StationSupports::LinearisationGap(int station, double from, double at) const
{
    if (station < 0 || station >= stations_) return 0.0;
    double gap = 0.0;
    for (std::size_t v = Begin(station); v < End(station); ++v) {
        const Visit& visit = visits_[v];
        const double g1 = CurveGap(visit.first, from, at);
        const double g2 = visit.second == visit.first ? g1 : CurveGap(visit.second, from, at);
        gap += visit.weight * (g1 + (g2 - g1) * visit.fraction);
    }
    return gap;
}

void StationSupports::Range(int station, double& least, double& greatest) const
{
    least = greatest = 0.0;
    if (!Any(station)) return;
    // Piecewise linear in w: its extremes are at the points of its curves, unless a segment at an
    // end goes on rising or falling.
    double up = 0.0, down = 0.0;  // dQ/dW beyond every last point, before every first one
    thread_local std::vector<double> points;
    points.clear();
    for (std::size_t v = Begin(station); v < End(station); ++v) {
        const Visit& visit = visits_[v];
        const Curve& first = (*curves_)[visit.first];
        const Curve& second = (*curves_)[visit.second];
        const double f = visit.fraction;
        up += visit.weight * ((1.0 - f) * EndSlope(first, true) + f * EndSlope(second, true));
        down += visit.weight * ((1.0 - f) * EndSlope(first, false) + f * EndSlope(second, false));
        AppendPoints(visit, points);
    }
    least = kInfinity;
    greatest = -kInfinity;
    for (double w : points) {
        const double q = Force(station, w);
        least = std::min(least, q);
        greatest = std::max(greatest, q);
    }
    if (up > 0.0 || down < 0.0) greatest = kInfinity;
    if (up < 0.0 || down > 0.0) least = -kInfinity;
}

void StationSupports::AppendPoints(const Visit& visit, std::vector<double>& points) const
{
    const Curve& first = (*curves_)[visit.first];
    const Curve& second = (*curves_)[visit.second];
    points.insert(points.end(), first.w.begin(), first.w.end());
    // Blended curves written on the same deflections give their points once.
    if (visit.second != visit.first && second.w != first.w) points.insert(points.end(), second.w.begin(), second.w.end());
}

double StationSupports::Stiffest(int station) const
{
    if (!Any(station)) return 0.0;
    // Piecewise constant in w between the points of the station's curves: read between each two of
    // them, and beyond the first and the last.
    thread_local std::vector<double> points;
    points.clear();
    for (std::size_t v = Begin(station); v < End(station); ++v) AppendPoints(visits_[v], points);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    double stiffest = -kInfinity;
    auto at = [&](double w) {
        double stiffness = 0.0;
        Force(station, w, nullptr, &stiffness);
        stiffest = std::max(stiffest, stiffness);
    };
    at(points.front() - (1.0 + std::fabs(points.front())));
    at(points.back() + (1.0 + std::fabs(points.back())));
    for (std::size_t k = 1; k < points.size(); ++k) at(0.5 * (points[k - 1] + points[k]));
    return stiffest;
}

double ForceLeft(const DeckState& state, const StationSupports& supports, int st, double* weight)
{
    const double h = state.constants.h;
    const double h3 = h * h * h;
    const BeamRow row = RowOf(state, st);
    const double f = row.f;
    const double beam = BeamTerms(state, row, st, state.w.data() + Index(-3), weight);
    const double support = h3 * supports.Force(st, state.w[I(st)]);
    if (weight) *weight += std::fabs(f) + std::fabs(support);
    return beam - f - support;
}

double LargestForceLeft(const DeckState& state, const StationSupports& supports)
{
    const int N = state.constants.increments;
    const double h = state.constants.h;
    auto code = [&](int st) { return st < -1 || st > N + 1 ? 0 : state.codes[I(st)]; };
    double largest = 0.0;
    for (int st = -1; st <= N + 1; ++st) {
        double left = 0.0;
        if (code(st) == kFree)
            left = ForceLeft(state, supports, st);
        else if (code(st) == kSlopeFirst && code(st + 2) == kSlopeLast)
            left = ForceLeft(state, supports, st) + ForceLeft(state, supports, st + 2);
        if (!(std::fabs(left) <= largest)) largest = std::fabs(left);
    }
    return largest / (h * h * h);
}

namespace {

// The ways stations move under conditions that each tie a few of them (sum of coef x(slot) = 0,
// the slots beyond 0 to count - 1 standing still): the parts of the stations that the conditions
// join, and in each the ways it moves, every station's deflection a linear form of a few free
// parameters. Station by station within a part: one that a condition ending there fixes takes its
// form from the stations before; one that none fixes is a new way of moving; a further condition
// ending there removes a way.
class TiedWays {
public:
    static constexpr std::size_t kMost = 8;  // ways of one part looked at
    using Form = std::array<double, kMost>;

    void Reset(int count)
    {
        count_ = count;
        conditions_.clear();
        parent_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) parent_[static_cast<std::size_t>(i)] = i;
    }

    void Tie(std::initializer_list<std::pair<int, double>> terms)
    {
        Condition c;
        for (const auto& [slot, coef] : terms) {
            if (slot < 0 || slot >= count_) continue;
            c.slot[static_cast<std::size_t>(c.count)] = slot;
            c.coef[static_cast<std::size_t>(c.count)] = coef;
            ++c.count;
        }
        if (c.count == 0) return;
        for (int m = 1; m < c.count; ++m) {
            const int a = Root(c.slot[0]);
            const int b = Root(c.slot[static_cast<std::size_t>(m)]);
            if (a != b) parent_[static_cast<std::size_t>(b)] = a;
        }
        conditions_.push_back(c);
    }

    // onPart(members, live, beyond): the slots of each part in order, its ways (live[w] for the
    // parameters w still free; FormOf(slot)[w] the deflection of a slot in way w), and whether it
    // moves in more ways than are looked at (its forms then incomplete).
    template <typename OnPart>
    void Solve(OnPart onPart)
    {
        const auto count = static_cast<std::size_t>(count_);
        // The conditions in the order of their highest slot, each slot's in the order they came.
        start_.assign(count + 1, 0);
        for (const Condition& c : conditions_) ++start_[static_cast<std::size_t>(Highest(c)) + 1];
        for (std::size_t i = 1; i <= count; ++i) start_[i] += start_[i - 1];
        next_.assign(start_.begin(), start_.end() - 1);
        sorted_.resize(conditions_.size());
        for (const Condition& c : conditions_) sorted_[next_[static_cast<std::size_t>(Highest(c))]++] = c;
        // The slots of each part, in order.
        memberStart_.assign(count + 1, 0);
        for (int i = 0; i < count_; ++i) ++memberStart_[static_cast<std::size_t>(Root(i)) + 1];
        for (std::size_t i = 1; i <= count; ++i) memberStart_[i] += memberStart_[i - 1];
        order_.resize(count);
        next_.assign(memberStart_.begin(), memberStart_.end() - 1);
        for (int i = 0; i < count_; ++i) order_[next_[static_cast<std::size_t>(Root(i))]++] = i;

        forms_.assign(count, Form{});
        defined_.assign(count, 0);
        for (std::size_t root = 0; root < count; ++root) {
            if (memberStart_[root] == memberStart_[root + 1]) continue;
            const int* first = order_.data() + memberStart_[root];
            const int* last = order_.data() + memberStart_[root + 1];
            std::array<char, kMost> live{};
            bool beyond = false;
            for (const int* p = first; p != last && !beyond; ++p) {
                const auto i = static_cast<std::size_t>(*p);
                for (std::size_t n = start_[i]; n < start_[i + 1]; ++n) Apply(sorted_[n], *p, first, live);
                if (defined_[i]) continue;
                std::size_t w = 0;
                while (w < kMost && live[w]) ++w;
                if (w == kMost) {
                    beyond = true;
                    break;
                }
                forms_[i] = Form{};
                forms_[i][w] = 1.0;
                live[w] = 1;
                defined_[i] = 1;
            }
            onPart(first, last, live, beyond);
        }
    }

    const Form& FormOf(int slot) const { return forms_[static_cast<std::size_t>(slot)]; }

private:
    struct Condition {
        int count = 0;
        std::array<int, 3> slot{};
        std::array<double, 3> coef{};
    };
    static int Highest(const Condition& c) { return *std::max_element(c.slot.begin(), c.slot.begin() + c.count); }
    int Root(int i)
    {
        while (parent_[static_cast<std::size_t>(i)] != i) {
            parent_[static_cast<std::size_t>(i)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(i)])];
            i = parent_[static_cast<std::size_t>(i)];
        }
        return i;
    }
    // A condition ending at slot i (the part's slots from `first` on): it fixes i, or removes a way.
    void Apply(const Condition& c, int i, const int* first, std::array<char, kMost>& live)
    {
        const auto ui = static_cast<std::size_t>(i);
        if (!defined_[ui]) {
            Form f{};
            double own = 0.0;
            for (int m = 0; m < c.count; ++m) {
                const int at = c.slot[static_cast<std::size_t>(m)];
                const double coef = c.coef[static_cast<std::size_t>(m)];
                if (at == i) {
                    own += coef;
                    continue;
                }
                for (std::size_t w = 0; w < kMost; ++w) f[w] -= coef * forms_[static_cast<std::size_t>(at)][w];
            }
            for (double& x : f) x /= own;
            forms_[ui] = f;
            defined_[ui] = 1;
            return;
        }
        Form e{};
        double weight = 0.0;
        for (int m = 0; m < c.count; ++m) {
            const Form& f = forms_[static_cast<std::size_t>(c.slot[static_cast<std::size_t>(m)])];
            const double coef = c.coef[static_cast<std::size_t>(m)];
            for (std::size_t w = 0; w < kMost; ++w) {
                e[w] += coef * f[w];
                weight += std::fabs(coef * f[w]);
            }
        }
        std::size_t pivot = kMost;
        double size = 0.0;
        for (std::size_t w = 0; w < kMost; ++w)
            if (live[w] && std::fabs(e[w]) > size) size = std::fabs(e[w]), pivot = w;
        if (pivot == kMost || size <= 1e-10 * weight) return;  // already met
        // Way `pivot` = -(sum of the others) / e[pivot], put in every slot of the part so far.
        for (const int* p = first; *p <= i; ++p) {
            Form& f = forms_[static_cast<std::size_t>(*p)];
            if (f[pivot] == 0.0) continue;
            const double r = f[pivot] / e[pivot];
            for (std::size_t w = 0; w < kMost; ++w)
                if (w != pivot) f[w] -= r * e[w];
            f[pivot] = 0.0;
        }
        live[pivot] = 0;
    }

    int count_ = 0;
    std::vector<Condition> conditions_, sorted_;
    std::vector<int> parent_, order_;
    std::vector<std::size_t> start_, next_, memberStart_;
    std::vector<Form> forms_;
    std::vector<char> defined_;
};

// A share of the forces in play that a balanced state may leave over: above the rounding of the
// solutions of the stiffest beams (some 2E-4 where the rows' terms are 1E15 times the loads, some
// 1E-12 in a pile), below what a state leaves where nothing carries it (a hundredth at least).
constexpr double kShare = 1e-3;
// The rounding of a station's row against what its terms weigh: some 1E-16 in a solution.
constexpr double kRounding = 1e-12;
// A step of a descent closes only where every station balances to this share of its terms, none of
// the forces in play nor of the last change allowed there.
constexpr double kStepRounding = 1e-8;

// The effective load and stiffness an iteration solved the stations with (its curves by their
// segments), where its deflections lie on those segments and no zero pivot held a station.
struct Lines {
    const StationArray* load = nullptr;
    const StationArray* stiffness = nullptr;
};

// The balance of deflections (CheckBalance), or with `lines` that of an iteration's: its equations,
// solved by the sweep, are the problem's own at every station, and the loads and supports' forces
// over the beam's rigid motions are read from its lines (without the curves); `undecided` is set
// where that alone does not settle it (nothing else is then said).
Balance Judge(const DeckState& state, const StationSupports* supports, const StationArray* previous, double load,
              double rounding, bool stationShare, const Lines& lines, bool& undecided)
{
    const bool quick = lines.load != nullptr;
    undecided = false;
    const int N = state.constants.increments;
    const double h = state.constants.h;
    const double h3 = h * h * h;
    const StationArray& W = state.w;
    const int count = N + 3;  // stations -1 to N+1
    const auto ucount = static_cast<std::size_t>(count);
    auto slot = [](int st) { return st + 1; };
    auto code = [&](int st) { return st < -1 || st > N + 1 ? 0 : state.codes[I(st)]; };

    // Station by station, in the terms of the difference equation (h^3 times a force): the force left
    // over and what its terms weigh; the loads, the supports' and the springs' forces (`outer`,
    // which the rigid motions of the beam see), with what they weigh; what the last iteration's
    // change explains.
    thread_local std::vector<double> left, weights, outer, outerTerms, gaps;
    left.resize(ucount);
    weights.resize(ucount);
    outer.resize(ucount);
    if (!quick) {
        // Read only by the station's and the rigid motions' allowances, which an iteration's lines
        // never reach (its judgement stops at the share).
        outerTerms.assign(ucount, -1.0);  // computed where they are needed
        gaps.assign(ucount, -1.0);
    }
    double measure = 0.0, terms = 0.0;
    double outerSum = 0.0, outerMoment = 0.0;  // the last about station 0, per h
    bool firm = true;   // the problem's tangent at these deflections gives way nowhere
    bool bends = true;  // the beam's stiffness at every station 0 to N: it moves rigidly as one piece
    Balance balance;
    const double h2Half = h * h / 2.0;
    // What a station adds to the loads, the supports' and the springs' forces, and to what they weigh.
    auto add = [&](std::size_t i, int st, double f, double support, double spring, double held) {
        outer[i] = f + support - spring - held;
        const double forces = std::fabs(f) + std::fabs(support) + std::fabs(spring) + std::fabs(held);
        measure += forces;
        if (!quick) terms += weights[i] + forces;
        outerSum += outer[i];
        outerMoment += st * outer[i];
    };
    // Row N reads the deflection of station N+2, which stands still (0, or held from a problem
    // before): a force on the beam from outside it.
    auto heldAt = [&](int st) {
        const std::size_t u = I(st);
        return st == N ? (state.f[u + 1] - state.r[u + 1] * (h / 4.0)) * W[u + 2] : 0.0;
    };
    if (quick) {
        // The row's load as RowOf's, the supports' force and slope from the lines less the station's
        // own load and spring; stations -1 and N+1 have neither.
        const StationArray& Q = state.q;
        const StationArray& T = state.t;
        const StationArray& S = state.s;
        const StationArray& lineLoad = *lines.load;
        const StationArray& lineStiffness = *lines.stiffness;
        for (int st = -1; st <= N + 1; ++st) {
            const std::size_t i = static_cast<std::size_t>(slot(st));
            const std::size_t u = I(st);
            const bool real = st >= 0 && st <= N;
            const double w = W[u];
            const double spring = real ? h3 * S[u] * w : 0.0;
            const double held = heldAt(st);
            const double f = load * ((real ? Q[u] : 0.0) * h3 - (T[u - 1] - T[u + 1]) * h2Half);
            const double ownLoad = real ? load * Q[u] : 0.0, ownSpring = real ? S[u] : 0.0;
            const double stiffness = lineStiffness[u] - ownSpring;
            const double support = h3 * ((lineLoad[u] - ownLoad) - stiffness * w);
            // A station whose deflection is specified takes a reaction, a force in play.
            if (state.codes[u] != kFree) {
                const BeamRow row = RowOf(state, st);
                left[i] = BeamTerms(state, row, st, W.data() + Index(-3)) - f - support;
            }
            add(i, st, f, support, spring, held);
            // The tangent of the supports here: their segments' slope and the spring.
            firm &= !real || stiffness + S[u] >= 0.0;
        }
    } else {
        for (int st = -1; st <= N + 1; ++st) {
            const std::size_t i = static_cast<std::size_t>(slot(st));
            const std::size_t u = I(st);
            const bool real = st >= 0 && st <= N;
            const double w = W[u];
            const double spring = real ? h3 * state.s[u] * w : 0.0;
            const BeamRow row = RowOf(state, st);
            double weight = 0.0, stiffness = 0.0;
            const double beam = BeamTerms(state, row, st, W.data() + Index(-3), &weight);
            const double f = load * row.f;
            const double support = h3 * supports->Force(st, w, nullptr, &stiffness);
            left[i] = beam - f - support;
            weights[i] = weight + std::fabs(f) + std::fabs(support);
            add(i, st, f, support, spring, heldAt(st));
            firm &= !real || stiffness + state.s[u] >= 0.0;
        }
    }
    // The beam's part of the tangent: its stiffness, restraints and axial forces (between a station
    // and the next), as the rows of stations -1 to N+1 read them.
    {
        const StationArray& F = state.f;
        const StationArray& R = state.r;
        const StationArray& P = state.p;
        for (int m = -2; m <= N + 2; ++m) {
            const std::size_t u = I(m);
            firm &= F[u] >= 0.0 && R[u] >= 0.0 && (m > N + 1 || P[u] + P[u + 1] >= 0.0);
            bends &= m < 0 || m > N || F[u] != 0.0;
        }
    }
    balance.firm = firm;
    // The reactions of the specified deflections and slopes are forces in play too.
    for (int st = -1; st <= N + 1; ++st)
        if (code(st) != kFree) measure += std::fabs(left[static_cast<std::size_t>(slot(st))]);
    const double share = kShare * measure;
    // The rounding of the forces from outside the beam at a station: of the loads, of the curves'
    // segments (forces of curves through the origin, at no deflection, are that rounding alone),
    // of the springs.
    auto outerTermsAt = [&](std::size_t i) {
        if (outerTerms[i] < 0.0) {
            const int st = static_cast<int>(i) - 1;
            const double w = W[I(st)];
            double supportTerms = 0.0;
            supports->Force(st, w, &supportTerms);
            const double f = load * RowOf(state, st).f;
            const double spring = st >= 0 && st <= N ? h3 * state.s[I(st)] * w : 0.0;
            const double held = st == N ? RowOf(state, st).e * W[I(N + 2)] : 0.0;
            outerTerms[i] = std::fabs(f) + h3 * supportTerms + std::fabs(spring) + std::fabs(held);
        }
        return outerTerms[i];
    };
    auto gap = [&](std::size_t i) {
        if (gaps[i] < 0.0) {
            const int st = static_cast<int>(i) - 1;
            // An iteration's deflections on its own segments: nothing to explain.
            gaps[i] = !quick && previous != nullptr && supports->Any(st)
                          ? h3 * std::fabs(supports->LinearisationGap(st, (*previous)[I(st)], W[I(st)]))
                          : 0.0;
        }
        return gaps[i];
    };

    double largest = 0.0;
    // What a station may leave over: a share of the forces in play (a result), the rounding of its
    // terms (those of its row as an iteration weighs them, and for a result those of its curves'
    // segments too), and what the last change explains; each looked at only where the ones before
    // do not cover the force. And what the stations leave over in all, which bounds what the loads
    // and the supports leave over in any rigid motion of the beam.
    double leftOver = 0.0;
    auto judge = [&](int st, double force, double weight, auto outerAllowed, auto gapAllowed) {
        leftOver += std::fabs(force);
        double allowed = (stationShare ? share : 0.0) + rounding * weight;
        if (std::fabs(force) <= allowed) return;
        if (stationShare && std::fabs(force) <= (allowed += rounding * outerAllowed())) return;
        if (std::fabs(force) <= allowed + gapAllowed()) return;
        ++balance.unbalanced;
        if (!(std::fabs(force) / h3 <= largest)) {
            largest = std::fabs(force) / h3;
            balance.station = st;
            balance.force = force / h3;
        }
    };
    for (int st = -1; st <= N + 1 && !quick; ++st) {
        const std::size_t i = static_cast<std::size_t>(slot(st));
        if (code(st) == kFree) {
            judge(st, left[i], weights[i], [&] { return outerTermsAt(i); }, [&] { return gap(i); });
        } else if (code(st) == kSlopeFirst && code(st + 2) == kSlopeLast) {
            // The two stations of a specified slope move together: their forces balance together,
            // said at the station of the slope between them.
            judge(st + 1, left[i] + left[i + 2], weights[i] + weights[i + 2],
                  [&] { return outerTermsAt(i) + outerTermsAt(i + 2); }, [&] { return gap(i) + gap(i + 2); });
        }
    }
    // In any rigid motion of the beam (its deflections at most 1), the loads and the supports' forces
    // do the work that the stations leave over, within the rounding of the sums: where that is
    // within the share, they balance in every one.
    constexpr double kSumRounding = 1e-14;
    if (!quick && leftOver + kSumRounding * terms <= share) return balance;
    // A rigid motion in which an iteration's loads and supports leave more than the share over is
    // judged with the rounding of the curves' forces, which its lines do not give.
    auto beyondShare = [&] {
        undecided = quick;
        return quick;
    };

    // The conditions on the beam's rigid motions (onTie(terms) for each, its stations as slots);
    // `straight`: but those of its stiffness at the stations 0 to N, where it moves as straight lines.
    auto forEachTie = [&](bool straight, auto onTie) {
        for (int m = -2; m <= N + 2; ++m) {
            const std::size_t u = I(m);
            // The beam's own terms: its stiffness, its rotational restraints and its axial force do
            // work in any way that bends it, turns it where a restraint acts, or moves a station apart
            // from the next where an axial force acts.
            if (state.f[u] != 0.0 && !(straight && m >= 0 && m <= N))
                onTie({{slot(m - 1), 1.0}, {slot(m), -2.0}, {slot(m + 1), 1.0}});
            if (state.r[u] != 0.0) onTie({{slot(m + 1), 1.0}, {slot(m - 1), -1.0}});
            if (m <= N + 1 && state.p[u] + state.p[u + 1] != 0.0) onTie({{slot(m + 1), 1.0}, {slot(m), -1.0}});
            if (m < -1 || m > N + 1) continue;
            // The specified values: a deflection holds its station, a slope ties its two.
            const int c = code(m);
            if (c == kSlopeFirst && code(m + 2) == kSlopeLast)
                onTie({{slot(m + 2), 1.0}, {slot(m), -1.0}});
            else if (c != kFree && !(c == kSlopeLast && code(m - 2) == kSlopeFirst))
                onTie({{slot(m), 1.0}});
        }
    };

    // What the loads and supports of a piece leave over (`work` in its way of moving that goes 1 at
    // most), said as a force, a moment, or both, as the piece moves.
    auto report = [&](const int* first, const int* last, std::size_t dims, auto wayAt, double work) {
        auto x = [&](int p) { return (p - 1) * h; };
        auto affine = [&](std::size_t k, double& at, double& per) {
            // The way as at + per x over the piece, within the rounding of its forms.
            const int p0 = *first;
            const int p1 = last - first > 1 ? first[1] : p0;
            const double v0 = wayAt(p0, k), v1 = wayAt(p1, k);
            per = p1 != p0 ? (v1 - v0) / (x(p1) - x(p0)) : 0.0;
            at = v0 - per * x(p0);
            double size = 0.0;
            for (const int* p = first; p != last; ++p) size = std::max(size, std::fabs(wayAt(*p, k)));
            for (const int* p = first; p != last; ++p)
                if (std::fabs(wayAt(*p, k) - (at + per * x(*p))) > 1e-9 * size) return false;
            return true;
        };
        double resultant = 0.0, moment = 0.0;
        auto sums = [&](double about) {
            resultant = moment = 0.0;
            for (const int* p = first; p != last; ++p) {
                resultant += outer[static_cast<std::size_t>(*p)] / h3;
                moment += (x(*p) - about) * outer[static_cast<std::size_t>(*p)] / h3;
            }
        };
        double at0 = 0.0, per0 = 0.0, at1 = 0.0, per1 = 0.0;
        const bool line0 = affine(0, at0, per0);
        const bool line1 = dims == 2 && affine(1, at1, per1);
        const int head = std::max(*first - 1, 0);
        const double span = x(last[-1]) - x(*first);
        if (dims == 2 && line0 && line1 &&
            std::fabs(at0 * per1 - at1 * per0) > 1e-9 * (std::fabs(at0 * per1) + std::fabs(at1 * per0))) {
            balance.overall = RigidMotion::kBoth;
            balance.about = head;
            sums(head * h);
        } else if (dims == 1 && line0 && std::fabs(per0) * span <= 1e-9 * std::fabs(at0 + per0 * x(*first))) {
            balance.overall = RigidMotion::kTranslation;
            sums(0.0);
            moment = 0.0;
        } else if (dims == 1 && line0) {
            // About the station that stands still in it.
            balance.about = static_cast<int>(std::lround(-at0 / per0 / h));
            balance.overall = RigidMotion::kRotation;
            sums(balance.about * h);
            resultant = 0.0;
        } else {
            balance.overall = RigidMotion::kOther;
            resultant = work / h3;
        }
        balance.resultant = resultant;
        balance.moment = moment;
    };

    // One piece of the beam (its slots first to last, in order), moving rigidly in `dims` ways
    // (wayAt(slot, k): the deflection of a slot in way k): checked in the way in which the loads and
    // the supports do the most work (the part of their forces that its ways see, by least squares
    // over its stations: 0 where they balance), to the same share of the forces in play.
    thread_local std::vector<double> motion;
    auto checkPiece = [&](const int* first, const int* last, std::size_t dims, auto wayAt) {
        constexpr std::size_t kMost = TiedWays::kMost;
        std::array<double, kMost> scale{};
        for (std::size_t k = 0; k < dims; ++k) {
            double reach = 0.0;
            for (const int* p = first; p != last; ++p) reach = std::max(reach, std::fabs(wayAt(*p, k)));
            scale[k] = reach > 0.0 ? 1.0 / reach : 0.0;
        }
        // The normal equations of the ways (each scaled to 1 at most), solved by elimination.
        std::array<std::array<double, kMost + 1>, kMost> a{};
        for (const int* p = first; p != last; ++p) {
            std::array<double, kMost> v{};
            for (std::size_t k = 0; k < dims; ++k) v[k] = wayAt(*p, k) * scale[k];
            for (std::size_t r = 0; r < dims; ++r) {
                if (v[r] == 0.0) continue;
                for (std::size_t c = 0; c < dims; ++c) a[r][c] += v[r] * v[c];
                a[r][dims] += v[r] * outer[static_cast<std::size_t>(*p)];
            }
        }
        std::array<double, kMost> y{};
        for (std::size_t k = 0; k < dims; ++k) {
            std::size_t pivot = k;
            for (std::size_t r = k + 1; r < dims; ++r)
                if (std::fabs(a[r][k]) > std::fabs(a[pivot][k])) pivot = r;
            std::swap(a[k], a[pivot]);
            if (a[k][k] == 0.0) continue;
            for (std::size_t r = k + 1; r < dims; ++r) {
                const double m = a[r][k] / a[k][k];
                for (std::size_t c = k; c <= dims; ++c) a[r][c] -= m * a[k][c];
            }
        }
        for (std::size_t k = dims; k-- > 0;) {
            double sum = a[k][dims];
            for (std::size_t c = k + 1; c < dims; ++c) sum -= a[k][c] * y[c];
            y[k] = a[k][k] != 0.0 ? sum / a[k][k] : 0.0;
        }
        motion.assign(static_cast<std::size_t>(last - first), 0.0);
        double reach = 0.0;
        for (const int* p = first; p != last; ++p) {
            double v = 0.0;
            for (std::size_t k = 0; k < dims; ++k) v += y[k] * scale[k] * wayAt(*p, k);
            motion[static_cast<std::size_t>(p - first)] = v;
            reach = std::max(reach, std::fabs(v));
        }
        if (!(reach > 0.0)) return;
        double work = 0.0;
        for (const int* p = first; p != last; ++p)
            work += motion[static_cast<std::size_t>(p - first)] / reach * outer[static_cast<std::size_t>(*p)];
        if (std::fabs(work) <= share || beyondShare()) return;
        double roundingAllowed = 0.0;
        for (const int* p = first; p != last; ++p)
            roundingAllowed += std::fabs(motion[static_cast<std::size_t>(p - first)] / reach) * rounding *
                               outerTermsAt(static_cast<std::size_t>(*p));
        if (std::fabs(work) <= share + roundingAllowed) return;
        double gapAllowed = 0.0;
        for (const int* p = first; p != last; ++p)
            gapAllowed += std::fabs(motion[static_cast<std::size_t>(p - first)] / reach) * gap(static_cast<std::size_t>(*p));
        if (std::fabs(work) <= share + roundingAllowed + gapAllowed) return;

        report(first, last, dims, wayAt, work);
    };

    thread_local std::vector<int> slots;
    if (bends) {
        // Its rigid motions are the straight lines a + b s over the stations s -1 to N+1 that meet the
        // other conditions, each an equation in (a, b): their normal directions summed.
        double g00 = 0.0, g01 = 0.0, g11 = 0.0;
        forEachTie(true, [&](std::initializer_list<std::pair<int, double>> terms) {
            double ca = 0.0, cb = 0.0;
            for (const auto& [at, coef] : terms) {
                if (at < 0 || at >= count) continue;
                ca += coef;
                cb += coef * (at - 1);
            }
            const double size = std::sqrt(ca * ca + cb * cb);
            if (!(size > 1e-9 * (1.0 + std::fabs(static_cast<double>(N))))) return;
            ca /= size, cb /= size;
            g00 += ca * ca, g01 += ca * cb, g11 += cb * cb;
        });
        std::array<std::array<double, 2>, 2> basis{};
        std::size_t dims = 0;
        const double trace = g00 + g11;
        if (trace == 0.0) {
            basis = {{{1.0, 0.0}, {0.0, 1.0}}};
            dims = 2;
        } else if (g00 * g11 - g01 * g01 <= 1e-12 * trace * trace) {
            // One direction of conditions: the line normal to it.
            const bool first = g00 >= g11;
            basis[0] = first ? std::array<double, 2>{-g01, g00} : std::array<double, 2>{-g11, g01};
            dims = 1;
        }
        if (dims == 0) return balance;
        // The way a + b s in which the loads and supports do the most work: the way itself, or where
        // the beam both translates and turns, their forces' projection on the straight lines (least
        // squares over the stations -1 to N+1, from their sums).
        double y0 = basis[0][0], y1 = basis[0][1];
        if (dims == 2) {
            // Stations -1 to N+1 about their middle: the sum of their squares, (n^3 - n) / 12.
            const double n = count, mid = 0.5 * N;
            const double s2 = (n * n * n - n) / 12.0;
            y1 = (outerMoment - mid * outerSum) / s2;
            y0 = outerSum / n - y1 * mid;
        }
        const double reach = std::max(std::fabs(y0 - y1), std::fabs(y0 + y1 * (N + 1)));
        if (!(reach > 0.0)) return balance;
        const double work = (y0 * outerSum + y1 * outerMoment) / reach;
        if (std::fabs(work) <= share || beyondShare()) return balance;
        double roundingAllowed = 0.0, gapAllowed = 0.0;
        for (int st = -1; st <= N + 1; ++st)
            roundingAllowed += std::fabs(y0 + y1 * st) / reach * rounding * outerTermsAt(static_cast<std::size_t>(slot(st)));
        if (std::fabs(work) <= share + roundingAllowed) return balance;
        for (int st = -1; st <= N + 1; ++st)
            gapAllowed += std::fabs(y0 + y1 * st) / reach * gap(static_cast<std::size_t>(slot(st)));
        if (std::fabs(work) <= share + roundingAllowed + gapAllowed) return balance;
        slots.resize(ucount);
        for (int p = 0; p < count; ++p) slots[static_cast<std::size_t>(p)] = p;
        report(slots.data(), slots.data() + count, dims,
               [&](int p, std::size_t k) { return basis[k][0] + basis[k][1] * (p - 1); }, work);
        return balance;
    }

    // A beam in pieces (a station without stiffness is a hinge, or lets its neighbours move apart):
    // its parts and their ways by elimination.
    thread_local TiedWays ways;
    ways.Reset(count);
    forEachTie(false, [&](std::initializer_list<std::pair<int, double>> terms) { ways.Tie(terms); });
    ways.Solve([&](const int* first, const int* last, const std::array<char, TiedWays::kMost>& live, bool beyond) {
        if (beyond || balance.overall != RigidMotion::kNone) return;
        std::array<std::size_t, TiedWays::kMost> way{};
        std::size_t dims = 0;
        for (std::size_t w = 0; w < TiedWays::kMost; ++w)
            if (live[w]) way[dims++] = w;
        if (dims == 0) return;
        checkPiece(first, last, dims, [&](int p, std::size_t k) { return ways.FormOf(p)[way[k]]; });
    });
    return balance;
}

}  // namespace

Balance CheckBalance(const DeckState& state, const StationSupports& supports, const StationArray* previous, double load)
{
    bool undecided = false;
    return Judge(state, &supports, previous, load, kRounding, true, Lines(), undecided);
}

Balance CheckStepBalance(const DeckState& state, const StationSupports& supports)
{
    bool undecided = false;
    return Judge(state, &supports, nullptr, 1.0, kStepRounding, false, Lines(), undecided);
}

bool CheckIterationBalance(const DeckState& state, const StationArray& load, const StationArray& stiffness, Balance& balance)
{
    bool undecided = false;
    Lines lines;
    lines.load = &load;
    lines.stiffness = &stiffness;
    balance = Judge(state, nullptr, nullptr, 1.0, kRounding, true, lines, undecided);
    return !undecided && balance.Holds();
}

namespace {

// A way the beam moves, as a combination of a few free parameters: each station's deflection is a
// linear form in them.
constexpr std::size_t kMaxWays = 8;
using Form = std::array<double, kMaxWays>;

// One condition on the ways the beam can move: sum of coef x(station) = 0.
struct Tie {
    int count = 0;
    std::array<int, 3> station{};
    std::array<double, 3> coef{};
};

// Union-find over the stations -1 to N+1 (index station + 1).
int Root(std::vector<int>& parent, int i)
{
    while (parent[static_cast<std::size_t>(i)] != i) {
        parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        i = parent[static_cast<std::size_t>(i)];
    }
    return i;
}

// The supports' work along x: D(x) = sum over stations of x A for x > 0 and x B for x < 0 (A = -h^3
// least force, B = -h^3 greatest force; infinite where the supports resist without bound).
double Work(double x, double A, double B)
{
    if (x > 0.0) return x * A;
    if (x < 0.0) return x * B;
    return 0.0;
}

// The least of sum_j Work(alpha_j + t beta_j, A_j, B_j) over t (the ways of moving along a line):
// +inf when every way along it meets a support that resists without bound, -inf when it has no least.
double LeastAlongLine(const std::vector<double>& alpha, const std::vector<double>& beta, const std::vector<double>& A,
                      const std::vector<double>& B)
{
    const std::size_t n = alpha.size();
    double tLow = -kInfinity, tHigh = kInfinity;
    thread_local std::vector<std::pair<double, std::size_t>> breaks;
    breaks.clear();
    for (std::size_t j = 0; j < n; ++j) {
        const bool upBounded = std::isinf(A[j]);    // x_j > 0 not allowed
        const bool downBounded = std::isinf(B[j]);  // x_j < 0 not allowed
        if (beta[j] == 0.0) {
            if ((upBounded && alpha[j] > 0.0) || (downBounded && alpha[j] < 0.0)) return kInfinity;
            continue;
        }
        const double t = -alpha[j] / beta[j];
        if (upBounded || downBounded) {
            // x_j = alpha + t beta keeps its allowed sign on one side of t.
            const bool upward = beta[j] > 0.0;  // x_j grows with t
            if (upBounded && downBounded) {
                tLow = std::max(tLow, t);
                tHigh = std::min(tHigh, t);
            } else if (upBounded == upward) {
                tHigh = std::min(tHigh, t);
            } else {
                tLow = std::max(tLow, t);
            }
            continue;
        }
        breaks.emplace_back(t, j);
    }
    if (tLow > tHigh) return kInfinity;
    std::sort(breaks.begin(), breaks.end());
    // The slope of the sum just right of tLow (or far left): each station on the side of its break.
    const double probe = std::isinf(tLow) ? -kInfinity : tLow;
    double slope = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        if (beta[j] == 0.0) continue;
        const double t = -alpha[j] / beta[j];
        const bool right = std::isinf(probe) ? false : t <= probe;  // past its break: x_j has beta's sign
        const bool positive = right ? beta[j] > 0.0 : beta[j] < 0.0;
        const double cost = positive ? A[j] : B[j];
        if (std::isinf(cost)) continue;  // a bounding station: its side is the allowed one
        slope += beta[j] * cost;
    }
    double best = tLow;
    if (!(slope >= 0.0)) {
        best = tHigh;
        for (const auto& [t, j] : breaks) {
            if (t <= tLow) continue;
            if (t >= tHigh) break;
            slope += std::fabs(beta[j]) * (A[j] - B[j]);
            if (slope >= 0.0) {
                best = t;
                break;
            }
        }
        if (std::isinf(best)) return -kInfinity;  // falls for ever
    } else if (std::isinf(best)) {
        if (slope > 0.0) return -kInfinity;
        best = breaks.empty() ? 0.0 : breaks.front().first;  // flat to the left: any point there
    }
    double sum = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const double x = alpha[j] + best * beta[j];
        // A station at its break stands still (the rounding of the break leaves it some 1E-16).
        if (std::fabs(x) <= 1e-12 * (std::fabs(alpha[j]) + std::fabs(best * beta[j]))) continue;
        sum += Work(x, A[j], B[j]);
    }
    return sum;
}

// The bound over the ways the beam moves; `compressionTies`: a compression keeps the stations it
// acts between together as a tension does (else the ways in which it alone resists are looked at
// too, its second-order work left out).
Capacity Bound(const DeckState& state, const StationSupports& supports, bool compressionTies)
{
    const Constants& k = state.constants;
    const int N = k.increments;
    const double h = k.h;
    const double h3 = h * h * h;
    const int count = N + 3;  // stations -1 to N+1
    const auto ucount = static_cast<std::size_t>(count);
    auto slot = [](int st) { return st + 1; };
    auto inside = [N](int st) { return st >= -1 && st <= N + 1; };
    auto code = [&](int st) { return inside(st) ? state.codes[I(st)] : 0; };

    // The conditions on the ways of moving, each kept at its highest station.
    thread_local std::vector<Tie> ties;
    thread_local std::vector<int> parent;
    ties.clear();
    parent.resize(ucount);
    for (int i = 0; i < count; ++i) parent[static_cast<std::size_t>(i)] = i;
    auto add = [&](std::initializer_list<std::pair<int, double>> terms) {
        Tie tie;
        for (const auto& [st, coef] : terms) {
            if (!inside(st)) continue;  // stations -3, -2, N+2, N+3 stand still
            tie.station[static_cast<std::size_t>(tie.count)] = st;
            tie.coef[static_cast<std::size_t>(tie.count)] = coef;
            ++tie.count;
        }
        if (tie.count == 0) return;
        for (int m = 1; m < tie.count; ++m) {
            const int a = Root(parent, slot(tie.station[0]));
            const int b = Root(parent, slot(tie.station[static_cast<std::size_t>(m)]));
            if (a != b) parent[static_cast<std::size_t>(b)] = a;
        }
        ties.push_back(tie);
    };
    for (int m = -2; m <= N + 2; ++m) {
        const std::size_t u = I(m);
        // The beam does not bend where it is stiff, nor turn where a restraint holds it. An axial
        // force acting between two stations (P(m) + P(m+1), the term of the difference equation)
        // does work in any way that moves one apart from the other, of the second order: at
        // deflections w, along a way x, (P(m) + P(m+1)) h^2/2 (w(m+1) - w(m)) (x(m+1) - x(m)), which
        // grows without bound with the deflections, a tension's as a compression's (whose moment
        // can hold the beam turned against its loads). The supports bound nothing in such a way:
        // the two stations are kept together.
        const double axial = m <= N + 1 ? state.p[u] + state.p[u + 1] : 0.0;
        if (inside(m) && state.f[u] != 0.0) add({{m - 1, 1.0}, {m, -2.0}, {m + 1, 1.0}});
        if (inside(m) && state.r[u] != 0.0) add({{m + 1, 1.0}, {m - 1, -1.0}});
        if (axial > 0.0 || (axial < 0.0 && compressionTies)) add({{m + 1, 1.0}, {m, -1.0}});
        if (!inside(m)) continue;
        // Springs and specified deflections hold their station; a specified slope ties its two.
        const int c = code(m);
        const bool spring = m >= 0 && m <= N && state.s[u] != 0.0;
        const bool pairedFirst = c == kSlopeFirst && code(m + 2) == kSlopeLast;
        const bool pairedLast = c == kSlopeLast && code(m - 2) == kSlopeFirst;
        if (spring || (c != kFree && !pairedFirst && !pairedLast)) add({{m, 1.0}});
        if (pairedFirst) add({{m + 2, 1.0}, {m, -1.0}});
    }
    auto highest = [](const Tie& t) { return *std::max_element(t.station.begin(), t.station.begin() + t.count); };

    // The loads' work per share of them and the supports' along each station's deflection.
    thread_local std::vector<double> g, A, B;
    g.assign(ucount, 0.0);
    A.assign(ucount, 0.0);
    B.assign(ucount, 0.0);
    for (int st = -1; st <= N + 1; ++st) {
        const std::size_t i = static_cast<std::size_t>(slot(st));
        g[i] = RowOf(state, st).f;
        if (!supports.Any(st)) continue;
        double least = 0.0, greatest = 0.0;
        supports.Range(st, least, greatest);
        A[i] = -h3 * least;
        B[i] = -h3 * greatest;
    }

    // Station by station within each part of the beam that moves as one: a station that a condition
    // ending there fixes takes its form from the stations before; one that none fixes is a new way
    // of moving; a further condition ending there removes a way.
    thread_local std::vector<Form> forms;
    thread_local std::vector<char> defined;
    thread_local std::vector<int> members;
    forms.assign(ucount, Form{});
    defined.assign(ucount, 0);
    Capacity capacity;
    capacity.share = kInfinity;
    double lowest = -kInfinity;  // the least share with an equilibrium, by the same ways
    // The conditions in the order of their highest station, each station's in the order they came.
    thread_local std::vector<std::size_t> tieStart, memberStart;
    thread_local std::vector<int> order;
    thread_local std::vector<Tie> sorted;
    tieStart.assign(ucount + 1, 0);
    for (const Tie& t : ties) ++tieStart[static_cast<std::size_t>(slot(highest(t))) + 1];
    for (std::size_t i = 1; i <= ucount; ++i) tieStart[i] += tieStart[i - 1];
    {
        thread_local std::vector<std::size_t> next;
        next.assign(tieStart.begin(), tieStart.end() - 1);
        sorted.resize(ties.size());
        for (const Tie& t : ties) sorted[next[static_cast<std::size_t>(slot(highest(t)))]++] = t;
        ties.swap(sorted);
    }
    // The stations of each part, in station order.
    memberStart.assign(ucount + 1, 0);
    for (int i = 0; i < count; ++i) ++memberStart[static_cast<std::size_t>(Root(parent, i)) + 1];
    for (std::size_t i = 1; i <= ucount; ++i) memberStart[i] += memberStart[i - 1];
    order.resize(ucount);
    {
        thread_local std::vector<std::size_t> next;
        next.assign(memberStart.begin(), memberStart.end() - 1);
        for (int i = 0; i < count; ++i) order[next[static_cast<std::size_t>(Root(parent, i))]++] = i;
    }

    for (int root = 0; root < count; ++root) {
        const std::size_t ur = static_cast<std::size_t>(root);
        if (memberStart[ur] == memberStart[ur + 1]) continue;
        members.assign(order.begin() + static_cast<std::ptrdiff_t>(memberStart[ur]),
                       order.begin() + static_cast<std::ptrdiff_t>(memberStart[ur + 1]));
        std::array<char, kMaxWays> live{};
        bool beyond = false;
        auto evaluate = [&](const Tie& t, Form& sum) {
            sum.fill(0.0);
            double weight = 0.0;
            for (int m = 0; m < t.count; ++m) {
                const Form& f = forms[static_cast<std::size_t>(slot(t.station[static_cast<std::size_t>(m)]))];
                const double c = t.coef[static_cast<std::size_t>(m)];
                for (std::size_t w = 0; w < kMaxWays; ++w) {
                    sum[w] += c * f[w];
                    weight += std::fabs(c * f[w]);
                }
            }
            return weight;
        };
        for (int i : members) {
            if (beyond) break;
            const std::size_t ui = static_cast<std::size_t>(i);
            for (std::size_t n = tieStart[ui]; n < tieStart[ui + 1]; ++n) {
                const Tie& t = ties[n];
                if (!defined[ui]) {
                    // x_i = -(sum of the other terms) / its coefficient.
                    Form f{};
                    double own = 0.0;
                    for (int m = 0; m < t.count; ++m) {
                        const int at = slot(t.station[static_cast<std::size_t>(m)]);
                        const double c = t.coef[static_cast<std::size_t>(m)];
                        if (at == i) {
                            own += c;
                            continue;
                        }
                        for (std::size_t w = 0; w < kMaxWays; ++w) f[w] -= c * forms[static_cast<std::size_t>(at)][w];
                    }
                    for (double& x : f) x /= own;
                    forms[ui] = f;
                    defined[ui] = 1;
                    continue;
                }
                Form e;
                const double weight = evaluate(t, e);
                std::size_t pivot = kMaxWays;
                double size = 0.0;
                for (std::size_t w = 0; w < kMaxWays; ++w)
                    if (live[w] && std::fabs(e[w]) > size) size = std::fabs(e[w]), pivot = w;
                if (pivot == kMaxWays || size <= 1e-10 * weight) continue;  // already met
                // Way `pivot` = -(sum of the others) / e[pivot], put in every station so far.
                for (int j : members) {
                    if (j > i) break;
                    Form& f = forms[static_cast<std::size_t>(j)];
                    if (f[pivot] == 0.0) continue;
                    const double r = f[pivot] / e[pivot];
                    for (std::size_t w = 0; w < kMaxWays; ++w)
                        if (w != pivot) f[w] -= r * e[w];
                    f[pivot] = 0.0;
                }
                live[pivot] = 0;
            }
            if (!defined[ui]) {
                std::size_t w = 0;
                while (w < kMaxWays && live[w]) ++w;
                if (w == kMaxWays) {
                    beyond = true;
                    break;
                }
                forms[ui] = Form{};
                forms[ui][w] = 1.0;
                live[w] = 1;
                defined[ui] = 1;
            }
        }
        std::array<std::size_t, kMaxWays> ways{};
        std::size_t dims = 0;
        for (std::size_t w = 0; w < kMaxWays; ++w)
            if (live[w]) ways[dims++] = w;
        if (!beyond && dims == 0) continue;  // the part stands still
        if (beyond || dims > 2) {
            capacity.known = false;
            continue;
        }
        // The loads' work along each way, and along the lines where it is 1 and -1.
        std::array<double, 2> gamma{};
        double gammaWeight = 0.0;
        for (int i : members) {
            const std::size_t ui = static_cast<std::size_t>(i);
            for (std::size_t d = 0; d < dims; ++d) {
                gamma[d] += forms[ui][ways[d]] * g[ui];
                gammaWeight += std::fabs(forms[ui][ways[d]] * g[ui]);
            }
        }
        const double norm = std::sqrt(gamma[0] * gamma[0] + gamma[1] * gamma[1]);
        thread_local std::vector<double> alpha, beta, a, b;
        auto work = [&](const std::array<double, 2>& y) {
            double sum = 0.0;
            for (int i : members) {
                const std::size_t ui = static_cast<std::size_t>(i);
                const double x = forms[ui][ways[0]] * y[0] + (dims > 1 ? forms[ui][ways[1]] * y[1] : 0.0);
                sum += Work(x, A[ui], B[ui]);
            }
            return sum;
        };
        if (!(norm > 1e-12 * gammaWeight)) {
            // The loads do no work in this part: it only needs to stand without them, which the
            // supports allow where no way of moving lets them do work of their own.
            bool stands = true;
            if (dims == 1) {
                stands = work({1.0, 0.0}) >= 0.0 && work({-1.0, 0.0}) >= 0.0;
            } else {
                for (int i : members) {
                    const std::size_t ui = static_cast<std::size_t>(i);
                    const std::array<double, 2> perp{-forms[ui][ways[1]], forms[ui][ways[0]]};
                    if (perp[0] == 0.0 && perp[1] == 0.0) continue;
                    if (work(perp) < 0.0 || work({-perp[0], -perp[1]}) < 0.0) stands = false;
                }
            }
            if (!stands) capacity.unloaded = false;
            continue;
        }
        double high = kInfinity, low = -kInfinity;
        if (dims == 1) {
            high = work({1.0 / gamma[0], 0.0});
            low = -work({-1.0 / gamma[0], 0.0});
        } else {
            // y = y0 + t v: y0 where the loads' work is 1, v along which it stays.
            const std::array<double, 2> y0{gamma[0] / (norm * norm), gamma[1] / (norm * norm)};
            const std::array<double, 2> v{-gamma[1] / norm, gamma[0] / norm};
            alpha.clear(), beta.clear(), a.clear(), b.clear();
            for (int i : members) {
                const std::size_t ui = static_cast<std::size_t>(i);
                const double f0 = forms[ui][ways[0]], f1 = forms[ui][ways[1]];
                alpha.push_back(f0 * y0[0] + f1 * y0[1]);
                beta.push_back(f0 * v[0] + f1 * v[1]);
                a.push_back(A[ui]);
                b.push_back(B[ui]);
            }
            high = LeastAlongLine(alpha, beta, a, b);
            for (double& x : alpha) x = -x;
            low = -LeastAlongLine(alpha, beta, a, b);
        }
        if (std::isnan(high) || high == -kInfinity || low == kInfinity || std::isnan(low)) {
            capacity.unloaded = false;
            capacity.share = std::min(capacity.share, 0.0);
            continue;
        }
        capacity.share = std::min(capacity.share, high);
        lowest = std::max(lowest, low);
    }
    if (lowest > 0.0 || lowest > capacity.share) capacity.unloaded = false;
    if (capacity.share < 0.0) capacity.share = 0.0;
    return capacity;
}

}  // namespace

UnbalancedPlace PlaceOf(const Balance& balance, const Constants& constants)
{
    UnbalancedPlace place;
    place.station = balance.station;
    place.value = balance.force;
    if (balance.station < 0 || balance.station > constants.increments) {
        place.station = balance.station < 0 ? 0 : constants.increments;
        place.value = balance.force * constants.h;
        place.moment = true;
    }
    return place;
}

Capacity SupportsCapacity(const DeckState& state, const StationSupports& supports)
{
    Capacity capacity = Bound(state, supports, true);
    capacity.withoutCompression = capacity.share;
    const int N = state.constants.increments;
    for (int m = -2; m <= N + 1; ++m) {
        if (state.p[I(m)] + state.p[I(m + 1)] < 0.0) {
            capacity.withoutCompression = std::min(capacity.share, Bound(state, supports, false).share);
            break;
        }
    }
    return capacity;
}

namespace {

// Within the rounding of the sums that gave a share (BelowWhole's), a figure is that figure: a
// capacity of exactly a quarter of the loads reads 25, not 25.01 or 24.99.
constexpr double kShareRounding = 1e-9;

// `size` (> 0) in units of 10^-decimals, rounded up or cut.
double Units(double size, int decimals, ShareSide side)
{
    const double scaled = size * std::pow(10.0, decimals);
    return side == ShareSide::kAtMost ? std::ceil(scaled * (1.0 - kShareRounding))
                                      : std::floor(scaled * (1.0 + kShareRounding));
}

// A figure already rounded to `decimals` written out, without an exponent nor trailing zeros.
std::string WrittenOut(double figure, int decimals)
{
    std::string text = platform::StringPrintf("%.*f", decimals, figure);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

ShownShare ShowShare(double share, ShareSide side)
{
    ShownShare shown;
    shown.share = share;
    shown.side = side;
    const double percent = 100.0 * share;
    if (!(percent > 0.0) || !std::isfinite(percent)) {
        shown.share = 0.0;
        shown.text = "0";
        return shown;
    }
    constexpr int kMostDecimals = 6;
    int decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(percent))), 0, kMostDecimals);
    for (;; ++decimals) {
        shown.percent = Units(percent, decimals, side) / std::pow(10.0, decimals);
        // A share below the whole loads takes the decimals that keep it below 100 (BelowWhole leaves
        // it 1E-7 % short at least).
        if (!(shown.percent >= 100.0 && BelowWhole(share)) || decimals >= 9) {
            shown.text = WrittenOut(shown.percent, decimals);
            return shown;
        }
    }
}

std::string ShownShare::Of(double loads) const
{
    const double value = share * loads;
    const double size = std::fabs(value);
    if (!(size > 0.0) || !std::isfinite(size)) return "0";
    for (int digits = 5;; ++digits) {
        const int decimals = digits - 1 - static_cast<int>(std::floor(std::log10(size)));
        const double rounded = Units(size, decimals, side) / std::pow(10.0, decimals);
        if (!(rounded >= std::fabs(loads) && BelowWhole(share)) || digits >= 12)
            return WrittenOut(std::copysign(rounded, value), std::max(decimals, 0));
    }
}

}  // namespace qesh
