/*
 * One phone object, shared by all lines, holds the current call and pointers to the callbacks.
 * Connecting or hanging up changes the call first, then runs the callbacks in turn on a new
 * thread, all under one mutex.
 */
#include "platform/phone/line.h"

#include <mutex>
#include <thread>
#include <utility>

namespace platform {
namespace {

struct Phone {
    std::mutex mutex;
    std::optional<CallInfo> call;
    std::vector<const Line::Callback*> monitors;

    /// The caller holds the mutex, which keeps the lines open meanwhile.
    void announce(CallState state, const CallInfo& info) const
    {
        // Joined at the end of this scope, so the captured references stay valid until the last
        // callback returns.
        const std::jthread service([&] {
            for (const Line::Callback* monitor : monitors)
                (*monitor)(state, info);
        });
    }
};

Phone phone;

} // namespace

std::vector<std::u16string> lineGetDevNames()
{
    return {u"Cellular Line"};
}

Line::Line(Callback callback)
    : callback_(std::move(callback))
{
    const std::scoped_lock lock(phone.mutex);
    // The member's address is the entry, by which the destructor finds it again.
    phone.monitors.push_back(&callback_);
}

Line::~Line()
{
    const std::scoped_lock lock(phone.mutex);
    std::erase(phone.monitors, &callback_);
}

std::optional<CallInfo> Line::connected_call() const
{
    const std::scoped_lock lock(phone.mutex);
    return phone.call;
}

bool connect_call(const CallInfo& call)
{
    const std::scoped_lock lock(phone.mutex);
    if (phone.call)
        return false;
    phone.call = call;
    phone.announce(CallState::Connected, call);
    return true;
}

bool hang_up()
{
    const std::scoped_lock lock(phone.mutex);
    // Empties the line before the callbacks run; without a call, none of them runs.
    const auto ended = std::exchange(phone.call, std::nullopt);
    if (ended)
        phone.announce(CallState::Disconnected, *ended);
    return ended.has_value();
}

} // namespace platform
