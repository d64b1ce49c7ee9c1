#pragma once

#include "base/nocopy.h"
#include "platform/windows/window.h"

namespace skinner {

/// Listens to the messages of a window. Any number may listen to one window, and they may come and
/// go in any order, also while a message is being handled. UI thread only.
class ControlSubclass : liba::Nocopy {
public:
    virtual ~ControlSubclass() { detach(); }

    void attach(platform::WindowHandle window);
    /// Happens by itself when the window is destroyed.
    void detach();
    /// `no_window` while detached.
    [[nodiscard]] platform::WindowHandle window() const { return window_; }

protected:
    /// Every listener gets every message, the one attached last first. Clearing `pass_on` keeps the
    /// message from the window's own procedure; the window then answers with the result of the
    /// earliest attached listener that did so.
    virtual int on_message(const platform::Message& /*message*/, bool& /*pass_on*/) { return 0; }

private:
    static int subclass_window_proc(const platform::Message& message);

    platform::WindowHandle window_ = platform::no_window;
};

} // namespace skinner
