#pragma once

#include "dsp/filters/iir/Cascade.h"
#include "plugin/analyzer/analysis/BlockProcessor.h"

#include <array>
#include <memory>
#include <vector>

/// What a YSpectralAnalyzer remembers of one signal. The lock of the analyzer's owner guards it.
class YAnalysisChannel
{
public:
    /// Super resolution analyses the signal five times, each time at half the sample rate of the level before.
    static constexpr int kLevelCount = 5;

    struct Configuration
    {
        double averagingTime = 0.0; ///< seconds
        /// The longest averaging time that a later configuration may ask for, in seconds, for which room is made now.
        double longestAveragingTime = 0.0;
        double overlap = 0.0; ///< the share of a block that the next one repeats, below 1
        bool superResolution = false;
        std::array<bool, BlockProcessor::kKindCount> processors{};
    };

    /// Hears of every block at the full rate. It and its channels may be destroyed in either order, under the lock.
    class Listener
    {
    public:
        Listener() = default;
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        virtual ~Listener();

        /// On the audio thread, with the lock held. It may ask the analyzer for spectra.
        virtual void OnNewBlock(YAnalysisChannel& channel) = 0;

    private:
        friend YAnalysisChannel;

        std::vector<YAnalysisChannel*> sources_;
    };

    YAnalysisChannel() = default;
    YAnalysisChannel(const YAnalysisChannel&) = delete;
    YAnalysisChannel& operator=(const YAnalysisChannel&) = delete;
    ~YAnalysisChannel();

    void AddListener(Listener& listener);
    void RemoveListener(Listener& listener) noexcept;

    /// Empties the block processors.
    void Reset() noexcept;

private:
    friend class YSpectralAnalyzer;

    using FilterStates = YIIRFilterStates<4>;

    struct Level
    {
        std::vector<float> block;
        int fill = 0;
        FilterStates halfBand;
        std::vector<float> lowPassed; ///< one hop on its way to the next level
        std::array<std::unique_ptr<BlockProcessor>, BlockProcessor::kKindCount> processors;
    };

    std::span<Level> LevelsInUse() noexcept { return std::span(levels_).first(superResolution_ ? kLevelCount : 1); }

    std::array<Level, kLevelCount> levels_;
    int fftSize_ = 0; ///< that it was configured for
    int keptSamples_ = 0;
    bool superResolution_ = false;
    FilterStates antiAlias_;
    int decimationPhase_ = 0; ///< input samples to pass over before the next one that is kept
    std::vector<Listener*> listeners_;
};
