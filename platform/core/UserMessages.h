#pragma once
// Message boxes and questions, as seen from code that must not depend on the user interface.
//
// Computations, documents and file readers show a message ("text 10126 with an OK button",
// "ask text 10101 with Yes and No") through the process-wide current UserMessages. The Qt
// layer installs an implementation that shows real message boxes; tests install a
// RecordingUserMessages to see what was shown and to script the answers; console programs
// keep the default, which writes the message to the standard error stream.
//
//   platform::ShowMessage(10126);                                    // text by id, OK button
//   if (platform::ShowMessage(10101, MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) ...
//   platform::ShowMessage("Impossible to open the Resources files, Re-Install the application");
//
// Texts by id are looked up through the function given to SetMessageTextLookup (the language
// table installs it at start-up); until then an id shows as "#Error ID = <id>".
//
// In a test:
//   platform::RecordingUserMessages messages;
//   platform::ScopedUserMessages use(messages);
//   messages.QueueAnswer(platform::MessageAnswer::No);
//   ...run the code...
//   EXPECT_EQ(messages.ShownIds(), std::vector<int>{10101});
//
// A calculation that heads or collects what it shows (the runs of a series, the probabilistic approach,
// each point of a raft's stiffness curve) installs its implementation for its own thread only, with
// ScopedThreadUserMessages: runs compute side by side on several threads, and none may change where
// another thread's messages go. What a thread shows goes to its own implementation when it has one,
// else to the process-wide one.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class MessageIcon { None, Information, Warning, Error, Question };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct UserMessage {
    int textId = 0;           // id of the text in the language table; 0 when the text was given as such
    std::string text;         // the text shown, already translated (UTF-8)
    std::string heading;      // optional line shown above the text, empty for a plain box
    std::string caption;      // window title; empty for the program's name
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0;    // index of the button that Enter presses, 0 for the first
    // About the program itself (a language file that lacks texts), not the work in hand: no run or step
    // puts its heading on it, and a run that collects its messages says it once, whichever run met it.
    bool aboutProgram = false;
};

// The buttons of a set, in the order they are shown.
std::vector<MessageAnswer> ButtonsOf(MessageButtons buttons);
// The answer of the default button of a message (what Enter gives).
MessageAnswer DefaultAnswer(const UserMessage& message);

class UserMessages {
public:
    virtual ~UserMessages() = default;
    // Shows the message, waits for the user and returns the button pressed. Closing the box
    // without a button gives Cancel when the box has one, else the default answer.
    virtual MessageAnswer Show(const UserMessage& message) = 0;
};

// The current implementation of the calling thread: its own one if it has one, else the process-wide
// one (never null: a console one until another is installed).
UserMessages& CurrentUserMessages();
// Installs `messages` process-wide (nullptr: back to the console one) and returns the previous one.
// The caller keeps ownership and keeps the object alive while it is installed. Programs at start and
// tests do so; a calculation never does (see ScopedThreadUserMessages).
UserMessages* SetCurrentUserMessages(UserMessages* messages);
// Installs `messages` for the calling thread alone (nullptr: the process-wide one again) and returns
// the thread's previous one (nullptr when it had none).
UserMessages* SetThreadUserMessages(UserMessages* messages);

// Installs an implementation process-wide for the life of a scope (a program's start, tests), restoring
// the previous one after.
class ScopedUserMessages {
public:
    explicit ScopedUserMessages(UserMessages& messages) : previous_(SetCurrentUserMessages(&messages)) {}
    ~ScopedUserMessages() { SetCurrentUserMessages(previous_); }
    ScopedUserMessages(const ScopedUserMessages&) = delete;
    ScopedUserMessages& operator=(const ScopedUserMessages&) = delete;

private:
    UserMessages* previous_;
};

// Installs an implementation for the calling thread for the life of a scope, restoring the thread's
// previous one after: what a calculation installs to head or collect its own messages.
class ScopedThreadUserMessages {
public:
    explicit ScopedThreadUserMessages(UserMessages& messages) : previous_(SetThreadUserMessages(&messages)) {}
    ~ScopedThreadUserMessages() { SetThreadUserMessages(previous_); }
    ScopedThreadUserMessages(const ScopedThreadUserMessages&) = delete;
    ScopedThreadUserMessages& operator=(const ScopedThreadUserMessages&) = delete;

private:
    UserMessages* previous_;
};

// How a text id becomes a text; nullptr (the default) gives "#Error ID = <id>".
void SetMessageTextLookup(std::function<std::string(int)> lookup);
std::string LookUpMessageText(int textId);

// Shortcuts through the current implementation.
MessageAnswer ShowMessage(const UserMessage& message);
MessageAnswer ShowMessage(int textId, MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok);
MessageAnswer ShowMessage(const std::string& text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok);

// Writes each message to the standard error stream and answers with its default button.
class ConsoleUserMessages : public UserMessages {
public:
    MessageAnswer Show(const UserMessage& message) override;
};

// Keeps every message shown; answers with the queued answers in order, then with each
// message's default button.
class RecordingUserMessages : public UserMessages {
public:
    MessageAnswer Show(const UserMessage& message) override;

    void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
    const std::vector<UserMessage>& Shown() const { return shown_; }
    std::vector<int> ShownIds() const;
    std::vector<std::string> ShownTexts() const;
    // Answers queued and not used yet.
    std::size_t PendingAnswers() const { return answers_.size(); }
    void Clear();

private:
    std::vector<UserMessage> shown_;
    std::deque<MessageAnswer> answers_;
};

} // namespace platform
