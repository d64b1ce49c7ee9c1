#pragma once

#include "base/time/date_time.h"

#include <cstdint>
#include <string>
#include <system_error>

namespace os {

/// What was at a path when this record was made.
class FileInfo {
public:
    explicit FileInfo(std::u16string_view path);

    [[nodiscard]] bool exists() const { return exists_; }

    /// 0 when there is no such file.
    [[nodiscard]] std::int64_t size() const { return size_; }

    /// In local time; the default date when there is no such file.
    [[nodiscard]] const liba::DateTime& creation_time() const { return creation_time_; }

    /// Never replaces a file. The record goes on describing the old path.
    bool move_to(std::u16string_view new_path);

    /// Why the last move failed.
    [[nodiscard]] std::error_code last_error() const { return last_error_; }

private:
    std::u16string path_;
    bool exists_ = false;
    std::int64_t size_ = 0;
    liba::DateTime creation_time_;
    std::error_code last_error_;
};

} // namespace os
