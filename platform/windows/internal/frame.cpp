/*
 * Keeps the screen's pixels up to date by sending Paint to the windows that show in the invalid
 * areas. Areas gather in invalidate, repaint works through them and notes each as changed, and
 * take_changes hands those on.
 */
#include "platform/windows/internal/frame.h"

#include <algorithm>

namespace platform {
namespace {

constexpr Color desktop_color = Color::rgb(0x14171C);

/// Keeps `areas` apart from each other, by joining those that the new one overlaps.
void add_area(std::vector<Rect>& areas, const Rect& area)
{
    const auto overlaps = [&](const Rect& other) { return !area.intersected(other).is_empty(); };
    const auto found = std::find_if(areas.begin(), areas.end(), overlaps);
    if (found == areas.end()) {
        areas.push_back(area);
        return;
    }
    // The joined area may reach further ones, so it is added anew: with 0 to 10 and 20 to 30
    // listed, adding 5 to 25 makes 0 to 25 and then 0 to 30.
    const Rect joined = area.united(*found);
    areas.erase(found);
    add_area(areas, joined);
}

void paint(WindowTree& windows, WindowHandle window, const Rect& area)
{
    WindowRecord* record = windows.find(window);
    // A window that runs a message loop while it paints is not asked again from within.
    if (!record || area.is_empty() || !record->paint_area.is_empty())
        return;
    record->paint_area = area;
    SendMessage({.window = window, .id = MessageId::Paint});
    // Looked up again because the handler may have destroyed the window, and `record` with it.
    if (WindowRecord* survivor = windows.find(window))
        survivor->paint_area = {};
}

} // namespace

Frame::Frame(Size size)
    : pixels_(size)
    , invalid_{pixels_.bounds()}
{}

void Frame::invalidate(Rect area)
{
    area = area.intersected(pixels_.bounds());
    if (!area.is_empty())
        add_area(invalid_, area);
}

void Frame::repaint(WindowTree& windows)
{
    // The list is emptied first, so what handlers invalidate while they paint waits for the next
    // repaint.
    for (const Rect& area : std::exchange(invalid_, {})) {
        repaint(windows, area);
        add_area(changed_, area);
    }
}

void Frame::repaint(WindowTree& windows, const Rect& area)
{
    std::vector<Placement> placed = windows.placements();
    // Searches from the front for an opaque window that fills the area. Those behind it cannot be
    // seen and are not asked to paint; the window itself is.
    const auto cover = std::find_if(placed.rbegin(), placed.rend(), [&](const Placement& each) {
        return each.is_opaque && each.area.intersected(area) == area;
    });
    if (cover == placed.rend())
        FillRect(DeviceContext(pixels_), area, desktop_color);
    else
        placed.erase(placed.begin(), std::prev(cover.base()));

    for (const Placement& placement : placed)
        paint(windows, placement.window, placement.area.intersected(area));
}

} // namespace platform
