#include "ui/system/cursor.h"

#include <algorithm>
#include <array>

namespace skinner {
namespace {

using platform::SystemCursor;

struct NamedCursor {
    std::u16string_view name;
    SystemCursor shape;
};

constexpr auto named_cursors = std::to_array<NamedCursor>({
    {u"ARROW", SystemCursor::Arrow},
    {u"HAND", SystemCursor::Hand},
    {u"IBEAM", SystemCursor::IBeam},
    {u"SIZENESW", SystemCursor::SizeNESW},
    {u"SIZENS", SystemCursor::SizeNS},
    {u"SIZENWSE", SystemCursor::SizeNWSE},
    {u"SIZEWE", SystemCursor::SizeWE},
    {u"WAIT", SystemCursor::Wait},
    {u"SIZEALL", SystemCursor::SizeAll},
    {u"NO", SystemCursor::No},
    {u"HELP", SystemCursor::Help},
    {u"APPSTARTING", SystemCursor::AppStarting},
});

} // namespace

bool Cursor::parse(std::u16string_view name)
{
    const auto* found = std::ranges::find(named_cursors, name, &NamedCursor::name);
    if (found == named_cursors.end())
        return false;
    shape_ = found->shape;
    return true;
}

WaitCursor::WaitCursor()
    : previous_(platform::GetCursor())
{
    platform::SetCursor(SystemCursor::Wait);
}

WaitCursor::~WaitCursor()
{
    platform::SetCursor(previous_);
}

} // namespace skinner
