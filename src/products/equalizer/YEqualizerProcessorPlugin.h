#pragma once

#include "plugin/core/effect/YLockedByEffect.h"
#include "plugin/equalizer/YEqualizerProcessor.h"

/// The equalizer as the heart of an effect, whose host hears of every update. Its lock is the effect's processing
/// lock from construction on.
class YEqualizerProcessorPlugin : public YLockedByEffect<YEqualizerProcessor>
{
public:
    using YLockedByEffect::YLockedByEffect;

    void UpdateFilters() override;

    // Call UpdateFilters() after either of these.

    /// Moves each band by up to `amount` (0..1) times three decades, 24 dB and the whole range of widths. From an
    /// amount of 0.5 on it also picks the type and whether the band is on.
    void RandomizeBands(double amount);

    /// Takes over the three fixed bands of the earliest states, and doubles the gains of those that held half of them.
    void ConvertOldState(const YXMLItem& state);

    /// The keys under which those states hold their fixed bands.
    static std::vector<YString> GetFixedBandKeys();
};
