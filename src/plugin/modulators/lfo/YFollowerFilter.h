#pragma once

#include "dsp/filters/iir/AllPassNetwork.h"
#include "plugin/equalizer/YEqualizerProcessor.h"
#include "plugin/modulators/lfo/YLFOInput.h"

class YXMLArchive;

/// Which stages shape the signal that a follower listens to. Frequencies are in Hz.
struct SideChainSettings
{
    static constexpr double kLowestFrequency = 20.0;
    static constexpr double kHighestFrequency = 20000.0;
    static constexpr double kLowestQ = 0.05;
    static constexpr double kHighestQ = 10.0;

    bool bandEnabled = false;
    double minFrequency = kLowestFrequency;  ///< of the high-pass, which is off at this end
    double maxFrequency = kHighestFrequency; ///< of the low-pass, likewise
    double lowPassQ = 0.707;
    double highPassQ = 0.5;

    bool psychoAcousticPrefiltering = false; ///< weights the spectrum as the ear does
    bool threePhaseFiltering = false;        ///< follows the signal's magnitude, without the ripple of its wave
    bool equalizerEnabled = false;

    /// A missing attribute leaves its setting as it is.
    void Serialize(YXMLArchive archive);
};

/// The filters in front of a follower, in this order: prefilter, low-pass, high-pass, equalizer and magnitude.
/// The processing lock guards it.
class YFollowerFilter
{
public:
    /// Call DesignBand() after changing one of the first five.
    SideChainSettings settings;
    YEqualizerProcessor equalizer;

    /// Designs every stage, starts from silence and allocates all that processing needs.
    void Prepare(double sampleRate);

    void DesignBand();

    /// Starts from silence.
    void ClearMemory() noexcept;

    bool IsActive() const noexcept;

    /// Filters at most YLFOInput::kPieceLength samples of one channel. The two blocks may be the same.
    void Process(int channel, std::span<const float> input, std::span<float> output);

    /// The settings, and the equalizer as the sub-item "SideChainEq".
    void Serialize(YXMLArchive archive);

private:
    struct Channel
    {
        YIIRFilterStates<4> prefilter;
        YIIRFilterState lowPass;
        YIIRFilterState highPass;
        YEqualizerProcessor::ChannelState equalizer;
        HilbertChannelState quadrature;
    };

    void ReplaceByMagnitude(Channel& channel, std::span<float> samples);

    double sampleRate_ = 0.0;
    bool lowPassActive_ = false;
    bool highPassActive_ = false;
    YIIRFilterSet<4> prefilter_;
    YAudioFilters::Filter<double> lowPass_;
    YAudioFilters::Filter<double> highPass_;
    YAllPassNetwork quadrature_;
    std::array<Channel, kMaxChannelsPerGroup> channels_;
    YLFOInput::Piece leading_{};
};
