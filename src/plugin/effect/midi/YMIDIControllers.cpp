/*
 * Routes MIDI events to plug-in parameters through two fixed sets of records, one for controllers
 * and one for notes. The constructor publishes the records' settings to the host; after that,
 * assigning or loading fills the records and looks up their targets by name. Incoming events then
 * run through the records, and each enabled one that matches channel and source writes its mapped
 * position to its parameter. Notes feed both sets: their velocity goes to the controllers, and
 * their key to the note controllers. The last key, the bend and the count of held notes are shared
 * by all note controllers.
 */
#include "plugin/effect/midi/YMIDIControllers.h"

#include "core/object/YException.h"
#include "data/xml/YXMLArchive.h"
#include "plugin/core/automation/ParameterBaseCustom.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/modulators/YMultiParameterSet.h"

#include <algorithm>

YMIDIControllers::YMIDIControllers(YAudioPluginAutomation& plugin) : plugin_(plugin)
{
    Publish(controllers, "Controller ", "MIDI controllers");
    Publish(noteControllers, "Note controller ", "MIDI note controllers");
}

// Serves both record types through their GetHostSettings(). It puts the prefix in front of the
// names already in the settings, so a second run would double it; the constructor calls it once
// for each set.
template <typename Record>
void YMIDIControllers::Publish(std::array<Record, kCount>& records, const YString& recordName, const YString& groupName)
{
    for (int index = 0; index < kCount; ++index)
    {
        // Hosts see numbers from 1: index 0 gives "Controller 1 Enabled".
        const YString prefix = recordName + YString::FromInt(index + 1) + " ";
        for (YParameterDescription* const setting : records[index].GetHostSettings())
        {
            setting->name = prefix + setting->name;
            setting->flags.randomizable = false;
            ParameterBaseCustom& adapter = ParameterBaseCustom::Create(plugin_, *setting, groupName, kOrderKey);
            adapter.stepHeard = false;
            // All settings share one event, so a listener learns that something changed but not
            // which record it was in.
            adapter.changeEvent.Connect(this, [this](const YOnNotifyParams& params) { onSettingChanged.Call(params); });
        }
    }
}

int YMIDIControllers::AssignMIDIController(const YString& parameterName)
{
    // While the set was off, its records may have kept their own switches on. These are cleared as
    // the set comes on, or old assignments would start to drive parameters along with the new one.
    if (!std::exchange(controllersEnabled, true))
    {
        for (YMIDIControllerRecord& record : controllers)
            record.enabled.toggle.value = false;
    }

    auto record = std::ranges::find_if(
        controllers, [&](const auto& candidate) { return candidate.parameterName.EqualsNoCase(parameterName); });
    if (record == controllers.end())
    {
        // Any record that is off counts as free, even if it still names a parameter. Right after
        // the clearing above all are off, so the error can only arise when the set was already on.
        record = std::ranges::find_if(controllers, [](const auto& candidate) { return !candidate.enabled.IsOn(); });
        if (record == controllers.end())
            ThrowError("Sorry, all controllers are already in use.");

        record->Assign(parameterName, plugin_);
        // Assign() resets the target and its span but not these, which may remain from the
        // record's earlier use.
        record->channel = kAnyMIDIChannel;
        record->controller = YMIDIControllerRecord::kModulationWheel;
        record->invert.toggle.value = false;
        record->enabled.toggle.value = true;
    }
    return static_cast<int>(record - controllers.begin());
}

void YMIDIControllers::AssignDefaultMIDIControllers(YMultiParameterSet& multiParameters)
{
    // The second record gets control change 21, the first of a run that the MIDI standard leaves free.
    constexpr int kControllerOffset = 20;

    // An enabled record belongs to the user and is left alone, here and in the loop below.
    if (!controllers.front().enabled.IsOn())
        controllers.front().Assign("MultiParameter 1", plugin_);

    int place = 0;
    // The limit on `place` keeps the increment below within the array: the last record it can
    // reach is kCount - 1.
    for (int index = 0; index < multiParameters.GetCount() && place + 1 < kCount; ++index)
    {
        if (multiParameters[index].name.IsEmpty())
            continue;

        // `place` counts the named multiparameters and `index` all of them. If only the first and
        // the third have names, record 1 gets "MultiParameter 1" with control change 21, and
        // record 2 gets "MultiParameter 3" with 22. A record in use still takes up its place, so
        // the later numbers do not shift.
        YMIDIControllerRecord& record = controllers[++place];
        if (!record.enabled.IsOn())
        {
            record.Assign("MultiParameter " + YString::FromInt(index + 1), plugin_);
            record.controller = place + kControllerOffset;
        }
    }
}

void YMIDIControllers::ResolveTargets()
{
    // Records that are off are looked up too, since switching one on through its host setting does
    // no lookup here, and a stale index would drive another parameter.
    for (YMIDIControllerRecord& record : controllers)
        record.Resolve(plugin_);
    for (YMIDINoteControllerRecord& record : noteControllers)
        record.Resolve(plugin_);
}

void YMIDIControllers::SerializeSwitches(YXMLArchive state)
{
    state.Attribute("ControllersEnabled", controllersEnabled, false);
    state.Attribute("NoteControllersEnabled", noteControllersEnabled, false);
}

void YMIDIControllers::Serialize(YXMLArchive settings)
{
    SerializeRecords(settings.SubItem("Controllers"), "Controller", controllers);
    SerializeRecords(settings.SubItem("NoteControllers"), "NoteController", noteControllers);
}

template <typename Record>
void YMIDIControllers::SerializeRecords(YXMLArchive list, const YString& recordName,
                                        std::array<Record, kCount>& records)
{
    // Sub-items are numbered from 0, unlike the names that hosts see: "Controller0" holds the
    // settings of "Controller 1".
    for (int index = 0; index < kCount; ++index)
    {
        Record& record = records[index];
        const YString name = recordName + YString::FromInt(index);
        if (list.IsStoring())
        {
            // Every record, also one that is off, since hosts see its settings all the same.
            list.GetItem().RemoveNamedSubItems(name);
            // Sub-items of this name were removed first, so that storing again into the same
            // settings does not pile up duplicates.
            record.Serialize(list.SubItem(name));
        }
        else if (const std::optional<YXMLArchive> element = list.OptionalSubItem(name))
        {
            record.Serialize(*element);
            // Loading brings only the parameter's name, and the index still belongs to the
            // previous target until this call.
            record.Resolve(plugin_);
        }
        else
        {
            // Older states leave out the records that are off.
            record.enabled.toggle.value = false;
        }
    }
}

void YMIDIControllers::ApplyMIDIController(int channel, int source, double value)
{
    if (!controllersEnabled)
        return;

    for (const YMIDIControllerRecord& record : controllers)
    {
        if (record.enabled.IsOn() && ListensToChannel(record.channel, channel) && record.controller == source)
            plugin_.SetParameter(record.parameterIndex, record.Map(value));
    }
}

void YMIDIControllers::ApplyNote(const YMIDINoteEvent& note)
{
    // Velocity acts as a controller source here, under the controllers' own switch. That is why
    // the switch is tested inside the loop: a return would also skip the note controllers below.
    for (const YMIDIControllerRecord& record : controllers)
    {
        if (controllersEnabled && record.enabled.IsOn() && ListensToChannel(record.channel, note.channel) &&
            ListensToVelocity(record.controller, note.on))
        {
            plugin_.SetParameter(record.parameterIndex, record.Map(note.velocity));
        }
    }

    if (!noteControllersEnabled)
        return;

    // Notes of every channel count, whether or not a record listens to them. BendNotes() needs
    // this to know if something is sounding.
    heldNotes_ += note.on ? 1 : -1;
    for (const YMIDINoteControllerRecord& record : noteControllers)
    {
        if (record.enabled.IsOn() && ListensToChannel(record.channel, note.channel))
            ApplyNoteController(record, note);
    }
}

void YMIDIControllers::ApplyNoteController(const YMIDINoteControllerRecord& record, const YMIDINoteEvent& note)
{
    // Goes to the maximal value for high and to the value for low. Nothing requires the first to
    // be the greater, so "high" may be the lower position.
    const auto setHigh = [&](bool high) {
        plugin_.SetParameter(record.parameterIndex, (high ? record.maxValue : record.value).GetReal());
    };

    switch (record.mode)
    {
    // Only note-ons tune the parameter, which keeps its position after the release. The key is
    // remembered for BendNotes(), and a bend already in force counts at once: key 60 with a bend
    // of 0.5 maps as 60.5.
    case YNoteControllerMode::Linear:
    case YNoteControllerMode::Logarithmic:
        if (note.on)
        {
            lastKey_ = note.key;
            plugin_.SetParameter(record.parameterIndex, record.MapPitch(lastKey_ + bend_));
        }
        break;
    // The note-on sets the maximal value and the note-off brings back the value.
    case YNoteControllerMode::OnOff:
    case YNoteControllerMode::OnOffAllOctaves:
        if (record.MatchesKey(note.key))
            setHigh(note.on);
        break;
    // Releases do nothing. The parameter itself is the memory of the toggle: with 0.1 and 0.9 as
    // the two values, a press at 0.1 goes to 0.9 and the next one back to 0.1.
    case YNoteControllerMode::Switch:
    case YNoteControllerMode::SwitchAllOctaves:
        if (note.on && record.MatchesKey(note.key))
            setHigh(plugin_.GetParameter(record.parameterIndex) < 0.5);
        break;
    }
}

void YMIDIControllers::BendNotes(int channel, double bend)
{
    // Stored before the early return, so that a wheel moved between notes, or while the set is
    // off, still counts for the next note.
    bend_ = bend;
    if (!noteControllersEnabled || heldNotes_ <= 0)
        return;

    for (const YMIDINoteControllerRecord& record : noteControllers)
    {
        // Gates and toggles have no pitch to bend, so only the two tuning modes take part.
        if (record.enabled.IsOn() && record.FollowsPitch() && ListensToChannel(record.channel, channel))
            plugin_.SetParameter(record.parameterIndex, record.MapPitch(lastKey_ + bend_));
    }
}
