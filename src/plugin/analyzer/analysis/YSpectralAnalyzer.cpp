/*
 * Turns samples into frames of logarithmic magnitudes and reads spectra back from the processors
 * that collect them. FeedChannel() decimates high sample rates, Append() fills blocks, and
 * ProcessBlock() measures each full one for the processors of its level; with super resolution it
 * also hands the new samples on at half the rate. GetSpectrum() maps one processor's result to the
 * display, or blends those of all levels. Feeding and reading overwrite the same work space, so
 * nothing in it lasts from one call to the next. Prepare() comes before ConfigureChannel(), and
 * that before any feeding.
 */
#include "plugin/analyzer/analysis/YSpectralAnalyzer.h"

#include "core/math/Limit.h"
#include "core/math/Rounding.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/VecMath.h"
#include "dsp/primitives/Vector.h"
#include "plugin/analyzer/analysis/SpectrumFilters.h"

#include <bit>
#include <cmath>

namespace
{
constexpr double kHighestUndecimatedRate = 100000.0;
constexpr double kLowestDecimatedRate = 50000.0;
constexpr double kAntiAliasFrequency = 24900.0;
constexpr double kShortestWindowSeconds = 0.02;

/// Keeps an infinite sample from staying in the averages for good.
constexpr float kMagnitudeCeiling = 1e30f;

int GetDecimation(double sampleRate)
{
    if (sampleRate <= kHighestUndecimatedRate)
        return 1;
    // A power of two that leaves at least 50 kHz: 192 kHz gives 3.84, cut to 3 and then to 2, so
    // the analysis runs at 96 kHz.
    return static_cast<int>(std::bit_floor(static_cast<unsigned>(TruncateToInt(sampleRate / kLowestDecimatedRate))));
}

/// Low-passes `input` into `output`, keeps every `factor`-th sample from the one at `phase` on, and moves `phase` on
/// to the next input. Returns the samples that were kept.
std::span<const float> Decimate(const YBiquadCascadeF32& lowPass, YIIRFilterStates<4>& states, int factor, int& phase,
                                std::span<const float> input, std::span<float> output)
{
    // The input must not be empty, since the last output sample is read below.
    const auto length = static_cast<int>(input.size());
    YAudioFilters::ProcessCascade(lowPass, states, input, output.first(length));
    // A sample that is not finite would stay in the recursive filter's states; the reset lets the
    // next call start afresh.
    if (!std::isfinite(output[length - 1]))
        states.Reset();

    // The output is compacted in place, which works because `kept` never runs ahead of `phase`.
    // With factor 2, phase 1 and 5 samples, samples 1 and 3 are kept and the phase goes from 5 to
    // 0 for the next input.
    int kept = 0;
    for (; phase < length; phase += factor)
        output[kept++] = output[phase];
    phase -= length;
    return output.first(kept);
}

void TakeLogarithms(std::span<float> magnitudes) noexcept
{
    const auto count = static_cast<int>(magnitudes.size());
    ClampFloats(magnitudes.data(), count, kMagnitudeFloor, kMagnitudeCeiling);
    VecLnF32(magnitudes.data(), magnitudes.data(), count);
}

void TakeExponentials(std::span<float> logarithms) noexcept
{
    VecExpF32(logarithms.data(), logarithms.data(), static_cast<int>(logarithms.size()));
}

void FadeIn(std::span<float> values) noexcept
{
    ScaleWithRamp(values, values, 0.0f, 1.0f / static_cast<float>(values.size()));
}

// Mirrors FadeIn(): over the same points the two gains add up to 1.
void FadeOut(std::span<float> values) noexcept
{
    ScaleWithRamp(values, values, 1.0f, -1.0f / static_cast<float>(values.size()));
}

/// A level of super resolution covers two fifths of the display: it fades in over the one below its own.
constexpr int GetOwnFifth(int level) noexcept
{
    // Level 0 has the top fifth, number 4. Level 4 has the bottom one, where its low sample rate
    // sets the bins closest together.
    return YAnalysisChannel::kLevelCount - 1 - level;
}
} // namespace

YSpectralAnalyzer::YSpectralAnalyzer(int pointCount) : levelPoints_(pointCount)
{
    // At a quarter of the sample rate, whatever that is.
    YAudioFilters::DesignLowPassCascade(halfBand_, 1.0, 4.0);
}

void YSpectralAnalyzer::Prepare(const Format& format)
{
    frame_.resize(format.fftSize);
    magnitudes_.resize(format.fftSize / 2);
    transform_.SetSize(format.fftSize);
    format_ = format;
    // The effective sample rate depends on this and on the format, so both are set before the
    // window and the grids are prepared.
    decimation_ = GetDecimation(format.sampleRate);
    if (decimation_ > 1)
        YAudioFilters::DesignLowPassCascade(antiAlias_, kAntiAliasFrequency, format.sampleRate);
    PrepareWindow();
    PrepareGrids();
}

void YSpectralAnalyzer::PrepareWindow()
{
    const int shortest = std::min(format_.fftSize, TruncateToInt(GetEffectiveSampleRate() * kShortestWindowSeconds));
    const double root = 1.0 - LimitTo(format_.timeResolution, 0.0, 1.0);
    // Squaring makes the length drop quickly at first: at 48 kHz with 4096 bins of input and a
    // resolution of 0.5, it is 960 + 3136 * 0.25 = 1744 samples.
    const int length = shortest + TruncateToInt((format_.fftSize - shortest) * (root * root));
    if (length != window_.GetLength() || format_.windowType != window_.GetType())
        window_.Create(length, format_.windowType);
}

void YSpectralAnalyzer::PrepareGrids()
{
    const double sampleRate = GetEffectiveSampleRate();
    grid_.SetAnalysis(format_.fftSize, sampleRate, kLowestFrequency, kHighestFrequency, GetPointCount());
    for (int level = 0; level < kLevelCount; ++level)
    {
        // The same points as BlendLevels() fills for this level. Level 4 has no fifth below its
        // own, so its range starts at point 0.
        const int first = GetBoundary(GetOwnFifth(level) - 1);
        const int last = GetBoundary(GetOwnFifth(level) + 1);
        levelGrids_[level].SetAnalysis(format_.fftSize, std::ldexp(sampleRate, -level), GetFrequencies()[first],
                                       GetFrequencies()[last], last - first + 1);
    }
}

int YSpectralAnalyzer::GetBoundary(int fifth) const noexcept
{
    // With 100 points the boundaries are 0, 19, 39, 59, 79 and 99. Fifth -1 gives 0 as well.
    return std::max(fifth * GetPointCount() / kLevelCount - 1, 0);
}

void YSpectralAnalyzer::ConfigureChannel(YAnalysisChannel& channel,
                                         const YAnalysisChannel::Configuration& configuration)
{
    // Whole hops of this many samples keep the decimation between the levels in step.
    constexpr int kHopUnit = 4;

    const int fftSize = format_.fftSize;
    channel.fftSize_ = 0;
    channel.superResolution_ = configuration.superResolution;
    // An overlap of 0.75 keeps 3072 of 4096 samples. The limit and the rounding leave a hop of at
    // least one unit, so every block makes progress.
    channel.keptSamples_ =
        LimitTo(TruncateToInt(fftSize * configuration.overlap), 0, fftSize - 1) / kHopUnit * kHopUnit;
    channel.antiAlias_.Prepare(antiAlias_);
    channel.decimationPhase_ = 0;

    const int hop = fftSize - channel.keptSamples_;
    double blocksPerSecond = GetEffectiveSampleRate() / hop;
    for (YAnalysisChannel::Level& level : channel.LevelsInUse())
    {
        level.block.resize(fftSize);
        level.fill = 0;
        if (configuration.superResolution)
        {
            level.halfBand.Prepare(halfBand_);
            level.lowPassed.resize(hop);
        }

        // At 48 kHz and a hop of 1024 there are 46.9 blocks a second, so 0.1 seconds are 4 frames.
        // Each further level has half as many blocks, and at the lowest the result would be 0
        // without the minimum of 1.
        const int averagedFrames = std::max(TruncateToInt(blocksPerSecond * configuration.averagingTime), 1);
        const int longestAveragedFrames = TruncateToInt(blocksPerSecond * configuration.longestAveragingTime);
        for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
        {
            std::unique_ptr<BlockProcessor>& processor = level.processors[kind];
            if (!configuration.processors[kind])
            {
                processor.reset();
                continue;
            }
            // An existing processor is configured again rather than replaced, so that what it has
            // gathered is not thrown away here.
            if (!processor)
                processor = BlockProcessor::Create(static_cast<BlockProcessor::Kind>(kind));
            processor->Configure({fftSize / 2, averagedFrames, blocksPerSecond, longestAveragedFrames});
        }
        blocksPerSecond /= 2.0;
    }
    for (YAnalysisChannel::Level& unused : std::span(channel.levels_).subspan(channel.LevelsInUse().size()))
        unused = {};

    // Only now, so that a channel whose memory could not be had is never fed.
    channel.fftSize_ = fftSize;
}

bool YSpectralAnalyzer::Fits(const YAnalysisChannel& channel) const noexcept
{
    // Append() relies on this: it copies into blocks of the channel's size, but calls
    // ProcessBlock() when the fill reaches the format's.
    return IsPrepared() && channel.fftSize_ == format_.fftSize;
}

void YSpectralAnalyzer::FeedChannel(YAnalysisChannel& channel, std::span<const float> samples)
{
    if (!Fits(channel))
        return;
    if (decimation_ == 1)
        return Append(channel, 0, samples);

    std::array<float, kChunkSize> work;
    while (!samples.empty())
    {
        const auto chunk = samples.first(std::min(samples.size(), work.size()));
        // The filter states and the phase live in the channel, so the result does not depend on
        // where the input is cut.
        Append(channel, 0,
               Decimate(antiAlias_, channel.antiAlias_, decimation_, channel.decimationPhase_, chunk, work));
        samples = samples.subspan(chunk.size());
    }
}

void YSpectralAnalyzer::FeedSilence(YAnalysisChannel& channel, int frames)
{
    // Silence takes the same way as sound, so it completes blocks and moves the decimation on.
    // 1000 frames are fed as 512 and 488.
    static constexpr std::array<float, kChunkSize> kZeros{};
    for (; frames > 0; frames -= kChunkSize)
        FeedChannel(channel, std::span(kZeros).first(std::min(frames, kChunkSize)));
}

void YSpectralAnalyzer::Append(YAnalysisChannel& channel, int levelIndex, std::span<const float> samples)
{
    YAnalysisChannel::Level& level = channel.levels_[levelIndex];
    while (!samples.empty())
    {
        // There is always room for at least one sample, because ProcessBlock() sets the fill back
        // to the kept samples, which are fewer than a block.
        const std::size_t count = std::min(samples.size(), level.block.size() - level.fill);
        std::ranges::copy(samples.first(count), level.block.begin() + level.fill);
        samples = samples.subspan(count);
        level.fill += static_cast<int>(count);
        if (level.fill == format_.fftSize)
            ProcessBlock(channel, levelIndex);
    }
}

void YSpectralAnalyzer::ProcessBlock(YAnalysisChannel& channel, int levelIndex)
{
    YAnalysisChannel::Level& level = channel.levels_[levelIndex];
    // The lower levels go first. Append() may complete a block there, which overwrites the frame
    // and the magnitudes, so this level must not have measured its own yet. It also brings them up
    // to date before the listeners are called.
    if (channel.superResolution_ && levelIndex + 1 < kLevelCount)
    {
        // Passing on the kept samples as well would repeat them at the next level.
        const auto fresh = std::span(level.block).subspan(channel.keptSamples_);
        int phase = 0;
        Append(channel, levelIndex + 1, Decimate(halfBand_, level.halfBand, 2, phase, fresh, level.lowPassed));
    }

    MeasureLogMagnitudes(level.block);
    for (const auto& processor : level.processors)
    {
        if (processor)
            processor->AddFrame(magnitudes_);
    }

    std::shift_left(level.block.begin(), level.block.end(), format_.fftSize - channel.keptSamples_);
    level.fill = channel.keptSamples_;
    if (levelIndex == 0)
    {
        // By now the processors have taken the magnitudes, so a listener may ask for a spectrum,
        // which overwrites them. It must not add or remove listeners here, as that would change
        // the list under the loop.
        for (YAnalysisChannel::Listener* listener : channel.listeners_)
            listener->OnNewBlock(channel);
    }
}

void YSpectralAnalyzer::MeasureLogMagnitudes(std::span<const float> block) noexcept
{
    const auto binCount = static_cast<int>(magnitudes_.size());
    const int length = window_.GetLength();
    // A window shorter than the FFT covers the start of the block and the rest is zeroed, so the
    // number of bins stays the same.
    window_.Apply(block.first(length), std::span(frame_).first(length));
    std::fill(frame_.begin() + length, frame_.end(), 0.0f);
    transform_.Forward(frame_);

    // The value at half the sample rate is packed where bin 0 would have its imaginary part.
    frame_[1] = 0.0f;
    VecMagnitudeC32(frame_.data(), magnitudes_.data(), binCount);
    // Dividing by the window's sum makes the level of a sine independent of the window's length
    // and type.
    VecMulConstF32InPlace(1.0f / window_.GetSum(), magnitudes_.data(), binCount);
    IsolatePeaks(magnitudes_, format_.peakDetection, format_.peakDetectionThreshold);
    TakeLogarithms(magnitudes_);
}

void YSpectralAnalyzer::GetSpectrum(const YAnalysisChannel& channel, std::span<float> points, BlockProcessor::Kind kind,
                                    double deharmonize) noexcept
{
    std::ranges::fill(points, 0.0f);
    // Level 0 can answer for all, since ConfigureChannel() gives every level in use the same
    // kinds.
    const BlockProcessor* const processor = channel.levels_[0].processors[kind].get();
    if (!Fits(channel) || processor == nullptr)
        return;
    if (channel.superResolution_)
        return BlendLevels(channel, points, kind, deharmonize);

    FetchMagnitudes(*processor, deharmonize);
    grid_.Interpolate(magnitudes_, points);
}

void YSpectralAnalyzer::FetchMagnitudes(const BlockProcessor& processor, double deharmonize) noexcept
{
    processor.GetResult(magnitudes_);
    TakeExponentials(magnitudes_);
    // The frame is free to serve as work space here, as its content is not needed once a block has
    // been measured.
    Deharmonize(magnitudes_, deharmonize, std::span(frame_).first(magnitudes_.size()));
}

void YSpectralAnalyzer::BlendLevels(const YAnalysisChannel& channel, std::span<float> points, BlockProcessor::Kind kind,
                                    double deharmonize) noexcept
{
    const auto fifths = [this](int first, int last) {
        return std::span(levelPoints_).subspan(GetBoundary(first), GetBoundary(last + 1) - GetBoundary(first) + 1);
    };

    // Neighbouring levels fade over the same fifth, so each point is a weighted geometric mean of two.
    for (int level = 0; level < kLevelCount; ++level)
    {
        const int own = GetOwnFifth(level);
        // The number of points has to match the level's grid: with 100 points, level 0 covers
        // points 59 to 99, which are 41.
        const std::span<float> covered = fifths(own - 1, own);
        FetchMagnitudes(*channel.levels_[level].processors[kind], deharmonize);
        levelGrids_[level].Interpolate(magnitudes_, covered);
        TakeLogarithms(covered);
        // The bottom level has nothing below to fade from and the top level nothing above to fade
        // to, so they keep their full weight at the ends of the display.
        if (own > 0)
            FadeIn(fifths(own - 1, own - 1));
        if (level > 0)
            FadeOut(fifths(own, own));
        VecAddF32InPlace(covered.data(), &points[GetBoundary(own - 1)], static_cast<int>(covered.size()));
    }
    // The sums started from the zeros that GetSpectrum() wrote. At equal weights, magnitudes of
    // 0.1 and 0.4 blend to 0.2.
    TakeExponentials(points);
    // Exponentials are never exactly silent, so points beyond half the sample rate are zeroed
    // again, as without super resolution.
    std::ranges::fill(points.subspan(grid_.GetMeasurableCount()), 0.0f);
}
