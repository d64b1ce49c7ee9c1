/*
 * Fills a container with the controls that the skin lists for its form, keeps them in z order and
 * places them by their anchors. A control registers itself from its constructor, which sorts it in
 * and lays it out at once; `auto_controls_` owns the automatic ones, while `children_` merely
 * points to every child. The design size has to be loaded before any child is laid out, since the
 * anchors measure growth against it. Calls that reach all children go through `for_each_of`, which
 * bears handlers that destroy children or the container.
 */
#include "ui/container.h"

#include "base/diagnostics/fatal_error.h"
#include "ui/controls/auto_control.h"
#include "ui/form.h"
#include "ui/skin/properties.h"
#include "ui/skin/skin_limits.h"
#include "ui/system/edition.h"

#include <algorithm>

namespace skinner {
namespace {

/// Holds for a rectangle without an area too, if it lies inside the other.
bool overlap(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so rectangles that only share an edge don't overlap.
    return a.left < b.right && a.top < b.bottom && b.left < a.right && b.top < a.bottom;
}

} // namespace

Container::Container(Form& form, Properties& properties, std::u16string_view form_name,
                     Listener* owner)
    : Listener(owner)
    , form_(form)
    , properties_(properties)
    , form_name_(form_name)
{
    load_design_size();
    // Starting at the design size means no growth, so children lie as designed until the first
    // `set_rect`.
    rect_ = Rect::at({}, design_size_);
}

Container::~Container()
{
    // Must run while the other members still exist, since each control's destructor calls
    // `unregister_control`.
    delete_auto_controls();
}

void Container::load_design_size()
{
    if (form_name_.empty())
        return;
    Point size = get_form_point(u"Size");
    // The general size is the fallback, so a skin without the special one keeps it.
    if (static_capability_is_smartphone())
        size = get_form_point(u"SizeNoButtons", size);
    design_size_ = to_size(size);
}

void Container::create_auto_controls()
{
    if (form_name_.empty())
        return;
    // A panel among the controls makes those of its form in here too, so the count goes on through
    // the panels, and a form that holds itself in a panel would never end. The skin is weighed by
    // the templates that it names when it opens, but a language may name others, whose panels
    // would multiply. Every container but a form's own is a panel's.
    static std::size_t filling = 0;
    // Panels being filled at this moment, one inside the other. Unlike `made`, it falls again when
    // a panel is done, so panels side by side don't add up.
    static std::size_t panels = 0;
    static std::size_t made = 0;
    struct Level {
        explicit Level(bool is_panels)
            : is_panels_(is_panels)
        {
            // Only the outermost call starts the count anew: a form with two panels of three
            // controls each makes 2 + 3 + 3 = 8.
            if (filling++ == 0)
                made = 0;
            panels += is_panels_ ? 1 : 0;
        }
        // A copy would lower the counts a second time when destroyed.
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        ~Level()
        {
            --filling;
            panels -= is_panels_ ? 1 : 0;
        }
        bool is_panels_;
    } const level(static_cast<const Container*>(&form_) != this);

    if (panels > skin_limits::panel_depth) {
        liba::fatal_error(u"ControlPanel::ControlPanel",
                          u"form {" + form_name_ + u"} contains itself");
    }
    const int count = properties_.auto_control_count(form_name_);
    for (int index = 0; index < count; ++index) {
        // Counted before the control is made, so exactly `form_controls` of them pass and the next
        // one is fatal. An entry that yields no control counts too.
        if (++made > skin_limits::form_controls) {
            liba::fatal_error(u"Container::create_auto_controls",
                              u"form {" + form_name_ +
                                  u"} makes more controls than a skin may, counting its panels'");
        }
        const AutoControl entry = properties_.auto_control(form_name_, index);
        if (auto control =
                make_auto_control(entry.class_name, *this, entry.id, ControlMode::Member))
            auto_controls_.push_back(std::move(control));
    }
}

void Container::delete_auto_controls()
{
    // The last made goes first. Each destructor also takes its control out of `children_` and out
    // of the focus, hover and capture.
    while (!auto_controls_.empty())
        auto_controls_.pop_back();
}

void Container::reload_skin()
{
    // The old controls go first, because the new ones may bear the same names, and
    // `register_control` refuses a name that is taken.
    delete_auto_controls();
    load_design_size();
    create_auto_controls();
    for_each_child(&Control::load_properties);
    // `Control::load_control_properties` stores a new z order without telling the container.
    sort_by_z_order();
}

int Container::get_form_int(std::u16string_view name, int fallback) const
{
    return properties_.get_form_int(form_name_, name, fallback);
}

Point Container::get_form_point(std::u16string_view name, Point fallback) const
{
    return properties_.get_form_point(form_name_, name, fallback);
}

Picture Container::get_form_picture(std::u16string_view name, const Picture& fallback) const
{
    return properties_.get_form_picture(form_name_, name, fallback);
}

void Container::register_control(Control& control)
{
    // Checked before the control is added, or it would find itself. Any number of children may go
    // without a name.
    if (!control.name().empty() && find_control(control.name())) {
        liba::fatal_error(u"Container::register_control",
                          u"control with id {" + control.name() + u"} already exists in container");
    }
    children_.push_back(&control);
    sort_by_z_order();
    layout_control(control);
}

void Container::unregister_control(Control& control)
{
    // The control is on its way out, so it is not told that it loses the focus or the pointer.
    if (focus_ == &control)
        focus_ = nullptr;
    if (hover_ == &control)
        hover_ = nullptr;
    if (captured_ == &control) {
        captured_ = nullptr;
        // With the capture gone, `pointer_up` ignores the releases still to come for this press.
        buttons_down_.reset();
    }
    std::erase(children_, &control);
}

Control* Container::find_control(std::u16string_view name) const
{
    const auto found = std::ranges::find(children_, name, &Control::name);
    return found != children_.end() ? *found : nullptr;
}

void Container::sort_by_z_order()
{
    // Stable, so among equals the one registered last lies on top.
    std::ranges::stable_sort(children_, {}, &Control::z_order);
}

void Container::for_each_child(const std::function<void(Control&)>& action)
{
    for_each_of({children_.begin(), children_.end()}, action);
}

// `children` is a copy, since the action may add, reorder and destroy children.
void Container::for_each_of(const std::vector<Control*>& children,
                            const std::function<void(Control&)>& action)
{
    // A child is looked up by its address before it is used, so one destroyed by an earlier action
    // is skipped without being touched. Children added meanwhile are not visited.
    const auto alive = watch();
    for (Control* child : children) {
        if (alive && std::ranges::find(children_, child) != children_.end())
            action(*child);
    }
}

Size Container::min_size() const
{
    Size needed = design_size_;
    for (const Control* child : children_) {
        // A stretching child gets all of the container's growth, so the largest excess counts, not
        // the sum: designed 80 wide and needing 100, it asks a container designed 200 wide for
        // 220.
        const Point excess = to_point(child->min_size()) - to_point(child->design_rect().size());
        if (child->anchor_x() == Anchor::BothSide)
            needed.width = std::max(needed.width, design_size_.width + excess.x);
        if (child->anchor_y() == Anchor::BothSide)
            needed.height = std::max(needed.height, design_size_.height + excess.y);
    }
    return needed;
}

void Container::set_rect(const Rect& rect)
{
    // Stored before the children are laid out, since `layout_control` measures against it.
    rect_ = rect;
    for_each_of({children_.rbegin(), children_.rend()},
                [this](Control& child) { layout_control(child); });
}

void Container::relayout()
{
    // A copy, so that the argument doesn't refer to the member that `set_rect` overwrites.
    set_rect(Rect{rect_});
}

void Container::layout_control(Control& control)
{
    const Rect& design = control.design_rect();
    const Extent x =
        place_anchored(control.anchor_x(), x_extent(design), design_size_.width, x_extent(rect_));
    const Extent y =
        place_anchored(control.anchor_y(), y_extent(design), design_size_.height, y_extent(rect_));
    control.set_rect(to_rect(x, y));
}

void Container::paint(Canvas& canvas, const Rect& clip)
{
    // From the lowest to the highest, so that higher children paint over those beneath.
    for_each_child([&](Control& child) {
        if (child.is_visible() && overlap(child.rect(), clip))
            child.paint(canvas, clip);
    });
}

void Container::set_shown(bool shown)
{
    if (shown == shown_)
        return;
    // Set before the children are told, because `Control::notify_visible` asks the container for
    // it.
    shown_ = shown;
    for_each_child(&Control::notify_visible);
}

void Container::set_enabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    const auto alive = watch();
    // The flag is already down, so handlers run by the hover change and the releases find their
    // control disabled. The children are notified last, if the container has survived.
    if (!enabled)
        set_hover(nullptr);
    if (!enabled && alive)
        release_all_buttons();
    if (alive)
        for_each_child(&Control::notify_enabled);
}

void Container::on_timer(int timer_id)
{
    // All children get every timer message, and each compares the number with that of its own
    // timer.
    for_each_child([timer_id](Control& child) { child.on_timer_message(timer_id); });
}

} // namespace skinner
