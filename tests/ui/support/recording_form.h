#pragma once

#include "platform/text/unicode.h"
#include "ui/form.h"

#include <functional>
#include <utility>

namespace test {

/// Lines that tell what happened, the earliest first.
using Events = std::vector<std::string>;

/// An active form that notes the events that climb to it, such as "click btnOk" or "command Play".
class RecordingForm : public skinner::Form {
public:
    using Control = skinner::Control;

    explicit RecordingForm(skinner::Properties& properties, std::u16string_view name = u"Main",
                           Form* parent = nullptr)
        : Form(parent, properties, name)
    {
        set_active(true);
    }

    /// The events since the last call.
    Events take_events() { return std::exchange(events_, {}); }

    /// Called with each event, once it is noted. It may destroy the form.
    std::function<void(const std::string&)> on_event;
    std::function<void(skinner::MenuItem&)> fill_menu;

    void on_click(Control& sender, const skinner::ClickEvent&) override { note("click", sender); }
    void on_command(const skinner::NamedCommand& command) override
    {
        note("command " + platform::to_utf8(command));
    }
    void on_scroll_changed(Control& sender) override { note("scroll_changed", sender); }
    void on_progress_request(Control& sender, double) override { note("progress_request", sender); }
    void on_progress_changed(Control& sender) override { note("progress_changed", sender); }
    void on_text_changed(Control& sender) override { note("text_changed", sender); }
    void on_selection_changed(Control& sender) override { note("selection_changed", sender); }
    void build_menu(skinner::MenuItem& item) override
    {
        if (fill_menu)
            fill_menu(item);
    }

protected:
    void note(const std::string& event)
    {
        events_.push_back(event);
        if (const auto handler = on_event)
            handler(event);
    }
    void note(const std::string& event, const Control& sender)
    {
        note(event + " " + platform::to_utf8(sender.name()));
    }

private:
    Events events_;
};

} // namespace test
