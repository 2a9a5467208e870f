#include "engines/piles/PileGroupCapEngine.h"

#include "engines/io/Format.h"
#include "engines/io/FormattedOutput.h"
#include "engines/piles/EngineDeck.h"
#include "engines/piles/EngineFrame.h"
#include "platform/core/NumberText.h"

#include <cmath>
#include <span>

namespace piles {

namespace io = engines::io;

namespace {

// The fmt_ functions build their Format once, on the first call, and return a reference that stays
// valid for the rest of the run.
const io::Format& fmt_header() {
    static const io::Format f(
        "(/,/,/,15X,'********************************************',/,"
        "15X,'TRIDIMENSIONAL RIGID CAP PILE GROUP ANALYSIS',/,/,15X,A60,/,"
        "15X,'**********************************************',/,/,/)");
    return f;
}
const io::Format& fmt_general() {
    static const io::Format f(
        "(T10,'GENERAL INPUT DATA',/,T5,'PILE NO',4X,'X',9X,'Z',9X,'Y',7X,'BETA',6X,'BATTER')");
    return f;
}
const io::Format& fmt_position() { static const io::Format f("(T8,I2,5(3X,F7.2))"); return f; }
const io::Format& fmt_constants_head() {
    static const io::Format f(
        "(/,10X,'THE PILE CONSTANTS ARE',/,2X,'PILE NO',2X,'C(1)',7X,'C(2)',7X,'C(3)',7X,'C(4)',7X,'C(5)',/,"
        "2X,'       ',2X,'C(6)',7X,'C(7)',7X,'C(8)',7X,'C(9)',7X,'C(10)')");
    return f;
}
const io::Format& fmt_constants_row1() { static const io::Format f("(3X,I2,3X,5(1X,F10.1))"); return f; }
const io::Format& fmt_constants_row2() { static const io::Format f("(3X,'  ',3X,5(1X,F10.1),/)"); return f; }
const io::Format& fmt_p_head() { static const io::Format f("(/,5X,'The P-matrix for ',I2,' load cases is as follows:')"); return f; }
const io::Format& fmt_p_row() { static const io::Format f("(5X,I1,3X,A2,' = ',3(1X,F10.3))"); return f; }
const io::Format& fmt_a_head() {
    static const io::Format f("(/,/,5X,'The A-matrix for pile no',I3,'+++',T65,'The SAT','matrix--100 factored')");
    return f;
}
// Takes twelve values, six of A and then six of SAT. The caller divides SAT by 100 beforehand, so
// an entry of 1250000 appears as 12500.0.
const io::Format& fmt_a_row() { static const io::Format f("(4X,6F8.4,1X,6F9.1)"); return f; }
const io::Format& fmt_asat_head() { static const io::Format f("(/,5X,'The foundation global  ASAT matrix:')"); return f; }
const io::Format& fmt_asat_row() { static const io::Format f("(5X,I1,3X,6F11.1)"); return f; }
const io::Format& fmt_cap_head() { static const io::Format f("(/,14X,'The pile cap displacements for NLC =',I2)"); return f; }
const io::Format& fmt_cap_values() {
    static const io::Format f(
        "(4X,'      X=',F9.6,2X,'      Y=',F9.6,2X,'      Z=',F9.6,/,"
        "4X,'ALPHA X=',F9.6,2X,'ALPHA Y=',F9.6,2X,'ALPHA Z=',F9.6)");
    return f;
}
const io::Format& fmt_pile_head() {
    static const io::Format f(
        "(/,/,5X,'The pile displacements and pile forces for LC =',I2,/,"
        "3X,'PILE',4X,'DU',6X,'DV',6X,'DW',6X,'ALPHA U',1X,'ALPHA V',1X,'ALPHA W',/,"
        "3X,'    ',4X,'FU',6X,'FV',6X,'FW',6X,'   MU  ',1X,'   MV  ',1X,'   MW',/,/)");
    return f;
}
const io::Format& fmt_pile_displacements() { static const io::Format f("(4X,I2,3X,6(1X,F7.4))"); return f; }
const io::Format& fmt_pile_forces() { static const io::Format f("(9X,6(1X,F7.2),/)"); return f; }
const io::Format& fmt_check_head() {
    static const io::Format f(
        "(/,/,5X,'Individual pile force components to check sum',' of forces along axes',/,"
        "2X,'Pile No',5X,'FX',9X,'FY',9X,'FZ',9X,'MX',9X,'MY',9X,'MZ')");
    return f;
}
const io::Format& fmt_check_row() { static const io::Format f("(2X,I3,3X,6F11.3)"); return f; }
// Takes twelve values: the six sums W on the Total line, then the six applied loads P in
// parentheses on the line below, for comparison.
const io::Format& fmt_total() {
    static const io::Format f(
        "('Total =',1X,6F11.3,/,9X,'(',F9.3,')(',F9.3,')(',F9.3,')(',F9.3,')(',F9.3,')(',F9.3,')')");
    return f;
}
const io::Format& fmt_error() { static const io::Format f("(/,5X,'*** ',A)"); return f; }
const io::Format& fmt_title_in() { static const io::Format f("(A60)"); return f; }
const io::Format& fmt_counts_in() { static const io::Format f("(16I5)"); return f; }
const io::Format& fmt_reals_in() { static const io::Format f("(8F10.4)"); return f; }
const io::Format& fmt_loads_in() { static const io::Format f("(6F10.4)"); return f; }

// The span points into v and copies nothing, so v must outlive the write that uses it.
std::span<const float> row(const Vector6& v) { return std::span<const float>(v.data(), v.size()); }

// i is 1-based, like the pile numbers in the listing. A and S stay in the state for pile_results,
// which has to run before another pile is built over them.
void build_pile(PileGroupCapState& st, int i) {
    st.A = pile_transformation(st.piles[i - 1]);
    st.S = pile_head_stiffness(st.piles[i - 1]);
    st.SAT = multiply(st.S, transpose(st.A));
}

}  // namespace

void assemble_cap_matrix(io::RecordSink& out, PileGroupCapState& st, int& I, int ICNT) {
    // On later passes ASAT already holds the inverse, so the function returns before the code that
    // clears it and adds to it.
    if (ICNT > 0) {
        build_pile(st, I);
        return;
    }
    st.ASAT = Matrix6{};
    for (; I <= st.NP; ++I) {
        build_pile(st, I);
        if (st.K > 0) {
            write_record(out, fmt_a_head(), {I});
            for (int r = 0; r < 6; ++r) {
                Vector6 scaled{};
                for (int c = 0; c < 6; ++c)
                    scaled[c] = st.SAT[r][c] / 100.f;
                write_record(out, fmt_a_row(), {row(st.A[r]), row(scaled)});
            }
        }
        // SAT gives pile-axis forces from cap displacements, and A turns those forces into cap
        // axes. The product is therefore this pile's stiffness seen from the cap, and because all
        // heads move with one rigid cap the contributions simply add.
        const Matrix6 product = multiply(st.A, st.SAT);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                st.ASAT[r][c] += product[r][c];
    }
    write_record(out, fmt_asat_head(), {});
    for (int r = 0; r < 6; ++r)
        write_record(out, fmt_asat_row(), {r + 1, row(st.ASAT[r])});
}

bool invert_and_solve(PileGroupCapState& st) {
    // The inverse replaces the stiffness, which is why ASAT is printed during assembly. When a
    // pivot vanishes D is left as it was, so the caller must not use it.
    st.singularRow = invert_cap_matrix(st.ASAT);
    if (st.singularRow != 0)
        return false;
    // One inversion serves all the load cases; each then costs a single matrix-vector product.
    for (int k = 0; k < st.NLC; ++k)
        st.D[k] = multiply(st.ASAT, st.P[k]);
    return true;
}

void pile_results(io::RecordSink& out, PileGroupCapState& st, int& I, int& ICNT) {
    if (ICNT <= 0) {
        for (int k = 0; k < st.NLC; ++k) {
            write_record(out, fmt_cap_head(), {k + 1});
            write_record(out, fmt_cap_values(), {row(st.D[k])});
        }
        I = 1;
        ++ICNT;
        return;
    }
    const Matrix6 At = transpose(st.A);
    for (int k = 0; k < st.NLC; ++k) {
        // The transpose of A takes the cap displacements to pile axes, S gives the head forces
        // there, and A takes these back to cap axes.
        const Vector6 u = multiply(At, st.D[k]);
        const Vector6 f = multiply(st.S, u);
        const Vector6 g = multiply(st.A, f);
        // Over all piles the g vectors add up to ASAT times D, with ASAT as assembled, which is P
        // again up to rounding. W is therefore an equilibrium check on the solution.
        for (int c = 0; c < 6; ++c)
            st.W[k][c] += g[c];
        // Piles are computed one at a time for all cases, but the listing is grouped by case, so
        // the results are kept until the last pile is done.
        st.local[k][I - 1] = u;
        st.forces[k][I - 1] = f;
        st.components[k][I - 1] = g;
    }
    ++I;
    ++ICNT;
    if (I <= st.NP)
        return;
    for (int k = 0; k < st.NLC; ++k) {
        write_record(out, fmt_pile_head(), {k + 1});
        for (int i = 1; i <= st.NP; ++i) {
            write_record(out, fmt_pile_displacements(), {i, row(st.local[k][i - 1])});
            write_record(out, fmt_pile_forces(), {row(st.forces[k][i - 1])});
        }
        write_record(out, fmt_check_head(), {});
        for (int i = 1; i <= st.NP; ++i)
            write_record(out, fmt_check_row(), {i, row(st.components[k][i - 1])});
        write_record(out, fmt_total(), {row(st.W[k]), row(st.P[k])});
    }
}

namespace {

class CapRun {
public:
    CapRun(io::RecordSource& source, io::RecordSink& listing) : deck_(source, false, listing), out_(listing) {}
    int run();

private:
    int problem();
    // Writes the message to the listing and returns the status that makes run leave its loop, so
    // no later problem is read.
    int stop(const std::string& message) {
        write_record(out_, fmt_error(), {message});
        return kExitStopped;
    }
    // A deck refused in a problem after the first: where that problem starts, since the lines that
    // make it may be what the problem before left of its records.
    int stop_read() {
        std::string message = deck_.error();
        if (number_ > 1)
            message += platform::StringPrintf(" (PROBLEM %d, STARTING AT LINE %d)", number_, titleLine_);
        return stop(message);
    }

    EngineDeck deck_;
    io::RecordSink& out_;
    PileGroupCapState st_;
    int number_ = 0;     // the problem being read, from 1
    int titleLine_ = 0;  // the line of its title
};

int CapRun::run() {
    if (!deck_.not_empty())
        return stop(deck_.error());
    int status = kExitSuccess;
    while (!deck_.only_blank_left()) {
        ++number_;
        status = worse_status(status, problem());
        // Only kExitStopped breaks the loop. A problem that ended with a singular matrix is
        // followed by the next one.
        if (status == kExitStopped)
            break;
    }
    return status;
}

int CapRun::problem() {
    PileGroupCapState& st = st_;
    st.title.clear();
    if (!deck_.formatted(fmt_title_in(), {io::Text(st.title, 60)}, "THE TITLE", {}))
        return stop_read();
    // Noted as soon as the title is read, so that a refusal further into the problem can say where
    // it began.
    titleLine_ = deck_.line();
    write_record(out_, fmt_header(), {st.title});
    write_record(out_, fmt_general(), {});
    st.NP = st.NLC = st.K = 0;
    if (!deck_.formatted(fmt_counts_in(), {st.NP, st.NLC, st.K}, "NP, NLC AND K", {"NP", "NLC", "K"}))
        return stop_read();
    // NP and NLC index fixed arrays of 30 piles and 3 load cases, so both are checked before those
    // arrays are touched. K needs no range: a positive value turns on the printing of A and SAT.
    if (st.NP < 1 || st.NP > kMaxCapPiles)
        return stop(platform::StringPrintf("LINE %d, COLUMNS 1-5 (NP): NUMBER OF PILES %d OUT OF RANGE 1 TO %d",
                                           deck_.line(), st.NP, kMaxCapPiles));
    if (st.NLC < 1 || st.NLC > kMaxCapLoadCases)
        return stop(platform::StringPrintf("LINE %d, COLUMNS 6-10 (NLC): NUMBER OF LOAD CASES %d OUT OF RANGE 1 TO %d",
                                           deck_.line(), st.NLC, kMaxCapLoadCases));
    for (int i = 0; i < st.NP; ++i) {
        CapPile& p = st.piles[i];
        // The state still holds the piles of the problem before, so each entry starts again from
        // zeros.
        p = CapPile{};
        if (!deck_.formatted(fmt_reals_in(), {p.X, p.Z, p.Y, p.BETA, p.BATTER}, "A PILE POSITION",
                             {"X", "Z", "Y", "BETA", "BATTER"}))
            return stop_read();
        write_record(out_, fmt_position(), {i + 1, p.X, p.Z, p.Y, p.BETA, p.BATTER});
        // Ten constants meet eight fields per record, so by Fortran format reversion they take two
        // records, eight values and then two, right after the pile's position record.
        if (!deck_.formatted(fmt_reals_in(), {std::span<float>(p.C)}, "THE PILE CONSTANTS",
                             FieldNames::Numbered("C(%d)")))
            return stop_read();
    }
    write_record(out_, fmt_constants_head(), {});
    // Echoed only after all piles are read, which keeps the position lines together as one table.
    // Each pile then takes two lines, C(1) to C(5) and C(6) to C(10).
    for (int i = 0; i < st.NP; ++i) {
        const CapPile& p = st.piles[i];
        write_record(out_, fmt_constants_row1(), {i + 1, std::span<const float>(p.C.data(), 5)});
        write_record(out_, fmt_constants_row2(), {std::span<const float>(p.C.data() + 5, 5)});
    }
    for (int k = 0; k < st.NLC; ++k) {
        st.P[k] = Vector6{};
        if (!deck_.formatted(fmt_loads_in(), {std::span<float>(st.P[k])}, "A LOAD CASE",
                             {"PX", "PY", "PZ", "MX", "MY", "MZ"}))
            return stop_read();
    }
    write_record(out_, fmt_p_head(), {st.NLC});
    static const char* const labels[6] = {"PX", "PY", "PZ", "MX", "MY", "MZ"};
    // P is stored by load case but printed by component, so each row gathers one component across
    // the cases. The limit of 3 cases matches the three value fields of fmt_p_row.
    for (int j = 0; j < 6; ++j) {
        std::vector<float> values;
        for (int k = 0; k < st.NLC; ++k)
            values.push_back(st.P[k][j]);
        write_record(out_, fmt_p_row(), {j + 1, labels[j], std::span<const float>(values)});
    }

    // pile_results only adds to W, so without this reset the check sums would include the previous
    // problem.
    for (int k = 0; k < kMaxCapLoadCases; ++k)
        st.W[k] = Vector6{};
    int I = 1;
    int ICNT = 0;
    assemble_cap_matrix(out_, st, I, ICNT);
    if (!invert_and_solve(st)) {
        // The pivot number follows the cap-axis order of the rows: 2 is the force along Y, 5 the
        // moment about Y. All records of this problem have been read by now, so the deck stands at
        // the next one.
        write_record(out_, fmt_error(),
                           {platform::StringPrintf("THE CAP STIFFNESS MATRIX IS SINGULAR (PIVOT %d): THE GROUP "
                                                   "CANNOT RESIST EVERY LOAD COMPONENT, NO RESULTS",
                                                   st.singularRow)});
        return kExitFailures;
    }
    pile_results(out_, st, I, ICNT);
    while (I <= st.NP) {
        assemble_cap_matrix(out_, st, I, ICNT);
        pile_results(out_, st, I, ICNT);
    }
    return kExitSuccess;
}

}  // namespace

int pile_group_cap_main(io::RecordSource& deck, io::RecordSink& listing) {
    // A new CapRun for each call keeps problem data and numbering from carrying over between runs.
    CapRun run(deck, listing);
    return run.run();
}

}  // namespace piles
