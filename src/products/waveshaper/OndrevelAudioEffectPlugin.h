#pragma once

#include "dsp/filters/iir/Cascade.h"
#include "dsp/levels/loudness/YGainCompensationMeter.h"
#include "dsp/primitives/UnheardStart.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/modulation/YBlockBuffer.h"
#include "products/waveshaper/ShapeKernel.h"

/// The wave shaper: every sample passes a transfer curve that the user draws, with an optional DC blocker and an
/// automatic gain control behind it.
class OndrevelAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kDryWet,
        kInputGain,
        kOutputGain,
        kMode,
        kAutomaticGain,
        kAsymmetric,
        kDcBlocker,
        kParameterCount
    };

    static constexpr int kShapeIndex = 0; ///< the curve, among the special parameters

    OndrevelAudioEffectPlugin();

    /// A change of the shape's own parameters (index < 0) is heard from the next block on.
    void OnParameterChanged(int index) override;

    /// Also makes an edited shape heard.
    void OnParametersChanged() override;
    /// Also has a curve built anew heard at once, not joined to the one played before.
    void CommitParameterValues() override;

    bool CopiesRunningState() const noexcept override { return true; }
    /// Also plays the curve that the other's last block played, which the host's parameters show only in part.
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// Makes room for the curves that the other plays.
    void ReserveToCopy(const YAudioEffectPlugin& from) override;

    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;

    // For the editor, on the user-interface thread

    /// The drawn curve, guarded by the plug-in lock. Its positions and values lie within 0..1 in either form.
    YEnvelope& GetShape() noexcept { return shape_; }

    /// After the curve was edited: it is heard from the next block on. Makes room for as many points as it has now,
    /// here and in the twin, so that neither the block that builds it nor the one that a twin copies it in allocates.
    void OnShapeEdited();

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    static constexpr int kDcBlockerSections = 2;
    /// The samples that the DC blocker fades in at a time.
    static constexpr std::size_t kDcBlockerPiece = 256;
    /// The points for which the curves have room from Prepare() on, before the editor or a loaded state asks for more.
    static constexpr int kRoomForPoints = 64;

    void DescribeSwitches();
    void ResetShape();

    /// Builds the curve anew where its points have changed, keeping the one that the last block played to join it to.
    void BuildCurve();

    /// Makes room in the curves that a block builds and copies for that many points, and for kRoomForPoints at
    /// least: a twin copies the curves of the effect that it joins, whose points the editor adds while blocks play.
    void ReserveCurves(int pointCount);
    /// Off the audio thread, after the editor or a loaded state gave the shape its points: makes room for them in this
    /// instance's curves and in those of each that copies them.
    void MakeRoomForShape();

    /// Plays from here on the curve that `other`'s last block ended on, as its own shape.
    void PlayHeardCurveOf(const OndrevelAudioEffectPlugin& other);

    /// Shapes a channel's block, joined from the curve that the last block played where `joins` (StageJoin).
    void ShapeChannel(ShapeKernel shape, const ShapingRamps& ramps, std::span<const float> input,
                      std::span<float> output, bool joins);

    /// Runs the DC blocker only while it is heard: switched on, it starts from the constant that the curve gave last
    /// and settles unheard before it fades in (UnheardStart). A new effect's starts from rest, and is heard at once.
    void SwitchDcBlocker(bool blocksDc) noexcept;
    void BlockDc(int channel, std::span<float> samples) noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    YSpecialParameterDescription shapeParameter_;
    YEnvelope shape_;
    YEnvelopeComputer curve_;
    YEnvelopeComputer heardCurve_;     ///< what the last block played, while the next joins `curve_` to it
    YEnvelope heardShape_;             ///< what `heardCurve_` was built from
    YEnvelope builtShape_;             ///< what `curve_` was built from
    bool curveBuilt_ = false;          ///< since the effect was prepared
    bool curveHeard_ = false;          ///< a block has played `curve_` or one before it since then
    bool joinsCurve_ = false;          ///< the next block joins `curve_` to `heardCurve_`
    YBlockBuffer<float> heardShaping_; ///< a channel's block through `heardCurve_`
    YGainCompensationMeter automaticGain_;
    YIIRFilterSet<kDcBlockerSections> dcBlocker_;
    std::array<YIIRFilterStates<kDcBlockerSections>, kMaxChannels> dcBlockerStates_;
    UnheardStart dcBlockerStart_;                  ///< the DC blocker switched on, until it is heard alone
    bool dcBlockerHeard_ = false;                  ///< alone, in the last block
    bool played_ = false;                          ///< since the effect was prepared
    std::array<float, kMaxChannels> lastShaped_{}; ///< what the curve gave last, by channel
};
