#pragma once

#include "support/recording_form.h"

namespace test {

/// A control that fills its rectangle with one colour and notes its input in a shared list, such as
/// "a down 10,20". It clicks on a release and on Return.
class Probe : public skinner::Control {
public:
    using Point = skinner::Point;
    using KeyCode = skinner::KeyCode;

    Probe(skinner::Container& parent, std::u16string_view name, Events& events,
          skinner::ControlMode mode = skinner::ControlMode::Member)
        : Control(parent, name, mode)
        , events_(events)
    {}

    skinner::Color color = get_color(u"Fill");
    std::vector<skinner::Rect> painted; ///< The clip of each paint.
    bool takes_text = false;
    /// Called with each event, without the name, once it is noted. It may destroy anything.
    std::function<void(const std::string&)> on_event;

    void paint(skinner::Canvas& canvas, const skinner::Rect& clip) override
    {
        painted.push_back(clip);
        canvas.fill_rect(rect(), color);
        Control::paint(canvas, clip);
    }

    void on_pointer_down(Point point, bool twice) override { note("down", point, twice); }
    void on_pointer_up(Point point, bool twice) override
    {
        if (note("up", point, twice) && hit_test(point))
            on_click(*this, {twice, point});
    }
    void on_middle_up(Point point, bool twice) override { note("middle up", point, twice); }
    void on_context_down(Point point, bool twice) override { note("context down", point, twice); }
    void on_context_up(Point point, bool twice) override { note("context up", point, twice); }
    void on_timer() override { note("timer"); }

    bool on_text(std::u16string_view text) override
    {
        return note("text " + platform::to_utf8(text)) && takes_text;
    }
    bool on_key_down(KeyCode key) override
    {
        if (note("key " + std::to_string(static_cast<int>(key))) && key == KeyCode::Return)
            on_click(*this, {});
        return key == KeyCode::Return;
    }

private:
    /// False when the handler has destroyed the probe.
    bool note(const std::string& event)
    {
        const auto alive = watch();
        events_.push_back(platform::to_utf8(name()) + " " + event);
        if (const auto handler = on_event)
            handler(event);
        return static_cast<bool>(alive);
    }
    bool note(const std::string& event, Point point, bool twice)
    {
        return note(event + " " + std::to_string(point.x) + "," + std::to_string(point.y) +
                    (twice ? " double" : ""));
    }

    Events& events_;
};

} // namespace test
