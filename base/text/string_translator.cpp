#include "base/text/string_translator.h"

#include "base/files/file.h"
#include "base/files/text_file.h"
#include "base/text/strings.h"
#include "platform/device/device.h"

namespace liba {
namespace {

/// Once, however often it is asked for: a language is loaded again for every dialog.
platform::ReportOnce report_too_large;

} // namespace

StringTranslator::StringTranslator(std::u16string_view path)
    : path_(path)
{
    load(path);
}

bool StringTranslator::load(std::u16string_view path)
{
    os::File file(path, os::File::Mode::Read);
    if (!file.is_ok())
        return false;
    if (file.size() > largest_file) {
        report_too_large(path, platform::to_utf8(path) + " is larger than " +
                                   std::to_string(largest_file >> 20) +
                                   " MB, so it is not read as a language");
        return false;
    }
    report_too_large.mended(path);
    parse(read_text_stream_wide(file, largest_file));
    path_ = path;
    return true;
}

std::u16string StringTranslator::translate(std::u16string_view key,
                                           std::u16string_view fallback) const
{
    const Entry* entry = find(key);
    return std::u16string(
        entry ? std::u16string_view(texts_).substr(entry->text_start, entry->text_size) : fallback);
}

void StringTranslator::parse(std::u16string file_text)
{
    const size_t start = texts_.size();
    if (texts_.empty())
        texts_ = std::move(file_text);
    else
        texts_ += file_text;

    std::u16string_view text = std::u16string_view(texts_).substr(start);
    while (!text.empty()) {
        text = skip_spaces(text);
        std::u16string_view key = read_token(text);
        if (key.starts_with(u"//"))
            key = {};
        else if (key.ends_with(u'='))
            key.remove_suffix(1);
        else
            text = skip_spaces(text);

        const auto rest_of_line = text.substr(0, text.find_first_of(u"\r\n"));
        text.remove_prefix(rest_of_line.size());
        if (!key.empty())
            set(key, rest_of_line);
    }
}

void StringTranslator::set(std::u16string_view key, std::u16string_view text)
{
    const auto offset = [this](std::u16string_view part) {
        return static_cast<std::uint32_t>(part.data() - texts_.data());
    };
    const Entry entry{offset(key), offset(text), static_cast<std::uint32_t>(key.size()),
                      static_cast<std::uint32_t>(text.size())};
    if (slots_.empty())
        grow_slots();
    std::uint32_t& slot = slots_[slot_index(key)];
    if (slot != 0) {
        entries_[slot - 1] = entry;
        return;
    }
    entries_.push_back(entry);
    slot = static_cast<std::uint32_t>(entries_.size());
    if (2 * entries_.size() > slots_.size())
        grow_slots();
}

std::u16string_view StringTranslator::key_of(const Entry& entry) const
{
    return std::u16string_view(texts_).substr(entry.key_start, entry.key_size);
}

size_t StringTranslator::slot_index(std::u16string_view key) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t index = std::hash<std::u16string_view>()(key) & mask;; index = (index + 1) & mask) {
        const std::uint32_t slot = slots_[index];
        if (slot == 0 || key_of(entries_[slot - 1]) == key)
            return index;
    }
}

const StringTranslator::Entry* StringTranslator::find(std::u16string_view key) const
{
    if (slots_.empty())
        return nullptr;
    const std::uint32_t slot = slots_[slot_index(key)];
    return slot == 0 ? nullptr : &entries_[slot - 1];
}

void StringTranslator::grow_slots()
{
    constexpr size_t first_size = 64;
    slots_.assign(std::max(first_size, 2 * slots_.size()), 0);
    for (size_t index = 0; index < entries_.size(); ++index)
        slots_[slot_index(key_of(entries_[index]))] = static_cast<std::uint32_t>(index + 1);
}

} // namespace liba
