#pragma once

#include "platform/drawing/device_context.h"
#include "platform/messages/message.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// These calls need a WindowSystem and belong to its thread, unless they say otherwise. Given a
// window that does not exist, they do nothing and answer with nothing. Windows have no frames: the
// client area is the whole window.

namespace platform {

/// May create and destroy any window, its own too, and may run a message loop.
using WindowProcedure = std::function<int(const Message&)>;

/// Destroys the window on Close and answers 0 to everything.
int DefWindowProc(const Message& message);

struct WindowClass {
    std::u16string name;
    WindowProcedure procedure = DefWindowProc;
    bool double_clicks = false; ///< Whether its windows get LButtonDoubleClick.
};

/// Each layer lies over all windows of the one before it. Only Normal windows become active.
enum class Layer { Backdrop, Normal, Topmost };

struct WindowOptions {
    std::u16string text;
    /// On the screen, or within a child's parent. Without one, the window fills the work area.
    std::optional<Rect> rect;
    /// The owner, which a window stays in front of and is destroyed with; or a child's parent.
    WindowHandle parent = no_window;
    bool is_child = false;
    bool is_visible = false;
    bool has_system_menu = false; ///< Whether the title bar offers to close it.
    Layer layer = Layer::Normal;
    /// What lies beneath is painted first, every time, so that the window may leave it showing.
    bool is_translucent = false;
};

/// A visible top-level window of the Normal layer becomes the foreground window.
WindowHandle CreateWindow(const WindowClass& window_class, const WindowOptions& options = {});

/// Sends Destroy, and takes the window's children, owned windows, timers and messages with it.
void DestroyWindow(WindowHandle window);

[[nodiscard]] bool IsWindow(WindowHandle window);
[[nodiscard]] std::u16string GetClassName(WindowHandle window);

/// The parent of a child, or the owner of a top-level window.
[[nodiscard]] WindowHandle GetParent(WindowHandle window);

/// The options the window was made with, brought up to date.
[[nodiscard]] WindowOptions GetWindowOptions(WindowHandle window);

/// The top-level windows, hidden ones too, from front to back.
[[nodiscard]] std::vector<WindowHandle> EnumWindows();

/// Subclasses the window. Returns the procedure it had.
WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure);

void SetWindowText(WindowHandle window, std::u16string_view text);
[[nodiscard]] std::u16string GetWindowText(WindowHandle window);

/// Showing activates as CreateWindow does. Hiding the foreground window activates the next one.
void ShowWindow(WindowHandle window, bool show);
[[nodiscard]] bool IsWindowVisible(WindowHandle window);

/// Puts a top-level window and those it owns out of sight, and the desktop's window into the task
/// bar if no other is left. They still count as visible. They return with SetForegroundWindow, or
/// when the user restores the desktop's window, taps or presses a key.
void MinimizeWindow(WindowHandle window);

/// A disabled window and its children get neither taps nor keys.
void EnableWindow(WindowHandle window, bool enable);
[[nodiscard]] bool IsWindowEnabled(WindowHandle window);

/// `rect` is as in WindowOptions. Sends Size if the size changes or the window was never told it.
void MoveWindow(WindowHandle window, const Rect& rect);

/// On the screen.
[[nodiscard]] Rect GetWindowRect(WindowHandle window);
[[nodiscard]] Rect GetClientRect(WindowHandle window);
[[nodiscard]] Point ClientToScreen(WindowHandle window, Point point);

/// Brings a visible window to the front of its layer and, in the Normal layer, activates it. The
/// focus goes to the window itself, unless it gives it to a child while it handles Activate.
void SetForegroundWindow(WindowHandle window);
[[nodiscard]] WindowHandle GetForegroundWindow();

/// Keys go to the focus window. Only the foreground window and its children can have the focus.
void SetFocus(WindowHandle window);
[[nodiscard]] WindowHandle GetFocus();

/// All stylus messages go to the capturing window. It gets CaptureChanged when that ends.
void SetCapture(WindowHandle window);
void ReleaseCapture();
[[nodiscard]] WindowHandle GetCapture();

/// Asks for Paint, which is sent when no other message waits. `area` is in window coordinates.
void InvalidateRect(WindowHandle window, const Rect& area);
void InvalidateRect(WindowHandle window);

/// For use while handling Paint: the screen in the window's coordinates, clipped to the part that
/// the window must now cover. At any other time the clip is empty.
[[nodiscard]] DeviceContext BeginPaint(WindowHandle window);

/// Calls the procedure of `message.window` and returns its answer.
int SendMessage(const Message& message);

/// Queues the message for `message.window`. Any thread may call. False without a window system.
bool PostMessage(Message message);

/// Starts, or starts anew, a repeating timer. Its messages come when no others wait, and those
/// that were missed are not made up for.
void SetTimer(WindowHandle window, int id, std::chrono::milliseconds interval);
void KillTimer(WindowHandle window, int id);

/// For tests: the timers' time stands still while this lives, but for what `advance` adds, so that
/// a timer's messages can be counted. It must not outlive the window system.
class HeldTimerClock {
public:
    HeldTimerClock();
    HeldTimerClock(const HeldTimerClock&) = delete;
    HeldTimerClock& operator=(const HeldTimerClock&) = delete;
    ~HeldTimerClock();

    /// The timers that fall due meanwhile come as usual, each once at most.
    void advance(std::chrono::milliseconds time);
};

} // namespace platform
