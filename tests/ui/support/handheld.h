#pragma once

#include "base/application.h"
#include "platform/windows/input.h"
#include "support/scratch_device.h"
#include "ui/form.h"
#include "ui/skin/properties.h"

#include <functional>
#include <ostream>
#include <vector>

namespace platform {

void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(const Color& color, std::ostream* out);

} // namespace platform

namespace test {

// Every skin has a plain picture of each of these names, and of "black" and "white".
inline constexpr platform::Color red = platform::Color::rgb(0xFF0000);
inline constexpr platform::Color green = platform::Color::rgb(0x00FF00);
inline constexpr platform::Color blue = platform::Color::rgb(0x0000FF);
inline constexpr platform::Color yellow = platform::Color::rgb(0xFFFF00);

enum class Packing { Plain, Zip };

/// A running device with a skin, and the hands and eyes of its user.
///
///     Handheld handheld("smartphone");
///     RecordingForm form(handheld.load_skin(R"(
///         <form name="Main" Size="100, 100" StartPosition="3" Background="white">
///           <control name="button" Position="10, 10" Size="40, 20" Normal.picture="red"/>
///         </form>)"));
///     ControlButton button(form, u"button");
///     handheld.tap(button);
///
/// Without a "StartPosition", the top of a form lies under the title bar and takes no taps.
///
/// An action returns once the device has dealt with it and painted. To open a menu or a dialog and
/// go on inside it, give the actions to `run`.
class Handheld {
public:
    /// The values of QUILLORY_MODEL and QUILLORY_SCREEN; `more` are further variables.
    explicit Handheld(const std::string& model = "pocketpc", const std::string& screen = "240x320",
                      Variables more = {});

    [[nodiscard]] ScratchDevice& device() { return device_; }
    [[nodiscard]] skinner::Properties& properties() { return properties_; }

    /// Compiles the content of a `<skin>` element and loads it; forms that exist reload.
    skinner::Properties& load_skin(std::string_view content, Packing packing = Packing::Plain);
    /// Puts an image file beside the skins that are loaded from now on.
    void add_image(const std::string& name, const platform::Bitmap& image);

    /// Takes each step once the device is at rest, in whichever loop is then the innermost. An
    /// action inside a step takes effect after that step. The test fails if a menu or a dialog is
    /// still open at the end.
    void run(const std::vector<std::function<void()>>& steps);
    /// Lets the device deal with all that is waiting.
    void settle() { run({}); }
    /// Keeps the device going, timers included, until `condition` holds. False if it never does.
    [[nodiscard]] bool run_until(const std::function<bool()>& condition);

    /// Points are in the client coordinates of the form in front. A control stands for its centre.
    void tap(platform::Point point);
    void tap(const skinner::Control& control);
    void double_tap(platform::Point point);
    void hold(platform::Point point);
    void drag(platform::Point from, platform::Point to);
    void stylus_down(platform::Point point);
    void stylus_move(platform::Point point);
    void stylus_up(platform::Point point);

    void press(platform::VirtualKey key, platform::Modifiers modifiers = {});
    void key_down(platform::VirtualKey key);
    void key_up(platform::VirtualKey key);
    void type(std::u16string_view text);
    /// The entry of the open menu, else of the bar. The test fails if there is none.
    void choose(std::u16string_view caption);

    [[nodiscard]] platform::Color color_at(platform::Point point);
    /// What the screen shows of `area`.
    [[nodiscard]] platform::Bitmap frame(const platform::Rect& area);

private:
    void act(const std::function<void()>& action);
    void nested(const std::function<void()>& work);
    [[nodiscard]] std::filesystem::path skin_folder() const;

    ScratchDevice device_;
    os::Application application_{u"Quillory"};
    skinner::Properties properties_;
    int depth_ = 0; ///< Steps and message handlers under way.
};

} // namespace test
