#pragma once

#include "base/time/stopwatch.h"
#include "ui/system/control_subclass.h"

namespace skinner {

class Form;

/// Switches a Pocket PC's screen off when the form has been in front without input for a while,
/// and on again at the next key press or tap. On a Smartphone it does nothing.
class PowerManager final : private ControlSubclass {
public:
    /// `form` outlives the power manager.
    explicit PowerManager(Form& form);
    ~PowerManager() override;

    /// The idle time after which the screen goes off; 0, the initial value, means never.
    void set_interval(double seconds) { interval_ = seconds; }
    void reset_idle() { idle_time_.restart(); }

private:
    int on_message(const platform::Message& message, bool& pass_on) override;
    void check_idle_time();

    Form& form_;
    int timer_id_ = 0;
    double interval_ = 0.0;
    liba::Stopwatch idle_time_;
};

} // namespace skinner
