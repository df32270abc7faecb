#pragma once

#include "core/threads/YPublished.h"
#include "gui/meters/PeakMeters.h"

class MeterStrip;

/// The strip of level meters along an editor's active presets: "In", the side chain's "Side" and "Out" peak meters,
/// led by the effect's gain reduction "R" on a logarithmic scale when it reports one, with dB scales beside them.
/// Its meters join `strip`, which feeds them on the editor's idle.
class ActivePresetsMetersControl : public YControl
{
public:
    using Levels = YPublishedPeaks<YPeakMeter::kMaxChannels>;

    /// What the audio thread publishes for each meter; a null side chain or reduction has no meter.
    struct Sources
    {
        Levels& input;
        Levels& output;
        Levels* sideChain = nullptr;
        Levels* reductions = nullptr; ///< 1 less the gains, so that each period keeps its deepest reduction
    };

    ActivePresetsMetersControl(YControl* parent, MeterStrip& strip, const Sources& sources,
                               const YMeterOptions& options = kEditorMeters);

    YPeakMeter::PeakMeter& GetInputMeter() const noexcept { return *input_; }
    YPeakMeter::PeakMeter& GetOutputMeter() const noexcept { return *output_; }
    YPeakMeter::PeakMeter* GetSideChainMeter() const noexcept { return sideChain_; }
    YPeakMeter::GainReductionMeterLogarithmic* GetReductionMeter() const noexcept { return reduction_; }

private:
    void AddSpacer();

    YLayout* row_ = nullptr;
    YPeakMeter::PeakMeter* input_ = nullptr;
    YPeakMeter::PeakMeter* output_ = nullptr;
    YPeakMeter::PeakMeter* sideChain_ = nullptr;
    YPeakMeter::GainReductionMeterLogarithmic* reduction_ = nullptr;
};
