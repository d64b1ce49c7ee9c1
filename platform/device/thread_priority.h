#pragma once

namespace platform {

enum class ThreadPriority { Lowest = -2, BelowNormal, Normal, AboveNormal, Highest };

/// Sets the priority of the calling thread. False when the host doesn't let this user do so.
bool SetThreadPriority(ThreadPriority priority);

} // namespace platform
