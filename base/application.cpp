/*
 * Keeps the process's one Application within reach of get_instance, and lets a second start pass
 * its command line to the first. A mutex named after the window class tells whether to try that,
 * and only a start that goes on gets a control server.
 */
#include "base/application.h"

#include "base/diagnostics/fatal_error.h"
#include "base/diagnostics/log.h"
#include "base/time/stopwatch.h"
#include "platform/control/control_client.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/screen.h"

namespace os {
namespace {

// The prefix takes 13 characters, which leaves 25 for the name.
constexpr size_t longest_class_name = 38;

Application* instance = nullptr;

/// Also checks that there may be such an application, before anything is made for it.
std::u16string checked_class_name(std::u16string_view name)
{
    constexpr std::u16string_view place = u"Application::Application";
    std::u16string class_name = u"SkinnerClass_" + std::u16string(name);
    if (class_name.size() > longest_class_name)
        liba::fatal_error(place, u"Application name is too long. Sorry.");
    if (instance)
        liba::fatal_error(place, u"instance != 0");
    return class_name;
}

void log_teardown(int step)
{
    liba::log() << liba::tick_count() << u" Application::~Application " << step << u"\n";
}

} // namespace

Application::Application(std::u16string_view name)
    : class_name_(checked_class_name(name))
    , window_system_(name)
{
    // Set before the scheduler is made, so get_instance already works during its construction.
    instance = this;
    scheduler_.emplace();
}

Application::~Application()
{
    log_teardown(1);
    scheduler_.reset();
    log_teardown(2);
    release_mutex();
    log_teardown(3);
    control_server_.reset();
    log_teardown(4);
    // Cleared behind the steps above, which can still call get_instance; members destroyed after
    // this body get null from it.
    instance = nullptr;
}

Application* Application::get_instance()
{
    return instance;
}

// True if the command line was handed over or the platform is switched off. The wait cursor stays
// until release_mutex.
bool Application::check_single_instance(std::u16string_view command_line)
{
    mutex_.emplace(class_name_);
    const bool is_found = mutex_->is_held() && platform::hand_over(class_name_, command_line);
    platform::SetCursor(platform::SystemCursor::Wait);
    if (is_found || platform::is_switched_off())
        return true;

    platform::connect_to_desktop();
    control_server_.emplace();
    return false;
}

void Application::release_mutex()
{
    platform::SetCursor(platform::SystemCursor::Arrow);
    mutex_.reset();
}

} // namespace os
