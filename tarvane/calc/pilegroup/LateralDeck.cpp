#include "tarvane/calc/pilegroup/LateralDeck.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/core/NumberText.h"
#include "tarvane/model/Rounding.h"

namespace {

// The integer part of a curve value for a five-digit field; a value that is not a number or that
// cannot be an int gives the nearest bound rather than undefined behaviour.
int TruncatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 99999.0)
        return 99999;
    if (value <= -9999.0)
        return -9999;
    return static_cast<int>(value);
}

double BelowMilliIsZero(double value)
{
    return std::fabs(value) < 0.001 ? 0.0 : value;
}

// The head card (load card of a load case, node 0 of a soil-displacement case): Q and T each with
// three decimals when negative, P always with three.
void AppendHeadCard(std::string& out, int from, int to, int flag, double q, double s, double t, double p)
{
    if (std::isnan(q) || std::isnan(t)) {
        q = 0.0;
        t = 0.0;
    }
    if (q >= 0.0 && t >= 0.0)
        platform::AppendPrintf(out, "     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.3E\r\n", from, to, flag, 0.0, q,
                               s, t, 0.0, p);
    else if (q < 0.0 && t >= 0.0)
        platform::AppendPrintf(out, "     %05d%05d%05d%10.4E%10.3E%10.4E%10.4E%10.4E%10.3E\r\n", from, to, flag, 0.0, q,
                               s, t, 0.0, p);
    else if (q >= 0.0)
        platform::AppendPrintf(out, "     %05d%05d%05d%10.4E%10.4E%10.4E%10.3E%10.4E%10.3E\r\n", from, to, flag, 0.0, q,
                               s, t, 0.0, p);
    else
        platform::AppendPrintf(out, "     %05d%05d%05d%10.4E%10.3E%10.4E%10.3E%10.4E%10.3E\r\n", from, to, flag, 0.0, q,
                               s, t, 0.0, p);
}

double At(const std::vector<double>& v, std::size_t i)
{
    return i < v.size() ? v[i] : 0.0;
}

} // namespace

std::string WriteLateralDeck(const LateralDeckData& d)
{
    const int n = d.nodeCount;
    const auto nodes = static_cast<std::size_t>(n > 0 ? n : 0);
    std::string out;
    out.reserve(d.soilDisplacement ? 60 * nodes + 1000 : 3 * 82 * nodes + 1000);
    out += "Calcul\r\nGroupe de Pieux\r\n00001     Etape1\r\n";
    const int fixityCards = (d.headFixity != 0 ? 1 : 0) + (d.toeFixity != 0 ? 1 : 0);
    const int baseCards = d.soilDisplacement ? n : 1;
    const int stiffnessCards = baseCards + static_cast<int>(d.stiffnesses.size());
    platform::AppendPrintf(out, "     %05d%05d%05d%05d%05d%05d%05d%05d%05d%05d%05d\r\n", 0, 0, 0, 0, 0, 1, fixityCards,
                           stiffnessCards, d.soilDisplacement ? 0 : 3 * n, 1000, 1);
    // The closure tolerance is the engine's single-precision constant 1.0E-05.
    platform::AppendPrintf(out, "     %05d          %10.4E%10.4E%10.4E\r\n", n, d.dz, 1000.0,
                           static_cast<double>(1.0e-5f));
    if (d.headFixity != 0) {
        const int code = d.headFixity == 2 ? 1 : d.headFixity == 3 ? 2 : 3;
        platform::AppendPrintf(out, "     %05d     %05d%10.4E%10.4E\r\n", 0, code, 0.0, 0.0);
    }
    if (d.toeFixity != 0)
        platform::AppendPrintf(out, "     %05d     %05d%10.4E%10.4E\r\n", n - 1, d.toeFixity == 2 ? 1 : 3, 0.0, 0.0);

    // Bending stiffness: one value over the pile, or k values over k equal spans, the last to station n.
    const std::size_t k = d.stiffnesses.size();
    if (k == 1) {
        platform::AppendPrintf(out, "     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.4E\r\n", 0, n - 1, 0,
                               d.stiffnesses[0] * 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    } else if (k >= 2) {
        const int span = n / static_cast<int>(k);
        for (std::size_t j = 0; j < k; ++j) {
            const int from = static_cast<int>(j) * span;
            const int to = j + 1 < k ? from + span : n;
            platform::AppendPrintf(out, "     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.4E\r\n", from, to, 0,
                                   d.stiffnesses[j] * 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0);
        }
    }

    if (!d.soilDisplacement) {
        AppendHeadCard(out, 0, 0, 0, BelowMilliIsZero(d.headForce), 0.0, BelowMilliIsZero(d.headMoment),
                       -d.axialForce);
        for (std::size_t i = 0; i < nodes; ++i) {
            static const std::vector<double> none;
            const std::vector<double>& q = i < d.curveForces.size() ? d.curveForces[i] : none;
            const std::vector<double>& w = i < d.curveDisplacements.size() ? d.curveDisplacements[i] : none;
            const double q3 = At(q, 3), w3 = At(w, 3);
            const double bq = q3 > 0.0 ? RoundUpSignificant(d.dz * q3 / 91000.0, 0) : RoundUpSignificant(1.0, 0);
            const double bw = w3 > 0.0 ? RoundUpSignificant(w3 / 10000.0, 0) : 2.0;
            const int node = static_cast<int>(i);
            platform::AppendPrintf(out, "     %05d%05d%05d%10.3E%10.4E%05d%05d\r\n", node, node, 0, -bq, bw, 5, 1);
            platform::AppendPrintf(out, "                              %05d%05d%05d%05d%05d%05d%05d%05d%05d%05d\r\n",
                                   TruncatedInt(d.dz * At(q, 0) / bq), TruncatedInt(d.dz * At(q, 1) / bq),
                                   TruncatedInt(d.dz * At(q, 2) / bq), TruncatedInt(d.dz * q3 / bq),
                                   TruncatedInt(d.dz * q3 / bq), 0, 0, 0, 0, 0);
            platform::AppendPrintf(out, "                              %05d%05d%05d%05d%05d%05d%05d%05d%05d%05d\r\n",
                                   TruncatedInt(At(w, 0) / bw), TruncatedInt(At(w, 1) / bw),
                                   TruncatedInt(At(w, 2) / bw), TruncatedInt(w3 / bw), 99999, 0, 0, 0, 0, 0);
        }
    } else {
        for (std::size_t i = 0; i < nodes; ++i) {
            const double spring = d.dz * At(d.reactionModuli, i);
            const double load = At(d.nodeLoads, i);
            if (i == 0) {
                AppendHeadCard(out, 0, 0, 0, BelowMilliIsZero(d.headForce + load), spring,
                               BelowMilliIsZero(d.headMoment), -d.axialForce);
            } else {
                const int node = static_cast<int>(i);
                if (load < 0.0)
                    platform::AppendPrintf(out, "     %05d%05d%05d%10.4E%10.3E%10.4E%10.4E%10.4E%10.4E\r\n", node, node,
                                           1, 0.0, load, spring, 0.0, 0.0, 0.0);
                else
                    platform::AppendPrintf(out, "     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.4E\r\n", node, node,
                                           1, 0.0, load, spring, 0.0, 0.0, 0.0);
            }
        }
    }
    platform::AppendPrintf(out, "%05d\r\n", 0);
    return out;
}

bool ReadStationTable(const std::string& table, int n, double dz, double headDepth, double headForce,
                      LateralProfiles& out)
{
    if (n < 2 || !(dz > 0.0))
        return false;
    const auto nodes = static_cast<std::size_t>(n);
    out.shearForces.assign(nodes, 0.0);
    out.rotations.assign(nodes, 0.0);
    out.bendingMoments.assign(nodes, 0.0);
    out.deflections.assign(nodes, 0.0);
    out.depths.assign(nodes, 0.0);

    // y and Mt of the stations -1 to n, at index s + 1.
    std::vector<float> y(nodes + 2, 0.0f);
    std::vector<float> mt(nodes + 2, 0.0f);
    std::size_t rows = 0;
    std::size_t pos = 0;
    while (rows < nodes + 2 && pos < table.size()) {
        std::size_t end = table.find('\n', pos);
        if (end == std::string::npos)
            end = table.size();
        const std::string line = table.substr(pos, end - pos);
        pos = end + 1;
        float x1 = 0, w = 0, x2 = 0, m = 0, x3 = 0, dm = 0;
        if (platform::StringScanf(line.c_str(), "%f %f %f %f %f %f", &x1, &w, &x2, &m, &x3, &dm) != 6)
            return false;
        y[rows] = w;
        mt[rows] = m;
        ++rows;
    }
    if (rows < nodes + 2)
        return false;

    // The head moment of the table is half the moment at a loaded head.
    const double headMoment = 2.0 * static_cast<double>(mt[1]);
    auto moment = [&](int s) { return s == 0 ? headMoment : static_cast<double>(mt[static_cast<std::size_t>(s + 1)]); };
    for (std::size_t i = 0; i < nodes; ++i) {
        out.depths[i] = headDepth + static_cast<double>(i) * dz;
        out.deflections[i] = y[i + 1];
        out.bendingMoments[i] = i == 0 ? headMoment : static_cast<double>(mt[i + 1]);
    }
    for (int s = 1; s <= n; ++s)
        out.shearForces[static_cast<std::size_t>(s - 1)] = (moment(s) - moment(s - 2)) / (2.0 * dz);
    out.shearForces[0] = headForce != 0.0 ? headForce : out.shearForces[1];

    // Rotations by central differences; where the deflection below a node already equals the toe's
    // (a stiff tail that does not move), the next deflection that differs is used.
    const float last = y[nodes + 1];
    const float twoDz = static_cast<float>(2.0 * dz);
    for (std::size_t i = 0; i < nodes; ++i) {
        float below = y[i + 2];
        if (i + 2 < nodes && std::fabs(static_cast<double>(below) - static_cast<double>(last)) <= 1e-12) {
            below = y[nodes - 1];
            for (std::size_t j = i + 3; j < nodes; ++j) {
                if (std::fabs(static_cast<double>(y[j]) - static_cast<double>(last)) > 1e-12) {
                    below = y[j];
                    break;
                }
            }
        }
        out.rotations[i] = static_cast<double>(-(below - y[i]) / twoDz);
    }
    return true;
}
