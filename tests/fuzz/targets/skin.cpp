#include "base/application.h"
#include "base/diagnostics/fatal_error.h"
#include "image_files.h"
#include "platform/text/unicode.h"
#include "platform/windows/input.h"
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

constexpr std::u16string_view device_path = u"\\skins\\a.skin";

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

/// Has one of each control that a skin can't make by itself.
class MainForm final : public skinner::Form {
public:
    explicit MainForm(skinner::Properties& properties)
        : Form(nullptr, properties, u"Main")
    {
        set_active(true);
        slider_.set_position(0.5);
    }

    void drag_over_controls()
    {
        for (const skinner::Control* control :
             std::array<skinner::Control*, 5>{&check_box_, &edit_, &slider_, &bar_, &grid_}) {
            on_pointer_down(control->rect().center(), false);
            pointer_move(rect().center());
            on_pointer_up(rect().center(), false);
        }
    }

private:
    skinner::ControlMenuMain menu_{*this, u"menu"};
    skinner::ControlCheckBox check_box_{*this, u"check"};
    skinner::ControlEdit edit_{*this, u"edit"};
    skinner::ControlProgress slider_{*this, u"slider"};
    skinner::ControlScrollBar bar_{*this, u"bar"};
    Grid grid_{*this};
};

/// Timers are passed over, so that a file does the same on a machine of any speed.
void settle()
{
    while (const auto message = platform::PeekMessage()) {
        if (message->id != platform::MessageId::Timer)
            platform::DispatchMessage(*message);
    }
}

void use_form(skinner::Properties& properties)
{
    MainForm form(properties);
    form.drag_over_controls();
    form.on_key_down(skinner::KeyCode::Down);
    form.move_focus(true);
    settle();
    properties.refresh_skin();
}

void write_pictures(const std::filesystem::path& folder)
{
    const std::string picture = test::bmp_file({8, 8}, 1, {"\0\0\0\0\xFF\xFF\xFF\0", 8},
                                               std::string(32, '\x5A'));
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

    const os::Application application(u"Quillory");
    skinner::Properties properties(device_path, skinner::screen_size());
    if (!properties.check_version(u"", skinner::screen_size()))
        return false;
    try {
        use_form(properties);
        return true;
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
    fuzz::require(message.starts_with(u"Skin file {") || where == u"Container::register_control",
                  "only a skin is fatal: " + platform::to_utf8(message));
    throw fuzz::Refusal{};
}
