#include "platform/shell/work_area.h"

#include "platform/device/device.h"

#include <array>

namespace platform {
namespace {

struct BarHeight {
    Edition edition;
    int screen_width;
    int height;
};

constexpr std::array bar_heights{
    BarHeight{Edition::Smartphone, 176, 20}, BarHeight{Edition::Smartphone, 240, 27},
    BarHeight{Edition::Smartphone, 352, 40}, BarHeight{Edition::Smartphone, 480, 54},
    BarHeight{Edition::PocketPC, 480, 52},   BarHeight{Edition::PocketPC, 640, 52},
};
constexpr int usual_pocket_pc_bar_height = 26;
constexpr int last_version_with_toolbar = 4;

} // namespace

int bar_height()
{
    for (const BarHeight& bar : bar_heights) {
        if (bar.edition == device().edition && bar.screen_width == device().screen.width)
            return bar.height;
    }
    return device().edition == Edition::PocketPC ? usual_pocket_pc_bar_height : 0;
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
