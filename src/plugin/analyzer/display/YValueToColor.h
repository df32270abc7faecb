#pragma once

#include "gui/window/control/YControl.h"
#include "plugin/analyzer/settings/YAnalyzerSettings.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetTarget.h"

#include <array>

class YColorSelectButton;

/// Levels shown as colours that blend between N stops, from the lowest level to the highest.
template <std::size_t N>
struct YValueToColor
{
    class Editor;
};

/// Draws the stops as a gradient over a grid of white dots on black, which shows through where they are transparent:
/// each column of `inner` takes the colour of its place along `outer`, and the last fifth shows the highest stop.
/// Without stops only the grid.
void PaintValueToColorBar(YDrawer& drawer, const YColorStops* stops, const YRect& outer, const YRect& inner);

/// Edits five colour stops: a bar that shows the gradient, a colour button for each stop ("0" to "4") and presets of
/// the stops ("YValueToColor5"). It edits the stops that it is given, or its own, and fires `onChange` after every
/// change, a loaded preset among them.
///
///     auto& colors = panel.AddChild<YValueToColor<5>::Editor>("Colors", &stops);
///     colors.onChange.Connect(this, &Window::OnColorsChanged);
///
/// GUI thread; the stops outlive the editor.
template <>
class YValueToColor<5>::Editor : public YControl, private YPresetTarget
{
public:
    Editor(YControl* parent, YString editorName, YColorStops* stops);
    ~Editor() override;

    YPresetManager& GetPresets() noexcept { return presets_; }
    /// Null when it has none of its own to edit.
    const YColorStops* GetStops() const noexcept { return stops_; }

    YSize GetContentSize() const override;
    void PaintContent(YDrawer& drawer) override;

private:
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;
    bool HasNamedPresets() const override { return false; }

    void OnStopChanged();

    YColorStops* stops_;
    std::array<YColorSelectButton*, 5> buttons_{}; ///< children
    YPresetManager presets_;
};
