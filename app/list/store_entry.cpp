#include "app/list/store_entry.h"

#include "base/files/file_system.h"
#include "base/files/path.h"

#include <algorithm>

namespace {

struct DriveFinder final : os::Finder {
    bool on_directory(const std::u16string& path) override
    {
        cards.push_back(path);
        return true;
    }

    std::vector<std::u16string> cards;
};

} // namespace

std::vector<StoreEntry> find_stores(std::u16string_view main_memory_caption)
{
    const std::u16string documents = liba::system_path(u"%my_documents%");
    std::vector<StoreEntry> stores{
        {liba::join_path(documents, store_folder_name), std::u16string(main_memory_caption)}};

    DriveFinder finder;
    os::find_drives(finder);
    for (const std::u16string& card : finder.cards) {
        const std::u16string path = liba::join_path(
            liba::join_path(card, liba::path_file_name(documents)), store_folder_name);
        const auto is_same = [&](const StoreEntry& s) { return liba::same_path(s.path, path); };
        if (std::ranges::none_of(stores, is_same))
            stores.push_back({path, liba::path_base_name(card)});
    }
    return stores;
}
