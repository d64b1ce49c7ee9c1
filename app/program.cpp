#include "app/program.h"

#include "app/main_form/form_main.h"
#include "app/settings.h"
#include "base/application.h"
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

} // namespace

int WinMain(std::u16string_view command_line)
{
    os::Application application(u"Quillory");
    if (application.check_single_instance(command_line))
        return EXIT_SUCCESS;
    platform::PixelBudget icon_budget(platform::icon_budget_bytes, "the program's icon");
    platform::set_screen_icon(
        skinner::ImageFinder(u"%app_path%/", icon_budget).find_image(u"Quillory"));

    skinner::Properties properties(alternative_skin, skinner::screen_size());
    const bool alternative_is_incompatible = properties.is_valid() && !is_usable(properties);
    if (!is_usable(properties))
        properties.set_skin(default_skin, skinner::screen_size());
    if (!is_usable(properties)) {
        warn(nullptr,
             u"Default skin not found or it is incompatible with this version of Quillory");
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
