#pragma once

#include "app/list/sort_mode.h"

#include <string>

inline constexpr std::u16string_view fallback_language = u"%app_path%/English.lng";

/// The user's choices, as they are kept in "%app_path%/Settings.xml".
struct Settings {
    /// Whatever is missing or makes no sense has its default.
    [[nodiscard]] static Settings load();

    /// A failure is not reported: the old file stays, and the next save tries again.
    void save() const;

    std::u16string language{fallback_language};
    std::u16string selected_path;
    SortMode sort_mode = SortMode::NameAscending;
    bool auto_record = false;
    int screen_off = 0; ///< An index of `screen_off_choices`; any other number means never.
    double volume = 1.0;
    double vas_level = 0.0;
    int boost = 0;             ///< An index of `boost_choices`; any other number means none.
    std::u16string store_path; ///< Empty for the first store.
    int format = 1;            ///< An index of `recording_formats`.
};
