#pragma once

#include "base/files/file.h"
#include "base/time/date_time.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/// "07" for 7, "08" for 2008.
[[nodiscard]] std::u16string two_digits(int number);

/// "1023B", "1023K", "1,5M"; empty for no bytes at all.
[[nodiscard]] std::u16string size_text(std::int64_t bytes);

/// "03/09/08 14:05" for 9 March 2008.
[[nodiscard]] std::u16string date_text(const liba::DateTime& time);

/// "1:02:05".
[[nodiscard]] std::u16string duration_text(double seconds);

/// "44kHz 16bit 64kbps".
[[nodiscard]] std::u16string format_text(int sample_rate, int bits_per_sample, int bitrate);

/// Judges by the extension alone.
[[nodiscard]] bool is_audio_file(std::u16string_view path);

[[nodiscard]] bool less_nocase(std::u16string_view a, std::u16string_view b);

/// A recording that has just been made, open for its writer.
struct NewRecording {
    std::u16string path;
    std::unique_ptr<os::File> file;
};

/// Two recordings seldom start within the same second, so this many taken names mean that the
/// folder holds something else under them, such as links planted on a card for every name.
inline constexpr int most_taken_record_names = 100;

/// Makes "`folder`/`prefix` 03 feb 08 09-05-07.`extension`" (`os::File::Mode::Create`: nothing
/// may have the name, not even a link), and where that name is taken " (2)", " (3)" and so on
/// before the extension. The prefix may be any text at all, such as a caller's name: it is made
/// fit for a file name. Nothing when no file can be made there, or every name tried is taken.
[[nodiscard]] std::optional<NewRecording>
create_record_file(std::u16string_view folder, std::u16string_view prefix,
                   std::u16string_view extension,
                   const liba::DateTime& time = liba::DateTime::now());
