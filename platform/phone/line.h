#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The phone. It has one line, which carries one voice call at a time. Any thread may call.

namespace platform {

enum class CallState { Connected, Disconnected };
enum class CallOrigin { Inbound, Outbound };

/// The name and the number are the other party's. Either may be empty.
struct CallInfo {
    CallOrigin origin = CallOrigin::Inbound;
    std::u16string name;
    std::u16string number;
};

/// The names of the line devices.
[[nodiscard]] std::vector<std::u16string> lineGetDevNames();

/// Monitors a line for as long as it lives.
class Line {
public:
    /// Runs on the phone's own thread, and must not open or close a line.
    using Callback = std::function<void(CallState, const CallInfo&)>;

    /// Hears only of what happens from now on.
    explicit Line(Callback callback);
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    /// Waits for a callback that is running; none comes afterwards.
    ~Line();

    /// The call that is connected now.
    [[nodiscard]] std::optional<CallInfo> connected_call() const;

private:
    Callback callback_;
};

/// What the network does. Each returns once every open line has heard of it, and is false when the
/// line is busy, or has no call to end.
bool connect_call(const CallInfo& call);
bool hang_up();

} // namespace platform
