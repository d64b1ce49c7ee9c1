#pragma once

#include <optional>
#include <string_view>

namespace skin_compiler {

/// In the order in which a node of the skin file lists its tables.
enum class Type { Integer, Point, String, Picture, Color, Font };

struct Property {
    std::string_view name;
    Type type = Type::Integer;
    std::string_view choices; ///< The words that it takes, between blanks. Empty: any value.
};

/// What an attribute stands for: a property that a control reads, such as "Position", or any name
/// with its type spelt out, such as "Normal.font". The name is a view into `attribute`.
[[nodiscard]] std::optional<Property> find_property(std::string_view attribute);

/// Whether `word` is one of `words`, which have blanks between them.
[[nodiscard]] bool is_among(std::string_view word, std::string_view words);

} // namespace skin_compiler
