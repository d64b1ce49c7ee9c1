/*
 * Sets up a scratch device, loads skins into it and plays its user, with taps, keys, menu choices
 * and looks at the screen. The input methods go through act, which does the action at once inside
 * a step or a message handler and otherwise passes it to run. There, steps are queued as idle work
 * and messages are pumped until the last step is over. depth_ tells the two situations apart.
 * Reading the screen settles the device first, so that waiting paints are done.
 */
#include "support/handheld.h"

#include "platform/drawing/image_codec.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/screen.h"
#include "platform/windows/shell_hooks.h"
#include "skin_compiler/skin_compiler.h"
#include "support/process.h"
#include "ui/system/edition.h"

#include <gtest/gtest.h>

namespace platform {

// GoogleTest finds these functions through the namespace of the type they print, so they have to
// be in platform.
void PrintTo(const Point& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const Size& size, std::ostream* out)
{
    *out << size.width << 'x' << size.height;
}

void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << testing::PrintToString(rect.size()) << " at " << testing::PrintToString(rect.origin());
}

// The plus signs turn the channels into ints; as bytes they would be printed as characters.
void PrintTo(const Color& color, std::ostream* out)
{
    *out << "rgb(" << +color.red << ", " << +color.green << ", " << +color.blue << ')';
}

} // namespace platform

namespace test {
namespace {

using platform::Point;

const std::map<std::string, platform::Color> plain_pictures{
    {"red", red},       {"green", green},           {"blue", blue},
    {"yellow", yellow}, {"black", platform::black}, {"white", platform::white},
};

/// A BMP file of 4 x 4 pixels, since an archive can't hold a PNG.
std::string plain_bmp(platform::Color color)
{
    std::string file = "BM";
    // The 13 fields and "BM" make the 54 bytes where the pixels start. The file has 54 + 48 = 102
    // bytes, and 1 | 24 << 16 packs two 16-bit fields: one plane, 24 bits a pixel.
    for (const int field : {102, 0, 54, 40, 4, 4, 1 | 24 << 16, 0, 48, 0, 0, 0, 0}) {
        for (int shift = 0; shift < 32; shift += 8)
            file += static_cast<char>(field >> shift);
    }
    // BMP stores blue first. A row takes 4 * 3 = 12 bytes, a multiple of 4, and so needs no
    // padding.
    for (int pixel = 0; pixel < 16; ++pixel)
        file.append({char(color.blue), char(color.green), char(color.red)});
    return file;
}

Variables with_model(Variables variables, const std::string& model, const std::string& screen)
{
    // Set last, so the model and the screen win over entries of the same name in `variables`.
    variables["QUILLORY_MODEL"] = model;
    variables["QUILLORY_SCREEN"] = screen;
    return variables;
}

Point on_screen(Point point)
{
    // Asks for the window in front at the time of the call. The input methods therefore call this
    // inside their action, not before it is queued.
    return platform::ClientToScreen(platform::GetForegroundWindow(), point);
}

} // namespace

Handheld::Handheld(const std::string& model, const std::string& screen, Variables more)
    : device_(with_model(std::move(more), model, screen))
{
    std::filesystem::create_directories(skin_folder());
}

std::filesystem::path Handheld::skin_folder() const
{
    return device_.path("Program Files/Quillory/skins");
}

skinner::Properties& Handheld::load_skin(std::string_view content, Packing packing)
{
    // For an archive, the loose files stay outside the device, so that the skin can't find them
    // beside it.
    const auto folder = packing == Packing::Zip ? device_.outside("unpacked") : skin_folder();
    std::string source = "<skin>";
    for (const auto& [name, color] : plain_pictures) {
        source += "<picture name='" + name + "' size='4, 4'/>";
        write_file(folder / (name + ".bmp"), plain_bmp(color));
    }
    const auto skin = skin_compiler::compile(source.append(content).append("</skin>"));
    EXPECT_EQ(skin.mistakes, "");
    // An earlier load may have left a file here, and zip would try to add to it instead of
    // starting afresh. It's no error if there is none.
    std::filesystem::remove(skin_folder() / "test.skin");
    write_file(folder / "test.skin", skin.image);

    if (packing == Packing::Zip) {
        // -0 stores without compressing, -j drops the folder names, and -r takes in the whole
        // folder.
        const Outcome zip = test::run({"zip", "-0jr", skin_folder() / "test.skin", folder});
        EXPECT_EQ(zip.status, 0) << zip.output;
    }
    properties_.set_skin(u"%app_path%/skins/test.skin", skinner::screen_size());
    EXPECT_TRUE(properties_.is_valid());
    return properties_;
}

void Handheld::add_image(const std::string& name, const platform::Bitmap& image)
{
    EXPECT_TRUE(platform::write_png(image, skin_folder() / (name + ".png")));
}

void Handheld::nested(const std::function<void()>& work)
{
    // Anything called from `work` sees a depth above 0, also when `work` opens a dialog with a
    // loop of its own.
    ++depth_;
    work();
    --depth_;
}

void Handheld::run(const std::vector<std::function<void()>>& steps)
{
    // Inside a step, an empty script returns at once, so color_at and frame can be used there.
    // Waiting for the queue would mean waiting for the very step that is running.
    if (depth_ > 0) {
        EXPECT_TRUE(steps.empty()) << "Scripts don't nest";
        return;
    }
    for (const auto& step : steps)
        platform::when_idle([this, step] { nested(step); });
    bool done = false;
    // Queued behind the steps. A depth above 0 here means that some step or handler hasn't
    // returned yet, so its inner loop is still running; switching off gets the test out of it.
    platform::when_idle([this, &done] {
        done = true;
        if (depth_ > 0) {
            ADD_FAILURE() << "A menu or a dialog is still open";
            platform::switch_off();
        }
    });
    // Not until the queue is empty: on a busy machine, a quick timer is always due.
    while (!done && !platform::is_switched_off()) {
        if (const auto message = platform::PeekMessage())
            nested([&] { skinner::filter_message(*message); });
    }
}

bool Handheld::run_until(const std::function<bool()>& condition)
{
    // Works from outside a step; within one, settle() would return without handling a message.
    return eventually([&] {
        settle();
        return condition();
    });
}

void Handheld::act(const std::function<void()>& action)
{
    // Within a step this only puts the input in, and its effects follow once the step is over.
    if (depth_ > 0)
        action();
    else
        run({action});
}

void Handheld::tap(Point point)
{
    act([point] { platform::tap(on_screen(point)); });
}

void Handheld::tap(const skinner::Control& control)
{
    act([&] {
        // Uses the window of the control's own form, not the one in front, so a test can also tap
        // a form behind a dialog.
        platform::tap(
            platform::ClientToScreen(control.get_form().window(), control.rect().center()));
    });
}

void Handheld::double_tap(Point point)
{
    act([point] { platform::double_tap(on_screen(point)); });
}

void Handheld::hold(Point point)
{
    act([point] { platform::hold(on_screen(point)); });
}

void Handheld::drag(Point from, Point to)
{
    act([from, to] { platform::drag(on_screen(from), on_screen(to)); });
}

void Handheld::stylus_down(Point point)
{
    act([point] { platform::stylus_down(on_screen(point), platform::Press::Tap); });
}

void Handheld::stylus_move(Point point)
{
    act([point] { platform::stylus_move(on_screen(point)); });
}

void Handheld::stylus_up(Point point)
{
    act([point] { platform::stylus_up(on_screen(point)); });
}

void Handheld::press(platform::VirtualKey key, platform::Modifiers modifiers)
{
    act([key, modifiers] { platform::press_key(key, modifiers); });
}

void Handheld::key_down(platform::VirtualKey key)
{
    act([key] { platform::key_down(key); });
}

void Handheld::key_up(platform::VirtualKey key)
{
    act([key] { platform::key_up(key); });
}

void Handheld::type(std::u16string_view text)
{
    act([text] { platform::type_text(text); });
}

void Handheld::choose(std::u16string_view caption)
{
    act([caption] {
        EXPECT_TRUE(platform::shell_hooks().choose(caption)) << testing::PrintToString(caption);
    });
}

platform::Color Handheld::color_at(Point point)
{
    // Takes a frame of one pixel, whose single point is 0, 0.
    return platform::Color::rgb(frame(platform::Rect::at(point, {1, 1})).at({}));
}

platform::Bitmap Handheld::frame(const platform::Rect& area)
{
    settle();
    platform::Bitmap part(area.size());
    // Copies from the picture of the whole screen, so whatever covers the form is seen too.
    platform::BitBlt(platform::DeviceContext(part), part.bounds(), platform::screenshot(),
                     on_screen(area.origin()));
    return part;
}

} // namespace test
