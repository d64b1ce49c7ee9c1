/*
 * Makes JPEG segments and GIF files for tests. One kind of GIF is written code by code:
 * `CodeWriter` packs codes of changing width into bytes and then cuts these into sub-blocks. The
 * other kind starts as raw pixels in a temporary folder, which the tool gif2rgb turns into a GIF.
 */
#include "support/picture_bytes.h"

#include "support/process.h"

#include <gtest/gtest.h>

namespace test {
namespace {

/// Codes of a growing width, the first in the lowest bits, in sub-blocks as a frame holds them.
class CodeWriter {
public:
    void put(int code, int width)
    {
        // New bits go above those still waiting. After 256 and then 0, both 9 bits wide, the bytes
        // are 0x00 and 0x01, and two bits wait.
        bits_ |= static_cast<std::uint64_t>(code) << bit_count_;
        bit_count_ += width;
        for (; bit_count_ >= 8; bit_count_ -= 8, bits_ >>= 8)
            bytes_ += static_cast<char>(bits_);
    }

    [[nodiscard]] std::string sub_blocks()
    {
        // Zeros fill up the last byte, so this belongs after the last code.
        if (bit_count_ > 0)
            put(0, 8 - bit_count_);
        constexpr std::size_t most = 255;
        std::string blocks;
        for (std::size_t start = 0; start < bytes_.size(); start += most) {
            const std::string block = bytes_.substr(start, most);
            // A sub-block starts with its length in one byte, hence at most 255 bytes of data. A
            // length of zero ends the row.
            blocks += static_cast<char>(block.size()) + block;
        }
        return blocks + '\0';
    }

private:
    std::string bytes_;
    std::uint64_t bits_ = 0;
    int bit_count_ = 0;
};

std::string little_endian(int number)
{
    return {static_cast<char>(number), static_cast<char>(number >> 8)};
}

} // namespace

std::string jpeg_segment(char marker, const std::string& content)
{
    // The length counts its own two bytes but not the marker: 3 bytes of content give 5. Content
    // beyond 65533 bytes would not fit.
    const std::size_t length = content.size() + 2;
    return std::string{'\xFF', marker, char(length >> 8), char(length)} + content;
}

std::string gif_of_long_strings(platform::Size size, int codes)
{
    constexpr int root_size = 8;
    constexpr int clear = 1 << root_size;
    constexpr int table_size = 4096;
    const std::string size_bytes = little_endian(size.width) + little_endian(size.height);

    CodeWriter writer;
    int width = root_size + 1;
    // Starting with a full table makes the first round write the clear code.
    int next = table_size;
    for (int i = 0; i < codes; ++i, ++next) {
        if (next == table_size) {
            // The clear code still has the old width; only the codes after it start again at 9
            // bits.
            writer.put(clear, width);
            width = root_size + 1;
            writer.put(0, width);
            // 256 is the clear code and 257 the end code, so 258 is the first free entry.
            next = clear + 2;
        }
        // Each code is the string that the code before it has just added to the table.
        writer.put(next, width);
        // The reader's table grows in step with the codes. After code 511 the next one is 512,
        // which needs 10 bits. At 12 bits the width stays until the table is cleared.
        if (next + 1 == 1 << width && width < 12)
            ++width;
    }
    using namespace std::string_literals;
    return "GIF89a"s + size_bytes + "\x80\0\0"s + std::string(6, '\x7F') + ",\0\0\0\0"s +
           size_bytes + '\0' + static_cast<char>(root_size) + writer.sub_blocks() + ';';
}

std::string gif_from_encoder(platform::Size size, std::uint32_t (*color_of)(platform::Point))
{
    const TemporaryFolder folder;
    std::string rgb;
    for (platform::Point point; point.y < size.height; ++point.y) {
        // The inner loop sets `x` back for each row, so the pixels come row by row from the top.
        for (point.x = 0; point.x < size.width; ++point.x) {
            const std::uint32_t color = color_of(point);
            rgb += {static_cast<char>(color >> 16), static_cast<char>(color >> 8),
                    static_cast<char>(color)};
        }
    }
    write_file(folder.path() / "rgb", rgb);
    // The tool writes to its standard output, and the folder is the shell's first argument.
    const Outcome made = run({"sh", "-c",
                              "gif2rgb -1 -s " + std::to_string(size.width) + " " +
                                  std::to_string(size.height) + " \"$0/rgb\" > \"$0/gif\"",
                              folder.path().string()});
    // A failed run fails the test but doesn't stop it: the caller then gets whatever the tool
    // left, which may be nothing.
    EXPECT_EQ(made.status, 0) << made.output;
    return read_file(folder.path() / "gif");
}

} // namespace test
