/*
 * Turns a colour preset into a bitmap of one colour, and that bitmap into a row whose image
 * provider hands it out.
 */
#include "gui/editors/color/ColorPresetRow.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/window/control/YControl.h"
#include "presets/store/PresetItems.h"

#include <algorithm>
#include <memory>

namespace
{

constexpr YSize kSwatchSize{48, 24};

} // namespace

std::shared_ptr<YBitmap> MakeColorPresetSwatch(const YXMLItem& preset, const YControl& control)
{
    YColor color;
    try
    {
        // Expanding the preset and reading its colour both stand inside the try, so a YException
        // from either gives a null swatch.
        color = ColorFromHexText(ExpandPresetContent(preset).GetAttribute("value"));
    }
    catch (const YException&)
    {
        return nullptr; // a preset whose data is cut short has no colour to show
    }
    auto swatch = std::make_shared<YBitmap>(
        YSize{control.ScaleWidth(kSwatchSize.width), control.ScaleHeight(kSwatchSize.height)}, true);
    std::ranges::fill(swatch->GetPixels(), color);
    return swatch;
}

std::optional<YContent> MakeColorPresetRow(const YXMLItem& preset, const YControl& control)
{
    std::shared_ptr<YBitmap> swatch = MakeColorPresetSwatch(preset, control);
    if (swatch == nullptr)
        return std::nullopt;
    YContent row;
    // The provider returns a raw pointer, so it captures the shared pointer by value: the bitmap
    // lives as long as the provider does.
    row.Edit().SetImageProvider([swatch](const YContent&) { return swatch.get(); });
    return row;
}
