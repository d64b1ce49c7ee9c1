#include "ui/graphics/decoders/inflate.h"

#include <algorithm>
#include <array>
#include <optional>

namespace skinner {
namespace {

constexpr unsigned longest_code = 15;
constexpr unsigned end_of_block = 256;
constexpr unsigned first_length_symbol = 257;
constexpr unsigned last_length_symbol = 285;
constexpr unsigned distance_symbols = 30;

enum class BlockType { Stored, FixedCodes, DynamicCodes, Reserved };

/// Reads bits, lowest first. Past the end it reads zeros, and says so.
class BitReader {
public:
    explicit BitReader(std::span<const std::byte> bytes)
        : bytes_(bytes)
    {}

    /// At most 16 bits.
    [[nodiscard]] unsigned peek(unsigned count) const
    {
        const std::size_t first = position_ / 8;
        unsigned window = 0;
        for (std::size_t i = 0; i < 3 && first + i < bytes_.size(); ++i)
            window |= std::to_integer<unsigned>(bytes_[first + i]) << 8 * i;
        return window >> position_ % 8 & ((1U << count) - 1);
    }

    unsigned take(unsigned count)
    {
        const unsigned value = peek(count);
        skip(count);
        return value;
    }

    void skip(unsigned count) { position_ += count; }
    void skip_to_byte() { position_ = (position_ + 7) / 8 * 8; }
    [[nodiscard]] bool has_overrun() const { return position_ > bytes_.size() * 8; }

private:
    std::span<const std::byte> bytes_;
    std::size_t position_ = 0;
};

unsigned reversed(unsigned code, unsigned length)
{
    unsigned result = 0;
    for (unsigned bit = 0; bit < length; ++bit)
        result = result << 1 | (code >> bit & 1);
    return result;
}

/// A canonical Huffman code, as a table that the next bits of the stream index.
class HuffmanCode {
public:
    /// From each symbol's code length, 0 for one that is not used. Lengths that ask for more codes
    /// than there are give a code that reads nothing.
    explicit HuffmanCode(std::span<const std::uint8_t> lengths)
        : index_bits_(std::ranges::max(lengths))
        , table_(std::size_t{1} << index_bits_)
    {
        std::array<unsigned, longest_code + 1> counts{};
        for (const std::uint8_t length : lengths)
            ++counts[length];

        std::array<unsigned, longest_code + 2> next_code{};
        for (unsigned length = 1; length <= longest_code; ++length) {
            if (next_code[length] + counts[length] > 1U << length)
                return;
            next_code[length + 1] = (next_code[length] + counts[length]) << 1;
        }

        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
            if (const std::uint8_t length = lengths[symbol]; length != 0)
                insert(next_code[length]++, {static_cast<std::uint16_t>(symbol), length});
        }
    }

    /// Nothing when the next bits are no code, or the stream ends within it.
    std::optional<unsigned> read(BitReader& bits) const
    {
        const Entry entry = table_[bits.peek(index_bits_)];
        bits.skip(entry.length);
        if (entry.length == 0 || bits.has_overrun())
            return std::nullopt;
        return entry.symbol;
    }

private:
    struct Entry {
        std::uint16_t symbol = 0;
        std::uint8_t length = 0;
    };

    /// Codes arrive highest bit first, and any bits may follow them.
    void insert(unsigned code, Entry entry)
    {
        for (auto i = reversed(code, entry.length); i < table_.size(); i += 1U << entry.length)
            table_[i] = entry;
    }

    unsigned index_bits_;
    std::vector<Entry> table_;
};

unsigned inflate_length(unsigned symbol, BitReader& bits)
{
    constexpr unsigned shortest = 3;
    constexpr unsigned longest = 258;
    if (symbol == last_length_symbol)
        return longest;

    // Past the first eight symbols, every four span twice the range of the four before.
    const unsigned rank = symbol - first_length_symbol;
    if (rank < 8)
        return shortest + rank;
    const unsigned extra_bits = rank / 4 - 1;
    return shortest + ((4 + rank % 4) << extra_bits) + bits.take(extra_bits);
}

unsigned inflate_distance(unsigned symbol, BitReader& bits)
{
    // Past the first four symbols, every two span twice the range of the two before.
    if (symbol < 4)
        return 1 + symbol;
    const unsigned extra_bits = symbol / 2 - 1;
    return 1 + ((2 + symbol % 2) << extra_bits) + bits.take(extra_bits);
}

/// Every step returns whether the stream is sound so far and more output is wanted.
class Inflater {
public:
    Inflater(std::span<const std::byte> stream, std::size_t limit)
        : bits_(stream)
        , limit_(limit)
    {
        // A copy of 258 bytes takes at least two bits, one for its length and one for its
        // distance.
        constexpr std::size_t most_bytes_per_byte = 258 * 4;
        // Room for all of it at once, since growing would hold the old room and the new together.
        output_.reserve(std::min(limit, most_bytes_per_byte * stream.size()));
    }

    std::vector<std::uint8_t> run() &&
    {
        bool more = read_header();
        while (more) {
            const bool is_last = bits_.take(1) != 0;
            more = inflate_block() && !is_last;
        }
        return std::move(output_);
    }

private:
    bool read_header()
    {
        constexpr unsigned deflate = 8;
        constexpr unsigned largest_window = 7; // 32 KiB
        constexpr unsigned preset_dictionary = 0x20;
        const unsigned method = bits_.take(4);
        const unsigned window = bits_.take(4);
        const unsigned flags = bits_.take(8);
        return method == deflate && window <= largest_window && (flags & preset_dictionary) == 0;
    }

    bool inflate_block()
    {
        switch (static_cast<BlockType>(bits_.take(2))) {
        case BlockType::Stored:
            return inflate_stored();
        case BlockType::FixedCodes:
            return inflate_fixed_codes();
        case BlockType::DynamicCodes:
            return inflate_dynamic_codes();
        case BlockType::Reserved:
            break;
        }
        return false;
    }

    bool inflate_stored()
    {
        bits_.skip_to_byte();
        const unsigned length = bits_.take(16);
        bool more = (length ^ bits_.take(16)) == 0xFFFF;
        for (unsigned i = 0; more && i < length; ++i)
            more = put(bits_.take(8));
        return more;
    }

    bool inflate_fixed_codes()
    {
        static const HuffmanCode literals = [] {
            std::vector<std::uint8_t> lengths(144, 8);
            lengths.resize(256, 9);
            lengths.resize(280, 7);
            lengths.resize(288, 8);
            return HuffmanCode(lengths);
        }();
        static const HuffmanCode distances(std::vector<std::uint8_t>(distance_symbols, 5));
        return inflate_symbols(literals, distances);
    }

    bool inflate_dynamic_codes()
    {
        const unsigned literal_count = first_length_symbol + bits_.take(5);
        const unsigned distance_count = 1 + bits_.take(5);
        const auto lengths = read_code_lengths(literal_count + distance_count);
        if (lengths.empty())
            return false;
        return inflate_symbols(HuffmanCode(std::span(lengths).first(literal_count)),
                               HuffmanCode(std::span(lengths).last(distance_count)));
    }

    /// The code in which a block's code lengths are written.
    HuffmanCode read_length_code()
    {
        constexpr std::array order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::array<std::uint8_t, order.size()> lengths{};
        for (const int symbol : std::span(order).first(4 + bits_.take(4)))
            lengths[symbol] = bits_.take(3);
        return HuffmanCode(lengths);
    }

    /// Empty unless there are exactly `count`.
    std::vector<std::uint8_t> read_code_lengths(std::size_t count)
    {
        constexpr unsigned repeat_previous = 16;
        constexpr unsigned few_zeros = 17;

        const HuffmanCode code = read_length_code();
        std::vector<std::uint8_t> lengths;
        while (lengths.size() < count) {
            const auto symbol = code.read(bits_);
            if (!symbol || (*symbol == repeat_previous && lengths.empty()))
                return {};
            if (*symbol < repeat_previous)
                lengths.push_back(*symbol);
            else if (*symbol == repeat_previous)
                lengths.insert(lengths.end(), 3 + bits_.take(2), lengths.back());
            else if (*symbol == few_zeros)
                lengths.insert(lengths.end(), 3 + bits_.take(3), 0);
            else
                lengths.insert(lengths.end(), 11 + bits_.take(7), 0);
        }
        return lengths.size() == count ? lengths : std::vector<std::uint8_t>{};
    }

    bool inflate_symbols(const HuffmanCode& literals, const HuffmanCode& distances)
    {
        for (bool more = true; more;) {
            const auto symbol = literals.read(bits_);
            if (!symbol)
                return false;
            if (*symbol == end_of_block)
                return true;
            if (*symbol < end_of_block)
                more = put(*symbol);
            else if (*symbol <= last_length_symbol)
                more = repeat(inflate_length(*symbol, bits_), distances);
        }
        return false;
    }

    bool repeat(unsigned length, const HuffmanCode& distances)
    {
        const auto symbol = distances.read(bits_);
        if (!symbol || *symbol >= distance_symbols)
            return false;
        const unsigned distance = inflate_distance(*symbol, bits_);
        bool more = distance <= output_.size();
        for (unsigned i = 0; more && i < length; ++i)
            more = put(output_[output_.size() - distance]);
        return more;
    }

    bool put(std::uint8_t byte)
    {
        if (bits_.has_overrun() || output_.size() == limit_)
            return false;
        output_.push_back(byte);
        return true;
    }

    BitReader bits_;
    std::size_t limit_;
    std::vector<std::uint8_t> output_;
};

} // namespace

std::vector<std::uint8_t> inflate_zlib_stream(std::span<const std::byte> stream, std::size_t limit)
{
    return Inflater(stream, limit).run();
}

} // namespace skinner
