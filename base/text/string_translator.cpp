/*
 * Builds and searches a table whose keys and texts all lie in one string, with entries that hold
 * offsets into it. Loading puts the new file's text behind the texts already held, adds an entry
 * for each line, sorts by key and drops those that were replaced. Only the finished table takes
 * the place of the former one, so another translator that shares the former keeps what it had.
 * Lookup is a binary search, and relies on that order and on each key being there once.
 */
#include "base/text/string_translator.h"

#include "base/files/file.h"
#include "base/files/path.h"
#include "base/files/text_file.h"
#include "base/text/strings.h"
#include "platform/device/device.h"

#include <algorithm>

namespace liba {
namespace {

/// Once for each file, however often it is asked for: a refused language stays chosen in the
/// settings.
platform::ReportOnce report_too_large;

} // namespace

// The path is kept even if the load fails; `translate` then returns each fallback.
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
    const std::u16string device_path = system_path(path);
    if (file.size() > largest_file) {
        report_too_large(device_path, platform::to_utf8(device_path) + " is larger than " +
                                          std::to_string(largest_file >> 20) +
                                          " MB, so it is not read as a language");
        return false;
    }
    report_too_large.mended(device_path);
    // The present table is the base of the new one, so entries add up over several loads. The
    // first load starts from an empty one.
    parse(table_ ? *table_ : Table(), read_text_stream_wide(file, largest_file));
    path_ = path;
    return true;
}

std::u16string StringTranslator::translate(std::u16string_view key,
                                           std::u16string_view fallback) const
{
    if (!table_)
        return std::u16string(fallback);
    const Table& table = *table_;
    // Finds the first key that isn't less than the one sought, which may be a greater one. With
    // "Cancel" and "Open" in the table, "Help" lands on "Open", so the keys must still be compared
    // for equality.
    const auto found = std::ranges::lower_bound(
        table.entries, key,
        [this](auto left, auto right) {
            ++comparisons_;
            return left < right;
        },
        [&table](const Entry& entry) { return table.key_of(entry); });
    if (found == table.entries.end() || table.key_of(*found) != key)
        return std::u16string(fallback);
    return std::u16string(
        std::u16string_view(table.texts).substr(found->text_start, found->text_size));
}

void StringTranslator::parse(const Table& old, std::u16string file_text)
{
    auto table = std::make_shared<Table>();
    // The old texts go in front, so that the offsets in the old entries hold for the new string
    // too.
    table->texts = old.texts.empty() ? std::move(file_text) : old.texts + file_text;
    table->entries = old.entries;

    // From here on the string must not change: the views below point into its buffer, and offsets
    // are measured from its start.
    const std::u16string_view texts = table->texts;
    const auto offset = [&texts](std::u16string_view part) {
        return static_cast<std::uint32_t>(part.data() - texts.data());
    };
    for (std::u16string_view text = texts.substr(old.texts.size()); !text.empty();) {
        text = skip_spaces(text);
        std::u16string_view key = read_token(text);
        // An empty key makes no entry, but the rest of its line is still passed over below. "Open
        // File" gives the text "File", while "Open=  File" keeps both spaces before it.
        if (key.starts_with(u"//"))
            key = {};
        else if (key.ends_with(u'='))
            key.remove_suffix(1);
        else
            text = skip_spaces(text);

        const auto rest_of_line = text.substr(0, text.find_first_of(u"\r\n"));
        text.remove_prefix(rest_of_line.size());
        if (!key.empty())
            table->entries.push_back({offset(key), offset(rest_of_line),
                                      static_cast<std::uint32_t>(key.size()),
                                      static_cast<std::uint32_t>(rest_of_line.size())});
    }

    // Of equal keys the one read last, which lies furthest on, is kept.
    auto& entries = table->entries;
    // The start of the key breaks ties, so equal keys end up in the order in which they were read
    // without a stable sort.
    std::ranges::sort(entries, [this, &table](const Entry& left, const Entry& right) {
        ++comparisons_;
        const int order = table->key_of(left).compare(table->key_of(right));
        return order == 0 ? left.key_start < right.key_start : order < 0;
    });
    const auto is_replaced = [this, &table](const Entry& entry, const Entry& next) {
        ++comparisons_;
        return table->key_of(entry) == table->key_of(next);
    };
    // `kept` never passes `index`, so an entry is overwritten only after it has been looked at.
    // Keys A, A, B leave the second A in slot 0 and B in slot 1.
    size_t kept = 0;
    for (size_t index = 0; index < entries.size(); ++index) {
        if (index + 1 == entries.size() || !is_replaced(entries[index], entries[index + 1]))
            entries[kept++] = entries[index];
    }
    entries.resize(kept);
    entries.shrink_to_fit();
    table_ = std::move(table);
}

// The view is good only while this table lives and its texts are unchanged.
std::u16string_view StringTranslator::Table::key_of(const Entry& entry) const
{
    return std::u16string_view(texts).substr(entry.key_start, entry.key_size);
}

} // namespace liba
