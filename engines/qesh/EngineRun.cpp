#include "engines/qesh/EngineRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>

#include "engines/io/FileReasons.h"
#include "engines/io/FormattedInput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/io/VisibleText.h"
#include "engines/qesh/CardFormats.h"
#include "engines/qesh/DrawingCommands.h"
#include "engines/qesh/Figures.h"
#include "engines/qesh/Listing.h"
#include "engines/qesh/SolveOutcome.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/ListText.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Paths.h"
#include "platform/core/NumberText.h"

namespace qesh {

using engines::io::Format;
using engines::io::ReadFormatted;
using engines::io::ReadStatus;
using engines::io::RecordSource;
using engines::io::TextBuffer;
using engines::io::Text;

namespace {

const char* const kInterrupted = "execution interrompue";

// Curves of finished runs kept by the thread with the storage of their points: a pile deck has 200
// curves of four short lists each, and the main program runs such decks by the hundred thousand.
std::vector<Curve>& SpareCurves()
{
    thread_local std::vector<Curve> spare;
    return spare;
}

void KeepCurves(std::vector<Curve>& curves)
{
    std::vector<Curve>& spare = SpareCurves();
    for (Curve& c : curves) spare.push_back(std::move(c));
    curves.clear();
}

// A curve with nothing read, on the storage of a kept one when there is one.
Curve FreshCurve()
{
    std::vector<Curve>& spare = SpareCurves();
    if (spare.empty()) return Curve();
    Curve c = std::move(spare.back());
    spare.pop_back();
    const Curve blank;
    c.from = blank.from;
    c.to = blank.to;
    c.ref = blank.ref;
    c.baseQ = blank.baseQ;
    c.baseW = blank.baseW;
    c.givenPoints = blank.givenPoints;
    c.symmetry = blank.symmetry;
    c.line = blank.line;
    c.wLine = blank.wLine;
    c.qMultipliers.clear();
    c.wMultipliers.clear();
    // The stored points are set whole from the multipliers (BuildCurvePoints) before any use.
    return c;
}

// What each problem gives the figures: the values of its stations 0 to N as the figures read
// them back from their list-directed records, and its spring mode with E, B, h.
struct ProblemFigureValues {
    std::size_t rows = 0;
    bool modulusMode = false;
    float e = 0.0f, b = 0.0f, h = 0.0f;
};

// Storage that a thread keeps between runs: the figures' values are rewritten by every run, and
// memory given back and faulted in again costs more than the run.
// Texts and curves a run reads, in storage the thread keeps (titles of 80 characters and the
// 300 curves of a pile deck would otherwise be allocated by every run).
struct RunStorage {
    std::string title1, title2, problemTitle;
    std::vector<Curve> curves;
    FigureContext context;
};
RunStorage& Storage()
{
    thread_local RunStorage storage;
    return storage;
}

// The storage of the outputs of a run, given back when its RunOutput goes (the largest kept, one
// of each), for the next run of the thread whose outputs come without storage of their own.
struct SpareOutputs {
    std::string texts[5];
    std::vector<ProblemOutcome> problems;
};
// Set once the thread's spare outputs are gone (an output destroyed after them, at the thread's end,
// keeps its storage): a flag without a destructor outlives them.
thread_local bool g_spareOutputsGone = false;
struct SpareOutputsHolder {
    SpareOutputs outputs;
    ~SpareOutputsHolder() { g_spareOutputsGone = true; }
};
SpareOutputs* Spare()
{
    if (g_spareOutputsGone) return nullptr;
    thread_local SpareOutputsHolder holder;
    return &holder.outputs;
}

std::string* Texts(RunOutput& out, std::size_t i)
{
    std::string* const texts[5] = {&out.listing, &out.stationTable, &out.companionTable, &out.figure1, &out.figure2};
    return texts[i];
}

// Swaps in the spare storage where the output's own is smaller.
void TakeSpareStorage(RunOutput& out)
{
    SpareOutputs* spare = Spare();
    if (spare == nullptr) return;
    for (std::size_t i = 0; i < 5; ++i) {
        std::string& text = *Texts(out, i);
        if (text.capacity() < spare->texts[i].capacity()) text.swap(spare->texts[i]);
    }
    if (out.problems.capacity() < spare->problems.capacity()) out.problems.swap(spare->problems);
}

struct FigureScratch {
    std::vector<float> data;     // abscissa, F, Q, S, T, R, P of each station, problem after problem
    std::vector<float> results;  // abscissa, deflection, moment, shear, reaction
    std::vector<ProblemFigureValues> problems;
    FigureRecords commonData, commonResults;  // the rows of the stations that every problem has
    std::vector<std::string> names;
};
FigureScratch& Scratch()
{
    thread_local FigureScratch scratch;
    return scratch;
}

// A value as the figures read it from its list-directed record; NaN (which no reading gives)
// where the reading would fail.
float FigureValue(double v)
{
    float f = 0.0f;
    return engines::io::ListRoundTripToFloat(v, f) ? f : std::numeric_limits<float>::quiet_NaN();
}

// Appends the rows of stations 0 to stations-1 of one problem; false when one of them could not
// be read back.
bool AppendRows(std::vector<float>& to, const float* from, std::size_t stations, std::size_t columns)
{
    // Every value looked at, without a branch: a row of NaN is the rare fault.
    bool readable = true;
    for (std::size_t i = 0; i < stations * columns; ++i) readable &= !std::isnan(from[i]);
    to.insert(to.end(), from, from + stations * columns);
    return readable;
}

// A deck fault: its message goes to the listing and ends the run.
struct DeckFault {
    std::string message;
};

// A value of the deck as a message quotes it: a typed -0 is the value 0, not a negative one.
std::string Real(double v) { return platform::StringPrintf("%g", v == 0.0 ? 0.0 : v); }

// "1 station", "5 stations".
std::string Stations(int count) { return std::to_string(count) + (count == 1 ? " station" : " stations"); }

// "12.5 a la station 0".
std::string At(double deflection, int station) { return Real(deflection) + " a la station " + std::to_string(station); }

// The loads Q and T as written: "Q = 1624.2 kN et T = 541.39 kN.m"; empty where the problem has none.
std::string LoadsSaid(const std::string& q, const std::string& t)
{
    std::string text;
    if (!q.empty()) text += "Q = " + q + " kN";
    if (!t.empty()) text += (text.empty() ? "" : " et ") + ("T = " + t + " kN.m");
    return text;
}

// A share of the loads and the loads it is: "36 %, soit Q = 5400 kN et T = 18 kN.m".
std::string ShareSaid(const SharedLoads& shared)
{
    const std::string loads = LoadsSaid(shared.q, shared.t);
    return shared.share.text + " %" + (loads.empty() ? "" : ", soit " + loads);
}

// What an equilibrium beyond the supports' capacity without the compression's moment would be.
constexpr const char* kHeldByCompression = "ne tient que par ce moment, la poutre se deplacant contre sa charge";

// What is established of the problem's equilibria apart from its iterations (SolveOutcome), where
// that is the reason a message leads with; empty elsewhere. A capacity is said with its share and
// its loads rounded up; with a compression, what the supports carry without its moment first, then
// the share beyond which the problem has no equilibrium at all.
std::string EquilibriaReason(const SolveOutcome& o, const Constants& k)
{
    using Equilibria = SolveOutcome::Equilibria;
    switch (o.equilibria) {
    case Equilibria::kNoneUnloaded:
        return "les appuis ne trouvent aucun equilibre, meme sans charge : leurs courbes poussent la poutre plus "
               "qu elles ne peuvent la retenir";
    case Equilibria::kNoShare: {
        auto whole = [](double load) { return load != 0.0 ? platform::StringPrintf("%.5g", load) : std::string(); };
        const std::string loads = LoadsSaid(whole(o.loads.q), whole(o.loads.t));
        return "les appuis ne reprennent aucune part de la charge" + (loads.empty() ? "" : " (" + loads + ")") +
               " : rien ne retient la poutre dans un deplacement que la charge provoque";
    }
    case Equilibria::kAtMost:
        if (!o.compression)
            return "les appuis ne reprennent pas la charge : ils en reprennent au plus " + ShareSaid(o.carried) +
                   ", aucun equilibre au-dela";
        return std::string("les appuis ne reprennent pas la charge : sans le moment du second ordre de la compression, ") +
               (o.carried.share.percent > 0.0 ? "ils en reprennent au plus " + ShareSaid(o.carried) +
                                                    " ; un equilibre au-dela " + kHeldByCompression
                                              : "ils n en reprennent aucune part ; un equilibre " + std::string(kHeldByCompression)) +
               ", et il n y a aucun equilibre au-dela de " + ShareSaid(o.bound);
    case Equilibria::kBeyondAllowable:
        return "la deflexion depasse " + Real(k.maxDeflection) + " (MAX ALLOWABLE DEFL) en " + Stations(o.allowableExceeded) +
               " : l equilibre sous la charge entiere atteint " + At(o.equilibrium.w, o.equilibrium.station);
    default:
        return std::string();
    }
}

// Where the supports carry the whole loads only with the second-order moment of a compression: what
// they carry without it, with " ; " before it; empty elsewhere. No equilibrium beyond it is
// excluded: the compression's moment may hold one, the beam moving against its loads.
std::string CompressionNote(const SolveOutcome& o)
{
    if (o.equilibria != SolveOutcome::Equilibria::kOnlyByCompression) return std::string();
    const std::string said = " ; sans le moment du second ordre de la compression, les appuis ";
    if (o.carried.share.percent == 0.0)
        return said + "ne reprendraient aucune part de la charge : un equilibre au-dela " + kHeldByCompression;
    return said + "en reprendraient au plus " + ShareSaid(o.carried) + " : un equilibre au-dela " + kHeldByCompression;
}

// What the loads and supports of a result leave over in a rigid motion of the beam (Balance).
std::string LeftOver(const Balance& b)
{
    const std::string force = "une force de " + platform::StringPrintf("%.5g", std::fabs(b.resultant)) + " kN";
    const std::string moment = "un moment de " + platform::StringPrintf("%.5g", std::fabs(b.moment)) +
                               " kN.m autour de la station " + std::to_string(b.about);
    switch (b.overall) {
    case RigidMotion::kTranslation:
        return force;
    case RigidMotion::kRotation:
        return moment;
    case RigidMotion::kBoth:
        return force + " et " + moment;
    default:
        return force + " dans un deplacement d ensemble de la poutre";
    }
}

// Why a result of the iterations that stands (every station closed within the allowable deflection)
// is no equilibrium of the problem: it holds stations that nothing holds (a zero pivot), its loads and
// supports leave something over in a rigid motion of the beam (deflections grown until the rounding
// of the beam's terms hides the loads that nothing carries) because the beam is too stiff for its
// supports at its spacing, or the beam gives way from it.
std::string ResultReason(const SolveOutcome& o, const Constants& k)
{
    using Result = SolveOutcome::Result;
    const std::string none = "le resultat des iterations n est pas un equilibre : ";
    if (o.result == Result::kTooStiff)
        return none + "la poutre est trop raide pour ses appuis a ce pas (h = " + Real(k.h) +
               ") : ses termes de flexion (EI/h^3) y sont " + platform::StringPrintf("%.2g", o.stiffnessRatio) +
               " fois la raideur de ses appuis, plus que la precision des calculs ne separe ; prendre moins "
               "d increments (un pas plus grand) ou des appuis plus raides, ou retenir la poutre par une deflexion "
               "ou une pente imposee";
    if (o.result == Result::kHeld)
        return none + "il retient la poutre en " + Stations(o.balance.unbalanced) + " que rien ne retient (" +
               (o.place.moment ? "un moment de " : "") + platform::StringPrintf("%.5g", std::fabs(o.place.value)) +
               (o.place.moment ? " kN.m a l extremite, station " : " kN a la station ") + std::to_string(o.place.station) + ")";
    if (o.result == Result::kLeftOver)
        return none + "les charges et les appuis y laissent " + LeftOver(o.balance) + " que rien ne reprend";
    const char* cause = "";
    switch (o.instability) {
    case Instability::kCompression:
        cause = "la compression axiale (P negatif) fait ceder la poutre";
        break;
    case Instability::kSupports:
        cause = "les appuis y ont une raideur negative (la branche descendante de leurs courbes : leur resistance "
                "baisse quand la deflexion croit), ce qui fait ceder la poutre";
        break;
    case Instability::kBoth:
        cause = "la compression axiale (P negatif) et la branche descendante des courbes des appuis font ceder la poutre";
        break;
    default:
        cause = "les donnees de la poutre elle-meme (rigidite ou encastrement negatifs) la font ceder";
        break;
    }
    return "l equilibre trouve (deflexion la plus grande " + At(o.largest.w, o.largest.station) + ") est instable : " +
           cause + ", qui s en ecarte au moindre derangement";
}

// Why a problem that ran to its end found no equilibrium (SolveOutcome): what its equilibria say,
// else what its result or its iterations are, with where the listing says it.
std::string FailureReason(const SolveOutcome& o, const Constants& k)
{
    using Result = SolveOutcome::Result;
    const std::string lead = EquilibriaReason(o, k);
    if (o.result == Result::kHeld || o.result == Result::kLeftOver || o.result == Result::kTooStiff ||
        o.result == Result::kUnstable)
        return lead.empty() ? ResultReason(o, k) + CompressionNote(o) : lead + " ; " + ResultReason(o, k);
    const std::string listing = std::string(" (listing : ") +
                                (o.exceeded != 0 ? "MAX ALLOWABLE DEFLECTION EXCEEDED"
                                                 : "SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE") +
                                " a l iteration " + std::to_string(o.iteration) + ")";
    if (!lead.empty()) return lead + listing;
    if (o.result == Result::kDiverges)
        return "les iterations divergent, sans equilibre meme sans charge" + CompressionNote(o) + listing;
    std::string iterations;
    if (o.result == Result::kExceeded) {
        iterations = "a l iteration " + std::to_string(o.iteration) + ", la deflexion depasse " + Real(k.maxDeflection) +
                     " (MAX ALLOWABLE DEFL) en " + Stations(o.exceeded);
        // The search after the iterations stopped for the budget, not for what it found.
        if (o.budgetSpent > 0)
            iterations += " ; la recherche d un equilibre qui a suivi s est arretee a son iteration " +
                          std::to_string(o.budgetSpent) + ", la derniere permise";
    } else {
        iterations = "a l iteration " + std::to_string(o.iteration) + ", la derniere permise, " + Stations(o.unclosed) +
                     (o.unclosed == 1 ? " n est pas fermee a " : " ne sont pas fermees a ") + Real(k.tolerance) +
                     " pres (DEFL CLOSURE TOL)";
    }
    iterations += ", aucun equilibre trouve";
    if (o.reached.percent > 0.0)
        iterations += " (un equilibre l a ete jusqu a " + o.reached.text + " % de la charge, deflexion la plus grande " +
                      At(o.reachedAt.w, o.reachedAt.station) + ")";
    else if (o.givesWayAtAnyShare)
        iterations += " (la compression axiale (P negatif) fait ceder la poutre a toute part de la charge, meme sans "
                      "charge : aucun equilibre stable n existe)";
    return iterations + CompressionNote(o) + listing;
}

// Why the iterations of a problem gave deflections that are no finite numbers: what its equilibria
// are where that is established, else a singular system.
std::string NotFiniteReason(const SolveOutcome& o, const Constants& k)
{
    if (std::string reason = EquilibriaReason(o, k); !reason.empty())
        return "Solution impossible : les deflexions des iterations ne sont pas des nombres finis ; " + reason;
    return "Solution impossible : les deflexions ne sont pas des nombres finis (systeme singulier)" + CompressionNote(o);
}

// The message of a failed card read, in the engine's language.
std::string ReadFault(const ReadStatus& st, const char* card)
{
    if (st.code == ReadStatus::Code::EndOfFile) {
        return "Erreur de lecture des donnees : fin du fichier a la ligne " + std::to_string(st.line) + " (" + card +
               " attendue)";
    }
    std::string where = "ligne " + std::to_string(st.line);
    if (st.width > 0) {
        where += ", colonnes " + std::to_string(st.column) + "-" + std::to_string(st.column + st.width - 1);
    }
    // A number written whole but beyond the machine's doubles or integers is no text to mend.
    return "Erreur de lecture des donnees, " + where + " (" + card + ") : \"" + engines::io::VisibleText(st.field) +
           (st.beyondRange ? "\" est hors des limites de la machine" : "\" n est pas un nombre valide");
}

// The text that a field of `width` columns reads from a card holding `text`: its first `width`
// characters, blanks past its end.
void AsField(std::string& field, std::string_view text, std::size_t width)
{
    field.assign(text.substr(0, width));
    field.resize(width, ' ');
}

class DeckRun {
public:
    DeckRun(std::string_view text, const RunSettings& settings) : DeckRun(text, nullptr, settings) {}
    DeckRun(const DeckCards& cards, const RunSettings& settings) : DeckRun(std::string_view(), &cards, settings) {}
    DeckRun(std::string_view text, const DeckCards* cards, const RunSettings& settings)
        : deck_(RecordSource::Over(text)), cards_(cards), settings_(settings), listing_(listingText_, settings.listing),
          figures_(Scratch())
    {
        figures_.data.clear();
        figures_.results.clear();
        figures_.problems.clear();
        RunStorage& kept = Storage();
        title1_ = std::move(kept.title1);
        title2_ = std::move(kept.title2);
        state_.curves = std::move(kept.curves);
        state_.curves.clear();
    }
    ~DeckRun()
    {
        RunStorage& kept = Storage();
        kept.title1 = std::move(title1_);
        kept.title2 = std::move(title2_);
        KeepCurves(state_.curves);
        kept.curves = std::move(state_.curves);
    }
    DeckRun(const DeckRun&) = delete;
    DeckRun& operator=(const DeckRun&) = delete;

    // Fills `out`, writing into the storage of its texts and problems.
    void Run(RunOutput& out);

private:
    // Reads one card whose fields read the columns `spans`, or a list of `points` multipliers
    // (ten a card from column 31) when `points` is not negative.
    void Read(const Format& format, engines::io::InputList args, const char* card, std::initializer_list<ColumnSpan> spans,
              long long points = -1)
    {
        const RecordSource::Position start = deck_.Tell();
        ReadStatus st = ReadFormatted(deck_, format, args);
        if (!st.Ok()) throw DeckFault{ReadFault(st, card)};
        NoteUnread(card, start, spans, points);
    }
    // After a read that started at `start`: its first record is the card (its line in cardLine_),
    // and the first of its records that holds anything outside the columns its fields read is said.
    void NoteUnread(const char* card, RecordSource::Position start, std::initializer_list<ColumnSpan> spans,
                    long long points = -1)
    {
        const RecordSource::Position end = deck_.Tell();
        deck_.Seek(start);
        std::string_view record;
        deck_.Next(record);
        cardLine_ = deck_.LineNumber();
        for (long long r = 0;; ++r) {
            std::string unread;
            if (points < 0) {
                unread = UnreadOfCard(record, std::span<const ColumnSpan>(spans.begin(), spans.size()), false);
            } else {
                const ColumnSpan read[] = {{30, 30 + 5 * static_cast<std::size_t>(std::clamp(points - 10 * r, 0LL, 10LL))}};
                unread = UnreadOfCard(record, read, true);
            }
            if (!unread.empty()) {
                ReadStatus st;
                st.unreadLine = deck_.LineNumber();
                st.unread = std::move(unread);
                NoteUnread(st, card);
                break;
            }
            if (deck_.Tell().offset >= end.offset || !deck_.Next(record)) break;
        }
        deck_.Seek(end);
    }
    // A card that holds text outside the columns its fields read (past them, or in columns the
    // format skips) is said in the listing: the engine reads nothing of it.
    void NoteUnread(const ReadStatus& st, const char* card)
    {
        if (st.unread.empty()) return;
        listing_.Text(" ATTENTION : ligne " + std::to_string(st.unreadLine) + " (" + card +
                      ") : donnees non lues hors des colonnes des champs \"" + engines::io::VisibleText(st.unread) +
                      "\"");
    }
    // A number that is not finite in the listing or a table is no result: the run stops, naming
    // the output and its line.
    void CheckFinite()
    {
        const struct {
            const TextBuffer* text;
            const char* name;
        } outputs[] = {{&listingText_, "le listing"}, {&stationText_, "la table des stations"}, {&companionText_, "la table annexe"}};
        for (const auto& o : outputs) {
            if (o.text->NonFiniteCount() == 0) continue;
            Fail(std::string("Resultat non fini (infini ou indetermine) dans ") + o.name + ", ligne " +
                 std::to_string(o.text->FirstNonFiniteRecord()) +
                 " : les donnees menent le calcul hors de la precision de la machine");
        }
    }
    [[noreturn]] void Fail(const std::string& message) { throw DeckFault{message}; }
    // A fault of a value of the deck, naming its line and columns and the field ("ligne 5,
    // colonnes 21-30 (TABLE 2, longueur des increments) : ..."); a deck given as values has no
    // lines, and its message names the table and the field alone.
    [[noreturn]] void FailAt(int line, int column, int width, const std::string& field, const std::string& why)
    {
        std::string where = "Erreur dans les donnees, ";
        if (line > 0 && cards_ == nullptr) {
            where += "ligne " + std::to_string(line) + ", colonnes " + std::to_string(column) + "-" +
                     std::to_string(column + width - 1) + " ";
        }
        Fail(where + "(" + field + ") : " + why);
    }
    // The station arrays as zeroed whole arrays would hold them, for the stations a problem of N
    // increments reads (-3 to N+3; the solution and its results read no further): zeros there
    // (`zeros`), or what was held, with zeros where no earlier problem reached. The arrays start
    // unset; `zeroedTo` is the last station zeroed so far, past which nothing was written.
    void ZeroStations(std::initializer_list<StationArray*> arrays, bool zeros, int& zeroedTo)
    {
        const int reach = state_.constants.increments + 3;
        const int from = zeros ? -3 : std::max(zeroedTo + 1, -3);
        const int to = std::max(reach, zeroedTo);
        if (to >= from) {
            for (StationArray* a : arrays)
                std::fill(a->begin() + Index(from), a->begin() + Index(to) + 1, 0.0);
        }
        zeroedTo = to;
    }
    // The i-th card of a table of the problem given as values; a count of Table 1 beyond the cards
    // given is a deck that ends early.
    template <typename T>
    const T& Given(const std::vector<T>& cards, int i, const char* card)
    {
        if (i < 0 || static_cast<std::size_t>(i) >= cards.size())
            Fail(std::string("Erreur de lecture des donnees : fin des cartes (") + card + " attendue)");
        return cards[static_cast<std::size_t>(i)];
    }

    bool ReadProblemCard(int& number, std::string& title);
    void ReadTable1(ControlCard& c);
    void ReadTable2(const ControlCard& c);
    void CheckIterationControl(const Constants& k, int line);
    void ReadTable3(const ControlCard& c);
    void ReadTable4(const ControlCard& c);
    void ReadTable5(const ControlCard& c);
    void CheckSpecified(int index);
    void CheckCurveStations(const Curve& curve, std::size_t index);
    static std::string CurveName(int number) { return "TABLE 5, courbe " + std::to_string(number); }
    void CheckProblem(const ControlCard& c);
    void SolveAndWrite(int number, const std::string& title, const ControlCard& c);
    void ComposeFigures(RunOutput& out);

    RecordSource deck_;
    int cardLine_ = 0;  // the line of the last card read from the text
    int table1Line_ = 0;     // the Table 1 card of the problem being read
    int endCardLine_ = 0;    // the problem card numbered 0 that ended the deck, when one did
    int constantsLine_ = 0;  // the Table 2 card of the constants in force
    const DeckCards* cards_;           // the deck as values (deck_ then unused), or null
    const DeckProblem* problem_ = nullptr;  // its problem being read
    std::size_t nextProblem_ = 0;
    const RunSettings& settings_;
    TextBuffer listingText_;
    TextBuffer stationText_;
    TextBuffer companionText_;
    Listing listing_;
    DeckState state_{DeckState::StationsUnset{}};
    bool stationValuesSet_ = false;  // state_'s F, Q, S, T, R, P set by a problem of this run
    bool deflectionsSet_ = false;    // and its W
    bool deflectionsZeroed_ = false;  // the problem being read starts from zero deflections
    int valuesZeroedTo_ = -4;        // the last station of F, Q, S, T, R, P zeroed (ZeroStations)
    int deflectionsZeroedTo_ = -4;   // and of W
    std::string title1_, title2_;
    std::vector<ProblemOutcome> problems_;
    std::size_t problemCount_ = 0;  // the problems solved; problems_ may hold more, from an earlier run
    FigureScratch& figures_;  // the figures' values of the problems solved
};

bool DeckRun::ReadProblemCard(int& number, std::string& title)
{
    if (cards_ != nullptr) {
        // The deck ends after its last problem, as a text may end without its 0 card.
        if (nextProblem_ == cards_->problems.size()) return false;
        problem_ = &cards_->problems[nextProblem_++];
        number = problem_->number;
        AsField(title, problem_->title, 72);
        return number != 0;
    }
    static const Format f(kProblemCardFormat);
    const RecordSource::Position start = deck_.Tell();
    std::string_view card;
    if (!deck_.Next(card)) return false;  // the deck may end without its 0 card
    // A line of blanks, tabs or the end-of-file mark reads as an empty line: a blank card 0.
    std::optional<ReadStatus> unreadable;
    if (!HoldsNothing(card)) {
        deck_.Seek(start);
        ReadStatus st = ReadFormatted(deck_, f, {number, Text(title, 72)});
        if (st.Ok() && number != 0) {
            NoteUnread("carte de probleme", start, {{0, 77}});
            return true;
        }
        if (!st.Ok()) {
            // A problem card whose columns 1-5 hold no number ("FIN", "END") ends the deck as the end
            // of the file does, unless data follows it (below).
            unreadable = std::move(st);
            number = 0;
            deck_.Seek(start);
            deck_.Next(card);
        }
    }
    // The card numbered 0 ends the deck; its columns 6 to 77 are a title. Every card of Tables 1 to
    // 5 leaves columns 1-5 blank, so a table card read here (one after the last problem, or one that
    // a short count of Table 1 left unread) reads as that card: an end card blank in columns 1-5
    // whose columns 6 onwards read as a table card's numbers is such data, and the deck is refused,
    // naming it. So is a card after the end that holds data (a problem or a table card); titles,
    // words and empty lines are none.
    endCardLine_ = deck_.LineNumber();
    if (!unreadable && ReadsAsTableCard(card))
        Fail("Erreur dans les donnees, ligne " + std::to_string(endCardLine_) +
             " : carte lue comme carte de fin (numero de probleme 0 ou vide en colonnes 1-5), dont les colonnes 6 et "
             "suivantes se lisent comme les nombres d une carte de table, que le calcul ne lit pas : \"" +
             engines::io::VisibleText(card) +
             "\" (une carte de table apres le dernier probleme, ou un nombre de cartes de la TABLE 1 trop petit plus haut)");
    std::string_view rest;
    while (deck_.Next(rest)) {
        if (!HoldsDeckData(rest)) continue;
        // Data after a card that is no problem card: that card is a damaged one, said as it reads.
        if (unreadable) throw DeckFault{ReadFault(*unreadable, "carte de probleme")};
        Fail("Erreur dans les donnees, ligne " + std::to_string(deck_.LineNumber()) +
             " : donnees apres la carte de fin (numero de probleme 0 ou vide, ligne " + std::to_string(endCardLine_) +
             "), que le calcul ne lit pas : \"" + engines::io::VisibleText(rest) + "\"");
    }
    // Where the first problem card is expected, such a card leaves the deck without a problem: said
    // as it reads.
    if (unreadable && problemCount_ == 0) throw DeckFault{ReadFault(*unreadable, "carte de probleme")};
    if (unreadable) {
        std::string_view shown = card;
        shown.remove_suffix(shown.size() - (shown.find_last_not_of(" \t") + 1));
        listing_.Text(" ATTENTION : ligne " + std::to_string(endCardLine_) + " : fin des donnees a la carte \"" +
                      engines::io::VisibleText(shown) + "\", dont les colonnes 1-5 ne sont pas un numero de probleme (\"" +
                      engines::io::VisibleText(unreadable->field) +
                      "\") ; aucune donnee ne la suit, le calcul s arrete la comme a la fin du fichier");
    }
    return false;
}

void DeckRun::ReadTable1(ControlCard& c)
{
    static const Format f(kTable1Format);
    if (cards_ != nullptr) {
        c = problem_->control;
    } else {
        Read(f,
             {c.holdDeflections, c.holdTable2, c.holdTable3, c.holdTable4, c.holdTable5, c.cards2, c.cards3, c.cards4,
              c.cards5, c.maxIterations, c.monitor[0], c.monitor[1], c.monitor[2], c.monitor[3], c.monitor[4]},
             "TABLE 1", {{5, 80}});
        table1Line_ = cardLine_;
    }
    listing_.Table1(c);
    if (c.maxIterations != 0) listing_.IterationControl(c);
}

void DeckRun::ReadTable2(const ControlCard& c)
{
    listing_.Table2Heading();
    if (c.holdTable2 == 1) {
        if (!state_.haveConstants)
            FailAt(table1Line_, 11, 5, "TABLE 1, conservation de la TABLE 2", "aucune donnee precedente a conserver");
        listing_.Held();
        // Constants read by a problem that did not iterate are checked by the first that does.
        if (c.maxIterations > 0) CheckIterationControl(state_.constants, constantsLine_);
        return;
    }
    static const Format f(kTable2Format);
    // A field left blank, or past the end of a short line, reads 0 as a zero typed there: the
    // fields where 0 has no meaning are refused for their value below.
    Constants k;
    if (cards_ != nullptr) k = problem_->constants;
    else Read(f, {k.increments, k.h, k.maxDeflection, k.tolerance, k.modulus, k.width}, "TABLE 2", {{5, 10}, {20, 70}});
    const int line = cardLine_;
    if (k.increments > kMaxIncrements) {
        listing_.Text("Le nombre d increments est limite a 2300");
        if (line > 0 && cards_ == nullptr)
            listing_.Text("(ligne " + std::to_string(line) + ", colonnes 6-10 : " + std::to_string(k.increments) + ")");
        Fail(kInterrupted);
    }
    if (k.increments < 1) {
        FailAt(line, 6, 5, "TABLE 2, nombre d increments",
               "doit etre compris entre 1 et 2300 (lu : " + std::to_string(k.increments) + ")");
    }
    if (!(k.h > 0.0)) FailAt(line, 21, 10, "TABLE 2, longueur des increments", "doit etre positive (lue : " + Real(k.h) + ")");
    if (c.maxIterations > 0) CheckIterationControl(k, line);
    // The figures read h, and E and B of the modulus mode, in single precision.
    if (settings_.figures) {
        const struct {
            double value;
            int column;
            const char* name;
        } figured[] = {{k.h, 21, "TABLE 2, longueur des increments"}, {k.modulus, 51, "TABLE 2, module E"}, {k.width, 61, "TABLE 2, largeur B"}};
        for (const auto& f : figured) {
            if (!engines::io::FitsSinglePrecision(f.value))
                FailAt(line, f.column, 10, f.name, Real(f.value) + " depasse la simple precision des figures (3.4E+38)");
        }
    }
    state_.constants = k;
    state_.haveConstants = true;
    constantsLine_ = line;
    listing_.Increments(k);
    if (c.maxIterations != 0) listing_.Tolerances(k);
    // F and S of Table 4 are a section depth and a soil modulus when E and B are both given; with
    // one of them alone they are the stiffness and the spring as read, which the listing says (the
    // listing does not show E and B).
    if ((k.modulus == 0.0) != (k.width == 0.0)) {
        std::string note = " ATTENTION : ";
        if (line > 0 && cards_ == nullptr) note += "ligne " + std::to_string(line) + " ";
        note += k.modulus != 0.0 ? "(TABLE 2) : module E donne (" + Real(k.modulus) + ") sans largeur B"
                                 : "(TABLE 2) : largeur B donnee (" + Real(k.width) + ") sans module E";
        listing_.Text(note + " : F et S de la TABLE 4 sont pris tels quels, sans conversion par E et B");
    }
}

void DeckRun::CheckIterationControl(const Constants& k, int line)
{
    // The iterations stop at the first deflection whose size passes the allowable one, and close
    // when no deflection moves by more than the tolerance. At 0 both are values: no deflection
    // allowed but none (an unloaded beam computes, a loaded one passes it, which the run says), and
    // a solution closed once the segments settle, the next solve then repeating the deflections to
    // the bit. Below 0 no deflection is within the one, nor any move within the other: no problem
    // could converge.
    if (!(k.maxDeflection >= 0.0))
        FailAt(line, 31, 10, "TABLE 2, deflexion maximale admissible",
               "doit etre positive ou nulle : toute deflexion la depasserait (lue : " + Real(k.maxDeflection) + ")");
    if (!(k.tolerance >= 0.0))
        FailAt(line, 41, 10, "TABLE 2, tolerance de fermeture",
               "doit etre positive ou nulle : les iterations ne se fermeraient pas (lue : " + Real(k.tolerance) + ")");
}

void DeckRun::ReadTable3(const ControlCard& c)
{
    listing_.Table3Heading();
    if (c.holdTable3 == 1) {
        listing_.Held();
        return;
    }
    state_.specified.clear();
    if (c.cards3 > kMaxSpecifiedCards) {
        listing_.Storage();
        listing_.Text("Le nombre de conditions imposees est limite a 2300");
        if (cards_ == nullptr)
            listing_.Text("(ligne " + std::to_string(table1Line_) + ", colonnes 36-40 : " + std::to_string(c.cards3) + ")");
        Fail(kInterrupted);
    }
    if (c.cards3 < 1) {
        listing_.None();
        ApplyConditionCodes(state_);
        return;
    }
    static const Format f(kTable3Format);
    for (int i = 0; i < c.cards3; ++i) {
        SpecifiedCard card;
        if (cards_ != nullptr) card = Given(problem_->specified, i, "TABLE 3");
        else Read(f, {card.station, card.caseCode, card.deflection, card.slope}, "TABLE 3", {{5, 10}, {15, 40}});
        card.line = cardLine_;
        listing_.SpecifiedRow(card);
        state_.specified.push_back(card);
        CheckSpecified(i);
    }
    ApplyConditionCodes(state_);
}

void DeckRun::ReadTable4(const ControlCard& c)
{
    listing_.Table4Heading();
    if (c.holdTable4 == 1) listing_.HeldPlus();
    // Zeros, or the values of the previous problem when held (none before the first: zeros).
    const bool zeros = c.holdTable4 != 1 || !stationValuesSet_;
    stationValuesSet_ = true;
    ZeroStations({&state_.f, &state_.q, &state_.s, &state_.t, &state_.r, &state_.p}, zeros, valuesZeroedTo_);
    if (c.cards4 < 1) {
        listing_.None();
        return;
    }
    static const Format f(kTable4Format);
    const Constants& k = state_.constants;
    const int N = k.increments;
    int previousRef = 0;
    int startStation = 0;
    StationValues startValues;
    for (int i = 0; i < c.cards4; ++i) {
        StiffnessCard card;
        StationValues& v = card.values;
        if (cards_ != nullptr) card = Given(problem_->stiffness, i, "TABLE 4");
        else Read(f, {card.from, card.to, card.ref, v.f, v.q, v.s, v.t, v.r, v.p}, "TABLE 4", {{5, 80}});
        const int line = cardLine_;
        if (k.ModulusMode()) {
            // A rectangular section of depth t (the F field): E B t^3 / 12; a soil modulus k
            // per unit area (the S field) acting over the width B and one increment: B h k.
            v.f = k.modulus * k.width * v.f * v.f * v.f / 12.0;
            v.s = k.width * k.h * v.s;
        }
        const RangeCase rangeCase = ClassifyRange(card.ref, previousRef);
        listing_.StiffnessRow(card, rangeCase);
        // Built only for a message: thousands of cards read without one.
        auto field = [&](const char* name) { return "TABLE 4, carte " + std::to_string(i + 1) + ", " + name; };
        // The station of FROM (column 6) or TO (column 11), which its case reads.
        auto checkStation = [&](int station, int column) {
            const char* name = column == 6 ? "station FROM" : "station TO";
            if (station < -1 || station > N + 1) {
                FailAt(line, column, 5, field(name),
                       "station " + std::to_string(station) + " hors limites (-1 a " + std::to_string(N + 1) + ")");
            }
        };
        // The figures read the station values in single precision: a value beyond it is refused at
        // the card that gives it (the field of its quantity), rather than at a line of the figure.
        auto fitFigures = [&](int a, int b) {
            if (!settings_.figures) return;
            static const char* const names[] = {"F", "Q", "S", "T", "R", "P"};
            const StationArray* arrays[] = {&state_.f, &state_.q, &state_.s, &state_.t, &state_.r, &state_.p};
            for (std::size_t n = 0; n < 6; ++n) {
                for (int st = std::max(a, 0); st <= std::min(b, N); ++st) {
                    const double value = (*arrays[n])[static_cast<std::size_t>(Index(st))];
                    if (engines::io::FitsSinglePrecision(value)) continue;
                    FailAt(line, 21 + 10 * static_cast<int>(n), 10, field(names[n]),
                           "la valeur " + Real(value) + " a la station " + std::to_string(st) +
                               " depasse la simple precision des figures (3.4E+38)");
                }
            }
        };
        switch (rangeCase) {
        case RangeCase::Alone:
            checkStation(card.from, 6);
            checkStation(card.to, 11);
            if (card.to < card.from) {
                FailAt(line, 11, 5, field("station TO"),
                       "la station " + std::to_string(card.to) + " precede la station " + std::to_string(card.from));
            }
            SpreadRange(state_, card.from, v, card.to, v);
            fitFigures(card.from, card.to);
            break;
        case RangeCase::Start:
            checkStation(card.from, 6);
            startStation = card.from;
            startValues = v;
            break;
        case RangeCase::End:
        case RangeCase::EndContinue:
            checkStation(card.to, 11);
            if (card.to < startStation) {
                FailAt(line, 11, 5, field("station TO"),
                       "la station " + std::to_string(card.to) + " precede la station " + std::to_string(startStation));
            }
            SpreadRange(state_, startStation, startValues, card.to, v);
            fitFigures(startStation, card.to);
            if (rangeCase == RangeCase::EndContinue) {
                startStation = card.to;
                startValues = v;
            }
            break;
        }
        previousRef = card.ref;
    }
}

void DeckRun::ReadTable5(const ControlCard& c)
{
    listing_.Table5Heading();
    int heldCards = 0;
    if (c.holdTable5 == 1) {
        listing_.HeldPlus();
        heldCards = state_.curveCards;
    } else {
        KeepCurves(state_.curves);
    }
    const int newCards = std::max(c.cards5, 0);
    const long long totalCurves = (static_cast<long long>(heldCards) + newCards) / 3;
    if (newCards < 1) listing_.None();
    if (totalCurves > kMaxCurves) {
        listing_.Storage();
        listing_.Text("Le nombre de courbes");
        listing_.Text(std::string("est limite a 2300") + std::string(22, ' '));
        Fail(kInterrupted);
    }
    state_.curveCards = heldCards + newCards;
    const int newCurves = static_cast<int>(totalCurves) - static_cast<int>(state_.curves.size());
    static const Format curveCard(kCurveCardFormat);
    static const Format multipliers(kMultipliersFormat);
    int previousRef = 0;
    if (newCurves > 0) state_.curves.reserve(state_.curves.size() + static_cast<std::size_t>(newCurves));
    for (int i = 0; i < newCurves; ++i) {
        Curve curve = FreshCurve();
        const int number = static_cast<int>(state_.curves.size()) + 1;
        if (cards_ != nullptr) {
            const Curve& given = Given(problem_->curves, i, "TABLE 5");
            curve.from = given.from;
            curve.to = given.to;
            curve.ref = given.ref;
            curve.baseQ = given.baseQ;
            curve.baseW = given.baseW;
            curve.givenPoints = given.givenPoints;
            curve.symmetry = given.symmetry;
            const long long stored = static_cast<long long>(curve.givenPoints) * (curve.symmetry != 0 ? 2 : 1);
            if (curve.givenPoints < 0 || stored > kMaxCurvePoints) {
                listing_.CurveRows(curve, ClassifyRange(curve.ref, previousRef));
                FailAt(cardLine_, 41, 5, CurveName(number) + ", nombre de points",
                       std::to_string(curve.givenPoints) + " hors limites (2300 apres symetrie)");
            }
            // The multipliers of the given point count (a text gives as many as its count says).
            const auto points = static_cast<std::size_t>(curve.givenPoints);
            if (given.qMultipliers.size() != points || given.wMultipliers.size() != points)
                FailAt(0, 0, 0, CurveName(number), "il faut " + std::to_string(points) + " multiplicateurs de Q et de W");
            curve.qMultipliers.assign(given.qMultipliers.begin(), given.qMultipliers.end());
            curve.wMultipliers.assign(given.wMultipliers.begin(), given.wMultipliers.end());
        } else if (CardsUnread unread; ReadCurveCardsAtColumns(deck_, curve, &unread)) {
            if (unread.line != 0) {
                ReadStatus st;
                st.unreadLine = unread.line;
                st.unread = std::move(unread.text);
                NoteUnread(st, "TABLE 5");
            }
            curve.line = unread.cardLine;
            curve.wLine = unread.wLine;
        } else {
            Read(curveCard, {curve.from, curve.to, curve.ref, curve.baseQ, curve.baseW, curve.givenPoints, curve.symmetry},
                 "TABLE 5", {{5, 50}});
            curve.line = cardLine_;
            const long long stored = static_cast<long long>(curve.givenPoints) * (curve.symmetry != 0 ? 2 : 1);
            if (curve.givenPoints < 0 || stored > kMaxCurvePoints) {
                listing_.CurveRows(curve, ClassifyRange(curve.ref, previousRef));
                FailAt(cardLine_, 41, 5, CurveName(number) + ", nombre de points",
                       std::to_string(curve.givenPoints) + " hors limites (2300 apres symetrie)");
            }
            curve.qMultipliers.assign(static_cast<std::size_t>(curve.givenPoints), 0.0);
            curve.wMultipliers.assign(static_cast<std::size_t>(curve.givenPoints), 0.0);
            Read(multipliers, {curve.qMultipliers}, "TABLE 5, multiplicateurs de Q", {}, curve.givenPoints);
            Read(multipliers, {curve.wMultipliers}, "TABLE 5, multiplicateurs de W", {}, curve.givenPoints);
            curve.wLine = cardLine_;
        }
        listing_.CurveRows(curve, ClassifyRange(curve.ref, previousRef));
        previousRef = curve.ref;
        BuildCurvePoints(curve);

        // A curve needs two points, W increasing (a zero-width step inside the curve is never
        // chosen by the search, but its first and last segments must have a width).
        const std::vector<double>& w = curve.w;
        if (w.size() < 2) FailAt(curve.line, 41, 5, CurveName(number) + ", nombre de points", "il faut au moins deux points");
        if (curve.baseW == 0.0)
            FailAt(curve.line, 31, 10, CurveName(number) + ", BASE W", "nulle : tous les points de la courbe auraient W = 0");
        const int wWidth = 5 * static_cast<int>(std::min<std::size_t>(10, curve.wMultipliers.size()));
        for (std::size_t k = 1; k < w.size(); ++k) {
            if (w[k] < w[k - 1])
                FailAt(curve.wLine, 31, wWidth, CurveName(number) + ", multiplicateurs de W",
                       "les valeurs de W doivent croitre d un point au suivant");
        }
        if (!(w[1] > w[0]) || !(w.back() > w[w.size() - 2])) {
            FailAt(curve.wLine, 31, wWidth, CurveName(number) + ", multiplicateurs de W",
                   "le premier et le dernier segment doivent avoir des valeurs de W distinctes");
        }
        CheckCurveStations(curve, number - 1);
        state_.curves.push_back(std::move(curve));
    }
}

void DeckRun::CheckSpecified(int i)
{
    // A deflection acts at STA, a slope at STA-1 and STA+1: all within the solved stations.
    const int N = state_.constants.increments;
    const SpecifiedCard& s = state_.specified[static_cast<std::size_t>(i)];
    const bool slope = s.caseCode == 2 || s.caseCode == 3;
    const int lo = slope ? 0 : -1;
    const int hi = slope ? N : N + 1;
    if (s.station < lo || s.station > hi) {
        FailAt(s.line, 6, 5, "TABLE 3, carte " + std::to_string(i + 1) + ", station",
               std::to_string(s.station) + " hors limites (" + std::to_string(lo) + " a " + std::to_string(hi) + ")");
    }
}

void DeckRun::CheckCurveStations(const Curve& curve, std::size_t index)
{
    const int N = state_.constants.increments;
    const int number = static_cast<int>(index) + 1;
    if (curve.from < 0 || curve.from > N)
        FailAt(curve.line, 6, 5, CurveName(number) + ", station FROM",
               std::to_string(curve.from) + " hors limites (0 a " + std::to_string(N) + ")");
    if (curve.to < 0 || curve.to > N)
        FailAt(curve.line, 11, 5, CurveName(number) + ", station TO",
               std::to_string(curve.to) + " hors limites (0 a " + std::to_string(N) + ")");
}

void DeckRun::CheckProblem(const ControlCard& c)
{
    const int N = state_.constants.increments;
    for (std::size_t k = 0; k < c.monitor.size(); ++k) {
        const int m = c.monitor[k];
        if (m < -1 || m > N + 1) {
            FailAt(table1Line_, 56 + 5 * static_cast<int>(k), 5, "TABLE 1, station de controle",
                   std::to_string(m) + " hors limites (-1 a " + std::to_string(N + 1) + ")");
        }
    }
    // Specified values, held ones included.
    for (std::size_t i = 0; i < state_.specified.size(); ++i) CheckSpecified(static_cast<int>(i));
    for (std::size_t i = 0; i < state_.curves.size(); ++i) CheckCurveStations(state_.curves[i], i);
    thread_local std::vector<CurveRange> ranges;
    CurvePairRanges(state_.curves, ranges);
    for (const CurveRange& r : ranges) {
        if (r.from > r.to) {
            const Curve& second = state_.curves[static_cast<std::size_t>(r.second)];
            FailAt(second.line, 11, 5,
                   "TABLE 5, courbes " + std::to_string(r.first + 1) + " et " + std::to_string(r.second + 1) + ", station TO",
                   "la station " + std::to_string(r.to) + " precede la station " + std::to_string(r.from));
        }
    }
}

void DeckRun::SolveAndWrite(int number, const std::string& title, const ControlCard& c)
{
    // The outcome of this problem, in the storage of an earlier run's when there is one.
    if (problemCount_ == problems_.size()) problems_.emplace_back();
    ProblemOutcome& outcome = problems_[problemCount_];
    Solution& sol = outcome.solution;
    SolveBeamColumn(state_, c, sol);
    outcome.number = number;
    outcome.title = title;
    outcome.constants = state_.constants;
    outcome.data.clear();
    for (int st = -1; st <= state_.constants.increments + 1; ++st) {
        const std::size_t i = static_cast<std::size_t>(Index(st));
        outcome.data.push_back({state_.f[i], state_.q[i], state_.s[i], state_.t[i], state_.r[i], state_.p[i]});
    }
    if (c.maxIterations != 0) {
        listing_.PageMark();
        listing_.TitleLines(title1_, title2_);
        listing_.ContinuedBlock(number, title);
        listing_.Table6Heading(c);
        IterationKind kind = IterationKind::kOwn;
        for (const IterationRecord& rec : sol.history) {
            if (rec.kind != kind) listing_.Table6Kind(kind = rec.kind);
            listing_.Table6Row(rec);
        }
    }
    if (!sol.finite) {
        JudgeSolve(outcome, outcome.established);
        Fail(NotFiniteReason(outcome.established, state_.constants));
    }
    listing_.PageMark();
    listing_.TitleLines(title1_, title2_);
    listing_.ContinuedBlock(number, title);
    listing_.Table7Heading(sol.reportedIteration, sol.history.empty() ? IterationKind::kOwn : sol.history.back().kind);
    if (sol.offCurves) listing_.OffCurveNotice();
    std::vector<StationResult>& rows = outcome.stations;
    ComputeStationResults(state_, rows);
    // What the solve established, judged once for the listing and every message.
    JudgeSolve(outcome, outcome.established);
    if (c.maxIterations != 0) listing_.Notices(outcome.established);
    listing_.ResultHeading();
    // A caller that reads the rows as values has no table composed.
    const std::size_t composed = settings_.listing || settings_.stationTable ? rows.size() : 0;
    for (std::size_t i = 0; i < composed; ++i) {
        const StationResult& r = rows[i];
        // Each value scaled once for the three tables.
        const ScaledStation scaled = ScaleStation(r, settings_.listing);
        listing_.ResultRow(scaled);
        if (settings_.stationTable) {
            StationTableRow(stationText_, scaled);
            if (r.station == state_.constants.increments + 1) StationTableEnd(stationText_);
        }
        if (settings_.listing) CompanionTableRow(companionText_, scaled);
    }
    CheckFinite();
    NegateListedDeflections(state_);

    // The figures' values of stations 0 to N, then the spring mode.
    const Constants& k = state_.constants;
    if (settings_.figures) {
        ProblemFigureValues problem;
        for (const StationResult& r : rows) problem.rows += r.station >= 0 && r.station <= k.increments ? 1 : 0;
        // Room for the rows at once, then each value written in its place.
        const std::size_t dataAt = figures_.data.size(), resultsAt = figures_.results.size();
        figures_.data.resize(dataAt + 7 * problem.rows);
        figures_.results.resize(resultsAt + 5 * problem.rows);
        float* data = figures_.data.data() + dataAt;
        float* results = figures_.results.data() + resultsAt;
        for (const StationResult& r : rows) {
            if (r.station < 0 || r.station > k.increments) continue;
            const std::size_t i = static_cast<std::size_t>(Index(r.station));
            for (double v : {r.x, state_.f[i], state_.q[i], state_.s[i], state_.t[i], state_.r[i], state_.p[i]})
                *data++ = FigureValue(v);
            // In the modulus mode the reaction is shown as a soil pressure: force / (B h).
            const double reaction = k.ModulusMode() ? r.reaction / (k.width * k.h) : r.reaction;
            for (double v : {r.x, r.w, r.moment, r.shear, reaction}) *results++ = FigureValue(v);
        }
        problem.modulusMode = k.ModulusMode();
        if (problem.modulusMode) {
            problem.e = FigureValue(k.modulus);
            problem.b = FigureValue(k.width);
            problem.h = FigureValue(k.h);
        }
        figures_.problems.push_back(problem);
    }

    ++problemCount_;
}

void DeckRun::ComposeFigures(RunOutput& out)
{
    TextBuffer fig1, fig2;
    fig1.Adopt(std::move(out.figure1));
    fig2.Adopt(std::move(out.figure2));
    DrawingCommands cmd(fig1, fig2);
    // Preamble of both figures.
    cmd.write_cmd_couleur_texte(0, 1);
    cmd.write_cmd_couleur_texte(0, 2);
    cmd.write_cmd_setfont("Arial", 20, 0, 1, 1, 1);
    cmd.write_cmd_setfont("Arial", 20, 0, 1, 1, 2);
    if (!problems_.empty()) {
        // Every problem contributes the same number of stations: the fewest of any problem.
        int stations = problems_.front().constants.increments + 1;
        for (const ProblemOutcome& p : problems_) stations = std::min(stations, p.constants.increments + 1);
        FigureContext& ctx = Storage().context;
        ctx.deckPath = settings_.deckPath;
        ctx.markers = settings_.figureMarkers;
        CurrentDateAndTime(ctx.date, ctx.time);
        if (!settings_.date.empty()) ctx.date = settings_.date;
        if (!settings_.time.empty()) ctx.time = settings_.time;
        std::vector<std::string>& names = figures_.names;
        names.resize(problems_.size());
        for (std::size_t j = 0; j < problems_.size(); ++j) names[j].assign(problems_[j].title, 0, 50);
        // The rows of the common station count, and whether every value kept reads back (a
        // figure whose records cannot be read is not drawn).
        FigureRecords& data = figures_.commonData;
        FigureRecords& results = figures_.commonResults;
        data.rows.clear();
        results.rows.clear();
        data.modulusMode = results.modulusMode = false;
        data.e = data.b = data.h = 0.0f;
        bool dataReadable = true, resultsReadable = true;
        std::size_t row = 0;
        const auto kept = static_cast<std::size_t>(stations);
        for (const ProblemFigureValues& p : figures_.problems) {
            dataReadable = AppendRows(data.rows, figures_.data.data() + row * 7, kept, 7) && dataReadable;
            resultsReadable = AppendRows(results.rows, figures_.results.data() + row * 5, kept, 5) && resultsReadable;
            row += p.rows;
            data.modulusMode = p.modulusMode;
            if (p.modulusMode) {
                data.e = p.e;
                data.b = p.b;
                data.h = p.h;
                if (std::isnan(p.e) || std::isnan(p.b) || std::isnan(p.h)) dataReadable = resultsReadable = false;
            }
        }
        results.modulusMode = data.modulusMode;
        results.e = data.e;
        results.b = data.b;
        results.h = data.h;
        const int count = static_cast<int>(problems_.size());
        if (dataReadable)
            draw_data_figure(cmd, data, stations, std::string_view(title1_).substr(0, 79),
                             std::string_view(title2_).substr(0, 79), names, count, ctx);
        if (resultsReadable)
            draw_results_figure(cmd, results, stations, std::string_view(title1_).substr(0, 79),
                                std::string_view(title2_).substr(0, 79), names, count, ctx);
    }
    // The figures draw what the tables hold, scaled: a coordinate that is not finite fails the run.
    for (const TextBuffer* figure : {&fig1, &fig2}) {
        if (figure->NonFiniteCount() == 0 || out.status != kRunOk) continue;
        out.status = kRunDeckError;
        out.message = std::string("Resultat non fini (infini ou indetermine) dans la figure ") +
                      (figure == &fig1 ? "des donnees" : "des resultats") + ", ligne " +
                      std::to_string(figure->FirstNonFiniteRecord()) +
                      " : les donnees menent le calcul hors de la precision de la machine";
    }
    out.figure1 = fig1.Take();
    out.figure2 = fig2.Take();
}

void DeckRun::Run(RunOutput& out)
{
    TakeSpareStorage(out);
    out.status = kRunOk;
    out.message.clear();
    listingText_.Adopt(std::move(out.listing));
    stationText_.Adopt(std::move(out.stationTable));
    companionText_.Adopt(std::move(out.companionTable));
    problems_ = std::move(out.problems);
    try {
        static const Format titleFormat("(A80)");
        if (cards_ != nullptr) {
            AsField(title1_, cards_->title1, 80);
            AsField(title2_, cards_->title2, 80);
        } else {
            // Read so, the deck would be one card, its title.
            if (deck_.LinesEndInCrAlone())
                Fail("Erreur dans les donnees : le fichier n est pas lu, " + engines::io::CrAloneReason(true));
            Read(titleFormat, {Text(title1_, 80)}, "premiere ligne de titre", {{0, 80}});
            Read(titleFormat, {Text(title2_, 80)}, "seconde ligne de titre", {{0, 80}});
        }
        int number = 0;
        std::string& title = Storage().problemTitle;
        while (ReadProblemCard(number, title)) {
            listing_.PageMark();
            listing_.ProblemBlock(number, title);
            listing_.TitleLines(title1_, title2_);
            ControlCard c;
            ReadTable1(c);
            // Zeros (none held before the first), set once the problem's increments are read.
            deflectionsZeroed_ = c.holdDeflections != 1 || !deflectionsSet_;
            deflectionsSet_ = true;
            ReadTable2(c);
            ReadTable3(c);
            ReadTable4(c);
            ReadTable5(c);
            CheckProblem(c);
            ZeroStations({&state_.w}, deflectionsZeroed_, deflectionsZeroedTo_);
            SolveAndWrite(number, title, c);
        }
        if (problemCount_ == 0) {
            Fail(endCardLine_ > 0 ? "Erreur dans les donnees, ligne " + std::to_string(endCardLine_) +
                                        " : le fichier ne contient aucun probleme (numero de probleme 0 ou vide)"
                                  : std::string("Erreur dans les donnees : le fichier ne contient aucun probleme"));
        }
        listing_.Closing();
    } catch (const DeckFault& fault) {
        listing_.Text(fault.message);
        if (fault.message != kInterrupted) listing_.Text(kInterrupted);
        out.status = kRunDeckError;
        out.message = fault.message == kInterrupted ? "donnees au-dela des limites du calcul (voir le listing)" : fault.message;
    }
    problems_.resize(problemCount_);
    out.listing = listingText_.Take();
    out.companionTable = companionText_.Take();
    out.stationTable = stationText_.Take();
    if (out.status != kRunOk) out.stationTable.clear();
    if (out.status == kRunOk && settings_.figures) {
        ComposeFigures(out);
        if (out.status != kRunOk) {
            // Said at the end of the listing, as a fault of the deck is; nothing of the run is a result.
            if (settings_.listing) out.listing += out.message + "\r\n" + kInterrupted + "\r\n";
            out.stationTable.clear();
            out.figure1.clear();
            out.figure2.clear();
        }
    } else {
        out.figure1.clear();
        out.figure2.clear();
    }
    out.problems = std::move(problems_);
    KeepCurves(state_.curves);
}

}  // namespace

int ExitStatus(int status) { return status == kRunFileError ? kRunDeckError : status; }

// Why a run is no result when one of its problems found no equilibrium within its iterations:
// the first such problem and what it has (FailureReason), then the numbers of the others; empty
// when every problem converged.
std::string NonConvergence(const std::vector<ProblemOutcome>& problems)
{
    std::string message;
    std::vector<std::string> others;
    for (const ProblemOutcome& p : problems) {
        const Solution& s = p.solution;
        if (Converged(s)) continue;
        if (!message.empty()) {
            others.push_back(std::to_string(p.number));
            continue;
        }
        message = "probleme " + std::to_string(p.number) + " non converge : " + FailureReason(p.established, p.constants);
    }
    // The listing's French: "problemes 2, 3 et 5".
    const std::string list = platform::JoinedList(others, "%s et %s");
    if (others.size() == 1) message += " ; probleme " + list + " non converge aussi";
    if (others.size() > 1) message += " ; problemes " + list + " non converges aussi";
    return message;
}

LoadSums SumLoads(const ProblemOutcome& problem)
{
    LoadSums sums;
    const int n = problem.constants.increments;
    // data holds the stations -1 to N+1.
    for (std::size_t i = 0; i < problem.data.size(); ++i) {
        const int station = static_cast<int>(i) - 1;
        if (station >= 0 && station <= n) sums.q += problem.data[i].q;
        sums.t += problem.data[i].t;
    }
    return sums;
}

RunOutput::~RunOutput()
{
    SpareOutputs* spare = Spare();
    if (spare == nullptr) return;
    for (std::size_t i = 0; i < 5; ++i) {
        std::string& text = *Texts(*this, i);
        if (text.capacity() > spare->texts[i].capacity()) text.swap(spare->texts[i]);
    }
    if (problems.capacity() > spare->problems.capacity()) problems.swap(spare->problems);
}

RunOutput RunDeck(std::string_view deckText, const RunSettings& settings)
{
    RunOutput out;
    RunDeck(deckText, settings, out);
    return out;
}

void RunDeck(std::string_view deckText, const RunSettings& settings, RunOutput& out)
{
    DeckRun run(deckText, settings);
    run.Run(out);
}

RunOutput RunDeck(const DeckCards& deck, const RunSettings& settings)
{
    RunOutput out;
    RunDeck(deck, settings, out);
    return out;
}

void RunDeck(const DeckCards& deck, const RunSettings& settings, RunOutput& out)
{
    DeckRun run(deck, settings);
    run.Run(out);
}

std::string OutputBaseName(std::string_view deckPath)
{
    std::string path(deckPath);
    while (!path.empty() && path.back() == ' ') path.pop_back();
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    // A dot that starts the file name (a hidden file) is part of the name.
    if (dot != std::string::npos && dot > nameStart) path.resize(dot);
    return path;
}

RunOutput RunCalculQesh(const FileRunOptions& options)
{
    RunOutput out;
    std::string deckPath = options.deckPath;
    while (!deckPath.empty() && deckPath.back() == ' ') deckPath.pop_back();
    const std::string base = OutputBaseName(deckPath);
    const std::string listingPath = base + ".ls1";
    const std::string tablePath = base + ".ls3";
    // The engine never writes over, nor removes, its own input (a deck named "x.ls1" or "x.ls3",
    // or a figure file named like the deck): it refuses and writes nothing.
    std::error_code ec;
    std::vector<std::string> outputs = {listingPath, tablePath};
    if (options.figures) outputs.insert(outputs.end(), {options.figure1Path, options.figure2Path});
    for (const std::string& output : outputs) {
        if (platform::IsSameFile(output, deckPath)) {
            out.status = kRunFileError;
            out.message = "le fichier de sortie " + output + " est le fichier de donnees lui-meme : rien n a ete ecrit";
            return out;
        }
    }

    std::string deckText;
    // A table left by an earlier run must not pass for the result of this one; it goes once the
    // deck was read (a folder, a FIFO or a device of that name is not a table and stays: the writer
    // refuses it below, naming it).
    auto removeStaleTable = [&] { platform::RemoveOutputFile(tablePath); };
    if (deckPath.empty() || !std::filesystem::is_regular_file(deckPath, ec)) {
        out.status = kRunFileError;
        out.message = "fichier de donnees introuvable : " + deckPath;
        out.listing = "Fichier de donnees introuvable : " + deckPath + "\r\n" + kInterrupted + "\r\n";
    } else if (int errorNumber = 0; !platform::ReadFileBytes(deckPath, deckText, nullptr, std::size_t(1) << 30, &errorNumber)) {
        out.status = kRunFileError;
        out.message = "lecture impossible du fichier de donnees : " +
                      engines::io::FileAndReason(deckPath, engines::io::FileReason(errorNumber, true), true);
        out.listing = "Lecture impossible du fichier de donnees : " + deckPath + "\r\n" + kInterrupted + "\r\n";
    } else {
        removeStaleTable();
        RunSettings settings;
        settings.deckPath = deckPath;
        settings.figures = options.figures;
        settings.figureMarkers = options.figureMarkers;
        out = RunDeck(deckText, settings);
        if (out.status == kRunOk) {
            if (std::string why = NonConvergence(out.problems); !why.empty()) {
                // The last iteration's values are no result: the listing alone is written, with its
                // notices, for the engineer to read.
                out.status = kRunNotConverged;
                out.message = std::move(why);
                out.stationTable.clear();
                out.figure1.clear();
                out.figure2.clear();
            }
        }
    }
    if (out.status == kRunFileError) removeStaleTable(); // the deck could not be read at all
    if (out.status != kRunOk && options.figures) {
        // Figures of an earlier run must not pass for this one's, which drew none.
        platform::RemoveOutputFile(options.figure1Path);
        platform::RemoveOutputFile(options.figure2Path);
    }
    // The files of the run, synced together once (the listing alone after a failed run).
    std::vector<platform::FileToWrite> files{{listingPath, out.listing}};
    if (out.status == kRunOk) {
        files.push_back({tablePath, out.stationTable});
        if (options.figures) {
            files.push_back({options.figure1Path, out.figure1});
            files.push_back({options.figure2Path, out.figure2});
        }
    }
    std::size_t failed = 0;
    int errorNumber = 0;
    if (!platform::WriteFilesAtomically(files, nullptr, platform::LinkRule::Replace, &failed, &errorNumber)) {
        // The listing is kept whatever else failed: it says what the run did. When it cannot be
        // written either, the reason must reach the caller (and standard error) whatever else
        // went wrong, since the listing is not there to say it. Said in French, as the listing.
        auto why = [](const std::string& path, int number) {
            return engines::io::FileAndReason(path, engines::io::FileReason(number, true), true);
        };
        const std::string resultsWhy = why(files[failed < files.size() ? failed : 0].target.string(), errorNumber);
        int listingErrorNumber = errorNumber;
        if (files.size() == 1 ||
            !platform::WriteFileAtomically(listingPath, out.listing, nullptr, platform::LinkRule::Replace, &listingErrorNumber)) {
            const std::string listingWhy = files.size() == 1 ? resultsWhy : why(listingPath, listingErrorNumber);
            out.message = out.status == kRunOk ? "ecriture impossible du listing : " + listingWhy
                                               : out.message + " ; ecriture impossible du listing : " + listingWhy;
            out.status = kRunFileError;
        } else if (out.status == kRunOk) {
            out.status = kRunFileError;
            out.message = "ecriture impossible des resultats : " + resultsWhy;
        }
    }
    return out;
}

int CalculQeshMain(int argc, char** argv)
{
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec || cwd.empty()) std::printf(" Erreur : chemin courant introuvable\n");
    if (argc != 2) {
        std::fprintf(stderr, "usage: calcul-qesh.qsh DECK\n");
        return kRunUsage;
    }
    FileRunOptions options;
    options.deckPath = argv[1];
    if (const char* f = std::getenv("FORT96"); f && *f) options.figure1Path = f;
    if (const char* f = std::getenv("FORT97"); f && *f) options.figure2Path = f;
    RunOutput out = RunCalculQesh(options);
    // Written whole: the message may quote a field of the deck that holds any byte.
    if (out.status != kRunOk) {
        std::fputs("calcul-qesh: ", stderr);
        std::fwrite(out.message.data(), 1, out.message.size(), stderr);
        std::fputc('\n', stderr);
    }
    return ExitStatus(out.status);
}

}  // namespace qesh
