/*
 * Keeps the layouts that an editor sets in a map by parameter index and answers Get() from it,
 * falling back to one of two shared constants for an index that was not set.
 */
#include "plugin/core/editor/YPanelLayout.h"

#include "plugin/core/parameters/YParameterDescription.h"

namespace
{
constexpr YParameterLayout MakeGroupLayout(const YPanelLayout::Group& group)
{
    YParameterLayout layout;
    layout.framed.fill(group.framed);
    layout.columns = group.columns;
    return layout;
}

// Get() returns references, so these defaults need static lifetime.
constexpr YParameterLayout kPlainParameter;
constexpr YParameterLayout kPlainGroup = MakeGroupLayout({});
} // namespace

void YPanelLayout::Set(int index, const YParameterLayout& layout)
{
    parameters_[index] = layout;
}

void YPanelLayout::SetGroup(int index, const Group& group)
{
    parameters_[index] = MakeGroupLayout(group);
}

const YParameterLayout& YPanelLayout::Get(int index, YParameterKind kind) const
{
    if (const auto found = parameters_.find(index); found != parameters_.end())
        return found->second;
    return kind == YParameterKind::Group ? kPlainGroup : kPlainParameter;
}
