#pragma once
// Lets the user's messages through with a heading of their own above them ("Série de calculs, calcul à
// L = 2 m :"). The heading is made only for a message shown, so a run that is checked or computed
// without a word costs no text lookup or formatting. A message about the program itself (a language
// file that lacks texts) goes on as it came. Installed for the thread that runs the step:
//
//   HeadedMessages step([&] { return StepHeading(res); });
//   platform::ScopedThreadUserMessages use(step);

#include "platform/core/UserMessages.h"

#include <functional>
#include <string>
#include <utility>

class HeadedMessages : public platform::UserMessages {
public:
    explicit HeadedMessages(std::function<std::string()> heading)
        : heading_(std::move(heading)), next_(platform::CurrentUserMessages())
    {
    }

    platform::MessageAnswer Show(const platform::UserMessage& message) override
    {
        if (message.aboutProgram)
            return next_.Show(message);
        platform::UserMessage headed = message;
        const std::string heading = heading_();
        headed.heading = message.heading.empty() ? heading : heading + "\n" + message.heading;
        return next_.Show(headed);
    }

private:
    std::function<std::string()> heading_;
    platform::UserMessages& next_;
};
