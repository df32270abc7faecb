#include "gui/styles/MainColorPresets.h"

#include "core/text/YStringFormatter.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/graphics/kernels/Shapes.h"
#include "gui/styles/YBaseStyle.h"

namespace
{
constexpr int kColorCount = std::tuple_size_v<YMainColors>;
constexpr int kSwatchSide = 24;

YString KeyOf(int index)
{
    return FormatText("value{0}", index);
}
} // namespace

void SaveMainColorPreset(const YBaseStyle& style, YXMLItem& preset)
{
    for (int index = 0; const YColor color : style.GetTables().mainColors)
        preset.SetAttribute(KeyOf(index++), ColorToHexText(color));
}

void LoadMainColorPreset(YBaseStyle& style, const YXMLItem& preset)
{
    YMainColors colors = style.GetTables().mainColors;
    for (int index = 0; YColor & color : colors)
        color = ColorFromHexText(preset.GetAttribute(KeyOf(index++), ColorToHexText(color)));
    style.ApplyMainColors(colors);
}

YBitmap MakeMainColorPresetIcon(const YStyle& style, const YXMLItem& preset)
{
    const YSize swatch{style.ScaleX(kSwatchSide), style.ScaleY(kSwatchSide)};
    YBitmap icon({kColorCount * swatch.width, swatch.height}, true);
    for (int index = 0; index < kColorCount; ++index)
    {
        const YColor color = ColorFromHexText(preset.GetAttribute(KeyOf(index)));
        FillRectangleKernel(icon, YRect::FromSize({index * swatch.width, 0}, swatch), color, YColorOp::Copy);
    }
    return icon;
}
