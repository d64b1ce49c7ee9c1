#pragma once

#include "audio/chains/record_chain.h"
#include "audio/file_reader.h"
#include "audio/flow/provider.h"

#include <string>

namespace audio {

/// All that it takes to play one file: its reader, and a decoder if it needs one, behind one
/// output. Unlink the output before destroying the chain.
class PlayChain {
public:
    virtual ~PlayChain() = default;

    [[nodiscard]] virtual Provider<PCMData>* get_output() = 0;
    [[nodiscard]] virtual FileReader* get_file_reader() = 0;
    [[nodiscard]] virtual std::u16string_view get_codec_name() const = 0;

    /// The title in an MP3 file's tag, or else the file's name with its extension.
    [[nodiscard]] virtual const std::u16string& get_title() const = 0;

    /// Offers the reader to `chain`: see RecordChain::visit.
    virtual bool accept(RecordChain& chain) = 0;
};

/// Recognises the format by the file's content, whatever its name. Null if no reader takes it.
[[nodiscard]] std::unique_ptr<PlayChain> make_play_chain(std::u16string_view path);

/// Whether the file has audio left, in a format that a speaker could take. Its header tells, so no
/// audio is read: the frames of a format that no speaker plays may be megabytes wide.
[[nodiscard]] bool can_play(PlayChain& chain);

} // namespace audio
