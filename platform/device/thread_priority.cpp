/*
 * Turns a priority step into a Linux niceness for the calling thread alone, counted from that of
 * the process's main thread.
 */
#include "platform/device/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

bool SetThreadPriority(ThreadPriority priority)
{
    // A lower niceness means a higher priority: from a normal of 0, Highest (2) gives -4 and
    // Lowest (-2) gives 4.
    constexpr int niceness_per_step = -2;
    const int normal = getpriority(PRIO_PROCESS, getpid());
    const int niceness = normal + niceness_per_step * static_cast<int>(priority);
    return setpriority(PRIO_PROCESS, gettid(), niceness) == 0;
}

} // namespace platform
