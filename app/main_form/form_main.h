#pragma once

#include "app/calls/call_monitor.h"
#include "app/choices.h"
#include "app/hardware_key.h"
#include "app/list/control_files.h"
#include "app/panels/panel_play.h"
#include "app/panels/panel_record.h"
#include "app/settings.h"
#include "app/texts.h"
#include "audio/chains/play_chain.h"
#include "audio/chains/record_chain.h"
#include "audio/device/player_pcm.h"
#include "audio/device/recorder_pcm.h"
#include "audio/filters/active_buffer.h"
#include "audio/filters/booster.h"
#include "audio/filters/level_meter_record.h"
#include "audio/filters/time_meter.h"
#include "base/contacts.h"
#include "ui/form.h"
#include "ui/menus/control_menu_main.h"
#include "ui/menus/menu_main_button.h"
#include "ui/system/power_manager.h"

/// The recorder's window, which is idle, playing or recording. It owns the two audio graphs:
///
///     recorder -> booster -> level meter -> time meter -> buffer -> record chain
///     play chain -> player
///
/// Their threads never call back: the form looks at them five times a second.
class FormMain final : public skinner::Form, CallMonitor::Listener {
public:
    /// The window is hidden, and nothing is saved until `load_settings` has run.
    FormMain(skinner::Form* parent, skinner::Properties& properties);
    ~FormMain() override;

    void load_settings(const Settings& saved);
    void save_settings();

    /// Records the call that is connected, or else the room.
    void record();

    bool may_close() override;
    void on_copydata(std::u16string_view command_line) override;
    void on_timer(int timer_id) override;
    void on_command(const skinner::NamedCommand& command) override;
    void build_menu(skinner::MenuItem& item) override;
    void on_click(skinner::Control& sender, const skinner::ClickEvent& event) override;
    void on_progress_changed(skinner::Control& sender) override;
    void on_selection_changed(skinner::Control& sender) override;

private:
    enum class Mode { Idle, Play, Record };

    /// Whether a recording has made its file or goes on at the end of one.
    enum class FileUse { New, Append };

    // form_main.cpp
    void set_idle_mode();
    void set_play_mode();
    void set_record_mode();
    void show_mode(Mode mode, const skinner::Control& list_area);
    void set_paused(bool paused);
    void show_hints();
    void stop();
    void return_to_list();

    /// The display tick: the control of what plays or records, then the painting. True, and
    /// nothing painted, when that has come to an end by itself.
    bool update_display();

    /// Keeps the device awake while something plays or records, and applies voice activation to a
    /// recording. True when the playback or the recording has come to an end by itself.
    bool control_audio();

    /// Shows how far the playback or the recording has got. A start calls it too, so that its
    /// panel is right at once rather than a tick later.
    void show_audio();

    [[nodiscard]] std::u16string text(std::u16string_view key) const;

    // commands.cpp
    void pause(bool paused);
    void send_selected();
    void refresh_list(SortMode mode);
    void toggle_sort(SortMode first, SortMode second);
    void show_about();
    void exit();
    void choose_screen_off(std::u16string_view name);
    void choose_format(std::u16string_view name);
    void choose_store(std::u16string_view path);
    void choose_hardware_key(std::u16string_view number);
    void choose_language(std::u16string_view path);
    void choose_location(std::u16string_view number);

    // menu.cpp
    [[nodiscard]] skinner::MenuItem menu_entry(const std::u16string& command) const;
    [[nodiscard]] skinner::MenuItem arrange_menu() const;
    [[nodiscard]] skinner::MenuItem screen_off_menu() const;
    [[nodiscard]] skinner::MenuItem format_menu() const;
    [[nodiscard]] skinner::MenuItem store_menu();
    [[nodiscard]] skinner::MenuItem buttons_menu();
    [[nodiscard]] skinner::MenuItem language_menu() const;

    // preferences.cpp
    void apply_language();
    void fill_boost_combo();
    void set_boost(int index);
    void set_screen_off(int index);

    // recording.cpp
    void start_recording(std::u16string_view subfolder, std::u16string_view prefix);
    bool start_record_chain(NewRecording recording, const RecordingFormat& format);
    void append_recording(const std::u16string& path);
    bool start_append_chain(const std::u16string& path);
    bool start_capture(const std::u16string& path, FileUse use);
    void finish_recording();
    bool control_recording();
    void show_recording();

    // playback.cpp
    void play(const std::u16string& path);
    void play_step(bool forward);
    void seek(double fraction);
    void finish_playback();
    void show_playback();

    // calls.cpp
    void set_auto_record(bool on);
    void on_call_start(const Call& call) override;
    void on_call_stop(const Call& call) override;
    [[nodiscard]] std::u16string call_recording_name(const Call& call) const;

    skinner::ControlMenuMain menu_main_{*this, u"MenuMain"};
    skinner::MenuMainSubMenu menu_key_{*this, u"Menu", u":)", 0, u"#smartphone_menu#"};
    skinner::MenuMainButton record_key_{*this, u"Record", u":)", 1, u"#smartphone_ok#"};
    skinner::MenuMainButton pause_key_{*this, u"Pause", u":)", 1, u"#smartphone_menu#"};
    skinner::MenuMainButton resume_key_{*this, u"Resume", u":)", 1, u"#smartphone_menu#"};
    skinner::MenuMainButton stop_key_{*this, u"Stop", u":)", 0, u"#smartphone_ok#"};

    skinner::ControlFrame folder_{*this, u"frmFolder"};
    skinner::ControlFrame date_{*this, u"frmDate"};
    skinner::ControlFrame size_{*this, u"frmSize"};
    // The skin says where the list lies in each mode by these three, which show nothing.
    skinner::ControlFrame list_area_playing_{*this, u"lstFiles_playsize"};
    skinner::ControlFrame list_area_recording_{*this, u"lstFiles_recordsize"};
    skinner::ControlFrame list_area_idle_{*this, u"lstFiles_bigsize"};
    ControlFiles files_{*this, u"lstFiles"};
    PanelPlay play_panel_{*this, u"panelPlay"};
    PanelRecord record_panel_{*this, u"panelRecord"};
    skinner::PowerManager power_manager_{*this};
    int display_timer_ = 0;

    // The settings that no control holds. The others are read off the controls as they are saved.
    std::u16string language_;
    bool auto_record_ = false;
    int screen_off_ = 0; ///< An index of `screen_off_choices`; any other number means never.
    std::u16string store_path_;
    int format_ = 1; ///< An index of `recording_formats`.

    bool has_loaded_settings_ = false;
    bool is_exit_requested_ = false;
    bool is_paused_ = false;
    std::vector<HardwareKey> hardware_keys_; ///< As the menu showed them last.

    std::unique_ptr<audio::PlayChain> play_chain_;
    audio::PlayerPCM player_;

    // From the file back to the microphone, so that each node outlives those that push to it.
    static constexpr double max_silence_seconds = 2.0;
    std::u16string recording_path_;
    FileUse recording_use_ = FileUse::New; ///< A new file that gets no audio goes again.
    bool has_capture_started_ = false; ///< Then it is a recording, even if nothing has been heard.
    std::unique_ptr<audio::RecordChain> record_chain_;
    audio::ActiveBuffer buffer_;
    audio::TimeMeter time_meter_;
    audio::LevelMeterRecord level_meter_{max_silence_seconds};
    audio::Booster booster_;
    std::unique_ptr<audio::RecorderPCM> recorder_;

    liba::ContactsBook contacts_;
    std::optional<CallMonitor> call_monitor_;
};
