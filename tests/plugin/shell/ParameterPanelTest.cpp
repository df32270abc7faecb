#include "gui/controls/buttons/YButton.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YPluginHost.h"
#include "support/gui/styles/StyledTest.h"

#include <gmock/gmock.h>

namespace
{
/// A gain in a group, and a button that resets it.
class ResettableGain : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kLevels,
        kGain,
        kReset,
        kParameterCount
    };

    ResettableGain()
    {
        parameters[kLevels].SetGroup({.name = "Levels", .identifier = "Levels"});
        parameters[kGain].SetReal({.name = "Gain", .identifier = "Gain", .defaultValue = 0.5});
        parameters[kReset].SetButton(
            {.name = "Reset", .identifier = "Reset", .help = "Sets the gain back.", .action = [this](int index) {
                 clicked.push_back(index);
                 parameters[kGain].real.value = parameters[kGain].real.defaultValue;
             }});
        description_.parameters = parameters;
    }

    void Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames) override
    {
        ApplyGain(parameters[kGain], inputs, outputs, frames);
    }

    std::array<YParameterDescription, kParameterCount> parameters;
    std::vector<int> clicked;
};

class ParameterPanel : public StyledTest
{
protected:
    ParameterPanel() : panel(Place<YPluginParameters>({0, 0, 400, 300}, "MainPluginParameters")) {}

    ~ParameterPanel() override { panel.SetPlugin(nullptr); }

    YPluginHost host{"Resettable gain", PluginInterface<ResettableGain>};
    ResettableGain& effect = static_cast<ResettableGain&>(host.GetPluginObject());
    YPluginParameters& panel;
};

TEST_F(ParameterPanel, RunsTheActionOfAButtonWithItsIndex)
{
    effect.parameters[ResettableGain::kGain].real.value = 0.9;
    panel.SetPlugin(&host);
    Show();

    auto& button = Find<YButton>(panel, "Button2");
    EXPECT_EQ(button.GetContent().GetText(), "Reset");
    EXPECT_EQ(button.help, "Sets the gain back.");
    EXPECT_EQ(effect.parameters[ResettableGain::kReset].normalControl, &button);
    EXPECT_THROW(Find<YControl>(panel, "ResetLabel"), std::exception);

    Click(button);
    EXPECT_THAT(effect.clicked, testing::ElementsAre(ResettableGain::kReset));
    EXPECT_EQ(effect.parameters[ResettableGain::kGain].real.value, 0.5);
}
} // namespace
