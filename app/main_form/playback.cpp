#include "app/main_form/form_main.h"
#include "app/texts.h"
#include "audio/chains/play_chain.h"
#include "audio/file_reader.h"

void FormMain::play(const std::u16string& path)
{
    files_.select_path(path);
    stop();

    play_chain_ = audio::make_play_chain(path);
    // The player would finish too, but the form would hear of it only a tick later, and only after
    // a read of frames that may be megabytes wide.
    if (!play_chain_ || !audio::can_play(*play_chain_))
        return return_to_list();

    set_paused(false);
    audio::connect(*play_chain_->get_output(), &player_);
    player_.play();
    show_audio();
}

void FormMain::play_step(bool forward)
{
    // The record panel has the same display, but a stray key must not end a recording.
    if (recorder_)
        return;
    const std::u16string path = files_.entry_at(files_.current_row() + (forward ? 1 : -1)).path;
    if (path.empty())
        return_to_list();
    else
        play(path);
}

void FormMain::seek(double fraction)
{
    if (!play_chain_)
        return;
    audio::FileReader& reader = *play_chain_->get_file_reader();
    const double position = static_cast<double>(reader.get_length()) * fraction;
    reader.set_position(static_cast<audio::FileReader::Position>(position));
}

void FormMain::finish_playback()
{
    if (!play_chain_)
        return;
    player_.stop();
    audio::connect(*play_chain_->get_output(), nullptr);
    play_chain_.reset();
}

void FormMain::show_playback()
{
    const audio::FileReader& reader = *play_chain_->get_file_reader();
    play_panel_.display.show(
        reader.get_position_seconds(), play_chain_->get_title(),
        format_text(reader.get_sample_rate(), reader.get_bits_per_sample(), reader.get_bitrate()));
    play_panel_.levels.slider().set_position(player_.get_volume());
    play_panel_.levels.show_levels(player_.get_level(0), player_.get_level(1));
    play_panel_.position.show_position(static_cast<double>(reader.get_position()),
                                       static_cast<double>(reader.get_length()));
}
