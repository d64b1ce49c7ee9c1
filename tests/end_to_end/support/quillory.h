#pragma once

#include "platform/control/control_socket.h"
#include "support/process.h"
#include "support/scratch_device.h"
#include "support/screenshot.h"
#include "support/sounds.h"

#include <gmock/gmock.h>

namespace test {

/// The real program on a new device, worked as a user would work it. A step that can't be taken
/// throws, which ends the test and leaves the last screen in the build folder's "failures".
///
/// Recordings are named from the store in main memory, as in "Incoming/a.wav", and texts are UTF-8.
class Quillory {
public:
    /// Installs the assets, and starts nothing yet. `model` is a value of QUILLORY_MODEL.
    explicit Quillory(const std::string& model = "pocketpc", Variables variables = {});
    Quillory(const Quillory&) = delete;
    Quillory& operator=(const Quillory&) = delete;

    /// Switches the device off, if the program still runs.
    ~Quillory();

    // The device, to be prepared and looked at.

    [[nodiscard]] ScratchDevice& device() { return device_; }
    [[nodiscard]] std::filesystem::path program_file(std::string_view name) const;
    [[nodiscard]] std::filesystem::path recording(std::string_view name) const;

    /// The names of all files in the store in main memory, or on `card`, sorted.
    [[nodiscard]] std::vector<std::string> recordings(std::string_view card = "") const;

    /// Throws unless there is exactly one.
    [[nodiscard]] std::filesystem::path only_recording() const;

    void add_recording(std::string_view name, const Sound& sound = noise(8000, 0.1)) const;

    /// What the microphone hears from the next start of the program on.
    void set_microphone(const Sound& sound);

    /// The file of each stream that the speaker has played or is playing, beeps too, in order.
    [[nodiscard]] std::vector<std::filesystem::path> played() const;

    /// Replaces the settings file.
    void write_settings(const Variables& settings) const;
    [[nodiscard]] Variables settings() const;

    /// Empty when it is not in the settings file.
    [[nodiscard]] std::string setting(const std::string& name) const { return settings()[name]; }

    [[nodiscard]] std::string log() const;

    // The program's life. Each end but `kill` must be clean: status 0, no fatal error, and nothing
    // from a sanitizer.

    /// Returns once the program waits for input.
    void start(const std::string& command_line = "");

    /// Starts it once more, beside the one that runs, and waits until that one has reacted.
    void start_again(const std::string& command_line = "");

    /// By the menu.
    void exit();
    void switch_off();
    void await_end(int status = 0);
    void kill();

    /// The program that was started last.
    [[nodiscard]] Process& process() { return *process_; }

    // The user's hands. Each returns once the program has dealt with it.

    /// Any command of quillory-device but "button".
    void send(const platform::Words& command);

    /// As `send`, but a refusal is an answer.
    [[nodiscard]] bool try_send(const platform::Words& command);

    /// One after another, as in choose("Menu", "Format", "WAV 8 kHz").
    template <typename... Captions>
    void choose(const Captions&... captions)
    {
        (send({"choose", captions}), ...);
    }

    void press(const std::string& key, int times = 1);
    void type(const std::string& text) { send({"type", text}); }
    void tap(platform::Point point);
    void tap_on(std::string_view words);

    /// From the menu of the selected recording.
    template <typename... Captions>
    void choose_for_selected(const Captions&... captions)
    {
        press("enter");
        choose(captions...);
    }

    // The user's eyes.

    [[nodiscard]] Screenshot screen();
    [[nodiscard]] bool shows(std::string_view words) { return screen().shows(words); }

    /// Waits until the screen shows these words, and says where.
    platform::Rect await(std::string_view words);

    /// Waits until nothing plays or records any more.
    void await_list() { await("Menu"); }

    /// Waits until `file`, which is being recorded or played into, has grown by `bytes`. An MP3
    /// recording won't do: it reaches the disk only every quarter of a minute or so.
    static void await_growth(const std::filesystem::path& file, std::uintmax_t bytes = 4000);

    /// Waits for `condition`, which is described by `what` should it never hold.
    static void await(std::string_view what, const std::function<bool()>& condition);

private:
    void expect_no_trouble();
    void keep_screen_of_failure();

    ScratchDevice device_;
    std::optional<Process> process_;
    bool has_ended_ = true;
};

/// For tests that run on both editions, whose parameter is the model:
///
///     using Listing = test::OnBothEditions;
///     INSTANTIATE_TEST_SUITE_P(, Listing, test::both_editions, test::model_name);
class OnBothEditions : public testing::TestWithParam<std::string> {
protected:
    [[nodiscard]] static bool is_smartphone() { return GetParam().starts_with("smartphone"); }

    Quillory app{GetParam()};
};

inline const auto both_editions = testing::Values("pocketpc", "smartphone");

inline std::string model_name(const testing::TestParamInfo<std::string>& info)
{
    return info.param;
}

} // namespace test
