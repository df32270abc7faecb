#pragma once

#include "plugin/modulators/multiparameters/YMultiParameter.h"

/// The multiparameters of one plug-in, which may be none. For each of the host's blocks its owner runs:
///
///     multiParameters.BeginHostBlock();
///     const bool needsShortBlocks = multiParameters.UpdateSwitches();
///     // and then for each sub-block, after the modulators:
///     multiParameters.Process(hostBlock);
///
/// Those and SetSampleRate() expect the processing lock to be held; all other operations take it themselves.
class YMultiParameterSet final
{
public:
    YMultiParameterSet(YModulationOwner& owner, int count);

    int GetCount() const noexcept { return multiParameters_.GetCount(); }
    YMultiParameter& operator[](int index) { return multiParameters_[index]; }
    auto begin() noexcept { return multiParameters_.begin(); }
    auto end() noexcept { return multiParameters_.end(); }

    /// Adds 14 parameters for each to the plug-in's, under "MultiParameter 1" and so on. Call it once, before they are
    /// numbered.
    void CreateHostParameters();

    /// Moves the settings of one to another place, and shifts those between. Host parameters stay with their places.
    /// User-interface thread only.
    void Reorder(int from, int to);

    /// Call it after the plug-in's parameters were numbered anew.
    void ResolveTargets();

    /// Offers a change that started in the plug-in to those that are learning.
    void RecordLearnedChange(int parameterIndex, double position);

    /// As the sub-item "MultiParameters" of the plug-in's settings; nothing for an empty set.
    void Serialize(YXMLArchive settings);

    // Processing

    void SetSampleRate(double sampleRate) noexcept;

    void BeginHostBlock() noexcept;

    /// Lets switches and triggers follow their values. Returns whether any is gliding.
    bool UpdateSwitches();

    /// UpdateSwitches(), and one step of every glide, over the piece under way in `block`.
    void Process(const YHostBlockCount& block);

private:
    YModulationOwner& owner_;
    YList<YMultiParameter> multiParameters_;
};
