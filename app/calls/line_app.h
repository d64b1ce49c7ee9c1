#pragma once

#include "base/nocopy.h"
#include "platform/phone/line.h"

enum class CallDirection { Incoming, Outgoing };

/// The name and the number are the other party's, as the network gives them. Either may be empty.
struct Call {
    std::u16string name;
    std::u16string number;
    CallDirection direction = CallDirection::Incoming;
};

/// Watches the cellular line, if the device has one, for as long as it lives.
class CLineApp : liba::Nocopy {
public:
    using Callback = std::function<void(const Call&)>;

    /// The callbacks come on the phone's thread: when a call is connected, and when it ends.
    CLineApp(Callback on_start, Callback on_stop);

    [[nodiscard]] std::optional<Call> get_current_call() const;

private:
    void line_callback(platform::CallState state, const platform::CallInfo& info) const;

    Callback on_start_;
    Callback on_stop_;
    std::optional<platform::Line> line_;
};

/// The call that is connected now.
[[nodiscard]] std::optional<Call> get_current_call();
