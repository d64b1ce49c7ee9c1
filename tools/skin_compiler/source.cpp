/*
 * Reads a skin's XML, and the files it includes, into one `Source`, merging elements with those
 * they are `like`. Each file has its own `FileReader`, and all of them share the source, the
 * mistakes and the counters through `Reading`. Definitions are taken in the order of the text and
 * an include is read where it stands, so a model must come before whatever copies it. `overlay`
 * does the merging, and what comes later wins. Values are only collected: a `$name` stays as
 * written.
 */
#include "skin_compiler/source.h"

#include "platform/files/file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <sstream>

namespace skin_compiler {

namespace {

// The first file doesn't count: eight includes may lie inside one another below it, and a ninth is
// refused.
constexpr int max_include_depth = 8;

const std::string unreadable_because =
    ": it must be a regular file of at most " + std::to_string(largest_source_file) + " bytes";

void overlay(Attributes& attributes, const Attributes& others)
{
    // The place is replaced along with the text, so a later mistake points at the one that won.
    for (const auto& [name, value] : others)
        attributes[name] = value;
}

// Declared ahead because it and `add_control` call each other.
void overlay(Element& element, const Element& other);

/// A control that the form has already keeps its place, and takes on the new properties.
void add_control(Element& form, Element control)
{
    // The index holds positions in `controls`. They stay right because controls are only ever
    // appended, never moved or removed.
    const auto [known, is_new] =
        form.control_index.emplace(control.name.text, form.controls.size());
    if (is_new)
        form.controls.push_back(std::move(control));
    else
        overlay(form.controls[known->second], control);
}

void overlay(Element& element, const Element& other)
{
    // The name isn't touched, so an element that copies a model keeps its own.
    overlay(element.attributes, other.attributes);
    overlay(element.values, other.values);
    for (const Element& control : other.controls)
        add_control(element, control);
    element.weight += other.weight;
}

/// What all the files of one source share as they are read.
struct Reading {
    Source& source;
    Mistakes& mistakes;
    std::vector<std::filesystem::path> open_files; ///< Each includes the next.
    std::size_t includes = 0;
    std::size_t weight = 0; ///< Of all that has been made.
    bool is_too_heavy = false;
};

/// Adds one file to a `Source`.
class FileReader {
public:
    FileReader(std::string_view xml, std::filesystem::path path, Reading& reading)
        : xml_(xml)
        , buffer_(xml)
        , path_(std::move(path))
        , reading_(reading)
        , source_(reading.source)
        , mistakes_(reading.mistakes)
    {}

    void read()
    {
        // Parsing in place keeps the names inside `buffer_`, which `attributes_of` needs to find
        // their lines. Stating the encoding stops the parser from guessing another and converting
        // the text into memory of its own.
        pugi::xml_document document;
        const auto result = document.load_buffer_inplace(buffer_.data(), buffer_.size(),
                                                         pugi::parse_default, pugi::encoding_utf8);
        if (!result)
            return mistakes_.add(place(result.offset), result.description());

        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "skin")
            return mistakes_.add(place(root), "the outermost element must be <skin>");

        source_.skin.name.place = place(root);
        // An included file's root passes through here after its includer's, so its attributes
        // replace those of the same name.
        overlay(source_.skin.attributes, attributes_of(root));
        // Different spellings of one path compare equal in this form, which the search for circles
        // needs. The weak variant also accepts a path that doesn't exist, as when the XML came
        // from memory.
        reading_.open_files.push_back(std::filesystem::weakly_canonical(path_, ignored_));
        for (const pugi::xml_node child : root)
            read_definition(child);
        reading_.open_files.pop_back();
    }

private:
    // Text directly inside the root has an empty name, so it falls through to `refuse` too.
    void read_definition(pugi::xml_node node)
    {
        const std::string_view tag = node.name();
        if (tag == "include")
            include(required(node, "file"));
        else if (tag == "screen")
            source_.screens.push_back(required(node, "size"));
        else if (tag == "values")
            overlay(source_.skin.values, attributes_of(node));
        else if (tag == "picture")
            define(source_.pictures, node);
        else if (tag == "style")
            define(source_.styles, node);
        else if (tag == "kind")
            define(source_.kinds, node);
        else if (tag == "form")
            define(source_.forms, node);
        else
            refuse(node);
    }

    void include(const Text& file)
    {
        // The path is relative to the file that holds the include, not to the first file.
        const auto path = path_.parent_path() / file.text;
        // Only files still open are compared, so including one file twice in a row is no circle.
        // The count of includes below covers that case.
        if (std::ranges::find(reading_.open_files,
                              std::filesystem::weakly_canonical(path, ignored_)) !=
            reading_.open_files.end())
            return mistakes_.add(file.place, "the includes go round in a circle");
        if (reading_.open_files.size() > max_include_depth)
            return mistakes_.add(file.place, "the includes lie more than " +
                                                 std::to_string(max_include_depth) + " deep");
        if (++reading_.includes > max_includes)
            return mistakes_.add(file.place, "a skin includes no more than " +
                                                 std::to_string(max_includes) + " files");
        // `xml` lives until the whole statement ends, which the nested reader needs, since it
        // keeps a view of the text.
        if (const auto xml = read_file(path))
            FileReader(*xml, path, reading_).read();
        else
            mistakes_.add(file.place, "can't read " + path.string() + unreadable_because);
    }

    void define(Elements& elements, pugi::xml_node node)
    {
        // The element joins the map only after it has been read, so it can't be `like` itself. Of
        // two with the same name, the first stays.
        Element element = read_element(node);
        const Text name = element.name;
        if (!elements.emplace(name.text, std::move(element)).second)
            mistakes_.add(name.place, name.text + " is defined twice");
    }

    Element read_element(pugi::xml_node node)
    {
        Element element{.name = required(node, "name")};
        weigh(1, element.name);
        Attributes own = attributes_of(node);
        // Models go in before the element's own attributes, so its own win. When `like` is absent,
        // `[]` makes an empty text that names no model. Both `name` and `like` are then erased, or
        // they would be taken for properties and copied on.
        inherit(element, own["like"]);
        own.erase("name");
        own.erase("like");
        overlay(element.attributes, own);

        const std::string_view tag = node.name();
        // This holds only the names written in this element. Repeating an inherited control
        // changes it and is allowed; writing one twice here is a mistake.
        std::set<std::string> control_names;
        for (const pugi::xml_node child : node) {
            const std::string_view child_tag = child.name();
            if (child_tag == "values") {
                overlay(element.values, attributes_of(child));
            } else if (child_tag == "control" && (tag == "form" || tag == "style")) {
                Element control = read_element(child);
                if (!control_names.insert(control.name.text).second)
                    mistakes_.add(control.name.place, control.name.text + " is defined twice");
                element.weight += control.weight;
                add_control(element, std::move(control));
            } else {
                refuse(child);
            }
        }
        // The total is what `inherit` charges when a later element copies this one.
        element.weight += element.attributes.size() + element.values.size();
        return element;
    }

    void inherit(Element& element, const Text& like)
    {
        // Several models may be named with spaces between them, and later ones win: in `like="Base
        // Big"`, an attribute that both have comes from `Big`.
        std::istringstream names(like.text);
        for (std::string name; names >> name;) {
            const Element* model = find_model(name);
            if (!model)
                mistakes_.add(like.place, "nothing above is named " + name);
            else if (weigh(model->weight, like))
                overlay(element, *model);
        }
    }

    /// Counts what is about to be made. False when the skin makes too much with it.
    bool weigh(std::size_t weight, const Text& where)
    {
        // Once the limit is passed, everything further is refused, even what would still fit, and
        // the mistake is reported once. `inherit` asks before it copies, so a model that is too
        // heavy is never merged.
        if (reading_.weight + weight > max_weight && !reading_.is_too_heavy) {
            reading_.is_too_heavy = true;
            mistakes_.add(where.place, "the skin makes more than " + std::to_string(max_weight) +
                                           " elements, attributes and values, counting what "
                                           "like copies");
        }
        if (reading_.is_too_heavy)
            return false;
        reading_.weight += weight;
        return true;
    }

    [[nodiscard]] const Element* find_model(const std::string& name) const
    {
        // The order settles which element is meant when several kinds share a name: a style comes
        // before a form.
        for (const Elements* elements :
             {&source_.styles, &source_.forms, &source_.kinds, &source_.pictures}) {
            if (const auto found = elements->find(name); found != elements->end())
                return &found->second;
        }
        return nullptr;
    }

    Attributes attributes_of(pugi::xml_node node)
    {
        Attributes attributes;
        for (const pugi::xml_attribute attribute : node.attributes()) {
            // The buffer is parsed in place, so the address of a name tells its line.
            const Text value{attribute.value(), place(attribute.name() - buffer_.data())};
            if (!weigh(1, value))
                break;
            if (!attributes.emplace(attribute.name(), value).second)
                mistakes_.add(value.place, std::string(attribute.name()) + " is given twice");
        }
        return attributes;
    }

    Text required(pugi::xml_node node, const std::string& name)
    {
        // A missing attribute reads as an empty text, so leaving it out and leaving it empty count
        // as the same mistake.
        Text value{node.attribute(name.c_str()).value(), place(node)};
        if (value.text.empty())
            mistakes_.add(value.place, "<" + std::string(node.name()) + "> needs a " + name);
        return value;
    }

    void refuse(pugi::xml_node node)
    {
        const std::string what =
            node.type() == pugi::node_element ? "<" + std::string(node.name()) + ">" : "text";
        mistakes_.add(place(node), what + " doesn't belong in <" + node.parent().name() + ">");
    }

    [[nodiscard]] std::string place(pugi::xml_node node) { return place(node.offset_debug()); }

    // The places are asked for in the order of the text, so the count of lines runs along with
    // them, and each line is counted once.
    [[nodiscard]] std::string place(std::ptrdiff_t offset)
    {
        // An offset before or after the text is brought to its nearest end.
        const auto at =
            static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(xml_)));
        if (at >= counted_)
            line_ += std::ranges::count(xml_.substr(counted_, at - counted_), '\n');
        else
            line_ -= std::ranges::count(xml_.substr(at, counted_ - at), '\n');
        counted_ = at;
        return path_.string() + ":" + std::to_string(line_);
    }

    // Lines are counted in this untouched text, because parsing in place writes into `buffer_`.
    // Both begin with the same bytes, so an offset into one holds for the other.
    std::string_view xml_;
    std::string buffer_;
    std::filesystem::path path_;
    Reading& reading_;
    Source& source_;
    Mistakes& mistakes_;
    std::error_code ignored_;
    std::size_t counted_ = 0; ///< The offset up to which lines have been counted.
    std::ptrdiff_t line_ = 1;
};

} // namespace

void Mistakes::add(const std::string& place, const std::string& problem)
{
    // A line already reported is dropped. One faulty attribute copied into ten controls would
    // otherwise be listed ten times, as its place is copied with it.
    std::string line = place + ": " + problem + "\n";
    if (!known_.contains(line)) {
        lines_ += line;
        known_.insert(std::move(line));
    }
}

std::optional<std::string> read_file(const std::filesystem::path& path)
{
    return platform::read_whole_file(path, largest_source_file);
}

Source read_source(std::string_view xml, const std::filesystem::path& path, Mistakes& mistakes)
{
    // The readers only refer to this object, so it is complete once the outermost `read` returns.
    // After mistakes it holds whatever could be read.
    Source source;
    Reading reading{.source = source, .mistakes = mistakes};
    FileReader(xml, path, reading).read();
    return source;
}

} // namespace skin_compiler
