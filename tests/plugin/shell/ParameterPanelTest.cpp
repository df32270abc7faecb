/*
 * Checks how the parameter panel turns an effect's parameter records into controls: buttons,
 * groups, labels and editors for special parameters. Small effects defined here supply the
 * records, a YPluginHost holds each effect, and YParameterHandles connects it to the panel through
 * SetPlugin. Layout options are set before the SetPlugin call that is to show them. Handles must
 * outlive their use by the panel, so tests and fixture end with SetPlugin(nullptr).
 */
#include "dsp/signal/envelope/YADSR.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YTracker.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "plugin/core/editor/YParameterHandle.h"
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
    // The values are indices into the parameter array, and the panel's control names carry them:
    // group 0 is "Group0" and the button at 2 is "Button2".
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
                 // Writes the record directly, without going through a handle.
                 parameters[kGain].real.value = parameters[kGain].real.defaultValue;
             }});
        // The description refers to the array instead of copying it, so values that a test writes
        // into parameters are the ones the host and the panel see.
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

    // The panel is held by reference and outlives this fixture's members, so it has to let go of
    // the handles before they are destroyed.
    ~ParameterPanel() override { panel.SetPlugin(nullptr); }

    // The cast is unchecked. It holds because both hosts of this fixture are built with
    // PluginInterface<ResettableGain>.
    static ResettableGain& EffectOf(YPluginHost& host) { return static_cast<ResettableGain&>(host.GetPluginObject()); }

    static YControl& GainControl(const YPluginParameters& shown) { return *shown.GetControl(ResettableGain::kGain); }

    YPluginHost host{"Resettable gain", PluginInterface<ResettableGain>};
    // Members are initialised in the order of declaration, so host has to stand above this line,
    // and above the handles made from it.
    ResettableGain& effect = EffectOf(host);
    YPluginHost other{"Other gain", PluginInterface<ResettableGain>}; ///< to rebuild the panel for
    YParameterHandles parameters{host, [](int) {}};
    YParameterHandles otherParameters{other, [](int) {}};
    YPluginParameters& panel;
};

TEST_F(ParameterPanel, RunsTheActionOfAButtonWithItsIndex)
{
    // Starts away from the default of 0.5, so that the reset by the click can be seen.
    effect.parameters[ResettableGain::kGain].real.value = 0.9;
    panel.SetPlugin(&parameters);
    Show();

    auto& button = Find<YButton>(panel, "Button2");
    EXPECT_EQ(button.GetContent().GetText(), "Reset");
    EXPECT_EQ(button.help, "Sets the gain back.");
    EXPECT_EQ(panel.GetControl(ResettableGain::kReset), &button);
    // Find throws when there is no such control: a button carries its own text and gets no
    // separate label.
    EXPECT_THROW(Find<YControl>(panel, "ResetLabel"), std::exception);

    Click(button);
    EXPECT_THAT(effect.clicked, testing::ElementsAre(ResettableGain::kReset));
    EXPECT_EQ(effect.parameters[ResettableGain::kGain].real.value, 0.5);
}
TEST_F(ParameterPanel, CanMakeEveryGroupCollapsible)
{
    panel.SetPlugin(&parameters);
    EXPECT_FALSE(Find<YControl>(panel, "Group0").collapsable);

    panel.groupsCollapsible = true;
    // Setting the flag leaves the panel as it was built. The second plug-in's parameters make it
    // build its groups anew, now collapsible.
    panel.SetPlugin(&otherParameters);
    EXPECT_TRUE(Find<YControl>(panel, "Group0").collapsable);
}

TEST_F(ParameterPanel, PutsEverythingIntoOneContainerWhenAsked)
{
    panel.layout.split = true;
    // Takes precedence over the split asked for above: neither the "user" nor the "right"
    // container is made.
    panel.singleContainer = true;
    panel.SetPlugin(&parameters);
    Show();

    auto& standard = Find<YControl>(panel, "standard");
    EXPECT_TRUE(standard.Contains(&GainControl(panel)));
    EXPECT_TRUE(standard.Contains(&Find<YControl>(panel, "Button2")));
    EXPECT_THROW(Find<YControl>(panel, "user"), std::exception);
    EXPECT_THROW(Find<YControl>(panel, "right"), std::exception);
    // Being in the container is not enough; the control must also have been given room by the
    // layout.
    EXPECT_GT(GainControl(panel).GetCurrentSize().width, 0);
}

TEST_F(ParameterPanel, LaysTheParametersOutAsTheEditorDescribesThem)
{
    panel.layout.SetGroup(ResettableGain::kLevels, {.framed = true});
    panel.layout.Set(ResettableGain::kGain, {.bold = true});
    panel.layout.Set(ResettableGain::kReset, {.hidden = true});
    panel.SetPlugin(&parameters);

    EXPECT_NO_THROW(Find<YControl>(panel, "MainContainer")) << "a framed first group stands beside a container";
    EXPECT_EQ(Find<YControl>(panel, "GainLabel").font, YStdFont::Bold);
    // A hidden parameter keeps its index but has no control, so callers of GetControl have to
    // expect null.
    EXPECT_EQ(panel.GetControl(ResettableGain::kReset), nullptr);
    EXPECT_THROW(Find<YControl>(panel, "Button2"), std::exception);
}

TEST_F(ParameterPanel, GivesTheFocusToTheFirstControlOfANewPlugin)
{
    for (const bool scrolls : {false, true})
    {
        SCOPED_TRACE(scrolls ? "scrolling" : "filling");
        auto& shown = Place<YPluginParameters>({0, 0, 400, 300}, "Parameters", false, scrolls);
        shown.SetPlugin(&parameters);
        Show();
        // Puts the focus on the second control first, so that finding it on the gain later proves
        // that the change of plug-in moved it.
        Find<YButton>(shown, "Button2").SetFocus();
        ASSERT_TRUE(Find<YButton>(shown, "Button2").IsFocusedControl());

        shown.SetPlugin(&otherParameters);
        EXPECT_EQ(shown.GetFocusedControl(), &GainControl(shown));
        // This panel is made anew in each pass and is not the one the fixture's destructor clears,
        // so it is detached here, and hidden to make way for the next.
        shown.SetPlugin(nullptr);
        shown.SetVisible(false);
    }
}

} // namespace

namespace
{
/// A gain whose envelope is a special parameter.
class EnvelopedGain : public YAudioEffectPlugin
{
public:
    EnvelopedGain()
    {
        gain.SetReal({.name = "Gain", .identifier = "Gain", .defaultValue = 0.5});
        envelope = {.kind = YSpecialParameterKind::ADSR, .name = "Envelope", .object = &adsr};
        // These spans and the envelope's object pointer point into this very object, so a copy of
        // the effect would still describe the members of the original.
        description_.parameters = std::span(&gain, 1);
        description_.specialParameters = std::span(&envelope, 1);
    }

    void Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames) override
    {
        ApplyGain(gain, inputs, outputs, frames);
    }

    YParameterDescription gain;
    YADSR adsr;
    YSpecialParameterDescription envelope;
};

TEST_F(ParameterPanel, ShowsAnEditorForASpecialParameterAndForgetsItWhenCleared)
{
    YPluginHost enveloped{"Enveloped gain", PluginInterface<EnvelopedGain>};
    auto& effect = static_cast<EnvelopedGain&>(enveloped.GetPluginObject());
    YParameterHandles envelopedParameters(enveloped, [](int) {});
    panel.SetPlugin(&envelopedParameters);
    Show();
    auto& editor = Find<YADSREditor>(panel, "adsreditor");
    EXPECT_EQ(panel.GetSpecialControl(0), &editor);
    // An index past the last special parameter gives null instead of an error.
    EXPECT_EQ(panel.GetSpecialControl(1), nullptr);

    Find<YControlValue>(editor, "Sustain").SetNormalized(1.0);
    // Lets the control's change travel on to the effect before the envelope is read.
    screen.Settle();
    EXPECT_DOUBLE_EQ(effect.adsr.sustain, 1.0);

    // Both the handles and the host are local to this test and go before the fixture's destructor
    // runs, so the panel is cleared here.
    panel.SetPlugin(nullptr);
    EXPECT_EQ(panel.GetSpecialControl(0), nullptr);
}
} // namespace
