/*
 * Drives the real editors of the products through simulated mouse and keyboard input and checks
 * what reaches the controls, the effect and the host. A test builds a ProductRig or a
 * HostedProduct, opens its editor in the fixture's window and finds controls by parameter name,
 * caption text or control name. After most inputs it waits a moment before it reads the
 * parameters, the calls recorded in `rig.host` or the open windows. Dialogs that block are
 * answered by a callback given to WhenWaiting before the input that opens them. Editor mode, style
 * and preset files live outside the rig, so tests set them before the step that reads them.
 */
#include "EveryProduct.h"
#include "ExchangeTest.h"
#include "core/random/YRandomGenerator.h"
#include "data/files/YFile.h"
#include "data/module/YModule.h"
#include "data/network/MakerServer.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YTracker.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/editors/InstallEditors.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/styles/StandardStyle.h"
#include "gui/styles/captions/ControlCaptionInstance.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "plugin/core/automation/ParameterBase.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/modulation/editor/YModulationEditor.h"
#include "plugin/shell/OutputGainSetting.h"
#include "presets/YPresetManager.h"
#include "presets/online/PresetExchange.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/limiter/SebboltTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/phaser/YelvaroAudioEffectPlugin.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/utility/OrvanelTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/data/LoopbackHttpServer.h"
#include "support/data/TestFiles.h"
#include "support/gui/richtext/SampleDrawer.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/HostedProduct.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"
#include "values/choices/YValueList.h"

namespace
{
// Lookups go by parameter name and caption text, so the tests do not depend on where a product
// places a control. The references and pointers they return belong to the editor and end with
// DestroyEditor, and RebuildEditor replaces the parameter controls, so fetch them again after
// either.
class ProductEditor : public ExchangeTest
{
protected:
    ProductEditor() { InstallDialogs(windows.popups); }

    YControl& Open(ProductRig& rig)
    {
        YControl& editor = rig.OpenEditor();
        Show(editor);
        return editor;
    }

    /// The button that the style has made for the caption button with that text, which is empty for an icon.
    static YButton& CaptionButton(YControl& owner, const YString& text)
    {
        // Looks exactly two levels down, at the parts of the owner's direct children, because the
        // caption is one child and its buttons are the parts of it. Pass the control that has the
        // caption, not the caption itself. The first match wins.
        for (const YControl* child : owner.GetChildren())
        {
            for (YControl* part : child->GetChildren())
            {
                auto* const button = dynamic_cast<YButton*>(part);
                // Icon buttons have empty text, so a search for "" could otherwise stop at the
                // help button instead of the one the test means.
                if (button != nullptr && button->IsShowing() && button->name != "Help" &&
                    button->GetContent().GetText() == text)
                    return *button;
            }
        }
        // Throwing lets a test write EXPECT_NO_THROW(CaptionButton(...)) to check that a button
        // with that text is there.
        throw std::runtime_error("There is no caption button " + text.ToUtf8());
    }

    /// Returns the menu's name.
    YString ClickItem(int index)
    {
        // A cast to a reference throws if the active window is no menu, so the click cannot land
        // in some other window.
        auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
        // Taken before the click, because choosing an item may close the menu and leave `menu`
        // dangling.
        const YString name = menu.name;
        // A few pixels inside the item's corner, so that the point belongs to this item and not to
        // its neighbour.
        const YPoint point = menu.GetItemRect(index).GetTopLeft() + YPoint{3, 1};
        MoveTo(menu, point);
        Click(menu, point);
        Wait(100);
        return name;
    }

    static YParameterDescription& Parameter(ProductRig& rig, const YString& name)
    {
        // The result of the search is dereferenced at once, so `name` has to be one of the
        // effect's parameters.
        return *std::ranges::find(rig->GetEffect().GetDescription().parameters, name, &YParameterDescription::name);
    }

    /// What the editor's parameter panel, or its page "Advanced settings", shows for the parameter of that name.
    static YControl* Control(ProductRig& rig, const YString& name, bool advanced = false)
    {
        // Bound by reference on purpose: the index is the distance between the found element and
        // the start of the same array, so the third parameter gives 2. With a copy of the list,
        // the two pointers would belong to different arrays. The result is null if that page has
        // no control for the parameter.
        const auto& parameters = rig->GetEffect().GetDescription().parameters;
        return rig.FindControl(static_cast<int>(&Parameter(rig, name) - parameters.data()), advanced);
    }
};

TEST_F(ProductEditor, TakesTypedValuesAndTellsTheHost)
{
    ProductRig rig(kYelvaroTraits);
    Open(rig);
    // A reference to the effect's own description, so the check after the typing reads the current
    // value.
    YParameterDescription& saturation = Parameter(rig, "Saturation");
    auto& knob = dynamic_cast<YKnob&>(*Control(rig, "Saturation"));
    EXPECT_TRUE(knob.help.EndsWith("<p><range>Range: 0.00% to 100.0%, default 0.00%</range>")) << knob.help.ToUtf8();

    // The field takes the number in the unit it shows: "25" means 25 %, which the parameter keeps
    // as 25 / 100 = 0.25.
    knob.OpenTextEntry();
    Type("25");
    PressKey(YKey::Enter);
    Wait(100);
    EXPECT_DOUBLE_EQ(saturation.real.value, 0.25);
    // An automation entry is a pair of parameter ID and normalized value; here it matters that the
    // last one names this parameter.
    EXPECT_EQ(rig.host.automation.back().first, rig.Find("Saturation"));
}

// What a host shows for a parameter, and its bare number, typed into the editor's field of that parameter, give the
// value that the host reads from the same text.
TEST_F(ProductEditor, ReadsEveryTypedTextAsAHostReadsIt)
{
    constexpr int kPositions = 40;
    constexpr int kTypedDecimals = 3;
    // Caps the length of the failure message. The result does not depend on it, since a single
    // entry already fails the test.
    constexpr std::size_t kShownMisreadings = 20;

    std::vector<std::string> misread;
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig rig(*traits);
        Open(rig);
        for (YAutomationAdapter* adapter : rig->GetAutomationAdapters())
        {
            const auto* record = dynamic_cast<const ParameterBase*>(adapter);
            if (record == nullptr)
                continue;
            // The page "Advanced settings" is asked only if the main panel has no control for the
            // parameter.
            YControl* const normal = rig.FindControl(record->GetIndex());
            const auto* field = dynamic_cast<const YControlValue*>(
                normal != nullptr ? normal : rig.FindControl(record->GetIndex(), true));
            // Skips controls that hold no value to type into, and parameters with no control on
            // either page, since casting a null pointer gives null again.
            if (field == nullptr)
                continue;
            const bool isList = dynamic_cast<const YValueList*>(field->GetValueObject()) != nullptr;
            const int id = adapter->GetFirstID();
            for (int step = 0; step <= kPositions; ++step)
            {
                // Walks the normalized range in 41 steps with both ends included: step 0 is 0.0,
                // step 10 is 10 / 40 = 0.25 and step 40 is 1.0.
                const YString shown = rig->GetParameterValueNameFrom01(id, static_cast<double>(step) / kPositions);
                std::vector<YString> texts{shown};
                if (!isList) // a list reads only its items
                    texts.push_back(YString::FromDouble(YString::ParseDouble(shown), kTypedDecimals));
                for (const YString& text : texts)
                {
                    YValue& value = *field->GetValueObject();
                    // The editor's value object and the host's parser each read the same text. The
                    // last text's value may stay in the field, as the next SetText replaces it.
                    value.SetText(text);
                    const double read = rig->ParseParameterValueName(id, text);
                    const YString hostText = rig->GetParameterValueNameFrom01(id, read);
                    // A difference counts only if it is more than rounding noise and also visible.
                    // If the field gives 0.2500001 and the host 0.25, they differ by 1e-7, but as
                    // long as both are shown as the same text there is no misreading.
                    if (std::abs(value.GetNormalized() - read) > 1e-9 &&
                        rig->GetParameterValueNameFrom01(id, value.GetNormalized()) != hostText &&
                        misread.size() < kShownMisreadings)
                    {
                        misread.push_back(std::string(traits->name) + " " + rig->GetParameterID(id).ToUtf8() + ": \"" +
                                          text.ToUtf8() + "\" gives \"" + value.GetText().ToUtf8() + "\", not \"" +
                                          hostText.ToUtf8() + "\"");
                    }
                }
            }
        }
        rig->DestroyEditor();
    }
    // Checked after all products, so that one run lists misreadings from several of them instead
    // of stopping at the first.
    EXPECT_THAT(misread, testing::IsEmpty());
}

TEST_F(ProductEditor, ExplainsItselfOnF1AndMayGoWhileADialogIsOpen)
{
    ProductRig rig(kYelvaroTraits);
    Open(rig);
    auto& knob = dynamic_cast<YKnob&>(*Control(rig, "Saturation"));
    MoveTo(knob);
    // Has to be registered before the key press: the press opens the help window, and the callback
    // runs while that window waits.
    WhenWaiting([&] {
        EXPECT_EQ(ActiveWindow().name, "help");
        // The editor goes while its own help is still open, so the code that opened the help must
        // come back without touching the editor.
        rig->DestroyEditor();
    });
    PressKey(YKey::F1);

    // The same instance opens a second editor after the first is gone, this time to be destroyed
    // with a text entry open.
    Open(rig);
    dynamic_cast<YKnob&>(*Control(rig, "Saturation")).OpenTextEntry();
    rig->DestroyEditor();
    // The one window left is the test's own; a text entry that outlived the editor would make it
    // two.
    EXPECT_EQ(windows.GetWindowList().GetCount(), 1);
}

TEST_F(ProductEditor, CutsNoKnobOff)
{
    ProductRig rig(kYelvaroTraits);
    Open(rig);
    for (const YParameterDescription& parameter : rig->GetEffect().GetDescription().parameters)
    {
        // Parameters without a control on the main panel, or with another kind of control, give
        // null here and are skipped.
        if (const auto* const knob = dynamic_cast<YKnob*>(Control(rig, parameter.name)))
        {
            EXPECT_GE(knob->size.width, knob->minimalSize.width) << parameter.name.ToUtf8();
        }
    }
}

TEST_F(ProductEditor, TheFrameShowsTheWholeTitleAndKeepsTheBottomBarTight)
{
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig rig(*traits);
        YControl& editor = Open(rig);
        const ControlCaptionInstance* const caption = ControlCaptionInstance::Find(editor);
        // An assertion rather than an expectation, because `caption` is dereferenced below.
        ASSERT_NE(caption, nullptr) << traits->name;
        YContent title = *editor.captionContent;
        title.Edit().fontId = YStdFont::Bold;
        EXPECT_GE(caption->GetPanel().contentRect.GetWidth(), title.Measure(YControlDrawer(editor)).width)
            << traits->name << ": the buttons leave too little of the bar";

        // Each control of the bar keeps its own width, so that A to H stand together.
        if (traits->slots)
        {
            auto& slots = Find<YSelector>(editor, "presets");
            EXPECT_LE(slots.size.width, slots.minimalSize.width) << traits->name;
        }
        rig->DestroyEditor();
    }
}

/// The span, in window coordinates, of what shows of the controls inside `control` that draw something of their own:
/// those that show and have no showing control inside them, each cut to the controls around it. Empty if none shows.
YRect ShownSpan(const YControl& control)
{
    YRect span;
    for (const YControl* child : control.GetChildren())
    {
        if (!child->IsShowing())
            continue;
        // Example: a panel holds one showing label, which has no children. The call for the label
        // returns an empty rectangle, so the label's own rectangle is used, and the panel's span
        // is that of the label and not of the whole panel.
        const YRect inner = ShownSpan(*child);
        span = span.United(inner.IsEmpty() ? YRect::FromSize(child->positionInWindow, child->GetCurrentSize()) : inner);
    }
    // What sticks out does not count: a child from x = 80 to 130 in a control that ends at 100
    // adds only 80 to 100.
    return span.Intersected(YRect::FromSize(control.positionInWindow, control.GetCurrentSize()));
}

// A host may open an editor before it has told the effect its rate, and keep it open while it starts the audio.
TEST_F(ProductEditor, EveryEditorShowsItsBodyBeforeTheFirstPrepareAndAfterIt)
{
    InstallEditors(windows.popups);
    for (const YProductTraits* traits : kEveryProduct)
    {
        // The last argument leaves the effect unprepared; rig.Prepare() makes up for it further
        // down, with the editor already open.
        ProductRig rig(*traits, ProductRig::kSampleRate, false);
        YControl& editor = Open(rig);
        rig->ProcessUpdate();
        Wait(100);

        auto& panel = Find(editor, "MainPluginParameters");
        const YSize size = panel.GetCurrentSize();
        // One rectangle around all showing controls, gaps between them included. It must cover at
        // least half of the panel: a panel of 600 by 400 has an area of 240000, so the span needs
        // 120000. Doubling the span keeps the comparison free of division.
        const YRect shown = ShownSpan(panel);
        ASSERT_FALSE(shown.IsEmpty()) << traits->name << ": the body is empty";
        // The controls fill the body rather than leave most of it blank.
        EXPECT_GE(2 * shown.GetWidth() * shown.GetHeight(), size.width * size.height) << traits->name;

        rig.Prepare();
        rig.Process(sound::Sine(440.0, ProductRig::kSampleRate, ProductRig::kBlockLength * 8, 0.5));
        rig->ProcessUpdate();
        Wait(100);
        // Uses the reference found before Prepare, so the panel itself has to survive the start of
        // the audio, not just be replaced by an equal one.
        EXPECT_TRUE(panel.IsShowing()) << traits->name;
        rig->DestroyEditor();
    }
}

TEST_F(ProductEditor, GroupSwitchesFollowTheUserAndTheHost)
{
    ProductRig rig(kOrvanelTraits);
    Open(rig);
    const YParameterDescription& group = Parameter(rig, "RMS");
    // For a group parameter the control is the panel around its members, and `childrenEnabled`
    // tells whether those can be used.
    YControl& panel = *Control(rig, "RMS");
    EXPECT_FALSE(panel.childrenEnabled);

    Click(CaptionButton(panel, ""));
    Wait(100);
    EXPECT_TRUE(group.IsOn());
    EXPECT_TRUE(panel.childrenEnabled);
    // Stops the test here if nothing was recorded, since back() on an empty container is
    // undefined.
    ASSERT_FALSE(rig.host.automation.empty());

    // The other direction: the change comes from outside the editor, by the ID that the click
    // reported.
    rig->SetParameter(rig.host.automation.back().first, 0.0);
    // Brings the change to the controls within this call, so the checks below need no Wait.
    rig->DeliverEditorUpdates();
    EXPECT_FALSE(panel.childrenEnabled);
    EXPECT_FALSE(CaptionButton(panel, "").IsSwitched());
}

TEST_F(ProductEditor, GreysOutWhatTheEffectDoesNotUse)
{
    ProductRig rig(kHaldeenTraits);
    // Set before the editor opens, because an open editor takes up another mode only when it is
    // rebuilt. With sliders, the control has a separate label, whose state is checked too.
    YPluginConfiguration::SetEditorMode(YEditorMode::Sliders);
    Open(rig);
    YControl& size = *Control(rig, "Knee size");
    ASSERT_TRUE(size.labelControl);
    EXPECT_FALSE(size.enabled) << "a hard knee has no size";

    rig.Set("Knee mode", 1.0);
    // The effect has to process some sound with the new mode before the editor is given time to
    // follow it.
    rig.Render(0.01);
    Wait(100);
    EXPECT_TRUE(size.enabled);
    EXPECT_TRUE(size.labelControl->enabled);

    // The control gets the focus while it is enabled, so that the end of the test can check that
    // greying it out takes the focus away; otherwise keys would still go to a control that cannot
    // be used.
    size.SetFocus();
    ASSERT_TRUE(size.HasFocus());
    rig.Set("Knee mode", 0.0);
    rig.Render(0.01);
    Wait(100);
    EXPECT_FALSE(size.enabled);
    EXPECT_FALSE(size.labelControl->enabled);
    EXPECT_FALSE(size.HasFocus());
}

TEST_F(ProductEditor, CaptionButtonsBypassAndRandomize)
{
    ProductRig rig(kYelvaroTraits);
    YControl& editor = Open(rig);
    Click(CaptionButton(editor, "Bypass"));
    Wait(100);
    EXPECT_THAT(rig.host.bypasses, testing::ElementsAre(true));
    // Switched off through the plug-in and not by a click, so the button has to follow a change it
    // did not cause.
    rig->SetBypass(false);
    Wait(100);
    EXPECT_FALSE(CaptionButton(editor, "Bypass").IsSwitched());

    const auto& knob = dynamic_cast<YKnob&>(*Control(rig, "Min frequency"));
    const double before = knob.GetNormalized();
    YRandomGenerator::Seed(1); // not one of the draws that would leave the knob where it is
    Click(CaptionButton(editor, "Random"));
    Wait(1000);
    EXPECT_NE(knob.GetNormalized(), before);
    // With Shift, the same button brings back the settings from before the random ones, which is
    // why `before` is compared again, up to a small rounding error.
    Hold(YModifiers::Shift);
    Click(CaptionButton(editor, "Random"));
    Wait(100);
    EXPECT_NEAR(knob.GetNormalized(), before, 1e-5);
}

TEST_F(ProductEditor, RebuildsInAnotherModeAndForgetsItsControls)
{
    ProductRig rig(kYelvaroTraits);
    YControl& editor = Open(rig);
    // With an editor already open, a second request is refused and the first editor stays in use.
    EXPECT_FALSE(rig->CreateEditor());

    YPluginConfiguration::SetEditorMode(YEditorMode::Sliders);
    ASSERT_TRUE(rig->RebuildEditor());
    Wait(100);
    // The same parameter, now as a slider. `editor` is still the same control, because a rebuild
    // replaces what is inside it.
    EXPECT_NE(dynamic_cast<YTracker*>(Control(rig, "Rate")), nullptr);
    // Still the same eight buttons, so the rebuild has not added its own beside the old ones.
    EXPECT_EQ(editor.GetCaptionButtons().GetCount(), 8);

    rig->DestroyEditor();
    // The plug-in must forget the destroyed controls: a lookup gives null, not a pointer to one
    // that is gone.
    EXPECT_EQ(Control(rig, "Rate"), nullptr);
}

TEST_F(ProductEditor, ChoosesTheChannelModeAndTheEditorModeFromItsCaptionMenus)
{
    ProductRig rig(kYelvaroTraits);
    YControl& editor = Open(rig);
    std::vector<YString> names;
    for (const YCaptionButton& button : editor.GetCaptionButtons())
        names.push_back(button.name);
    EXPECT_THAT(names, testing::ElementsAre("random", "presetbutton", "presetprevious", "presetnext", "Bypass", "Panic",
                                            "ChannelMode", "settings"));

    // The button's text is the current mode, so it is found as "L+R" now and as "M+S" after the
    // choice. Finding it under the new text shows that the caption has followed.
    Click(CaptionButton(editor, "L+R"));
    Wait(100);
    EXPECT_FALSE(dynamic_cast<YMenu&>(ActiveWindow()).GetItem(7).enabled) << "surround is off";
    EXPECT_EQ(ClickItem(5), "ChannelModeMenu");
    EXPECT_EQ(rig->GetProcessingOptions().channelMode, YChannelMode::MidSide);
    EXPECT_NO_THROW(CaptionButton(editor, "M+S"));

    Click(CaptionButton(editor, "Settings"));
    Wait(100);
    constexpr int kSliders = 8; // after "Settings", "MIDI settings", "Style", a separator, three commands and one more
    // Counted from 0: three named items take 0 to 2, the separator 3, the commands 4 to 6 and one
    // more item 7, which makes the sliders item 8. A new item above it shifts this index.
    EXPECT_EQ(ClickItem(kSliders), "MixerModeMenu");
    EXPECT_EQ(YPluginConfiguration::GetEditorMode(YEditorMode::Knobs), YEditorMode::Sliders);
    EXPECT_NE(dynamic_cast<YTracker*>(Control(rig, "Rate")), nullptr);
    EXPECT_NO_THROW(CaptionButton(editor, "M+S")) << "the rebuilt caption shows the mode";

    // Closing comes first and destroying second, because the second round still needs the editor
    // to open the menu again.
    for (const bool destroyed : {false, true})
    {
        Click(CaptionButton(editor, "Settings"));
        Wait(100);
        // Turns null when the menu is destroyed, so it can be tested afterwards, where a plain
        // reference would dangle.
        const YControlPointer menu(&ActiveWindow());
        if (destroyed)
            rig->DestroyEditor();
        else
            rig->SetEditorOpen(false);
        Wait(100);
        EXPECT_FALSE(menu) << "the menu goes when the editor closes";
    }
}

TEST_F(ProductEditor, CancelInTheStyleWindowWritesNothingAndOkKeepsADamagedFileAside)
{
    InstallEditors(windows.popups);
    // As the library configures its style when it starts.
    style.LoadConfiguration(LoadStyleConfiguration(YModule::Get()));
    style.ApplyDefinition();
    ProductRig rig(kBrindossTraits);
    YControl& editor = Open(rig);
    const YSize size = editor.GetCurrentSize();
    const YString path = GetStyleConfigurationPath(YModule::Get());
    // Opens the style window from the settings menu, optionally moves the width scale to its end,
    // and leaves by the given button. The callback is set first because the window waits inside
    // ClickItem, which returns once the window is closed.
    const auto editStyle = [&](const char* button, bool scale) {
        WhenWaiting([this, button, scale] {
            YControl& configuration = ActiveWindow();
            if (scale)
            {
                // The key goes to the control with the focus, so the slider must have it before
                // End is pressed.
                Find(configuration, "resizex").SetFocus();
                PressKey(YKey::End);
            }
            Click(Find(configuration, button));
        });
        Click(CaptionButton(editor, "Settings"));
        Wait(100);
        ClickItem(2); // "Style"
    };

    for (const bool scaled : {false, true})
    {
        editStyle("cancel", scaled);
        EXPECT_FALSE(YFile::Exists(path)) << scaled;
        EXPECT_EQ(editor.GetCurrentSize(), size) << scaled;
        // The window may try a new scale on the open editor, so the host may have been asked for
        // other sizes meanwhile. What counts is that the last request, if there was one, is the
        // original size.
        EXPECT_TRUE(rig.host.editorSizes.empty() ||
                    rig.host.editorSizes.back() == (YEditorSize{size.width, size.height}))
            << scaled;
    }

    // A file that could not be read is kept aside before Ok writes the new configuration.
    const std::string damaged = R"(<StyleConfiguration ResizeX="1.2" ResizeY="1.2")";
    // The element is never closed, so the text is not well-formed XML, although its attributes
    // look usable.
    WriteTestFile(path, damaged);
    editStyle("ok", true);
    EXPECT_EQ(ReadTestFile(path + ".bak"), damaged);
    YXMLItem saved;
    saved.LoadFromFile(path, YXMLCutShort::Refuse, xml_limits::kConfiguration);
    // End puts the scale above 1, and the editor's width must have grown with it.
    EXPECT_GT(saved.GetAttributeDouble("ResizeX"), 1.0);
    EXPECT_GT(editor.GetCurrentSize().width, size.width);

    // The plug-in builds its editor anew while the window waits, which replaces the frame that opened the window;
    // Ok still writes the configuration, through the editor that stays.
    YFile::Delete(path);
    // Does not use editStyle, because the rebuild has to happen inside the wait, after the window
    // has opened and before its controls are used.
    WhenWaiting([&] {
        YControl& configuration = ActiveWindow();
        ASSERT_TRUE(rig->RebuildEditor());
        Find(configuration, "resizex").SetFocus();
        PressKey(YKey::Home);
        Click(Find(configuration, "ok"));
    });
    Click(CaptionButton(editor, "Settings"));
    Wait(100);
    ClickItem(2);
    // The earlier file was deleted, so loading succeeds only if Ok has written a new one. Home
    // puts the scale below 1, which tells this file from the previous one, whose scale was above
    // 1.
    saved.LoadFromFile(path, YXMLCutShort::Refuse, xml_limits::kConfiguration);
    EXPECT_LT(saved.GetAttributeDouble("ResizeX"), 1.0);
}

TEST_F(ProductEditor, EveryEditorPutsEveryControlBackAfterAScaleRoundTrip)
{
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig rig(*traits);
        YControl& editor = Open(rig);
        // Recorded before any scaling, as the state that the round trip has to restore.
        const ControlPlacement opened = PlacementOf(editor);
        // Sizes derived from already rounded ones would drift: 33 times 1.5 is 49.5, cut to 49,
        // and 49 / 1.5 cuts to 32, one pixel short.
        Rescale(1.5);
        Rescale(1.0);
        EXPECT_THAT(MovedControls(opened, PlacementOf(editor)), testing::IsEmpty()) << traits->name;
        rig->DestroyEditor();
    }
}

/// The phaser's editor with "Saturation" only on the page "Advanced settings", and "Feedback" on both pages.
class AdvancedPhaserEditor final : public YModulationEditor
{
public:
    using YModulationEditor::YModulationEditor;

    void DescribePanel(YPanelLayout& layout) const override
    {
        // The base lays out the panel first, and the two calls after it change single entries.
        // "Feedback" leaves out `.normal`, whose default keeps it on the main page as well.
        YModulationEditor::DescribePanel(layout);
        layout.Set(YelvaroAudioEffectPlugin::kSaturation, {.normal = false, .advanced = true});
        layout.Set(YelvaroAudioEffectPlugin::kFeedback, {.advanced = true});
    }
};

TEST_F(ProductEditor, ShowsAdvancedParametersInAWindowOfTheirOwn)
{
    // A copy, so that only this test gets the other editor. It is declared before the rig and
    // therefore outlives it.
    YProductTraits traits = kYelvaroTraits;
    traits.createEditor = CreateProductEditor<AdvancedPhaserEditor>;
    ProductRig rig(traits);

    YControl& editor = Open(rig);
    EXPECT_EQ(Control(rig, "Saturation"), nullptr);
    Click(Find<YButton>(editor, "AdvancedButton"));
    Wait(100);
    EXPECT_TRUE(Control(rig, "Saturation", true)->GetWindow().IsNativeWindowVisible());

    // Both pages show one parameter, so moving the knob on the advanced page must move the one on
    // the main page and reach the host like any other change.
    dynamic_cast<YKnob&>(*Control(rig, "Feedback", true)).SetNormalized(1.0);
    Wait(100);
    EXPECT_DOUBLE_EQ(dynamic_cast<YKnob&>(*Control(rig, "Feedback")).GetNormalized(), 1.0);
    EXPECT_EQ(rig.host.automation.back(), std::pair(rig.Find("Feedback"), 1.0));
}
} // namespace

TEST_F(ProductEditor, ThePresetsButtonOpensTheWindowThatLoadsAndStoresTheSettings)
{
    ProductRig rig(kYelvaroTraits);
    rig.Set("Rate", 0.25);
    EXPECT_TRUE(rig->GetPresets()->AddPreset([](const YString&) { return YString("Slow"); }));
    // Moves the parameter away from the stored 0.25, so that loading the preset makes a visible
    // difference.
    rig.Set("Rate", 0.75);
    YControl& editor = Open(rig);
    EXPECT_NO_THROW(CaptionButton(editor, ""));
    // Kept in a variable, because `editor` is gone by the time the number is checked.
    const int captionButtons = editor.GetCaptionButtons().GetCount();
    EXPECT_EQ(editor.GetCaptionButtons()[1].name, "presetbutton") << "after Random";

    Click(CaptionButton(editor, "Presets"));
    auto& presets = dynamic_cast<YPresetWindow&>(ActiveWindow());
    EXPECT_EQ(presets.GetName(), rig->productName + "presets");
    auto& list = presets.GetList();
    ASSERT_EQ(list.GetCount(), 1);
    // Loads the preset but leaves the window open, as `list` is used again below.
    DoubleClick(list, list.GetItemRect(0).GetTopLeft() + YPoint{4, 4});
    Wait(100);
    EXPECT_NEAR(rig.Get("Rate"), 0.25, 1e-6);
    EXPECT_FALSE(rig.host.automation.empty()) << "the host hears of the loaded settings";

    rig.Set("Rate", 0.5);
    // The button "add" asks for a name, so the answer has to be ready before the click.
    WhenWaiting([this] {
        Type("Middle");
        PressKey(YKey::Enter);
    });
    Click(Find(list, "add"));
    EXPECT_EQ(rig->GetPresets()->CountPresets(), 2);
    rig->GetPresets()->LoadPresetByIndex(1);
    EXPECT_NEAR(rig.Get("Rate"), 0.5, 1e-6);

    // The window goes with the editor.
    Click(CaptionButton(editor, "Presets"));
    // Follows the preset window without owning it, so it can tell that the window has gone with
    // the editor.
    const YControlPointer shown(&ActiveWindow());
    rig->DestroyEditor();
    EXPECT_FALSE(shown);
    EXPECT_EQ(captionButtons, 8);
}

namespace
{
/// The oscillator's editor as a host has it, through the VST 2.4 or the VST 3 adapter.
class EditorThroughInterface : public ProductEditor, public testing::WithParamInterface<host::Format>
{
protected:
    /// Opens an instance as a host does, and its editor, shown.
    YControl& OpenEditor()
    {
        hosted = product.Create(GetParam());
        // The host's interface does not show the plug-in object behind it, so it is taken from the
        // product as the instance created last.
        plugin = product.GetNewest();
        EXPECT_TRUE(plugin->CreateEditor());
        plugin->SetEditorOpen(true);
        Show(*plugin->GetEditor());
        return *plugin->GetEditor();
    }

    // Declared before `hosted`, so it is destroyed after it and the plug-in goes while its product
    // is still there.
    HostedProduct product{kBrindossTraits};
    // Resetting it is how a test lets the host close the plug-in. From then on `plugin`, the
    // editor and the references into them are invalid.
    std::unique_ptr<host::HostedPlugin> hosted;
    YQuillfernAudioEffectPlugin* plugin = nullptr; ///< behind `hosted`
};

TEST_P(EditorThroughInterface, APresetWindowWhosePlugInTheHostClosesDuringItsExchangeStoresWhatItReceived)
{
    // The host closes the plug-in, and with it the editor, while the exchange that the preset window waits for looks
    // the server up.
    YControl& editor = OpenEditor();
    // A copy, because the preset manager it comes from is gone when the store is checked.
    const YPresetStore store = plugin->GetPresets()->GetStore();
    ServeNewPreset();
    plugin->GetPresets()->exchangeAddress = GetPresetExchangeURL();
    // The callback runs in the middle of the exchange, so the plug-in and the button that was
    // clicked are gone before the click returns. What arrives afterwards must still reach the
    // store.
    EXPECT_EQ(ExchangeWhile(CaptionButton(editor, "Presets"), [&] { hosted.reset(); }), "None");
    EXPECT_EQ(hosted, nullptr);
    EXPECT_TRUE(HoldsNewPreset(store));
    EXPECT_EQ(windows.GetWindowList().GetCount(), 1) << "no preset window";
}

TEST_P(EditorThroughInterface, APresetWindowWhosePlugInTheHostClosesWhileItTellsOfAFailedExchangeGoesWithIt)
{
    // The exchange before the window opens fails, and the host closes the plug-in while the window tells of it.
    YControl& editor = OpenEditor();
    // Answers the request with an error status, so the exchange fails although the server can be
    // reached.
    const LoopbackHttpServer server({HttpReply("", "500 Broken")});
    SetMakerServerHost("exchange.test:" + YString::FromUInt(server.GetPort()));
    plugin->GetPresets()->exchangeAddress = GetPresetExchangeURL();
    std::string shown;
    WhenWaiting([&] {
        // The text is copied before the reset, which takes the window down with the plug-in.
        shown = Find<YControlContent>(ActiveWindow(), "Info").GetContent().GetText().ToUtf8();
        hosted.reset();
    });
    Click(CaptionButton(editor, "Presets"));
    EXPECT_EQ(hosted, nullptr);
    EXPECT_EQ(shown, "Could not access the preset exchange server.");
    EXPECT_EQ(windows.GetWindowList().GetCount(), 1) << "no preset window";
}

TEST_P(EditorThroughInterface, APresetWindowWhosePlugInTheHostClosesWhileItAsksChangesNothing)
{
    // The host closes the plug-in, and with it the editor and the preset window, while the window asks what a button
    // is to do: each one that asks, on the folder "F" and its preset "Inner". A file dialog has a folder file chosen
    // by then, as though the user were about to confirm it.
    constexpr std::pair<const char*, const char*> kAsking[] = {
        {"tree", "add"},    {"tree", "rename"}, {"tree", "delete"},     {"tree", "export"},
        {"tree", "import"}, {"listbox", "add"}, {"listbox", "replace"}, {"listbox", "delete"}};
    const std::string store =
        R"(<any><preset name="Kept"/><Directory Name="F"><preset name="Inner"/></Directory></any>)";
    const std::string chosen = R"(<any><preset name="Imported"/></any>)";
    WriteTestFile(TestPath("chosen.ypresets"), chosen);
    // Both bars have buttons with the same names, such as "add", so the bar is looked up first and
    // the button inside it.
    for (const auto& [bar, button] : kAsking)
    {
        SCOPED_TRACE(std::string(bar) + " " + button);
        YControl& editor = OpenEditor();
        YPresetManager& presets = *plugin->GetPresets();
        // Copied while the manager exists; the checks at the end of the round need the path after
        // the plug-in is gone.
        const YString path = presets.GetStore().GetStorePath();
        WriteTestFile(path, store);
        // Presets are numbered through the folders: "Kept" is 0 and "Inner", inside "F", is 1.
        presets.SetCurrentPresetIndex(1);
        presets.exchangeAddress = YString();
        Click(CaptionButton(editor, "Presets"));
        auto& presetWindow = dynamic_cast<YPresetWindow&>(ActiveWindow());
        // Read after the window has opened and used instead of `store`, so that a file rewritten
        // on opening is not taken for a change made by the button.
        const std::string opened = ReadTestFile(path);
        WhenWaiting([&] {
            // Questions that use no file dialog skip this part, and the host closes the plug-in at
            // once.
            if (auto* const files = dynamic_cast<YFileDialog*>(&ActiveWindow()))
            {
                EXPECT_EQ(files->SetPath(TestPath()), YModalValue::Ok);
                files->SetFileName("chosen.ypresets");
            }
            hosted.reset();
        });
        Click(Find(Find(presetWindow, bar), button));
        EXPECT_EQ(hosted, nullptr);
        EXPECT_EQ(ReadTestFile(path), opened);
        // An export that went on after the plug-in had closed would have overwritten this file.
        EXPECT_EQ(ReadTestFile(TestPath("chosen.ypresets")), chosen);
        EXPECT_EQ(windows.GetWindowList().GetCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Interfaces, EditorThroughInterface, testing::Values(host::Format::Vst2, host::Format::Vst3),
                         HostedProduct::NameOf);
} // namespace

TEST_F(ProductEditor, TheActivePresetsViewLoadsAnEntryAndLeadsToTheFullEditorAndBack)
{
    // The entries are written before the rig exists, so that the new plug-in finds them.
    WriteWetActivePresets("Brindoss");
    ProductRig rig(kBrindossTraits);
    YControl& editor = Open(rig);
    YControl& view = Find(editor, "ActivePresets");
    // Both views exist from the start, and switching between them only changes which one shows.
    YControl& full = Find(editor, "ActivePresetsEditor");
    EXPECT_TRUE(view.IsShowing());
    EXPECT_FALSE(full.IsShowing());
    EXPECT_NO_THROW(Find(view, "In"));
    EXPECT_NO_THROW(Find(view, "Out"));
    EXPECT_THROW(Find(view, "R"), std::exception) << "the oscillator reports no gain reduction";

    auto& selector = Find<YSelector>(view, "Selector");
    ASSERT_EQ(selector.GetItemCount(), 2);
    const YRect second = selector.GetItemRect(1);
    // The middle of the second entry: with edges at 100 and 160 the click goes to 130.
    Click(selector, YPoint{(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    Wait(100);
    // An exact comparison is fine here, since 0.5 has an exact binary form.
    EXPECT_EQ(rig.Get("Wet"), 0.5);
    EXPECT_EQ(rig->GetActivePresets().current, 1);

    Click(Find(view, "Edit"));
    Wait(100);
    EXPECT_TRUE(full.IsShowing());
    EXPECT_TRUE(rig->GetActivePresets().editMode);
    // This "Edit" is in the editor's caption and leads back, unlike the one inside the small view
    // that was clicked before.
    Click(CaptionButton(editor, "Edit"));
    Wait(100);
    EXPECT_TRUE(view.IsShowing());
    EXPECT_FALSE(rig->GetActivePresets().editMode);
}

TEST_F(ProductEditor, TheActivePresetsViewShowsANameAsItStands)
{
    WriteWetActivePresets("Brindoss", "<b>Bass & Drums</b> &amp; ");
    ProductRig rig(kBrindossTraits);
    auto& selector = Find<YSelector>(Find(Open(rig), "ActivePresets"), "Selector");
    ASSERT_EQ(selector.GetItemCount(), 2);

    const SampleDrawer drawer;
    // The same drawer measures all texts, so equal widths mean that the texts take up the same
    // space with the same font.
    const auto width = [&](const YContent& content) { return content.Measure(drawer).width; };
    const int shown = width(selector.GetItem(0));
    // The expected text has each special character of the name escaped once: "<b>" becomes
    // "&lt;b&gt;", and the "&amp;" that is part of the name becomes "&amp;amp;".
    EXPECT_EQ(shown, width(YContent::FromSTML("<center>&lt;b&gt;Bass &amp; Drums&lt;/b&gt; &amp;amp; 0.25")));
    // The text as it would look if the name were read as markup, with the tags swallowed. The
    // margin of 20 keeps the two cases clearly apart.
    EXPECT_GT(shown, width(YContent::FromSTML("<center>Bass Drums 0.25")) + 20);
}

TEST_F(ProductEditor, SetWithCtrlAltAndShiftBringsEveryStoredPresetTowardsOneLoudness)
{
    ProductRig rig(kSebboltTraits);
    constexpr double kRate = ProductRig::kSampleRate;
    for (const double gain : {0.35, 0.5, 0.65})
    {
        rig.Set("Gain", gain);
        EXPECT_TRUE(
            rig->GetPresets()->AddPreset([gain](const YString&) { return "Gain " + YString::FromDouble(gain, 2); }));
    }
    // The compensation follows the loudness of a quiet input.
    const auto play = [&](double seconds) {
        return rig.Process(sound::Noise(sound::Frames(seconds, kRate), 0.05f, 1));
    };
    // The difference in decibels between the loudest and the quietest of the three presets, each
    // loaded and played in turn: levels of -30, -27 and -25 give 5.
    const auto spread = [&] {
        std::vector<double> levels;
        for (int index = 0; index < 3; ++index)
        {
            rig->GetPresets()->LoadPresetByIndex(index);
            levels.push_back(sound::ToDecibels(sound::Rms(play(0.2))));
        }
        return *std::ranges::max_element(levels) - *std::ranges::min_element(levels);
    };
    // With the compensation on, it would even out the levels and hide how far the stored presets
    // are apart.
    rig->SetAutomaticGain(false);
    const double before = spread();

    // The sound plays while the compensation measures.
    SetOutputGainMeasurementWait([&](std::uint32_t milliseconds) { play(milliseconds / 1000.0); });
    YControl& editor = Open(rig);
    // The click reads the keys held at that moment, so they are set just before it and released
    // right after, or later input would carry them too.
    Hold(YModifiers::Ctrl | YModifiers::Alt | YModifiers::Shift);
    Click(Find(editor, "SetAGC"));
    Hold(YModifiers::None);
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    SetOutputGainMeasurementWait({});
    EXPECT_TRUE(rig->GetProcessingOptions().automaticGainCompensation) << "left on";
    EXPECT_EQ(rig->GetCompensationWindow(), 3.0) << "each preset judged by its short-term loudness";

    // Off again, so the smaller spread has to come from what was stored in the presets and not
    // from compensation while they play. With 6 dB before, it must now be below 3 dB.
    rig->SetAutomaticGain(false);
    EXPECT_LT(spread(), before / 2);
    // The presets were changed in place; none was added or lost.
    EXPECT_EQ(rig->GetPresets()->CountPresets(), 3);
}

namespace
{
using ActivePresetsGallery = GalleryTest;
// The alias gives these pages a suite name of their own while they use the common gallery fixture.
INSTANTIATE_GALLERY(ActivePresetsGallery);
} // namespace

TEST_P(ActivePresetsGallery, TheReducedView)
{
    WriteWetActivePresets("Brindoss");
    ProductRig rig(kBrindossTraits);
    // This fixture is not a ProductEditor and has no Open, so the test creates the editor and
    // opens it itself.
    ASSERT_TRUE(rig->CreateEditor());
    rig->SetEditorOpen(true);
    // Sound runs through the effect and the editor gets time to follow before the page is saved.
    rig.Render(0.2);
    Wait(200);
    SavePage("active-presets", *rig->GetEditor());
}
