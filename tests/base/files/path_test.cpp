/*
 * Checks the path functions as pure text operations, without a device. A table covers those that
 * take one path, and direct checks follow for the rest.
 */
#include "base/files/path.h"

#include <gtest/gtest.h>

namespace liba {
namespace {

TEST(Path, IsExpandedAndTakenApart)
{
    // The expansion cases show that slashes become backslashes, and that macros are matched by
    // case and left as they stand when unknown.
    const struct {
        std::u16string (*operation)(std::u16string_view);
        std::u16string_view path, result;
    } cases[] = {
        {expand_path, u"%app_path%/a\\b", u"\\Program Files\\Quillory\\a\\b"},
        {expand_path, u"%app_full_name%.txt", u"\\Program Files\\Quillory\\Quillory.exe.txt"},
        {expand_path, u"%startup%/%app_name%", u"\\Windows\\StartUp\\%app_name%"},
        {expand_path, u"%APP_PATH%/x", u"%APP_PATH%\\x"},
        {path_extension, u"\\dir.d\\file", u""},
        {path_extension, u"a.b.wav", u"wav"},
        {path_base_name, u"\\dir.d/a.b.wav", u"a.b"},
        {path_folder, u"name", u""},
        {path_parent, u"\\a\\b\\", u"\\a\\"},
        {strip_trailing_separator, u"a//", u"a/"},
    };
    for (const auto& [operation, path, result] : cases)
        EXPECT_EQ(operation(path), result);

    // An empty folder adds no separator, which would turn a relative path into an absolute one.
    EXPECT_EQ(join_path(u"", u"x"), u"x");
    EXPECT_EQ(join_path(u"\\a/", u"x"), u"\\a\\x");
    EXPECT_EQ(change_extension(u"\\a.d\\b.txt", u"wav"), u"\\a.d\\b.wav");
}

TEST(Path, IsComparedWithoutCaseMacroOrTrailingSeparator)
{
    EXPECT_TRUE(same_path(u"%my_documents%/Ä/", u"\\my documents\\ä"));
    EXPECT_TRUE(is_path_prefix(u"\\Storage", u"\\storage Card\\x"));
    // The prefix is compared by characters, not by whole folder names, so the trailing separator
    // is what keeps "Storage Card" out.
    EXPECT_FALSE(is_path_prefix(u"\\Storage\\", u"\\Storage Card\\x"));
}

} // namespace
} // namespace liba
