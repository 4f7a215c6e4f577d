#pragma once
// The receiving side of messages as a worker sees it: a window of the desktop layer, or a fake
// in tests. It is reached through a window handle (MessageWindow) and handles every message on
// its own thread.

#include "system/Message.h"

namespace platform {

class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    // On the target's thread, for a posted or a sent message; a send returns the result.
    virtual LRESULT handleMessage(const Message& message) = 0;
};

} // namespace platform
