#include "audio/device/recorder_pcm.h"

#include "audio/device/wave_format.h"
#include "base/diagnostics/fatal_error.h"
#include "platform/device/device.h"

#include <algorithm>

namespace audio {
namespace {

constexpr int frames_per_buffer = 5000;

} // namespace

RecorderPCM::RecorderPCM(int channels, int sample_rate, int bits_per_sample)
    : format_{channels, bits_per_sample, sample_rate}
    , device_(platform::waveInOpen(to_wave_format(format_), messages_))
{
    if (!device_)
        return;
    for (platform::WaveHeader& header : headers_) {
        header.buffer.resize(frames_per_buffer * format_.bytes_per_frame());
        platform::waveInAddBuffer(*device_, header);
    }
    thread_.start();
}

RecorderPCM::~RecorderPCM()
{
    const liba::Lock lock(mutex_);
    if (device_)
        platform::waveInReset(*device_);
    device_.reset();
}

bool RecorderPCM::start()
{
    const liba::Lock lock(mutex_);
    if (!device_)
        return false;
    is_stopped_ = !platform::waveInStart(*device_);
    return !is_stopped_;
}

bool RecorderPCM::stop()
{
    const liba::Lock lock(mutex_);
    if (!is_stopped_ && device_) {
        platform::waveInStop(*device_);
        is_stopped_ = true;
    }
    return is_stopped_;
}

bool RecorderPCM::is_open() const
{
    const liba::Lock lock(mutex_);
    return device_ && !has_overrun_;
}

bool RecorderPCM::has_failed() const
{
    const liba::Lock lock(mutex_);
    return is_stopped_;
}

int RecorderPCM::get_bitrate() const
{
    return format_.bytes_per_frame() * format_.sample_rate * 8;
}

PCMData RecorderPCM::get_data(int /*count*/)
{
    liba::fatal_error(u"RecorderPCM::get_data", u"get_data unexpected - recorder is active object");
}

void RecorderPCM::run()
{
    liba::Thread::set_priority(+1);
    while (const auto message = messages_.get()) {
        const liba::Lock lock(mutex_);
        if (message->id == platform::MessageId::WaveInData)
            on_buffer_returned(*message->pointer<platform::WaveHeader>());
        else if (message->id == platform::MessageId::WaveInClose)
            on_device_closed();
    }
}

void RecorderPCM::on_buffer_returned(platform::WaveHeader& header)
{
    push({liba::SharedBuffer(header.data()), format_});

    has_overrun_ = std::ranges::all_of(headers_, &platform::WaveHeader::is_done);
    if (device_ && !has_overrun_)
        platform::waveInAddBuffer(*device_, header);
}

void RecorderPCM::on_device_closed()
{
    device_.reset();
    is_stopped_ = true;
}

bool call_recording_supported()
{
    const platform::Device& device = platform::device();
    return device.system_version > 4 || device.edition != platform::Edition::Smartphone;
}

} // namespace audio
