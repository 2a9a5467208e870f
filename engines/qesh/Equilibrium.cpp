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

// The greatest |slope| of the segments of a curve met between w0 and w1 (w0 <= w1).
double SteepestBetween(const Curve& c, double w0, double w1)
{
    bool off = false;
    std::size_t k0 = 1, k1 = 1;
    EvaluateCurve(c, w0, off, k0);
    EvaluateCurve(c, w1, off, k1);
    const std::size_t last = c.w.size() - 1;
    k0 = std::min(std::max<std::size_t>(k0, 1), last);
    k1 = std::min(std::max<std::size_t>(k1, 1), last);
    double steepest = 0.0;
    for (std::size_t k = k0; k <= k1; ++k) {
        const double width = c.w[k] - c.w[k - 1];
        if (width > 0.0) steepest = std::max(steepest, std::fabs((c.q[k] - c.q[k - 1]) / width));
    }
    return steepest;
}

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

void StationSupports::Build(DeckState& state)
{
    curves_ = &state.curves;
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
}

double StationSupports::CurveForce(std::size_t curve, double w) const
{
    bool off = false;
    const CurveSegment seg = EvaluateCurve((*curves_)[curve], w, off, starts_[curve]);
    return seg.q0 - seg.s * w;
}

double StationSupports::Force(int station, double w) const
{
    if (station < 0 || station >= stations_) return 0.0;
    double force = 0.0;
    for (std::size_t v = Begin(station); v < End(station); ++v) {
        const Visit& visit = visits_[v];
        const double q1 = CurveForce(visit.first, w);
        const double q2 = visit.second == visit.first ? q1 : CurveForce(visit.second, w);
        force += visit.weight * (q1 + (q2 - q1) * visit.fraction);
    }
    return force;
}

double StationSupports::SteepestAround(int station, double w, double reach) const
{
    if (station < 0 || station >= stations_) return 0.0;
    double steepest = 0.0;
    for (std::size_t v = Begin(station); v < End(station); ++v) {
        const Visit& visit = visits_[v];
        const std::vector<Curve>& curves = *curves_;
        const double s1 = SteepestBetween(curves[visit.first], w - reach, w + reach);
        const double s2 = visit.second == visit.first ? s1 : SteepestBetween(curves[visit.second], w - reach, w + reach);
        steepest += std::fabs(visit.weight) * ((1.0 - visit.fraction) * s1 + visit.fraction * s2);
    }
    return steepest;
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
        points.insert(points.end(), first.w.begin(), first.w.end());
        // Blended curves written on the same deflections give their points once.
        if (visit.second != visit.first && second.w != first.w)
            points.insert(points.end(), second.w.begin(), second.w.end());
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

BeamRow RowOf(const DeckState& state, int st)
{
    const Constants& k = state.constants;
    const int N = k.increments;
    const double h = k.h;
    const double h2Half = h * h / 2.0;
    const double h3 = h * h * h;
    const double hQuarter = h / 4.0;
    const std::size_t u = I(st);
    const StationArray& F = state.f;
    const StationArray& R = state.r;
    const StationArray& P = state.p;
    const bool real = st >= 0 && st <= N;
    BeamRow row;
    row.a = F[u - 1] - R[u - 1] * hQuarter;
    row.b = -2.0 * (F[u - 1] + F[u]) - (P[u - 1] + P[u]) * h2Half;
    row.c = F[u - 1] + 4.0 * F[u] + F[u + 1] + (real ? state.s[u] : 0.0) * h3 +
            (P[u - 1] + 2.0 * P[u] + P[u + 1]) * h2Half + (R[u - 1] + R[u + 1]) * hQuarter;
    row.d = -2.0 * (F[u] + F[u + 1]) - (P[u] + P[u + 1]) * h2Half;
    row.e = F[u + 1] - R[u + 1] * hQuarter;
    row.f = (real ? state.q[u] : 0.0) * h3 - (state.t[u - 1] - state.t[u + 1]) * h2Half;
    return row;
}

double BeamTerms(const DeckState& state, const BeamRow& row, int st, const double* x, double* weight)
{
    const int N = state.constants.increments;
    auto at = [&](int station) {
        if (station < -1) return 0.0;
        if (station > N + 1 && (st == N + 1 || station > N + 2)) return 0.0;
        return x[station + 3];
    };
    const double terms[5] = {row.a * at(st - 2), row.b * at(st - 1), row.c * at(st), row.d * at(st + 1),
                             row.e * at(st + 2)};
    if (weight) *weight = std::fabs(terms[0]) + std::fabs(terms[1]) + std::fabs(terms[2]) + std::fabs(terms[3]) + std::fabs(terms[4]);
    return terms[0] + terms[1] + terms[2] + terms[3] + terms[4];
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

Balance CheckBalance(const DeckState& state, const StationSupports& supports, double tolerance)
{
    // The rounding of a sweep over a few thousand stations leaves some 1E-13 of the terms; a load
    // that the solution put on a station nothing holds (a zero pivot) leaves a part of the terms of
    // the order of 1/N or more.
    constexpr double kRounding = 1e-8;
    const int N = state.constants.increments;
    const double h = state.constants.h;
    const double h3 = h * h * h;
    const double reach = tolerance > 0.0 ? tolerance : 0.0;
    auto code = [&](int st) { return st < -1 || st > N + 1 ? 0 : state.codes[I(st)]; };
    // What the curves' forces may differ from those of the segments the last iteration used: it
    // took each at the deflection before, at most `reach` away, and the segments met in between
    // may turn by twice the steepest of them.
    auto allowance = [&](int st) { return reach > 0.0 ? 2.0 * h3 * supports.SteepestAround(st, state.w[I(st)], reach) * reach : 0.0; };
    Balance balance;
    double largest = 0.0;
    auto judge = [&](int st, double left, double weight, auto allowed) {
        const double force = std::fabs(left) / h3;
        if (std::fabs(left) <= kRounding * weight) return;
        if (!(std::fabs(left) <= kRounding * weight + allowed())) {
            ++balance.unbalanced;
            if (!(force <= largest)) {
                largest = force;
                balance.station = st;
                balance.force = left / h3;
            }
        }
    };
    for (int st = -1; st <= N + 1; ++st) {
        switch (code(st)) {
        case kFree: {
            double weight = 0.0;
            const double left = ForceLeft(state, supports, st, &weight);
            judge(st, left, weight, [&] { return allowance(st); });
            break;
        }
        case kSlopeFirst:
            // The two stations of a specified slope move together: their forces balance together,
            // said at the station of the slope between them.
            if (code(st + 2) == kSlopeLast) {
                double w1 = 0.0, w2 = 0.0;
                const double left = ForceLeft(state, supports, st, &w1) + ForceLeft(state, supports, st + 2, &w2);
                judge(st + 1, left, w1 + w2, [&] { return allowance(st) + allowance(st + 2); });
            }
            break;
        default:  // a specified deflection, or a slope's station whose pair the codes lost: held
            break;
        }
    }
    return balance;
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
