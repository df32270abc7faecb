#include "core/text/Translation.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "plugin/shell/settings/SettingsWindow.h"

#include <array>

namespace
{
constexpr int kSurroundChannelCount = 8;

/// The speaker of each channel in the 5.1, 6.1 and 7.1 layouts; null where the layout has no such channel.
constexpr std::array<std::array<const char*, 3>, kSurroundChannelCount> kSpeakers = {{
    {"L", "L", "L"},
    {"R", "R", "R"},
    {"C", "C", "C"},
    {"LFe", "LFe", "LFe"},
    {"L surr", "L surr", "L surr"},
    {"R surr", "R surr", "R surr"},
    {nullptr, "C surround", "L center"},
    {nullptr, nullptr, "R center"},
}};
constexpr std::array<const char*, 3> kLayouts = {"5.1", "6.1", "7.1"};
constexpr std::array<const char*, 3> kLayoutPrefixes = {"51", "61", "71"};

YContent Centered(const YString& text)
{
    return {text, YContent::kCenteredLabelFlags};
}
} // namespace

YQuillfernAudioEffectPlugin::SettingsWindow::SurroundSettingsWindow::SurroundSettingsWindow(
    YQuillfernAudioEffectPlugin& product)
    : YWindow("SurroundSettings", nullptr, TranslateText("Surround settings")), product_(product)
{
    saveSubControlState = false; // the boxes show the product's channels; an old state file would put old ones back
    auto& panel = AddChild<YPanel>("EnabledChannels");
    SetClientControl(&panel);
    auto& grid = panel.AddLayout<YLayoutGrid>(2 + static_cast<int>(kLayouts.size()));
    const auto label = [&](const YString& labelName, const YString& text) {
        auto& control = panel.AddChild<YStatic>(labelName, Centered(text));
        control.layoutRatio = {0, 0};
        // A label as wide as its text is centred in its column, so that the speakers of a layout stand under its name.
        control.placement = YAlignment::Center;
        grid.AddLoaded(control);
    };

    grid.SkipCell();
    label("Number", "Channel");
    for (const char* layout : kLayouts)
        label(layout, layout);

    const auto enabled = product.GetProcessingOptions().surroundChannels;
    for (int channel = 0; channel < kSurroundChannelCount; ++channel)
    {
        const YString number = YString::FromInt(channel + 1);
        auto& box =
            panel.AddChild<YCheckBox>("check" + number, Centered({}), enabled[static_cast<std::size_t>(channel)]);
        box.onChange.Connect(this, [this, &box, channel] { OnChannelClick(channel, box.IsChecked()); });
        grid.AddLoaded(box);
        label("index" + number, number);
        for (std::size_t layout = 0; layout < kLayouts.size(); ++layout)
        {
            if (const char* speaker = kSpeakers[static_cast<std::size_t>(channel)][layout])
                label(kLayoutPrefixes[layout] + number, speaker);
            else
                grid.SkipCell();
        }
    }
}

void YQuillfernAudioEffectPlugin::SettingsWindow::SurroundSettingsWindow::OnChannelClick(int channel, bool on)
{
    const YProcessingPause pause(product_);
    product_.processing.surroundChannels.at(static_cast<std::size_t>(channel)) = on;
    product_.InitProcessing();
}
