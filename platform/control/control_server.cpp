#include "platform/control/control_server.h"

#include "platform/device/device.h"
#include "platform/windows/message_loop.h"

#include <poll.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

/// A caller sends its request as soon as it has connected, within a millisecond. One that says
/// nothing for this long is hung up on; meanwhile it takes only a place among the callers.
constexpr std::chrono::seconds request_patience{5};

/// A script works the device one command at a time, and a second start may hand over its command
/// line meanwhile: two callers. Room for eight times as many; when that is full, the caller that
/// has waited longest without a word gives way to the new one.
constexpr size_t most_callers = 16;

} // namespace

/// How far the window system's thread has come with a command.
class ControlServer::Progress {
public:
    void set_outcome(Complaint complaint)
    {
        const std::lock_guard lock(mutex_);
        outcome_ = std::move(complaint);
    }

    /// Nothing until the command has been begun.
    [[nodiscard]] std::optional<Complaint> outcome()
    {
        const std::lock_guard lock(mutex_);
        return outcome_;
    }

    std::atomic<bool> is_at_rest = false;

private:
    std::mutex mutex_;
    std::optional<Complaint> outcome_;
};

ControlServer::ControlServer()
{
    if (listener_.descriptor() >= 0)
        thread_ = std::thread(&ControlServer::serve, this);
    else
        report("cannot make the control socket in " + device().folder.string());
}

ControlServer::~ControlServer()
{
    is_stopping_ = true;
    wake_up_->ring();
    if (thread_.joinable())
        thread_.join();
}

void ControlServer::serve()
{
    while (!is_stopping_) {
        wait_for_callers();
        go_on_with_commands();
    }
    // A command that ends the device is answered all the same.
    if (running_ && progress_)
        if (const auto complaint = progress_->outcome())
            send_words(running_->connection, {*complaint});
}

void ControlServer::wait_for_callers()
{
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(callers_, [now](const Caller& caller) { return caller.deadline <= now; });

    std::vector<pollfd> polled{{.fd = listener_.descriptor(), .events = POLLIN}};
    for (const Caller& caller : callers_)
        polled.push_back({.fd = caller.connection.get(), .events = POLLIN});
    // All wait equally long, so the first to come is the first to be given up.
    const WakeUp::Deadline deadline =
        callers_.empty() ? WakeUp::Deadline() : callers_.front().deadline;
    wake_up_->sleep(deadline, polled);

    read_requests(std::span(polled).subspan(1));
    if (polled.front().revents != 0)
        take_callers();
}

void ControlServer::take_callers()
{
    for (Descriptor connection = listener_.accept(); connection; connection = listener_.accept()) {
        if (callers_.size() + requests_.size() >= most_callers) {
            if (callers_.empty()) {
                send_words(connection, {"the device has too many commands waiting"});
                continue;
            }
            callers_.pop_front();
        }
        callers_.push_back(
            {std::move(connection), std::chrono::steady_clock::now() + request_patience});
    }
}

/// `polled` are of the callers, in their order.
void ControlServer::read_requests(std::span<const pollfd> polled)
{
    auto caller = callers_.begin();
    for (const pollfd& each : polled) {
        if (each.revents == 0) {
            ++caller;
            continue;
        }
        Words words = receive_words(caller->connection);
        if (words.empty())
            send_words(caller->connection,
                       {"a request holds at most " + std::to_string(largest_request) +
                        " bytes in " + std::to_string(most_words) + " words"});
        else
            requests_.push_back({std::move(caller->connection), std::move(words)});
        caller = callers_.erase(caller);
    }
}

void ControlServer::go_on_with_commands()
{
    if (running_ && progress_->is_at_rest) {
        if (const auto complaint = progress_->outcome())
            send_words(running_->connection, {*complaint});
        running_.reset();
        progress_.reset();
    }
    if (!running_ && !requests_.empty()) {
        begin(std::move(requests_.front()));
        requests_.pop_front();
    }
}

void ControlServer::begin(Request request)
{
    progress_ = std::make_shared<Progress>();
    when_idle([progress = progress_, words = request.words, wake_up = wake_up_] {
        // Both come first, since a command that opens a dialog returns only when that is closed.
        progress->set_outcome({});
        when_idle([progress, wake_up] {
            progress->is_at_rest = true;
            wake_up->ring();
        });
        progress->set_outcome(run_command({words.begin() + 1, words.end()}, words.front()));
    });
    running_ = std::move(request);
}

} // namespace platform
