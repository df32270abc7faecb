/*
 * Turns host parameters, MIDI controllers and notes into steps through the presets. Every source
 * ends in RequestStep(), which adds to one atomic sum and wakes whichever thread is to load:
 * through the event while an editor is shown, otherwise through the loader. Both ways end in
 * LoadPendingStep(), which takes the whole sum at once. Nothing is loaded on the thread that makes
 * the request.
 */
#include "plugin/effect/presets/YPresetStepper.h"

#include "core/diagnostics/EntryGuard.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/automation/ParameterBaseCustom.h"
#include "presets/YPresetManager.h"

#include <algorithm>

namespace
{
// Reports the crossing and not the position, so a controller resting in the third does not step
// again: 0.4 to 0.3 counts, 0.3 to 0.2 does not.
bool EntersLowestThird(double before, double now)
{
    constexpr double kThreshold = 1.0 / 3.0;
    return before >= kThreshold && now < kThreshold;
}

bool EntersHighestThird(double before, double now)
{
    constexpr double kThreshold = 2.0 / 3.0;
    return before < kThreshold && now >= kThreshold;
}
} // namespace

void PresetSwitchTrigger::Serialize(YXMLArchive state)
{
    const YXMLArchive archive = state.SubItem("PreviousNextPresetController");
    archive.Attribute("Enabled", enabled, false);
    archive.Attribute("Controller", controller, 0);
    archive.Attribute("Channel", channel, kAnyMIDIChannel);
    // Controller 500 would become kLastMIDISource, and channel -1 would become 0, for all
    // channels.
    controller = std::clamp(controller, 0, kLastMIDISource);
    channel = std::clamp(channel, kAnyMIDIChannel, YMIDIProcessor::kChannelCount);
}

YPresetStepper::YPresetStepper(YAudioPlugin& plugin, YPresetManager& presets, int orderKey)
    : plugin_(plugin), presets_(presets)
{
    const auto publish = [&](TriggerParameter& parameter, const char* name, int step) {
        parameter.step = step;
        parameter.description.SetReal({.name = name, .flags = {.randomizable = false}});
        ParameterBaseCustom::Create(plugin, parameter.description, {}, orderKey);
    };
    publish(parameters_[0], "Preset trigger - previous", -1);
    publish(parameters_[1], "Preset trigger - next", 1);

    onStepPending_.Connect(this, &YPresetStepper::LoadPendingStep);
}

void YPresetStepper::Stop()
{
    // A step may be waiting on either way, as an editor can open or close between requests, so
    // both are shut down.
    onStepPending_.CancelPending();
    loader_.TerminateAndWait();
}

void YPresetStepper::PollTriggerParameters()
{
    for (TriggerParameter& parameter : parameters_)
    {
        const double value = parameter.description.real.value;
        // Both parameters fire on the way up, whatever the direction of their step. To fire again,
        // one must first fall below two thirds. The exchange records the value on every poll, also
        // when nothing fires.
        if (EntersHighestThird(std::exchange(parameter.lastValue, value), value))
            RequestStep(parameter.step);
    }
}

void YPresetStepper::OnController(int channel, int source, double value)
{
    if (!trigger.enabled || !ListensToChannel(trigger.channel, channel) || trigger.controller != source)
        return;

    // Only values of the chosen source get this far, so others do not disturb the comparison. The
    // first one is compared with 0.5, so it steps at once if it lies in an outer third.
    const double before = std::exchange(lastControllerValue_, value);
    if (EntersLowestThird(before, value))
        RequestStep(-1);
    else if (EntersHighestThird(before, value))
        RequestStep(1);
}

// The velocity itself plays no part: an event that the source listens to is a step.
void YPresetStepper::OnNote(const YMIDINoteEvent& note)
{
    if (trigger.enabled && ListensToChannel(trigger.channel, note.channel) &&
        ListensToVelocity(trigger.controller, note.on))
    {
        RequestStep(1);
    }
}

void YPresetStepper::RequestStep(int step)
{
    // Requests add up until a thread takes them. Two steps forward become one load of +2, and one
    // forward with one back cancel out.
    pendingStep_ += step;
    if (plugin_.IsEditorShown())
    {
        onStepPending_.Post();
    }
    else
    {
        loader_.Start();
        loader_.WakeUp();
    }
}

void YPresetStepper::LoadPendingStep() noexcept
{
    // Reading and clearing in one operation loses no request: a step added during the load stays
    // in the sum for the next call. As the function is noexcept, an exception that got past
    // GuardEntry would end the program.
    if (const int step = pendingStep_.exchange(0); step != 0)
        GuardEntry("YPresetStepper::LoadPendingStep", [&] { presets_.LoadPresetRelative(step); });
}

int32_t YPresetStepper::Loader::Thread()
{
    while (!IsTerminating())
    {
        // Loading comes before waiting, so a step requested while the thread was starting is
        // picked up without relying on the wake-up. After each wake-up the loop tests for
        // termination first, and Stop() need not wait for another preset.
        owner_.LoadPendingStep();
        WaitForWakeUp(kWaitForever);
    }
    return 0;
}
