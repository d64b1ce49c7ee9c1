/*
 * Runs an X11 window on a thread of its own and feeds it from others. draw() copies pixels into
 * frame_ and post() queues tasks, both under mutex_, and then they ring wake_up_. On that thread
 * run() lets catch_up() take over the pixels and tasks, handles the window's events and sleeps
 * again. When the connection is lost the loop ends, and tasks posted after that are not run.
 */
#include "platform/display/display.h"

#include "platform/device/device.h"
#include "platform/drawing/device_context.h"
#include "platform/text/unicode.h"
#include "platform/windows/message_loop.h"

#include <future>
#include <utility>

// Last, because of its macros.
#include "platform/display/x11_window.h"

namespace platform {
namespace {

constexpr std::chrono::seconds keep_awake_interval{10};
/// Paste waits on the window's thread. The desktop's clipboard owners answer within milliseconds,
/// a refused UTF-8 request and the Latin-1 one after it too; one that is slower than this is taken
/// for one that has hung, and nothing is pasted.
constexpr std::chrono::milliseconds clipboard_patience{250};

// Shared by all displays; once set, it is not cleared.
std::atomic<bool> has_lost_server = false;

} // namespace

// The window is made on the calling thread, before the new one starts, and from then on belongs to
// run().
Display::Display(std::u16string_view title, Size size, std::function<void()> on_restored)
    : frame_(size)
    , thread_(&Display::run, this,
              std::make_unique<X11Window>(to_utf8(title), size, std::move(on_restored)))
{}

Display::~Display()
{
    // Must come before the ring: otherwise the thread could wake, find the flag unset and go back
    // to sleep, and join() would wait on it.
    is_closing_ = true;
    wake_up_.ring();
    thread_.join();
}

bool Display::was_lost()
{
    return has_lost_server;
}

void Display::draw(const Bitmap& frame, const Rect& area)
{
    const std::lock_guard lock(mutex_);
    BitBlt(DeviceContext(frame_), area, frame, area.origin());
    changed_ = changed_.united(area);
    wake_up_.ring();
}

void Display::set_presence(Presence presence, bool to_front)
{
    // An unchanged presence is posted again only to bring a shown window to the front.
    if (std::exchange(presence_, presence) != presence || (to_front && presence == Presence::Shown))
        post([presence](X11Window& window) { window.set_presence(presence); });
}

void Display::set_cursor(SystemCursor cursor)
{
    post([cursor](X11Window& window) { window.set_cursor(cursor); });
}

void Display::set_icon(const Bitmap& icon)
{
    post([icon](X11Window& window) { window.set_icon(icon); });
}

void Display::keep_awake()
{
    const auto now = std::chrono::steady_clock::now();
    // After a post at 0 s, a call at 4 s does nothing and one at 10 s posts again.
    if (now < awake_until_)
        return;
    awake_until_ = now + keep_awake_interval;
    post([](X11Window& window) { window.reset_idle_time(); });
}

void Display::set_clipboard_text(std::u16string_view text)
{
    post([utf8 = to_utf8(text)](X11Window& window) { window.clipboard().offer(utf8); });
}

std::optional<std::u16string> Display::clipboard_text()
{
    // Shared with the callback, so that an answer after the patience has run out still finds a
    // promise to fill. The copy held here keeps the promise from being broken during the wait, so
    // a dropped request ends in the timeout and not in an exception.
    const auto answer = std::make_shared<std::promise<std::optional<std::u16string>>>();
    auto text = answer->get_future();
    post([answer](X11Window& window) {
        window.clipboard().ask([answer](auto received) { answer->set_value(std::move(received)); });
    });
    if (text.wait_for(clipboard_patience) != std::future_status::ready)
        return std::nullopt;
    return text.get();
}

void Display::post(Task task)
{
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    wake_up_.ring();
}

void Display::run(std::unique_ptr<X11Window> window)
{
    while (!is_closing_) {
        catch_up(*window);
        window->handle_events();
        if (window->connection().is_lost()) {
            report("the connection to the X server was lost");
            has_lost_server = true;
            switch_off();
            return;
        }
        // There is no deadline: a ring or input from the X server ends this. A ring since the last
        // sleep ends it at once, so work posted during the two calls above doesn't wait.
        wake_up_.sleep({}, window->connection().descriptor());
    }
}

void Display::catch_up(X11Window& window)
{
    std::unique_lock lock(mutex_);
    const Rect changed = std::exchange(changed_, {});
    BitBlt(DeviceContext(window.picture()), changed, frame_, changed.origin());
    const std::vector<Task> tasks = std::exchange(tasks_, {});
    // The pixels and tasks are now this thread's own, so draw() and post() needn't wait while the
    // window is painted and the tasks run.
    lock.unlock();

    window.show_picture(changed);
    for (const Task& task : tasks)
        task(window);
}

} // namespace platform
