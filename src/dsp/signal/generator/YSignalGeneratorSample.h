#pragma once

#include "core/text/YString.h"
#include "dsp/audiofiles/YAudioData.h"

#include <optional>

/// A recorded sound from which the harmonics generator takes one period.
class YSignalGeneratorSample
{
public:
    YString filePath; ///< where the audio came from; it is stored, the audio is not

    void SetAudio(YAudioData audio) noexcept;
    [[nodiscard]] const YAudioData& GetAudio() const noexcept { return audio_; }

    /// Finds the pitch of the first channel at `position` (0..1) and cuts out one period; false if it cannot.
    /// The result is kept: for the same audio and position this neither allocates nor takes time.
    bool Analyze(double position);

    /// The period last found, stretched to one channel of kWaveLength samples; empty before the first.
    [[nodiscard]] const YAudioData& GetPeriod() const noexcept { return period_; }

    /// What the last analysis has to tell the user.
    [[nodiscard]] const YString& GetAnalysisMessage() const noexcept { return analysisMessage_; }

private:
    bool ExtractPeriod(double position);

    YAudioData audio_;
    YAudioData period_;
    YString analysisMessage_;
    std::optional<double> analyzedPosition_;
    bool foundPeriod_ = false;
};
