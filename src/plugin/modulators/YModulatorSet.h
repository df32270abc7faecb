#pragma once

#include "plugin/modulators/lfo/YLFO.h"

/// The modulators of one plug-in, which may be none. For each of the host's blocks its owner runs:
///
///     modulators.BeginHostBlock();
///     // and then for each sub-block, which is short while modulators.IsAnyRunning(), once the count of the host's
///     // block has moved on to it:
///     rampSet.ResetRamps();
///     modulators.Process(time, inputs, hostBlock, channelCount);
///
/// Those and Prepare() expect the processing lock to be held; all other operations take it themselves.
class YModulatorSet final : private YPresetTarget
{
public:
    /// Presets of all the modulators together, with their targets.
    YPresetManager presets;

    /// Also makes each modulator listen to the plug-in's MIDI.
    YModulatorSet(YModulationOwner& owner, int count);

    int GetCount() const noexcept { return modulators_.GetCount(); }
    YLFO& operator[](int index) { return modulators_[index]; }
    auto begin() noexcept { return modulators_.begin(); }
    auto end() noexcept { return modulators_.end(); }

    /// Adds the settings to the plug-in's parameters, under "LFO 1" and so on. Call it once, before they are numbered.
    void CreateHostParameters();

    /// The switch over all modulators. Switching off puts their targets' parameters back.
    bool IsEnabled() const noexcept { return enabled_; }
    void SetEnabled(bool on);

    /// Switches each modulator off by itself, which puts its targets' parameters back.
    void DisableAll();

    /// At the toss of a coin, either switches all off, or all but the first, which gets random settings.
    void Randomize();

    /// Gives random settings to those that are on.
    void RandomizeEnabled();

    /// Off the audio thread, where settings loaded while the plug-in plays are heard from the next block on: makes the
    /// table of each modulator's shape now (YSignalGenerator::MakeTableAhead()), which that block would make.
    void MakeTablesAhead();

    /// Call it after the plug-in's parameters were numbered anew.
    void ResolveTargets();

    /// Offers a change that started in the plug-in to those that are learning.
    void RecordLearnedChange(int parameterIndex, double position);

    /// As the sub-item "LFOs" of the plug-in's settings; nothing for an empty set.
    void Serialize(YXMLArchive settings);

    // Processing

    void Prepare(double sampleRate);
    void BeginHostBlock();
    bool IsAnyRunning() const noexcept;

    /// See YLFO::Process().
    void Process(const YBlockTime& time, std::span<const float* const> inputs, const YHostBlockCount& block,
                 int channelCount);

private:
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;
    void RestoreAllTargets();
    YLockGuard Lock() const;

    YModulationOwner& owner_;
    YList<YLFO> modulators_;
    bool enabled_ = true;
};
