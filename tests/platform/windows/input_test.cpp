#include "probe.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using UserInput = Probe;

TEST_F(UserInput, TheStylusReachesTheEnabledWindowUnderItOrTheCapture)
{
    const WindowHandle form = open("form", {});
    const WindowHandle dialog = open("dialog", {.rect = middle, .parent = form});
    EnableWindow(form, false);
    heard();

    tap({10, 10});
    tap({60, 70});
    EXPECT_THAT(heard(), ElementsAre("dialog down 10,20", "dialog up 10,20"));

    SetCapture(dialog);
    drag({60, 60}, {10, 10});
    EXPECT_THAT(heard(), ElementsAre("dialog down 10,10", "dialog up -40,-40"));
    EnableWindow(dialog, false);
    EXPECT_THAT(heard(), ElementsAre("dialog uncapture"));
}

TEST_F(UserInput, OnlyASecondTapOnTheSameSpotIsADoubleTap)
{
    open("form", {});
    heard();
    const auto presses = [this] {
        auto all = heard();
        std::erase_if(all, [](const std::string& line) { return line.starts_with("form up"); });
        return all;
    };

    double_tap({5, 5});
    stylus_down({5, 5}, Press::SecondTap);
    stylus_down({90, 5}, Press::SecondTap);
    tap({90, 5});
    EXPECT_THAT(presses(), ElementsAre("form down 5,5", "form double 5,5", "form down 5,5",
                                       "form down 90,5", "form down 90,5"));
}

TEST_F(UserInput, TapAndHoldIsToldFromATapAndADrag)
{
    std::vector<bool> holds;
    open("form", {}, white, [&](const Message& message) {
        if (message.id == MessageId::LButtonDown)
            holds.push_back(SHRecognizeGesture());
    });
    heard();

    tap({5, 5});
    hold({25, 5});
    EXPECT_THAT(heard(), ElementsAre("form down 5,5", "form up 5,5", "form down 25,5"));

    stylus_down({45, 5});
    stylus_move({65, 5});
    run_until_idle();
    stylus_up({65, 5});

    stylus_down({85, 5});
    stylus_move({86, 6});
    heard();
    stylus_up({86, 6});
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_THAT(holds, ElementsAre(false, true, false, true));
}

TEST_F(UserInput, KeysGoToTheFocusUnlessTheShellTakesThem)
{
    std::vector<bool> with_control;
    const WindowHandle form = open("form", {}, white, [&](const Message& message) {
        if (message.id == MessageId::KeyDown)
            with_control.push_back(GetKeyState(VirtualKey::Control));
    });
    heard();
    shell_hooks().on_key = [](const Message& message) { return message.key == VirtualKey::Z; };

    press_key(VirtualKey::Left, {.control = true});
    type_text(u"az%😀");
    EXPECT_THAT(heard(), ElementsAre("form key 37", "form key 65", "form char a", "form key 0",
                                     "form char %", "form text 😀"));
    EXPECT_THAT(with_control, ElementsAre(true, false, false));

    EnableWindow(form, false);
    type_text(u"a");
    EXPECT_THAT(heard(), IsEmpty());
}

} // namespace
} // namespace platform
