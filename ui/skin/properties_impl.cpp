#include "ui/skin/properties_impl.h"

#include "base/diagnostics/fatal_error.h"
#include "base/diagnostics/log.h"
#include "base/files/binary.h"
#include "base/files/path.h"
#include "base/files/zip_file.h"
#include "platform/device/device.h"
#include "platform/shell/work_area.h"
#include "platform/text/unicode.h"
#include "ui/graphics/image_finder.h"
#include "ui/system/edition.h"

#include <utility>

namespace skinner {
namespace {

void log_entry_sizes()
{
    using Table = SkinImage::Table;
    constexpr std::pair<const char*, Table> entries[] = {{"IntegerNode", Table::Integer},
                                                         {"PointNode", Table::Point},
                                                         {"ColorNode", Table::Color},
                                                         {"StringNode", Table::String},
                                                         {"PictureNode", Table::Picture}};
    liba::TextOStream& log = liba::log();
    for (const auto& [name, table] : entries) {
        const std::size_t size = SkinImage::entry_size(table);
        log << "sizeof(" << name << ")=" << size << "\n" << name << "::Size=" << size << "\n";
    }
}

bool select_skin_entry(liba::ZipFile& archive)
{
    for (auto name = archive.next_entry(); !name.empty(); name = archive.next_entry()) {
        if (platform::equal_ignoring_case(liba::path_extension(name), u"skin"))
            return true;
    }
    return false;
}

/// Empty when it can't be read whole. `archive` is the file at `path` as a zip archive.
std::vector<std::byte> read_image(std::u16string_view path, liba::ZipFile& archive)
{
    os::File file(path, os::File::Mode::Read);
    const bool is_archive = select_skin_entry(archive);
    auto& reader = is_archive ? static_cast<liba::ResourceReader&>(archive) : file;

    if (auto bytes = liba::read_whole(reader))
        return std::move(*bytes);
    liba::log() << "Error: skin [" << path << "] failed to load"
                << (is_archive ? " from archive\n" : "\n");
    return {};
}

std::u16string describe(Size size)
{
    return liba::chars_of(size.width) + u" " + liba::chars_of(size.height);
}

} // namespace

PropertiesImpl::PropertiesImpl()
{
    log_entry_sizes();
}

PropertiesImpl::PropertiesImpl(std::u16string_view path, Size screen)
    : path_(path)
    , screen_(screen)
    , work_area_(work_area(false).size())
{
    log_entry_sizes();
    const std::size_t screen_pixels =
        screen_.is_empty() ? 0 : std::size_t{1} * screen_.width * screen_.height;
    platform::PixelBudget budget(skin_limits::picture_budget_bytes(screen_pixels),
                                 platform::to_utf8(path_));
    // The skin and all its pictures are looked for in one listing of its archive.
    ImageFinder finder(path_, budget);
    image_ = SkinImage(read_image(path, finder.archive()));
    const SkinHeader* header = image_.header();
    if (!header)
        return;
    if (screen != Size{} && !header->design_sizes.front().is_empty())
        scale_ = platform::fit_screen(header->design_sizes, screen).scale;
    auto forms = FormVariants::read(image_, header->forms, {scale_, screen_, work_area_});
    if (!forms) {
        platform::report("the skin " + platform::to_utf8(path) +
                         " is refused: it has more forms, or its forms make more controls or paint "
                         "more, than a skin may");
        image_ = SkinImage();
        return;
    }
    forms_ = std::move(*forms);
    if (!load_pictures_and_fonts(*header, finder))
        image_ = SkinImage();
}

bool PropertiesImpl::load_pictures_and_fonts(const SkinHeader& header, ImageFinder& finder)
{
    for (const std::u16string& name : header.picture_names) {
        if (!pictures_.emplace_back(finder, name, false, scale_).is_loaded()) {
            liba::log() << "PropertiesImpl::PropertiesImpl picture failed to load {" << name
                        << "}\n";
            return false;
        }
    }
    for (const std::u16string& description : header.font_descriptions)
        fonts_.emplace_back(scale_).set(description);
    return true;
}

bool PropertiesImpl::check_version(std::u16string_view tag, Size screen) const
{
    const SkinHeader* header = image_.header();
    if (!header || !admits_this_edition(header->devices) || (!tag.empty() && tag != header->tag))
        return false;
    return screen == Size{} || header->design_sizes.front() == Size{} ||
           (!screen.is_empty() && platform::fit_screen(header->design_sizes, screen).waste == 0);
}

const SkinHeader& PropertiesImpl::begin_request() const
{
    ++requests_;
    if (!is_valid())
        report(u"report_no_skin", u"was invalid, but no check_version performed");
    return *image_.header();
}

ElementNode PropertiesImpl::find_form_node(std::u16string_view form) const
{
    begin_request();
    const ElementNode node = select_form(form);
    if (node == ElementNode::None) {
        report(u"report_no_form", u"has no form {" + form_.name + u"} for workarea_size=" +
                                      describe(work_area_) + u". list of all forms:\n" +
                                      list_candidates(form_.name));
    }
    return node;
}

ElementNode PropertiesImpl::find_control_node(std::u16string_view form,
                                              std::u16string_view control) const
{
    const SkinHeader& header = begin_request();
    if (form.empty()) {
        const ElementNode kind = find_cached(kind_, header.kinds, control);
        if (kind == ElementNode::None && !control.empty())
            report(u"report_no_form", u"has no kind {" + kind_.name + u"}");
        return kind;
    }

    const ElementNode node = find_cached(control_, image_.controls_of(select_form(form)), control);
    if (node == ElementNode::None) {
        report(u"report_no_control",
               u"form {" + form_.name + u"} has no control {" + control_.name + u"}");
    }
    return node;
}

ElementNode PropertiesImpl::find_cached(Cached& cached, ElementNode root,
                                        std::u16string_view name) const
{
    if (name != cached.name)
        cached = {std::u16string(name), image_.find_node(root, name)};
    return cached.node;
}

ElementNode PropertiesImpl::select_form(std::u16string_view name) const
{
    if (name != form_.name) {
        form_ = {std::u16string(name), forms_.choose(name)};
        control_ = {};
    }
    return form_.node;
}

std::u16string PropertiesImpl::list_candidates(std::u16string_view name) const
{
    // The list is for a person to read, and a skin may name thousands of forms.
    constexpr std::size_t longest_list = 1 << 16;
    std::u16string candidates;
    std::size_t left_out = 0;
    for (const FormVariants::Variant& variant : forms_.in_walk_order()) {
        if (candidates.size() >= longest_list) {
            ++left_out;
            continue;
        }
        if (!variant.name.starts_with(name)) {
            candidates += u"-" + variant.name + u"\n";
            continue;
        }
        const std::u16string devices =
            image_.find_string(variant.node, u"Devices", skin_limits::name_length).value_or(u"");
        candidates += u"+" + variant.name + u" Size=" + describe(variant.size);
        candidates += u" Devices=" + devices + (variant.admitted ? u" good_for_device\n" : u"\n");
    }
    if (left_out > 0)
        candidates += u"... and " + liba::chars_of(left_out) + u" more\n";
    return candidates;
}

Point PropertiesImpl::point(ElementNode node, std::u16string_view name, Point fallback) const
{
    const auto stored = image_.find_point(node, name);
    return stored ? *stored * scale_ : fallback;
}

Picture PropertiesImpl::picture(ElementNode node, std::u16string_view name,
                                const Picture& fallback) const
{
    const auto entry = image_.find_picture(node, name);
    if (!entry || entry->number >= pictures_.size())
        return fallback;
    Picture picture = pictures_[entry->number];
    picture.set_outer_start(entry->outer_start * scale_);
    picture.set_inner_start(entry->inner_start * scale_);
    picture.set_inner_end(entry->inner_end * scale_);
    picture.set_outer_end(entry->outer_end * scale_);
    picture.set_stretch(entry->stretch);
    return picture;
}

Font PropertiesImpl::font(ElementNode node, std::u16string_view name, const Font& fallback) const
{
    const auto number = image_.find_font(node, name);
    return number && *number < fonts_.size() ? fonts_[*number] : fallback;
}

PropertiesImpl::Counters PropertiesImpl::take_counters()
{
    return {image_.take_comparison_count(), std::exchange(requests_, 0)};
}

void PropertiesImpl::report(std::u16string_view place, const std::u16string& problem) const
{
    liba::fatal_error(place, u"Skin file {" + path_ + u"} " + problem);
}

} // namespace skinner
