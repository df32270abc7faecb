#pragma once

#include "core/threads/YLock.h"
#include "plugin/core/automation/YAutomationAdapter.h"
#include "plugin/core/automation/YAutomationAdapterList.h"
#include "plugin/core/automation/YEditorUpdateQueue.h"
#include "plugin/core/automation/YParameterInterpolator.h"
#include "plugin/core/automation/YProcessingLock.h"
#include "plugin/core/midi/YMIDIProcessor.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class YParameterNameIndex;

/// The parameters of a plug-in as a host sees them: one list, numbered from 0, of values from 0 to 1.
/// This is the part of YAudioPlugin that needs no audio, module or files.
///
/// Any thread may call any operation; each takes the processing lock for itself. One that only reads holds it quietly
/// (HoldQuietly()), so that a host that reads a parameter before every block counts no change. Those that take an `id`
/// never throw, and for one that no parameter has they do nothing and give a neutral answer.
class YAudioPluginAutomation : public YMIDIProcessor, private YProcessingLock::Deferred
{
public:
    YAudioPluginAutomation();
    ~YAudioPluginAutomation() override;

    /// Guards the parameters, the transport, MIDI input and everything that makes the sound; every block holds it.
    /// It is the effect's plug-in lock too.
    YSynchronizer& GetProcessingLock() const noexcept { return lock_; }

    // The host

    /// The adapter must stay until it is replaced or the plug-in is gone. Null while there is none. Throws only where
    /// there is no room for the messages to a host.
    void SetHostInterface(YAudioPluginAdapter* host) { lock_.SetHost(host); }
    YAudioPluginAdapter* GetHostInterface() const noexcept { return lock_.GetHost(); }

    /// The host hears of the change as soon as the calling thread no longer holds the processing lock.
    virtual void SendAutomationToHost(int id, double value01);

    /// Sends every visible parameter, in order and not through SendAutomationToHost().
    void SendAllParametersToHost();

    void GenerateMIDIEvent(int sampleOffset, const YMIDIMessage& message) override;

    // Building the list

    /// Takes the adapter over. Its parameters exist after the next NumberParameters().
    template <std::derived_from<YAutomationAdapter> Adapter>
    Adapter& AddAutomationAdapter(std::unique_ptr<Adapter> adapter)
    {
        Adapter& added = *adapter;
        const YLockGuard guard(lock_);
        adapters_.Add(std::move(adapter));
        ReserveEditorUpdates();
        return added;
    }

    /// The same for an adapter that stays its caller's, who keeps it alive while it is in the list.
    void AddAutomationAdapter(YAutomationAdapter& adapter);

    void NumberParameters();

    /// Follow it with NumberParameters().
    void DestroyTemporaryAutomationAdapters() noexcept;

    /// Stops the editor updates and removes every adapter. A subclass calls it before it destroys what they refer to,
    /// without holding the global lock.
    void ClearAutomationAdapters() noexcept;

    /// In the order of their numbers. Good until the list changes.
    std::span<YAutomationAdapter* const> GetAutomationAdapters() const noexcept { return adapters_.GetAdapters(); }

    // Parameters by number

    /// With the temporary ones.
    int GetParameterCount() const;
    int GetNumberOfVisibleParameters() const;

    /// Where the parameter lives. Good until the list changes.
    YParameterAddress FindParameter(int id) const;

    /// A NaN is ignored. See YAutomationAdapter::SetValue01() for `silent`. Counts a change for the interpolation, so
    /// that a quiet holder of the processing lock may call it.
    void SetParameter(int id, double value01, bool silent = false) noexcept;

    /// Whether a stepped parameter (YAutomationAdapter::IsStepped()) whose step may be heard
    /// (YAutomationAdapter::HearsStepOf()) has moved through SetParameter() since the last call; clears it, and what
    /// HasQuietStepBesideOthers() tells. Under the processing lock.
    bool TakeSteppedChange() noexcept
    {
        quietStep_ = movedBesideQuietSteps_ = false;
        return std::exchange(steppedChange_, false);
    }
    /// The same, left as it is.
    bool HasSteppedChange() const noexcept { return steppedChange_; }
    /// Whether a step that moves nothing heard by itself, as a MIDI controller's switch, has moved through
    /// SetParameter() since TakeSteppedChange() (MarkQuietStep()), and with it any parameter but such a step, as where
    /// a host resets every setting. Under the processing lock.
    bool HasQuietStepBesideOthers() const noexcept { return quietStep_ && movedBesideQuietSteps_; }

    /// A host's value: ignores a difference of up to kRoundingOfHosts from the position that it stands for, which
    /// is the default's for one that near the default (YAutomationAdapter::ReadPosition()).
    void SetParameterIfChanged(int id, double value01, bool silent = false) noexcept;

    double GetParameter(int id) const noexcept;
    double GetParameterDefaultValue(int id) const noexcept;
    YParameterType GetParameterType(int id) const noexcept;

    /// Whether random settings may change the parameter.
    bool GetParameterDefaultValueFlag(int id) const noexcept;

    YString GetParameterName(int id) const noexcept;

    /// The full name, which hosts show and stored data refers to: "LFO 1 - Shape".
    YString GetParameterID(int id) const noexcept;

    /// The title that hosts list; never empty where the parameter has an identifier.
    YString GetParameterHostTitle(int id) const noexcept;

    /// Room for a short title. VST 2.4 promises 8 bytes for a parameter's name, which no name fits, and every host
    /// gives at least 25 with the terminating zero.
    static constexpr std::size_t kShortHostTitleLength = 24;

    /// The title for a host with room for kShortHostTitleLength characters, which no other visible parameter has: the
    /// host title, shortened where it or one of its family is too long (ShortenParameterNames()). Shortening hundreds
    /// of titles takes milliseconds, so each numbering has them shortened once the thread that numbered no longer
    /// holds the processing lock, before the host is told of the change, and publishes the whole table at once. This
    /// only reads the table, without the processing lock: until the new one is published it answers from the one
    /// before, which is the numbering the host knows.
    YString GetParameterShortHostTitle(int id) const noexcept;

    YString GetParameterValueName(int id) const noexcept;

    /// A value within kRoundingOfHosts of the parameter's own reads as its text, since a host that sends it back
    /// changes nothing, and one that near the default as the default's: so the text that a host shows for a default
    /// it was given in single precision is that of a fresh instance, also where a text changes its form at that very
    /// value, as "10 ms" does.
    YString GetParameterValueNameFrom01(int id, double value01) const noexcept;

    /// The result lies in 0..1 whatever the text.
    double ParseParameterValueName(int id, const YString& text) const noexcept;

    YString GetParameterUnitsName(int id) const noexcept;

    // Parameters by name

    /// The parameter whose GetParameterID() is `name` or "Band 1 " and `name`, ignoring case and accents; otherwise
    /// -1. The empty name gives 0.
    int GetParameterIndexByName(const YString& name) const;

    /// The same for names from older versions. It never fails: the last resort is parameter 0. When it had to guess,
    /// `matchedID` receives the identifier of its answer.
    int FindParameterByName(const YString& name, YString* matchedID = nullptr) const;

    /// A randomizable parameter in whose identifier none of the texts occurs, or -1.
    int PickRandomParameter(std::span<const YString> excludedTexts = {}) const;

    // Editor

    /// Has the adapter's UpdateEditor() run soon on the user-interface thread. Does not allocate.
    void NeedUpdateEditor(YAutomationAdapter& adapter) noexcept;

    /// Starts the thread behind NeedUpdateEditor(), unless it runs. The first editor calls it.
    void StartEditorUpdates() { editorUpdates_.Start(); }

    /// Runs the waiting updates at once. User-interface thread.
    void DeliverEditorUpdates() { editorUpdates_.Deliver(); }

    /// Values have been set silently, and the sound must follow. Runs under the processing lock.
    virtual void OnParametersChanged() {}

    /// Before a block across which interpolated parameters ramp, with each of them at the target of its ramp, where
    /// the block ends; they are then set back to where they start, and OnParametersChanged() follows. Under the
    /// processing lock.
    virtual void OnRampTargets() {}

    /// Lets the next block start at the present values, without a ramp. The caller holds the processing lock.
    void RestartInterpolation() noexcept { interpolator_.Restart(); }

    /// Holds the processing lock, unless `hold` is false, for an audio block or for the host's input just before one,
    /// without counting a change (see YProcessingLock::QuietGuard); SetParameter() counts its own.
    YProcessingLock::QuietGuard HoldQuietly(bool hold = true) const noexcept
    {
        return YProcessingLock::QuietGuard(hold ? &lock_ : nullptr);
    }

protected:
    virtual bool IsRandomTargetAllowed(int /*id*/) const { return true; }

    /// Stores what SetParameter() was given through the parameter's adapter. A plug-in whose sound must not hear of
    /// some values yet writes those in a way of its own. Under the processing lock.
    virtual void WriteParameter(YAutomationAdapter& adapter, int index, double value01, bool silent)
    {
        adapter.SetValue01(index, value01, silent);
    }

    /// From WriteParameter(): the value written is a step that moves nothing heard by itself, which is no step alone
    /// (HasQuietStepBesideOthers()).
    void MarkQuietStep() noexcept { quietStep_ = true; }

    /// See YParameterInterpolator. For the audio thread, under the processing lock.
    bool InterpolationPrepare(int frames) noexcept;
    void InterpolationProcess(int frames) noexcept;
    void InterpolationFinish() noexcept;
    void InterpolationEndBlock() { interpolator_.EndBlock(); }

    /// Tells the host, in the manner of SendAutomationToHost().
    void ReportLatencyToHost() { lock_.ReportLatency(); }

    /// See YProcessingLock::GetChangeCount(). Under the processing lock.
    std::uint64_t GetParameterChangeCount() const noexcept { return lock_.GetChangeCount(); }

private:
    template <typename Result, typename Operation>
    Result WithParameter(const char* name, int id, Result fallback, Operation operation) const noexcept;

    const YParameterNameIndex& GetNameIndex() const;
    void ForgetNames() noexcept;

    /// Makes room in the editor's update queue for every adapter, so that the audio thread does not allocate when it
    /// files one. Also for adapters that no numbering follows, as a twin's (YEffectTwin).
    void ReserveEditorUpdates();

    /// The short titles of the visible parameters, in the order of their numbers.
    using ShortTitles = std::vector<YString>;

    /// Shortens the titles of a numbering once its thread has let go of the processing lock, and publishes them unless
    /// the parameters were renumbered meanwhile: the later numbering publishes its own.
    void RunUnlocked() noexcept override;

    void PublishTitles(std::shared_ptr<const ShortTitles> titles);

    mutable YProcessingLock lock_;
    YAutomationAdapterList adapters_{*this};
    YParameterInterpolator interpolator_{lock_};
    mutable std::unique_ptr<YParameterNameIndex> nameIndex_; ///< built by the first lookup
    mutable YLock titlesLock_; ///< held only to copy or replace the pointer below, never while anything else is done
    std::shared_ptr<const ShortTitles> shortTitles_ = std::make_shared<const ShortTitles>(); ///< always whole
    std::uint64_t namesGeneration_ = 0; ///< counts the changes of the list, which outdate the index and the titles
    YEditorUpdateQueue editorUpdates_;
    // See TakeSteppedChange() and HasQuietStepBesideOthers(); guarded by the processing lock
    bool steppedChange_ = false;
    bool quietStep_ = false;
    bool movedBesideQuietSteps_ = false;
};
