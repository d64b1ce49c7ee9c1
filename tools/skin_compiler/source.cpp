#include "skin_compiler/source.h"

#include "platform/files/file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <sstream>

namespace skin_compiler {

namespace {

constexpr int max_include_depth = 8;

const std::string unreadable_because =
    ": it must be a regular file of at most " + std::to_string(largest_source_file) + " bytes";

void overlay(Attributes& attributes, const Attributes& others)
{
    for (const auto& [name, value] : others)
        attributes[name] = value;
}

void add_control(Element& form, const Element& control);

void overlay(Element& element, const Element& other)
{
    overlay(element.attributes, other.attributes);
    overlay(element.values, other.values);
    for (const Element& control : other.controls)
        add_control(element, control);
}

/// A control that the form has already keeps its place, and takes on the new properties.
void add_control(Element& form, const Element& control)
{
    const auto known = std::ranges::find(form.controls, control.name.text,
                                         [](const Element& other) { return other.name.text; });
    if (known == form.controls.end())
        form.controls.push_back(control);
    else
        overlay(*known, control);
}

/// Adds one file to a `Source`.
class FileReader {
public:
    FileReader(std::string_view xml, std::filesystem::path path, Source& source, Mistakes& mistakes,
               int depth)
        : xml_(xml)
        , buffer_(xml)
        , path_(std::move(path))
        , source_(source)
        , mistakes_(mistakes)
        , depth_(depth)
    {}

    void read()
    {
        pugi::xml_document document;
        const auto result = document.load_buffer_inplace(buffer_.data(), buffer_.size(),
                                                         pugi::parse_default, pugi::encoding_utf8);
        if (!result)
            return mistakes_.add(place(result.offset), result.description());

        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "skin")
            return mistakes_.add(place(root), "the outermost element must be <skin>");

        source_.skin.name.place = place(root);
        overlay(source_.skin.attributes, attributes_of(root));
        for (const pugi::xml_node child : root)
            read_definition(child);
    }

private:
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
        if (depth_ == max_include_depth)
            return mistakes_.add(file.place, "the includes go round in a circle");
        const auto path = path_.parent_path() / file.text;
        if (const auto xml = read_file(path))
            FileReader(*xml, path, source_, mistakes_, depth_ + 1).read();
        else
            mistakes_.add(file.place, "can't read " + path.string() + unreadable_because);
    }

    void define(Elements& elements, pugi::xml_node node)
    {
        const Element element = read_element(node);
        if (!elements.emplace(element.name.text, element).second)
            mistakes_.add(element.name.place, element.name.text + " is defined twice");
    }

    Element read_element(pugi::xml_node node)
    {
        Element element{.name = required(node, "name")};
        Attributes own = attributes_of(node);
        inherit(element, own["like"]);
        own.erase("name");
        own.erase("like");
        overlay(element.attributes, own);

        const std::string_view tag = node.name();
        std::set<std::string> control_names;
        for (const pugi::xml_node child : node) {
            const std::string_view child_tag = child.name();
            if (child_tag == "values") {
                overlay(element.values, attributes_of(child));
            } else if (child_tag == "control" && (tag == "form" || tag == "style")) {
                const Element control = read_element(child);
                if (!control_names.insert(control.name.text).second)
                    mistakes_.add(control.name.place, control.name.text + " is defined twice");
                add_control(element, control);
            } else {
                refuse(child);
            }
        }
        return element;
    }

    void inherit(Element& element, const Text& like)
    {
        std::istringstream names(like.text);
        for (std::string name; names >> name;) {
            if (const Element* model = find_model(name))
                overlay(element, *model);
            else
                mistakes_.add(like.place, "nothing above is named " + name);
        }
    }

    [[nodiscard]] const Element* find_model(const std::string& name) const
    {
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
            if (!attributes.emplace(attribute.name(), value).second)
                mistakes_.add(value.place, std::string(attribute.name()) + " is given twice");
        }
        return attributes;
    }

    Text required(pugi::xml_node node, const std::string& name)
    {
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

    [[nodiscard]] std::string place(pugi::xml_node node) const
    {
        return place(node.offset_debug());
    }

    [[nodiscard]] std::string place(std::ptrdiff_t offset) const
    {
        const auto line = 1 + std::ranges::count(xml_.substr(0, offset), '\n');
        return path_.string() + ":" + std::to_string(line);
    }

    std::string_view xml_;
    std::string buffer_;
    std::filesystem::path path_;
    Source& source_;
    Mistakes& mistakes_;
    int depth_;
};

} // namespace

void Mistakes::add(const std::string& place, const std::string& problem)
{
    const std::string line = place + ": " + problem + "\n";
    if (lines_.find(line) == std::string::npos)
        lines_ += line;
}

std::optional<std::string> read_file(const std::filesystem::path& path)
{
    return platform::read_whole_file(path, largest_source_file);
}

Source read_source(std::string_view xml, const std::filesystem::path& path, Mistakes& mistakes)
{
    Source source;
    FileReader(xml, path, source, mistakes, 0).read();
    return source;
}

} // namespace skin_compiler
