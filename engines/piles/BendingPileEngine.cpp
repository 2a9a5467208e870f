#include "engines/piles/BendingPileEngine.h"

#include "engines/io/Format.h"
#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"
#include "engines/piles/EngineDeck.h"
#include "engines/piles/EngineFrame.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace piles {

namespace io = engines::io;

namespace {

const io::Format& fmt_header() {
    static const io::Format f(
        "(1X,/,/,/,15X,'______________________________________',/,"
        "15X,'CALCUL DES PIEUX SOLLICITES EN FLEXION',/,"
        "15X,'  PAR LES COUCHES QU ILS TRAVERSENT',/,/,"
        "15X,'Reaction du sol elasto-plastique, methode',/,"
        "15X,'des differences finies (modele de Winkler)',/,"
        "15X,'______________________________________',/,/)");
    return f;
}
const io::Format& fmt_gap() { static const io::Format f("(/,/,/)"); return f; }
const io::Format& fmt_title() { static const io::Format f("(1X,78A1)"); return f; }
const io::Format& fmt_data() {
    static const io::Format f(
        "(' DIAMETRE DU PIEU         :',F10.2,1X,'CM',/,"
        "' MODULE DU PIEU           :',1P,E10.2,1X,'KG/CM2',/,"
        "' MOMENT D INERTIE DU PIEU :',1P,E10.2,1X,'CM4',/,"
        "' CHARGE HORIZONTALE       :',1P,E10.2,1X,'KG',/,"
        "' CHARGE VERTICALE         :',1P,E10.2,1X,'KG',/,"
        "' MOMENT DE FLEXION        :',1P,E10.2,1X,'KG*CM',/,"
        "' MOMENT D INERTIE DU PIEU :',1P,E10.2,1X,'CM4',/,/,/)");
    return f;
}
const io::Format& fmt_unstable() { static const io::Format f("(25X,'LE SYSTEME EST INSTABLE ',/,/)"); return f; }
const io::Format& fmt_table_head() {
    static const io::Format f(
        "('     X          Y       ES       CP        SOLY     SIGMA      R     MTSOLY',/,"
        "'    CM         CM     KG/CM3    KG/CM2      CM      KG/CM2      KG     KG*CM',/,/,/)");
    return f;
}
const io::Format& fmt_station() { static const io::Format f("(1X,F7.2,2X,F7.4,6(1P,E10.2))"); return f; }
const io::Format& fmt_max_moment() { static const io::Format f("('  LE MOMENT EST MAXIMUM A LA STATION CI-DESSUS')"); return f; }
const io::Format& fmt_ultimate() { static const io::Format f("('  Pu A ETE ATTEINTE A LA STATION CI-DESSUS')"); return f; }
const io::Format& fmt_no_convergence() {
    static const io::Format f("(25X,5X,' LE NOMBRE MAXI D''ITERATIONS A ETE DEPASSE ')");
    return f;
}
const io::Format& fmt_singular() {
    static const io::Format f("(25X,'LA MATRICE DU SYSTEME EST SINGULIERE : PAS DE SOLUTION',/,/)");
    return f;
}
const io::Format& fmt_message() { static const io::Format f("(A)"); return f; }
const io::Format& fmt_determinant() { static const io::Format f("(' ',10E10.2)"); return f; }
const io::Format& fmt_matrix_name() { static const io::Format f("(/,5X,A4)"); return f; }
const io::Format& fmt_matrix_columns() { static const io::Format f("(/,4X,'COLONNE  ',10I12)"); return f; }
const io::Format& fmt_matrix_row() { static const io::Format f("(4X,'LIGNE ',I3,10E12.6)"); return f; }

// Trace prints of one problem, by level (each level includes the ones below).
class Trace {
public:
    Trace(io::RecordSink& out, int level) : out_(out), level_(level) {}
    bool at(int level) const { return level_ >= level; }
    void vector(int level, const char* name, const std::vector<double>& v) {
        if (at(level))
            print_named_matrix(out_, name, v.data(), static_cast<int>(v.size()), 1, MatrixStorage::Full);
    }
    void matrix(int level, const char* name, const ColumnMatrix& m) {
        if (at(level))
            print_named_matrix(out_, name, m.data(), m.size(), m.size(), MatrixStorage::Full);
    }

private:
    io::RecordSink& out_;
    int level_;
};

class BendingRun {
public:
    BendingRun(io::RecordSource& source, io::RecordSink& listing, io::RecordSink* dep, io::RecordSink* mom, int trace)
        : deck_(source, true, listing), out_(listing), dep_(dep), mom_(mom), trace_(listing, trace) {}

    int run();

private:
    void put(const io::Format& f, io::OutputList values = {}) { io::WriteFormatted(out_, f, values); }
    int stop(const std::string& message) {
        put(fmt_message(), {message});
        return kExitStopped;
    }
    int stop_read() { return stop(" " + deck_.error()); }
    int problem(const std::string& title);
    void write_inertia(const BendingPileProblem& p, double inertia, const InertiaSolution& s);

    EngineDeck deck_;
    io::RecordSink& out_;
    io::RecordSink* dep_;
    io::RecordSink* mom_;
    Trace trace_;
};

int BendingRun::run() {
    put(fmt_header());
    int status = kExitSuccess;
    std::string title;
    while (deck_.record(title)) {
        // A deck that ends with blank lines has no further problem.
        if (title.find_first_not_of(" \t") == std::string::npos && deck_.only_blank_left())
            break;
        status = worse_status(status, problem(title));
        if (status == kExitStopped)
            break;
    }
    return status;
}

int BendingRun::problem(const std::string& titleRecord) {
    std::string title = titleRecord.substr(0, std::min<std::size_t>(titleRecord.size(), 78));
    title.resize(78, ' ');
    put(fmt_gap());
    std::vector<std::string> letters;
    for (char c : title)
        letters.emplace_back(1, c);
    put(fmt_title(), {letters});
    put(fmt_gap());
    // The title is its first 78 characters: what the record holds past them is not read.
    deck_.note_past(titleRecord, 78, "LE TITRE");

    BendingPileProblem p;
    if (!deck_.list({p.D, p.Ep, p.H, p.V, p.M0}, "D, EP, H, V ET M0"))
        return stop_read();
    if (!deck_.list({p.I1, p.I2, p.dI}, "LES MOMENTS D INERTIE"))
        return stop_read();
    int n = 0;
    if (!deck_.list({n}, "LE NOMBRE DE STATIONS"))
        return stop_read();
    for (double v : {p.D, p.Ep, p.H, p.V, p.M0, p.I1, p.I2, p.dI})
        if (!std::isfinite(v))
            return stop(" VALEUR NON FINIE DANS LES DONNEES DU PIEU");
    if (n < 2 || n > kMaxStations)
        return stop(platform::StringPrintf(" NOMBRE DE STATIONS %d HORS DES LIMITES 2 A %d", n, kMaxStations));
    // Inertias are whole numbers of cm4 in a 32-bit integer.
    const double largest = 2147483647.0;
    if (p.I1 < 0.0 || p.I1 > largest || p.I2 > largest || p.I2 < -largest)
        return stop(" MOMENT D INERTIE HORS DES LIMITES 0 A 2147483647 CM4");
    if (p.dI < 0.0)
        return stop(" PAS DES MOMENTS D INERTIE NEGATIF");
    if (p.dI > largest)
        return stop(" PAS DES MOMENTS D INERTIE TROP GRAND");
    const long long inertiaCount = inertia_count(p.I1, p.I2, p.dI);
    if (inertiaCount > kMaxInertiaValues)
        return stop(platform::StringPrintf(" %lld MOMENTS D INERTIE A CALCULER : %d AU PLUS", inertiaCount,
                                           kMaxInertiaValues));

    double es = 1.0;   // above the first row: unit modulus, no pressure limit
    double cp = 2e22;
    double h = 0.0;
    for (int i = 0; i < n; ++i) {
        double z = 0, y = 0, e = 0, c = 0;
        if (!deck_.list({z, y, e, c}, "UNE STATION (Z, Y, ES, CP)"))
            return stop_read();
        if (!std::isfinite(z) || !std::isfinite(y) || !std::isfinite(e) || !std::isfinite(c))
            return stop(platform::StringPrintf(" VALEUR NON FINIE A LA STATION %d", i + 1));
        // A zero modulus or pressure repeats the row above.
        if (e != 0.0)
            es = e;
        if (c != 0.0)
            cp = c;
        p.Z.push_back(z);
        p.Y.push_back(y);
        p.ES.push_back(es);
        p.CP.push_back(cp);
        if (i == 1) {
            h = p.Z[1] - p.Z[0];
            if (!(h > 0.0)) {
                put(fmt_message(), {" MAUVAIS INTERVALLE"});
                return kExitStopped;
            }
        } else if (i > 1 && std::fabs(std::fabs(p.Z[i] - p.Z[i - 1]) - h) >= static_cast<double>(0.001f)) {
            put(fmt_message(), {" MAUVAIS INTERVALLE"});
            return kExitStopped;
        }
    }

    // The texts of every inertia value, made room for at once so that they do not move as they
    // grow: a table of n station lines of 79 bytes (line end included) and under 2 KB around it
    // in the listing, n records of 52 bytes in each result file.
    const std::size_t values = static_cast<std::size_t>(std::max(inertiaCount, 0LL));
    const std::size_t tables = values * static_cast<std::size_t>(n);
    out_.Expect(tables * 79 + values * 2048);
    if (dep_)
        dep_->Expect(tables * 52);
    if (mom_)
        mom_->Expect(tables * 52);

    trace_.vector(1, "   X", p.Z);
    trace_.vector(1, "   Y", p.Y);
    trace_.vector(1, "  ES", p.ES);
    const ReactionMomentMatrix F(p.ES, h, p.D, n);
    const std::vector<double> coef = bending_right_hand_side(F, p);
    if (trace_.at(1)) {
        std::vector<double> soilPart(coef);
        for (int i = 0; i < n; ++i)
            soilPart[i] -= p.M0 + (i + 1) * h * p.H;
        trace_.vector(1, "COEF", soilPart);
        trace_.vector(1, "COEF", coef);
    }

    int status = kExitSuccess;
    for (long long inertia : inertia_values(p.I1, p.I2, p.dI)) {
        const double I = static_cast<double>(inertia);
        if (trace_.at(1)) {
            ColumnMatrix dense, C;
            F.dense(dense);
            build_system_matrix(C, dense, h, p.Ep, I, p.V, n);
            trace_.matrix(1, "   C", C);
        }
        const InertiaSolution s = solve_bending_pile(p, F, coef, I, trace_.at(1));
        if (trace_.at(1)) {
            if (!s.singular)
                trace_.matrix(1, "   C", s.inverse);
            put(fmt_determinant(), {s.determinant});
        }
        trace_.vector(3, "SLY1", s.elastic);
        write_inertia(p, I, s);
        if (s.singular || s.unstable || !s.converged)
            status = kExitFailures;
    }
    return status;
}

void BendingRun::write_inertia(const BendingPileProblem& p, double inertia, const InertiaSolution& s) {
    const int n = p.n();
    put(fmt_gap());
    put(fmt_data(), {p.D, p.Ep, inertia, p.H, p.V, p.M0, inertia});
    put(fmt_gap());
    if (s.singular) {
        // No displacement can be computed: the result records hold zeros so that the blocks of
        // the following inertia values stay in place.
        put(fmt_singular());
    } else if (s.unstable) {
        put(fmt_unstable());
    }
    if (trace_.at(1) && !s.singular && !s.unstable) {
        trace_.vector(1, "   Y", p.Y);
        trace_.vector(1, "SOLY", s.SOLY);
        trace_.vector(1, "  ES", p.ES);
        trace_.vector(1, "SGMA", s.SIGMA);
    }
    put(fmt_table_head());
    for (int i = 0; i < n; ++i) {
        put(fmt_station(), {p.Z[i], p.Y[i], p.ES[i], p.CP[i], s.SOLY[i], s.SIGMA[i], s.R[i], s.MTSOLY[i]});
        if (s.maxMomentStation == i + 1)
            put(fmt_max_moment());
        if (s.DPRI[i] != 0.0)
            put(fmt_ultimate());
    }
    put(fmt_gap());
    if (!s.converged && !s.singular && !s.unstable)
        put(fmt_no_convergence());
    trace_.vector(2, "SOLY", s.SOLY);
    for (int i = 0; i < n; ++i) {
        if (dep_)
            io::WriteList(*dep_, {p.Z[i], s.SOLY[i]});
        if (mom_)
            io::WriteList(*mom_, {p.Z[i], s.MTSOLY[i]});
    }
}

}  // namespace

void print_named_matrix(io::RecordSink& out, const std::string& name, const double* values, int rows, int columns,
                        MatrixStorage storage) {
    io::WriteFormatted(out, fmt_matrix_name(), {name.substr(0, 4)});
    for (int first = 1; first <= columns; first += 10) {
        const int last = std::min(columns, first + 9);
        std::vector<int> numbers;
        for (int j = first; j <= last; ++j)
            numbers.push_back(j);
        io::WriteFormatted(out, fmt_matrix_columns(), {numbers});
        for (int i = 1; i <= rows; ++i) {
            std::vector<double> row;
            for (int j = first; j <= last; ++j) {
                const int at = packed_matrix_index(i, j, rows, static_cast<int>(storage));
                row.push_back(at > 0 ? values[at - 1] : 0.0);
            }
            io::WriteFormatted(out, fmt_matrix_row(), {i, row});
        }
    }
}

int bending_piles_main(io::RecordSource& deck, io::RecordSink& listing, io::RecordSink* displacements,
                       io::RecordSink* moments, int traceLevel) {
    BendingRun run(deck, listing, displacements, moments, traceLevel);
    return run.run();
}

}  // namespace piles
