#include "base/threads/thread.h"

#include "base/diagnostics/fatal_error.h"
#include "platform/device/thread_priority.h"

#include <algorithm>
#include <system_error>

namespace liba {

Thread::Thread(std::function<void()> body, std::function<void()> wake)
    : body_(std::move(body))
    , wake_(std::move(wake))
{}

Thread::~Thread()
{
    if (!thread_.joinable())
        return;
    request_stop();
    wake_();
    join();
}

bool Thread::start()
{
    if (thread_.joinable())
        return false;
    stop_requested_ = false;
    try {
        thread_ = std::thread(body_);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Thread::join()
{
    if (!thread_.joinable())
        return;
    // Waiting for its own end would never return. The library refuses it with an exception, which
    // the destructor, where this fault is usually made, can't let out: so it is named here.
    if (thread_.get_id() == std::this_thread::get_id())
        fatal_error(u"Thread::join", u"A thread can't wait for its own end: it is joined, or its "
                                     u"owner destroyed, on the thread itself");
    thread_.join();
}

bool Thread::set_priority(int level)
{
    using platform::ThreadPriority;
    return SetThreadPriority(std::clamp(static_cast<ThreadPriority>(level), ThreadPriority::Lowest,
                                        ThreadPriority::Highest));
}

} // namespace liba
