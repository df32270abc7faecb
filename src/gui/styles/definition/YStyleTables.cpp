/*
 * Fills the tables that styles share from the root of a definition: sizes, metrics, pictures,
 * fonts, cursors, colours and text rendering. The constructor copies the settings first, because
 * the loaders scale by them. Sizes must come before metrics, which raise the check box's size:
 * LoadSizes() assigns and would undo that. Later callers can raise sizes further through
 * RaiseControlSizes().
 */
#include "gui/styles/definition/YStyleTables.h"

#include "core/math/Rounding.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/graphics/geometry/Sizes.h"
#include "gui/styles/definition/StyleFonts.h"

namespace
{
constexpr int kGeneralSize = 12;
constexpr std::uint8_t kCursorAlphaThreshold = 50;

// The resource name is the prefix followed by the enumerator's name. A picture that the definition
// lacks becomes the single transparent pixel of LoadImage(), so the table has an entry for each
// enumerator.
template <typename E>
void LoadPictures(YEnumTable<E, YBitmap>& pictures, const YStyleSource& source, const YString& prefix, bool invert)
{
    for (const E picture : EnumValues<E>())
    {
        pictures[picture] = source.LoadScaledImage(prefix + GetEnumName(picture));
        if (!invert)
            continue;
        for (YColor& color : pictures[picture].GetColors())
            color = color.Inverted();
    }
}

// Each axis falls back on its own. An empty prefix reads the general attributes "x" and "y".
YSize ReadSize(const YXMLItem& element, const YString& prefix, YSize fallback)
{
    return {ReadLength(element, prefix + "x", fallback.width), ReadLength(element, prefix + "y", fallback.height)};
}
} // namespace

std::uint8_t YStateAlpha::Apply(std::uint8_t alpha, YDrawState state) const noexcept
{
    // Disabled is the absence of a flag, so its factor applies when Enabled is not set. The
    // factors multiply: an alpha of 200, disabled at 0.5 and highlighted at 0.5, gives 50. A
    // focused factor of 1.5 would give 300, which is limited to 255.
    float factor = HasFlags(state, YDrawState::Enabled) ? 1.0f : disabled;
    factor *= HasFlags(state, YDrawState::Focused) ? focused : 1.0f;
    factor *= HasFlags(state, YDrawState::Highlighted) ? highlighted : 1.0f;
    factor *= HasFlags(state, YDrawState::Clicked) ? clicked : 1.0f;
    return TruncateToInt<std::uint8_t>(alpha * factor);
}

YStyleTables::YStyleTables(const YStyleSource& source) : YStyleSettings(source)
{
    YXMLItem& root = source.GetRoot();
    LoadSizes(root);
    LoadMetrics(root);
    LoadPictures(icons, source, "icon", root.GetAttributeInt("inverticons") != 0);
    LoadPictures(bitmaps, source, "bitmap", root.GetAttributeInt("invertbitmaps") != 0);
    fonts = LoadStyleFonts(source);
    LoadCursors(source.GetResources());
    LoadColors(root.GetOrAddSubItem("colors"));
    LoadContentRendering(root.GetOrAddSubItem("contentrendering"));
}

// Takes a size in final pixels, without scaling it. It works on what LoadSizes() stored, so it has
// to run afterwards.
void YStyleTables::RaiseControlSizes(YControlType type, YSize size)
{
    minimalSizes[type] = Larger(minimalSizes[type], size);
    defaultSizes[type] = Larger(defaultSizes[type], size);
}

void YStyleTables::LoadSizes(const YXMLItem& root)
{
    const YXMLItem& defaults = root.GetRequiredSubItem("defaultcontrolsizes");
    const YXMLItem& minimals = root.GetRequiredSubItem("minimalcontrolsizes");

    // The general size of each element stands in for the other one's sizes; definition files rely on it.
    const YSize minimalFallback = ReadSize(defaults, {}, {kGeneralSize, kGeneralSize});
    const YSize defaultFallback = ReadSize(minimals, {}, {kGeneralSize, kGeneralSize});
    for (const YControlType type : EnumValues<YControlType>())
    {
        // Types before Panel keep the table's initial sizes.
        if (type < YControlType::Panel)
            continue;
        minimalSizes[type] = ReadSize(minimals, GetEnumName(type), minimalFallback);
        // A missing default is at least the type's own minimum. With a general minimum of 20 and a
        // type minimum of 30, the fallback is 30, which a scale of 1.5 turns into 45. The stored
        // minimum stays 30, as minimums are not scaled here.
        const YSize size = ReadSize(defaults, GetEnumName(type), Larger(defaultFallback, minimalSizes[type]));
        defaultSizes[type] = {ScaleX(size.width), ScaleY(size.height)};
    }
    // A tracker shares its width between the bar and a text that grows with the font: unscaled, the bar would shrink
    // as the scale grows.
    minimalSizes[YControlType::Tracker].width = ScaleX(minimalSizes[YControlType::Tracker].width);
}

void YStyleTables::LoadMetrics(const YXMLItem& root)
{
    using enum YStdMetric;
    // A metric that the root does not give is 0.
    for (const YStdMetric metric : EnumValues<YStdMetric>())
        metrics[metric] = ReadLength(root, GetEnumName(metric));
    // The marks of check boxes, and of the items of lists and trees, are resampled with the text, and their room with
    // them.
    if (ResamplesPictures())
    {
        // Each of these is a single number for a square mark, so the horizontal scale serves both
        // axes. This comes before the check box's size is raised, which must use the scaled value.
        for (const YStdMetric metric : {CheckBoxIconSize, ListBoxItemCheckBoxSize, TreeItemCheckBoxSize})
            metrics[metric] = ScaleX(metrics[metric]);
    }
    RaiseControlSizes(YControlType::CheckBox, {metrics[CheckBoxIconSize], 0});

    // Widths follow the horizontal scale and heights the vertical one. No metric is in two of the
    // lists, which would scale it twice; those in none stay as read.
    for (const YStdMetric metric :
         {XSpaceInYContent, XBorderInYContent, MaxStdIconSizeX, MaxStdBitmapSizeX, VSplitterSize, WindowBorderSizeX})
        metrics[metric] = ScaleX(metrics[metric]);
    for (const YStdMetric metric :
         {DefaultListBoxItemHeight, DefaultTreeItemHeight, MaxStdIconSizeY, MaxStdBitmapSizeY, HSplitterSize})
        metrics[metric] = ScaleY(metrics[metric]);
}

void YStyleTables::LoadCursors(const YResourceTable& resources)
{
    for (const YStdCursor cursor : EnumValues<YStdCursor>())
    {
        const YResourceTable::Resource& resource = resources.Find(YString("cursor") + GetEnumName(cursor));
        const YXMLItem& entry = resource.GetItem();
        const YPoint hotSpot{static_cast<std::int16_t>(entry.GetAttributeInt("hotx")),
                             static_cast<std::int16_t>(entry.GetAttributeInt("hoty"))};
        // Holds unless the cursor's entry gives its own "minalpha".
        std::uint8_t threshold = kCursorAlphaThreshold;
        entry.ReadAttribute("minalpha", threshold);

        YBitmap image;
        image.LoadFromResource(resource, true);
        cursors[cursor].SetImage(std::move(image), hotSpot, threshold);
    }
}

void YStyleTables::LoadColors(const YXMLItem& element)
{
    // Each colour must be given, or this throws. The state factors below are optional and stay at
    // 1, which changes nothing.
    for (const YStdColor color : EnumValues<YStdColor>())
        colors[color] = ColorFromHexText(element.GetRequiredAttribute(GetEnumName(color)));
    element.ReadAttribute("disabledalpha", stateAlpha.disabled);
    element.ReadAttribute("focusedalpha", stateAlpha.focused);
    element.ReadAttribute("highlightedalpha", stateAlpha.highlighted);
    element.ReadAttribute("clickedalpha", stateAlpha.clicked);
}

void YStyleTables::LoadContentRendering(YXMLItem& element)
{
    for (const YControlType type : EnumValues<YControlType>())
    {
        const YXMLItem& item = element.GetOrAddSubItem(GetEnumName(type));
        std::uint8_t invert = 0;
        // Three outcomes: 0 sets false, 1 sets true, and a missing or larger value leaves it
        // unset, so that the control follows its parent.
        if (item.ReadAttribute("invert", invert) && invert <= 1)
            contentRendering[type].invert = invert == 1;
        item.ReadAttribute("textshadowalpha", contentRendering[type].textShadowAlpha);
    }
}
