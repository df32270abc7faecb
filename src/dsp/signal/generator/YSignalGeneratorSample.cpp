/*
 * Cuts one period out of a recorded sound and stretches it to kWaveLength samples. Analyze()
 * remembers the position and outcome of its last run, and SetAudio() clears the position, so new
 * audio is analyzed afresh. A run picks a stretch of the first channel and detects its pitch,
 * which only foretells where the period should end: the cut itself runs between two upward zero
 * crossings. A failed run sets the message and leaves the earlier period in place.
 */
#include "dsp/signal/generator/YSignalGeneratorSample.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/signal/generator/Wave.h"
#include "dsp/spectrum/pitch/YPitchDetectorFFT.h"

#include <algorithm>
#include <vector>

namespace
{

/// The start of a period and its end may each take a wave's length to find.
constexpr int kSearchLength = 2 * kWaveLength;
constexpr double kLowestAcceptedPitch = 20.0;
constexpr double kNoPitch = 10.0;

/// Listens to about one second.
double DetectPitch(std::span<const float> samples, double sampleRate)
{
    const auto wanted = static_cast<std::size_t>(std::max(RoundHalfUpToInt(sampleRate), kWaveLength));
    YPitchDetectorFFT detector;
    detector.SetSampleRate(sampleRate);
    detector.lowestFrequency = kLowestAcceptedPitch;
    detector.Process(samples.first(std::min(wanted, samples.size())));
    return detector.GetPitch();
}

/// The index just after the first upward zero crossing from `first` on, at most kWaveLength.
int FindUpwardCrossing(std::span<const float> samples, int first)
{
    for (int index = first; index < kWaveLength; ++index)
    {
        if (samples[index] < 0.0f && samples[index + 1] >= 0.0f)
            return index + 1;
    }
    return kWaveLength;
}

} // namespace

void YSignalGeneratorSample::SetAudio(YAudioData audio) noexcept
{
    audio_ = std::move(audio);
    analyzedPosition_.reset();
}

bool YSignalGeneratorSample::Analyze(double position)
{
    // An empty position differs from every number, so the first call after SetAudio() does the
    // work. Failures are remembered too.
    if (analyzedPosition_ != position)
    {
        foundPeriod_ = ExtractPeriod(position);
        analyzedPosition_ = position;
    }
    return foundPeriod_;
}

bool YSignalGeneratorSample::ExtractPeriod(double position)
{
    const int length = audio_.GetLength();
    if (length < kWaveLength)
    {
        analysisMessage_ = TranslateText("Sample not loaded or too short.");
        return false;
    }

    // Keeps kSearchLength samples after the start where the audio has them; a shorter sound gives
    // a negative limit and starts at 0.
    const int start = std::max(std::min(TruncateToInt(length * position), length - kSearchLength), 0);
    const std::span<const float> samples = audio_.GetChannel(0).subspan(static_cast<std::size_t>(start));
    const double pitch = DetectPitch(samples, audio_.sampleRate);
    // Written as a negation so that a pitch of NaN fails too.
    if (!(pitch > kNoPitch))
    {
        analysisMessage_ = TranslateText("Unable to detect sample pitch.");
        return false;
    }

    // A short sample continues with silence.
    std::vector<float> excerpt(kSearchLength + 1);
    std::copy_n(samples.begin(), std::min(samples.size(), excerpt.size()), excerpt.begin());

    constexpr int kTolerance = 2;
    const int expectedLength = std::min(TruncateToInt(audio_.sampleRate / pitch), kWaveLength);
    // The first crossing lies at most kWaveLength in, so at least kWaveLength + 1 samples remain,
    // which the second search needs as it reads one sample ahead.
    const auto fromCrossing = std::span(excerpt).subspan(static_cast<std::size_t>(FindUpwardCrossing(excerpt, 0)));
    // At 44100 Hz a pitch of 441 Hz foretells 100 samples, so the search starts at index 98 and
    // passes over earlier crossings made by overtones. If none follows, the period is kWaveLength
    // long.
    const int periodLength = FindUpwardCrossing(fromCrossing, std::max(expectedLength - kTolerance, 0));

    period_.Create(1, kWaveLength, audio_.sampleRate, false);
    ResampleLinear(period_.GetChannel(0), fromCrossing.first(static_cast<std::size_t>(periodLength)));
    analysisMessage_ = FormatText("Sample analyzed successfully.\nDetected pitch {0}Hz, length of a period {1} samples",
                                  pitch, periodLength);
    return true;
}
