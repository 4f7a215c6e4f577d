#pragma once
// Blocking waits for the window thread. While it waits, the sends queued for the thread's
// windows are handled, so that a worker inside a send can always finish, and a wait for that
// worker cannot deadlock.

#include "system/Clock.h"
#include "system/Event.h"

#include <initializer_list>
#include <span>

namespace platform {

// As waitAny, handling the sends of this thread's windows meanwhile (the posted messages wait
// for the event loop).
int waitHandlingSends(std::span<const Waitable> items, Milliseconds timeout);
int waitHandlingSends(std::initializer_list<Waitable> items, Milliseconds timeout);

} // namespace platform
