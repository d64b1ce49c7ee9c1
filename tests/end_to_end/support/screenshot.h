#pragma once

#include "platform/drawing/bitmap.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace test {

/// A picture of the screen that can be read, so that tests need not know where the skin puts what.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& png_file);

    bool operator==(const Screenshot&) const = default;

    [[nodiscard]] const platform::Bitmap& pixels() const { return pixels_; }

    /// Where these whole words stand on one line, on a plain ground, in any size and colour.
    [[nodiscard]] std::optional<platform::Rect> find(std::string_view words) const;
    [[nodiscard]] bool shows(std::string_view words) const { return find(words).has_value(); }

    [[nodiscard]] bool is_black() const;

private:
    platform::Bitmap pixels_;
};

} // namespace test
