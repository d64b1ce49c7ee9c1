#pragma once

#include "platform/device/wake_up.h"
#include "platform/display/system_cursor.h"
#include "platform/drawing/bitmap.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class X11Window;

enum class Presence { Hidden, Iconic, Shown };

/// The device's window on the desktop. A thread of its own talks to the X server, so the window
/// stays alive while the device is busy, and the device while the server is. It feeds the mouse and
/// the keyboard to the device, and switches the device off when the window is closed or the server
/// is lost.
class Display {
public:
    /// The window starts hidden. Without an X server, ends the process with one line.
    /// `on_restored` is called, on the display's thread, when the window leaves the task bar.
    Display(std::u16string_view title, Size size, std::function<void()> on_restored);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// Whether this process has ever lost its X server.
    [[nodiscard]] static bool was_lost();

    void draw(const Bitmap& frame, const Rect& area);

    /// With `to_front`, a window that is shown also asks for the keyboard.
    void set_presence(Presence presence, bool to_front);
    void set_cursor(SystemCursor cursor);
    void set_icon(const Bitmap& icon);
    void keep_awake();

    void set_clipboard_text(std::u16string_view text);
    [[nodiscard]] std::optional<std::u16string> clipboard_text();

private:
    using Task = std::function<void(X11Window&)>;

    void post(Task task);
    void run(std::unique_ptr<X11Window> window);
    void catch_up(X11Window& window);

    Presence presence_ = Presence::Hidden;
    std::chrono::steady_clock::time_point awake_until_;

    std::mutex mutex_;
    Bitmap frame_;
    Rect changed_;
    std::vector<Task> tasks_;

    WakeUp wake_up_;
    std::atomic<bool> is_closing_ = false;
    std::thread thread_;
};

} // namespace platform
