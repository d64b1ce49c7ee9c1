/*
 * Helpers that feed a test sound into a recording chain and read a process's memory use from
 * /proc.
 */
#include "support.h"

#include "audio/chains/record_chain.h"
#include "support/host.h"

namespace bench {

audio::PCMData slice_of(const test::mp3::Sound& sound)
{
    return {.buffer = liba::SharedBuffer(std::as_bytes(std::span(sound.samples))),
            .format = {sound.channels, 16, sound.sample_rate}};
}

void record_file(std::u16string_view path, std::u16string_view codec, int bitrate,
                 const test::mp3::Sound& sound, int times)
{
    const auto chain = audio::make_record_chain(path, codec, bitrate, false);
    for (int i = 0; i < times; ++i)
        chain->get_input()->on_data(slice_of(sound));
}

ResidentMegabytes resident_memory(pid_t process)
{
    const std::string status = test::read_file("/proc/" + std::to_string(process) + "/status");
    // The kernel gives these values in units of 1024 bytes, so 1000 there becomes 1.024 here. stod
    // skips the blanks before the number and stops at the unit after it.
    const auto megabytes = [&](std::string_view field) {
        const std::string kibibytes = status.substr(status.find(field) + field.size());
        return std::stod(kibibytes) * 1024 / 1e6;
    };
    return {.now = megabytes("VmRSS:"), .peak = megabytes("VmHWM:")};
}

} // namespace bench
