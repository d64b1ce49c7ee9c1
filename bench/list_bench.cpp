#include "app/list/file_entry.h"
#include "report.h"
#include "support/scratch_device.h"

#include <random>

namespace {

/// The names have nothing to do with the order in which the files are made.
void fill_folder(const std::filesystem::path& folder, int count)
{
    std::mt19937_64 random(count);
    for (int i = 0; i < count; ++i)
        test::write_file(folder / ("Note " + std::to_string(random()) + ".mp3"), "");
}

size_t refresh(std::u16string_view folder, SortMode mode)
{
    std::vector<FileEntry> entries;
    find_recordings({std::u16string(folder)}, entries);
    sort_entries(entries, mode);
    return entries.size();
}

/// The time to list and sort ten times as many recordings.
void list_10000_vs_1000(benchmark::State& state, SortMode mode)
{
    constexpr double limit = 14;
    constexpr int few = 1000;
    constexpr int many = 10 * few;
    const test::ScratchDevice device;
    fill_folder(device.path("Large"), many);
    fill_folder(device.path("Small"), few);
    if (refresh(u"\\Large", mode) != many)
        return state.SkipWithError("some recordings are not listed");

    bench::compare(
        state, [&] { refresh(u"\\Large", mode); }, [&] { refresh(u"\\Small", mode); }, limit);
}

BENCHMARK_CAPTURE(list_10000_vs_1000, by_name, SortMode::NameAscending)->Iterations(15);
BENCHMARK_CAPTURE(list_10000_vs_1000, by_date, SortMode::NewestFirst)->Iterations(15);

} // namespace
