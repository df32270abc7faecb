#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/controls/values/YTracker.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "plugin/modulators/editor/YMIDIResetProcessorEditor.h"
#include "products/flanger/SperrowTraits.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"

namespace
{
/// The flanger with its editor open: an effect that one LFO drives.
template <typename Base>
class ModulationRig : public ProductEditorRig<Base>
{
protected:
    using ProductEditorRig<Base>::rig;

    ModulationRig() : ProductEditorRig<Base>(kSperrowTraits) { this->OpenEditor(); }

    YModulationPluginBase& Effect() const { return dynamic_cast<YModulationPluginBase&>(rig->GetEffect()); }

    /// The panel's editor of the LFO's shape.
    YSignalGeneratorEditor* ShapeEditor() const
    {
        const YPluginParameters& panel = rig->GetEditorContext()->GetParameterPanel();
        return dynamic_cast<YSignalGeneratorEditor*>(panel.GetSpecialControl(YModulationPluginBase::kShapeIndex));
    }

    YControl& SyncGroup() const
    {
        YControl* const group = rig.FindControl(Effect().GetFirstSyncIndex());
        EXPECT_NE(group, nullptr);
        return *group;
    }

    void ClickCaptionButton(YControl& control, const char* name)
    {
        for (YCaptionButton& button : control.GetCaptionButtons())
        {
            if (button.name == name)
                dynamic_cast<YButton&>(*this->style.GetCaptionButtonControl(button)).Click();
        }
        this->screen.Settle();
    }

    std::vector<YControl*> ShownResetWindows() const { return this->ShownWindows("MIDIResetEditor"); }
};

using ModulationEditor = ModulationRig<StyledTest>;

TEST_F(ModulationEditor, TheSynchronizationCaptionOpensOneMIDIResetWindowThatGoesWithTheEditor)
{
    std::vector<YString> names;
    std::vector<YString> captions;
    for (YCaptionButton& button : SyncGroup().GetCaptionButtons())
    {
        names.push_back(button.name);
        captions.push_back(button.content.GetText());
    }
    EXPECT_NE(std::ranges::find(names, "MIDIReset"), names.end());
    const auto setAsRate = std::ranges::find(names, "SetAsRate");
    ASSERT_NE(setAsRate, names.end());
    EXPECT_EQ(captions[setAsRate - names.begin()], "Set Rate");
    EXPECT_LT(std::ranges::find(names, "MIDIReset"), setAsRate) << "MIDI reset comes first";

    ClickCaptionButton(SyncGroup(), "MIDIReset");
    ClickCaptionButton(SyncGroup(), "MIDIReset");
    ASSERT_EQ(ShownResetWindows().size(), 1u) << "a second click replaces the window";
    const YControlPointer window(ShownResetWindows().front());
    EXPECT_EQ(window->caption, "MIDI reset settings");

    // The four check boxes stand on one row with equal gaps between their labels.
    std::vector<YRect> labels;
    for (const char* name : {"NoteOn", "NoteOnOnlyFirst", "NoteOff", "NoteOffOnlyLast"})
    {
        const auto& box = Find<YControl>(*window, name);
        labels.push_back(YRect::FromSize(box.position, box.GetContentSize()));
    }
    for (std::size_t next = 1; next < labels.size(); ++next)
    {
        EXPECT_EQ(labels[next].top, labels[0].top);
        EXPECT_NEAR(labels[next].left - labels[next - 1].right, labels[1].left - labels[0].right, 1) << next;
    }
    EXPECT_GT(labels[1].left - labels[0].right, 0);

    // The fields stand in one column, as wide as the widest text of any of them ("360° (100%)" of the phase).
    const YRect phaseField = window->GetStyle().GetTrackerValueButtonRect(Find<YTracker>(*window, "Phase"));
    EXPECT_FALSE(phaseField.IsEmpty());
    for (const char* name : {"MinVelocity", "MaxVelocity", "MinNote", "MaxNote"})
    {
        const auto& tracker = Find<YTracker>(*window, name);
        const YRect field = window->GetStyle().GetTrackerValueButtonRect(tracker);
        EXPECT_EQ(tracker.GetScreenOrigin().x + field.left,
                  Find(*window, "Phase").GetScreenOrigin().x + phaseField.left)
            << name;
        EXPECT_EQ(field.GetWidth(), phaseField.GetWidth()) << name;
    }

    // Its settings are the effect's.
    auto& phase = Find<YControlValue>(*window, "Phase");
    phase.SetNormalized(0.5);
    phase.PostChangeEvent();
    screen.Settle();
    {
        const YLockGuard guard(Effect().GetLock());
        EXPECT_DOUBLE_EQ(Effect().GetResetSettings().phase, 0.5);
    }

    // Closing the editor closes the window; the next editor shows the shape again.
    rig->DestroyEditor();
    EXPECT_FALSE(window);
    EXPECT_TRUE(rig->CreateEditor());
    rig->SetEditorOpen(true);
    EXPECT_NE(ShapeEditor(), nullptr);
}

TEST_F(ModulationEditor, TheMIDIResetWindowShowsTheEffectsSettingsWhateverTheLastOneLeft)
{
    const std::vector<std::uint8_t> initial = rig->SaveState();
    ClickCaptionButton(SyncGroup(), "MIDIReset");
    {
        // Settings that a window of this kind writes to its file as it closes.
        YControl& window = *ShownResetWindows().front();
        ClickCaptionButton(window, "enabled");
        Find<YCheckBox>(window, "NoteOff").Toggle();
        auto& phase = Find<YControlValue>(window, "Phase");
        phase.SetNormalized(0.5);
        phase.PostChangeEvent();
        screen.Settle();
        window.HideWindow();
        const YLockGuard guard(Effect().GetLock());
        ASSERT_TRUE(Effect().GetResetSettings().enabled);
        ASSERT_TRUE(Effect().GetResetSettings().noteOff);
    }

    // Another song, in which MIDI reset is off, opens the window anew.
    ASSERT_TRUE(rig->LoadState(initial));
    ClickCaptionButton(SyncGroup(), "MIDIReset");
    YControl& window = *ShownResetWindows().front();
    const auto settings = [this] {
        const YLockGuard guard(Effect().GetLock());
        return Effect().GetResetSettings();
    };
    EXPECT_FALSE(settings().enabled);
    EXPECT_FALSE(settings().noteOff);
    EXPECT_EQ(settings().phase, 0.0);
    EXPECT_FALSE(Find<YCheckBox>(window, "NoteOff").IsChecked());
    EXPECT_EQ(Find<YControlValue>(window, "Phase").GetNormalized(), 0.0);
    EXPECT_FALSE(window.childrenEnabled);
    const YCaptionButton& enabled = *std::ranges::find(window.GetCaptionButtons(), "enabled", &YCaptionButton::name);
    EXPECT_FALSE(dynamic_cast<const YButton&>(*style.GetCaptionButtonControl(enabled)).IsSwitched());

    // So the enable button does what it shows.
    ClickCaptionButton(window, "enabled");
    EXPECT_TRUE(settings().enabled);
    EXPECT_TRUE(window.childrenEnabled);
}

TEST_F(ModulationEditor, SetRateTakesTheSynchronisedSpeed)
{
    {
        const YLockGuard guard(Effect().GetLock());
        *Effect().GetDescription().parameters[Effect().GetFirstSyncIndex()].group.enabled = true;
        rig->transport.tempo = 120.0;
    }
    rig.Render(0.05);
    const double synced = Effect().GetIncrement() * ProductRig::kSampleRate;
    rig.host.automation.clear();
    ClickCaptionButton(SyncGroup(), "SetAsRate");
    EXPECT_NEAR(std::pow(10.0, Effect().GetDescription().parameters[Effect().GetRateIndex()].GetReal()), synced,
                1e-9 * synced);
    EXPECT_FALSE(rig.host.automation.empty()) << "the host hears of the rate";
}

TEST_F(ModulationEditor, AnEditedShapeReachesTheEffectAndTheHost)
{
    YSignalGeneratorEditor* const shape = ShapeEditor();
    ASSERT_NE(shape, nullptr);
    rig.Render(0.1);
    const auto values = [&] {
        const YLockGuard guard(Effect().GetLock());
        std::vector<double> read;
        for (double phase = 0.0; phase < 1.0; phase += 0.125)
            read.push_back(Effect().GetShape().GetValue(phase));
        return read;
    };
    const std::vector<double> before = values();
    rig.host.automation.clear();
    auto& main = Find<YControlValue>(*shape, "Shape");
    main.SetNormalized(main.GetNormalized() > 0.5 ? 0.0 : 1.0);
    main.PostChangeEvent();
    screen.Settle();
    EXPECT_NE(values(), before) << "the LFO runs on the edited shape";
    EXPECT_FALSE(rig.host.automation.empty()) << "the shape's host parameters follow";
    const auto& records = rig.host.automation;
    const int shapeParameter = rig.Find("Shape - Shape");
    EXPECT_NE(std::ranges::find_if(records, [&](const auto& sent) { return sent.first == shapeParameter; }),
              records.end());
}
using ModulationGallery = ModulationRig<GalleryTest>;
INSTANTIATE_GALLERY(ModulationGallery);

/// The flanger as a user leaves it: synchronised to dotted quarters at 120 beats per minute, on a softened rectangle,
/// restarted by the notes of the middle octaves, while a host plays through it.
TEST_P(ModulationGallery, SynchronizationButtonsAndMIDIResetWindow)
{
    const int sync = Effect().GetFirstSyncIndex();
    rig->SetParameter(sync, 1.0);           // on
    rig->SetParameter(sync + 2, 2.0 / 3.0); // "Dotted"
    rig.Set("Shape - Shape", 11.0 / 15.0);  // "Rectangle"
    rig.Set("Shape - Smoothness", 0.7);
    {
        const YLockGuard guard(Effect().GetLock());
        YMIDIResetSettings& reset = Effect().GetResetSettings();
        reset.enabled = true;
        reset.noteOnOnlyFirst = true;
        reset.minVelocity = 0.2;
        reset.minNote = 48;
        reset.maxNote = 84;
        reset.phase = 0.25;
    }
    rig.Process(sound::Noise(sound::Frames(0.5, ProductRig::kSampleRate), 0.3f));
    Wait(100);
    SavePage("modulation-editor", Editor());
    ClickCaptionButton(SyncGroup(), "MIDIReset");
    SavePage("modulation-midi-reset", *ShownResetWindows().at(0));
}
} // namespace
