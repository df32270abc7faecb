#pragma once

#include "core/events/YEventTarget.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/function/YFunctionGraph.h"
#include "gui/graphs/ranges/YVerticalLineGraph.h"
#include "gui/meters/YBarMeter.h"
#include "plugin/core/editor/YProductEditor.h"
#include "products/compressor/HaldeenAudioEffectPlugin.h"

#include <array>

class YGraphEditor;
class YPanel;
class YTracker;

/// The compressor's face beside its parameters: a side-chain panel, and one plane whose axes are square roots of
/// amplitudes, marked in dB. On it lie the transfer curve (or the hand-drawn one while Custom shape is on), a line at
/// the level of each detector, and below it the output's peaks and the gain reduction on the same scale.
class HaldeenEditor final : public YProductEditor, public YEventTarget
{
public:
    /// The output level on the plane for an input level on it, from a copy of the curve taken once a painting. It
    /// shows the static curve with its makeup, without the input and output gains.
    struct TransferCurve
    {
        const HaldeenAudioEffectPlugin* effect;
        CompressorCurve curve;

        void Prepare(const YGraphEditor& editor);
        double operator()(double root) const;
    };

    explicit HaldeenEditor(YEditorContext& context);
    ~HaldeenEditor() override;

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;
    void OnOutdated() override;

    /// Where a squared amplitude shows on the meters: -60 dB at 0 and 0 dB at 1, between them close to the plane's
    /// axis. Lower levels show as 0.
    static double MeterPosition(double power);

private:
    void AddSideChainPanel(YControl& container);
    void AddGraphEditor(YControl& container);
    void AddMeters(YGraphEditor& editor);
    void OnSideChainEdited();
    void ShowCurve(bool force);
    void ShowReadings(const HaldeenAudioEffectPlugin::Readings& readings);
    bool IsCustomShapeOn() const;

    HaldeenAudioEffectPlugin& effect_;
    HaldeenAudioEffectPlugin::SideChain sideChain_; ///< what the side-chain controls edit
    YFunctionGraphT<TransferCurve> transfer_;
    YEnvelopeGraph customShape_;
    YVerticalLineGraph<YAudioEffectPlugin::kMaxChannels> levels_;
    YAxisRendererVolumedB decibels_{0};

    CompressorCurve shownCurve_;
    bool shownCustom_ = false;

    // Owned by the panel, between CreateControls() and DestroyControls()
    YGraphEditor* editor_ = nullptr;
    YPanel* sideChainPanel_ = nullptr;
    std::array<YTracker*, 2> sideChainSliders_{}; ///< the high-pass, then the low-pass
    YBarMeter* outputMeter_ = nullptr;
    YBarMeter* reductionMeter_ = nullptr;
    YBarMeter::Range2Colors* fastPeak_ = nullptr;
    YBarMeter::Range2Colors* slowPeak_ = nullptr;
    YBarMeter::RangeColor* reduction_ = nullptr;
};
