#pragma once

#include "core/object/YLifetime.h"
#include "core/threads/YLock.h"
#include "core/threads/YPublished.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "plugin/analyzer/analysis/YSpectralAnalyzer.h"
#include "plugin/analyzer/settings/YAnalyzerSettings.h"

#include <atomic>
#include <cstdint>
#include <optional>

/// The analyzer that an effect embeds: the user's settings, and a YSpectralAnalyzer with two channels that follows
/// them.
///
/// The audio thread never reads `settings`, only what ApplySettings() has copied, so call that after every edit.
/// Every function takes the owner's lock unless it says otherwise.
///
/// The audio thread publishes the curves that it measures (see GetCurves()); the editor takes them on its idle, without
/// the lock. The owner feeds the analyzer only while its editor is shown, or while `enableWhenHidden` asks for it.
class YSpectralAnalyzerAdvanced
{
public:
    class YAdvancedSettings;

    enum Channel
    {
        kChannelA, ///< the left, the right or the mix
        kChannelB, ///< the right, in the mode "Left and right"
        kChannelCount
    };

    /// Rebuilding restarts the moving average. It also happens by itself where the running analysis could not go on.
    enum class Rebuild
    {
        IfNeeded,
        Always ///< takes over the channel mode, the processors, the overlap and the average length too
    };

    /// The settings in force.
    struct Applied
    {
        bool enabled = false;
        bool sonogramEnabled = false;
        bool pre = false;
        bool freeze = false;
        bool enableWhenHidden = false;
        YSpectralAnalyzerChannelMode channelMode = YSpectralAnalyzerChannelMode::Mix;
        std::array<bool, BlockProcessor::kKindCount> processors{}; ///< those whose graphs are shown

        bool IsActive() const noexcept { return enabled || sonogramEnabled; }
        bool UsesBothChannels() const noexcept { return channelMode == YSpectralAnalyzerChannelMode::LeftAndRight; }
    };

    /// The curves as the graphs show them: the linear magnitudes of each processor in force, deharmonized and
    /// prefiltered, for the channels in use; those of the others are left as they were.
    struct Curves
    {
        std::array<std::array<std::vector<float>, kChannelCount>, BlockProcessor::kKindCount> spectra;
        Applied applied;                   ///< the settings that they were measured with
        std::uint32_t settingsChanges = 0; ///< GetSettingsChanges() when they were measured
    };

    /// What a product offers of the display.
    struct DisplayOptions
    {
        bool frequencyAxis = true;
        /// The levels go to the right axis; the left one and the vertical range are the owner's, whose graphs
        /// share the display.
        bool secondDecibelAxis = false;
        bool comparisonClipboard = true;
    };

    /// `pointCount` is the number of values in a spectrum.
    explicit YSpectralAnalyzerAdvanced(int pointCount);
    virtual ~YSpectralAnalyzerAdvanced() = default;

    YSpectralAnalyzerAdvanced(const YSpectralAnalyzerAdvanced&) = delete;
    YSpectralAnalyzerAdvanced& operator=(const YSpectralAnalyzerAdvanced&) = delete;

    /// Shares the owner's re-entrant processing lock, which must outlive the analyzer; null goes back to the
    /// analyzer's own, which it has at first. An owner whose lock may change answers it from GetLock() instead.
    void SetLock(YSynchronizer* lock) noexcept { lock_ = lock != nullptr ? lock : &ownLock_; }
    virtual YSynchronizer& GetLock() const noexcept { return *lock_; }

    /// Ends with the analyzer, which goes with its owner: for a window that a host may close it under.
    const YLifetime& GetLifetime() const noexcept { return lifetime_; }

    // Settings

    /// Takes the input's sample rate and rebuilds.
    void Prepare(double sampleRate);

    /// Makes the analysis follow `settings`. Before Prepare() there is none yet. Any thread: it touches no control.
    void ApplySettings(Rebuild rebuild = Rebuild::IfNeeded);

    /// Applies what it has loaded.
    void SerializeSettings(YXMLArchive archive);

    /// Shows the spectrum from ReadSpectrumFromClipboard() as the comparison.
    void SetComparison(YXMLItem& document);

    // Audio

    /// One pointer for each of the effect's channels. Neither function allocates.
    void ProcessInput(std::span<const float* const> inputs, int frames);
    void ProcessSilence(int frames);

    /// Empties the averages and maxima, and publishes them so.
    void Reset();

    /// Configures, resets and silences a further channel along with the analyzer's own, from the next rebuild on.
    /// It gets one kind of processor or all. Its owner feeds it through GetCore() and keeps it alive.
    void AddExtraChannel(YAnalysisChannel& channel, std::optional<BlockProcessor::Kind> kind);

    // Results

    /// The linear magnitudes of one processor, deharmonized as the settings in force say.
    void GetSpectrum(Channel channel, BlockProcessor::Kind kind, std::span<float> points);

    /// Subtracts the prefilter's curve from a spectrum.
    void ApplyPrefilter(std::span<float> points) const;

    // Hold the lock while using these.
    const Applied& GetApplied() const noexcept { return applied_; }
    YSpectralAnalyzer& GetCore() noexcept { return core_; }
    YAnalysisChannel& GetChannel(Channel channel) noexcept { return channels_[channel]; }

    // For the editor, without the lock

    /// What the audio thread publishes, at most kCurvesPerSecond times a second while it measures, and what a reset
    /// or a rebuild leaves; every writer holds the lock. Take the newest with Fetch() on the editor's idle, and read
    /// it with Latest(). One reader.
    YPublished<Curves>& GetCurves() noexcept { return curves_; }

    /// Counts the settings applied so far: graphs and axes follow when it moves. Any thread.
    std::uint32_t GetSettingsChanges() const noexcept { return settingsChanges_.load(std::memory_order_relaxed); }

    /// As often as an editor's timer ticks: more would only be overwritten before it reads them.
    static constexpr double kCurvesPerSecond = 20.0;

    YAnalyzerSettings settings;
    DisplayOptions displayOptions;

private:
    struct ExtraChannel
    {
        YAnalysisChannel* channel;
        std::optional<BlockProcessor::Kind> kind;
    };

    void UpdatePrefilter();
    void ConfigureChannels();
    bool IsMeasuring() const noexcept;
    void FeedMix(std::span<const float* const> inputs, int frames);
    void PublishCurvesEvery(int frames) noexcept;
    void PublishCurves() noexcept;

    YLifetime lifetime_;
    YLock ownLock_;
    YSynchronizer* lock_ = &ownLock_;
    double sampleRate_ = 0.0;
    Applied applied_;
    double deharmonize_ = 0.0;
    std::atomic<std::uint32_t> settingsChanges_ = 0;
    int framesSinceCurves_ = 0; ///< under the lock

    YSpectralAnalyzer core_;
    std::array<YAnalysisChannel, kChannelCount> channels_;
    std::vector<ExtraChannel> extraChannels_;

    YEnvelopeComputer prefilterCurve_;
    std::vector<float> prefilterGains_;
    bool prefilterActive_ = false;

    YPublished<Curves> curves_;
};
