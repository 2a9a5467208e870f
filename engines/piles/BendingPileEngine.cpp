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
const io::Format& fmt_matrix_row_number() { static const io::Format f("(4X,'LIGNE ',I3)"); return f; }
const io::Format& fmt_matrix_row_values() { static const io::Format f("(10E12.6)"); return f; }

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

// A value of the station table that 0 in the deck replaces by the one above it (ES, CP): the
// stations that took it are said in the listing, a run of consecutive ones in one line.
struct Repeated {
    const char* name;
    double value;     // the value in force
    int from = 0;     // the station it was read at (0: the value above the first row)
    int first = 0;    // the run of stations that took it, and their lines (first = 0: none)
    int last = 0;
    int firstLine = 0;
    int lastLine = 0;

    void take(double read, int station, int line, io::RecordSink& listing) {
        if (read != 0.0) {
            say(listing);
            value = read;
            from = station;
            return;
        }
        if (first == 0)
            first = station, firstLine = line;
        last = station, lastLine = line;
    }
    void say(io::RecordSink& listing) {
        if (first == 0)
            return;
        const std::string where = first == last ? platform::StringPrintf("LIGNE %d, STATION %d", firstLine, first)
                                                : platform::StringPrintf("LIGNES %d A %d, STATIONS %d A %d", firstLine,
                                                                         lastLine, first, last);
        const std::string source = from == 0 ? std::string("VALEUR AU-DESSUS DE LA PREMIERE STATION")
                                             : platform::StringPrintf("VALEUR DE LA STATION %d", from);
        write_record(listing, fmt_message(),
                     {platform::StringPrintf(" ATTENTION : %s : %s = 0, PRIS EGAL A %.6G (%s)", where.c_str(), name,
                                             value, source.c_str())});
        first = 0;
    }
};

class BendingRun {
public:
    BendingRun(io::RecordSource& source, io::RecordSink& listing, io::RecordSink* dep, io::RecordSink* mom, int trace)
        : deck_(source, true, listing), out_(listing), dep_(dep), mom_(mom), trace_(listing, trace) {}

    int run();

private:
    // A number too wide for its field is written whole instead of as asterisks (a soil movement of
    // a metre in the F7.4 of Y): a run that succeeds leaves every value readable.
    void put(const io::Format& f, io::OutputList values = {}) { write_record(out_, f, values); }
    int stop(const std::string& message) {
        put(fmt_message(), {message});
        return kExitStopped;
    }
    // A deck refused in a problem after the first: where that problem starts, since the lines that
    // make it may be what the problem before left of its records.
    int stop_read() {
        std::string message = " " + deck_.error();
        if (number_ > 1)
            message += platform::StringPrintf(" (probleme %d, commence ligne %d)", number_, titleLine_);
        return stop(message);
    }
    // A value read that the engine cannot use: refused naming its line and the value.
    int refuse(int line, const std::string& value, const std::string& why) {
        return stop(" LIGNE " + std::to_string(line) + ", " + value + " : " + why);
    }
    int problem(const std::string& title);
    void write_inertia(const BendingPileProblem& p, double inertia, const InertiaSolution& s);

    EngineDeck deck_;
    io::RecordSink& out_;
    io::RecordSink* dep_;
    io::RecordSink* mom_;
    Trace trace_;
    int number_ = 0;     // the problem being read, from 1
    int titleLine_ = 0;  // the line of its title
};

int BendingRun::run() {
    put(fmt_header());
    if (!deck_.not_empty())
        return stop(" " + deck_.error());
    int status = kExitSuccess;
    std::string title;
    while (deck_.record(title)) {
        // A deck that ends with empty lines (blanks, tabs, the end-of-file mark) has no further problem.
        if (io::HoldsNothing(title) && deck_.only_blank_left())
            break;
        ++number_;
        titleLine_ = deck_.line();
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
    if (!deck_.list({p.D, p.Ep, p.H, p.V, p.M0}, "D, EP, H, V ET M0", {"D", "EP", "H", "V", "M0"}))
        return stop_read();
    if (!deck_.list({p.I1, p.I2, p.dI}, "LES MOMENTS D INERTIE", {"I1", "I2", "DI"}))
        return stop_read();
    const int inertiaLine = deck_.line();
    int n = 0;
    if (!deck_.list({n}, "LE NOMBRE DE STATIONS", {"N"}))
        return stop_read();
    const int countLine = deck_.line();
    if (n < 2 || n > kMaxStations)
        return refuse(countLine, "NOMBRE DE STATIONS N",
                      platform::StringPrintf("%d HORS DES LIMITES 2 A %d", n, kMaxStations));
    // Inertias are whole numbers of cm4 in a 32-bit integer.
    const double largest = 2147483647.0;
    const char* inertiaRange = "HORS DES LIMITES 0 A 2147483647 CM4";
    if (p.I1 < 0.0 || p.I1 > largest)
        return refuse(inertiaLine, "MOMENT D INERTIE I1", platform::StringPrintf("%g %s", p.I1, inertiaRange));
    if (p.I2 > largest || p.I2 < -largest)
        return refuse(inertiaLine, "MOMENT D INERTIE I2", platform::StringPrintf("%g %s", p.I2, inertiaRange));
    if (p.dI < 0.0)
        return refuse(inertiaLine, "PAS DES MOMENTS D INERTIE DI", platform::StringPrintf("%g NEGATIF", p.dI));
    if (p.dI > largest)
        return refuse(inertiaLine, "PAS DES MOMENTS D INERTIE DI", platform::StringPrintf("%g TROP GRAND", p.dI));
    const long long inertiaCount = inertia_count(p.I1, p.I2, p.dI);
    if (inertiaCount > kMaxInertiaValues)
        return refuse(inertiaLine, "I1, I2 ET DI",
                      platform::StringPrintf("%lld MOMENTS D INERTIE A CALCULER : %d AU PLUS", inertiaCount,
                                             kMaxInertiaValues));

    // Above the first row: unit modulus, no pressure limit. A zero modulus or pressure repeats the
    // row above: said in the listing, once for each run of stations, since it is not the value read.
    Repeated es{"ES", 1.0}, cp{"CP", 2e22};
    double h = 0.0;
    for (int i = 0; i < n; ++i) {
        double z = 0, y = 0, e = 0, c = 0;
        const std::string station = platform::StringPrintf("STATION %d", i + 1);
        if (!deck_.list({z, y, e, c}, "UNE STATION (Z, Y, ES, CP)", {"Z", "Y", "ES", "CP"}))
            return stop_read();
        es.take(e, i + 1, deck_.line(), out_);
        cp.take(c, i + 1, deck_.line(), out_);
        if (i + 1 == n) {
            es.say(out_);
            cp.say(out_);
        }
        p.Z.push_back(z);
        p.Y.push_back(y);
        p.ES.push_back(es.value);
        p.CP.push_back(cp.value);
        // The spacing is that of the first two stations; every other one keeps it within 0.001.
        if (i == 1) {
            h = p.Z[1] - p.Z[0];
            if (!(h > 0.0)) {
                put(fmt_message(), {platform::StringPrintf(" MAUVAIS INTERVALLE LIGNE %d, Z DE LA STATION 2 : %.6G, "
                                                           "PAS AU-DESSOUS DE LA STATION 1 (%.6G)",
                                                           deck_.line(), z, p.Z[0])});
                return kExitStopped;
            }
        } else if (i > 1 && std::fabs(std::fabs(p.Z[i] - p.Z[i - 1]) - h) >= static_cast<double>(0.001f)) {
            put(fmt_message(), {platform::StringPrintf(" MAUVAIS INTERVALLE LIGNE %d, Z DE LA %s : %.6G, A %.6G DE "
                                                       "LA STATION AU-DESSUS AU LIEU DU PAS DE %.6G",
                                                       deck_.line(), station.c_str(), z, std::fabs(p.Z[i] - p.Z[i - 1]),
                                                       h)});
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
    write_record(out, fmt_matrix_name(), {name.substr(0, 4)});
    for (int first = 1; first <= columns; first += 10) {
        const int last = std::min(columns, first + 9);
        std::vector<int> numbers;
        for (int j = first; j <= last; ++j)
            numbers.push_back(j);
        write_record(out, fmt_matrix_columns(), {numbers});
        for (int i = 1; i <= rows; ++i) {
            std::vector<double> row;
            for (int j = first; j <= last; ++j) {
                const int at = packed_matrix_index(i, j, rows, static_cast<int>(storage));
                row.push_back(at > 0 ? values[at - 1] : 0.0);
            }
            // (4X,"LIGNE ",I3,10E12.6): the row number written whole past 999 (a table of 1000
            // stations), the values side by side in their twelve columns as the trace lays them
            // out (E12.6 holds every finite double: no value is too wide, none is set apart).
            std::string record = io::FormatLine(fmt_matrix_row_number(), {i});
            record += io::FormatLine(fmt_matrix_row_values(), {row}, io::NumberStyle{.wholeWhenTooWide = false});
            if (std::any_of(row.begin(), row.end(), [](double v) { return !std::isfinite(v); }))
                out.NoteNonFinite();
            out.Put(record);
        }
    }
}

int bending_piles_main(io::RecordSource& deck, io::RecordSink& listing, io::RecordSink* displacements,
                       io::RecordSink* moments, int traceLevel) {
    BendingRun run(deck, listing, displacements, moments, traceLevel);
    return run.run();
}

}  // namespace piles
