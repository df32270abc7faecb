#pragma once

#include "dsp/spectrum/pitch/YPitchDetectorFFT.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/tuner/TunerNote.h"

/// The tuner. It passes the audio unchanged and follows the pitch of the first channel.
class PelgrandAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    static constexpr int kBaseFrequency = 0; ///< the pitch standard: the frequency of the middle A, in Hz

    PelgrandAudioEffectPlugin();

    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;

    /// The last pitch heard, in Hz, which stays through silence; 0 before the first. Any thread.
    double GetDetectedFrequency() const noexcept { return detectedFrequency_.load(std::memory_order_relaxed); }

    /// The notes that the editor has shown, kept here so that they outlive it. User-interface thread only.
    TunerNoteHistory& GetNoteHistory() noexcept { return history_; }

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    YParameterDescription base_;
    YPitchDetectorFFT detector_;
    std::atomic<double> detectedFrequency_ = 0.0;
    TunerNoteHistory history_;
};
