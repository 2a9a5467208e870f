/*
 * Runs a deck of single-pile settlement cases and writes the results to a listing. Control passes
 * from run() to run_case() to run_subcase(), and every level pulls its values from the same deck
 * reader, so the order of the reads is the layout of the deck and cannot be changed on its own. A
 * case checks its geometry and soil, builds the elements and derives two square tables from them;
 * each sub-case then puts limit stresses on those elements and applies load sequences through
 * LoadSequence. A bad value or failed read writes one message and returns kExitStopped, which ends
 * the whole run, while a calculation that fails gives kExitFailures and lets the next one go on.
 */
#include "engines/piles/PileSettlementEngine.h"

#include "engines/io/Format.h"
#include "engines/io/FormattedOutput.h"
#include "engines/piles/EngineDeck.h"
#include "engines/piles/EngineFrame.h"
#include "engines/piles/PileSettlement.h"
#include "platform/core/NumberText.h"

#include <cmath>
#include <string>
#include <vector>

namespace piles {

namespace io = engines::io;

namespace {

// The layouts sit in function-local statics: each Format is built at the first call and reused for
// later records, with no dependence on initialisation order between source files.
const io::Format& fmt_opening() { static const io::Format f("(/,/,/)"); return f; }
const io::Format& fmt_banner() {
    static const io::Format f(
        "(1X,/,/,/,15X,'__________________________________________',/,"
        "15X,' CALCUL DE LA CAPACITE PORTANTE D UN PIEU',/,"
        "15X,'    ET DE LA COURBE CHARGE - TASSEMENT',/,/,"
        "15X,'Methode des equations integrales, sol',/,"
        "15X,'elastique (H.G. Poulos et E.H. Davis,',/,"
        "15X,'Pile Foundation Analysis and Design, 1980)',/,"
        "15X,'__________________________________________',/,/,/)");
    return f;
}
const io::Format& fmt_case() { static const io::Format f("(/,/,/,15X,'Cas numero ',I3,/,/)"); return f; }
const io::Format& fmt_title() { static const io::Format f("(/,/,15X,A72,/,/)"); return f; }
const io::Format& fmt_lengths() {
    static const io::Format f("(15X,'Longueur                ',F9.3,/,15X,'Diametre de base        ',F9.3)");
    return f;
}
const io::Format& fmt_poisson() { static const io::Format f("(15X,'Coeff. de Poisson du sol',F9.3)"); return f; }
const io::Format& fmt_counts() {
    static const io::Format f(
        "(15X,'Nombre d elements lateraux',I5,/,15X,'Nombre d elements de base ',I5,/,"
        "15X,'Nombre de discontinuites  ',I5,/,/)");
    return f;
}
const io::Format& fmt_section_head() {
    static const io::Format f("(/,/,15X,'Element   Longueur   Diametre       Module      Section',/,/)");
    return f;
}
const io::Format& fmt_section_row() { static const io::Format f("(15X,2X,I3,4X,F9.3,2X,F9.3,2X,F11.1,2X,F9.3)"); return f; }
const io::Format& fmt_step_head() {
    static const io::Format f(
        "(/,/,15X,'Discontinuite      Profondeur de la ',/,15X,'sous l element      discontinuite',/,/)");
    return f;
}
const io::Format& fmt_step_row() { static const io::Format f("(15X,I9,15X,F9.3,/,/)"); return f; }
const io::Format& fmt_modulus_head() { static const io::Format f("(15X,'Element    Module du sol',/,/)"); return f; }
const io::Format& fmt_modulus_row() { static const io::Format f("(15X,I7,4X,F13.1)"); return f; }
const io::Format& fmt_gap() { static const io::Format f("(/,/,/)"); return f; }
const io::Format& fmt_layer() {
    static const io::Format f(
        "(15X,'Prof de la couche               ',F13.1,/,15X,'Module de la couche sous jacente',F13.1,/,/)");
    return f;
}
const io::Format& fmt_ultimate() {
    static const io::Format f(
        "(/,/,15X,'Charge ultime en compression',F10.2,/,/,15X,'Charge ultime en traction   ',F10.2,/,/,/,/)");
    return f;
}
const io::Format& fmt_limit_head() { static const io::Format f("(15X,'Elem',4X,'TA Comprn',5X,'TA Tract  ',/,/)"); return f; }
// F14.7 leaves six columns before the decimal point for the sign and the integer digits, so
// -12345.1234567 just fills the field.
const io::Format& fmt_limit_row() { static const io::Format f("(14X,I6,2F14.7)"); return f; }
const io::Format& fmt_too_high() { static const io::Format f("('Charge trop elevee',/,/)"); return f; }
const io::Format& fmt_increment() { static const io::Format f("(/,/,/,15X,'Increment de charge No',I6,/,/)"); return f; }
const io::Format& fmt_loads() {
    static const io::Format f("(15X,'Increment de charge   ',F9.3,/,15X,'Charge totale         ',F9.3,/,/,/)");
    return f;
}
const io::Format& fmt_ill() { static const io::Format f("('1','0ILL-CONDITIONED','0')"); return f; }
const io::Format& fmt_too_many() { static const io::Format f("('Trop d iterations',/,/)"); return f; }
const io::Format& fmt_element_head() {
    static const io::Format f("(15X,'Element       Contrainte          Deplacement',/,/)");
    return f;
}
const io::Format& fmt_element_row() { static const io::Format f("(15X,I7,7X,F10.3,10X,F11.3)"); return f; }
// The 1P scale factor puts one digit before the point: 0.0123 is written 1.23000000E-02.
const io::Format& fmt_head() { static const io::Format f("(/,/,15X,'Deplacement de la tete',1P,E15.8,/)"); return f; }
const io::Format& fmt_axial_head() { static const io::Format f("(/,/,15X,'Profondeur              Charge',/,/)"); return f; }
const io::Format& fmt_axial_row() { static const io::Format f("(15X,F10.3,10X,F10.3)"); return f; }
// Six values to a line, the layout being reused until the row is finished: a row of 17 factors
// takes three lines of 6, 6 and 5.
const io::Format& fmt_factors() { static const io::Format f("(6E12.5)"); return f; }
const io::Format& fmt_error() { static const io::Format f("(/,1X,'*** ',A)"); return f; }
const io::Format& fmt_title_in() { static const io::Format f("(A72)"); return f; }

// False for both infinities and for NaN, which a comparison such as v <= 0 would let through.
bool finite(float v) { return std::isfinite(v); }

// State of one run. geometry_, elements_, I_ and C_ belong to the current case: run_case() fills
// them and run_subcase() works from them, so a sub-case makes sense only after its case has been
// prepared. The sinks are held by reference and must outlive the object.
class SettlementRun {
public:
    SettlementRun(io::RecordSource& source, io::RecordSink& listing, io::RecordSink& factors)
        : deck_(source, true, listing), out_(listing), factors_(factors) {}

    int run();

private:
    // A number too wide for its field is written whole: Corvex reads the loads by words (a pile
    // loaded in N passes the 9 columns of "Charge totale").
    void put(const io::Format& f, io::OutputList values = {}) { write_record(out_, f, values); }
    // Returns the status as well as writing the message, so that a caller can leave with "return
    // stop(...)" and cannot report an error and carry on by oversight.
    int stop(const std::string& message) {
        put(fmt_error(), {message});
        return kExitStopped;
    }
    // Call it straight after the read that failed, before anything else is asked of the deck,
    // since the text comes from the reader's own error state.
    int stop_read() { return stop(deck_.error()); }
    // A value read that the engine cannot use: refused naming its line and the value.
    int refuse(int line, const std::string& value, const std::string& why) {
        // For example refuse(7, "longueur du pieu L", "nulle ou negative") gives "*** Ligne 7,
        // longueur du pieu L : nulle ou negative" in the listing.
        return stop("Ligne " + std::to_string(line) + ", " + value + " : " + why);
    }
    int run_case(int number);
    int run_subcase();
    // Reads (and checks) one load sequence's increments.
    bool read_sequence(std::vector<float>& increments, int& status);

    // Its position moves on with each read, and line() and value_line() are asked about the latest
    // one. A line number needed later must be saved before the next read.
    EngineDeck deck_;
    io::RecordSink& out_;
    io::RecordSink& factors_;
    PileSettlementGeometry geometry_;
    // The soil moduli are set once per case, the two limits again by each sub-case, which
    // overwrites those of the one before.
    std::vector<PileElement> elements_;
    // Both tables are filled before any limit stress is read, so all the sub-cases of a case share
    // them.
    SquareTable I_, C_;
};

// Reads the number of cases, runs them in order, then checks that the deck is used up. The final
// check is reached only if no case stopped the run.
int SettlementRun::run() {
    put(fmt_opening());
    if (!deck_.not_empty())
        return stop_read();
    int cases = 0;
    if (!deck_.list({cases}, "le nombre de cas", {"NCASES"}))
        return stop_read();
    // A deck without a case computes nothing: no result to give.
    if (cases < 1)
        return refuse(deck_.line(), "nombre de cas NCASES", platform::StringPrintf("%d, au moins 1 attendu", cases));
    int status = kExitSuccess;
    for (int c = 1; c <= cases; ++c) {
        // A case with kExitFailures has still consumed its records, so the next one can start.
        // After kExitStopped the reader may stand in the middle of a case, and reading on would
        // take leftover values for a title or a count.
        status = worse_status(status, run_case(c));
        if (status == kExitStopped)
            return status;
    }
    // Records out of step (a value missing or one too many in a record the engine reads across
    // lines) end the cases before the deck: what is left is no result, and the run no success.
    if (!deck_.at_end())
        return stop_read();
    return status;
}

// Handles a case in this order: read and check everything up to the underlying layer, echo it to
// the listing, compute the tables, then run the sub-cases. Returns kExitStopped on unusable input,
// otherwise the combined status of the sub-cases.
int SettlementRun::run_case(int number) {
    put(fmt_banner());
    put(fmt_case(), {number});
    std::string title;
    if (!deck_.formatted(fmt_title_in(), {io::Text(title, 72)}, "le titre", {}))
        return stop_read();
    put(fmt_title(), {title});

    PileSettlementGeometry& g = geometry_;
    // Starts from default values so that no section or dimension of the previous case survives.
    g = PileSettlementGeometry{};
    int ns = 0;
    if (!deck_.list({g.length, g.baseDiameter, g.nu, ns, g.baseRings},
                    "longueur, diametre de base, coefficient de Poisson et nombres d elements",
                    {"L", "Db", "coefficient de Poisson", "NS", "NB"}))
        return stop_read();
    // Kept because the step and element totals can be checked only after the sections are read,
    // when deck_.line() has moved on; those messages must still point to the record holding NS and
    // NB.
    const int countsLine = deck_.line();
    // Must come before the sections are allocated: a negative ns cast to size_t would ask for a
    // huge vector.
    if (ns < 1 || ns > kMaxSections)
        return refuse(countsLine, "nombre d elements lateraux NS",
                      platform::StringPrintf("%d hors des limites 1 a %d", ns, kMaxSections));
    if (g.baseRings < 0 || g.baseRings > kMaxElements)
        return refuse(countsLine, "nombre d elements de base NB",
                      platform::StringPrintf("%d hors des limites 0 a %d", g.baseRings, kMaxElements));
    if (g.length <= 0.f)
        return refuse(countsLine, "longueur du pieu L", "nulle ou negative");
    // The base diameter matters only when there are base elements; with NB = 0 a zero Db is
    // accepted.
    if (g.baseRings > 0 && g.baseDiameter <= 0.f)
        return refuse(countsLine, "diametre de base Db", "nul ou negatif");
    // Both ends are allowed. Keeping nu at 0.5 or below also keeps 1 - nu away from zero in
    // make_kernel_constants(), whose ratio (1 + nu) / (1 - nu) reaches 3 at nu = 0.5.
    if (g.nu < 0.f || g.nu > 0.5f)
        return refuse(countsLine, "coefficient de Poisson", platform::StringPrintf("%g hors des limites 0 a 0.5", g.nu));

    int same = 0;
    if (!deck_.list({same}, "l indicateur de sections identiques", {"IUNI"}))
        return stop_read();
    g.sections.assign(static_cast<std::size_t>(ns), PileSection{});
    for (int i = 0; i < ns; ++i) {
        PileSection& s = g.sections[i];
        // With the flag at 1 the deck holds a single set of four values, whatever ns is. The
        // copies skip the checks below because section 0 has already passed them. Any other flag
        // value means one set per section.
        if (same == 1 && i > 0) {
            s = g.sections[0];
            continue;
        }
        if (!deck_.list({s.length, s.diameter, s.modulus, s.area}, "les caracteristiques d une section",
                        {"longueur", "diametre", "module", "section"}))
            return stop_read();
        // Same order as the list() call above, because value_line(k + 1) finds a value by its rank
        // in that read: k = 2 is the modulus, the third value. The wording is stored per entry so
        // that it agrees with the gender of the French noun.
        const struct {
            float value;
            const char* name;
            const char* notPositive;
        } values[] = {{s.length, "longueur", "nulle ou negative"},
                      {s.diameter, "diametre", "nul ou negatif"},
                      {s.modulus, "module", "nul ou negatif"},
                      {s.area, "section", "nulle ou negative"}};
        for (int k = 0; k < 4; ++k)
            if (values[k].value <= 0.f)
                return refuse(deck_.value_line(k + 1), platform::StringPrintf("section %d, %s", i + 1, values[k].name),
                              values[k].notPositive);
    }
    const int steps = count_diameter_steps(g.sections);
    // Each diameter step is an element of its own, beside the sections and base rings: 10
    // sections, 5 rings and 2 steps make n = 17. This n sizes the moduli, the limits and the
    // factor tables.
    const int n = ns + g.baseRings + steps;
    if (steps > kMaxSteps)
        return refuse(countsLine, "nombre d elements lateraux NS",
                      platform::StringPrintf("%d discontinuites de diametre, %d au plus", steps, kMaxSteps));
    if (n > kMaxElements)
        return refuse(countsLine, "nombres d elements NS et NB",
                      platform::StringPrintf("%d sections, %d elements de base et %d discontinuites font %d elements, "
                                             "%d au plus",
                                             ns, g.baseRings, steps, n, kMaxElements));
    // The code below indexes elements_ up to n, so the builder has to return exactly ns +
    // baseRings + steps elements.
    elements_ = build_pile_elements(g);

    int iread = 0, iwrite = 0;
    if (!deck_.list({iread, iwrite}, "les options des coefficients d influence", {"IREAD", "IWRITE"}))
        return stop_read();
    // Only the value 1 is refused; any other IREAD has the factors computed as usual.
    if (iread == 1)
        return refuse(deck_.line(), "IREAD",
                      "1, lecture des coefficients d influence impossible : le fichier est recree a chaque calcul");
    int ke = 0;
    if (!deck_.list({ke}, "l option des modules du sol", {"KE"}))
        return stop_read();
    // The line of each element's modulus, for the message that refuses one.
    std::vector<int> modulusLines(static_cast<std::size_t>(n), 0);
    // A pattern, not a finished name: Numbered() puts the element number in place of %d. It is
    // replaced for KE = 2 so that a refusal says the modulus was calculated.
    const char* modulusName = "module du sol de l element %d";
    // KE = 0 reads one modulus per element, KE = 2 reads a law linear in depth, and any other
    // value reads one modulus for the whole pile.
    if (ke == 0) {
        std::vector<float> moduli(static_cast<std::size_t>(n), 0.f);
        if (!deck_.list({std::span<float>(moduli)}, "les modules du sol", FieldNames::Numbered(modulusName)))
            return stop_read();
        for (int i = 0; i < n; ++i) {
            elements_[i].soilModulus = moduli[i];
            // The list of moduli may run over several lines, so each element keeps the line of its
            // own value.
            modulusLines[i] = deck_.value_line(i + 1);
        }
    } else if (ke == 2) {
        float a = 0.f, b = 0.f;
        if (!deck_.list({a, b}, "les coefficients du module du sol", {"A", "B"}))
            return stop_read();
        modulusName = "module du sol A + B z de l element %d";
        // With A = 1000 and B = 200, an element whose option depth is 5 gets 2000. A negative B
        // can bring deep elements to zero or below, which the common check after the branches
        // refuses.
        for (PileElement& e : elements_)
            e.soilModulus = a + b * element_option_depth(e);
        modulusLines.assign(modulusLines.size(), deck_.line());
    } else {
        float e0 = 0.f;
        if (!deck_.list({e0}, "le module du sol", {"module du sol de tous les elements"}))
            return stop_read();
        for (PileElement& e : elements_)
            e.soilModulus = e0;
        modulusLines.assign(modulusLines.size(), deck_.line());
    }
    // One check serves all three options, as calculated moduli need it as much as those read.
    for (int i = 0; i < n; ++i) {
        const std::string name = FieldNames::Numbered(modulusName).Name(i + 1);
        // Tested before the sign: plus infinity from A + B z would pass the test below, and minus
        // infinity would be reported as a plain negative value.
        if (!finite(elements_[i].soilModulus))
            return refuse(modulusLines[i], name, "hors de la simple precision (3.4E+38)");
        if (elements_[i].soilModulus <= 0.f)
            return refuse(modulusLines[i], name, "nul ou negatif");
    }
    float layerModulus = 0.f, layerDepth = 0.f;
    if (!deck_.list({layerModulus, layerDepth}, "le module et la profondeur de la couche sous jacente",
                    {"module de la couche sous jacente", "profondeur de la couche sous jacente"}))
        return stop_read();
    if (layerModulus <= 0.f)
        return refuse(deck_.value_line(1), "module de la couche sous jacente", "nul ou negatif");

    // The echo waits until the data above are accepted, so a case refused earlier leaves only its
    // banner, number, title and the message in the listing.
    put(fmt_lengths(), {g.length, g.baseDiameter});
    put(fmt_poisson(), {g.nu});
    put(fmt_counts(), {ns, g.baseRings, steps});
    put(fmt_section_head());
    for (int i = 0; i < ns; ++i) {
        const PileSection& s = g.sections[i];
        put(fmt_section_row(), {i + 1, s.length, s.diameter, s.modulus, s.area});
    }
    if (steps > 0) {
        put(fmt_step_head());
        for (const PileElement& e : elements_)
            if (e.kind == ElementKind::Step)
                put(fmt_step_row(), {e.section, e.depth});
    }
    put(fmt_modulus_head());
    for (int i = 0; i < n; ++i)
        put(fmt_modulus_row(), {i + 1, elements_[i].soilModulus});
    put(fmt_gap());
    // The layout prints depth before modulus, the reverse of the order in which the deck gives
    // them.
    put(fmt_layer(), {layerDepth, layerModulus});

    // Needed only for the optional output and for I_, so they stay local and are freed when the
    // case returns.
    SquareTable f1, f2;
    compute_influence_factors(elements_, make_kernel_constants(g.nu), layerDepth, f1, f2);
    if (iwrite != 0) {
        for (int i = 0; i < n; ++i) {
            // Row i of an n by n table stored row by row starts at i * n: with n = 17, row 2
            // starts at 34. The f1 and f2 rows of an element follow each other in the output, so a
            // reader must take them in pairs.
            write_record(factors_, fmt_factors(), {std::span<const float>(&f1.v[static_cast<std::size_t>(i) * n], n)});
            write_record(factors_, fmt_factors(), {std::span<const float>(&f2.v[static_cast<std::size_t>(i) * n], n)});
        }
    }
    // The factors come from geometry and Poisson's ratio, and the modulus of the underlying layer
    // enters at this step. Both tables must be ready before the first run_subcase(), which hands
    // them to LoadSequence.
    compute_soil_flexibility(elements_, f1, f2, layerModulus, I_);
    compute_pile_shortening(g, elements_, C_);

    // Read after the echo and the tables, so a refusal here leaves the description of the pile in
    // the listing.
    int subcases = 0;
    if (!deck_.list({subcases}, "le nombre de jeux de frottements limites", {"NSUB"}))
        return stop_read();
    // A case without a set of limits has no ultimate load and no curve: no result.
    if (subcases < 1)
        return refuse(deck_.line(), "nombre de jeux de frottements limites NSUB",
                      platform::StringPrintf("%d, au moins 1 attendu", subcases));
    int status = kExitSuccess;
    for (int s = 0; s < subcases; ++s) {
        status = worse_status(status, run_subcase());
        if (status == kExitStopped)
            break;
    }
    return status;
}

// Returns false when the run has to stop, with the message written and status already set. On
// success status is left alone, because the caller may hold kExitFailures from an earlier
// sequence.
bool SettlementRun::read_sequence(std::vector<float>& increments, int& status) {
    int count = 0;
    if (!deck_.list({count}, "le nombre d increments", {"N"})) {
        status = stop_read();
        return false;
    }
    // Checked before the vector is sized. Zero is valid: the caller then has no increment to
    // apply.
    if (count < 0 || count > kMaxIncrementsPerSequence) {
        status = refuse(deck_.line(), "nombre d increments N",
                        platform::StringPrintf("%d hors des limites 0 a %d", count, kMaxIncrementsPerSequence));
        return false;
    }
    increments.assign(static_cast<std::size_t>(count), 0.f);
    if (!deck_.list({std::span<float>(increments)}, "les increments de charge",
                    FieldNames::Numbered("increment %d"))) {
        status = stop_read();
        return false;
    }
    return true;
}

// Sets the limit stresses of the elements, writes the ultimate loads they give, then applies each
// load sequence and lists its results. Every read that fails returns at once; failures of the
// calculation are kept in status until the end.
int SettlementRun::run_subcase() {
    const int n = static_cast<int>(elements_.size());
    int kt = 0;
    if (!deck_.list({kt}, "l option des frottements limites", {"KT"}))
        return stop_read();
    // The line of the limits of each element, for the message that refuses one.
    std::vector<int> limitLines(static_cast<std::size_t>(n), 0);
    // KT = 1 gives constant limits by element type, KT = 2 makes the shaft limits linear in depth,
    // and any other value reads one compression and one traction limit per element.
    if (kt == 1) {
        float v[6] = {};
        if (!deck_.list({std::span<float>(v)}, "les frottements limites par type d element",
                        {"frottement du fut en compression", "pression de la base en compression",
                         "pression des epaulements en compression", "frottement du fut en traction",
                         "pression de la base en traction", "pression des epaulements en traction"}))
            return stop_read();
        for (PileElement& e : elements_) {
            // v holds three compression limits, then three traction limits in the same order of
            // shaft, base and shoulder. A base ring has kind 1 and so takes v[1] and v[4].
            const int kind = e.kind == ElementKind::Shaft ? 0 : e.kind == ElementKind::BaseRing ? 1 : 2;
            e.limitCompression = v[kind];
            e.limitTraction = v[3 + kind];
        }
        limitLines.assign(limitLines.size(), deck_.line());
    } else if (kt == 2) {
        float v[8] = {};
        if (!deck_.list({std::span<float>(v)}, "les coefficients des frottements limites",
                        {"A en compression", "B en compression", "pression de la base en compression",
                         "pression des epaulements en compression", "A en traction", "B en traction",
                         "pression de la base en traction", "pression des epaulements en traction"}))
            return stop_read();
        for (PileElement& e : elements_) {
            // Used by the shaft alone: with A = 10 and B = 2, a shaft element at an option depth
            // of 5 gets a limit of 20, while base rings and steps keep their constants.
            const float z = element_option_depth(e);
            switch (e.kind) {
            case ElementKind::Shaft:
                e.limitCompression = v[0] + v[1] * z;
                e.limitTraction = v[4] + v[5] * z;
                break;
            case ElementKind::BaseRing:
                e.limitCompression = v[2];
                e.limitTraction = v[6];
                break;
            case ElementKind::Step:
                e.limitCompression = v[3];
                e.limitTraction = v[7];
                break;
            }
        }
        limitLines.assign(limitLines.size(), deck_.line());
    } else {
        std::vector<float> comp(static_cast<std::size_t>(n)), trac(static_cast<std::size_t>(n));
        if (!deck_.list({std::span<float>(comp)}, "les frottements limites en compression",
                        FieldNames::Numbered("frottement limite en compression de l element %d")))
            return stop_read();
        if (!deck_.list({std::span<float>(trac)}, "les frottements limites en traction",
                        FieldNames::Numbered("frottement limite en traction de l element %d")))
            return stop_read();
        for (int i = 0; i < n; ++i) {
            elements_[i].limitCompression = comp[i];
            elements_[i].limitTraction = trac[i];
        }
    }
    // Limits linear in depth may pass single precision on a deep element although A and B do not.
    for (int i = 0; i < n; ++i)
        if (!finite(elements_[i].limitCompression) || !finite(elements_[i].limitTraction))
            return refuse(limitLines[i], platform::StringPrintf("frottements limites A + B z de l element %d", i + 1),
                          "hors de la simple precision (3.4E+38)");

    // Depends on the limits just stored, so it must follow the branches above and be worked out
    // afresh for each sub-case.
    const UltimateLoads q = ultimate_loads(elements_);
    put(fmt_ultimate(), {q.compression, q.traction});
    put(fmt_limit_head());
    for (int i = 0; i < n; ++i)
        put(fmt_limit_row(), {i + 1, elements_[i].limitCompression, elements_[i].limitTraction});

    int sequences = 0;
    if (!deck_.list({sequences}, "le nombre de sequences de chargement", {"NSEQ"}))
        return stop_read();
    // Zero is accepted here, unlike NCASES and NSUB: the sub-case has already given its ultimate
    // loads and simply has no curve.
    if (sequences < 0)
        return refuse(deck_.line(), "nombre de sequences de chargement NSEQ",
                      platform::StringPrintf("%d, negatif", sequences));
    int status = kExitSuccess;
    bool ended = false;  // the load reached an ultimate load: the rest of the sub-case is skipped
    for (int s = 0; s < sequences; ++s) {
        std::vector<float> increments;
        // Read even when ended is set. The skipped sequences still occupy records, and leaving
        // them unread would make the next sub-case or case start on load increments.
        if (!read_sequence(increments, status))
            return status;
        if (ended)
            continue;
        // Built anew for each sequence, so the load accumulated in one does not carry into the
        // next. Within a sequence the increments must be applied in deck order.
        LoadSequence sequence(geometry_, elements_, I_, C_);
        for (std::size_t k = 0; k < increments.size(); ++k) {
            const LoadSequence::Outcome outcome = sequence.apply_increment(increments[k]);
            // Tested before the increment heading is written, so a refused increment leaves only
            // the message. The break drops the remaining increments and ended drops the later
            // sequences, but other sub-cases still run.
            if (outcome.status == LoadSequence::Status::LoadTooHigh) {
                put(fmt_too_high());
                status = kExitFailures;
                ended = true;
                break;
            }
            put(fmt_increment(), {static_cast<int>(k) + 1});
            put(fmt_loads(), {increments[k], sequence.total_load()});
            if (outcome.status == LoadSequence::Status::IllConditioned) {
                put(fmt_ill());
                status = kExitFailures;
                // No element table is written for this increment, though its number and loads are
                // already in the listing; the next increment is still tried.
                continue;
            }
            // A flag beside the status: the tables below are still written for this increment, and
            // the exit status records that the iterations ran out.
            if (outcome.tooManyIterations) {
                put(fmt_too_many());
                status = kExitFailures;
            }
            put(fmt_element_head());
            for (int i = 0; i < n; ++i)
                put(fmt_element_row(), {i + 1, sequence.stresses()[i], sequence.displacements()[i]});
            put(fmt_head(), {sequence.head_displacement()});
            put(fmt_axial_head());
            for (const LoadSequence::AxialRow& row : sequence.axial_loads())
                put(fmt_axial_row(), {row.depth, row.load});
        }
    }
    return status;
}

}  // namespace

// Each call makes its own SettlementRun, so nothing is kept between runs except the shared
// layouts.
int pile_settlement_main(io::RecordSource& deck, io::RecordSink& listing, io::RecordSink& influenceFactors) {
    SettlementRun run(deck, listing, influenceFactors);
    return run.run();
}

}  // namespace piles
