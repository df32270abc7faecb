/*
 * Walks the sub-elements of an XML element and builds a layout or a control from each name it
 * knows. Layout names come from a fixed table, control names from a map that AddCreator() extends.
 * LoadChildren() calls itself for a layout element, while a control reads its own element through
 * LoadAttributes().
 */
#include "gui/window/loader/YXmlLoader.h"

#include "data/xml/YXMLItem.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutCorner.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"

#include <map>

namespace
{

using ControlCreator = YControl::YXmlLoader::ControlCreator;

struct LayoutCreator
{
    const char* name;
    YLayout& (*create)(YControl& owner);
};

template <class T>
YLayout& Create(YControl& owner)
{
    return owner.AddLayout<T>();
}

constexpr LayoutCreator kLayoutCreators[] = {
    {"grid", Create<YLayoutGrid>},         {"top", Create<YLayoutTop>},
    {"left", Create<YLayoutLeft>},         {"right", Create<YLayoutRight>},
    {"bottom", Create<YLayoutBottom>},     {"corner", Create<YLayoutCorner>},
    {"vertical", Create<YLayoutVertical>}, {"horizontal", Create<YLayoutHorizontal>},
    {"overlay", Create<YLayoutSwitch>},    {"occupyborder", Create<YLayoutOccupyBorder>},
};

// Names that differ only in case compare as equal, so "Knob" and "knob" share one entry in the
// map.
struct NameOrder
{
    bool operator()(const YString& a, const YString& b) const noexcept { return a.CompareNoCase(b) < 0; }
};

auto& GetControlCreators()
{
    // Built on the first call, so a registration that runs during static initialisation finds the
    // map ready.
    static std::map<YString, ControlCreator, NameOrder> creators{
        {"control", [](YControl& parent) -> YControl& { return parent.AddChild<YControl>(); }}};
    return creators;
}

void LoadControl(YControl& control, const YXMLItem& element, bool addToLayout)
{
    control.LoadAttributes(element);

    // The control must already be a child of something, since its parent is used unchecked.
    YControl& parent = *control.GetParent();
    YLayout* layout = parent.GetLastLayout();
    // The parent's client control is kept out of the layout even when the element stands inside
    // one.
    if (addToLayout && layout && parent.GetClientControl() != &control)
    {
        layout->AddLoaded(control);
        layout->LoadChildAttributes(control, element);
    }
}

} // namespace

void YControl::YXmlLoader::AddCreator(const YString& name, ControlCreator creator)
{
    GetControlCreators()[name] = std::move(creator);
}

void YControl::YXmlLoader::LoadChildren(YControl& parent, const YXMLItem& element, bool addToLayout)
{
    for (const YXMLItem& item : element.SubItems())
    {
        const auto isNamed = [&item](const LayoutCreator& creator) { return item.IsNamed(creator.name); };
        // Layouts are tried first, so a control registered under a layout's name, such as "grid",
        // is never made from XML.
        if (const auto* layout = std::ranges::find_if(kLayoutCreators, isNamed); layout != std::end(kLayoutCreators))
        {
            layout->create(parent).LoadAttributes(item);
            // Passes on the same parent, because a layout is no control and cannot own the
            // children.
            LoadChildren(parent, item, true);
        }
        else if (const auto control = GetControlCreators().find(item.GetName()); control != GetControlCreators().end())
            LoadControl(control->second(parent), item, addToLayout);
    }
}
