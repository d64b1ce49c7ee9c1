#pragma once

#include "base/time/stopwatch.h"
#include "ui/system/control_subclass.h"

#include <functional>

namespace skinner {

class Form;

/// Switches a Pocket PC's screen off when the form has been in front without input for a while,
/// and on again at the next key press or tap. On a Smartphone it does nothing.
class PowerManager final : private ControlSubclass {
public:
    /// Seconds from some moment on, never going back.
    using Clock = std::function<double()>;

    /// `form` outlives the power manager. The idle time is measured on `clock`.
    explicit PowerManager(Form& form, Clock clock = liba::seconds_since_start);
    ~PowerManager() override;

    /// The idle time after which the screen goes off; 0, the initial value, means never.
    void set_interval(double seconds) { interval_ = seconds; }
    void reset_idle() { idle_since_ = clock_(); }

private:
    int on_message(const platform::Message& message, bool& pass_on) override;
    void check_idle_time();

    Form& form_;
    int timer_id_ = 0;
    double interval_ = 0.0;
    Clock clock_;
    double idle_since_;
};

} // namespace skinner
