#pragma once
// What the runs of the probabilistic approach say. Each thread that computes a run installs the
// collector as its own (platform::ScopedThreadUserMessages); a message is answered with its default
// button, kept under its run and shown again, in run order, when the runs of a block are done, so that
// the user sees what run after run on one thread would have shown. A text is said once in the whole
// approach: the runs are cut into blocks as long as the threads are many, and what the user is told
// never depends on that. A message about the program itself (a language file that lacks texts, met by
// whichever run looked a text up first) belongs to no run: it is kept apart, without a run's heading,
// and said at the next replay, before the runs' messages, even when a run before it failed.
//
//   ApproachMessages messages;
//   ... on each worker: platform::ScopedThreadUserMessages collect(messages);
//                       ApproachMessages::currentRun = e; run e ...
//   messages.Replay(lastRunOfTheBlock);   // on the thread of the approach, no worker computing

#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/UserMessages.h"

class ApproachMessages : public platform::UserMessages {
public:
    // The run this thread computes (-1: the nominal reading run).
    static thread_local int currentRun;
    // While it is not -1, the messages of this thread are headed by the run's number among `headedOf`
    // runs, the text made only for a message that is shown (the checks of every run show none).
    static thread_local int headedRun;
    static thread_local int headedOf;

    ApproachMessages() = default;
    ApproachMessages(const ApproachMessages&) = delete;
    ApproachMessages& operator=(const ApproachMessages&) = delete;
    // What the program had to say and no replay said (an approach cancelled or refused first).
    ~ApproachMessages() override;

    platform::MessageAnswer Show(const platform::UserMessage& message) override;

    // The messages of one run, in the order shown.
    std::vector<platform::UserMessage> Of(int run) const;
    // Run `run` shows `messages` without being made (its results are another run's).
    void Add(int run, const std::vector<platform::UserMessage>& messages);
    // Forgets every message of the runs (what the program had to say is kept).
    void Clear() { shown_.clear(); }
    // Says what the program had to say, then shows again, in run order, the messages of the runs up to
    // `lastRun` whose text was not said before in the approach; the runs' messages are then forgotten.
    void Replay(int lastRun);

private:
    void SayAboutProgram();
    // Shows a message through the thread's own sink unless its text was said already.
    void SayOnce(const platform::UserMessage& message);

    std::mutex mutex_;
    std::vector<std::pair<int, platform::UserMessage>> shown_;
    std::vector<platform::UserMessage> aboutProgram_;
    std::unordered_set<std::string> said_; // the texts said, by the thread that replays
};
