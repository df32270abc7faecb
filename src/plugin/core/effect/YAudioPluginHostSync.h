#pragma once

#include "core/events/YEvent.h"
#include "plugin/core/effect/YBlockTime.h"
#include "plugin/core/parameters/YParameterDescription.h"

#include <functional>

class YControl;
class YParameterHandle;
class YSynchronizer;
class YXMLArchive;

/// Runs an oscillator in step with the host's tempo: in place of a frequency the user picks a note length and type.
///
/// The settings are four consecutive parameter records of its owner, which Initialize() fills.
class YAudioPluginHostSync : public YEventTarget
{
public:
    /// The places of the records.
    enum Parameter
    {
        kSwitch,
        kLength,
        kType,
        kPhase,
        kParameterCount
    };

    static constexpr int kLengthCount = 15;

    /// The length index whose note fills a whole cycle of four quarters.
    static constexpr int kWholeNoteIndex = 7;

    /// Fills the first four of `parameters`, which must outlive this object; with only three there is no phase.
    /// `suffix` ends every identifier. `halvedNames` names each length by its half, for an owner that uses it so.
    void Initialize(std::span<YParameterDescription> parameters, const YString& suffix = {}, bool halvedNames = false);

    bool IsEnabled() const noexcept { return enabled_; }
    YParameterDescription& GetParameter(Parameter parameter) const noexcept { return parameters_[parameter]; }

    /// Recomputes the length factor. Call it after "Length" or "Type" has changed.
    void Refresh() noexcept;

    /// Whether a step of the record at `place` (counted from the first, kSwitch) changes what is heard. "Length" and
    /// "Type" are heard only while synchronisation is on, or for one block after it goes off, which still played them;
    /// every other record is. An owner adds what is its own, as where the synchronised part itself is silent.
    bool HearsStepOf(int place) const noexcept
    {
        return (place != kLength && place != kType) || enabled_ || playedEnabled_;
    }

    /// Tells that a block has been played, or passed over, with the present settings.
    void OnPlayed() noexcept { playedEnabled_ = enabled_; }

    /// Tells that nothing has been played yet, as after preparing: no tempo has been told either.
    void ForgetPlayed() noexcept
    {
        playedEnabled_ = false;
        heardTempo_ = -1.0;
    }

    /// Takes over the tempo that `other` was told last, for an owner that copies another's running state.
    void HearTempoOf(const YAudioPluginHostSync& other) noexcept { heardTempo_ = other.heardTempo_; }

    /// Cycles per whole note.
    double GetLengthFactor() const noexcept { return lengthFactor_; }

    /// The phase at the start of the song, in cycles.
    double GetPhase() const noexcept;

    /// Sets `increment` (cycles per sample) from the tempo and `phase` (0..1) from the song position. Each is left as
    /// it is when the host does not tell what it needs, and both while synchronisation is off. A tempo told is kept
    /// for ComputeRate(), also while synchronisation is off.
    void ComputeRateAndPhase(const YBlockTime& time, double& phase, double& increment, double sampleRate) noexcept;

    /// Sets `increment` from the tempo told last, between blocks, as where a setting moves: an oscillator then runs at
    /// the speed that it plays from the next block on, unless that block tells a new tempo. Left as it is while
    /// synchronisation is off, or where no tempo has been told since ForgetPlayed().
    void ComputeRate(double& increment, double sampleRate) const noexcept;

    /// The length of one cycle, in whole samples; 0 while synchronisation is off or there is no tempo.
    /// A real number, since a very slow tempo takes it beyond any integer.
    double GetNoteLengthSamples(double tempo, double sampleRate) const noexcept;

    /// For an owner that does not store the records as parameters.
    void Serialize(YXMLArchive archive);

    /// The handler of the synchronisation panel's controls: refreshes, then fires `onChange` at once.
    void OnSettingChanged(const YOnNotifyParams& params);

    /// What the synchronisation panel's controls edit: a copy of the settings, since the audio thread reads them.
    struct PanelSettings
    {
        bool enabled = false;
        int length = 0;
        int type = 0;
        double phase = 0.0; ///< cycles
    };

    /// Gives the handle of a record that hosts see, or null.
    using HandleFinder = std::function<YParameterHandle*(YParameterDescription& record)>;

    /// Makes `panel` the synchronisation panel: its caption "Synchronization" with the switch "enabled", and in its
    /// present layout "synclength", "synctype" and "syncphase", each behind its label. The controls edit `settings`,
    /// which must outlive them, and `lock` guards the records (the owner's processing lock). Each change goes into the
    /// records, through the handle that `handles` gives for a setting that hosts see, which tells the host of it;
    /// then the length factor is refreshed and `onChange` fires once the lock is released. While synchronisation is
    /// off the panel shows its controls disabled. User-interface thread only.
    void FillSynchronizationPanel(YControl& panel, PanelSettings& settings, YSynchronizer& lock,
                                  HandleFinder handles = {});

    /// Reads the records into `settings`, for the panel's Actualise(). Stored numbers come into their ranges.
    void ReadPanelSettings(PanelSettings& settings, YSynchronizer& lock) const;

    YEvent<> onChange;

private:
    bool HasPhase() const noexcept { return parameters_.size() > kPhase; }

    std::span<YParameterDescription> parameters_;
    bool enabled_ = false;
    bool playedEnabled_ = false; ///< whether synchronisation was on through the last block played
    double heardTempo_ = -1.0;   ///< beats per minute that the host told last, -1 before it has told any
    double lengthFactor_ = 1.0;
};
