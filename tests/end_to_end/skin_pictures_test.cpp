#include "image_files.h"
#include "support/picture_bytes.h"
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

/// A progressive picture of three components: a scan of its DC coefficients, and then `scans` - 1
/// of AC coefficients, each of one component. No scan holds any data, and each table has one code.
std::string progressive_jpeg(int side, int scans)
{
    std::string frame{'\x08', char(side >> 8), char(side), char(side >> 8), char(side), '\x03'};
    for (const char component : {'\x01', '\x02', '\x03'})
        frame += {component, '\x11', '\0'};
    const std::string one_code = '\x01' + std::string(16, '\0');

    std::string file = "\xFF\xD8"s + jpeg_segment('\xDB', '\0' + std::string(64, '\x01')) +
                       jpeg_segment('\xC2', frame) + jpeg_segment('\xC4', '\0' + one_code) +
                       jpeg_segment('\xC4', '\x10' + one_code) +
                       jpeg_segment('\xDA', "\x03\x01\0\x02\0\x03\0\0\0\0"s);
    for (int i = 1; i < scans; ++i)
        file += jpeg_segment('\xDA', "\x01"s + char(1 + i % 3) + "\0\x01\x3F\0"s);
    return file + "\xFF\xD9";
}

/// As a user might draw behind a skin's forms: small as a file, large in pixels.
std::string gradient_png(platform::Size size)
{
    PngRecipe recipe{.size = size, .color_type = PNG_COLOR_TYPE_RGB};
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            recipe.rows += {char(x * 255 / size.width), char(y * 255 / size.height), '\x80'};
    }
    return png_file(recipe);
}

/// A photograph's kind of JPEG, as an encoder of others writes it.
std::string progressive_photo(platform::Size size)
{
    const TemporaryFolder folder;
    std::string ppm =
        "P6 " + std::to_string(size.width) + " " + std::to_string(size.height) + " 255\n";
    for (int i = 0; i < size.width * size.height; ++i)
        ppm += {char(i * 7), char(i / size.width), char(i % 251)};
    write_file(folder.path() / "photo.ppm", ppm);
    const std::string jpeg = (folder.path() / "photo.jpg").string();
    EXPECT_EQ(run({"cjpeg", "-progressive", "-outfile", jpeg, folder.path() / "photo.ppm"}).status,
              0);
    return read_file(jpeg);
}

// Each of these takes more than a plain budget at that screen would allow, were it weighed as it
// was decoded rather than by what it holds at once; and a picture enlarged for a large screen
// holds as much as the screen needs.
TEST(UserSkinPictures, OrdinaryOnesLoadOnEveryScreen)
{
    const auto background = gradient_png({1024, 1024});
    const struct {
        std::string screen;
        std::vector<std::pair<std::string, std::string>> pictures;
    } cases[] = {
        {"480x640", {{"back.png", background}}},
        {"960x1280", {{"back.png", background}}},
        {"960x1280", {{"back.png", gradient_png({480, 640})}}},
        {"240x320",
         {{"back.png", background},
          {"second.png", background},
          {"third.png", background},
          {"photo.jpg", progressive_photo({800, 600})}}},
    };
    for (const auto& [screen, pictures] : cases) {
        SCOPED_TRACE(screen + " with " + pictures.front().first);
        Quillory app("pocketpc", {{"QUILLORY_SCREEN", screen}});
        app.start();
        const Screenshot usual = app.screen();
        app.exit();

        // The skin's own picture is still there, and the forms are drawn from the first one.
        std::vector<std::string> names;
        const std::filesystem::path folder = app.program_file("skins/alternative");
        for (const auto& [name, content] : pictures) {
            names.push_back(std::filesystem::path(name).stem());
            write_file(folder / name, content);
        }
        names.emplace_back("parts");
        for (const auto& file :
             std::filesystem::directory_iterator(folder.parent_path() / "default"))
            std::filesystem::copy(file, folder / file.path().filename());
        write_file(folder / "alternative.skin", naming(read_file(folder / "default.skin"), names));
        app.start();
        EXPECT_TRUE(app.screen() != usual) << "the default skin shows";
        app.exit();
    }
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
