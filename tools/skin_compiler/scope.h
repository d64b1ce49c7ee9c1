#pragma once

#include "skin_compiler/source.h"

#include <cstdint>
#include <limits>

namespace skin_compiler {

/// The bytes of text that the values of one skin may make together, a byte counted for each name
/// replaced. The skins that ship make 4 KB and 2 KB; a skin's texts must lie within the first
/// 64 KB of its file, and its numbers are short. Values that use values many times over would
/// otherwise make texts that double with each step.
inline constexpr std::size_t max_expansion = std::size_t{1} << 20;

/// The named values in force at one element, and the reading of texts that use them.
class Scope {
public:
    /// The skin's own values. The scope refers to `values` and `spent`, which must outlive it.
    Scope(const Attributes& values, Mistakes& mistakes, std::size_t& spent);

    /// This scope with `values` added, which hide those of the same name. It refers to both.
    [[nodiscard]] Scope with(const Attributes& values) const;

    /// With each `$name` replaced by its value, and `$$` by `$`.
    [[nodiscard]] std::string text(const Text& source) const;

    /// `count` sums with commas between them. After a mistake they are zeros.
    template <class Number>
    [[nodiscard]] std::vector<Number> numbers(const Text& source, std::size_t count) const
    {
        using Limits = std::numeric_limits<Number>;
        const auto wide = numbers(source, count, Limits::min(), Limits::max());
        return {wide.begin(), wide.end()};
    }

private:
    enum class Use { Text, Sum };

    [[nodiscard]] std::optional<std::string> expand(const Text& source, Use use, int depth) const;
    /// The innermost value of that name.
    [[nodiscard]] const Text* find(const std::string& name) const;
    /// False, with a mistake, when the skin's values have made too much.
    bool spend(std::size_t bytes, const Text& source) const;
    [[nodiscard]] std::vector<std::int64_t>
    numbers(const Text& source, std::size_t count, std::int64_t lowest, std::int64_t highest) const;

    const Attributes& values_;
    const Scope* outer_ = nullptr;
    Mistakes& mistakes_;
    std::size_t& spent_; ///< Shared by a scope and all that are made `with` it.
};

} // namespace skin_compiler
