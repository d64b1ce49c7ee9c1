#include "platform/shell/work_area.h"

#include "platform/device/device.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

/// The screens that the system is drawn for at scale 1. One that is two to four times as large
/// shows the same, bars and menus as well as forms, at that scale.
constexpr std::array base_screens{Size{240, 320}, Size{320, 240}, Size{240, 240}, Size{176, 220}};
constexpr int largest_scale = 4;

/// A Smartphone's bars are the system's own height for each width that it takes.
struct SmartphoneBar {
    int screen_width;
    int height;
};

constexpr std::array smartphone_bars{
    SmartphoneBar{176, 20},
    SmartphoneBar{240, 27},
    SmartphoneBar{352, 40},
    SmartphoneBar{480, 54},
};
constexpr int pocket_pc_bar_height = 26;
constexpr int last_version_with_toolbar = 4;

} // namespace

ScreenFit fit_screen(std::span<const Size> designs, Size screen)
{
    ScreenFit best{.waste = (screen.width + std::int64_t{1}) * screen.height};
    for (int scale = 1; scale <= largest_scale; ++scale) {
        for (const Size design : designs) {
            const std::int64_t columns = screen.width - std::int64_t{scale} * design.width;
            const std::int64_t rows = screen.height - std::int64_t{scale} * design.height;
            const std::int64_t waste = rows + screen.height * columns;
            if (columns >= 0 && rows >= 0 && waste < best.waste)
                best = {scale, waste};
        }
    }
    return best;
}

int screen_scale()
{
    return fit_screen(base_screens, device().screen).scale;
}

int bar_height()
{
    if (device().edition == Edition::PocketPC)
        return pocket_pc_bar_height * screen_scale();
    for (const SmartphoneBar& bar : smartphone_bars) {
        if (bar.screen_width == device().screen.width)
            return bar.height;
    }
    return 0;
}

Rect work_area()
{
    return Rect::at({}, device().screen).inset(0, bar_height());
}

bool has_soft_keys()
{
    return device().edition == Edition::Smartphone ||
           device().system_version > last_version_with_toolbar;
}

} // namespace platform
