/*
 * Turns the output files of the three engines into values in a CorvexProblem, and words what the
 * user is told when that fails. The Parse functions work on decoded text and report through
 * `error`; the Read functions load a file, hand it to the matching parser and show the failure
 * themselves. How much to expect comes from the problem, not from the file, so StationCount,
 * IncrementCount, PileCount and the unit system must still be those of the run. Station files are
 * read by fixed columns, while the two listings are scanned for label lines that move the reader
 * from one stage to the next. A failed listing can leave part of its results in the problem, which
 * the caller relies on to draw the curve of a stopped sequence.
 */
#include "corvex/ResultReaders.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "corvex/EngineDecks.h"
#include "corvex/NumberFields.h"
#include "corvex/ProblemRecords.h"
#include "corvex/ProgramTexts.h"
#include "corvex/UnitSystems.h"
#include "platform/core/ReadFile.h"
#include "platform/core/ListText.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/UserMessages.h"
#include "platform/core/VisibleText.h"

namespace corvex {

namespace {

// Messages go through CurrentUserMessages() because RunCalculation records them during a run and
// shows them once the files have been moved, replacing the run folder's path in the text. A
// message shown by another route would name a folder that has been removed.
void Show(const std::string& text, platform::MessageIcon icon = platform::MessageIcon::Error)
{
    platform::UserMessage message;
    message.text = text;
    message.icon = icon;
    platform::CurrentUserMessages().Show(message);
}

std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i)
            words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Blanks are removed wherever they stand, so a fixed-width field can be passed with its padding; "
// 12.5 " gives 12.5, and "1 234" gives 1234. A field of blanks alone is refused, as is a number
// that IsStorableNumber rejects, since the callers narrow the value to float.
bool Number(std::string_view text, double& value)
{
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t')
            compact.push_back(c);
    return !compact.empty() && platform::ParseDouble(compact, value) && IsStorableNumber(value);
}

// Gives up on files over 256 MiB (256 << 20 bytes). The bytes are converted to UTF-8 here, so the
// column positions used by the parsers are byte positions in the converted text.
bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::string bytes;
    if (!platform::ReadFileBytes(path, bytes, nullptr, std::size_t(256) << 20))
        return false;
    text = platform::Windows1252ToUtf8(bytes);
    return true;
}

}  // namespace

bool ParseStationResults(std::string_view text, StationResult which, CorvexProblem& p, std::string& error)
{
    const std::vector<std::string> lines = SplitLines(text);
    const int count = p.Stations.StationCount;
    // Extra lines are accepted and ignored; only too few is an error.
    if (static_cast<int>(lines.size()) < count) {
        error = Say(kStationLinesText, static_cast<long long>(lines.size()), count);
        return false;
    }
    // Values are collected here first and copied to the problem once every line has been read, so
    // an unreadable line leaves the previous results untouched.
    std::vector<float> values(static_cast<std::size_t>(count));
    Extremes x;
    for (int i = 0; i < count; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        double v = 0.0;
        // The value starts at index 25, the 26th column. The length test must come first: substr
        // throws when its start lies past the end of the line, and a line of exactly 25 characters
        // has no value. A line cut inside the field is read with what remains.
        if (line.size() <= 25 || !Number(line.substr(25, 25), v)) {
            error = Say(kLineUnreadableText, i + 1);
            return false;
        }
        values[static_cast<std::size_t>(i)] = static_cast<float>(v);
        // The strict comparison keeps the first station when several share the same extreme. The
        // extremes are still in engine units here; they are converted after the loop.
        if (v > x.MaxValue)
            x.MaxValue = v, x.MaxStation = i;
        if (v < x.MinValue)
            x.MinValue = v, x.MinStation = i;
    }
    // One factor serves the whole file: lengths for displacements, the computed-moment conversion
    // for moments. Engine and User arrays must be filled together from the same values, as below.
    const double toUser = which == StationResult::Displacement ? ToUser(p.UnitSystem, Quantity::Length)
                                                               : ComputedMomentToUser(p.UnitSystem);
    auto& engine = which == StationResult::Displacement ? p.Stations.Engine.Displacement : p.Stations.Engine.Moment;
    auto& user = which == StationResult::Displacement ? p.Stations.User.Displacement : p.Stations.User.Moment;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        engine[k] = values[k];
        user[k] = static_cast<float>(double(values[k]) * toUser);
    }
    x.MaxValue *= toUser;
    x.MinValue *= toUser;
    (which == StationResult::Displacement ? p.DisplacementExtremes : p.MomentExtremes) = x;
    return true;
}

// Works in two stages: it skips everything up to the ultimate loads, then follows the increments,
// `k` being the number already computed and `load` the total load of the next one. Returns true as
// soon as IncrementCount head displacements are read, without looking at the rest. On false,
// CurvePointCount still counts the valid points read so far.
bool ParseNembraListing(std::string_view text, CorvexProblem& p, std::string& error, NembraListingNotes* notes)
{
    NembraListingNotes local;
    NembraListingNotes& said = notes != nullptr ? *notes : local;
    said = NembraListingNotes{};
    const std::vector<std::string> lines = SplitLines(text);
    SettlementPileData& n = p.Nembra;
    n.CurvePointCount = 0;
    bool limitsKnown = false;
    double qc = 0.0, qt = 0.0, load = 0.0;
    int k = 0;
    // Sets `stopped` apart from an ordinary read failure: ReadNembraResults then shows a warning
    // instead of an unreadable-file error, and the caller may draw the partial curve.
    auto stop = [&](int reason) {
        error = platform::LookUpMessageText(reason);
        said.stopped = true;
        return false;
    };
    // The engine stops the sequence at a total load at or beyond an ultimate load.
    auto beyondUltimate = [&]() { return load <= -qt || load >= qc; };
    auto stopBeyondUltimate = [&]() { return stop(load <= -qt ? kTractionTooHighText : kLoadTooHighText); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!limitsKnown) {
            if (line.find("Charge ultime en compression") == std::string::npos)
                continue;
            // The number that follows each label: one that fills its field stands against the
            // label ("compression3141592.65" for a pile in N).
            auto after = [](const std::string& text, std::string_view label, double& value) {
                const std::size_t at = text.find(label);
                const std::vector<std::string> w =
                    at == std::string::npos ? std::vector<std::string>{}
                                            : Words(std::string_view(text).substr(at + label.size()));
                return !w.empty() && Number(w[0], value);
            };
            // The traction label is expected exactly two lines below the compression one; the
            // bound on i + 2 is tested first so that a listing cut there is not read past its end.
            if (i + 2 >= lines.size() || !after(line, "Charge ultime en compression", qc) ||
                !after(lines[i + 2], "Charge ultime en traction", qt)) {
                error = platform::LookUpMessageText(kUltimateLoadsUnreadableText);
                return false;
            }
            limitsKnown = true;
            // Together with the loop's own ++i, reading resumes on the line after the traction
            // load.
            i += 2;
            if (n.IncrementCount < 1) {
                error = platform::LookUpMessageText(kNoIncrementText);
                return false;
            }
            // The first increment is checked before any of its results are looked for, since the
            // engine writes none when that load is already too high.
            load = n.LoadIncrements[0];
            if (beyondUltimate())
                return stopBeyondUltimate();
            continue;
        }
        // The engine could not solve increment k + 1: it wrote its load and nothing more. The
        // increments after it would carry its load as well; the curve stops before it.
        if (line.find("ILL-CONDITIONED") != std::string::npos)
            return stop(kIllConditionedText);
        if (line.find("Trop d iterations") != std::string::npos) {
            // `k` moves on only at the head displacement, so a warning met before it belongs to
            // increment k + 1.
            said.tooManyIterations.push_back(k + 1);
            continue;
        }
        if (line.find("Charge totale") != std::string::npos) {
            const std::vector<std::string> w = Words(line);
            double total = 0.0;
            // The label takes the first two words, so the value is the third.
            if (w.size() < 3 || !Number(w[2], total)) {
                error = Say(kLineUnreadableText, static_cast<long long>(i + 1));
                return false;
            }
            // Stored before the point is counted. If the engine then fails to solve this
            // increment, its load stays at index CurvePointCount, where StoppedSequenceMessage
            // looks for it.
            if (k < kNembraCapacity)
                n.CurveLoad[static_cast<std::size_t>(k)] = static_cast<float>(total);
        } else if (line.find("Deplacement de la tete") != std::string::npos) {
            double d = 0.0;
            // The value starts at index 37, hence at least 38 characters. The capacity test also
            // protects the write below.
            if (line.size() < 38 || !Number(line.substr(37, 37), d) || k >= kNembraCapacity) {
                error = Say(kLineUnreadableText, static_cast<long long>(i + 1));
                return false;
            }
            n.CurveDisplacement[static_cast<std::size_t>(k)] = static_cast<float>(d);
            ++k;
            n.CurvePointCount = k;
            if (k >= n.IncrementCount)
                return true;
            // Adds the increment about to come. With increments 100, 100 and 150 and qc = 300,
            // `load` is 100, then 200 after the first point, then 350 after the second: the
            // sequence stops there with two points.
            load += n.LoadIncrements[static_cast<std::size_t>(k)];
            if (beyondUltimate())
                return stopBeyondUltimate();
        }
    }
    // The lines ran out before the last increment: either the listing ends too early, or the
    // ultimate loads never appeared.
    error = platform::LookUpMessageText(limitsKnown ? kListingCutShortText : kNoUltimateLoadsText);
    return false;
}

// Needs both tables, in order: the first fills columns 0 to 11 of each pile's row, the second
// columns 12 to 17. Rows already filled stay so when a later part fails.
bool ParseOstrelListing(std::string_view text, CorvexProblem& p, std::string& error)
{
    const std::vector<std::string> lines = SplitLines(text);
    PileGroupData& g = p.Group;
    // Numbers read across line ends, from a given line on.
    auto readRecords = [&](std::size_t from, int values, int offset) {
        std::vector<double> numbers;
        // Each record is a pile number followed by its values, hence values + 1; three piles with
        // 12 values need 39 numbers, however the engine breaks them into lines.
        const std::size_t needed = static_cast<std::size_t>(g.PileCount) * static_cast<std::size_t>(values + 1);
        for (std::size_t i = from; i < lines.size() && numbers.size() < needed; ++i)
            for (const std::string& w : Words(lines[i])) {
                if (numbers.size() == needed)
                    break;
                double v = 0.0;
                if (!Number(w, v)) {
                    error = Say(kWordUnreadableText, static_cast<long long>(i + 1), platform::VisibleText(w));
                    return false;
                }
                numbers.push_back(v);
            }
        if (numbers.size() < needed) {
            error = platform::LookUpMessageText(kListingCutShortText);
            return false;
        }
        for (int r = 0; r < g.PileCount; ++r) {
            const std::size_t base = static_cast<std::size_t>(r) * static_cast<std::size_t>(values + 1);
            const double number = numbers[base];
            // The pile number is used directly as the row index, so it must be whole and within 1
            // to kGroupCapacity before the cast.
            if (number != std::floor(number) || number < 1 || number > kGroupCapacity) {
                error = Say(kPileNumberOutOfRangeText, number);
                return false;
            }
            auto& row = g.PileGroupResults[static_cast<std::size_t>(number)];
            for (int v = 0; v < values; ++v)
                row[static_cast<std::size_t>(offset + v)] = static_cast<float>(numbers[base + 1 + static_cast<std::size_t>(v)]);
        }
        return true;
    };
    bool displacements = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!displacements && lines[i].find("The pile displacements and pile forces") != std::string::npos) {
            // The numbers begin five lines below this title, past the column headings; for the
            // second table it is two lines.
            if (!readRecords(i + 5, 12, 0))
                return false;
            displacements = true;
        } else if (displacements && lines[i].find("Individual pile force components to check") != std::string::npos) {
            return readRecords(i + 2, 6, 12);
        }
    }
    // Also reached when the first table was read but the second was not found.
    error = platform::LookUpMessageText(kNoForceTableText);
    return false;
}

bool ReadDisplacementFile(const std::filesystem::path& path, CorvexProblem& p)
{
    std::string text, error;
    if (!ReadFile(path, text)) {
        Show(Say(kResultNotOpenedText, path.string()));
        return false;
    }
    if (!ParseStationResults(text, StationResult::Displacement, p, error)) {
        Show(Say(kResultUnreadableText, path.string(), error));
        return false;
    }
    return true;
}

// RunCalculation calls this only after the displacements were read, so a failure here leaves the
// new displacements in the problem beside the old moments.
bool ReadMomentFile(const std::filesystem::path& path, CorvexProblem& p)
{
    std::string text, error;
    if (!ReadFile(path, text)) {
        Show(Say(kResultNotOpenedText, path.string()));
        return false;
    }
    if (!ParseStationResults(text, StationResult::Moment, p, error)) {
        Show(Say(kResultUnreadableText, path.string(), error));
        return false;
    }
    return true;
}

// The reason is recognised by comparing its text with the message table, so it must be passed
// exactly as ParseNembraListing gave it, not reworded or prefixed.
std::string StoppedSequenceMessage(const std::string& reason, const CorvexProblem& p,
                                   const std::filesystem::path& listing)
{
    const SettlementPileData& n = p.Nembra;
    const int computed = std::clamp(n.CurvePointCount, 0, kNembraCapacity);
    std::string text;
    if (reason == platform::LookUpMessageText(kIllConditionedText)) {
        // The engine wrote the total load of the increment it could not solve.
        const double total = computed < kNembraCapacity ? double(n.CurveLoad[static_cast<std::size_t>(computed)]) : 0.0;
        text = Say(kIllConditionedIncrementText, computed + 1, total);
    } else {
        const bool traction = reason == platform::LookUpMessageText(kTractionTooHighText);
        // The total load of the increment that the engine did not compute.
        double refused = 0.0;
        // The bound includes index `computed`, the refused increment itself: after two points with
        // increments 100, 100 and 150, the refused load is 350.
        for (int i = 0; i <= computed && i < n.IncrementCount && i < kNembraCapacity; ++i)
            refused += n.LoadIncrements[static_cast<std::size_t>(i)];
        text = Say(traction ? kTractionRefusedText : kLoadRefusedText, computed + 1, refused);
    }
    text += "\n";
    if (computed > 0)
        text += Say(kLastIncrementText, computed, double(n.CurveLoad[static_cast<std::size_t>(computed - 1)]), computed);
    else
        text += platform::LookUpMessageText(kNoIncrementComputedText);
    text += "\n" + Say(kSeeTheListingText, listing.string());
    return text;
}

std::string TooManyIterationsMessage(const std::vector<int>& increments, const std::filesystem::path& listing)
{
    std::vector<std::string> numbers;
    for (int increment : increments)
        numbers.push_back(std::to_string(increment));
    const std::string list = platform::JoinedList(numbers);
    // An element that has yielded keeps its state to the end of the increment, so the passes that
    // change a state come first and the pass limit (n + 2) is reached only by an element re-marked
    // at its limit every pass: the last pass is a settled state, not an iteration cut short.
    return Say(increments.size() == 1 ? kTooManyIterationsOneText : kTooManyIterationsText, listing.string(), list);
}

std::string EngineStopReason(std::string_view listing, bool lastLineWhenNone)
{
    std::string reason;
    std::string last;
    for (const std::string& line : SplitLines(listing)) {
        // Remembers the latest line that is not blank, without its indentation, for the fallback
        // at the end.
        if (line.find_first_not_of(" \t") != std::string::npos)
            last = line.substr(line.find_first_not_of(" \t"));
        // "*** " and the reason (the banner's rows of asterisks are no reason).
        const std::size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || line.compare(at, 4, "*** ") != 0)
            continue;
        // A marker followed only by blanks does not erase a reason found earlier; otherwise each
        // new one replaces the last.
        const std::size_t from = line.find_first_not_of(' ', at + 4);
        if (from != std::string::npos)
            reason = line.substr(from);
    }
    if (reason.empty() && lastLineWhenNone) {
        while (!last.empty() && (last.back() == ' ' || last.back() == '\t'))
            last.pop_back();
        reason = last;
    }
    return reason;
}

bool ReadNembraResults(const std::filesystem::path& path, CorvexProblem& p, NembraListingNotes* notes)
{
    NembraListingNotes local;
    NembraListingNotes& said = notes != nullptr ? *notes : local;
    std::string text, error;
    if (!ReadFile(path, text)) {
        // The parser resets the notes itself, but it is not reached here; without this, notes
        // reused by a caller would still describe an earlier run.
        said = NembraListingNotes{};
        Show(Say(kResultNotOpenedText, path.string()));
        return false;
    }
    if (!ParseNembraListing(text, p, error, &said)) {
        if (said.stopped)
            Show(StoppedSequenceMessage(error, p, path), platform::MessageIcon::Warning);
        else
            Show(Say(kResultUnreadableText, path.string(), error));
        return false;
    }
    return true;
}

bool ReadOstrelResults(const std::filesystem::path& path, CorvexProblem& p)
{
    std::string text, error;
    if (!ReadFile(path, text)) {
        Show(Say(kResultNotOpenedText, path.string()));
        return false;
    }
    if (!ParseOstrelListing(text, p, error)) {
        Show(Say(kResultUnreadableText, path.string(), error));
        return false;
    }
    return true;
}

}  // namespace corvex
