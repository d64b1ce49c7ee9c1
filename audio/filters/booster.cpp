#include "audio/filters/booster.h"

#include "audio/codec/pcm.h"
#include "audio/filters/boost_pass.h"

#include <algorithm>

namespace audio {
namespace {

constexpr size_t sample_size = sizeof(std::int16_t);

/// A new slice that begins with `head`, and goes on for `extra_bytes` of silence.
PCMData extended(const liba::SharedBuffer& head, size_t extra_bytes, const PCMFormat& format)
{
    PCMData slice{liba::SharedBuffer(head.size() + extra_bytes), format};
    std::ranges::fill(slice.buffer.make_unique().last(extra_bytes), std::byte{0});
    slice.buffer.write_at(0, head);
    return slice;
}

} // namespace

void Booster::set_level(int level)
{
    const liba::Lock lock(mutex());
    if (level == 1)
        flush();
    level_ = level;
    curve_ = GainCurve(level);
}

void Booster::flush()
{
    const liba::Lock lock(mutex());
    if (held_back_.buffer.empty())
        return;
    // Two samples more end the last half-wave even where the look-ahead is nil.
    const size_t silence = BoostPass::look_ahead(held_back_.format.sample_rate) + 2;
    PCMData padded = extended(held_back_.buffer, silence * sample_size, held_back_.format);
    boost(padded);
    push(padded.first(held_back_.buffer.size()));
    held_back_ = {};
}

void Booster::reset()
{
    const liba::Lock lock(mutex());
    previous_peak_ = 0;
    held_back_ = {};
}

void Booster::on_data(const PCMData& slice)
{
    const liba::Lock lock(mutex());
    if (level_ == 1 || slice.format.bits_per_sample != 16 || slice.format.channels != 1) {
        push(slice);
        return;
    }

    PCMData all = extended(held_back_.buffer, slice.buffer.size(), slice.format);
    all.buffer.write_at(held_back_.buffer.size(), slice.buffer);
    const size_t final_bytes = boost(all);
    held_back_ = all.after(final_bytes);
    if (final_bytes > 0)
        push(all.first(final_bytes));
}

PCMData Booster::get_data(int count)
{
    const liba::Lock lock(mutex());
    return pull(count);
}

size_t Booster::boost(PCMData& slice)
{
    const auto samples = writable_samples_of(slice);
    return BoostPass(samples, slice.format.sample_rate, curve_, previous_peak_).run() * sample_size;
}

} // namespace audio
