#pragma once

#include "audio/chains/codec_names.h"
#include "audio/encoder.h"
#include "audio/file_writer.h"
#include "audio/flow/consumer.h"
#include "audio/flow/slices.h"
#include "base/files/file.h"

#include <memory>

namespace audio {

class DecoderMPC;
class DecoderVorbis;
class FileReaderMP3;
class FileReaderWAVADPCM;
class FileReaderWAVGSM;
class FileReaderWAVPCM;

/// The part of the recording graph that belongs to one file: an encoder and a writer behind one
/// input. Destroying the chain completes the file; unlink the input first.
class RecordChain {
public:
    virtual ~RecordChain() = default;

    [[nodiscard]] virtual Consumer<PCMData>* get_input() = 0;
    [[nodiscard]] virtual Encoder* get_encoder() = 0;
    [[nodiscard]] virtual FileWriter* get_file_writer() = 0;
    [[nodiscard]] virtual std::u16string_view get_codec_name() const = 0;

    /// Links a reader of the chain's own format straight to the writer, so that what it transfers
    /// is not coded a second time. False, and nothing linked, for any other reader.
    virtual bool visit(DecoderMPC& /*reader*/) { return false; }
    virtual bool visit(DecoderVorbis& /*reader*/) { return false; }
    virtual bool visit(FileReaderWAVGSM& /*reader*/) { return false; }
    virtual bool visit(FileReaderWAVADPCM& /*reader*/) { return false; }
    virtual bool visit(FileReaderWAVPCM& /*reader*/) { return false; }
    virtual bool visit(FileReaderMP3& /*reader*/) { return false; }
};

/// A chain that writes a new file or appends to one; null for a codec that can't be written. The
/// audio's format is that of the first slice, and `bitrate`, in bits a second, matters to MP3 only.
/// Trouble with the file shows in the writer's is_ok().
[[nodiscard]] std::unique_ptr<RecordChain>
make_record_chain(std::u16string_view path, std::u16string_view codec, int bitrate, bool append);

/// The same for a new file that the caller made (`os::File::Mode::Create`), so that the chain
/// writes the very file that got the name, whatever has come to the name since.
[[nodiscard]] std::unique_ptr<RecordChain>
make_record_chain(os::File created, std::u16string_view codec, int bitrate);

} // namespace audio
