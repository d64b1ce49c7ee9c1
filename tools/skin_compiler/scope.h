#pragma once

#include "skin_compiler/source.h"

#include <cstdint>
#include <limits>

namespace skin_compiler {

/// The named values in force at one element, and the reading of texts that use them.
class Scope {
public:
    Scope(Attributes values, Mistakes& mistakes);

    /// This scope with `values` added, which hide those of the same name.
    [[nodiscard]] Scope with(Attributes values) const;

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
    [[nodiscard]] std::vector<std::int64_t>
    numbers(const Text& source, std::size_t count, std::int64_t lowest, std::int64_t highest) const;

    Attributes values_;
    Mistakes& mistakes_;
};

} // namespace skin_compiler
