#include "app/texts.h"

#include "base/files/path.h"
#include "base/text/convert.h"
#include "platform/files/storage.h"

#include <algorithm>
#include <array>
#include <functional>

using liba::chars_of;

namespace {

constexpr std::int64_t kilobyte = 1024;
constexpr std::int64_t megabyte = kilobyte * kilobyte;

constexpr std::array<std::u16string_view, 4> audio_extensions{u"mp3", u"wav", u"ogg", u"mpc"};

constexpr std::array month_names{u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                 u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};

std::u16string time_stamp(const liba::DateTime& time)
{
    return two_digits(time.day()) + u' ' + month_names[time.month() - 1] + u' ' +
           two_digits(time.year()) + u' ' + two_digits(time.hour()) + u'-' +
           two_digits(time.minute()) + u'-' + two_digits(time.second());
}

/// `prefix` and `suffix` as one name that the file system takes; the prefix gives way.
std::u16string fitted_name(std::u16string_view prefix, const std::u16string& suffix)
{
    const size_t room = platform::longest_name - platform::to_utf8(suffix).size();
    std::u16string name = platform::from_utf8(platform::cut_utf8(platform::to_utf8(prefix), room));
    std::ranges::replace_if(name, std::not_fn(platform::is_name_character), u'_');
    return name + suffix;
}

} // namespace

std::u16string two_digits(int number)
{
    const std::u16string padded = u'0' + chars_of(number);
    return padded.substr(padded.size() - 2);
}

std::u16string size_text(std::int64_t bytes)
{
    if (bytes == 0)
        return {};
    if (bytes < kilobyte)
        return chars_of(bytes) + u'B';
    if (bytes < megabyte)
        return chars_of(bytes / kilobyte) + u'K';
    return chars_of(bytes / megabyte) + u',' + chars_of(bytes % megabyte * 10 / megabyte) + u'M';
}

std::u16string date_text(const liba::DateTime& time)
{
    return two_digits(time.month()) + u'/' + two_digits(time.day()) + u'/' +
           two_digits(time.year()) + u' ' + two_digits(time.hour()) + u':' +
           two_digits(time.minute());
}

std::u16string duration_text(double seconds)
{
    const std::chrono::hh_mm_ss time(std::chrono::seconds(static_cast<std::int64_t>(seconds)));
    return chars_of(time.hours().count()) + u':' +
           two_digits(static_cast<int>(time.minutes().count())) + u':' +
           two_digits(static_cast<int>(time.seconds().count()));
}

std::u16string format_text(int sample_rate, int bits_per_sample, int bitrate)
{
    return chars_of(sample_rate / 1000) + u"kHz " + chars_of(bits_per_sample) + u"bit " +
           chars_of(bitrate / 1000) + u"kbps";
}

bool is_audio_file(std::u16string_view path)
{
    return std::ranges::count(audio_extensions, liba::to_lower(liba::path_extension(path))) > 0;
}

bool less_nocase(std::u16string_view a, std::u16string_view b)
{
    return liba::normalize_path(a) < liba::normalize_path(b);
}

std::optional<NewRecording> create_record_file(std::u16string_view folder,
                                               std::u16string_view prefix,
                                               std::u16string_view extension,
                                               const liba::DateTime& time)
{
    // A look before making the file would follow a link that leads nowhere, and leave a moment in
    // which anything could come to the name; so the making itself is the test.
    for (int number = 1; number <= most_taken_record_names; ++number) {
        std::u16string suffix = u' ' + time_stamp(time);
        if (number > 1)
            suffix += u" (" + chars_of(number) + u')';
        suffix.append(u".").append(extension);

        std::u16string path = liba::join_path(folder, fitted_name(prefix, suffix));
        auto file = std::make_unique<os::File>(path, os::File::Mode::Create);
        if (file->is_ok())
            return NewRecording{std::move(path), std::move(file)};
        if (file->open_error() != std::errc::file_exists)
            return std::nullopt;
    }
    return std::nullopt;
}
