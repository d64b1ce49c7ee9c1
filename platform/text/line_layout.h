#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

/// Where the characters of an edit box lie, measured from the left edge of its text area. A text
/// that is too wide is scrolled, no more than it takes to keep the caret in view.
class LineLayout {
public:
    using Measure = std::function<int(std::u16string_view)>;

    /// `room` is how far right the caret may be, and `width_of` measures one character.
    void update(std::u16string_view text, int caret, int room, const Measure& width_of);

    /// Where the caret stands at `index`.
    [[nodiscard]] int x_of(int index) const;
    /// The index whose place is nearest to `x`.
    [[nodiscard]] int index_at(int x) const;

private:
    [[nodiscard]] int last_index() const { return static_cast<int>(edges_.size()) - 1; }

    std::vector<int> edges_{0}; ///< The width of the text before each index.
    int scroll_ = 0;            ///< Never above 0.
};

} // namespace platform
