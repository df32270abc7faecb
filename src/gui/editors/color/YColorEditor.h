#pragma once

#include "gui/controls/buttons/YButtonGroup.h"
#include "gui/graphics/colors/YHSV.h"
#include "gui/window/control/YBinding.h"
#include "gui/window/control/YPanel.h"
#include "presets/YPresetManager.h"

#include <array>
#include <memory>

class YCheckBox;
class YColorEditorField;
class YEdit;
class YPresetUI;
class YTracker;

/// Edits one colour with alpha in views that follow each other: trackers of red, green, blue and alpha, trackers of
/// hue, saturation and value with a choice of which of them the field's slider shows, the field, the colour as
/// hexadecimal text (RRGGBBAA, or RRGGBB for an opaque one), a palette of 16 colours, copy and paste through the
/// system clipboard, and colour presets of the type "ycolor".
///
///     auto& editor = window.AddChild<YColorEditor>("background", &settings.background);
///     editor.onChange.Connect(this, &Settings::OnBackgroundChanged);
///
/// Every change that the user makes posts `onChange`; SetColor() posts nothing. User-interface thread only.
class YColorEditor : public YPanel, private YPresetTarget
{
public:
    static constexpr int kPaletteSize = 16;
    static constexpr std::array<YColor, kPaletteSize> kPalette{
        YColor::FromRGB(128, 128, 128), YColor::FromRGB(255, 0, 0),     YColor::FromRGB(255, 255, 0),
        YColor::FromRGB(0, 255, 0),     YColor::FromRGB(0, 255, 255),   YColor::FromRGB(0, 0, 255),
        YColor::FromRGB(255, 0, 255),   YColor::FromRGB(255, 255, 255), YColor::FromRGB(0, 0, 0),
        YColor::FromRGB(128, 0, 0),     YColor::FromRGB(128, 128, 0),   YColor::FromRGB(0, 128, 0),
        YColor::FromRGB(0, 128, 128),   YColor::FromRGB(0, 0, 128),     YColor::FromRGB(128, 0, 128),
        YColor::FromRGB(64, 64, 64),
    };

    /// Edits the bound variable, which must outlive the editor, or its own colour, opaque white until set.
    YColorEditor(YControl* parent, YString editorName, const YBinding<YColor>& color = {});
    ~YColorEditor() override;

    /// Applies a binding and shows its colour in every view. Unless `updateField`, the field keeps its point.
    void SetColor(const YBinding<YColor>& binding, bool updateField = true);
    /// The edited colour. The style's colours for the editor stay reachable by their index.
    YColor GetColor() const;
    using YPanel::GetColor;

    /// Puts the colour on the clipboard as an XML document "YColor" under the format "QuillfernColor".
    void CopyColor() const;

    /// Takes a colour that CopyColor() put on the clipboard, and posts `onChange`. A clipboard without one changes
    /// nothing.
    void PasteColor();

    YColorEditorField& GetField() const noexcept { return *field_; }
    YPresetManager& GetPresets() noexcept { return presets_; }

    /// Reads "color".
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    void PaintContent(YDrawer& drawer) override;

    /// Keeps "color"; it is restored only when `saveSubControlState` is set.
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

private:
    // Positions in the arrays of channels
    static constexpr std::size_t kRed = 0;
    static constexpr std::size_t kGreen = 1;
    static constexpr std::size_t kBlue = 2;
    static constexpr std::size_t kAlpha = 3;
    static constexpr std::size_t kChannelCount = 4;
    static constexpr std::size_t kHue = 0;
    static constexpr std::size_t kSaturation = 1;
    static constexpr std::size_t kValue = 2;
    static constexpr std::size_t kHSVCount = 3;

    void AddCaptionButtons();
    void BuildPalette();
    void BuildChannels();

    void OnChannelChanged();
    void OnHSVChanged();
    void OnFieldChanged();
    void OnFieldModeChanged();
    void OnHexChanged();
    void OnPaletteClicked(YColor color);

    // YPresetTarget: a colour preset is the attribute "value" with the colour's text.
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;
    bool HasNamedPresets() const override { return false; }

    std::array<std::int32_t, kChannelCount> channels_{255, 255, 255, 255}; ///< each 0..255
    std::array<std::int32_t, kHSVCount> hsv_{255, 255, 255};               ///< each 0..255
    YBinding<YColor> color_{kOpaqueWhite};

    YColorEditorField* field_ = nullptr;
    YButtonGroup fieldModes_;
    std::array<YCheckBox*, kHSVCount> modeBoxes_{};
    std::array<YTracker*, kChannelCount + kHSVCount> trackers_{};
    YEdit* hex_ = nullptr;
    YPresetManager presets_{"ycolor", *this};
    std::unique_ptr<YPresetUI> presetUI_; ///< the preset buttons, with swatches for rows
};
