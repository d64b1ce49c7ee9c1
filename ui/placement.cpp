#include "ui/placement.h"

#include <algorithm>

namespace skinner {

Extent Placement::by(StartPosition rule) const
{
    const int min_length = from_skin.length;
    const auto centered_in = [min_length](Extent area) {
        return Extent{area.start + (area.length - min_length) / 2, min_length};
    };
    switch (rule) {
    case StartPosition::FromSkin:
        return from_skin;
    case StartPosition::CenterOfWorkArea:
        return centered_in(work_area);
    case StartPosition::CenterOfParent:
        return centered_in(parent);
    case StartPosition::Fill:
        return {work_area.start, std::max(min_length, work_area.length)};
    case StartPosition::NearEdge:
        return {work_area.start, min_length};
    case StartPosition::FarEdge:
        return {work_area.start + work_area.length - min_length, min_length};
    default:
        return {current.start, std::max(current.length, min_length)};
    }
}

} // namespace skinner
