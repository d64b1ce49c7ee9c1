#include "image_files.h"
#include "support/quillory.h"

namespace {

using namespace std::string_literals;
using namespace test;

constexpr std::int64_t megabyte = 1'000'000;

std::uint32_t load_number(const std::string& bytes, std::size_t offset)
{
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
        number = number << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return number;
}

void store_number(std::string& bytes, std::size_t offset, std::uint32_t number)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(number >> 8 * i);
}

/// `skin` with `pictures` named in place of its own. Its header counts the pictures, then the
/// fonts, and says where the list of their names begins; each name is UTF-16 and ends with a 0.
std::string naming(std::string skin, const std::vector<std::string>& pictures)
{
    constexpr std::size_t picture_count = 80;
    constexpr std::size_t font_count = 84;
    constexpr std::size_t list = 88;
    const auto end_of_names = [&](std::size_t offset, std::uint32_t count) {
        for (; count > 0; --count) {
            while (skin[offset] != '\0' || skin[offset + 1] != '\0')
                offset += 2;
            offset += 2;
        }
        return offset;
    };
    const std::size_t fonts =
        end_of_names(load_number(skin, list), load_number(skin, picture_count));

    std::string names;
    for (const std::string& name : pictures) {
        for (const char letter : name + '\0')
            names += {letter, '\0'};
    }
    names += skin.substr(fonts, end_of_names(fonts, load_number(skin, font_count)) - fonts);
    store_number(skin, picture_count, pictures.size());
    store_number(skin, list, skin.size());
    return skin + names;
}

std::string segment(char marker, const std::string& content)
{
    const std::size_t length = content.size() + 2;
    return std::string{'\xFF', marker, char(length >> 8), char(length)} + content;
}

/// A progressive picture of three components: a scan of its DC coefficients, and then `scans` - 1
/// of AC coefficients, each of one component. No scan holds any data, and each table has one code.
std::string progressive_jpeg(int side, int scans)
{
    std::string frame{'\x08', char(side >> 8), char(side), char(side >> 8), char(side), '\x03'};
    for (const char component : {'\x01', '\x02', '\x03'})
        frame += {component, '\x11', '\0'};
    const std::string one_code = '\x01' + std::string(16, '\0');

    std::string file = "\xFF\xD8"s + segment('\xDB', '\0' + std::string(64, '\x01')) +
                       segment('\xC2', frame) + segment('\xC4', '\0' + one_code) +
                       segment('\xC4', '\x10' + one_code) +
                       segment('\xDA', "\x03\x01\0\x02\0\x03\0\0\0\0"s);
    for (int i = 1; i < scans; ++i)
        file += segment('\xDA', "\x01"s + char(1 + i % 3) + "\0\x01\x3F\0"s);
    return file + "\xFF\xD9";
}

class SkinPictures : public testing::Test {
protected:
    /// How the program looks, and what it holds, on a start with only the shipped skins.
    void SetUp() override
    {
        app_.start();
        usual_screen_.emplace(app_.screen());
        usual_peak_ = app_.process().peak_memory();
        app_.exit();
    }

    [[nodiscard]] std::string shipped_skin() const
    {
        return read_file(app_.program_file("skins/default/default.skin"));
    }

    /// Returns its size.
    [[nodiscard]] std::int64_t put_beside_alternative(const std::string& name,
                                                      const std::string& content) const
    {
        write_file(app_.program_file("skins/alternative/" + name), content);
        return std::ssize(content);
    }

    /// The alternative skin is passed over, and the program holds no more than the files could
    /// ask of it.
    void expect_usual_start(std::int64_t file_bytes)
    {
        app_.start();
        EXPECT_TRUE(app_.screen() == *usual_screen_) << "the alternative skin shows";
        EXPECT_LT(app_.process().peak_memory() - usual_peak_, 4 * file_bytes + 30 * megabyte);
        app_.exit();
    }

    Quillory app_;
    std::optional<Screenshot> usual_screen_;
    std::int64_t usual_peak_ = 0;
};

// Each picture is one that a bitmap can have, and the twelve would hold 800 MB.
TEST_F(SkinPictures, ThatWouldTakeTooMuchInAllAreNotAllDecoded)
{
    constexpr int pictures = 12;
    // Transparent, and so a thousandfold smaller than its pixels.
    const std::string picture = png_file(PngRecipe{.size = {4096, 4096}});
    std::vector<std::string> names;
    std::int64_t file_bytes = 0;
    for (int i = 0; i < pictures; ++i) {
        names.push_back("p" + std::to_string(i));
        file_bytes += put_beside_alternative(names.back() + "_x2.png", picture);
    }
    file_bytes += put_beside_alternative("alternative.skin", naming(shipped_skin(), names));
    expect_usual_start(file_bytes);
}

// The picture's pixels are few enough for its size; its scans are not.
TEST_F(SkinPictures, OfManyEmptyScansAreNotDecoded)
{
    const std::int64_t file_bytes =
        put_beside_alternative("alternative.skin", shipped_skin()) +
        put_beside_alternative("parts_x2.jpg", progressive_jpeg(1024, 10'000));
    expect_usual_start(file_bytes);
}

} // namespace
