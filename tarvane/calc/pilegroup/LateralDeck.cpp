#include "tarvane/calc/pilegroup/LateralDeck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>

#include "engines/io/FormattedInput.h"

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

// Profiles from W and Mt of the stations -1 to n (index s + 1). False when a value of the profiles
// is no finite number (an increment so small that a difference over it passes the largest double).
template <typename Values>
bool ProfilesFromStations(const Values& y, const Values& mt, std::size_t nodes, double dz, double headDepth,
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
    // (a stiff tail that does not move), the next deflection that differs is used (the last node's
    // when none below differs). The next node that differs from each one on is found in one walk up
    // from the toe, not by a search from every node of the tail.
    const float last = y[nodes + 1];
    const float twoDz = static_cast<float>(2.0 * dz);
    auto differs = [&](std::size_t j) { return std::fabs(static_cast<double>(y[j]) - static_cast<double>(last)) > 1e-12; };
    thread_local std::vector<std::size_t> nextDiffering;  // from index j on, the first that differs; nodes: none
    nextDiffering.resize(nodes + 1);
    nextDiffering[nodes] = nodes;
    for (std::size_t j = nodes; j-- > 0;)
        nextDiffering[j] = differs(j) ? j : nextDiffering[j + 1];
    for (std::size_t i = 0; i < nodes; ++i) {
        float below = y[i + 2];
        if (i + 2 < nodes && std::fabs(static_cast<double>(below) - static_cast<double>(last)) <= 1e-12) {
            const std::size_t j = i + 3 < nodes ? nextDiffering[i + 3] : nodes;
            below = j < nodes ? y[j] : y[nodes - 1];
        }
        // In single precision as the table's values are; where the quotient passes the largest
        // float (deflections near it over a short increment), in double precision, which holds it.
        const float rotation = -(below - y[i]) / twoDz;
        out.rotations[i] = std::isfinite(rotation)
                               ? static_cast<double>(rotation)
                               : -(static_cast<double>(below) - static_cast<double>(y[i])) / static_cast<double>(twoDz);
    }
    for (std::size_t i = 0; i < nodes; ++i)
        if (!std::isfinite(out.rotations[i]) || !std::isfinite(out.shearForces[i]) ||
            !std::isfinite(out.bendingMoments[i]))
            return false;
    return true;
}


// The cards of a deck, in order, to a writer: the deck's text and the values it reads as come from
// this one sequence. A card's reals are given with the decimals of their text ("%10.4E" or
// "%10.3E").
template <typename Writer>
void EmitDeck(const LateralDeckData& d, Writer& out)
{
    const int n = d.nodeCount;
    // The stations 0 (head) to n (toe), each with its soil.
    const int stationCount = n > 0 ? n + 1 : 0;
    const auto stations = static_cast<std::size_t>(stationCount);
    // The length of pile a station stands for: half an increment at either end of the pile.
    auto tributary = [&](std::size_t i) { return i == 0 || i + 1 == stations ? 0.5 * d.dz : d.dz; };
    const std::size_t k = d.stiffnesses.size();
    const int fixityCards = (d.headFixity != 0 ? 1 : 0) + (d.toeFixity != 0 ? 1 : 0);
    const int baseCards = d.soilDisplacement ? stationCount : 1;
    const int stiffnessCards = baseCards + static_cast<int>(k);
    const int table1[11] = {0, 0, 0, 0, 0, 1, fixityCards, stiffnessCards, d.soilDisplacement ? 0 : 3 * stationCount,
                            1000, 1};
    out.Start(table1, 8 + k + (d.soilDisplacement ? stations : 1 + 3 * stations));
    // The closure tolerance is the engine's single-precision constant 1.0E-05.
    out.Constants(n, d.dz, 1000.0, static_cast<double>(1.0e-5f));
    if (d.headFixity != 0)
        out.Fixity(0, d.headFixity == 2 ? 1 : d.headFixity == 3 ? 2 : 3);
    if (d.toeFixity != 0)
        out.Fixity(n, d.toeFixity == 2 ? 1 : 3);

    // Bending stiffness: one value over the pile, or k values over k equal spans; either way from the
    // head (station 0) to the toe (station n), so that the beam is the pile's length.
    if (k == 1) {
        const double values[6] = {d.stiffnesses[0] * 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        out.Card(0, n, 0, values, kFourDecimals);
    } else if (k >= 2) {
        const int span = n / static_cast<int>(k);
        for (std::size_t j = 0; j < k; ++j) {
            const int from = static_cast<int>(j) * span;
            const int to = j + 1 < k ? from + span : n;
            const double values[6] = {d.stiffnesses[j] * 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0};
            out.Card(from, to, 0, values, kFourDecimals);
        }
    }

    // The head card (load card of a load case, node 0 of a soil-displacement case): Q and T each with
    // three decimals when negative, P always with three. A Q or T that is not a number writes both as 0.
    auto headCard = [&out](double q, double s, double t, double p) {
        if (std::isnan(q) || std::isnan(t)) {
            q = 0.0;
            t = 0.0;
        }
        const double values[6] = {0.0, q, s, t, 0.0, p};
        const bool three[6] = {false, q < 0.0, false, t < 0.0, false, true};
        out.Card(0, 0, 0, values, three);
    };
    if (!d.soilDisplacement) {
        headCard(BelowMilliIsZero(d.headForce), 0.0, BelowMilliIsZero(d.headMoment), -d.axialForce);
        static const std::vector<double> none;
        // A station's card depends on its length of pile and its four forces and displacements alone:
        // the cards of the last deck are kept by the thread station by station with those values (a
        // group's piles, and the runs of one pile, mostly share their curves).
        struct NodeCard {
            std::uint64_t key[9];
            bool filled = false;
            double bq, bw;
            int forceSteps[5], displacementSteps[5];
        };
        thread_local std::vector<NodeCard> known;
        if (known.size() < stations)
            known.resize(stations);
        for (std::size_t i = 0; i < stations; ++i) {
            const std::vector<double>& q = i < d.curveForces.size() ? d.curveForces[i] : none;
            const std::vector<double>& w = i < d.curveDisplacements.size() ? d.curveDisplacements[i] : none;
            const double length = tributary(i);
            const double values[9] = {length, At(q, 0), At(q, 1), At(q, 2), At(q, 3), At(w, 0), At(w, 1), At(w, 2), At(w, 3)};
            std::uint64_t key[9];
            std::memcpy(key, values, sizeof key);
            NodeCard& card = known[i];
            if (!card.filled || std::memcmp(card.key, key, sizeof key) != 0) {
                const double q3 = At(q, 3), w3 = At(w, 3);
                const double bq = q3 > 0.0 ? RoundUpSignificant(length * q3 / 91000.0, 0) : RoundUpSignificant(1.0, 0);
                const double bw = w3 > 0.0 ? RoundUpSignificant(w3 / 10000.0, 0) : 2.0;
                const int forceSteps[5] = {TruncatedInt(length * At(q, 0) / bq), TruncatedInt(length * At(q, 1) / bq),
                                           TruncatedInt(length * At(q, 2) / bq), TruncatedInt(length * q3 / bq),
                                           TruncatedInt(length * q3 / bq)};
                const int displacementSteps[5] = {TruncatedInt(At(w, 0) / bw), TruncatedInt(At(w, 1) / bw),
                                                  TruncatedInt(At(w, 2) / bw), TruncatedInt(w3 / bw), 99999};
                std::memcpy(card.key, key, sizeof key);
                card.bq = bq;
                card.bw = bw;
                std::memcpy(card.forceSteps, forceSteps, sizeof forceSteps);
                std::memcpy(card.displacementSteps, displacementSteps, sizeof displacementSteps);
                card.filled = true;
            }
            // Base Q negative with three decimals, base W with four; five points mirrored.
            out.Curve(static_cast<int>(i), -card.bq, card.bw, card.forceSteps, card.displacementSteps);
        }
    } else {
        // Each station's card stands alone (REF 0), so that the engine gives the station its whole spring
        // and load: cards chained by REF 1 are spread as one range, which halves the first and the last of
        // the chain (station 1 and the toe), and the soil next to the head was then half a station short.
        for (std::size_t i = 0; i < stations; ++i) {
            const double spring = tributary(i) * At(d.reactionModuli, i);
            const double load = tributary(i) * At(d.nodeLoads, i);
            if (i == 0) {
                headCard(BelowMilliIsZero(d.headForce + load), spring, BelowMilliIsZero(d.headMoment), -d.axialForce);
            } else {
                const double values[6] = {0.0, load, spring, 0.0, 0.0, 0.0};
                const bool three[6] = {false, load < 0.0, false, false, false, false};
                out.Card(static_cast<int>(i), static_cast<int>(i), 0, values, three);
            }
        }
    }
}

// The deck as text.
class TextWriter {
public:
    explicit TextWriter(std::string& out) : out_(out) {}
    void Start(const int (&table1)[11], std::size_t lines)
    {
        text_.emplace(out_, lines);
        text_->Text("Calcul\r\nGroupe de Pieux\r\n00001     Etape1\r\n");
        text_->Blanks(5);
        for (int v : table1)
            text_->Int(v);
        text_->End();
    }
    void Constants(int n, double dz, double maxDeflection, double tolerance)
    {
        text_->Blanks(5);
        text_->Int(n);
        text_->Blanks(10);
        text_->Real(dz, 4);
        text_->Real(maxDeflection, 4);
        text_->Real(tolerance, 4);
        text_->End();
    }
    void Fixity(int station, int code)
    {
        text_->Blanks(5);
        text_->Int(station);
        text_->Blanks(5);
        text_->Int(code);
        text_->Real(0.0, 4);
        text_->Real(0.0, 4);
        text_->End();
    }
    void Card(int from, int to, int flag, const double (&v)[6], const bool (&three)[6])
    {
        text_->Card(from, to, flag, v, three);
    }
    void Curve(int node, double baseQ, double baseW, const int (&forceSteps)[5], const int (&displacementSteps)[5])
    {
        text_->Blanks(5);
        text_->Int(node);
        text_->Int(node);
        text_->Text("00000");
        text_->Real(baseQ, 3);
        text_->Real(baseW, 4);
        text_->Text("0000500001");
        text_->End();
        text_->Steps(forceSteps);
        text_->Steps(displacementSteps);
    }
    void Finish()
    {
        text_->Int(0);
        text_->End();
        text_->Finish();
    }

private:
    std::string& out_;
    std::optional<DeckText> text_;
};

// The value that the engine reads from the "%10.<decimals>E" field of `value` (its 1PE10.3 reading
// of the ten columns): the field's text made and read as the engine reads it, for the few distinct
// values of a deck (its curves' bases are of one significant digit) kept by the thread. False for
// a field that is not ten columns (a three-digit exponent, a value that is not finite), which would
// move the fields after it.
bool FieldValue(double value, int decimals, double& out)
{
    struct Slot {
        std::uint64_t bits = 0;
        int decimals = -1;
        double read = 0.0;
    };
    thread_local std::array<Slot, 64> slots;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Slot& slot = slots[static_cast<std::size_t>(((bits * 0x9E3779B97F4A7C15ull) >> 58) ^ static_cast<unsigned>(decimals))];
    if (slot.decimals == decimals && slot.bits == bits) {
        out = slot.read;
        return true;
    }
    char field[48];
    if (PutExp10(field, value, decimals) - field != 10)
        return false;
    std::string reason;
    if (!engines::io::ParseRealField(std::string_view(field, 10), 3, 1, false, out, reason))
        return false;
    slot = {bits, decimals, out};
    return true;
}

// The deck as the values of its cards. An integer written in more than five columns, or a real in
// more than ten, would move the fields after it: such a deck is refused (the text then goes to the
// engine, which reads what it reads).
class CardWriter {
public:
    explicit CardWriter(qesh::DeckCards& out) : out_(out) {}
    bool Ok() const { return ok_; }

    void Start(const int (&table1)[11], std::size_t)
    {
        out_.title1 = "Calcul";
        out_.title2 = "Groupe de Pieux";
        out_.problems.resize(1);
        problem_ = &out_.problems.front();
        problem_->number = 1;
        problem_->title = "     Etape1";
        problem_->specified.clear();
        problem_->stiffness.clear();
        curves_ = 0;
        qesh::ControlCard& c = problem_->control;
        c = qesh::ControlCard();
        int* const fields[11] = {&c.holdDeflections, &c.holdTable2, &c.holdTable3, &c.holdTable4, &c.holdTable5, &c.cards2,
                                 &c.cards3,          &c.cards4,     &c.cards5,     &c.maxIterations, &c.monitor[0]};
        for (std::size_t i = 0; i < 11; ++i)
            *fields[i] = Int(table1[i]);
    }
    void Constants(int n, double dz, double maxDeflection, double tolerance)
    {
        qesh::Constants& k = problem_->constants;
        k = qesh::Constants();
        k.increments = Int(n);
        k.h = Real(dz, 4);
        k.maxDeflection = Real(maxDeflection, 4);
        k.tolerance = Real(tolerance, 4);
    }
    void Fixity(int station, int code)
    {
        qesh::SpecifiedCard& card = problem_->specified.emplace_back();
        card.station = Int(station);
        card.caseCode = Int(code);
        card.deflection = Real(0.0, 4);
        card.slope = Real(0.0, 4);
    }
    void Card(int from, int to, int flag, const double (&v)[6], const bool (&three)[6])
    {
        qesh::StiffnessCard& card = problem_->stiffness.emplace_back();
        card.from = Int(from);
        card.to = Int(to);
        card.ref = Int(flag);
        qesh::StationValues& values = card.values;
        double* const fields[6] = {&values.f, &values.q, &values.s, &values.t, &values.r, &values.p};
        for (std::size_t j = 0; j < 6; ++j)
            *fields[j] = Real(v[j], three[j] ? 3 : 4);
    }
    void Curve(int node, double baseQ, double baseW, const int (&forceSteps)[5], const int (&displacementSteps)[5])
    {
        // The deck's curves keep their storage from run to run.
        if (curves_ == problem_->curves.size())
            problem_->curves.emplace_back();
        qesh::Curve& c = problem_->curves[curves_++];
        c.from = c.to = Int(node);
        c.ref = 0;
        c.baseQ = Real(baseQ, 3);
        c.baseW = Real(baseW, 4);
        c.givenPoints = 5;
        c.symmetry = 1;
        c.qMultipliers.resize(5);
        c.wMultipliers.resize(5);
        // "%05d" fields read by F5.0: the whole numbers themselves.
        for (std::size_t j = 0; j < 5; ++j) {
            c.qMultipliers[j] = static_cast<double>(Int(forceSteps[j]));
            c.wMultipliers[j] = static_cast<double>(Int(displacementSteps[j]));
        }
    }
    void Finish() { problem_->curves.resize(curves_); }

private:
    int Int(int v)
    {
        ok_ = ok_ && v >= -9999 && v <= 99999;
        return v;
    }
    double Real(double v, int decimals)
    {
        double read = 0.0;
        ok_ = ok_ && FieldValue(v, decimals, read);
        return read;
    }

    qesh::DeckCards& out_;
    qesh::DeckProblem* problem_ = nullptr;
    std::size_t curves_ = 0;
    bool ok_ = true;
};

} // namespace

std::string WriteLateralDeck(const LateralDeckData& d)
{
    std::string out;
    WriteLateralDeck(d, out);
    return out;
}

void WriteLateralDeck(const LateralDeckData& d, std::string& out)
{
    TextWriter writer(out);
    EmitDeck(d, writer);
    writer.Finish();
}

bool LateralDeckCards(const LateralDeckData& d, qesh::DeckCards& out)
{
    CardWriter writer(out);
    EmitDeck(d, writer);
    writer.Finish();
    return writer.Ok();
}

bool ReadStationField(const char*& p, const char* end, float& value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (p < end && blank(*p))
        ++p;
    const char* word = p;
    while (p < end && !blank(*p))
        ++p;
    // The word with the letter put before an exponent written without it (E15.6 writes 10^-100 as
    // "0.100000-99" in three digits: "0.100000-100"), and without the "+" that from_chars does not
    // take. One sign at most, as "%f" reads it ("+-1" is not -1).
    char text[48];
    std::size_t size = 0;
    const char* c = word;
    if (c < p && *c == '+') {
        ++c;
        if (c < p && (*c == '-' || *c == '+'))
            return false;
    }
    for (; c < p; ++c) {
        if (size + 2 > sizeof text)
            return false;
        if ((*c == '+' || *c == '-') && size > 0 && ((text[size - 1] >= '0' && text[size - 1] <= '9') || text[size - 1] == '.'))
            text[size++] = 'E';
        text[size++] = *c;
    }
    if (size == 0)
        return false;
    const char* const last = text + size;
    const auto [next, ec] = std::from_chars(text, last, value);
    if (next != last)
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest float the value is 0 or the float it rounds to ("%f" reads it so);
        // beyond the largest there is no single-precision value.
        double wide = 0.0;
        const auto [wideNext, wideError] = std::from_chars(text, last, wide);
        const char* const letter = std::find_if(static_cast<const char*>(text), last, [](char x) { return x == 'E' || x == 'e'; });
        const bool belowDoubles = wideError == std::errc::result_out_of_range && letter + 1 < last && letter[1] == '-';
        if (wideNext != last || !(belowDoubles || (wideError == std::errc() && std::fabs(wide) < 1.0)))
            return false;
        value = static_cast<float>(belowDoubles ? 0.0 : std::fabs(wide));
        if (text[0] == '-')
            value = -value;
        return true;
    }
    // from_chars also reads "nan" and "inf": a table holding them is no result.
    return ec == std::errc() && std::isfinite(value);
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
        // Six blank-separated reals read as single-precision values.
        float values[6] = {};
        const char* p = pos;
        for (float& v : values)
            if (!ReadStationField(p, lineEnd, v))
                return false;
        y[rows] = values[1];
        mt[rows] = values[3];
        ++rows;
        pos = lineEnd + (lineEnd < end ? 1 : 0);
    }
    if (rows < nodes + 2)
        return false;
    return ProfilesFromStations(y, mt, nodes, dz, headDepth, headForce, out);
}

bool ReadStationValues(const std::vector<float>& deflections, const std::vector<float>& moments, int n, double dz,
                       double headDepth, double headForce, LateralProfiles& out)
{
    if (n < 2 || !(dz > 0.0))
        return false;
    const auto nodes = static_cast<std::size_t>(n);
    if (deflections.size() < nodes + 2 || moments.size() < nodes + 2)
        return false;
    // As the table read as text: a value that is not finite is no result.
    for (std::size_t i = 0; i < nodes + 2; ++i)
        if (!std::isfinite(deflections[i]) || !std::isfinite(moments[i]))
            return false;
    return ProfilesFromStations(deflections, moments, nodes, dz, headDepth, headForce, out);
}
