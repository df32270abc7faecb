/*
 * Builds a product's settings dialog, a scrolling column of panels whose check boxes act as soon
 * as they are clicked. The constructor picks the panels by the product's traits, and each box
 * starts from the setting in force. Its handler then passes the new state to the product, the
 * preset manager or the plug-in configuration, so there is no separate step that applies the
 * changes. Channel modes and protection levels are groups of boxes, where the selected index leads
 * through a parallel table to the value. Some handlers open further modal windows, during which
 * the host may close the plug-in.
 */
#include "plugin/shell/settings/SettingsWindow.h"

#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/presets/OnlineExchangeRun.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/shell/ChannelModeChoice.h"
#include "presets/YPresetSession.h"
#include "presets/online/PresetExchange.h"

namespace
{
struct ProtectionRow
{
    const char* title;
    const char* description;
};

/// Shown as they stand, beside YQuillfernAudioEffectPlugin::SettingsWindow::kProtectionSteps.
constexpr std::array<ProtectionRow, 5> kProtectionRows = {{
    {"Minimal protection", "Minimal quality, minimal CPU hit."},
    {"Normal protection", "Normal quality, average CPU hit, usually good enough."},
    {"High protection", "High quality, higher CPU hit."},
    {"Very high protection", "Very high quality, very high CPU hit, artifacts very rare."},
    {"Extreme protection", "Maximum quality, extreme CPU hit, artifacts caused only by digital audio limitations."},
}};

// Adds only the centring flags and takes the text as it comes, so a caller that wants a
// translation makes it first.
YContent CenteredText(const YString& translated)
{
    return {translated, YContent::kCenteredLabelFlags};
}
} // namespace

YQuillfernAudioEffectPlugin::SettingsWindow::SettingsWindow(YQuillfernAudioEffectPlugin& product)
    : YWorkAreaWindow("Settings", nullptr, TranslateText("Settings")), product_(product)
{
    saveSubControlState = false; // the boxes show the product's settings; an old state file would put old ones back
    // Comes before the panels: AddPanel() needs both the scrolling body and its one-column grid,
    // which stacks the panels in the order they are added.
    panels_ = &AddScrollingBody("Panels");
    column_ = &panels_->GetContainer().AddLayout<YLayoutGrid>(1);
    AddGeneralPanel();
    if (product.GetTraits().channelModeChoice)
        AddChannelPanel();
    if (product.GetTraits().automationProtection)
        AddProtectionPanel();
}

YPanel& YQuillfernAudioEffectPlugin::SettingsWindow::AddPanel(const YString& panelName, const YString& caption)
{
    auto& panel = panels_->GetContainer().AddChild<YPanel>(panelName);
    panel.SetCaption(caption, YCaptionType::Normal);
    column_->AddLoaded(panel);
    return panel;
}

// `state` is either the box's starting state or the address of a flag that the box then edits
// itself, as for tablet mode. A caller that builds its own text passes an empty markup and sets
// the content afterwards. Each box gets a layout of its own, which AddGeneralPanel() shares with
// the exchange button.
YCheckBox& YQuillfernAudioEffectPlugin::SettingsWindow::AddOption(YControl& panel, const YString& boxName,
                                                                  const char* markup, const YCheckBinding& state)
{
    auto& box = panel.AddChild<YCheckBox>(boxName, YContent::FromSTML(TranslateText(markup)), state);
    panel.AddLayout<YLayoutTop>().AddLoaded(box);
    return box;
}

void YQuillfernAudioEffectPlugin::SettingsWindow::AddGeneralPanel()
{
    const YProductTraits& traits = product_.GetTraits();
    YPanel& panel = AddPanel("general", TranslateText("General settings"));

    // Without a preset manager there is no exchange box or button, which is why their handlers use
    // GetPresets() without a test.
    if (YPresetManager* const presets = product_.GetPresets())
    {
        // The address doubles as the switch: an empty one means that the automatic exchange is
        // off.
        exchange_ = &AddOption(panel, "enableonlinepresetexchange",
                               "<p><b>Enable online preset exchange</b><p>This feature shares your presets and "
                               "receives presets from other users.",
                               !presets->exchangeAddress.IsEmpty());
        exchange_->onChange.Connect(this, &SettingsWindow::OnOnlinePresetExchangeChange);
        auto& now = panel.AddChild<YButton>("onlinepresetexchangenow", CenteredText("Exchange now!"));
        now.layoutRatio.x = 0;
        exchange_->ownerLayout->AddLoaded(now);
        now.onClick.Connect(this, [this] { OnExchangeNow(); });
    }

    YCheckBox& confirmations = AddOption(panel, "showconfirmations",
                                         "<p><b>Show confirmations for destructive actions</b><p>Should a "
                                         "confirmation window be shown when resetting settings etc.?",
                                         YPluginConfiguration::GetConfirmationEnabled());
    // `confirmations` names the child box itself, not a local object, so capturing it by reference
    // holds after this method returns.
    confirmations.onChange.Connect(
        this, [&confirmations] { YPluginConfiguration::SetConfirmationEnabled(confirmations.IsChecked()); });

    if (traits.upsampling)
    {
        YCheckBox& box = AddOption(panel, "hqupsampling",
                                   "<p><b>High-quality upsampling</b><p>Provides maximum quality when upsampling, "
                                   "but requires more CPU and induces latency.",
                                   product_.GetProcessingOptions().highQualityOversampling);
        box.onChange.Connect(this, [this, &box] { product_.SetHighQualityUpsampling(box.IsChecked()); });
    }
    if (traits.sincOption)
    {
        YCheckBox& box = AddOption(panel, "sinc",
                                   "<p><b>High-quality sinc interpolation</b><p>Provides maximum audio quality, but "
                                   "requires more CPU and induces a little latency.",
                                   product_.GetRampSet().sinc);
        box.onChange.Connect(this, [this, &box] { product_.SetSincInterpolation(box.IsChecked()); });
    }

    // The box edits the flag itself, so the click has changed it already.
    bool& tabletMode = YWindows::Get().tabletMode;
    YCheckBox& tablet = AddOption(panel, "TabletMode",
                                  "<p><b>Tablet mode</b><p>Enables better support for tablets at the expense of worse "
                                  "support for mouse.",
                                  &tabletMode);
    tablet.onChange.Connect(this, [&tabletMode] { YPluginConfiguration::SaveTabletMode(tabletMode); });

    if (!traits.stereoOnly)
    {
        surround_ = &AddOption(panel, "SurroundActivated",
                               "<p><b>Activate surround</b><p>You may disable surround for some older hosts, which do "
                               "not support surround compliant plugins.",
                               YPluginConfiguration::GetSurround());
        surround_->onChange.Connect(this, &SettingsWindow::OnSurroundActivatedClick);
    }
}

void YQuillfernAudioEffectPlugin::SettingsWindow::AddChannelPanel()
{
    const YProductTraits& traits = product_.GetTraits();
    // Read once, while building: a click on the surround box leaves these rows as they are, and
    // its notice asks for a restart of the host.
    const bool surroundActivated = YPluginConfiguration::GetSurround();
    const YChannelMode current = product_.GetProcessingOptions().channelMode;
    YPanel& panel = AddPanel("Channel", TranslateText("Channel mode"));
    for (int index = 0; index < kEnumCount<YChannelMode>; ++index)
    {
        const auto mode = static_cast<YChannelMode>(index);
        // Skipped modes make a box's place in the group differ from the mode's number, so
        // offeredModes_ grows in step with the group and translates. With modes 0, 2 and 3
        // offered, place 1 stands for mode 2.
        if (!IsChannelModeOffered(traits, mode))
            continue;
        YCheckBox& box = AddOption(panel, {}, "", mode == current);
        box.SetContent(YContent::FromSTML(GetHelpTopicHtml(mode)));
        offeredModes_.push_back(mode);
        channelModes_.Add(box);
        box.onChange.Connect(this, &SettingsWindow::OnChannelModeClick);
        // A mode that is offered but cannot be chosen at present still shows, disabled, and keeps
        // its place in both lists.
        if (!IsChannelModeChoosable(traits, mode, surroundActivated))
            box.SetEnabled(false);
    }
    if (surroundActivated && !traits.stereoOnly)
    {
        auto& button = panel.AddChild<YButton>("SurroundSettings", CenteredText("Surround settings"));
        panel.AddLayout<YLayoutTop>().AddLoaded(button);
        button.onClick.Connect(this, [this] { OnSurroundSettingsClick(); });
    }
}

void YQuillfernAudioEffectPlugin::SettingsWindow::AddProtectionPanel()
{
    const bool modulated = product_.GetTraits().modulatorCount > 0;
    YPanel& panel =
        AddPanel("Modulator", TranslateText(modulated ? "Modulator & automation protection" : "Automation protection"));
    // If the product's block size matches none of the steps, no row starts out checked.
    const int current = product_.GetMaxLFOBlockSize();
    // kProtectionSteps must have an entry for each row here, in the same order, as
    // OnProtectionClick() looks the step up by the group's index.
    for (std::size_t row = 0; row < kProtectionRows.size(); ++row)
    {
        YCheckBox& box = AddOption(panel, {}, "", kProtectionSteps[row] == current);
        box.SetContent(YContent::FromSTML(YStringFormatter("<p><b>{0}</b><p>{1}")
                                              .Arg(YString(kProtectionRows[row].title))
                                              .Arg(YString(kProtectionRows[row].description))
                                              .ToString()));
        protection_.Add(box);
        box.onChange.Connect(this, &SettingsWindow::OnProtectionClick);
    }
}

void YQuillfernAudioEffectPlugin::SettingsWindow::OnOnlinePresetExchangeChange()
{
    const bool on = exchange_->IsChecked();
    // The choice goes to the configuration and also to the running manager, so that this product
    // follows without being reopened.
    YPluginConfiguration::SetOnlinePresetExchange(on);
    product_.GetPresets()->exchangeAddress = on ? GetPresetExchangeURL() : YString();
}

void YQuillfernAudioEffectPlugin::SettingsWindow::OnExchangeNow()
{
    YPresetManager& manager = *product_.GetPresets();
    // The button exchanges at once, whether or not the automatic exchange is on.
    const YString automaticAddress = manager.exchangeAddress;
    // Set before the session opens on the manager, and put back below, so that a single exchange
    // does not switch the automatic one on.
    manager.exchangeAddress = GetPresetExchangeURL();
    const YLifetime::Watch productAlive(product_.GetLifetime());
    // Declared outside the block, so that the session has ended before the address goes back and a
    // message opens.
    YExchangeOutcome outcome;
    {
        YPresetSession session(manager);
        outcome = RunOnlineExchange(session, this);
    }
    // A host that closed the plug-in meanwhile has taken the manager with it; the exchange has stored in the file.
    if (productAlive)
        manager.exchangeAddress = automaticAddress;
    // A window that has gone meanwhile, with its editor, leaves what the exchange stored and no one to tell.
    if (outcome.ownerGone)
        return;

    // No value means failure, with the reason in outcome.failure. Otherwise it is the number of
    // new presets: 1 takes the singular text, 2 or more the plural with the number filled in, and
    // 0 the notice that there is nothing new.
    const std::optional<std::int32_t> added = outcome.added;
    if (!added)
        static_cast<void>(YMessageDialogWindow::ShowError(CenteredText(outcome.failure), this));
    else if (*added > 0)
        static_cast<void>(YMessageDialogWindow::ShowInformation(
            CenteredText(*added == 1 ? TranslateText("1 preset has been added.")
                                     : FormatText(TranslateText("{0} presets have been added."), *added)),
            this));
    else
        static_cast<void>(YMessageDialogWindow::ShowInformation(
            CenteredText(TranslateText("There are no new presets available. Note that presets are managed by our "
                                       "administrators and this is done usually once a week.")),
            this));
}

void YQuillfernAudioEffectPlugin::SettingsWindow::OnSurroundActivatedClick()
{
    // Stored before the notice, which runs a modal loop: the window may be gone when it returns,
    // so nothing that uses a member follows.
    YPluginConfiguration::SetSurround(surround_->IsChecked());
    // The window owns the notice, which goes with it when the host closes the plug-in: a box of nobody's would stay
    // and run its loop in a library that the host may unload.
    static_cast<void>(YMessageDialogWindow::ShowInformation(
        CenteredText(TranslateText("Please restart your host for the settings to take effect. You may also need to "
                                   "make your host rescan the plugins.")),
        this));
}

void YQuillfernAudioEffectPlugin::SettingsWindow::OnSurroundSettingsClick()
{
    // The window lives on the stack for the length of its modal loop, and how it was closed makes
    // no difference here.
    SurroundSettingsWindow surround(product_);
    static_cast<void>(surround.ShowModal(this));
}

void YQuillfernAudioEffectPlugin::SettingsWindow::OnChannelModeClick()
{
    // Negative while no box is selected, and the mode then stays as it is. Otherwise 2 means the
    // third box offered, not mode 2.
    const int selected = channelModes_.GetSelectedIndex();
    if (selected < 0)
        return;
    // The editor's caption follows on its next tick.
    product_.SetChannelMode(offeredModes_.at(static_cast<std::size_t>(selected)));
}

void YQuillfernAudioEffectPlugin::SettingsWindow::OnProtectionClick()
{
    // The index is the row, since the boxes joined the group in row order: the third box gives
    // index 2 and so the third step.
    const int row = protection_.GetSelectedIndex();
    if (row >= 0)
        product_.SetMaxLFOBlockSize(kProtectionSteps[static_cast<std::size_t>(row)]);
}
