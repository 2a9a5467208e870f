/*
 * Gathers the messages raised while runs compute on several threads and shows them later from one
 * thread. Show files each message under its thread's run number, or in a separate list when it
 * concerns the program; Replay empties both, passing each text through said_. The mutex covers
 * only the filing, so reading or replaying the runs' messages needs the workers idle.
 */
#include "tarvane/run/ProbabilisticMessages.h"

#include <algorithm>

#include "tarvane/model/TextTable.h"

thread_local int ApproachMessages::currentRun = -1;
thread_local int ApproachMessages::headedRun = -1;
thread_local int ApproachMessages::headedOf = 0;

ApproachMessages::~ApproachMessages()
{
    SayAboutProgram();
}

platform::MessageAnswer ApproachMessages::Show(const platform::UserMessage& message)
{
    if (message.aboutProgram) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (std::none_of(aboutProgram_.begin(), aboutProgram_.end(),
                         [&](const platform::UserMessage& m) { return m.text == message.text; }))
            aboutProgram_.push_back(message);
        return platform::DefaultAnswer(message);
    }
    // The heading is looked up before the lock is taken: a lookup may itself say something (a text the
    // language file lacks), which comes back here.
    platform::UserMessage kept = message;
    if (headedRun >= 0) {
        // Runs count from 0: run 4 of 10 is headed with 5 and 10.
        const std::string heading = FormatText(46501, headedRun + 1, headedOf);
        kept.heading = message.heading.empty() ? heading : heading + "\n" + message.heading;
    }
    const platform::MessageAnswer answer = platform::DefaultAnswer(kept);
    const std::lock_guard<std::mutex> lock(mutex_);
    shown_.emplace_back(currentRun, std::move(kept));
    return answer;
}

std::vector<platform::UserMessage> ApproachMessages::Of(int run) const
{
    std::vector<platform::UserMessage> out;
    for (const auto& [r, message] : shown_)
        if (r == run)
            out.push_back(message);
    return out;
}

void ApproachMessages::Add(int run, const std::vector<platform::UserMessage>& messages)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const platform::UserMessage& message : messages)
        shown_.emplace_back(run, message);
}

void ApproachMessages::Replay(int lastRun)
{
    SayAboutProgram();
    // Threads file in mixed order; the stable sort groups the runs and keeps the order within
    // each, with run -1 first.
    std::stable_sort(shown_.begin(), shown_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [run, message] : shown_) {
        // The rest belong to later runs: with lastRun 5, a message of run 6 is not shown and the
        // clear below drops it.
        if (run > lastRun)
            break;
        SayOnce(message);
    }
    shown_.clear();
}

void ApproachMessages::SayAboutProgram()
{
    // Shown on the thread that replays, with no worker computing: no lock is held while it is said.
    std::vector<platform::UserMessage> pending;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending.swap(aboutProgram_);
    }
    for (const platform::UserMessage& message : pending)
        SayOnce(message);
}

void ApproachMessages::SayOnce(const platform::UserMessage& message)
{
    // The heading is not compared, so the same text from another run stays silent.
    if (said_.insert(message.text).second)
        platform::ShowMessage(message);
}
