/*
 * Starts other programs directly from a list of arguments and watches how they end.
 * MailComposeMessage() and open_in_browser() build such a list and give it to launch(), which
 * calls spawn() with a callback that reports a failure. Each program that starts gets a detached
 * thread, which reaps it and then runs the callback, so no caller waits for its end.
 */
#include "platform/desktop/launcher.h"

#include "platform/device/device.h"
#include "platform/files/storage.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <system_error>
#include <thread>

namespace platform {
namespace {

/// Starts a program and lets it be, but for a word if it fails.
bool launch(const std::vector<std::string>& command)
{
    return spawn(command, [name = command.front()](bool succeeded) {
        if (!succeeded)
            report(name + " failed");
    });
}

/// False also when the end can't be learned, as when the program has been reaped by someone else.
bool await_success(pid_t process)
{
    int status = 0;
    pid_t ended = 0;
    // A signal may break off the wait while the program still runs, so EINTR alone leads to
    // another try.
    do {
        ended = waitpid(process, &status, 0);
    } while (ended < 0 && errno == EINTR);
    // The exit status means something only after a normal exit; a program killed by a signal
    // counts as failed.
    return ended == process && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool is_web_address(std::u16string_view address)
{
    // substr() stops at the end of the text, so an address shorter than the scheme simply compares
    // unequal.
    const auto has_scheme = [address](std::u16string_view scheme) {
        return equal_ignoring_case(address.substr(0, scheme.size()), scheme);
    };
    return (has_scheme(u"http://") || has_scheme(u"https://")) &&
           std::ranges::none_of(address, [](char16_t c) { return c <= u' '; });
}

} // namespace

bool spawn(const std::vector<std::string>& command, std::function<void(bool)> on_end)
{
    // The additional element stays null and ends the list, as posix_spawnp() requires. The others
    // point into the strings of `command`, which must hold at least the program's name.
    std::vector<char*> arguments(command.size() + 1);
    std::ranges::transform(command, arguments.begin(),
                           [](const std::string& word) { return const_cast<char*>(word.c_str()); });

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_RDWR, 0);

    // Signals that this process ignores would stay ignored in the other one.
    sigset_t all_signals;
    sigfillset(&all_signals);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &all_signals);
    // In a session of its own the program has no controlling terminal, so Ctrl+C in ours doesn't
    // reach it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);

    pid_t id = 0;
    const int error =
        posix_spawnp(&id, arguments.front(), &files, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        report("cannot start " + command.front() + ": " + std::generic_category().message(error));
        return false;
    }
    // Without a waitpid() the ended program would remain a zombie. `on_end` is called only from
    // here, so never for a program that didn't start.
    std::thread([id, on_end = std::move(on_end)] { on_end(await_success(id)); }).detach();
    return true;
}

bool MailComposeMessage(const MailComposeFields& mail)
{
    const auto attachment = host_path(mail.attachment);
    if (!attachment)
        return false;

    std::vector<std::string> command{"xdg-email", "--attach", *attachment};
    if (!mail.subject.empty())
        command.insert(command.end(), {"--subject", to_utf8(mail.subject)});
    if (!mail.body.empty())
        command.insert(command.end(), {"--body", to_utf8(mail.body)});
    if (!mail.to.empty())
        command.push_back("mailto:" + to_utf8(mail.to));
    return launch(command);
}

bool open_in_browser(std::u16string_view address)
{
    // For blanks alone, find_last_not_of() gives npos, and adding 1 wraps to 0: the result is
    // empty and is refused below. Leading blanks stay, and fail the scheme test.
    const std::u16string_view trimmed = address.substr(0, address.find_last_not_of(u" \t") + 1);
    if (is_web_address(trimmed))
        return launch({"xdg-open", to_utf8(trimmed)});
    report("only http and https addresses are opened");
    return false;
}

} // namespace platform
