#pragma once

namespace audio {

/// The node of a record chain that decides how the audio is coded.
class Encoder {
public:
    virtual ~Encoder() = default;

    /// Bits a second of the coded stream; 0 while that depends on audio that has yet to arrive.
    /// Any thread may call.
    [[nodiscard]] virtual int get_bitrate() const = 0;
};

} // namespace audio
