#include "tarvane/calc/pilegroup/LateralDeck.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <system_error>

#include "tarvane/calc/pilegroup/FixedFields.h"
#include "tarvane/model/Rounding.h"

namespace {

constexpr bool kFourDecimals[6] = {false, false, false, false, false, false};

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

void AppendLineEnd(std::string& out)
{
    out.append("\r\n", 2);
}

// One table-4 card: three five-digit integers and six reals, each written with four decimals or, where
// `three` says, three (a negative value keeps its sign within ten columns).
void AppendCard(std::string& out, int from, int to, int flag, const double (&v)[6], const bool (&three)[6])
{
    out.append(5, ' ');
    AppendInt05(out, from);
    AppendInt05(out, to);
    AppendInt05(out, flag);
    for (std::size_t j = 0; j < 6; ++j)
        AppendExp10(out, v[j], three[j] ? 3 : 4);
    AppendLineEnd(out);
}

// The head card (load card of a load case, node 0 of a soil-displacement case): Q and T each with
// three decimals when negative, P always with three. A Q or T that is not a number writes both as 0.
void AppendHeadCard(std::string& out, double q, double s, double t, double p)
{
    if (std::isnan(q) || std::isnan(t)) {
        q = 0.0;
        t = 0.0;
    }
    const double values[6] = {0.0, q, s, t, 0.0, p};
    const bool three[6] = {false, q < 0.0, false, t < 0.0, false, true};
    AppendCard(out, 0, 0, 0, values, three);
}

// Thirty blanks and ten five-digit integers.
void AppendSteps(std::string& out, const int (&v)[10])
{
    out.append(30, ' ');
    for (int x : v)
        AppendInt05(out, x);
    AppendLineEnd(out);
}

double At(const std::vector<double>& v, std::size_t i)
{
    return i < v.size() ? v[i] : 0.0;
}

// Profiles from W and Mt of the stations -1 to n (index s + 1).
template <typename Values>
void ProfilesFromStations(const Values& y, const Values& mt, std::size_t nodes, double dz, double headDepth,
                          double headForce, LateralProfiles& out)
{
    out.shearForces.assign(nodes, 0.0);
    out.rotations.assign(nodes, 0.0);
    out.bendingMoments.assign(nodes, 0.0);
    out.deflections.assign(nodes, 0.0);
    out.depths.assign(nodes, 0.0);

    // The head moment of the table is half the moment at a loaded head.
    const double headMoment = 2.0 * static_cast<double>(mt[1]);
    auto moment = [&](std::size_t s) { return s == 0 ? headMoment : static_cast<double>(mt[s + 1]); };
    for (std::size_t i = 0; i < nodes; ++i) {
        out.depths[i] = headDepth + static_cast<double>(i) * dz;
        out.deflections[i] = static_cast<double>(y[i + 1]);
        out.bendingMoments[i] = moment(i);
    }
    // Shears by central differences of the moment; the moment of station -1 is the table's.
    out.shearForces[0] = (moment(1) - static_cast<double>(mt[0])) / (2.0 * dz);
    for (std::size_t s = 2; s <= nodes; ++s)
        out.shearForces[s - 1] = (moment(s) - moment(s - 2)) / (2.0 * dz);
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
}

} // namespace

std::string WriteLateralDeck(const LateralDeckData& d)
{
    std::string out;
    WriteLateralDeck(d, out);
    return out;
}

void WriteLateralDeck(const LateralDeckData& d, std::string& out)
{
    const int n = d.nodeCount;
    const auto nodes = static_cast<std::size_t>(n > 0 ? n : 0);
    out.clear();
    out.reserve(d.soilDisplacement ? 82 * nodes + 1000 : 3 * 82 * nodes + 1000);
    out += "Calcul\r\nGroupe de Pieux\r\n00001     Etape1\r\n";
    const int fixityCards = (d.headFixity != 0 ? 1 : 0) + (d.toeFixity != 0 ? 1 : 0);
    const int baseCards = d.soilDisplacement ? n : 1;
    const int stiffnessCards = baseCards + static_cast<int>(d.stiffnesses.size());
    const int table1[11] = {0, 0, 0, 0, 0, 1, fixityCards, stiffnessCards, d.soilDisplacement ? 0 : 3 * n, 1000, 1};
    out.append(5, ' ');
    for (int v : table1)
        AppendInt05(out, v);
    AppendLineEnd(out);
    // The closure tolerance is the engine's single-precision constant 1.0E-05.
    out.append(5, ' ');
    AppendInt05(out, n);
    out.append(10, ' ');
    AppendExp10(out, d.dz, 4);
    AppendExp10(out, 1000.0, 4);
    AppendExp10(out, static_cast<double>(1.0e-5f), 4);
    AppendLineEnd(out);
    auto fixityCard = [&out](int station, int code) {
        out.append(5, ' ');
        AppendInt05(out, station);
        out.append(5, ' ');
        AppendInt05(out, code);
        AppendExp10(out, 0.0, 4);
        AppendExp10(out, 0.0, 4);
        AppendLineEnd(out);
    };
    if (d.headFixity != 0)
        fixityCard(0, d.headFixity == 2 ? 1 : d.headFixity == 3 ? 2 : 3);
    if (d.toeFixity != 0)
        fixityCard(n - 1, d.toeFixity == 2 ? 1 : 3);

    // Bending stiffness: one value over the pile, or k values over k equal spans, the last to station n.
    const std::size_t k = d.stiffnesses.size();
    if (k == 1) {
        const double values[6] = {d.stiffnesses[0] * 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        AppendCard(out, 0, n - 1, 0, values, kFourDecimals);
    } else if (k >= 2) {
        const int span = n / static_cast<int>(k);
        for (std::size_t j = 0; j < k; ++j) {
            const int from = static_cast<int>(j) * span;
            const int to = j + 1 < k ? from + span : n;
            const double values[6] = {d.stiffnesses[j] * 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0};
            AppendCard(out, from, to, 0, values, kFourDecimals);
        }
    }

    if (!d.soilDisplacement) {
        AppendHeadCard(out, BelowMilliIsZero(d.headForce), 0.0, BelowMilliIsZero(d.headMoment), -d.axialForce);
        static const std::vector<double> none;
        for (std::size_t i = 0; i < nodes; ++i) {
            const std::vector<double>& q = i < d.curveForces.size() ? d.curveForces[i] : none;
            const std::vector<double>& w = i < d.curveDisplacements.size() ? d.curveDisplacements[i] : none;
            const double q3 = At(q, 3), w3 = At(w, 3);
            const double bq = q3 > 0.0 ? RoundUpSignificant(d.dz * q3 / 91000.0, 0) : RoundUpSignificant(1.0, 0);
            const double bw = w3 > 0.0 ? RoundUpSignificant(w3 / 10000.0, 0) : 2.0;
            const int node = static_cast<int>(i);
            out.append(5, ' ');
            AppendInt05(out, node);
            AppendInt05(out, node);
            AppendInt05(out, 0);
            AppendExp10(out, -bq, 3);
            AppendExp10(out, bw, 4);
            AppendInt05(out, 5);
            AppendInt05(out, 1);
            AppendLineEnd(out);
            const int forceSteps[10] = {TruncatedInt(d.dz * At(q, 0) / bq), TruncatedInt(d.dz * At(q, 1) / bq),
                                        TruncatedInt(d.dz * At(q, 2) / bq), TruncatedInt(d.dz * q3 / bq),
                                        TruncatedInt(d.dz * q3 / bq), 0, 0, 0, 0, 0};
            AppendSteps(out, forceSteps);
            const int displacementSteps[10] = {TruncatedInt(At(w, 0) / bw), TruncatedInt(At(w, 1) / bw),
                                               TruncatedInt(At(w, 2) / bw), TruncatedInt(w3 / bw), 99999, 0, 0, 0, 0, 0};
            AppendSteps(out, displacementSteps);
        }
    } else {
        for (std::size_t i = 0; i < nodes; ++i) {
            const double spring = d.dz * At(d.reactionModuli, i);
            const double load = At(d.nodeLoads, i);
            if (i == 0) {
                AppendHeadCard(out, BelowMilliIsZero(d.headForce + load), spring, BelowMilliIsZero(d.headMoment),
                               -d.axialForce);
            } else {
                const double values[6] = {0.0, load, spring, 0.0, 0.0, 0.0};
                const bool three[6] = {false, load < 0.0, false, false, false, false};
                AppendCard(out, static_cast<int>(i), static_cast<int>(i), 1, values, three);
            }
        }
    }
    AppendInt05(out, 0);
    AppendLineEnd(out);
}

bool ReadStationTable(const std::string& table, int n, double dz, double headDepth, double headForce,
                      LateralProfiles& out)
{
    if (n < 2 || !(dz > 0.0))
        return false;
    const auto nodes = static_cast<std::size_t>(n);
    // y and Mt of the stations -1 to n, at index s + 1.
    std::vector<float> y(nodes + 2, 0.0f);
    std::vector<float> mt(nodes + 2, 0.0f);
    std::size_t rows = 0;
    const char* pos = table.data();
    const char* const end = table.data() + table.size();
    while (rows < nodes + 2 && pos < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(pos, '\n', static_cast<std::size_t>(end - pos)));
        if (lineEnd == nullptr)
            lineEnd = end;
        // Six blank-separated reals read as single-precision values, rounded from their decimal text
        // to the nearest float as the C library's "%f" reads them.
        float values[6] = {};
        const char* p = pos;
        for (float& v : values) {
            while (p < lineEnd && (*p == ' ' || *p == '\t' || *p == '\r'))
                ++p;
            if (p < lineEnd && *p == '+')
                ++p;
            const auto [next, ec] = std::from_chars(p, lineEnd, v);
            if (ec != std::errc() || next == p)
                return false;
            p = next;
        }
        y[rows] = values[1];
        mt[rows] = values[3];
        ++rows;
        pos = lineEnd + (lineEnd < end ? 1 : 0);
    }
    if (rows < nodes + 2)
        return false;
    ProfilesFromStations(y, mt, nodes, dz, headDepth, headForce, out);
    return true;
}

bool ReadStationValues(const std::vector<float>& deflections, const std::vector<float>& moments, int n, double dz,
                       double headDepth, double headForce, LateralProfiles& out)
{
    if (n < 2 || !(dz > 0.0))
        return false;
    const auto nodes = static_cast<std::size_t>(n);
    if (deflections.size() < nodes + 2 || moments.size() < nodes + 2)
        return false;
    ProfilesFromStations(deflections, moments, nodes, dz, headDepth, headForce, out);
    return true;
}
