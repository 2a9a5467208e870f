/*
 * Drives the message functions through recorders, which keep what they are shown and answer from a
 * queue. ShowMessage looks up the text of a numbered message, hands the message to the
 * implementation in force for the calling thread and returns its answer. Scope objects put a
 * recorder in force and give back the one before when they end, so each is declared after its
 * recorder. The last test runs several threads at once to check that process-wide and per-thread
 * installation stay apart.
 */
#include "platform/core/UserMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

TEST(UserMessages, RecordsMessagesAndAnswersInOrder)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    platform::SetMessageTextLookup([](int id) { return id == 10101 ? std::string("Supprimer tous les points ?") : std::string(); });

    // One answer for two questions: the first call takes it, the second finds the queue empty. No
    // is queued because it differs from the default, Yes, so the first check cannot pass by
    // default.
    messages.QueueAnswer(MessageAnswer::No);
    EXPECT_EQ(platform::ShowMessage(10101, MessageIcon::Question, MessageButtons::YesNo), MessageAnswer::No);
    // Queue used up: the default button answers.
    EXPECT_EQ(platform::ShowMessage(10101, MessageIcon::Question, MessageButtons::YesNo), MessageAnswer::Yes);
    EXPECT_EQ(platform::ShowMessage("Impossible to open the Resources files"), MessageAnswer::Ok);

    ASSERT_EQ(messages.Shown().size(), 3u);
    // A message given as text instead of a number is recorded with id 0.
    EXPECT_EQ(messages.ShownIds(), (std::vector<int>{10101, 10101, 0}));
    EXPECT_EQ(messages.Shown()[0].text, "Supprimer tous les points ?");
    EXPECT_EQ(messages.Shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages.Shown()[2].text, "Impossible to open the Resources files");
    EXPECT_EQ(messages.PendingAnswers(), 0u);

    // The lookup has no scope object to take it away, so it is removed by hand; a numbered message
    // then shows its number in place of a text.
    platform::SetMessageTextLookup(nullptr);
    platform::ShowMessage(10126);
    EXPECT_EQ(messages.ShownTexts().back(), "#Error ID = 10126") << "no text table installed";
}

TEST(UserMessages, DefaultButtonsAndInstallation)
{
    struct Case {
        MessageButtons buttons;
        int defaultButton;
        MessageAnswer expected;
    };
    // Buttons count from 0: button 1 of YesNo is No, button 2 of YesNoCancel is Cancel. Button 7
    // does not exist among three, so the first one, Yes, answers.
    const Case cases[] = {
        {MessageButtons::Ok, 0, MessageAnswer::Ok},          {MessageButtons::OkCancel, 1, MessageAnswer::Cancel},
        {MessageButtons::YesNo, 1, MessageAnswer::No},       {MessageButtons::YesNoCancel, 2, MessageAnswer::Cancel},
        {MessageButtons::YesNoCancel, 7, MessageAnswer::Yes}, {MessageButtons::AbortRetryIgnore, 0, MessageAnswer::Abort},
    };
    for (const Case& c : cases) {
        platform::UserMessage message;
        message.buttons = c.buttons;
        message.defaultButton = c.defaultButton;
        EXPECT_EQ(platform::DefaultAnswer(message), c.expected) << c.defaultButton;
    }

    platform::UserMessages* before = &platform::CurrentUserMessages();
    {
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        EXPECT_EQ(&platform::CurrentUserMessages(), &messages);
    }
    EXPECT_EQ(&platform::CurrentUserMessages(), before) << "the previous implementation is back";
}

// What a calculation installs for its own thread takes that thread's messages alone, whatever the other
// threads install and remove meanwhile; nested scopes give back the one before; a thread without one
// of its own uses the process-wide one. Installed process-wide, as the raft curves did from every
// worker, the sinks of two threads took each other's messages (and pointed at each other).
TEST(UserMessages, AThreadsOwnImplementationTakesThatThreadsMessagesOnly)
{
    platform::RecordingUserMessages program;
    platform::ScopedUserMessages use(program);
    constexpr int kThreads = 4;
    constexpr int kMessages = 2000;
    // Sized before any thread starts and not resized afterwards, so the references the threads
    // hold stay valid.
    std::vector<platform::RecordingUserMessages> own(kThreads);
    std::vector<platform::RecordingUserMessages> inner(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::string name = std::to_string(t);
            for (int k = 0; k < kMessages; ++k) {
                // Installed anew in every round, so that installations and removals of the four
                // threads interleave 2000 times instead of once.
                platform::ScopedThreadUserMessages mine(own[static_cast<std::size_t>(t)]);
                {
                    platform::ScopedThreadUserMessages nested(inner[static_cast<std::size_t>(t)]);
                    platform::ShowMessage("inner " + name);
                }
                platform::ShowMessage(name);
            }
        });
    // The recorders are read only after every thread has ended. The main thread has no
    // implementation of its own, so "program" goes to the process-wide one.
    for (std::thread& thread : threads)
        thread.join();
    platform::ShowMessage("program");
    for (int t = 0; t < kThreads; ++t) {
        // Exactly 2000 copies of the thread's own number: a lost message changes the count, a
        // stray one the content.
        EXPECT_EQ(own[static_cast<std::size_t>(t)].ShownTexts(), std::vector<std::string>(kMessages, std::to_string(t)));
        EXPECT_EQ(inner[static_cast<std::size_t>(t)].ShownTexts(),
                  std::vector<std::string>(kMessages, "inner " + std::to_string(t)));
    }
    EXPECT_EQ(program.ShownTexts(), std::vector<std::string>{"program"});
    EXPECT_EQ(&platform::CurrentUserMessages(), &program);
}

} // namespace
