#include "tarvane/calc/pilegroup/LateralEngine.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engines/io/FormattedOutput.h"
#include "engines/qesh/EngineRun.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "tarvane/calc/pilegroup/LateralDeck.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

LateralEngineRun Failure(std::string message)
{
    LateralEngineRun run;
    run.message = std::move(message);
    return run;
}

// A FIFO or a device under the name stays (the engine's writer then refuses it, naming it).
void RemoveQuietly(const std::filesystem::path& file)
{
    platform::RemoveOutputFile(file);
}

} // namespace

namespace {

// The field's text read back as the table's reading reads it.
bool FieldTextValue(double value, float& out)
{
    char field[engines::io::kFieldRoom];
    engines::io::ExponentField(value, 15, 6, 0, 'E', field);
    const char* p = field;
    return ReadStationField(p, field + 15, out);
}

} // namespace

bool TableFieldValue(double value, float& out)
{
    // " 0.000000E+00" whatever the sign of the zero (a free toe's moment, a fixed head's deflection).
    if (value == 0.0) {
        out = 0.0f;
        return true;
    }
    const double a = std::fabs(value);
    if (!(a >= 1e-30 && a <= 1e30))
        return FieldTextValue(value, out);
    // The field holds D = 0.d1..d6 x 10^x = M x 10^(x - 6). M and 10^|x - 6| are exact doubles, so one
    // division or product gives the double nearest to D; the float nearest to that double is the
    // float nearest to D unless the double lies exactly halfway between two floats.
    std::uint64_t units = 0;
    const int x = engines::io::SignificantUnits(value, 6, units);
    const auto m = static_cast<double>(units);
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int e = x - 6;
    if (e < -44 || e > 22)
        return FieldTextValue(value, out);
    if (e < -22) {
        // A value below 10^-16 (the still toe of a long pile): D = M / 10^22 / 10^(-e-22), within
        // 2^-51 of D after two roundings. Its nearest float is D's unless one of the two halfway
        // points around that float lies that close: then the field's text decides.
        const double d = m / kPow10[22] / kPow10[-e - 22];
        const float f = static_cast<float>(d);
        const double margin = d * 0x1p-50;
        for (const float other : {std::nextafter(f, HUGE_VALF), std::nextafter(f, -HUGE_VALF)}) {
            if (std::fabs(d - (static_cast<double>(f) + static_cast<double>(other)) * 0.5) <= margin)
                return FieldTextValue(value, out);
        }
        out = value < 0.0 ? -f : f;
        return true;
    }
    const double d = e >= 0 ? m * kPow10[e] : m / kPow10[-e];
    const float f = static_cast<float>(d);
    // Halfway between two floats (all normal here: 1e-30 <= |D| <= 1e30) a double has one bit, and
    // only that one, set below the float's 24: any other value has a nearest float of its own.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    if ((bits & 0x1FFFFFFFu) == 0x10000000u && static_cast<double>(f) != d) {
        const float other = std::nextafter(f, static_cast<double>(f) < d ? HUGE_VALF : -HUGE_VALF);
        if ((static_cast<double>(f) + static_cast<double>(other)) * 0.5 == d)
            return FieldTextValue(value, out);
    }
    out = value < 0.0 ? -f : f;
    return true;
}

std::filesystem::path EngineOutputPath(const std::filesystem::path& deckPath, std::string_view suffix)
{
    std::string text = deckPath.string();
    text.resize(text.size() > 3 ? text.size() - 3 : 0);
    text += suffix;
    return text;
}

LateralEngineRun LateralEngine::RunData(const LateralDeckData& data, const std::filesystem::path& deckPath)
{
    thread_local std::string text;
    WriteLateralDeck(data, text);
    return Run(text, deckPath);
}

namespace {

// The engine's outputs, kept by the thread from one run to the next.
qesh::RunOutput& KeptOutput()
{
    thread_local qesh::RunOutput out;
    return out;
}

// What the loads and the soil's reactions of a result leave over in a rigid motion of the pile, as
// the engine found it (a force, a moment about a station, or both).
std::string LeftOver(const qesh::Balance& balance)
{
    const double force = std::fabs(balance.resultant), moment = std::fabs(balance.moment);
    switch (balance.overall) {
    case qesh::RigidMotion::kTranslation:
        return FormatText(TextId(54000), force);
    case qesh::RigidMotion::kRotation:
        return FormatText(TextId(54001), moment, balance.about);
    case qesh::RigidMotion::kBoth:
        return FormatText(TextId(54002), force, moment, balance.about);
    default:
        return FormatText(TextId(54003), force);
    }
}

// A result from which the pile gives way: its largest deflection, and what makes it so as the engine
// judged it.
std::string Unstable(const qesh::SolveOutcome& said)
{
    const double largest = std::fabs(said.largest.w);
    switch (said.instability) {
    case qesh::Instability::kCompression:
        return FormatText(TextId(54004), largest);
    case qesh::Instability::kSupports:
        return FormatText(TextId(54005), largest);
    case qesh::Instability::kBoth:
        return FormatText(TextId(54006), largest);
    default:
        return FormatText(TextId(54007), largest);
    }
}

// A figure of the engine's outcome as a magnitude: the deck's loads are signed as the load's picture
// signs them (the couple is -My along X), the message says how much.
const char* Magnitude(const std::string& figure)
{
    return figure.c_str() + (figure.starts_with('-') ? 1 : 0);
}

// The head force of a share of the load, else its moment: the text with the force, or the one with the
// moment, each given the share and the load it is.
std::string ShareText(int forceId, int momentId, const qesh::SharedLoads& shared)
{
    if (!shared.q.empty()) return FormatText(forceId, shared.share.text.c_str(), Magnitude(shared.q));
    return FormatText(momentId, shared.share.text.c_str(), Magnitude(shared.t));
}

// What the soil carries at most, no equilibrium of the pile beyond (the share and the head force it
// is, both rounded up); under a compression, what it carries without the second-order moment of the
// compression first, an equilibrium beyond it being one that moment holds, then the share beyond
// which the pile has no equilibrium at all.
std::string AtMost(const qesh::SolveOutcome& said)
{
    if (!said.compression) return ShareText(TextId(52100), TextId(52101), said.carried);
    const qesh::SharedLoads& bound = said.bound;
    const bool force = !bound.q.empty();
    const std::string& boundLoad = force ? bound.q : bound.t;
    if (said.carried.share.percent == 0.0)
        return FormatText(force ? TextId(54056) : TextId(54057), bound.share.text.c_str(), Magnitude(boundLoad));
    const std::string& carried = force ? said.carried.q : said.carried.t;
    return FormatText(force ? TextId(54054) : TextId(54055), said.carried.share.text.c_str(), Magnitude(carried),
                      bound.share.text.c_str(), Magnitude(boundLoad));
}

// Where the soil carries the whole load only with the second-order moment of the pile's compression:
// what it carries without it, a sentence after the reason; empty elsewhere. No equilibrium beyond it
// is excluded, but one would be that moment's, the pile moving against its load.
std::string CompressionNote(const qesh::SolveOutcome& said)
{
    if (said.equilibria != qesh::SolveOutcome::Equilibria::kOnlyByCompression) return std::string();
    if (said.carried.share.percent == 0.0) return GetText(54053);
    return ShareText(TextId(54050), TextId(54051), said.carried);
}

// Why a pile that found no equilibrium within its iterations has none, as the engine judged it
// (ProblemOutcome::established): what is established of its equilibria (none even unloaded, the soil carries no part
// or at most a share of the load, the equilibrium under the whole load passes the allowable
// deflection), else what the engine's result is or what its iterations did, with what the soil
// carries without the pile's compression where only that lets it carry the load.
std::string NoEquilibrium(const qesh::ProblemOutcome& problem)
{
    const qesh::SolveOutcome& said = problem.established;
    const double limit = problem.constants.maxDeflection;
    using Equilibria = qesh::SolveOutcome::Equilibria;
    switch (said.equilibria) {
    case Equilibria::kNoneUnloaded:
        return GetText(52113);
    case Equilibria::kNoShare:
        return GetText(52110);
    case Equilibria::kAtMost:
        return AtMost(said);
    case Equilibria::kBeyondAllowable:
        return FormatText(said.allowableExceeded == 1 ? TextId(52103) : TextId(52102), said.equilibrium.w, limit,
                          said.allowableExceeded);
    default:
        break;
    }
    const std::string note = CompressionNote(said);
    // Where the search after the iterations stopped for its budget, that; then the largest part of the
    // load found in stable equilibrium, where the solve by parts found one, else whether the pile's
    // compression makes it give way at any part.
    std::string reached = said.budgetSpent > 0 ? FormatText(TextId(54059), said.budgetSpent) : std::string();
    if (said.reached.percent > 0.0)
        reached += FormatText(TextId(52111), said.reached.text.c_str(), said.reachedAt.w);
    else if (said.givesWayAtAnyShare)
        reached += GetText(54060);
    using Result = qesh::SolveOutcome::Result;
    switch (said.result) {
    case Result::kHeld:
        // The rows beyond the pile's ends are its end moments' equations: a moment at the head or the toe.
        return FormatText(said.place.moment ? TextId(54052) : TextId(52112), std::fabs(said.place.value),
                          said.place.station) +
               note;
    case Result::kLeftOver:
        return LeftOver(said.balance) + note;
    case Result::kTooStiff:
        return FormatText(TextId(54058), problem.constants.h, said.stiffnessRatio) + note;
    case Result::kUnstable:
        return Unstable(said) + note;
    case Result::kDiverges:
        return GetText(51701) + note;
    case Result::kExceeded:
        return FormatText(said.exceeded == 1 ? TextId(52105) : TextId(50870), limit, said.exceeded, reached) + note;
    case Result::kUnclosed:
        return FormatText(said.unclosed == 1 ? TextId(52104) : TextId(50871), said.iteration, problem.constants.tolerance,
                          said.unclosed, reached) +
               note;
    default:
        // A result, or deflections that are no numbers, which ends the engine's run with its message.
        return GetText(10229);
    }
}

// The run's result from the engine's outputs.
LateralEngineRun FromOutput(qesh::RunOutput& out)
{
    if (out.status != qesh::kRunOk)
        return Failure(platform::FormatChecked(GetText(10230), out.message));
    // The engine ends normally after a pile that found no equilibrium or did not settle within its
    // iterations; its table then holds the last iteration's deflections, which are no result.
    for (const qesh::ProblemOutcome& problem : out.problems)
        if (!qesh::Converged(problem.solution))
            return Failure(NoEquilibrium(problem));
    LateralEngineRun run;
    run.ok = true;
    run.stationTable = out.stationTable;
    if (!out.problems.empty()) {
        // The rows of the deck's one problem, the fields the table would hold.
        const std::vector<qesh::StationResult>& rows = out.problems.front().stations;
        run.deflections.resize(rows.size());
        run.moments.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!TableFieldValue(rows[i].w, run.deflections[i]) || !TableFieldValue(rows[i].moment, run.moments[i]))
                return Failure(GetText(10229));
    }
    return run;
}

qesh::RunSettings EngineSettings(bool stationTable)
{
    qesh::RunSettings settings;
    settings.figures = false;
    settings.listing = false;
    settings.stationTable = stationTable;
    return settings;
}

} // namespace

LateralEngineRun InProcessLateralEngine::RunData(const LateralDeckData& data, const std::filesystem::path& deckPath)
{
    // Kept files need the deck's text; a deck whose values do not fit their fields goes as text.
    thread_local qesh::DeckCards cards;
    if (keepFiles_ || !LateralDeckCards(data, cards))
        return LateralEngine::RunData(data, deckPath);
    qesh::RunOutput& out = KeptOutput();
    qesh::RunDeck(cards, EngineSettings(false), out);
    return FromOutput(out);
}

LateralEngineRun InProcessLateralEngine::Run(std::string_view deck, const std::filesystem::path& deckPath)
{
    qesh::RunOutput& out = KeptOutput();
    qesh::RunDeck(deck, EngineSettings(keepFiles_), out);
    LateralEngineRun run = FromOutput(out);
    if (run.ok && keepFiles_) {
        // The files the user asked to keep: a failure to write them loses no result, so it is reported
        // and the calculation goes on from the table in memory.
        const platform::FileToWrite files[] = {{deckPath, deck},
                                               {EngineOutputPath(deckPath, "ls3"), run.stationTable}};
        std::size_t failed = 0;
        int errorNumber = 0;
        if (!platform::WriteFilesAtomically(files, nullptr, platform::LinkRule::Replace, &failed, &errorNumber))
            run.message = FormatText(43555, files[std::min<std::size_t>(failed, 1)].target.string().c_str(),
                                     SystemErrorReason(errorNumber).c_str());
    }
    return run;
}

ProcessLateralEngine::ProcessLateralEngine(platform::ProcessRunner& runner, std::filesystem::path program,
                                           std::filesystem::path workFolder, std::chrono::milliseconds deadline,
                                           bool keepFiles)
    : runner_(runner), program_(std::move(program)), workFolder_(std::move(workFolder)), deadline_(deadline),
      keepFiles_(keepFiles)
{
}

LateralEngineRun ProcessLateralEngine::Run(std::string_view deck, const std::filesystem::path& deckPath)
{
    const std::filesystem::path table = EngineOutputPath(deckPath, "ls3");
    // A table left by an earlier run must never be read as this run's.
    RemoveQuietly(table);
    // The reasons go into a sentence of the interface language: in that language too.
    std::string error;
    int errorNumber = 0;
    if (!platform::WriteFileAtomically(deckPath, deck, &error, platform::LinkRule::Replace, &errorNumber))
        return Failure(platform::FormatChecked(GetText(10227), SystemErrorReason(errorNumber)));

    platform::ProcessRequest request;
    request.program = program_;
    // The deck by its absolute name: the child runs in its own folder.
    request.arguments = {platform::FullPath(deckPath).string()};
    request.workingDirectory = workFolder_;
    // Run kills a child still running at the deadline and waits for its end, so no late engine can
    // write into the files of the next run.
    const platform::ProcessResult result = runner_.Run(request, deadline_);
    // The figures the engine draws into its folder are no one's: none stays there.
    for (const char* figure : {"fort.96", "fort.97"})
        RemoveQuietly(workFolder_ / figure);
    switch (result.status) {
    case platform::ProcessResult::Status::FailedToStart:
        return Failure(platform::FormatChecked(GetText(10227), SystemErrorReason(result.errorNumber)));
    case platform::ProcessResult::Status::Killed:
        return Failure(platform::FormatChecked(GetText(10228), static_cast<int>((deadline_.count() + 999) / 1000)));
    case platform::ProcessResult::Status::Crashed:
        return Failure(platform::FormatChecked(GetText(10227), "signal " + std::to_string(result.signal)));
    case platform::ProcessResult::Status::Exited:
        break;
    }
    LateralEngineRun run;
    if (result.exitCode != 0 || !platform::ReadFileBytes(table, run.stationTable, &error)) {
        // The engine's listing says why it stopped; it stays on disk with the deck for the user.
        return Failure(GetText(10229));
    }
    run.ok = true;
    if (!keepFiles_) {
        RemoveQuietly(deckPath);
        for (const char* suffix : {"ls1", "ls2", "ls3"})
            RemoveQuietly(EngineOutputPath(deckPath, suffix));
    }
    return run;
}

LateralEngine& DefaultLateralEngine()
{
    static InProcessLateralEngine engine;
    return engine;
}
