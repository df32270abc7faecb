#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/pitch/PeakShifter.h"
#include "products/pitch/ScaleAdapter.h"

/// The automatic pitch corrector. It follows the pitch of the first channel, finds the nearest note of the scale,
/// and shifts every channel towards it.
class IlderockAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kTuningGroup,
        kDepth,
        kSpeed,
        kDetune,
        kEffectsGroup,
        kDryWet,
        kWidth,
        kKeepFormants,
        kFormantShift,
        kParameterCount
    };

    /// What the corrector did in the last frame. Notes count semitones, with 440 Hz at 57.
    struct Correction
    {
        double ratio = 1.0;
        double inputNote = 48.0;
        double outputNote = 48.0;
        int targetNote = 48; ///< or YPitchQuantizer::kNoNote
    };

    IlderockAudioEffectPlugin();

    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    int GetLatency() override;
    int GetTailLength() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;

    Correction GetCorrection() const;

    /// Replaces the scale by a preset.
    void SelectScale(ScaleAdapter::Type type, int root);

    /// The allowed notes, from C up, copied under the plug-in lock.
    ScaleAdapter::Notes GetScale() const;
    /// An edit of the allowed notes: the host hears of each note that changes.
    void SetScale(const ScaleAdapter::Notes& notes);

    /// The preset that the user picked last, which SelectScale() applies; choosing it changes no note.
    ScaleAdapter::Type GetScaleType() const;
    void SetScaleType(ScaleAdapter::Type type);

    /// Allows every note and restarts the phases.
    void ResetScale();

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    class FFTProcessor : public PeakShifter
    {
    public:
        explicit FFTProcessor(IlderockAudioEffectPlugin& owner) : owner_(owner) {}

        double detuning = 1.0; ///< this channel's factor on the pitch

    private:
        Shift GetShift() override;

        IlderockAudioEffectPlugin& owner_;
    };

    void DescribeTuning();
    void DescribeEffects();
    void Correct(double frequency, int frames);

    /// Runs each channel's processor on its input, which may be its output.
    void ProcessInStep(const float* const* inputs, float* const* outputs, int frames);

    std::array<YParameterDescription, kParameterCount> parameters_;
    YSpecialParameterDescription scaleParameter_;
    YPitchQuantizer quantizer_;
    ScaleAdapter scale_{quantizer_.allowedNotes};
    Correction correction_;
    std::vector<std::unique_ptr<FFTProcessor>> processors_; ///< one for each channel
    bool midSide_ = false; ///< whether the two processors of a stereo pair carry mid and side, not left and right
};
