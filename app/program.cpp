#include "app/program.h"

#include "app/main_form/form_main.h"
#include "app/settings.h"
#include "base/application.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "platform/device/device.h"
#include "platform/text/unicode.h"
#include "platform/windows/screen.h"
#include "ui/graphics/image_finder.h"
#include "ui/skin/properties.h"
#include "ui/system/edition.h"

#include <cstdlib>

namespace {

constexpr std::u16string_view alternative_skin = u"%app_path%/skins/alternative/alternative.skin";
constexpr std::u16string_view default_skin = u"%app_path%/skins/default/default.skin";

bool is_usable(const skinner::Properties& skin)
{
    return skin.check_version(u"Quillory_1.01", skinner::screen_size());
}

void warn(const skinner::Form* owner, std::u16string_view text)
{
    skinner::message_box(owner, u"Warning", text);
}

/// Nothing can be shown without a skin, so the box is only for a screen that someone looks at. On
/// a screen in memory it would wait for an OK that no user is there to give, and the recorder
/// would never end: there, the line on standard error is all.
void end_without_skin()
{
    constexpr std::u16string_view text =
        u"Default skin not found or it is incompatible with this version of Quillory";
    if (platform::device().display == platform::DisplayKind::None)
        platform::report("Warning: " + platform::to_utf8(text));
    else
        warn(nullptr, text);
}

/// Where the program replaces its own files, and where recordings are moved to in main memory. A
/// card's folder is cleared before each move to it.
void remove_left_drafts()
{
    const std::u16string store = liba::join_path(u"%my_documents%", store_folder_name);
    for (const std::u16string& folder :
         {std::u16string(u"\\"), std::u16string(u"%app_path%"), std::u16string(u"%startup%"), store,
          liba::join_path(store, incoming_folder), liba::join_path(store, outgoing_folder)})
        os::remove_drafts(folder);
}

} // namespace

int WinMain(std::u16string_view command_line)
{
    os::Application application(u"Quillory");
    if (application.check_single_instance(command_line))
        return EXIT_SUCCESS;
    remove_left_drafts();
    platform::PixelBudget icon_budget(platform::icon_budget_bytes, "the program's icon");
    platform::set_screen_icon(
        skinner::ImageFinder(u"%app_path%/", icon_budget).find_image(u"Quillory"));

    skinner::Properties properties(alternative_skin, skinner::screen_size());
    const bool alternative_is_incompatible = properties.is_valid() && !is_usable(properties);
    if (!is_usable(properties))
        properties.set_skin(default_skin, skinner::screen_size());
    if (!is_usable(properties)) {
        end_without_skin();
        return EXIT_FAILURE;
    }

    const Settings settings = Settings::load();
    if (!properties.set_language(settings.language))
        properties.set_language(fallback_language);

    FormMain form(nullptr, properties);
    application.release_mutex();
    form.load_settings(settings);

    if (alternative_is_incompatible)
        warn(&form, u"Alternative skin is incompatible with this version of Quillory");
    if (command_line != u"auto")
        form.show(true);
    if (command_line == u"record")
        form.record();

    form.do_modal();
    form.save_settings();
    return EXIT_SUCCESS;
}
