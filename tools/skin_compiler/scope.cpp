/*
 * Replaces each `$name` in a skin's texts by the value in force at one element, and works out the
 * sums those texts may hold. Scopes form a chain through `outer_`, and a lookup runs from the
 * innermost outwards. `expand` does the replacing for both readings; `numbers` hands its result to
 * `Calculator`, then checks how many results there are and their range. A mistake is reported and
 * leaves an empty text or zeros, so callers can carry on.
 */
#include "skin_compiler/scope.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace skin_compiler {

namespace {

// A chain of 16 values, each naming the next, still works. A name in the sixteenth counts as a
// circle, since `expand` goes by depth alone.
constexpr int max_value_depth = 16;

bool is_name_character(unsigned char character)
{
    return std::isalnum(character) != 0 || character == '_';
}

/// Works out whole-number arithmetic. It counts in doubles, where a mistake is a result that isn't
/// finite and nothing overflows.
class Calculator {
public:
    explicit Calculator(std::string_view text)
        : rest_(text)
    {}

    /// Empty when the text is anything but sums with commas between them.
    std::vector<double> list()
    {
        std::vector<double> results{sum()};
        while (take(','))
            results.push_back(sum());
        // Text left over, such as the `x` in `3 x`, voids the whole list. Trailing spaces don't,
        // as the last failed `take` has skipped them.
        return rest_.empty() ? results : std::vector<double>{};
    }

private:
    // Calling `product` for each term makes `2 + 3 * 4` 14, and the loop works from the left, so
    // `10 - 4 - 3` is 3.
    double sum()
    {
        double result = product();
        for (;;) {
            if (take('+'))
                result += product();
            else if (take('-'))
                result -= product();
            else
                return result;
        }
    }

    // Each division drops its fraction at once, towards zero: `7 / 2 * 2` is 6, and `-7 / 2` is
    // -3.
    double product()
    {
        double result = factor();
        for (;;) {
            if (take('*'))
                result *= factor();
            else if (take('/'))
                result = std::trunc(result / factor());
            else
                return result;
        }
    }

    double factor()
    {
        if (take('-'))
            return -factor();
        if (take('(')) {
            const double inner = sum();
            return take(')') ? inner : NAN;
        }
        // `take` has removed leading spaces, which `from_chars` doesn't skip. A missing number, or
        // one too big for 64 bits, becomes NaN, which spreads through the sum and fits no range.
        std::int64_t number = 0;
        const auto parsed = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
        rest_.remove_prefix(parsed.ptr - rest_.data());
        return parsed.ec == std::errc{} ? static_cast<double>(number) : NAN;
    }

    bool take(char sign)
    {
        rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size()));
        if (!rest_.starts_with(sign))
            return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::string_view rest_;
};

} // namespace

Scope::Scope(const Attributes& values, Mistakes& mistakes, std::size_t& spent)
    : values_(values)
    , mistakes_(mistakes)
    , spent_(spent)
{}

Scope Scope::with(const Attributes& values) const
{
    Scope inner(values, mistakes_, spent_);
    inner.outer_ = this;
    return inner;
}

const Text* Scope::find(const std::string& name) const
{
    for (const Scope* scope = this; scope; scope = scope->outer_) {
        if (const auto found = scope->values_.find(name); found != scope->values_.end())
            return &found->second;
    }
    return nullptr;
}

bool Scope::spend(std::size_t bytes, const Text& source) const
{
    // The total stays above the limit once it has passed it, so later calls fail quietly and the
    // mistake is reported once.
    if (spent_ > max_expansion)
        return false;
    spent_ += bytes;
    if (spent_ <= max_expansion)
        return true;
    mistakes_.add(source.place, "the values make more than " + std::to_string(max_expansion) +
                                    " bytes of text in all");
    return false;
}

std::string Scope::text(const Text& source) const
{
    return expand(source, Use::Text, 0).value_or("");
}

std::optional<std::string> Scope::expand(const Text& source, Use use, int depth) const
{
    std::string result;
    for (auto next = source.text.begin(); next != source.text.end();) {
        const char character = *next++;
        if (character != '$' || (next != source.text.end() && *next == '$')) {
            result += character;
            next += character == '$' ? 1 : 0;
            continue;
        }

        const std::string name(next, std::find_if_not(next, source.text.end(), is_name_character));
        next += std::ssize(name);
        // The search starts at this scope even for names inside an outer value, so an inner `W`
        // changes what an outer `$W * 2` gives.
        const Text* value = find(name);
        if (!value || depth == max_value_depth) {
            mistakes_.add(source.place,
                          "$" + name + (value ? " depends on itself" : " has no value"));
            return std::nullopt;
        }
        // A name that stands for nothing costs a byte too, or values could replace one another
        // without end and make nothing.
        const auto inner = expand(*value, use, depth + 1);
        if (!inner || !spend(inner->size() + 1, source))
            return std::nullopt;
        // With `GAP` as `2 + 3`, `$GAP * 2` becomes `(2 + 3) * 2`, which is 10; without
        // parentheses it would be 8. A value with a comma, such as `10, 20`, goes in bare, as it
        // stands for several numbers.
        const bool is_one_sum = use == Use::Sum && inner->find(',') == std::string::npos;
        result += is_one_sum ? "(" + *inner + ")" : *inner;
    }
    return result;
}

std::vector<std::int64_t> Scope::numbers(const Text& source, std::size_t count, std::int64_t lowest,
                                         std::int64_t highest) const
{
    if (const auto sums = expand(source, Use::Sum, 0)) {
        const std::vector<double> results = Calculator(*sums).list();
        const auto fits = [&](double result) {
            return result >= static_cast<double>(lowest) && result <= static_cast<double>(highest);
        };
        // The check must come before the conversion to integers, which is undefined for NaN and
        // for values out of range.
        if (results.size() == count && std::ranges::all_of(results, fits))
            return {results.begin(), results.end()};

        const std::string wanted = count == 1 ? "a number" : std::to_string(count) + " numbers";
        mistakes_.add(source.place, '"' + source.text + "\" is not " + wanted + " from " +
                                        std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return std::vector<std::int64_t>(count);
}

} // namespace skin_compiler
