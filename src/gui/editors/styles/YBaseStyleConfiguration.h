#pragma once

#include "gui/styles/definition/YStyleSource.h"
#include "gui/window/control/YWindow.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetTarget.h"

#include <memory>

class YBaseStyle;
class YColorSelectButton;
class YPresetUI;

/// The modal window in which the user adjusts the style that draws every window: its four main colours, which
/// presets keep too, and, in this base form, its whole definition loaded from or saved to a file. Each change is
/// applied to the style and its windows at once; "Ok" keeps everything, and any other end, "Cancel", Escape, the close
/// button or the loss of activation alike, puts back the configuration that the style had when the window was built.
/// Saving the configuration for later is the caller's business.
///
///     YBaseStyleConfiguration window(owner, style);
///     if (window.ShowModal(owner) == YModalValue::Gone)
///         return; // the owner went meanwhile
///     const bool changed = window.IsApplied();
class YBaseStyleConfiguration : public YWindow, private YPresetTarget
{
public:
    /// Without `controls` only the window, its members and the snapshot are built, for a subclass.
    YBaseStyleConfiguration(YControl* owner, YBaseStyle& style, bool controls = true);
    ~YBaseStyleConfiguration() override;

    /// Whether anything has been applied to the style, Cancel included.
    bool IsApplied() const noexcept { return applied_; }

    YPresetManager& GetPresets() noexcept { return presets_; }

    YModalValue ShowModal(YControl* owner) override;

protected:
    YBaseStyle& GetStyleConfigured() const noexcept { return style_; }
    void MarkApplied() noexcept { applied_ = unconfirmed_ = true; }

    /// The four colour rows in a grid of four columns on `parent`, with the preset buttons in its caption bar.
    void AddColorRows(YControl& parent);

    /// "Ok" and "Cancel" into the layout.
    void AddConfirmButtons(YLayout& row);

    /// After the style has taken a configuration: the colour buttons show its colours.
    void ShowStyleColors();

    /// Applies a change of the style's definition, through which the editor may ask its host for another size. A host
    /// may activate its own window then, which is no reason to end this one.
    void ApplyDefinition();

    /// A modeless use ends here.
    void NotifyClosed() override;

    /// Puts back the configuration of the snapshot, if anything has been applied since.
    void Restore();

private:
    void OnColorChange();
    void OnCancel();
    void OnLoadDefinition();
    void OnSaveDefinition();

    // YPresetTarget: a preset holds the four colours as "value0" to "value3".
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;
    bool HasNamedPresets() const override { return false; }

    YBaseStyle& style_;
    bool applied_ = false;
    bool unconfirmed_ = false; ///< something has been applied since the snapshot was taken or put back
    YXMLItem snapshot_;        ///< the style's configuration when the window was built
    YMainColors colors_{};
    std::array<YColorSelectButton*, 4> colorButtons_{};
    YPresetManager presets_{"ybasestyleconfiguration", *this};
    std::unique_ptr<YPresetUI> presetUI_;
};
