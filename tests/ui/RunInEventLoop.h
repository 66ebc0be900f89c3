// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Runs the step as an event handler of a running event loop, as the user's events come: an
// error that escapes one of our handlers then reaches the error display instead of the caller.
// The loop ends with the step, also when an error leaves the step itself.
void RunInEventLoop(const std::function<void()>& step);
