#include "platform/control/control_server.h"

#include "platform/device/device.h"
#include "platform/windows/message_loop.h"

#include <mutex>

namespace platform {
namespace {

/// For how long a caller that says nothing may keep the others waiting.
constexpr std::chrono::seconds request_patience{10};

/// How far the window system's thread has come with a command.
class Progress {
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

} // namespace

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
        if (!wake_up_->sleep({}, listener_.descriptor()))
            continue;
        if (const Descriptor connection = listener_.accept())
            answer(connection);
    }
}

void ControlServer::answer(const Descriptor& connection)
{
    const auto deadline = std::chrono::steady_clock::now() + request_patience;
    while (!wake_up_->sleep(deadline, connection.get())) {
        if (is_stopping_ || std::chrono::steady_clock::now() >= deadline)
            return;
    }
    const Words request = receive_words(connection);
    if (request.empty())
        return;
    if (const auto complaint = carry_out(request))
        send_words(connection, {*complaint});
}

std::optional<Complaint> ControlServer::carry_out(const Words& request)
{
    const auto progress = std::make_shared<Progress>();
    when_idle([progress, request, wake_up = wake_up_] {
        // Both come first, since a command that opens a dialog returns only when that is closed.
        progress->set_outcome({});
        when_idle([progress, wake_up] {
            progress->is_at_rest = true;
            wake_up->ring();
        });
        progress->set_outcome(run_command({request.begin() + 1, request.end()}, request.front()));
    });
    while (!progress->is_at_rest && !is_stopping_)
        wake_up_->sleep({});
    return progress->outcome();
}

} // namespace platform
