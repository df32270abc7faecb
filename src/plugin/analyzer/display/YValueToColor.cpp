/*
 * Paints colour stops as a bar over a black and white grid, and lets the user edit them with a row
 * of colour buttons. The editor holds only a pointer to the stops, to which the buttons are bound
 * directly, so the stops must outlive it. A changed button and a loaded preset both end in
 * OnStopChanged(), which repaints the bar and tells the listeners.
 */
#include "plugin/analyzer/display/YValueToColor.h"

#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/analyzer/display/SpectrumShaping.h"

#include <algorithm>

namespace
{
constexpr int kWidth = 96; ///< unscaled pixels
constexpr int kHeight = 24;
constexpr int kBarInset = 4;
} // namespace

void PaintValueToColorBar(YDrawer& drawer, const YColorStops* stops, const YRect& outer, const YRect& inner)
{
    drawer.FillRectangle(inner, kOpaqueBlack, YColorOp::Copy);
    // Odd coordinates only, so that the grid stays put however the bar is placed.
    for (int y = inner.top | 1; y <= inner.bottom; y += 2)
    {
        // Setting the lowest bit raises an even start to the next odd number, 4 to 5, and leaves 5
        // as it is.
        for (int x = inner.left | 1; x <= inner.right; x += 2)
            drawer.FillRectangle({x, y, x, y}, kOpaqueWhite, YColorOp::Copy);
    }
    if (stops == nullptr)
        return;
    const int width = std::max(outer.right - outer.left + 1, 1);
    for (int x = inner.left; x <= inner.right; ++x)
    {
        // Measured from the outer rectangle though only the inner one is painted: with outer 0..95
        // and inner 4..91 the colours run from about 0.04 to 0.95.
        const float place = static_cast<float>(x - outer.left) / static_cast<float>(width);
        drawer.FillRectangle({x, inner.top, x, inner.bottom}, BlendColorStops(*stops, place));
    }
}

YValueToColor<5>::Editor::Editor(YControl* parent, YString editorName, YColorStops* stops)
    : YControl(parent, std::move(editorName)), stops_(stops), presets_("YValueToColor5", *this)
{
    auto& row = AddLayout<YLayoutBottom>();
    for (std::size_t stop = 0; stop < buttons_.size(); ++stop)
    {
        // Stays empty when there are no stops, so the buttons exist but edit nothing here.
        YBinding<YColor> binding;
        if (stops_ != nullptr)
            binding = YBinding<YColor>(&(*stops_)[stop]);
        auto& button = AddChild<YColorSelectButton>(YString::FromInt(static_cast<int>(stop)), binding);
        button.onChange.Connect(this, &Editor::OnStopChanged);
        row.Add(button);
        buttons_[stop] = &button;
    }
}

YValueToColor<5>::Editor::~Editor() = default;

YSize YValueToColor<5>::Editor::GetContentSize() const
{
    return {ScaleWidth(kWidth), ScaleHeight(kHeight)};
}

void YValueToColor<5>::Editor::PaintContent(YDrawer& drawer)
{
    const YRect bar = GetContentRect();
    PaintValueToColorBar(drawer, stops_, bar, bar.Inset(kBarInset, kBarInset));
}

void YValueToColor<5>::Editor::OnStopChanged()
{
    Invalidate();
    onChange.Fire();
}

void YValueToColor<5>::Editor::StorePreset(YXMLItem& preset)
{
    if (stops_ != nullptr)
        SerializeColorStops(*stops_, YXMLArchive::Storing(preset));
}

bool YValueToColor<5>::Editor::LoadPreset(YXMLItem& preset)
{
    // There is nothing to load into, and the caller learns that the preset was not applied.
    if (stops_ == nullptr)
        return false;
    SerializeColorStops(*stops_, YXMLArchive::Loading(preset));
    for (std::size_t stop = 0; stop < buttons_.size(); ++stop)
        buttons_[stop]->BindColor(&(*stops_)[stop]);
    // Called once after all stops are loaded and bound, so this notification finds the complete
    // set.
    OnStopChanged();
    return true;
}
