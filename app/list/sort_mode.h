#pragma once

/// The settings file stores these as numbers.
enum class SortMode { NameAscending, NameDescending, OldestFirst, NewestFirst };

inline constexpr int sort_mode_count = 4;

[[nodiscard]] constexpr bool sorts_by_name(SortMode mode)
{
    return mode == SortMode::NameAscending || mode == SortMode::NameDescending;
}
