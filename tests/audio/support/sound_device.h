#pragma once

#include "support/scratch_device.h"
#include "support/signals.h"

namespace test {

/// A scratch device whose microphone and speaker are files.
class SoundDevice : public ScratchDevice {
public:
    SoundDevice() { set("QUILLORY_SPEAKER", "dir:" + outside("speaker").string()); }

    /// What the microphone will hear at every start.
    void say(const Samples& samples, const audio::PCMFormat& format)
    {
        write_file(outside("microphone.wav"), wav_file(bytes_of(samples), format));
        set("QUILLORY_MIC", "file:" + outside("microphone.wav").string());
    }

    /// The WAV file of the stream that was opened first (1), second (2), ...
    [[nodiscard]] std::string heard(int stream) const
    {
        return read_file(outside("speaker/00" + std::to_string(stream) + ".wav"));
    }
};

} // namespace test
