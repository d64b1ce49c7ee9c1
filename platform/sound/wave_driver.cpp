/*
 * Queues the buffers a program lends, and runs a thread that serves the device. wake() marks work
 * as pending, the thread then calls the service under the lock, once a period, until it returns
 * false, and finished buffers go back with a message.
 */
#include "platform/sound/wave_driver.h"

namespace platform {

WaveDriver::WaveDriver(MessageQueue& client, Notifications notifications,
                       std::chrono::microseconds period, Service service)
    : client_(client)
    , notifications_(notifications)
    , period_(period)
    , service_(std::move(service))
    , thread_([this](const std::stop_token& stop) { run(stop); })
{
    // The thread may already run, but it waits for has_work_, so no buffer's message can come
    // before this one.
    client_.post({.id = notifications_.open});
}

WaveDriver::~WaveDriver()
{
    // Joining first means that the thread can post nothing after the close message.
    thread_.request_stop();
    thread_.join();
    notify_close();
}

void WaveDriver::wake()
{
    has_work_ = true;
    woken_.notify_one();
}

void WaveDriver::accept(WaveHeader& header)
{
    header.is_done = false;
    headers_.push_back(&header);
}

WaveHeader* WaveDriver::current() const
{
    return headers_.empty() ? nullptr : headers_.front();
}

void WaveDriver::return_current()
{
    WaveHeader* const header = headers_.front();
    headers_.pop_front();
    // Set before the message goes out, so that whoever receives it finds the buffer free. From
    // here on the header is the program's again, hence the pop beforehand.
    header->is_done = true;
    client_.post({.id = notifications_.done, .object = header});
}

void WaveDriver::return_all()
{
    while (current())
        return_current();
}

void WaveDriver::notify_close()
{
    client_.post({.id = notifications_.close});
}

void WaveDriver::run(const std::stop_token& stop)
{
    auto held = lock();
    // When a stop is requested, wait returns what the condition says, which is true if work is
    // pending, so the stop needs a check of its own.
    while (woken_.wait(held, stop, [this] { return has_work_; }) && !stop.stop_requested()) {
        has_work_ = service_();
        // Gives up the lock for a full period. The condition is never true, so wake() doesn't
        // shorten the pause, but a stop does.
        if (has_work_)
            woken_.wait_for(held, stop, period_, [] { return false; });
    }
}

} // namespace platform
