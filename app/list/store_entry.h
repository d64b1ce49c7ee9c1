#pragma once

#include <string>
#include <vector>

inline constexpr std::u16string_view store_folder_name = u"My Quillory";

/// A place for recordings. Its folder need not exist yet.
struct StoreEntry {
    std::u16string path;
    std::u16string caption;
};

/// The store in main memory, and then one on each storage card.
[[nodiscard]] std::vector<StoreEntry> find_stores(std::u16string_view main_memory_caption);
