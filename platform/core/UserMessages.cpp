/*
 * Sends a message to whichever UserMessages is in force for the calling thread and hands back the
 * button it answers with. The ShowMessage overloads that take an id or a text fill in a
 * UserMessage and pass it to the overload that picks the implementation and calls Show. The
 * process-wide pointer is atomic, the text lookup is guarded by a mutex, and the thread's own
 * pointer needs neither.
 */
#include "platform/core/UserMessages.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/core/NumberText.h"

namespace platform {
namespace {

// Built on first use, so a message shown while other static objects are being set up still finds
// it.
ConsoleUserMessages& Console()
{
    static ConsoleUserMessages console;
    return console;
}

// Null stands for the console implementation. The atomic protects the pointer only, not the life
// of the object it points to.
std::atomic<UserMessages*>& Current()
{
    static std::atomic<UserMessages*> current{nullptr};
    return current;
}

// The calling thread's own implementation, if it has one.
thread_local UserMessages* t_current = nullptr;

std::mutex& LookupMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Read or replace it only while holding LookupMutex.
std::function<std::string(int)>& Lookup()
{
    static std::function<std::string(int)> lookup;
    return lookup;
}

const char* AnswerName(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok: return "OK";
    case MessageAnswer::Cancel: return "Cancel";
    case MessageAnswer::Yes: return "Yes";
    case MessageAnswer::No: return "No";
    case MessageAnswer::Retry: return "Retry";
    case MessageAnswer::Abort: return "Abort";
    case MessageAnswer::Ignore: return "Ignore";
    }
    return "?";
}

const char* IconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return "";
    case MessageIcon::Information: return "information: ";
    case MessageIcon::Warning: return "warning: ";
    case MessageIcon::Error: return "error: ";
    case MessageIcon::Question: return "question: ";
    }
    return "";
}

} // namespace

// The order matters beyond display: defaultButton is an index into this list. The list is never
// empty, which DefaultAnswer relies on.
std::vector<MessageAnswer> ButtonsOf(MessageButtons buttons)
{
    using A = MessageAnswer;
    switch (buttons) {
    case MessageButtons::Ok: return {A::Ok};
    case MessageButtons::OkCancel: return {A::Ok, A::Cancel};
    case MessageButtons::YesNo: return {A::Yes, A::No};
    case MessageButtons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
    case MessageButtons::RetryCancel: return {A::Retry, A::Cancel};
    case MessageButtons::AbortRetryIgnore: return {A::Abort, A::Retry, A::Ignore};
    }
    return {A::Ok};
}

MessageAnswer DefaultAnswer(const UserMessage& message)
{
    const std::vector<MessageAnswer> buttons = ButtonsOf(message.buttons);
    // An index outside the set falls back to the first button: with YesNo, 1 gives No, while 2 or
    // -1 gives Yes. Testing the sign first keeps a negative index away from the unsigned cast.
    if (message.defaultButton > 0 && static_cast<std::size_t>(message.defaultButton) < buttons.size())
        return buttons[static_cast<std::size_t>(message.defaultButton)];
    return buttons.front();
}

UserMessages& CurrentUserMessages()
{
    if (t_current != nullptr)
        return *t_current;
    UserMessages* current = Current().load();
    return current != nullptr ? *current : Console();
}

UserMessages* SetCurrentUserMessages(UserMessages* messages)
{
    // Swapping in one step means two threads installing at once cannot both get the same previous
    // pointer.
    return Current().exchange(messages);
}

UserMessages* SetThreadUserMessages(UserMessages* messages)
{
    UserMessages* previous = t_current;
    t_current = messages;
    return previous;
}

void SetMessageTextLookup(std::function<std::string(int)> lookup)
{
    std::lock_guard<std::mutex> lock(LookupMutex());
    Lookup() = std::move(lookup);
}

std::string LookUpMessageText(int textId)
{
    // The function is copied under the lock and called after its release: the mutex is not
    // recursive, so a lookup that itself came back to this function or to SetMessageTextLookup
    // would otherwise lock it twice. A call under way can therefore outlast the replacement of its
    // lookup.
    std::function<std::string(int)> lookup;
    {
        std::lock_guard<std::mutex> lock(LookupMutex());
        lookup = Lookup();
    }
    if (lookup)
        return lookup(textId);
    return StringPrintf("#Error ID = %d", textId);
}

MessageAnswer ShowMessage(const UserMessage& message)
{
    return CurrentUserMessages().Show(message);
}

MessageAnswer ShowMessage(int textId, MessageIcon icon, MessageButtons buttons)
{
    UserMessage message;
    // The id travels with the text, so an implementation can tell which message it got, as
    // ShownIds does.
    message.textId = textId;
    message.text = LookUpMessageText(textId);
    message.icon = icon;
    message.buttons = buttons;
    return ShowMessage(message);
}

MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons)
{
    UserMessage message;
    message.text = text;
    message.icon = icon;
    message.buttons = buttons;
    return ShowMessage(message);
}

MessageAnswer ConsoleUserMessages::Show(const UserMessage& message)
{
    const MessageAnswer answer = DefaultAnswer(message);
    std::string line = IconName(message.icon);
    if (!message.heading.empty())
        line += message.heading + "\n";
    line += message.text;
    // An error ends a run: it is one line, the last of the stream, whatever lines its heading and text
    // hold (a reader of the stream takes the line after "error:" for another message).
    if (message.icon == MessageIcon::Error)
        std::replace(line.begin(), line.end(), '\n', ' ');
    // The answer is named only when there was a choice, as in "question: Save? [Yes]". It is added
    // after the line breaks are replaced, so an error still stays on one line.
    if (message.buttons != MessageButtons::Ok)
        line += std::string(" [") + AnswerName(answer) + "]";
    std::fprintf(stderr, "%s\n", line.c_str());
    return answer;
}

MessageAnswer RecordingUserMessages::Show(const UserMessage& message)
{
    shown_.push_back(message);
    // Queued answers are returned as they are, without a check that the message has such a button.
    if (answers_.empty())
        return DefaultAnswer(message);
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

// One entry per message in the order shown, repeats included; a message given as text counts as 0.
std::vector<int> RecordingUserMessages::ShownIds() const
{
    std::vector<int> ids;
    for (const UserMessage& message : shown_)
        ids.push_back(message.textId);
    return ids;
}

std::vector<std::string> RecordingUserMessages::ShownTexts() const
{
    std::vector<std::string> texts;
    for (const UserMessage& message : shown_)
        texts.push_back(message.text);
    return texts;
}

void RecordingUserMessages::Clear()
{
    shown_.clear();
    answers_.clear();
}

} // namespace platform
