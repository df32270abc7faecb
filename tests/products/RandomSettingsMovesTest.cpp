// A host's move of one parameter under random settings, where a resonance or a feedback loop is set high, against
// instances that held the old value, the new value and three values between from the start: the move plays no louder
// than those settings on its way, and steps no more than they do.

#include "data/module/YModule.h"
#include "host/hosting/Vst3Plugin.h"
#include "products/bandpass/QuorvelTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "products/tremolo/CorvashTraits.h"
#include "products/vibrato/KestlinTraits.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <random>
#include <span>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
constexpr double kTone = 100.0;                 ///< Hz
const double kAmplitude = std::pow(10.0, -0.7); ///< -14 dBFS
/// Where the move comes, in seconds from the start: long after every product has settled on the tone.
constexpr double kMoveSeconds = 20480 / 44100.0;
/// How long the move is heard, in seconds from its block on.
constexpr double kHeardSeconds = 8192 / 44100.0;
/// How many settings between the two ends are held from the start, evenly apart.
constexpr int kWaySteps = 4;
/// How much louder than the loudest setting on the way a move may play: no more than two instances held at one setting
/// differ by where the tone falls against their sweep.
constexpr double kLouderLeeway = 1.02;
/// How much more than the settings on the way a move may step.
constexpr double kStepLeeway = 1.2;
constexpr double kSilence = 1e-4;

/// One case as a host meets it: settings drawn from a seed, one parameter moved by 0.4 at a block edge.
struct Case
{
    const YProductTraits* product;
    host::Format format;
    int blockSize;
    unsigned seed; ///< 0 for the defaults
    int parameter;
    double to = -1.0; ///< in the host's 0..1; below 0 the move of 0.4 away from the nearer end
    double rate = 44100.0;
};

void PrintTo(const Case& moved, std::ostream* out)
{
    *out << moved.product->name << (moved.format == host::Format::Vst3 ? " VST 3" : " VST 2.4") << " in "
         << moved.blockSize << "-frame blocks at " << moved.rate << " Hz, seed " << moved.seed << ", parameter "
         << moved.parameter;
}

std::vector<double> DrawSettings(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> values(count);
    for (double& value : values)
        value = uniform(random);
    return values;
}

struct Measure
{
    double peak = 0.0;
    double step = 0.0;
};

Measure Take(const host::Channels& played, int first, int last)
{
    Measure measure;
    for (const std::vector<float>& channel : played)
    {
        for (int i = first; i < last; ++i)
        {
            measure.peak = std::max(measure.peak, std::abs(static_cast<double>(channel[i])));
            if (i > first)
                measure.step = std::max(measure.step, std::abs(static_cast<double>(channel[i]) - channel[i - 1]));
        }
    }
    return measure;
}

/// `before` faded into `after` from frame `start` on, straight over `frames`.
host::Channels Fade(const host::Channels& before, const host::Channels& after, int start, int frames)
{
    host::Channels faded = before;
    for (std::size_t channel = 0; channel < faded.size(); ++channel)
    {
        for (std::size_t i = static_cast<std::size_t>(start); i < faded[channel].size(); ++i)
        {
            const double share = std::min(1.0, static_cast<double>(i - start + 1) / frames);
            faded[channel][i] =
                static_cast<float>(before[channel][i] + share * (after[channel][i] - before[channel][i]));
        }
    }
    return faded;
}

class RandomSettingsMoves : public testing::TestWithParam<Case>
{
protected:
    RandomSettingsMoves() { RegisterResourceBlob(GetLibraryResources()); }
    ~RandomSettingsMoves() override { RegisterResourceBlob({}); }

    /// An instance at the drawn settings, with the moved parameter at `value` when that is not below 0.
    std::unique_ptr<host::HostedPlugin> Start(HostedProduct& product, const std::vector<double>& settings, double value)
    {
        std::unique_ptr<host::HostedPlugin> hosted = product.Create(GetParam().format);
        hosted->transport.playing = false;
        hosted->Start(GetParam().rate, GetParam().blockSize);
        for (int id = 0; id < static_cast<int>(settings.size()); ++id)
            hosted->SetParameter(id, settings[id]);
        if (value >= 0.0)
            hosted->SetParameter(GetParam().parameter, value);
        return hosted;
    }

    /// Plays blocks [`from`, `to`) of the tone onto the end of `played`.
    void Play(host::HostedPlugin& hosted, int from, int to, host::Channels& played) const
    {
        const int block = GetParam().blockSize;
        played.resize(hosted.GetOutputCount());
        for (int at = from; at < to; ++at)
        {
            host::Channels input(tone_.size());
            for (std::size_t channel = 0; channel < tone_.size(); ++channel)
                input[channel].assign(tone_[channel].begin() + at * block, tone_[channel].begin() + (at + 1) * block);
            const host::Channels output = host::Render(hosted, input, block);
            for (std::size_t channel = 0; channel < output.size(); ++channel)
                played[channel].insert(played[channel].end(), output[channel].begin(), output[channel].end());
        }
    }

    void MakeTone(int inputs, int frames)
    {
        std::vector<float> one(frames);
        for (int i = 0; i < frames; ++i)
            one[i] = static_cast<float>(kAmplitude * std::sin(2.0 * std::numbers::pi * kTone * i / GetParam().rate));
        tone_.assign(std::max(inputs, 1), one);
    }

    host::Channels tone_;
};

TEST_P(RandomSettingsMoves, PlayNoLouderAndStepNoMoreThanTheSettingsOnTheirWay)
{
    const Case moved = GetParam();
    HostedProduct product(*moved.product);
    const int moveBlock = static_cast<int>(kMoveSeconds * moved.rate) / moved.blockSize;
    const int blocks = moveBlock + std::max(4, static_cast<int>(kHeardSeconds * moved.rate) / moved.blockSize);
    const std::unique_ptr<host::HostedPlugin> fresh = product.Create(moved.format);
    const std::vector<double> settings =
        moved.seed == 0 ? std::vector<double>() : DrawSettings(fresh->GetParameterCount(), 300 + moved.seed);
    const double from = moved.seed == 0 ? fresh->GetParameter(moved.parameter) : settings[moved.parameter];
    const double to = moved.to >= 0.0 ? moved.to : (from < 0.5 ? from + 0.4 : from - 0.4);

    Measure loudestOnTheWay;
    std::array<host::Channels, 2> ends;
    for (int k = 0; k <= kWaySteps; ++k)
    {
        std::unique_ptr<host::HostedPlugin> held = Start(product, settings, from + (to - from) * k / kWaySteps);
        if (tone_.empty())
            MakeTone(held->GetInputCount(), blocks * moved.blockSize);
        host::Channels played;
        Play(*held, 0, blocks, played);
        const Measure measure = Take(played, moveBlock * moved.blockSize - 1, blocks * moved.blockSize);
        loudestOnTheWay.peak = std::max(loudestOnTheWay.peak, measure.peak);
        loudestOnTheWay.step = std::max(loudestOnTheWay.step, measure.step);
        if (k == 0 || k == kWaySteps)
            ends[k == 0 ? 0 : 1] = std::move(played);
    }
    // A move may step as much as a straight fade between the two ends over the host's block does: a glide across a
    // short block that changes the sound much cannot step less.
    const double stepBound =
        std::max(loudestOnTheWay.step, Take(Fade(ends[0], ends[1], moveBlock * moved.blockSize, moved.blockSize),
                                            moveBlock * moved.blockSize - 1, blocks * moved.blockSize)
                                           .step);

    std::unique_ptr<host::HostedPlugin> mover = Start(product, settings, -1.0);
    host::Channels played;
    Play(*mover, 0, moveBlock, played);
    if (moved.format == host::Format::Vst3)
        static_cast<host::Vst3Plugin&>(*mover).AddPoint(static_cast<Vst3::ParamID>(moved.parameter), to, 0);
    else
        mover->SetParameter(moved.parameter, to);
    Play(*mover, moveBlock, blocks, played);
    const Measure heard = Take(played, moveBlock * moved.blockSize - 1, blocks * moved.blockSize);

    EXPECT_LE(heard.peak, loudestOnTheWay.peak * kLouderLeeway + kSilence) << "against " << loudestOnTheWay.peak;
    EXPECT_LE(heard.step, stepBound * kStepLeeway + kSilence) << "against " << stepBound;
}

/// Where these settings set a feedback or a resonance high, or many stages: the flanger at 96.6 % feedback over a range
/// of 7.3 ms, its channels' phase difference and its synchronised length moved; the phaser's stages raised from 3 to
/// 43. And the flanger's saturation brought in under the defaults, whose even harmonics carry an offset.
const Case kCases[] = {
    {&kSperrowTraits, host::Format::Vst2, 512, 1, 5},       {&kSperrowTraits, host::Format::Vst2, 4096, 1, 5},
    {&kSperrowTraits, host::Format::Vst2, 512, 1, 13},      {&kYelvaroTraits, host::Format::Vst3, 512, 6, 5},
    {&kSperrowTraits, host::Format::Vst2, 512, 0, 11, 0.4}, {&kSperrowTraits, host::Format::Vst2, 512, 0, 11, 0.7},
};

/// The band-pass where a steep or sharp filter leaps far within a block: a high-pass of 84 dB an octave at Q 2.66 from
/// 2,479 Hz to 156 Hz above the tone, a low-pass of 108 dB an octave at Q 46 from 77 Hz to 1,225 Hz across it, a
/// high-pass's Q from 0.057 to 5.9 and that low-pass's from 46 to 3.2; and a high-pass that leaps under a low-pass that
/// resonates, at 79 Hz beside the tone and at 14.3 kHz.
const Case kBandPassCases[] = {
    {&kQuorvelTraits, host::Format::Vst2, 512, 4, 1},
    {&kQuorvelTraits, host::Format::Vst3, 32, 4, 1},
    {&kQuorvelTraits, host::Format::Vst2, 4096, 7, 5},
    {&kQuorvelTraits, host::Format::Vst3, 32, 7, 5},
    {&kQuorvelTraits, host::Format::Vst3, 32, 10, 2},
    {&kQuorvelTraits, host::Format::Vst3, 32, 7, 6},
    {&kQuorvelTraits, host::Format::Vst2, 512, 4, 1, -1.0, 96000.0},
    {&kQuorvelTraits, host::Format::Vst2, 512, 7, 1},
    {&kQuorvelTraits, host::Format::Vst3, 32, 7, 1},
    {&kQuorvelTraits, host::Format::Vst3, 32, 10, 2, -1.0, 96000.0},
};

INSTANTIATE_TEST_SUITE_P(HighFeedback, RandomSettingsMoves, testing::ValuesIn(kCases));

/// Small host's blocks, and fast rates, over which a glide is short: the flanger's pre-delay 7.8 -> 16 ms and
/// 19 -> 11 ms at 96.6 % and 88 % feedback, which rang its loop; its depth across 100 %, where the dry gain starts to
/// move as the wet one stops; its jet's phase and its channels' phase difference under the jet, which swept the jet's
/// gain through the shape; its low-pass 184 Hz -> 2.9 kHz, 1.6 kHz -> 101 Hz and 106 Hz -> 1.7 kHz, which moved the
/// flanging signal's delay faster than it plays.
const Case kShortGlides[] = {
    {&kSperrowTraits, host::Format::Vst3, 32, 1, 6},
    {&kSperrowTraits, host::Format::Vst3, 32, 12, 6},
    {&kSperrowTraits, host::Format::Vst2, 512, 1, 6, -1.0, 96000.0},
    {&kSperrowTraits, host::Format::Vst3, 32, 9, 1},
    {&kSperrowTraits, host::Format::Vst3, 32, 10, 10},
    {&kSperrowTraits, host::Format::Vst3, 32, 10, 5},
    {&kSperrowTraits, host::Format::Vst3, 32, 11, 8},
    {&kSperrowTraits, host::Format::Vst3, 32, 6, 8},
    {&kSperrowTraits, host::Format::Vst2, 512, 8, 8, -1.0, 96000.0},
};

INSTANTIATE_TEST_SUITE_P(ShortGlides, RandomSettingsMoves, testing::ValuesIn(kShortGlides));
INSTANTIATE_TEST_SUITE_P(FarLeaps, RandomSettingsMoves, testing::ValuesIn(kBandPassCases));

/// The wave shaper where its curve makes a large offset and its DC blocker is on (seeds 4, 8 and 10), without and with
/// its automatic gain control (8), and where only the control is on (3): its gains, its mix and its curve moved, and at
/// 96 kHz.
const Case kShaperCases[] = {
    {&kOndrevelTraits, host::Format::Vst2, 512, 10, 2},
    {&kOndrevelTraits, host::Format::Vst3, 32, 10, 2},
    {&kOndrevelTraits, host::Format::Vst2, 512, 10, 0},
    {&kOndrevelTraits, host::Format::Vst3, 32, 10, 0},
    {&kOndrevelTraits, host::Format::Vst2, 512, 10, 5},
    {&kOndrevelTraits, host::Format::Vst3, 32, 10, 6},
    {&kOndrevelTraits, host::Format::Vst2, 512, 4, 2},
    {&kOndrevelTraits, host::Format::Vst2, 512, 8, 9},
    {&kOndrevelTraits, host::Format::Vst3, 32, 8, 9},
    {&kOndrevelTraits, host::Format::Vst2, 4096, 8, 9},
    {&kOndrevelTraits, host::Format::Vst3, 32, 8, 1},
    {&kOndrevelTraits, host::Format::Vst2, 512, 8, 1},
    {&kOndrevelTraits, host::Format::Vst3, 32, 3, 2},
    {&kOndrevelTraits, host::Format::Vst2, 512, 3, 2},
    {&kOndrevelTraits, host::Format::Vst2, 512, 8, 9, -1.0, 96000.0},
    {&kOndrevelTraits, host::Format::Vst3, 32, 8, 1, -1.0, 96000.0},
    {&kOndrevelTraits, host::Format::Vst3, 32, 8, 9, -1.0, 96000.0},
};

INSTANTIATE_TEST_SUITE_P(Shaper, RandomSettingsMoves, testing::ValuesIn(kShaperCases));

/// The equalizer under settings whose high-pass and notch near 700 Hz cut the tone while they lift what rings above it:
/// a resonant low-pass, a high-pass, a shelf and the depth moved in front of them, at 96 kHz too; a notch and a
/// band of Q 5 swept across the tone.
const Case kEqualizerCases[] = {
    {&kTolvanetTraits, host::Format::Vst2, 512, 11, 4},
    {&kTolvanetTraits, host::Format::Vst3, 32, 11, 4},
    {&kTolvanetTraits, host::Format::Vst3, 32, 11, 0},
    {&kTolvanetTraits, host::Format::Vst3, 32, 11, 18},
    {&kTolvanetTraits, host::Format::Vst3, 32, 11, 6},
    {&kTolvanetTraits, host::Format::Vst2, 4096, 6, 11},
    {&kTolvanetTraits, host::Format::Vst3, 512, 8, 25},
    {&kTolvanetTraits, host::Format::Vst3, 32, 9, 11},
    {&kTolvanetTraits, host::Format::Vst2, 4096, 11, 32},
    {&kTolvanetTraits, host::Format::Vst2, 512, 11, 0},
    {&kTolvanetTraits, host::Format::Vst2, 512, 11, 4, -1.0, 96000.0},
    {&kTolvanetTraits, host::Format::Vst2, 512, 11, 18, -1.0, 96000.0},
    {&kTolvanetTraits, host::Format::Vst2, 512, 8, 25, -1.0, 96000.0},
};

INSTANTIATE_TEST_SUITE_P(Equalizer, RandomSettingsMoves, testing::ValuesIn(kEqualizerCases));

/// Where a phase offset moves by 144 degrees (0.4 of its range) or 288 (0.4 of a range of two cycles): the vibrato's
/// channels' phase difference and its tremolo's phase, the tremolo's and the phaser's phase difference and the ring
/// modulator's first oscillator's phase, in the host's shortest blocks and its longest, and the vibrato's at 96 kHz.
const Case kPhaseCases[] = {
    {&kKestlinTraits, host::Format::Vst3, 32, 4, 2},
    {&kKestlinTraits, host::Format::Vst2, 4096, 2, 2},
    {&kKestlinTraits, host::Format::Vst3, 32, 11, 4},
    {&kCorvashTraits, host::Format::Vst3, 32, 7, 2},
    {&kCorvashTraits, host::Format::Vst2, 4096, 7, 2},
    {&kYelvaroTraits, host::Format::Vst3, 32, 5, 6},
    {&kYelvaroTraits, host::Format::Vst2, 4096, 8, 6},
    {&kTassebryTraits, host::Format::Vst3, 32, 5, 4},
    {&kKestlinTraits, host::Format::Vst2, 512, 10, 2, -1.0, 96000.0},
    {&kKestlinTraits, host::Format::Vst3, 4096, 4, 2, -1.0, 96000.0},
    // A host's block that the plug-in plays in two pieces, across which one fade runs.
    {&kKestlinTraits, host::Format::Vst3, 512, 4, 2},
    {&kYelvaroTraits, host::Format::Vst3, 512, 5, 6},
};

INSTANTIATE_TEST_SUITE_P(PhaseOffsets, RandomSettingsMoves, testing::ValuesIn(kPhaseCases));
} // namespace
