/*
 * Turns a `Skin` into the bytes of a skin file. One `ImageWriter` gathers the whole image in
 * `words_`: room for the header, then the texts, the trees of nodes with their tables, and the
 * lists of pictures and fonts. Things refer to each other by byte offset from the start of the
 * file, so whatever is pointed to is written before its offset is noted. The header, which points
 * to the roots, is therefore built last and copied over the reserved room.
 */
#include "skin_compiler/image_writer.h"

#include "ui/skin/skin_limits.h"

#include <iterator>

namespace skin_compiler {

namespace {

namespace limits = skinner::skin_limits;

constexpr std::u16string_view magic = u"\u0421\u043A\u0438\u043D";
// In bytes, so 270 words. The header built in `put_contents` must not outgrow it, or it would
// overwrite the first texts.
constexpr std::size_t header_size = 540;

/// Everything in a skin file is made of little-endian 16-bit words.
using Words = std::u16string;

// The low word goes first: 0x12345 becomes 0x2345, 0x0001.
void put32(Words& words, std::size_t number)
{
    words += static_cast<char16_t>(number);
    words += static_cast<char16_t>(number >> 16);
}

void put_header_text(Words& words, std::u16string text)
{
    // Gives the field a fixed width, so that what follows stays in place. Shorter texts are filled
    // up with zeros; only those of at most `header_text` characters keep a closing zero.
    text.resize(limits::header_text + 1);
    words += text;
}

class ImageWriter {
public:
    std::optional<std::string> write(const Skin& skin)
    {
        // The texts come first, where 16 bits can reach them.
        put_texts(skin.forms);
        put_texts(skin.kinds);
        const Words header = put_contents(skin);
        if (!is_in_reach_)
            return std::nullopt;
        words_.replace(0, header.size(), header);

        std::string bytes;
        // Splits each word by hand, low byte first, so the file is the same on any host.
        for (const char16_t word : words_)
            bytes += {static_cast<char>(word), static_cast<char>(word >> 8)};
        return bytes;
    }

private:
    using Iterator = Node::Tree::const_iterator;

    [[nodiscard]] std::size_t offset() const { return words_.size() * sizeof(char16_t); }

    /// The offset of `text`, which is added when it is new. Entries hold it in 16 bits, so the
    /// image is spoilt when the text doesn't lie wholly within their reach.
    char16_t text(const std::u16string& text)
    {
        // The offset is taken before the text is appended, and a known text keeps its first one.
        // In a fresh image "Main" lies at 540 and takes 10 bytes with its closing zero, so the
        // next text lies at 550.
        const auto [known, is_new] = texts_.emplace(text, offset());
        if (is_new) {
            words_ += text + u'\0';
            is_in_reach_ = is_in_reach_ && offset() <= limits::short_reach;
        }
        return static_cast<char16_t>(known->second);
    }

    // Must visit every text that `put_table` looks up later. One first met there would be appended
    // in the middle of the table being written.
    void put_texts(const Node::Tree& tree)
    {
        for (const auto& [name, node] : tree) {
            text(name);
            for (const Node::Table& table : node.tables) {
                for (const auto& [property, value] : table) {
                    text(property);
                    text(value.text);
                }
            }
            for (const auto& control : node.auto_controls)
                text(control.second);
            put_texts(node.controls);
        }
    }

    /// Returns the header, which tells where all went.
    Words put_contents(const Skin& skin)
    {
        Words header(magic);
        put_header_text(header, skin.tag);
        put32(header, put_tree(skin.forms.begin(), skin.forms.end()));
        put32(header, put_tree(skin.kinds.begin(), skin.kinds.end()));

        put32(header, skin.pictures.size());
        put32(header, skin.fonts.size());
        // Taken before the loop appends anything, so it is where the pictures start; the fonts
        // follow them directly.
        put32(header, offset());
        for (const auto* list : {&skin.pictures, &skin.fonts}) {
            for (const std::u16string& entry : *list)
                words_ += entry + u'\0';
        }

        auto screens = skin.screens;
        // A fixed number of screens keeps the header's length the same for every skin.
        screens.resize(limits::screens);
        for (const platform::Size screen : screens) {
            for (const int number : {screen.width, screen.height, 0})
                put32(header, number);
        }
        put_header_text(header, skin.devices);
        return header;
    }

    /// Writes the nodes as a balanced tree, and returns the offset of its root.
    std::size_t put_tree(Iterator first, Iterator last)
    {
        // No node can lie at 0, where the header is, so 0 stands for an empty tree.
        if (first == last)
            return 0;
        // The map is sorted, so smaller names go left and larger ones right. Of three nodes the
        // second is the root; of two it is also the second, with the first on its left.
        const auto root = std::next(first, std::distance(first, last) / 2);
        const Node& node = root->second;

        // Kept apart from `words_`, because the subtrees and tables are appended there while the
        // fields are gathered. The node itself follows them in one piece.
        Words fields;
        put32(fields, put_tree(first, root));
        put32(fields, put_tree(std::next(root), last));
        put32(fields, text(root->first));
        for (const Node::Table& table : node.tables) {
            // A table is told by its start and its end, which are equal when it is empty.
            put32(fields, offset());
            put_table(table);
            put32(fields, offset());
        }
        put32(fields, put_tree(node.controls.begin(), node.controls.end()));
        put32(fields, node.auto_controls.size());
        // A name that is new here is appended ahead of the node, as `start` isn't taken yet.
        for (const auto& [name, class_name] : node.auto_controls)
            fields += {text(name), text(class_name)};

        const std::size_t start = offset();
        words_ += fields;
        return start;
    }

    void put_table(const Node::Table& table)
    {
        // An entry is the name's offset and then the value's words, or a single word with the
        // offset of its text. A value of two words thus makes an entry of three.
        for (const auto& [name, value] : table) {
            words_ += text(name);
            if (value.words.empty())
                words_ += text(value.text);
            words_.append(value.words.begin(), value.words.end());
        }
    }

    Words words_ = Words(header_size / sizeof(char16_t), 0);
    std::map<std::u16string, std::size_t> texts_;
    bool is_in_reach_ = true;
};

} // namespace

std::optional<std::string> write_image(const Skin& skin)
{
    // A new writer each time, since its words and known texts pile up over a run.
    return ImageWriter().write(skin);
}

} // namespace skin_compiler
