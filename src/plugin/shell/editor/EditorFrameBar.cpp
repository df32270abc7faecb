// The row of shell controls along the bottom of the editor: upsampling, automatic gain with "Set" and "Diff", the
// slots A to H with "A/B", morphing, and copying and pasting the settings. The product's traits say which it has.

#include "core/text/Translation.h"
#include "data/module/YModule.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/shell/OutputGainSetting.h"
#include "plugin/shell/SettingsClipboard.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "plugin/shell/editor/YEditorFrame.h"
#include "plugin/shell/morph/ABCDEditor.h"
#include "values/choices/YValueList.h"
#include "values/numbers/YValueNumber.h"

#include <array>

namespace
{
constexpr int kUpsamplingWidth = 60; ///< pixels of the switcher's client area
// The size is tied to the number of slots: a name too many does not compile, but one too few would
// leave a null pointer in the selector's list.
constexpr std::array<const char*, YSettingsSlots::kCount> kSlotNames = {"A", "B", "C", "D", "E", "F", "G", "H"};

constexpr const char* kSetHelp =
    "<name>Set button</name> uses AGC (automatic gain compensation) processor to calculate ideal output gain to make "
    "the output audio loudness equal to the input level. If AGC is turned on, you can turn it off afterwards. If AGC "
    "is turned off, clicking this button will temporarily enable it. To ensure correct results, you should feed the "
    "plugin some \"universal\" signal, white noise in most cases. Note however that the resulting output gain will "
    "probably not fix all cases, and in many cases (e.g. tremolo) this is even not desired.";
constexpr const char* kPreviousSlotHelp =
    "<name>A/B button</name> switches between this and previous preset. You can do the same thing by clicking on "
    "particular preset, but this makes it easier letting you close your eyes and listen, hence avoiding prejudice.";
constexpr const char* kCopyHelp = "<name><img icon=clipboardcopy> button</name> copies current settings to "
                                  "clipboard. Other presets and upsampling settings are not copied.";
constexpr const char* kPasteHelp =
    "<name><img icon=clipboardpaste> button</name> pastes settings from clipboard into current preset.";

YContent Centered(const YString& text)
{
    return {text, YContent::kCenteredLabelFlags};
}

YString Documentation(const char* topic)
{
    return YModule::Get().LoadDocumentation(topic);
}
} // namespace

// Builds the bar from left to right in the order of the calls. The controls are bound to members
// of the frame, not to the plug-in: a user's change lands in the member, and the handler then
// passes it on. FollowPlugin() carries changes the other way. A product without slots gets no bar
// at all, even if it has upsampling or automatic gain.
void YEditorFrame::CreateControlBar()
{
    const YProductTraits& traits = plugin_.GetTraits();
    if (!traits.slots)
        return;

    YControl& body = Body();
    auto& bar = body.AddChild<YContainer>("container");
    bar.informationFromChildren = true;
    body.AddLayout<YLayoutBottom>().AddLoaded(bar);
    // The bar takes the whole width before the other layouts share what is left.
    body.MoveLastLayout(0);
    // AddBarButton() adds to this row, so it must be set before the first button is made.
    barRow_ = &bar.AddLayout<YLayoutTop>();

    if (traits.upsampling)
    {
        // Bound to the frame's copy of the factor, within the same limits of 1 to 16 to which the
        // plug-in clamps.
        auto value = std::make_unique<YValueNumber<std::int32_t>>(&upsamplingFactor_, 1,
                                                                  YQuillfernAudioEffectPlugin::kMaxUpsamplingFactor);
        value->SetFormat("{0}x");
        upsamplingSwitch_ = &bar.AddChild<YSwitcher>("upsampling", std::move(value));
        AddLabeledControl(bar, Centered(TranslateText("Upsampling")), *upsamplingSwitch_);
        upsamplingSwitch_->layoutRatio.x = 0;
        upsamplingSwitch_->minimalClientSize.width = kUpsamplingWidth;
        upsamplingSwitch_->help = Documentation("FUpsampling");
        upsamplingSwitch_->onChange.Connect(this, [this] { OnUpsamplingChange(); });
    }

    if (traits.automaticGain)
    {
        automaticGainButton_ = &AddBarSwitch(bar, "AGC", &automaticGain_, Documentation("FAGC"));
        // The button has already flipped the bound member when this runs, so the member holds the
        // new state.
        automaticGainButton_->onClick.Connect(this, [this] { plugin_.SetAutomaticGain(automaticGain_); });
        // The factor 1 changes nothing and tells whether the effect has an output gain to set.
        if (plugin_.ApplyGainFactor(1.0))
        {
            YButton& set = AddBarButton(bar, "SetAGC", Centered(TranslateText("Set")), TranslateText(kSetHelp));
            set.onClick.Connect(this, [this] {
                constexpr YModifiers kAllThree = YModifiers::Ctrl | YModifiers::Alt | YModifiers::Shift;
                // Nothing may follow either call in this handler: the work waits in a nested loop,
                // in which the host can close the plug-in and this frame with it.
                if (HasFlags(editor_.GetMouseKeyState(), kAllThree))
                    static_cast<void>(ProcessPresetGains(plugin_, &editor_));
                else
                    static_cast<void>(ComputeOptimalOutputGain(plugin_, &editor_));
            });
        }
    }
    if (traits.auditionDifference)
    {
        differenceButton_ = &AddBarSwitch(bar, "Diff", &auditionDifference_, Documentation("FAuditionDifference"));
        differenceButton_->onClick.Connect(this, [this] { plugin_.SetAuditionDifference(auditionDifference_); });
    }

    // The slots need no null test from here on, as the early return above has ruled out a product
    // without them. The member gets its value before the selector is bound to it.
    requestedSlot_ = plugin_.GetSlots()->GetCurrent();
    slotSelector_ = &bar.AddChild<YSelector>(
        "presets", std::make_unique<YValueList>(&requestedSlot_, std::span<const char* const>(kSlotNames)));
    slotSelector_->font = YStdFont::Bold;
    // Like every control of the bar it keeps its own width and leaves the spare width unused.
    slotSelector_->layoutRatio.x = 0;
    slotSelector_->help = Documentation("FAHPresets");
    slotSelector_->onChange.Connect(this, [this] { OnSlotChange(); });
    barRow_->AddLoaded(*slotSelector_);
    // Switches that do not start at the selector, such as a program change or the A/B button,
    // reach it through this event.
    plugin_.GetSlots()->onCurrentChanged.Connect(
        this, [this](const YOnItemParams<int>& changed) { OnCurrentSlotChanged(changed.item); });

    AddBarButton(bar, "AH", Centered("A/B"), TranslateText(kPreviousSlotHelp)).onClick.Connect(this, [this] {
        OnPreviousSlotClick();
    });
    if (traits.morph)
    {
        AddBarButton(bar, "Morph", YStdIcon::Arrow, Documentation("FAHMorphing")).onClick.Connect(this, [this] {
            static_cast<void>(RunPresetMorph(plugin_, &editor_));
        });
    }
    AddBarButton(bar, "copy", YStdIcon::ClipboardCopy, TranslateText(kCopyHelp)).onClick.Connect(this, [this] {
        CopySettingsToClipboard(plugin_);
    });
    // Pasting changes the live settings only; the current slot's stored copy catches up when the
    // slot is left or kept.
    AddBarButton(bar, "paste", YStdIcon::ClipboardPaste, TranslateText(kPasteHelp)).onClick.Connect(this, [this] {
        PasteSettingsFromClipboard(plugin_);
    });
    // Brings the members bound above to the plug-in's present values, so that the bar does not
    // start with stale ones.
    FollowPlugin();
}

// Makes a button that keeps its own width and puts it at the end of the row. The caller connects
// the click handler through the returned reference.
YButton& YEditorFrame::AddBarButton(YControl& bar, const YString& buttonName, const YContent& content,
                                    const YString& help)
{
    auto& button = bar.AddChild<YButton>(buttonName, content);
    button.layoutRatio.x = 0;
    button.help = help;
    barRow_->AddLoaded(button);
    return button;
}

// Makes a button that toggles the given flag. The button keeps the pointer, so the flag has to
// live as long as the button does; the callers pass members of the frame. The name doubles as the
// label, untranslated, and the second content shows it in green.
YButton& YEditorFrame::AddBarSwitch(YControl& bar, const YString& switchName, bool* state, const YString& help)
{
    YButton& button = AddBarButton(bar, switchName, Centered(switchName), help);
    button.switchable = true;
    button.BindSwitched(state);
    YContent on = Centered(switchName);
    on.Edit().textColorIndex = YStdColor::Green;
    button.SetSecondContent(on);
    return button;
}

// Compares the plug-in's options and current slot with the members that the controls show, and
// redraws only if something differs. If the factor went from 2 to 4 and the slot from 0 to 3, both
// members are updated first and the layout then runs once. With no difference it returns before
// touching a control.
void YEditorFrame::FollowPlugin()
{
    const YProcessingSettings settings = plugin_.GetProcessingOptions();
    bool changed = false;
    // Takes the member by reference, so that it is updated in place, and only ever sets the flag,
    // so that a later equal value cannot clear it.
    const auto follow = [&changed](auto& shown, auto value) {
        if (shown != value)
        {
            shown = value;
            changed = true;
        }
    };
    follow(upsamplingFactor_, settings.oversamplingFactor);
    follow(automaticGain_, settings.automaticGainCompensation);
    follow(auditionDifference_, settings.differenceOutput);
    if (const YSettingsSlots* const slots = plugin_.GetSlots())
        follow(requestedSlot_, slots->GetCurrent());
    if (!changed)
        return;

    // The list's type is spelled out because the pointers are of different control classes. Those
    // for options that the product lacks are null and are skipped.
    for (YControl* control :
         std::initializer_list<YControl*>{upsamplingSwitch_, automaticGainButton_, differenceButton_, slotSelector_})
    {
        if (control != nullptr)
            control->Actualise();
    }
    editor_.UpdateLayout();
}

// The switcher has already written the chosen factor into the bound member.
void YEditorFrame::OnUpsamplingChange()
{
    plugin_.SetUpsamplingFactor(upsamplingFactor_);
    UpdateChannelModeButton();
}

// Choosing the slot that is already current does nothing, as Select() returns early. Otherwise its
// event comes back through OnCurrentSlotChanged().
void YEditorFrame::OnSlotChange()
{
    plugin_.GetSlots()->Select(requestedSlot_);
}

// Also runs after a choice made at the selector itself, where the member already has this value.
// It does not call Select(), so the event cannot start another switch.
void YEditorFrame::OnCurrentSlotChanged(int slot)
{
    requestedSlot_ = slot;
    if (slotSelector_ != nullptr)
        slotSelector_->Actualise();
}

// The selector is not updated here: SelectPrevious() ends in Select(), whose event does that.
void YEditorFrame::OnPreviousSlotClick()
{
    plugin_.GetSlots()->SelectPrevious();
}
