/*
 * Turns the elements that `read_source` gathers into the tables of a skin image, and lists the
 * image files those tables draw from. `Compiler::run` goes through the header, the kinds and the
 * forms; each node opens a scope inside its parent's and converts its attributes by property type,
 * handing out font and file numbers as it meets them. The limits on forms are then checked on the
 * compiled nodes, and the image is written last. A mistake leaves an empty or unusable part and
 * the run goes on to find others, but a single one withholds the image.
 */
#include "skin_compiler/skin_compiler.h"

#include "platform/text/unicode.h"
#include "skin_compiler/image_writer.h"
#include "skin_compiler/scope.h"
#include "ui/skin/form_weights.h"
#include "ui/skin/skin_limits.h"

#include <algorithm>
#include <sstream>

namespace skin_compiler {

namespace {

using platform::from_utf8;
using Words = std::vector<std::uint16_t>;
namespace limits = skinner::skin_limits;
namespace form_weights = skinner::form_weights;

constexpr std::string_view auto_classes = "Auto.Button Auto.Frame Auto.Picture Auto.Panel";

/// A 32-bit number behind the padding that aligns it.
Words padded(std::uint32_t number)
{
    // The low half comes first: 70000 becomes 0, 4464, 1, as 70000 is 65536 + 4464.
    return {0, static_cast<std::uint16_t>(number), static_cast<std::uint16_t>(number >> 16)};
}

/// The position of `entry` in `list`, where it is added when it is new, unless the list holds
/// `most` already: then `most`, since the skin has no room for it.
std::size_t number_of(const std::u16string& entry, std::vector<std::u16string>& list,
                      std::size_t most)
{
    const auto number = static_cast<std::size_t>(std::ranges::find(list, entry) - list.begin());
    if (number == list.size() && number < most)
        list.push_back(entry);
    // For a new entry this is the size the list had before, which is now its index. In a full list
    // that same size is `most`, so callers test for the limit.
    return number;
}

// A fallback takes the place of the element's name, so a mistake in it still points into the
// source.
Text attribute_or(const Element& element, const std::string& name, const std::string& fallback)
{
    const auto found = element.attributes.find(name);
    return found == element.attributes.end() ? Text{fallback, element.name.place} : found->second;
}

/// Works out every value of a source.
class Compiler {
public:
    Compiler(const Source& source, Mistakes& mistakes)
        : source_(source)
        , mistakes_(mistakes)
        , globals_(source.skin.values, mistakes, expanded_)
    {}

    CompiledSkin run()
    {
        // The order matters from here on: the form limits read the compiled forms, and the image
        // needs the fonts and files that compiling the nodes has numbered.
        compile_header();
        for (const auto& [name, kind] : source_.kinds)
            skin_.kinds[name_of(kind)] = compile_node(kind, globals_);
        for (const auto& [name, form] : source_.forms) {
            const std::u16string compiled = name_of(form);
            skin_.forms[compiled] = compile_node(form, globals_);
            form_places_[compiled] = form.name.place;
        }
        check_form_limits();

        // The image is tried even after mistakes, so its size is reported along with them. A
        // failure adds a mistake, so the code below reads `*image` only when there is one.
        const auto image = write_image(skin_);
        if (!image)
            mistakes_.add(source_.skin.name.place, "the names and texts take more than 64 KB");
        if (!mistakes_.lines().empty())
            return {.mistakes = mistakes_.lines()};
        return {.image = *image, .pictures = files_};
    }

private:
    void compile_header()
    {
        allow_only("tag devices", source_.skin);
        skin_.tag = header_text("tag");
        skin_.devices = header_text("devices");
        for (const Text& screen : source_.screens) {
            // Testing for equality reports only the first screen too many, because the list keeps
            // growing past the limit.
            if (skin_.screens.size() == limits::screens)
                mistakes_.add(screen.place, "a skin has room for no more screens");
            // After a mistake this still holds two numbers, both zero, so the indexing below is
            // sound.
            const auto size = globals_.numbers<std::uint16_t>(screen, 2);
            skin_.screens.push_back({size[0], size[1]});
        }
    }

    /// The program weighs the forms of a skin when it opens it, and takes none that holds more than
    /// a skin may. It can't know which variant of a panel's form it will choose, so each panel
    /// weighs here as much as the heaviest of them.
    void check_form_limits()
    {
        // `form_places_` has the same keys as `skin_.forms`, so the step to the first form beyond
        // the limit lands on an entry.
        if (skin_.forms.size() > limits::forms) {
            mistakes_.add(std::next(form_places_.begin(), limits::forms)->second,
                          "a skin has room for no more forms");
        }
        std::size_t listed_in_all = 0;
        for (const auto& [name, form] : skin_.forms) {
            listed_in_all += form.auto_controls.size();
            // The mistake names the form whose controls cross the limit, counting in the order of
            // names, and the loop ends there to report it once.
            if (listed_in_all > limits::listed_controls) {
                mistakes_.add(form_places_[name], "a skin has room for no more automatic controls");
                break;
            }
        }

        // Each panel of each form shows one of the variants whose names begin with its template.
        std::vector<std::u16string_view> names;
        for (const auto& [name, form] : skin_.forms)
            names.push_back(name);
        // Loads are added in the order of `names`, so a position in one is a position in the
        // other, and `panels` can refer to forms by number.
        std::vector<form_weights::Load> loads;
        for (const auto& [name, form] : skin_.forms) {
            form_weights::Load& load = loads.emplace_back();
            load.controls = form.auto_controls.size();
            for (const auto& [control, class_name] : form.auto_controls) {
                // The lookup can't fail, as `compile_node` stores a control under the same name
                // before it lists it.
                const Node& node = form.controls.at(control);
                // A panel's own area counts as well as that of the form it shows, so this comes
                // before the test for a template.
                load.area += area_of(node);
                const Node::Table& texts = node.tables[static_cast<int>(Type::String)];
                const auto found = texts.find(u"FormTemplate");
                if (class_name != u"Auto.Panel" || found == texts.end() ||
                    found->second.text.empty())
                    continue;
                // Names with a common beginning lie side by side when sorted. With the forms
                // `Main`, `Menu`, `MenuWide` and `Play`, the template `Menu` gives the range from
                // 1 up to, but not including, 3. `lower_bound` relies on the forms being in order
                // of name.
                const std::u16string_view prefix = found->second.text;
                const auto first = std::ranges::lower_bound(names, prefix);
                const auto last =
                    std::find_if_not(first, names.end(), [&](std::u16string_view other) {
                        return other.starts_with(prefix);
                    });
                load.panels.push_back({static_cast<std::size_t>(first - names.begin()),
                                       static_cast<std::size_t>(last - names.begin())});
            }
        }

        // The program weighs a form against the screen that shows it, at its scale, and a skin
        // for any screen may be shown on the largest.
        const bool is_for_any_screen = skin_.screens.empty() || skin_.screens.front().is_empty();
        // With screens of 800 by 480 and 640 by 480 this ends as 384000. Both sides are widened
        // before they are multiplied, so the product isn't made in a narrower type.
        std::uint64_t screen = is_for_any_screen ? limits::largest_screen_pixels : 0;
        for (const platform::Size size : skin_.screens) {
            screen = std::max(screen, static_cast<std::uint64_t>(size.width) *
                                          static_cast<std::uint64_t>(size.height));
        }
        const std::uint64_t most_area = limits::painted_screens * screen;
        const auto totals = form_weights::weigh(loads, most_area);
        // `place` moves on with each total, so totals, loads and `form_places_` must keep the same
        // order of forms. Skipping a form when the loads are made would put mistakes at the wrong
        // one.
        auto place = form_places_.begin();
        for (const form_weights::Total& total : totals) {
            if (total.controls > limits::form_controls) {
                mistakes_.add(place->second, "the form makes more than " +
                                                 std::to_string(limits::form_controls) +
                                                 " controls, counting those of its panels");
            }
            if (total.area > most_area) {
                mistakes_.add(place->second, "the form's controls, and those of its panels, "
                                             "cover more than " +
                                                 std::to_string(limits::painted_screens) +
                                                 " screens");
            }
            ++place;
        }
    }

    /// The area of a control's "Size", in design pixels.
    static std::uint64_t area_of(const Node& control)
    {
        const Node::Table& points = control.tables[static_cast<int>(Type::Point)];
        const auto size = points.find(u"Size");
        if (size == points.end() || size->second.words.size() != 2)
            return 0;
        // The words hold signed numbers: -5 is stored as 65531. Casting back to 16 signed bits
        // recovers it, and a negative length then counts as 0 instead of a huge one.
        const auto length = [&](std::size_t i) {
            return static_cast<std::uint64_t>(
                std::max(0, int{static_cast<std::int16_t>(size->second.words[i])}));
        };
        return length(0) * length(1);
    }

    // The text is taken as written: `$name` isn't replaced in the header's attributes.
    std::u16string header_text(const std::string& name)
    {
        return text_of_at_most(limits::header_text, attribute_or(source_.skin, name, ""), name);
    }

    std::u16string name_of(const Element& element)
    {
        return text_of_at_most(limits::name_length, element.name, "the name");
    }

    /// The program reads no longer one.
    std::u16string text_of_at_most(std::size_t units, const Text& value, const std::string& what)
    {
        // The length counts UTF-16 units after the conversion, so a character beyond the first
        // 65536 code points takes two. A text that is too long is returned whole, since the
        // mistake keeps it out of any image.
        std::u16string text = from_utf8(value.text);
        if (text.size() > units)
            mistakes_.add(value.place, what + " is too long");
        return text;
    }

    Node compile_node(const Element& element, const Scope& outer)
    {
        // Controls are compiled while this scope is alive, and their scopes point back to it. It
        // must therefore outlast the loop over them.
        const Scope scope = outer.with(element.values);
        Node node;
        for (const auto& [attribute, value] : element.attributes) {
            // The class is no property. The loop over controls below reads it from each control.
            if (attribute != "class")
                compile_property(attribute, value, scope, node);
        }
        for (const Element& control : element.controls) {
            const std::u16string name = name_of(control);
            node.controls[name] = compile_node(control, scope);
            // A control without a class is compiled all the same, but isn't listed as automatic.
            // The list keeps the order in which the controls are written, and the class is taken
            // without replacing names.
            const Text class_name = attribute_or(control, "class", "");
            if (class_name.text.empty())
                continue;
            check_choice(class_name, auto_classes);
            node.auto_controls.emplace_back(name, from_utf8(class_name.text));
        }
        return node;
    }

    void compile_property(const std::string& attribute, const Text& written, const Scope& scope,
                          Node& node)
    {
        const auto property = find_property(attribute);
        if (!property) {
            return mistakes_.add(written.place,
                                 attribute + " is no known property, or needs its type: " +
                                     attribute + ".picture, .font, .color, .text, .int or .point");
        }
        // A value that comes out empty leaves a number, picture, colour or font out of the table.
        // The return must come before the lookup in `node.tables`, which would make an entry.
        const Text expanded{scope.text(written), written.place};
        if (expanded.text.empty() && property->type != Type::String)
            return;

        Value& value = node.tables[static_cast<int>(property->type)][from_utf8(property->name)];
        switch (property->type) {
        case Type::Integer:
            // Numbers are read from `written`, not from `expanded`: `numbers` replaces the names
            // itself, to put parentheses around each sum. The replaced text therefore counts twice
            // towards the limit on expansion.
            value.words = padded(scope.numbers<std::int32_t>(written, 1)[0]);
            break;
        case Type::Point:
            for (const auto number : scope.numbers<std::int16_t>(written, 2))
                value.words.push_back(number);
            break;
        case Type::String:
            check_choice(expanded, property->choices);
            // This takes the attribute as it is written, since the check treats a name ending in
            // `.text` differently.
            check_reference(attribute, expanded);
            value.text = attribute == "Devices"
                             ? text_of_at_most(limits::name_length, expanded, attribute)
                             : from_utf8(expanded.text);
            break;
        case Type::Picture:
            value.words = picture(expanded);
            break;
        case Type::Color:
            value.words = color(expanded);
            break;
        case Type::Font:
            value.words = font(expanded);
            break;
        }
    }

    Words color(const Text& value)
    {
        const std::string_view text = value.text;
        // The check must come first, as `std::stoi` throws on a text without digits and stops
        // quietly at a stray character.
        if (text.size() != 7 || !text.starts_with('#') ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos)
            return refuse(value, "a colour such as #20c0ff");
        const auto channel = [&](int at) {
            return std::stoi(value.text.substr(at, 2), nullptr, 16);
        };
        // Red and green share the first word, with red in the low byte: `#20c0ff` gives 0xc020 and
        // 0x00ff.
        return {static_cast<std::uint16_t>(channel(1) | channel(3) << 8),
                static_cast<std::uint16_t>(channel(5))};
    }

    Words font(const Text& value)
    {
        // Reading a `bool` accepts only 0 or 1 here, so `12 2 0 0 Face` is refused. Just the first
        // word of the face is needed, and later words stay in the stored text.
        std::istringstream fields(value.text);
        int points = 0;
        bool flag = false;
        std::string face;
        if (!(fields >> points >> flag >> flag >> flag >> face))
            return refuse(value, "a font: POINTS BOLD ITALIC UNDERLINE FACE");
        // The whole text identifies a font, so the same font written with different spacing takes
        // a second number.
        const std::size_t number = number_of(from_utf8(value.text), skin_.fonts, limits::fonts);
        if (number >= limits::fonts)
            mistakes_.add(value.place, "a skin has room for no more fonts");
        return padded(number);
    }

    Words picture(const Text& name)
    {
        const auto found = source_.pictures.find(name.text);
        if (found == source_.pictures.end())
            return refuse(name, "a picture of this skin");
        const Element& picture = found->second;
        allow_only("file at size border tile", picture);

        // A picture sees its own values and the skin's, but not those of the control that names
        // it. It thus compiles to the same words wherever it is used.
        const Scope scope = globals_.with(picture.values);
        const auto numbers = [&](const char* attribute, const char* fallback, std::size_t count) {
            return scope.numbers<std::uint16_t>(attribute_or(picture, attribute, fallback), count);
        };
        const Words at = numbers("at", "0, 0", 2);
        // The fallback is no number, so leaving out the size is reported as a mistake that shows
        // the form it takes.
        const Words size = numbers("size", "WIDTH, HEIGHT", 2);
        const Words border = numbers("border", "0, 0, 0, 0", 4);
        // Border widths run left, top, right, bottom. The sums are made in `int`, so 40000 + 40000
        // doesn't wrap round.
        if (border[0] + border[2] > size[0] || border[1] + border[3] > size[1])
            mistakes_.add(picture.name.place, "the border is larger than the picture");

        const platform::Size extent{at[0] + size[0], at[1] + size[1]};
        const int file = use_file(
            {scope.text(attribute_or(picture, "file", name.text)), extent, picture.name.place});
        const int stretch = numbers("tile", "0", 1)[0] == 0 ? 1 : 0;
        // With `at` 10, 20, `size` 100, 50 and `border` 4, 5, 6, 7, the corners are 10, 20 and
        // 110, 70, with the inner ones at 14, 25 and 104, 63. The last word holds the file number
        // and, above its low eight bits, the stretch flag: file 3 gives 259 when stretched and 3
        // when tiled, so file numbers must stay below 256. The unary plus turns the first two into
        // `int`, as the array needs one type.
        const std::array words{+at[0],
                               +at[1],
                               at[0] + border[0],
                               at[1] + border[1],
                               extent.width - border[2],
                               extent.height - border[3],
                               extent.width,
                               extent.height,
                               file | stretch << 8};
        return {words.begin(), words.end()};
    }

    /// Returns the file's number.
    int use_file(const PictureFile& file)
    {
        const std::size_t number =
            number_of(from_utf8(file.name), skin_.pictures, limits::pictures);
        // The 0 only lets the caller go on; the mistake keeps it out of an image.
        if (number >= limits::pictures) {
            mistakes_.add(file.place, "a skin has room for no more image files");
            return 0;
        }
        // `files_` and `skin_.pictures` grow together, so a number equal to the size of `files_`
        // marks a file just added. The entry keeps the place of the first picture that uses it.
        if (number == files_.size())
            files_.push_back(file);
        platform::Size& extent = files_[number].extent;
        // The extent grows to cover every use: 100 by 50 followed by 80 by 90 gives 100 by 90.
        extent = {std::max(extent.width, file.extent.width),
                  std::max(extent.height, file.extent.height)};
        return static_cast<int>(number);
    }

    void check_choice(const Text& value, std::string_view choices)
    {
        // An empty list of choices means that any text will do.
        if (!choices.empty() && !is_among(value.text, choices))
            refuse(value, "one of " + std::string(choices));
    }

    /// A kind or a form that isn't there would end the program when it is first shown.
    void check_reference(const std::string& attribute, const Text& value)
    {
        if (value.text.empty() || attribute.ends_with(".text"))
            return;
        if (attribute.starts_with("Kind") && !source_.kinds.contains(value.text))
            refuse(value, "a kind of this skin");
        // The forms are sorted by name, so the first that may be a variant comes first.
        const auto variant = source_.forms.lower_bound(value.text);
        // The value needn't be a whole name: `Menu` passes when the only such form is `MenuWide`.
        if (attribute == "FormTemplate" &&
            (variant == source_.forms.end() || !variant->first.starts_with(value.text)))
            refuse(value, "a form of this skin");
    }

    void allow_only(std::string_view names, const Element& element)
    {
        // The attribute's name is checked as if it were a value, so the mistake quotes the name at
        // the place of the attribute.
        for (const auto& [name, value] : element.attributes)
            check_choice({name, value.place}, names);
    }

    // Returning no words lets a caller report the mistake and leave in one statement.
    Words refuse(const Text& value, const std::string& wanted)
    {
        mistakes_.add(value.place, '"' + value.text + "\" is not " + wanted);
        return {};
    }

    const Source& source_;
    Mistakes& mistakes_;
    std::size_t expanded_ = 0; ///< What the values have made.
    // This holds references to `expanded_` and to the source's values, so a `Compiler` mustn't be
    // copied or moved: the copy would count in the original.
    Scope globals_;
    Skin skin_;
    std::map<std::u16string, std::string> form_places_; ///< Where each form is written.
    // The index of an entry is the file number stored in picture words, so entries mustn't be
    // reordered or removed.
    std::vector<PictureFile> files_;
};

} // namespace

CompiledSkin compile(std::string_view xml, const std::filesystem::path& path)
{
    // Compiling goes on after mistakes in reading, so both kinds come back together. `source` and
    // `mistakes` outlive the compiler, which only refers to them.
    Mistakes mistakes;
    const Source source = read_source(xml, path, mistakes);
    return Compiler(source, mistakes).run();
}

CompiledSkin compile_file(const std::filesystem::path& path)
{
    const auto xml = read_file(path);
    return xml ? compile(*xml, path)
               : CompiledSkin{.mistakes = path.string() +
                                          ": can't be read: it must be a regular file of at most " +
                                          std::to_string(largest_source_file) + " bytes\n"};
}

} // namespace skin_compiler
