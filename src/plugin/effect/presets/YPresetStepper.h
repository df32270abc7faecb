#pragma once

#include "core/events/YEventTarget.h"
#include "core/threads/YThread.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/effect/midi/MIDISources.h"

class YAudioPlugin;
class YPresetManager;
class YXMLArchive;
struct YMIDINoteEvent;

/// The MIDI source that steps through the presets: back as it enters its lowest third, forward as it enters its
/// highest. Notes only step forward.
struct PresetSwitchTrigger
{
    void Serialize(YXMLArchive state);

    bool enabled = false;
    int controller = 0; ///< see MIDISources.h
    int channel = kAnyMIDIChannel;
};

/// Loads the previous or the next preset when a host parameter or MIDI asks for it.
///
/// Requests come from the audio thread, under the processing lock, and loading reads a file. So the user-interface
/// thread does the loading while an editor is shown, and otherwise a thread that the first request starts.
class YPresetStepper final : public YEventTarget
{
public:
    /// Adds the two trigger parameters to the plug-in's.
    YPresetStepper(YAudioPlugin& plugin, YPresetManager& presets, int orderKey);

    /// Waits for a preset that is being loaded, and drops the steps that are still due. The caller holds no lock.
    void Stop();

    PresetSwitchTrigger trigger; ///< under the processing lock

    /// Once for each block.
    void PollTriggerParameters();

    /// `channel` is 0..15 and `value` 0..1.
    void OnController(int channel, int source, double value);
    void OnNote(const YMIDINoteEvent& note);

private:
    struct TriggerParameter
    {
        YParameterDescription description;
        int step = 0;
        double lastValue = 0.0;
    };

    class Loader final : public YThread
    {
    public:
        explicit Loader(YPresetStepper& owner) : owner_(owner) {}
        ~Loader() override { TerminateAndWait(); }

    private:
        int32_t Thread() override;

        YPresetStepper& owner_;
    };

    void RequestStep(int step);
    void LoadPendingStep() noexcept;

    YAudioPlugin& plugin_;
    YPresetManager& presets_;
    std::array<TriggerParameter, 2> parameters_;
    double lastControllerValue_ = 0.5;
    std::atomic<int> pendingStep_ = 0; ///< the sum of those not loaded yet
    YEvent<> onStepPending_;
    Loader loader_{*this};
};
