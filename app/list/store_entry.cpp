#include "app/list/store_entry.h"

#include "base/files/file_system.h"
#include "base/files/path.h"

#include <set>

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

    // By the form that `same_path` compares, so that thousands of cards cost no more than sorting.
    std::set<std::u16string> known{liba::normalize_path(stores.front().path)};

    DriveFinder finder;
    os::find_drives(finder);
    for (const std::u16string& card : finder.cards) {
        std::u16string path = liba::join_path(
            liba::join_path(card, liba::path_file_name(documents)), store_folder_name);
        if (known.insert(liba::normalize_path(path)).second)
            stores.push_back({std::move(path), liba::path_base_name(card)});
    }
    return stores;
}
