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

// Writes the deck's lines into a string sized beforehand for them: every field goes straight to its
// place (a deck is some 30000 fields).
class DeckText {
public:
    // Room for `lines` lines of the deck (a line has at most 100 characters).
    DeckText(std::string& out, std::size_t lines) : out_(out)
    {
        out_.resize(lines * kLineRoom);
        p_ = out_.data();
    }
    void Finish() { out_.resize(static_cast<std::size_t>(p_ - out_.data())); }

    void Blanks(int count)
    {
        for (int i = 0; i < count; ++i)
            *p_++ = ' ';
    }
    void Int(int value) { p_ = PutInt05(p_, value); }
    void Real(double value, int decimals) { p_ = PutExp10(p_, value, decimals); }
    void Text(const char* text)
    {
        while (*text != '\0')
            *p_++ = *text++;
    }
    void End()
    {
        *p_++ = '\r';
        *p_++ = '\n';
    }

    // One table-4 card: three five-digit integers and six reals, each written with four decimals or,
    // where `three` says, three (a negative value keeps its sign within ten columns).
    void Card(int from, int to, int flag, const double (&v)[6], const bool (&three)[6])
    {
        Blanks(5);
        Int(from);
        Int(to);
        Int(flag);
        for (std::size_t j = 0; j < 6; ++j)
            Real(v[j], three[j] ? 3 : 4);
        End();
    }

    // The head card (load card of a load case, node 0 of a soil-displacement case): Q and T each with
    // three decimals when negative, P always with three. A Q or T that is not a number writes both as 0.
    void HeadCard(double q, double s, double t, double p)
    {
        if (std::isnan(q) || std::isnan(t)) {
            q = 0.0;
            t = 0.0;
        }
        const double values[6] = {0.0, q, s, t, 0.0, p};
        const bool three[6] = {false, q < 0.0, false, t < 0.0, false, true};
        Card(0, 0, 0, values, three);
    }

    // Thirty blanks and five five-digit integers, the five other fields of the card 0.
    void Steps(const int (&v)[5])
    {
        Blanks(30);
        for (int x : v)
            Int(x);
        Text("0000000000000000000000000");
        End();
    }

private:
    static constexpr std::size_t kLineRoom = 128;
    std::string& out_;
    char* p_ = nullptr;
};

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
    const std::size_t k = d.stiffnesses.size();
    DeckText text(out, 8 + k + (d.soilDisplacement ? nodes : 1 + 3 * nodes));
    text.Text("Calcul\r\nGroupe de Pieux\r\n00001     Etape1\r\n");
    const int fixityCards = (d.headFixity != 0 ? 1 : 0) + (d.toeFixity != 0 ? 1 : 0);
    const int baseCards = d.soilDisplacement ? n : 1;
    const int stiffnessCards = baseCards + static_cast<int>(k);
    const int table1[11] = {0, 0, 0, 0, 0, 1, fixityCards, stiffnessCards, d.soilDisplacement ? 0 : 3 * n, 1000, 1};
    text.Blanks(5);
    for (int v : table1)
        text.Int(v);
    text.End();
    // The closure tolerance is the engine's single-precision constant 1.0E-05.
    text.Blanks(5);
    text.Int(n);
    text.Blanks(10);
    text.Real(d.dz, 4);
    text.Real(1000.0, 4);
    text.Real(static_cast<double>(1.0e-5f), 4);
    text.End();
    auto fixityCard = [&text](int station, int code) {
        text.Blanks(5);
        text.Int(station);
        text.Blanks(5);
        text.Int(code);
        text.Real(0.0, 4);
        text.Real(0.0, 4);
        text.End();
    };
    if (d.headFixity != 0)
        fixityCard(0, d.headFixity == 2 ? 1 : d.headFixity == 3 ? 2 : 3);
    if (d.toeFixity != 0)
        fixityCard(n - 1, d.toeFixity == 2 ? 1 : 3);

    // Bending stiffness: one value over the pile, or k values over k equal spans, the last to station n.
    if (k == 1) {
        const double values[6] = {d.stiffnesses[0] * 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        text.Card(0, n - 1, 0, values, kFourDecimals);
    } else if (k >= 2) {
        const int span = n / static_cast<int>(k);
        for (std::size_t j = 0; j < k; ++j) {
            const int from = static_cast<int>(j) * span;
            const int to = j + 1 < k ? from + span : n;
            const double values[6] = {d.stiffnesses[j] * 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0};
            text.Card(from, to, 0, values, kFourDecimals);
        }
    }

    if (!d.soilDisplacement) {
        text.HeadCard(BelowMilliIsZero(d.headForce), 0.0, BelowMilliIsZero(d.headMoment), -d.axialForce);
        static const std::vector<double> none;
        for (std::size_t i = 0; i < nodes; ++i) {
            const std::vector<double>& q = i < d.curveForces.size() ? d.curveForces[i] : none;
            const std::vector<double>& w = i < d.curveDisplacements.size() ? d.curveDisplacements[i] : none;
            const double q3 = At(q, 3), w3 = At(w, 3);
            const double bq = q3 > 0.0 ? RoundUpSignificant(d.dz * q3 / 91000.0, 0) : RoundUpSignificant(1.0, 0);
            const double bw = w3 > 0.0 ? RoundUpSignificant(w3 / 10000.0, 0) : 2.0;
            const int node = static_cast<int>(i);
            text.Blanks(5);
            text.Int(node);
            text.Int(node);
            text.Text("00000");
            text.Real(-bq, 3);
            text.Real(bw, 4);
            text.Text("0000500001");
            text.End();
            const int forceSteps[5] = {TruncatedInt(d.dz * At(q, 0) / bq), TruncatedInt(d.dz * At(q, 1) / bq),
                                       TruncatedInt(d.dz * At(q, 2) / bq), TruncatedInt(d.dz * q3 / bq),
                                       TruncatedInt(d.dz * q3 / bq)};
            text.Steps(forceSteps);
            const int displacementSteps[5] = {TruncatedInt(At(w, 0) / bw), TruncatedInt(At(w, 1) / bw),
                                              TruncatedInt(At(w, 2) / bw), TruncatedInt(w3 / bw), 99999};
            text.Steps(displacementSteps);
        }
    } else {
        for (std::size_t i = 0; i < nodes; ++i) {
            const double spring = d.dz * At(d.reactionModuli, i);
            const double load = At(d.nodeLoads, i);
            if (i == 0) {
                text.HeadCard(BelowMilliIsZero(d.headForce + load), spring, BelowMilliIsZero(d.headMoment),
                              -d.axialForce);
            } else {
                const double values[6] = {0.0, load, spring, 0.0, 0.0, 0.0};
                const bool three[6] = {false, load < 0.0, false, false, false, false};
                text.Card(static_cast<int>(i), static_cast<int>(i), 1, values, three);
            }
        }
    }
    text.Int(0);
    text.End();
    text.Finish();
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
