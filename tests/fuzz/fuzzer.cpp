// quillory-fuzz --target=NAME [--seeds=FOLDER] [what libFuzzer takes]
//
// With --seeds it only writes the target's seeds into that folder. scripts/fuzz is the usual way
// in.

#include "targets/target.h"

#include <algorithm>
#include <cstdint>

namespace {

const fuzz::Target* target = nullptr;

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

    if (const std::string_view folder = option(arguments, "--seeds="); !folder.empty()) {
        write_seeds(folder);
        std::exit(EXIT_SUCCESS);
    }
    return 0;
}

size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t max_size, unsigned seed)
{
    size = LLVMFuzzerMutate(data, size, max_size);
    // A wrong checksum is worth trying too.
    if (target->reseal && seed % 8 != 0)
        target->reseal(std::as_writable_bytes(std::span(data, size)));
    return size;
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    target->read(device(), {reinterpret_cast<const char*>(data), size});
    return 0;
}

} // extern "C"
