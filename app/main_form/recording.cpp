#include "app/main_form/form_main.h"
#include "app/texts.h"
#include "audio/codec/pcm.h"
#include "audio/encoder.h"
#include "audio/file_reader.h"
#include "audio/file_writer.h"
#include "base/files/file.h"
#include "base/files/file_info.h"
#include "base/files/path.h"
#include "platform/sound/play_sound.h"

namespace {

constexpr int new_recording_channels = 1;
constexpr int new_recording_bits = 16;

/// Returns once the sound has been heard, so that it never gets into a recording.
void beep(std::u16string_view path)
{
    platform::sndPlaySound(liba::expand_path(path));
}

audio::PCMData silent_sample(int sample_rate)
{
    auto slice = audio::make_pcm({new_recording_channels, new_recording_bits, sample_rate}, 1);
    slice.buffer.fill(std::byte{0});
    return slice;
}

/// What an append goes on in.
struct FileFormat {
    std::u16string codec;
    audio::PCMFormat pcm;
    int bitrate = 0;
};

/// Nothing for a file that no reader takes. The file is closed again before this returns, so that
/// only its writer has it open while it is continued.
std::optional<FileFormat> format_of(std::u16string_view path)
{
    const auto chain = audio::make_play_chain(path);
    if (!chain)
        return std::nullopt;
    const audio::FileReader& reader = *chain->get_file_reader();
    return FileFormat{
        .codec = std::u16string(chain->get_codec_name()),
        .pcm = {reader.get_channels(), reader.get_bits_per_sample(), reader.get_sample_rate()},
        .bitrate = reader.get_bitrate(),
    };
}

} // namespace

void FormMain::record()
{
    if (const auto call = get_current_call())
        on_call_start(*call);
    else
        start_recording(u"", text(u"Record_prefix"));
}

void FormMain::start_recording(std::u16string_view subfolder, std::u16string_view prefix)
{
    const auto folder = files_.prepare_record_folder(store_path_, subfolder);
    if (!folder)
        return;
    set_record_mode();
    const RecordingFormat& format = choice_at(recording_formats, format_);
    auto recording = create_record_file(*folder, prefix, format.extension);
    if (!recording || !start_record_chain(std::move(*recording), format))
        return_to_list();
}

bool FormMain::start_record_chain(NewRecording recording, const RecordingFormat& format)
{
    const std::u16string path = recording.path;
    files_.add_file(path);
    files_.select_path(path);
    stop();

    // The chain writes the file that was made, whatever has come to its name since.
    record_chain_ =
        audio::make_record_chain(std::move(*recording.file), format.codec, format.bitrate);
    if (!record_chain_)
        return false;
    recorder_ = std::make_unique<audio::RecorderPCM>(new_recording_channels, format.sample_rate,
                                                     new_recording_bits);
    return start_capture(path, FileUse::New);
}

void FormMain::append_recording(const std::u16string& path)
{
    set_record_mode();
    // The list has shrunk, perhaps past the selected row.
    files_.select_path(path);
    stop();
    if (!start_append_chain(path))
        return_to_list();
}

/// Goes on in the file's own format. The file is not touched unless the microphone can give that.
bool FormMain::start_append_chain(const std::u16string& path)
{
    const auto format = format_of(path);
    if (!format)
        return false;

    auto recorder = std::make_unique<audio::RecorderPCM>(
        format->pcm.channels, format->pcm.sample_rate, format->pcm.bits_per_sample);
    if (!recorder->is_open())
        return false;
    auto chain = audio::make_record_chain(path, format->codec, format->bitrate, true);
    if (!chain || !chain->get_file_writer()->is_ok())
        return false;

    recorder_ = std::move(recorder);
    record_chain_ = std::move(chain);
    return start_capture(path, FileUse::Append);
}

bool FormMain::start_capture(const std::u16string& path, FileUse use)
{
    recording_path_ = path;
    recording_use_ = use;
    is_paused_ = false;
    time_meter_.reset();
    level_meter_.reset();
    audio::connect(*recorder_, &booster_);
    audio::connect(level_meter_, &time_meter_);
    audio::connect(buffer_, record_chain_->get_input());
    show_audio();

    beep(u"%app_path%/Voicbeep.wav");
    has_capture_started_ = recorder_->start();
    return has_capture_started_;
}

void FormMain::finish_recording()
{
    if (!recorder_)
        return;
    const int sample_rate = recorder_->get_sample_rate();

    // The driver hands back its last, partly filled buffer as the recorder closes, so the recorder
    // goes while it is still linked.
    recorder_.reset();
    booster_.flush();
    booster_.reset();

    // A file gets its header with its first sample, and a call may be over before there is one.
    if (has_capture_started_ && time_meter_.get_seconds() == 0 &&
        record_chain_->get_file_writer()->get_data_size() == 0)
        buffer_.on_data(silent_sample(sample_rate));
    {
        const skinner::WaitCursor wait_cursor;
        buffer_.wait_until_drained();
        buffer_.clear();
        audio::connect(buffer_, nullptr);
        record_chain_.reset();
    }
    // Without a microphone, or on a full card, each try would leave one more empty file. A file
    // that can't be seen, on a card that has been pulled out, is kept for when it is back.
    if (const os::FileInfo file(recording_path_);
        recording_use_ == FileUse::New && file.exists() && file.size() == 0)
        files_.remove_files({recording_path_});
    else
        files_.refresh_entry(recording_path_);
    beep(u"%app_path%/RecEnd.wav");
}

/// True when the recording can't go on.
bool FormMain::control_recording()
{
    if (!record_chain_->get_file_writer()->is_ok() || !buffer_.is_ok() || !recorder_->is_open())
        return true;

    // Voice activation: while the meter hears only silence, its output leads nowhere.
    if (!is_paused_)
        audio::connect(level_meter_, level_meter_.is_silent() ? nullptr : &time_meter_);
    return false;
}

void FormMain::show_recording()
{
    record_panel_.display.show(time_meter_.get_seconds(), liba::path_file_name(recording_path_),
                               format_text(recorder_->get_sample_rate(),
                                           recorder_->get_bits_per_sample(),
                                           record_chain_->get_encoder()->get_bitrate()));
    const double level = level_meter_.get_level();
    record_panel_.levels.show_levels(level, level);
    size_.set_text(
        size_text(record_chain_->get_file_writer()->get_data_size() + buffer_.queued_bytes()));
}
