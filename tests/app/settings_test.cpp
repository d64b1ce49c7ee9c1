#include "app/settings.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

namespace {

class SettingsTest : public testing::Test {
protected:
    test::ScratchDevice device;
    const std::filesystem::path file = device.path("Program Files/Quillory/Settings.xml");
};

TEST_F(SettingsTest, PathsComeBackWhateverTheyHold)
{
    const std::u16string path = u"\\Card\\ Tom & \"Zoë\" <3 \U0001F3A4.wav";
    Settings{.selected_path = path, .store_path = path}.save();
    EXPECT_EQ(Settings::load().selected_path, path);
    EXPECT_EQ(Settings::load().store_path, path);
}

TEST_F(SettingsTest, AValueThatMakesNoSenseSpoilsNoOther)
{
    test::write_file(file, R"(<Settings SortMode=" 3rd" AutoRecord="1" ScreenOff="7" Volume="loud"
                                        VasLevel="0.5" Boost="" Format="-1"/>)");
    const Settings settings = Settings::load();
    EXPECT_EQ(settings.sort_mode, SortMode::NewestFirst);
    EXPECT_TRUE(settings.auto_record);
    EXPECT_EQ(settings.screen_off, 7);
    EXPECT_EQ(settings.volume, 1.0);
    EXPECT_EQ(settings.vas_level, 0.5);
    EXPECT_EQ(settings.boost, 0);
    EXPECT_EQ(settings.format, 1);
}

} // namespace
