// quillory-fuzz --target=NAME [--seeds=FOLDER | --repeatable] [what libFuzzer takes]
//
// --seeds only writes the target's seeds into that folder. With --repeatable, every run tries the
// same inputs in the same order. scripts/fuzz is the usual way in.

#include "targets/target.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

const fuzz::Target* target = nullptr;
bool is_repeatable = false;

test::ScratchDevice& device()
{
    static test::ScratchDevice device;
    return device;
}

/// libFuzzer leaves alone what begins with two dashes.
std::string_view option(std::span<char*> arguments, std::string_view prefix)
{
    for (const std::string_view argument : arguments) {
        if (argument.starts_with(prefix))
            return argument.substr(prefix.size());
    }
    return {};
}

void write_seeds(const std::filesystem::path& folder)
{
    int number = 0;
    for (const std::string& seed : target->make_seeds(device()))
        test::write_file(folder / ("seed-" + std::to_string(++number)), seed);
}

/// Changes a byte, or writes a number at the edge of its range. All else stays at its offset.
void damage(std::span<std::uint8_t> file, std::minstd_rand& random)
{
    using namespace std::string_view_literals;
    constexpr std::array edges{
        "\0\0"sv,     "\xFF\xFF"sv,         "\xFF\x7F"sv,         "\0\x80"sv,
        "\0\0\0\0"sv, "\xFF\xFF\xFF\xFF"sv, "\xFF\xFF\xFF\x7F"sv, "\0\0\0\x80"sv};
    const auto rest = file.subspan(random() % file.size());
    if (random() % 2 == 0)
        rest.front() = random();
    else
        std::ranges::copy(edges[random() % edges.size()].substr(0, rest.size()), rest.begin());
}

/// The next of a fixed series of damaged seeds. libFuzzer's own series won't repeat even from a
/// fixed seed: it follows the coverage, and that follows the clock wherever a time is logged.
size_t next_repeatable(std::span<std::uint8_t> room, std::minstd_rand& random)
{
    static const fuzz::Files seeds = target->make_seeds(device());
    const std::string& seed = seeds[random() % seeds.size()];
    const size_t kept = random() % 8 == 0 ? 1 + random() % seed.size() : seed.size();
    const auto file = room.first(std::min(kept, room.size()));
    std::copy_n(seed.begin(), file.size(), file.begin());
    for (size_t count = 1 + random() % 4; count > 0; --count)
        damage(file, random);
    return file.size();
}

} // namespace

extern "C" {

size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t max_size);

// By default, most of the time would go into fresh memory and into stack traces of allocations.
const char* __asan_default_options()
{
    return "quarantine_size_mb=10:malloc_context_size=5:allocator_release_to_os_interval_ms=-1";
}

// tremor loses a few bytes when it turns down some broken headers.
const char* __lsan_default_suppressions()
{
    return "leak:libvorbisidec";
}

int LLVMFuzzerInitialize(int* count, char*** values)
{
    const std::span arguments(*values, *count);
    const auto* named =
        std::ranges::find(fuzz::targets, option(arguments, "--target="), &fuzz::Target::name);
    fuzz::require(named != fuzz::targets.end(), "--target= names a target");
    target = *named;
    is_repeatable = std::ranges::count(arguments, std::string_view("--repeatable")) > 0;

    if (const std::string_view folder = option(arguments, "--seeds="); !folder.empty()) {
        write_seeds(folder);
        std::exit(EXIT_SUCCESS);
    }
    return 0;
}

size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t max_size, unsigned /*seed*/)
{
    static std::minstd_rand random(is_repeatable ? 1 : std::random_device()());
    if (is_repeatable)
        size = next_repeatable({data, max_size}, random);
    else if (size > 0 && random() % 4 == 0)
        damage({data, size}, random);
    else
        size = LLVMFuzzerMutate(data, size, max_size);

    // A wrong checksum is worth trying too.
    if (target->reseal && random() % 8 != 0)
        target->reseal(std::as_writable_bytes(std::span(data, size)));
    return size;
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    target->read(device(), {reinterpret_cast<const char*>(data), size});
    return 0;
}

} // extern "C"
