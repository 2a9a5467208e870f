#pragma once

#include "platform/core/UserMessages.h"

class QWidget;

namespace platform {

// Shows the messages of platform::ShowMessage as Qt message boxes, over the window given by
// the parent query (the active window when it answers nullptr). The Qt programs install one at
// start-up:
//     platform::QtUserMessages messages;
//     platform::ScopedUserMessages use(messages);
class QtUserMessages : public UserMessages {
public:
    MessageAnswer Show(const UserMessage& message) override;
};

} // namespace platform
