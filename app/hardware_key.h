#pragma once

#include <string>
#include <vector>

/// One hardware button of a Pocket PC, as the registry described it when this record was made.
class HardwareKey {
public:
    explicit HardwareKey(std::u16string key_path);

    /// Every button, ordered by name.
    [[nodiscard]] static std::vector<HardwareKey> list();

    [[nodiscard]] const std::u16string& display_name() const { return display_name_; }

    /// Whether the button starts a recording.
    [[nodiscard]] bool is_assigned() const;

    /// Takes the button, keeping its former command in the registry for `restore`.
    void assign();
    void restore();

private:
    [[nodiscard]] std::u16string read(std::u16string_view name) const;
    void set_command(const std::u16string& command);

    std::u16string key_path_;
    std::u16string display_name_;
    std::u16string command_;
};

/// The command line that starts this program with one argument.
[[nodiscard]] std::u16string own_command(std::u16string_view argument);
