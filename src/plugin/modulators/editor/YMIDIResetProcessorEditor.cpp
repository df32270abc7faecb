/*
 * Builds a panel whose controls write directly into the fields of a local copy of the settings,
 * `settings_`. A change of any of them then calls Store, which copies the whole structure into the
 * processor under the lock; Load copies the other way. The constructor loads first, attaches the
 * controls to the copy next and stores last. Actualise repeats the loading and refreshes the
 * controls, and the enabled flag decides whether the children can be used.
 */
#include "plugin/modulators/editor/YMIDIResetProcessorEditor.h"

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "values/choices/YValueList.h"
#include "values/numbers/YValueDegreesFrom01.h"
#include "values/numbers/YValueNumber.h"
#include "values/numbers/YValuePercents.h"

#include <array>
#include <vector>

namespace
{
constexpr int kMinimalWidth = 200;
constexpr int kHighestNote = 127;
constexpr int kNotePage = 10; ///< steps

// With "All" in front, the position of an entry equals its channel number: kChannels[10] is "10".
constexpr std::array<const char*, 17> kChannels = {"All", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                   "9",   "10", "11", "12", "13", "14", "15", "16"};

// The value keeps the address of `note`, so the number has to live as long as the control that
// takes the value; the callers pass members of `settings_`.
std::unique_ptr<YValue> MakeNote(int& note, int defaultNote)
{
    auto value = std::make_unique<YValueNumber<int>>(&note, 0, kHighestNote);
    value->SetFormat("{0}");
    value->SetSteps(1, kNotePage);
    value->SetDefault(defaultNote);
    return value;
}
} // namespace

YMIDIResetProcessorEditor::YMIDIResetProcessorEditor(YControl* parent, YMIDIResetProcessor& processor,
                                                     YSynchronizer& lock, YValueControlKind kind)
    : YPanel(parent, "MIDIResetEditor"), processor_(processor), lock_(lock)
{
    // Has to come before the controls are made: they start from the fields of `settings_`, and the
    // Store at the end of the constructor would otherwise overwrite the processor's settings with
    // ones that were never read.
    Load();
    saveSubControlState = false; // the settings are the processor's; an old state file would put old ones back
    if (parent == nullptr)
    {
        controlType = YControlType::Window;
        SetCaption(TranslateText("MIDI reset settings"), YCaptionType::Normal);
    }
    else
    {
        SetCaption(TranslateText("MIDI reset"), YCaptionType::Small);
    }
    minimalClientSize.width = kMinimalWidth;
    SetHelp(TranslateText("<name>MIDI reset panel</name> configures MIDI reset feature, which will reset the "
                          "oscillator when a MIDI note is received. This way you can make the oscillator \"in-sync\" "
                          "with your playing. Note that once you enable it, the oscillator will not be in phase-sync "
                          "with the host."));

    // Describes one box by the flag it edits, so that all four can be built by the same loop.
    struct Check
    {
        const char* name;
        const char* label;
        bool* field;
        const char* help;
    };
    const Check checks[] = {
        {"NoteOn", "Note-on", &settings_.noteOn,
         "<name>Note-on</name> controls if the MIDI reset should occur when a note is pressed."},
        {"NoteOnOnlyFirst", "Note-on only first", &settings_.noteOnOnlyFirst,
         "<name>Note-on only first</name> controls if the MIDI reset should occur when a note is pressed only if it "
         "is the first note (thus no other note is being held)."},
        {"NoteOff", "Note-off", &settings_.noteOff,
         "<name>Note-off</name> controls if the MIDI reset should occur when a note is released."},
        {"NoteOffOnlyLast", "Note-off only last", &settings_.noteOffOnlyLast,
         "<name>Note-off only last</name> controls if the MIDI reset should occur when a note is released only if it "
         "is the last note (thus no other note is being held afterwards)."},
    };
    // Each box as wide as its label, with the spare width shared out equally between them.
    auto& top = AddLayout<YLayoutTop>();
    for (const Check& check : checks)
    {
        // The comparison of addresses recognises the first box, which works only because the loop
        // goes by reference. Four boxes thus get three gaps, each named after the box that follows
        // it, such as "NoteOffGap".
        if (&check != &checks[0])
        {
            auto& gap = AddChild<YSpacer>(YString(check.name) + "Gap", YSize{});
            gap.layoutRatio.x = 1;
            top.AddLoaded(gap);
        }
        auto& box = AddChild<YCheckBox>(check.name, YContent(TranslateText(check.label)), check.field);
        box.layoutRatio.x = 0;
        box.SetHelp(TranslateText(check.help));
        // By now the box has changed its flag in `settings_`; Store copies everything, so the
        // handler needn't know which box it was.
        box.onChange.Connect(this, [this] { Store(); });
        top.AddLoaded(box);
    }

    AddLayout<YLayoutGrid>(kind == YValueControlKind::Tracker ? 2 : 4);
    auto& enabled = AddCaptionButton(
        std::make_unique<YCaptionButton>("enabled", YContent(YStdIcon::Enable), true, &settings_.enabled));
    enabled.help = TranslateText("<name><img icon=enable> button</name> enables or disables the feature.");
    // Unlike the other handlers this one also updates the look, because the flag decides whether
    // the rest of the panel is usable.
    enabled.onClick.Connect(this, [this] {
        Store();
        UpdateEnabledLook();
    });

    // The owned value makes this type movable but not copyable, which is why the values are moved
    // into the array below.
    struct Number
    {
        const char* name;
        const char* label;
        std::unique_ptr<YValue> value;
        const char* help;
    };
    auto minVelocity = std::make_unique<YValuePercents>(&settings_.minVelocity);
    minVelocity->SetDefault(0.0);
    auto maxVelocity = std::make_unique<YValuePercents>(&settings_.maxVelocity);
    maxVelocity->SetDefault(1.0);
    auto phase = std::make_unique<YValueDegreesFrom01>(&settings_.phase);
    phase->SetDefault(0.0);
    // The default notes, 0 and 127, span the whole note range, so by default no note is left out.
    Number numbers[] = {
        {"MinVelocity", "Min velocity", std::move(minVelocity),
         "<name>Min velocity</name> defines the minimum velocity to reset the oscillator."},
        {"MaxVelocity", "Max velocity", std::move(maxVelocity),
         "<name>Max velocity</name> defines the maximum velocity to reset the oscillator."},
        {"MinNote", "Min note", MakeNote(settings_.minNote, 0),
         "<name>Min note</name> defines the minimum note to reset the oscillator."},
        {"MaxNote", "Max note", MakeNote(settings_.maxNote, kHighestNote),
         "<name>Max note</name> defines the maximum note to reset the oscillator."},
        {"Phase", "Phase", std::move(phase), "<name>Phase</name> defines initial oscillator phase after reset."},
    };
    std::vector<YTracker*> trackers;
    // Not const, since each value is moved out into its control; afterwards the `value` members of
    // the array are empty.
    for (Number& number : numbers)
    {
        YControlValue* control = YControlValue::CreateByKind(*this, kind, YContent(TranslateText(number.label)),
                                                             number.name, std::move(number.value));
        control->SetHelp(TranslateText(number.help));
        control->onChange.Connect(this, [this] { Store(); });
        // The cast gives null for the other kinds, so with knobs the list stays empty.
        if (auto* tracker = dynamic_cast<YTracker*>(control))
            trackers.push_back(tracker);
    }
    // One column of fields, as wide as the widest text of any of them.
    YTracker::ShareTextWidth(trackers);

    // After knobs, the channel's label and switcher get a new grid of two columns instead of going
    // on in the one of four.
    if (kind == YValueControlKind::Knob)
        AddLayout<YLayoutGrid>(2);
    auto& channel =
        AddChild<YSwitcher>("Channel", std::make_unique<YValueList>(&settings_.channel, std::span(kChannels)));
    channel.SetHelp(TranslateText("<name>Channel</name> defines note MIDI channel to reset the oscillator."));
    channel.onChange.Connect(this, [this] { Store(); });
    AddLabeledControl(*this, YContent(TranslateText("Channel")), channel);

    // The values have brought what was stored into their ranges.
    Store();
    UpdateEnabledLook();
}

YMIDIResetProcessorEditor::~YMIDIResetProcessorEditor()
{
    // The controls edit `settings_`, which goes before the children would.
    DeleteChildren();
}

// Copies the structure as a whole under the lock, so that no mixture of old and new fields can be
// read.
void YMIDIResetProcessorEditor::Load()
{
    const YLockGuard guard(lock_);
    settings_ = processor_.resetSettings;
}

// Holds the lock for a single assignment only, which keeps the wait short for whoever else needs
// it.
void YMIDIResetProcessorEditor::Store()
{
    const YLockGuard guard(lock_);
    processor_.resetSettings = settings_;
}

// Goes by the local copy, so it has to run after a Load or after the button has changed the flag.
void YMIDIResetProcessorEditor::UpdateEnabledLook()
{
    childrenEnabled = settings_.enabled;
    UpdateLayout();
}

void YMIDIResetProcessorEditor::Actualise()
{
    // Comes before the base class refreshes the controls, which would otherwise still show the old
    // copy.
    Load();
    YPanel::Actualise();
    UpdateEnabledLook();
}
