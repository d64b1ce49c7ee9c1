#include "base/files/path.h"

#include "base/text/strings.h"
#include "platform/files/storage.h"

#include <algorithm>
#include <array>

namespace liba {
namespace {

constexpr size_t npos = std::u16string_view::npos;

struct Macro {
    std::u16string_view name;
    std::u16string value;
};

std::u16string module_file_name()
{
    return std::u16string(platform::GetModuleFileName());
}

std::u16string special_folder(platform::SpecialFolder folder)
{
    return std::u16string(SHGetSpecialFolderPath(folder));
}

const std::array<Macro, 9>& macros()
{
    using platform::SpecialFolder;
    static const std::array<Macro, 9> table{{
        {u"%app_full_name%", module_file_name()},
        {u"%app_path%", strip_trailing_separator(path_folder(module_file_name()))},
        {u"%app_name%", path_file_name(module_file_name())},
        {u"%my_documents%", special_folder(SpecialFolder::Personal)},
        {u"%windows%", special_folder(SpecialFolder::Windows)},
        {u"%startup%", special_folder(SpecialFolder::StartUp)},
        {u"%programs%", special_folder(SpecialFolder::Programs)},
        {u"%start_menu%", special_folder(SpecialFolder::StartMenu)},
        {u"%program_files%", special_folder(SpecialFolder::ProgramFiles)},
    }};
    return table;
}

size_t file_name_position(std::u16string_view path)
{
    const size_t separator = path.find_last_of(path_separators);
    return separator == npos ? 0 : separator + 1;
}

} // namespace

std::u16string expand_path(std::u16string_view path)
{
    std::u16string result(path);
    for (const Macro& macro : macros()) {
        if (path.starts_with(macro.name))
            result.replace(0, macro.name.size(), macro.value);
    }
    std::ranges::replace(result, u'/', u'\\');
    return result;
}

std::u16string system_path(std::u16string_view path)
{
    return expand_path(path);
}

size_t path_extension_position(std::u16string_view path)
{
    const size_t dot = path.rfind(u'.');
    return dot >= file_name_position(path) ? dot : npos;
}

std::u16string strip_trailing_separator(std::u16string_view path)
{
    if (path.ends_with(u'\\') || path.ends_with(u'/'))
        path.remove_suffix(1);
    return std::u16string(path);
}

std::u16string path_folder(std::u16string_view path)
{
    return std::u16string(path.substr(0, file_name_position(path)));
}

std::u16string path_file_name(std::u16string_view path)
{
    return std::u16string(path.substr(file_name_position(path)));
}

std::u16string path_extension(std::u16string_view path)
{
    const size_t dot = path_extension_position(path);
    return dot == npos ? std::u16string() : std::u16string(path.substr(dot + 1));
}

std::u16string path_without_extension(std::u16string_view path)
{
    return std::u16string(path.substr(0, path_extension_position(path)));
}

std::u16string path_base_name(std::u16string_view path)
{
    return path_without_extension(path_file_name(path));
}

std::u16string path_parent(std::u16string_view path)
{
    return path_folder(strip_trailing_separator(path));
}

std::u16string change_extension(std::u16string_view path, std::u16string_view extension)
{
    return (path_without_extension(path) + u'.').append(extension);
}

std::u16string join_path(std::u16string_view folder, std::u16string_view name)
{
    if (folder.empty())
        return std::u16string(name);
    return (strip_trailing_separator(folder) + u'\\').append(name);
}

std::u16string normalize_path(std::u16string_view path)
{
    return to_lower(strip_trailing_separator(expand_path(path)));
}

bool same_path(std::u16string_view a, std::u16string_view b)
{
    return normalize_path(a) == normalize_path(b);
}

bool is_path_prefix(std::u16string_view prefix, std::u16string_view path)
{
    return same_path(path.substr(0, prefix.size()), prefix);
}

} // namespace liba
