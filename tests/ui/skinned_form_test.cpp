#include "platform/windows/message_loop.h"
#include "support/handheld.h"
#include "support/process.h"
#include "support/recording_form.h"
#include "ui/controls/buttons/control_button.h"
#include "ui/menus/control_menu_main.h"
#include "ui/menus/menu_main_button.h"
#include "ui/system/edition.h"

#include <gmock/gmock.h>

// All layers together: a compiled skin, real controls, the menus and the device's screen.

namespace {

using namespace skinner;
using namespace test;
using platform::VirtualKey;
using testing::ElementsAre;

constexpr std::string_view skin = R"(
    <screen size="240, 320"/>
    <style name="Button" Size="60, 24" Action="BUTTON_NO_MENU" Normal.picture="red"
           Normal.font="8 1 0 0 Tahoma" Normal.color="#ffffff"/>
    <form name="Main" Size="200, 200" StartPosition="3" Background="white">
      <control name="menu"/>
      <control name="first" like="Button" Position="10, 10" Text="First"/>
      <control name="second" like="Button" Position="130, 10" AnchorX="MAX_SIDE" Text="Second"/>
    </form>
    <form name="Dialog" Size="120, 80" StartPosition="2" Background="yellow">
      <control name="menu"/>
      <control name="yes" like="Button" class="Auto.Button" Position="30, 40" Text="Yes"
               Normal.picture="blue"/>
    </form>)";

/// Two buttons, and a menu whose entry "Ask" runs a dialog.
class MainForm : public RecordingForm {
public:
    explicit MainForm(Properties& properties)
        : RecordingForm(properties)
    {
        fill_menu = [](MenuItem& item) {
            item.sub_items.append({u"Ask", u"Ask"});
            item.sub_items.append({u"Other", u"Other"});
        };
        on_event = [this](const std::string& event) {
            if (event == "command Ask")
                ask();
        };
    }

    ControlMenuMain menu{*this, u"menu"};
    MenuMainSubMenu sub_menu{*this, u"Menu", u"Menu", 0, menu_group::menu};
    ControlButton first{*this, u"first"};
    ControlButton second{*this, u"second"};

private:
    void ask()
    {
        RecordingForm dialog(get_properties(), u"Dialog", this);
        const ControlMenuMain dialog_menu(dialog, u"menu");
        dialog.on_event = [&](const std::string& event) {
            note("dialog " + event);
            dialog.close();
        };
        dialog.do_modal();
    }
};

using Variant = std::tuple<std::string, int, Packing>;

struct SkinnedFormTest : testing::TestWithParam<Variant> {
    const int scale = std::get<int>(GetParam());
    Handheld handheld{std::get<std::string>(GetParam()), scale == 1 ? "240x320" : "480x640"};
    MainForm form{handheld.load_skin(skin, std::get<Packing>(GetParam()))};
};

TEST_P(SkinnedFormTest, PaintsTakesInputAndRunsADialogFromItsMenu)
{
    handheld.run({
        [&] { form.do_modal(); },
        [&] {
            EXPECT_EQ(platform::GetWindowRect(form.window()), work_area());
            EXPECT_EQ(handheld.color_at(Point{10, 10} * scale), red);
            EXPECT_EQ(handheld.color_at(Point{9, 10} * scale), platform::white);
            EXPECT_EQ(handheld.color_at(Point{229, 10} * scale), red);
            EXPECT_EQ(handheld.color_at(Point{230, 10} * scale), platform::white);
            handheld.press(VirtualKey::Down);
            handheld.press(VirtualKey::Return);
            handheld.tap(Point{20, 20} * scale);
        },
        [&] { handheld.choose(u"Menu"); },
        [&] { handheld.choose(u"Ask"); },
        [&] {
            EXPECT_NE(Form::modal_form(), &form);
            EXPECT_EQ(handheld.color_at({0, 0}), yellow);
            EXPECT_EQ(handheld.color_at(Point{30, 40} * scale), blue);
            handheld.tap(form.first);
            handheld.press(VirtualKey::Return);
        },
        [&] {
            EXPECT_EQ(handheld.color_at(form.rect().center()), platform::white);
            handheld.press(VirtualKey::Return);
        },
        [&] { form.close(); },
    });
    EXPECT_THAT(form.take_events(), ElementsAre("click second", "click first", "command Ask",
                                                "dialog click yes", "click first"));
}

std::string name_of(const testing::TestParamInfo<Variant>& variant)
{
    const auto& [model, scale, packing] = variant.param;
    return model + "_x" + std::to_string(scale) + (packing == Packing::Zip ? "_zip" : "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryModel, SkinnedFormTest,
    testing::Combine(testing::Values("pocketpc", "pocketpc2003", "smartphone", "smartphone2003"),
                     testing::Values(1, 2), testing::Values(Packing::Plain, Packing::Zip)),
    name_of);

} // namespace
