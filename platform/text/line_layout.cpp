/*
 * Places the characters of a line and scrolls it to keep the caret in view. `update` must run
 * after each change of text, caret or room, as the other methods read the edges and scroll that it
 * leaves.
 */
#include "platform/text/line_layout.h"

#include "platform/text/unicode.h"

#include <algorithm>

namespace platform {

void LineLayout::update(std::u16string_view text, int caret, int room, const Measure& width_of)
{
    edges_ = {0};
    while (!text.empty()) {
        const std::u16string_view character = take_character(text);
        const int left = edges_.back();
        // Gives the second unit of a pair an edge too, so that indices match the text: widths 10
        // and 20, the latter a pair, make 0, 10, 10, 30.
        edges_.insert(edges_.end(), character.size() - 1, left);
        edges_.push_back(left + width_of(character));
    }

    // No gap on the right unless the whole text fits, and never one on the left.
    scroll_ = std::min(0, std::max(scroll_, room - edges_.back()));
    const int caret_x = x_of(caret);
    // The inner `max` keeps the bounds in order when `room` is negative.
    scroll_ += std::clamp(caret_x, 0, std::max(0, room)) - caret_x;
}

int LineLayout::x_of(int index) const
{
    return scroll_ + edges_[std::clamp(index, 0, last_index())];
}

int LineLayout::index_at(int x) const
{
    int index = 0;
    // Passes a character from its middle on: with edges 0 and 10, x = 4 gives 0 and x = 5 gives 1.
    while (index < last_index() && x - scroll_ >= (edges_[index] + edges_[index + 1]) / 2)
        ++index;
    return index;
}

} // namespace platform
