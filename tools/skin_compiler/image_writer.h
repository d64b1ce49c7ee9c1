#pragma once

#include "platform/geometry.h"
#include "skin_compiler/property.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace skin_compiler {

/// A property's value: the 16-bit words that follow the name in its entry, or else a text.
struct Value {
    std::vector<std::uint16_t> words;
    std::u16string text;
};

/// The maps keep names in the order in which the reader searches them.
struct Node {
    using Tree = std::map<std::u16string, Node>;
    using Table = std::map<std::u16string, Value>;

    std::array<Table, static_cast<std::size_t>(Type::Font) + 1> tables;
    Tree controls;
    std::vector<std::pair<std::u16string, std::u16string>> auto_controls; ///< Name and class.
};

struct Skin {
    std::u16string tag;
    std::u16string devices;
    std::vector<platform::Size> screens;
    std::vector<std::u16string> pictures;
    std::vector<std::u16string> fonts;
    Node::Tree forms;
    Node::Tree kinds;
};

/// The bytes of the skin file. Nothing when its names and texts are more than 16-bit offsets reach.
[[nodiscard]] std::optional<std::string> write_image(const Skin& skin);

} // namespace skin_compiler
