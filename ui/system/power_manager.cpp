#include "ui/system/power_manager.h"

#include "base/diagnostics/log.h"
#include "platform/windows/screen.h"
#include "ui/form.h"
#include "ui/system/edition.h"

#include <utility>

namespace skinner {
namespace {

constexpr double seconds_between_checks = 1.0;

} // namespace

PowerManager::PowerManager(Form& form, Clock clock)
    : form_(form)
    , clock_(std::move(clock))
    , idle_since_(clock_())
{
    if (static_capability_is_smartphone())
        return;
    attach(form.window());
    timer_id_ = form.set_timer(seconds_between_checks);
}

PowerManager::~PowerManager()
{
    form_.kill_timer(timer_id_);
}

int PowerManager::on_message(const platform::Message& message, bool& /*pass_on*/)
{
    using platform::MessageId;
    if (message.id == MessageId::KeyDown || message.id == MessageId::LButtonDown) {
        liba::log() << u"PowerManagerImpl interesting message\n";
        platform::set_screen_power(true);
        reset_idle();
    } else if (message.id == MessageId::Timer && message.number == timer_id_) {
        check_idle_time();
    }
    return 0;
}

void PowerManager::check_idle_time()
{
    if (platform::GetForegroundWindow() != window() || !platform::is_screen_on()) {
        reset_idle();
    } else if (interval_ != 0.0 && clock_() - idle_since_ > interval_) {
        liba::log() << u"PowerManagerImpl time.elapsed() > interval\n";
        platform::set_screen_power(false);
    }
}

} // namespace skinner
