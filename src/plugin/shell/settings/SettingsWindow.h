#pragma once

#include "gui/controls/buttons/YButtonGroup.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YWorkAreaWindow.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

#include <vector>

class YLayoutGrid;
class YPanel;
class YWorkAreaScroller;

/// The product's settings: general options, the channel mode and the modulation step length, each written back the
/// moment it is clicked. The panels and boxes follow the product's traits. The window reads its states when built;
/// a change made elsewhere meanwhile shows in the next one.
class YQuillfernAudioEffectPlugin::SettingsWindow final : public YWorkAreaWindow
{
public:
    class SurroundSettingsWindow;

    /// The rows of the protection panel: the most samples between two modulation steps, from coarse to fine.
    static constexpr std::array<int, 5> kProtectionSteps = {2048, 256, 32, 8, 1};

    /// Built hidden.
    explicit SettingsWindow(YQuillfernAudioEffectPlugin& product);

    YQuillfernAudioEffectPlugin& GetProduct() const noexcept { return product_; }

    /// On a screen too low for the window, it is as high as the screen and scrolls its panels.

private:
    void AddGeneralPanel();
    void AddChannelPanel();
    void AddProtectionPanel();
    YPanel& AddPanel(const YString& panelName, const YString& caption);

    /// A check box of its own row, captioned with a short help entry in STML that is translated first.
    YCheckBox& AddOption(YControl& panel, const YString& boxName, const char* markup, const YCheckBinding& state);

    void OnOnlinePresetExchangeChange();
    void OnExchangeNow();
    void OnSurroundActivatedClick();
    void OnSurroundSettingsClick();
    void OnChannelModeClick();
    void OnProtectionClick();

    YQuillfernAudioEffectPlugin& product_;
    YWorkAreaScroller* panels_ = nullptr;
    YLayoutGrid* column_ = nullptr; ///< of the panels
    YCheckBox* exchange_ = nullptr;
    YCheckBox* surround_ = nullptr;
    YButtonGroup channelModes_;
    std::vector<YChannelMode> offeredModes_; ///< of the members of `channelModes_`, in their order
    YButtonGroup protection_;
};

/// Which of the eight channels take part in the "Surround" mode, each with its speaker names in the 5.1, 6.1 and 7.1
/// layouts. A click takes effect at once.
class YQuillfernAudioEffectPlugin::SettingsWindow::SurroundSettingsWindow final : public YWindow
{
public:
    explicit SurroundSettingsWindow(YQuillfernAudioEffectPlugin& product);

private:
    void OnChannelClick(int channel, bool on);

    YQuillfernAudioEffectPlugin& product_;
};
