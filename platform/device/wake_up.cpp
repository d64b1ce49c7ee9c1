/*
 * Puts a thread to sleep in poll() on an eventfd together with the caller's own descriptors.
 * ring() adds to the eventfd's counter, which stays readable until a sleep() reads it back to
 * zero, so a ring that comes early isn't lost and several may end the same sleep.
 */
#include "platform/device/wake_up.h"

#include "platform/device/device.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <array>
#include <climits>
#include <vector>

namespace platform {
namespace {

int timeout_until(WakeUp::Deadline deadline)
{
    if (!deadline)
        return -1;
    // Rounded up, since 0.4 ms cut to 0 would make the caller spin until the deadline. One that
    // has passed becomes 0, because a negative timeout would wait forever.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
}

} // namespace

WakeUp::WakeUp()
    : event_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!event_)
        fail("too many open files");
}

void WakeUp::ring() const
{
    eventfd_write(event_.get(), 1);
}

bool WakeUp::sleep(Deadline deadline, int watched) const
{
    // poll() passes over a negative descriptor and leaves its revents 0, so the default of -1
    // gives false.
    std::array<pollfd, 2> sources{{{event_.get(), POLLIN}, {watched, POLLIN}}};
    poll(sources.data(), sources.size(), timeout_until(deadline));
    eventfd_t rings = 0;
    eventfd_read(event_.get(), &rings);
    return sources[1].revents != 0;
}

void WakeUp::sleep(Deadline deadline, std::span<pollfd> watched) const
{
    std::vector<pollfd> sources{{event_.get(), POLLIN}};
    sources.insert(sources.end(), watched.begin(), watched.end());
    poll(sources.data(), sources.size(), timeout_until(deadline));
    // Skips the eventfd in front, so that the results land in the caller's order.
    std::copy(sources.begin() + 1, sources.end(), watched.begin());
    eventfd_t rings = 0;
    eventfd_read(event_.get(), &rings);
}

} // namespace platform
