#include "platform/windows/window_system.h"

#include "platform/device/device.h"
#include "platform/windows/internal/system_state.h"
#include "platform/windows/message_loop.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace platform {
namespace {

SystemState* current_state = nullptr;

constexpr std::array caught_signals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};
std::array<struct sigaction, caught_signals.size()> previous_actions;

void on_signal(int number)
{
    // A broken pipe, such as a closed standard error, must not cost a recording. It is caught
    // rather than ignored so that the programs we start don't inherit the setting.
    if (number == SIGPIPE)
        return;
    const int saved_errno = errno;
    switch_off();
    errno = saved_errno;
}

void catch_signals()
{
    // Without SA_RESTART, so that a start which waits for another instance can be interrupted.
    struct sigaction action {};
    action.sa_handler = on_signal;
    for (size_t i = 0; i < caught_signals.size(); ++i) {
        sigaction(caught_signals[i], nullptr, &previous_actions[i]);
        const bool is_under_nohup =
            caught_signals[i] == SIGHUP && previous_actions[i].sa_handler == SIG_IGN;
        if (!is_under_nohup)
            sigaction(caught_signals[i], &action, nullptr);
    }
}

void release_signals()
{
    for (size_t i = 0; i < caught_signals.size(); ++i)
        sigaction(caught_signals[i], &previous_actions[i], nullptr);
}

} // namespace

SystemState::SystemState(std::u16string_view window_title)
    : frame(device().screen)
    , title(window_title)
{}

bool SystemState::has_something_to_show() const
{
    return foreground != no_window || (shell.needs_screen && shell.needs_screen());
}

SystemState& system_state()
{
    if (!current_state)
        fail("there is no window system");
    return *current_state;
}

ShellHooks& shell_hooks()
{
    return system_state().shell;
}

WindowSystem::WindowSystem(std::u16string_view title)
    : state_(std::make_unique<SystemState>(title))
{
    if (current_state)
        fail("there is a window system already");
    current_state = state_.get();
    inbox().open();
    catch_signals();
}

WindowSystem::~WindowSystem()
{
    inbox().close();
    state_.reset();
    current_state = nullptr;
    release_signals();
}

bool WindowSystem::exists()
{
    return inbox().is_open();
}

bool WindowSystem::is_own_thread()
{
    return inbox().receiver() == std::this_thread::get_id();
}

int WindowSystem::exit_status()
{
    return Display::was_lost() ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace platform
