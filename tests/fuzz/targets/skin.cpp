#include "base/application.h"
#include "base/diagnostics/fatal_error.h"
#include "image_files.h"
#include "platform/text/unicode.h"
#include "platform/windows/message_loop.h"
#include "skin_compiler/skin_compiler.h"
#include "targets/target.h"
#include "ui/controls/buttons/control_check_box.h"
#include "ui/controls/control_progress.h"
#include "ui/controls/edit/control_edit.h"
#include "ui/controls/grid/control_grid.h"
#include "ui/controls/grid/grid_selection_strategy_single_row.h"
#include "ui/form.h"
#include "ui/menus/control_menu_main.h"
#include "ui/skin/properties.h"
#include "ui/system/edition.h"

#include <algorithm>

namespace fuzz {
namespace {

/// The recorder has said what is wrong with the skin, and would now end.
struct Refusal {};

class Grid final : public skinner::ControlGrid, public skinner::GridSelectionStrategySingleRow {
public:
    explicit Grid(skinner::Container& parent)
        : ControlGrid(parent, u"grid")
    {
        refresh();
    }

private:
    int row_count() const override { return 20; }
    int column_count() const override { return 2; }
    void paint_cell(int /*column*/, int /*row*/, skinner::Canvas& canvas, const skinner::Rect& cell,
                    bool selected, bool highlighted) override
    {
        item_style(selected, highlighted).picture.draw(canvas, cell);
    }
};

/// Timers are passed over, so that a file does the same on a machine of any speed.
void settle()
{
    while (const auto message = platform::PeekMessage()) {
        if (message->id != platform::MessageId::Timer)
            platform::DispatchMessage(*message);
    }
}

/// Adds one of each control that a skin can't make by itself, and works them.
void use_form(skinner::Form& form)
{
    const skinner::ControlMenuMain menu(form, u"menu");
    skinner::ControlCheckBox check_box(form, u"check");
    skinner::ControlEdit edit(form, u"edit");
    skinner::ControlProgress slider(form, u"slider");
    skinner::ControlScrollBar bar(form, u"bar");
    Grid grid(form);
    form.set_active(true);
    slider.set_position(0.5);

    for (const auto* control :
         std::array<skinner::Control*, 5>{&check_box, &edit, &slider, &bar, &grid}) {
        form.on_pointer_down(control->rect().center(), false);
        form.pointer_move(form.rect().center());
        form.on_pointer_up(form.rect().center(), false);
    }
    form.on_key_down(skinner::KeyCode::Down);
    form.move_focus(true);
    settle();
    form.get_properties().refresh_skin();
}

void write_pictures(const std::filesystem::path& folder)
{
    const std::string picture =
        test::bmp_file({8, 8}, 1, {"\0\0\0\0\xFF\xFF\xFF\0", 8}, std::string(32, '\x5A'));
    for (const char* name : {"blended.bmp", "blended_8.bmp", "masked.bmp", "masked_1.bmp"})
        test::write_file(folder / name, picture);
}

bool read(test::ScratchDevice& device, std::string_view file)
{
    // The file's length picks the model, which so is the same whenever the file is read.
    constexpr std::array models{"pocketpc", "smartphone", "pocketpc2003"};
    device.set("QUILLORY_MODEL", models[file.size() % models.size()]);
    device.set("QUILLORY_SCREEN", "176x176"); // Quick to paint, and twice the seed's size.
    write_pictures(device.path("skins"));
    test::write_file(device.path("skins/a.skin"), file);

    // The form starts on a blank skin, since a Refusal can't be thrown through its constructor.
    static const auto blank = skin_compiler::compile("<skin><form name='Main'/></skin>");
    test::write_file(device.path("skins/blank.skin"), blank.image);

    const os::Application application(u"Quillory");
    skinner::Properties properties(u"\\skins\\blank.skin", skinner::screen_size());
    skinner::Form form(nullptr, properties, u"Main");
    try {
        properties.set_skin(u"\\skins\\a.skin", skinner::screen_size());
        use_form(form);
        return properties.check_version(u"Seed", skinner::screen_size());
    } catch (const Refusal&) {
        return false;
    }
}

std::string zipped(const test::ScratchDevice& device, std::string_view skin)
{
    const auto folder = device.outside("unpacked");
    write_pictures(folder);
    test::write_file(folder / "a.skin", skin);

    // An archive holds the order of its files and their local times.
    const test::ScopedVariable zone("TZ", "UTC");
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
    std::ranges::sort(files);
    const auto archive = device.outside("skin.zip");
    for (const auto& file : files) {
        run_tool({"touch", "--date=2000-01-01", file});
        run_tool({"zip", "-0jX", archive, file});
    }
    return test::read_file(archive);
}

Files make_seeds(const test::ScratchDevice& device)
{
    const auto skin = skin_compiler::compile_file(test::source_path("tests/fuzz/seed_skin.xml"));
    require(skin.mistakes.empty(), "the seed skin compiles\n" + skin.mistakes);
    return {skin.image, skin.image + " ", skin.image + "  ", zipped(device, skin.image)};
}

} // namespace

const Target skin_target{"skin", read, make_seeds};

} // namespace fuzz

/// Takes the place of the base library's, which would end the fuzzer at the first skin that lacks a
/// control. A fatal error that doesn't blame the skin is a finding.
void liba::fatal_error(std::u16string_view where, std::u16string_view message)
{
    const bool blames_skin =
        message.starts_with(u"Skin file {") || where == u"Container::register_control" ||
        where == u"Container::create_auto_controls" || message.ends_with(u"contains itself");
    fuzz::require(blames_skin, "only a skin is fatal: " + platform::to_utf8(message));
    throw fuzz::Refusal{};
}
