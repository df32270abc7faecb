/*
 * Holds the looks of an element for its states and chooses among them when drawing. Attributes on
 * the element itself become the defaults for each state's look. The draw methods take the look
 * from GetSet() and the alpha from GetOpacity(), which decide separately, so a state can have an
 * opacity without having a look of its own.
 */
#include "gui/styles/definition/YStyleImageStates.h"

#include "gui/graphics/drawers/YDrawerClipSaver.h"

YStyleImageStates::YStyleImageStates(const YXMLItem& element, const YStyleSource& source)
{
    // The order must be that of Look, whose values index this table, sets_ and opacities_ alike.
    static constexpr const char* kNames[kLookCount] = {"normal",  "focused",   "hl",      "focusedhl",
                                                       "clicked", "clickedhl", "disabled"};

    YStyleImageGeometry geometry;
    geometry.LoadGeometry(element);
    YStyleSetAttributes attributes;
    attributes.LoadAttributes(element);

    for (std::size_t look = 0; look < kLookCount; ++look)
    {
        const YString name = kNames[look];
        // Only "normal" is required, because GetSet() falls back to it for any state whose look is
        // absent.
        if (const YXMLItem* const item = look == Normal ? &element.GetRequiredSubItem(name) : element.FindSubItem(name))
            sets_[look].emplace(*item, source, attributes, geometry);
        opacities_[look] = static_cast<std::uint8_t>(element.GetAttributeInt(name + "alpha", 255));
    }
    border = {ReadLength(element, "borderx"), ReadLength(element, "bordery")};
    contentOffset = {ReadLength(element, "contentoffsetx"), ReadLength(element, "contentoffsety")};
    // Content beside a resampled picture keeps its distance from it.
    if (source.picturesAtScale && source.ResamplesPictures())
    {
        border = {source.ScaleX(border.width), source.ScaleY(border.height)};
        contentOffset = {source.ScaleX(contentOffset.x), source.ScaleY(contentOffset.y)};
    }
}

const YStyleImageSet& YStyleImageStates::GetSet(YDrawState state) const noexcept
{
    // The first entry whose flags are all set and whose look exists wins, so combinations stand
    // before their single flags. A state that is clicked, focused and highlighted, with looks only
    // for "focused" and "hl", gets the focused one.
    static constexpr std::pair<Look, YDrawState> kByPreference[] = {
        {ClickedHighlighted, YDrawState::Clicked | YDrawState::Highlighted},
        {Clicked, YDrawState::Clicked},
        {FocusedHighlighted, YDrawState::Focused | YDrawState::Highlighted},
        {Focused, YDrawState::Focused},
        {Highlighted, YDrawState::Highlighted},
    };

    if (!HasFlags(state, YDrawState::Enabled))
        return sets_[Disabled] ? *sets_[Disabled] : GetNormal();
    for (const auto& [look, condition] : kByPreference)
    {
        if (HasFlags(state, condition) && sets_[look])
            return *sets_[look];
    }
    return GetNormal();
}

// Depends on the flags alone, not on which look was found. With clickedalpha at 128 and only a
// normal look, an enabled button that is clicked but not highlighted shows the normal look at 128.
std::uint8_t YStyleImageStates::GetOpacity(YDrawState state) const noexcept
{
    const bool isHighlighted = HasFlags(state, YDrawState::Highlighted);
    if (!HasFlags(state, YDrawState::Enabled))
        return opacities_[Disabled];
    if (HasFlags(state, YDrawState::Clicked))
        return opacities_[isHighlighted ? ClickedHighlighted : Clicked];
    if (HasFlags(state, YDrawState::Focused))
        return opacities_[isHighlighted ? FocusedHighlighted : Focused];
    return opacities_[isHighlighted ? Highlighted : Normal];
}

void YStyleImageStates::Draw(YDrawer& drawer, const YRect& rect, YDrawState state) const
{
    GetSet(state).Draw(drawer, rect, GetOpacity(state));
}

void YStyleImageStates::DrawAligned(YDrawer& drawer, const YRect& rect, YDrawState state) const
{
    GetSet(state).DrawAligned(drawer, rect, GetOpacity(state));
}

void YStyleImageStates::DrawClipped(YDrawer& drawer, const YRect& rect, const YRect& visible, YDrawState state) const
{
    // Spares the drawing when no visible part lies within the current clip rectangle.
    if (!visible.Intersects(drawer.GetClipRect()))
        return;
    // Has to live until Draw() returns. The look is still laid out over the full rectangle, so its
    // stretching does not change with the visible part.
    const YDrawerClipSaver clip(drawer, visible);
    Draw(drawer, rect, state);
}

void YStyleImageStates::DrawCaption(YDrawer& drawer, const YRect& rect, YDrawState state) const
{
    // Keeps the height of the look and cuts off what hangs below the rectangle: a look 30 high in
    // a bar of 20 shows its upper 20 rows instead of being squeezed.
    DrawClipped(drawer, YRect::FromSize(rect.GetTopLeft(), {rect.GetWidth(), GetSet(state).size.height}), rect, state);
}
