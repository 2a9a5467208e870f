#include "engines/qesh/CardDeck.h"

namespace qesh {

void BuildCurvePoints(Curve& curve)
{
    const int n = static_cast<int>(curve.qMultipliers.size());
    curve.w.clear();
    curve.q.clear();
    const std::size_t points = static_cast<std::size_t>(n) * (curve.symmetry != 0 ? 2 : 1);
    curve.w.reserve(points);
    curve.q.reserve(points);
    if (curve.symmetry != 0) {
        for (int k = n - 1; k >= 0; --k) {
            curve.w.push_back(-curve.baseW * curve.wMultipliers[static_cast<std::size_t>(k)]);
            curve.q.push_back(-curve.baseQ * curve.qMultipliers[static_cast<std::size_t>(k)]);
        }
    }
    for (int k = 0; k < n; ++k) {
        curve.w.push_back(curve.baseW * curve.wMultipliers[static_cast<std::size_t>(k)]);
        curve.q.push_back(curve.baseQ * curve.qMultipliers[static_cast<std::size_t>(k)]);
    }
}

void ApplyConditionCodes(DeckState& state)
{
    state.codes.fill(kFree);
    for (const SpecifiedCard& c : state.specified) {
        // Cards are checked against the problem before; a station outside the arrays is
        // never marked.
        if (c.station < -2 || c.station > kStationArraySize - kStationOffset - 2) continue;
        if (c.caseCode == 2) {
            state.codes[static_cast<std::size_t>(Index(c.station - 1))] = kSlopeFirst;
            state.codes[static_cast<std::size_t>(Index(c.station + 1))] = kSlopeLast;
        } else if (c.caseCode == 3) {
            state.codes[static_cast<std::size_t>(Index(c.station - 1))] = kSlopeFirst;
            state.codes[static_cast<std::size_t>(Index(c.station))] = kSlopeMiddle;
            state.codes[static_cast<std::size_t>(Index(c.station + 1))] = kSlopeLast;
        } else {
            state.codes[static_cast<std::size_t>(Index(c.station))] = kDeflection;
        }
    }
}

void SpreadRange(DeckState& state, int a, const StationValues& u, int b, const StationValues& z)
{
    const int span = b - a;
    const double divisor = span == 0 ? 1.0 : static_cast<double>(span);
    auto add = [&](int station, double weight, double fraction) {
        const std::size_t i = static_cast<std::size_t>(Index(station));
        state.f[i] += weight * (u.f + (z.f - u.f) * fraction);
        state.q[i] += weight * (u.q + (z.q - u.q) * fraction);
        state.s[i] += weight * (u.s + (z.s - u.s) * fraction);
        state.t[i] += weight * (u.t + (z.t - u.t) * fraction);
        state.r[i] += weight * (u.r + (z.r - u.r) * fraction);
        state.p[i] += weight * (u.p + (z.p - u.p) * fraction);
    };
    for (int m = 0; m <= span; ++m) add(a + m, 1.0, m / divisor);
    if (span != 0) {
        // Half values at both ends: two ranges that meet at a station give it the sum of halves.
        add(a, -0.5, 0.0);
        add(b, -0.5, 1.0);
    }
}

RangeCase ClassifyRange(int ref, int previousRef)
{
    switch (static_cast<long long>(ref) + 2LL * previousRef + 1) {
    case 2:
        return RangeCase::Start;
    case 3:
        return RangeCase::End;
    case 4:
        return RangeCase::EndContinue;
    default:
        return RangeCase::Alone;
    }
}

}  // namespace qesh
