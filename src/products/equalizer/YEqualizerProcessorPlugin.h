#pragma once

#include "plugin/equalizer/YEqualizerProcessor.h"

class YPlugin;

/// The equalizer as the heart of an effect, whose host hears of every update.
///
/// Its lock is the effect's processing lock from construction on, whichever lock the plug-in gives the effect, so that
/// an edit before the first Prepare() is guarded as well as any other.
class YEqualizerProcessorPlugin : public YEqualizerProcessor
{
public:
    explicit YEqualizerProcessorPlugin(YPlugin& owner) : owner_(owner) {}

    YSynchronizer* GetLock() const noexcept override;
    void UpdateFilters() override;

    // Call UpdateFilters() after either of these.

    /// Moves each band by up to `amount` (0..1) times three decades, 24 dB and the whole range of widths. From an
    /// amount of 0.5 on it also picks the type and whether the band is on.
    void RandomizeBands(double amount);

    /// Takes over the three fixed bands of the earliest states, and doubles the gains of those that held half of them.
    void ConvertOldState(const YXMLItem& state);

private:
    YPlugin& owner_;
};
