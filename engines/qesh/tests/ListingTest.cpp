#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "engines/io/FormattedOutput.h"
#include "engines/qesh/EngineRun.h"
#include "engines/qesh/Listing.h"
#include "engines/qesh/tests/DeckBuilder.h"

using qesh::RunDeck;
using qesh::RunOutput;
using qesh::test::DeckBuilder;
using qesh::test::NoFigures;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t Find(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) return i;
    }
    return lines.size();
}

// The non-linear problem of BeamColumnTest (N = 4, one symmetric curve on every station).
std::string NonLinearDeck()
{
    DeckBuilder deck("Pieu court", "Courbe de reaction");
    deck.Problem(1, "Non lineaire")
        .Control({0, 0, 0, 0, 0}, {1, 0, 2, 3}, 20, {0, 4, 0, 0, 0})
        .Constants(4, 1.0, 100.0, 1e-9)
        .Stiffness(0, 4, 0, 1000, 0, 0, 0, 0, 0)
        .Stiffness(0, 0, 0, 0, 30, 0, 0, 0, 0)
        .Curve(0, 4, 0, -1.0, 0.01, {0, 40, 60}, {0, 1, 5}, 1)
        .End();
    return deck.Text();
}

}  // namespace

// Rows formatted by tests/reference/beam_column.py from its own solution with the layouts
// 3X,I4,7X,"NO",7X,I4,2X,1P5D11.3 / 5X,I4,2X,1P6D11.3 / 6(E15.6,1X) (exact binary values,
// halves away from zero). Stations whose values are rounding noise (1e-16) are left out.
TEST(Listing, MonitorResultsAndStationTableOfANonLinearProblem)
{
    RunOutput out = RunDeck(NonLinearDeck(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const std::vector<std::string> ls1 = Lines(out.listing);
    for (const char* row : {
             "      1       NO          5    1.180D-02 -2.045D-04  1.180D-02  1.180D-02  1.180D-02",
             "      2       NO          5    1.576D-02 -2.732D-04  1.576D-02  1.576D-02  1.576D-02",
             "      3       NO          0    1.576D-02 -2.732D-04  1.576D-02  1.576D-02  1.576D-02",
             "     TABLE 7 - RESULTS -- ITERATION  3",
             "     STA I      X          W         DW/DX       M        DM/DX     NET REACT ",
             "        1    1.000D+00  3.370D-03 -8.106D-03  8.561D+00  1.821D+00 -1.348D+01",
             "        2    2.000D+00 -4.554D-04 -2.004D-03  3.643D+00 -4.007D+00  1.821D+00",
             "        3    3.000D+00 -6.375D-04  9.107D-05  5.464D-01 -1.821D+00  2.550D+00",
             "     NUM    CURVES   NOT CLOSED    0          4          0          0          0        ",
         }) {
        EXPECT_TRUE(Has(ls1, row)) << row;
    }
    EXPECT_EQ(Find(ls1, "     *****"), ls1.size()) << "closed, on the curves: no notice";
    EXPECT_EQ(ls1.back(), "1") << "closing record";

    const std::vector<std::string> ls3 = Lines(out.stationTable);
    ASSERT_EQ(ls3.size(), 4u + 3u + 1u) << "N + 3 rows, then the blank record";
    EXPECT_EQ(ls3[2], "   0.100000E+01    0.336976E-02    0.100000E+01    0.856102E+01    0.100000E+01    0.182149E+01 ");
    EXPECT_EQ(ls3[3], "   0.200000E+01   -0.455373E-03    0.200000E+01    0.364299E+01    0.200000E+01   -0.400729E+01 ");
    EXPECT_EQ(ls3[4], "   0.300000E+01   -0.637523E-03    0.300000E+01    0.546448E+00    0.300000E+01   -0.182149E+01 ");
    EXPECT_EQ(ls3[7], " ");
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(ls3[i].size(), 96u);
    EXPECT_NE(out.stationTable.find("\r\n"), std::string::npos) << "CR LF lines as the suite's other files";
}

TEST(Listing, EchoOfTheInputTables)
{
    DeckBuilder deck("Titre court", "");
    deck.Problem(7, "Echo des tables")
        .Control({0, 0, 0, 0, 0}, {1, 3, 3, 3}, 1, {2, 1000, 0, 0, 0})
        .Constants(1200, 0.25, 10.0, 1e-3)
        .Specified(20, 2, 0.0, -0.5)
        .Specified(30, 3, 1.5, 2.0)
        .Specified(1000, 1, 0.0, 0.0)
        .Stiffness(0, 1200, 0, 1e4, 0, 0, 0, 0, 0)
        .Stiffness(0, 9, 1, 0, 1, 0, 0, 0, 0)
        .Stiffness(9, 10, 0, 0, 2, 0, 0, 0, 0)
        .Curve(3, 4, 0, -1.0, 0.01, {0, 40, 60}, {0, 1, 5}, 1)
        .End();
    RunOutput out = RunDeck(deck.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const std::vector<std::string> ls1 = Lines(out.listing);
    const std::string title = "     Titre court" + std::string(85 - 16, ' ');
    // Layouts of the listing with the deck's values in their columns; a station above 999 in an
    // I3 field is written whole after a blank, never as asterisks.
    for (const std::string& row : std::vector<std::string>{
             "1I" + std::string(83, ' ') + "I-----TRIM",
             "     PROB",
             "         7     Echo des tables" + std::string(55, ' '),
             title,
             std::string(85, ' ').replace(0, 5, "     "),
             "          PRIOR-DATA OPTIONS   ( 1 = HOLD )     0    0    0    0    0",
             "          NUM CARDS INPUT THIS PROBLEM               1    3    3    3",
             "          MAX NUM ITERATIONS                                        1",
             "          LIST OF MON STAS                      2 1000    0    0    0",
             "          NUM INCREMENTS                                               1200",
             "          INCREMENT LENGTH                                        2.500D-01",
             "          MAX ALLOWABLE DEFL                                      1.000D+01",
             "          DEFL CLOSURE TOL                                        1.000D-03",
             "           1000        1         0.000D+00         NONE",
             "           20        2           NONE        -5.000D-01",
             "           30        3         1.500D+00      2.000D+00",
             "        0       1  0.000D+00  1.000D+00  0.000D+00  0.000D+00  0.000D+00  0.000D+00",
             "           10   0  0.000D+00  2.000D+00  0.000D+00  0.000D+00  0.000D+00  0.000D+00",
             "        3    4  0        -1.000D+00    1.000D-02              3              1",
             "     QC           0.00  40.00  60.00",
             "     WC           0.00   1.00   5.00",
             "     NUM    CURVES   NOT CLOSED    2         1000          0          0          0        ",
         }) {
        EXPECT_TRUE(Has(ls1, row)) << "[" << row << "]";
    }
    // One iteration allowed on a loaded beam: one TABLE 6 row, iteration 1, not closed.
    EXPECT_TRUE(Has(ls1, "     TABLE 7 - RESULTS -- ITERATION  1"));
    EXPECT_TRUE(Has(ls1, "     ***** SOLUTION *** NOT *** CLOSED WITHIN SPECIFIED TOLERANCE *****"));
    const std::size_t t6 = Find(ls1, "     TABLE 6");
    ASSERT_LT(t6, ls1.size());
    EXPECT_EQ(ls1[t6 + 4].substr(0, 20), "      1       NO    ");
    EXPECT_EQ(ls1[t6 + 5], "1I" + std::string(83, ' ') + "I-----TRIM");
}

TEST(Listing, NoIterationsAndNotices)
{
    // Maximum 0: no TABLE 6, TABLE 7 of iteration 0 with the start deflections, no notice.
    DeckBuilder zero("Zero", "");
    zero.Problem(1, "Sans iteration")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, 0, {0, 0, 0, 0, 0})
        .Constants(2, 1.0, 1.0, 1.0)
        .Stiffness(0, 2, 0, 1, 1, 0, 0, 0, 0)
        .End();
    RunOutput out = RunDeck(zero.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    std::vector<std::string> ls1 = Lines(out.listing);
    EXPECT_EQ(Find(ls1, "     TABLE 6"), ls1.size());
    EXPECT_EQ(Find(ls1, "          MAX NUM ITERATIONS"), ls1.size());
    EXPECT_EQ(Find(ls1, "          DEFL CLOSURE TOL"), ls1.size());
    EXPECT_TRUE(Has(ls1, "     TABLE 7 - RESULTS -- ITERATION  0"));
    EXPECT_TRUE(Has(ls1, "        1    1.000D+00  0.000D+00  0.000D+00  0.000D+00  0.000D+00  0.000D+00"));
    EXPECT_EQ(Find(ls1, "     *****"), ls1.size());

    // Springs alone, w = Q / S = 2 at stations 0..4 beyond MAX ALLOWABLE DEFL = 1: the
    // iterations stop at once with five stations exceeding.
    DeckBuilder big("Depassement", "");
    big.Problem(1, "Trop grand")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, 10, {0, 0, 0, 0, 0})
        .Constants(4, 1.0, 1.0, 1e-6)
        .Stiffness(0, 4, 0, 0, 2, 1, 0, 0, 0)
        .End();
    out = RunDeck(big.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    ls1 = Lines(out.listing);
    EXPECT_TRUE(Has(ls1, "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   5  *** STATIONS *****"));
    EXPECT_TRUE(Has(ls1, "     ***** SOLUTION *** NOT *** CLOSED WITHIN SPECIFIED TOLERANCE *****"));
    EXPECT_EQ(out.problems[0].solution.exceeded, 5);

    // A load beyond the last point of the curve: off the curves (last segment extended).
    DeckBuilder off("Hors courbe", "");
    off.Problem(1, "Hors courbe")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 3}, 10, {0, 0, 0, 0, 0})
        .Constants(1, 1.0, 100.0, 1e-9)
        .Stiffness(0, 0, 0, 0, 100, 0, 0, 0, 0)
        .Curve(0, 0, 0, -1.0, 0.01, {0, 10, 15}, {0, 1, 5}, 0)
        .End();
    out = RunDeck(off.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    ls1 = Lines(out.listing);
    EXPECT_TRUE(Has(ls1, "     ***** DEFLECTION OFF Q - W CURVES *****"));
    const std::size_t t6 = Find(ls1, "     TABLE 6");
    EXPECT_EQ(ls1[t6 + 5].substr(0, 20), "      2       YES   ") << "the flag of iteration 2 comes from iteration 1's deflection";
    // On the last segment extended: -10 - 5 (w - 0.01) / 0.04 = -100 gives w = 0.73.
    EXPECT_NEAR(out.problems[0].stations[1].w, 0.73, 1e-12);
}

// The rows laid out in place against their record formats written by the formatted output:
// random values of every size, values too wide for their fields (written whole after a blank,
// never as asterisks), curves of no point, of ten and of more than a record.
TEST(Listing, RowsMatchTheirFormats)
{
    engines::io::NumberStyle whole;
    whole.wholeWhenTooWide = true;
    using engines::io::Format;
    using engines::io::RecordList;
    using engines::io::WriteFormatted;
    std::mt19937_64 rng(54);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto real = [&] {
        if (pick(0, 9) == 0) return pick(0, 1) ? 0.0 : -0.0;
        const double v = std::uniform_real_distribution<double>(1.0, 10.0)(rng) * std::pow(10.0, pick(-120, 120));
        return pick(0, 1) ? -v : v;
    };
    auto station = [&] { return pick(0, 3) == 0 ? pick(-99999, 999999) : pick(-1, 2301); };
    RecordList rows, formatted;
    qesh::Listing listing(rows);
    qesh::Curve previous;
    for (int i = 0; i < 2000; ++i) {
        qesh::StationResult r{station(), real(), real(), real(), real(), real(), real()};
        rows.records.clear();
        formatted.records.clear();
        listing.ResultRow(r);
        qesh::CompanionTableRow(rows, r);
        qesh::StationTableRow(rows, r);
        WriteFormatted(formatted, Format("(5X,I4,2X,1P6D11.3)"), {r.station, r.x, r.w, r.slope, r.moment, r.shear, r.reaction}, whole);
        WriteFormatted(formatted, Format("(I5,1P5E15.7)"), {r.station, r.x, -r.w, r.moment, r.shear, r.reaction}, whole);
        WriteFormatted(formatted, Format("(6(E15.6,1X))"), {r.x, r.w, r.x, r.moment, r.x, r.shear}, whole);

        qesh::Curve c;
        c.from = station();
        c.to = station();
        c.ref = pick(-1, 2);
        c.baseQ = real();
        c.baseW = real();
        // Up to four records a list (ten values a record); values from a few that the curves of a
        // deck repeat, or any.
        c.givenPoints = pick(0, 3) == 0 ? pick(0, 35) : pick(0, 1) ? 10 : 16;
        c.symmetry = pick(0, 1);
        static const double kRepeated[] = {0.0, 12.5, 99999.0, -3.0, 267.3, 9999.99, -0.0, 1e-3};
        for (auto* m : {&c.qMultipliers, &c.wMultipliers}) {
            for (int k = 0; k < c.givenPoints; ++k) {
                // Any value, one the curves repeat, a whole number, or one of two or three decimals
                // (a half of a hundredth among them) as a five-column field reads it.
                switch (pick(0, 5)) {
                case 0: m->push_back(real()); break;
                case 1: m->push_back(kRepeated[pick(0, 7)]); break;
                case 2: m->push_back(pick(-99999, 999999) / 100.0); break;
                case 3: m->push_back(pick(-9999, 99999) / 1000.0); break;
                default: m->push_back(pick(-99999, 99999)); break;
                }
            }
        }
        // The multipliers of the curve before, as the curves of a deck often share them, or all but
        // the last (in the last record).
        if (i > 0 && pick(0, 2) == 0) {
            c.qMultipliers = previous.qMultipliers;
            c.wMultipliers = previous.wMultipliers;
            if (pick(0, 1) == 0 && !c.wMultipliers.empty()) c.wMultipliers.back() += 1.0;
            c.givenPoints = static_cast<int>(c.qMultipliers.size());
        }
        previous = c;
        const auto rangeCase = static_cast<qesh::RangeCase>(pick(0, 3));
        listing.CurveRows(c, rangeCase);
        const char* head = rangeCase == qesh::RangeCase::Alone   ? "(/,5X,I4,I5,I3,5X,1P2D13.3,2(11X,I4))"
                           : rangeCase == qesh::RangeCase::Start ? "(/,5X,I4,5X,I3,5X,1P2D13.3,2(11X,I4))"
                                                                 : "(/,9X,I5,I3,5X,1P2D13.3,2(11X,I4))";
        if (rangeCase == qesh::RangeCase::Alone)
            WriteFormatted(formatted, Format(head), {c.from, c.to, c.ref, c.baseQ, c.baseW, c.givenPoints, c.symmetry}, whole);
        else
            WriteFormatted(formatted, Format(head),
                           {rangeCase == qesh::RangeCase::Start ? c.from : c.to, c.ref, c.baseQ, c.baseW, c.givenPoints,
                            c.symmetry}, whole);
        WriteFormatted(formatted, Format("(5X,'QC',8X,10F7.2)"), {c.qMultipliers}, whole);
        WriteFormatted(formatted, Format("(5X,'WC',8X,10F7.2)"), {c.wMultipliers}, whole);
        ASSERT_EQ(rows.records, formatted.records) << "case " << i;
        for (const std::string& record : rows.records)
            ASSERT_EQ(record.find("**"), std::string::npos) << "case " << i << ": [" << record << "]";
    }
}
