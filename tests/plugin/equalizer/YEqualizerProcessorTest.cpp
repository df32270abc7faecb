#include "plugin/equalizer/YEqualizerProcessor.h"

#include "dsp/filters/iir/FilterResponse.h"

#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using testing::DoubleNear;
using testing::Pointwise;
using YAudioFilters::FilterType;
using YAudioFilters::GetMagnitudeResponse;

namespace
{
constexpr double kRate = 44100.0;

class EqualizerProcessor : public testing::Test
{
protected:
    EqualizerProcessor() { equalizer.SetSampleRate(kRate); }

    sound::Signal Process(const sound::Signal& input)
    {
        equalizer.UpdateFilters();
        equalizer.PrepareChannel(state);
        sound::Signal output(input.size());
        equalizer.ProcessChannel(state, input, output);
        return output;
    }

    double LevelAt(double frequency) { return sound::ResponseLevel(Process(sound::Impulse(16384)), frequency, kRate); }

    std::vector<double> SectionFrequencies()
    {
        equalizer.UpdateFilters();
        std::vector<double> frequencies;
        for (const auto& section : equalizer.GetSections())
            frequencies.push_back(section.GetFrequency());
        return frequencies;
    }

    YEqualizerProcessor equalizer;
    YEqualizerProcessor::ChannelState state;
    BandPoint& band = equalizer.bands[3];
};

/// An equalizer that fades its changes, with the first of its bands as given and the others off.
void SetUpFading(YEqualizerProcessor& equalizer, std::span<const BandPoint> bands)
{
    equalizer.SetSampleRate(kRate);
    equalizer.FadeChanges(true);
    equalizer.bands.fill({.enabled = false});
    std::ranges::copy(bands, equalizer.bands.begin());
}

/// Plays `input` in blocks of `frames` through `automated`, which `move` changes before each block is designed (given
/// the block's number), and through `held`, until the input ends; gives the last block that each played.
std::pair<sound::Signal, sound::Signal> PlayBesideHeld(YEqualizerProcessor& automated, YEqualizerProcessor& held,
                                                       const sound::Signal& input, int frames,
                                                       const std::function<void(int)>& move)
{
    YEqualizerProcessor::ChannelState automatedState;
    YEqualizerProcessor::ChannelState heldState;
    automated.UpdateFilters();
    held.UpdateFilters();
    automated.PrepareChannel(automatedState);
    held.PrepareChannel(heldState);
    sound::Signal played(static_cast<std::size_t>(frames));
    sound::Signal expected(static_cast<std::size_t>(frames));
    for (int block = 0; (block + 1) * frames <= std::ssize(input); ++block)
    {
        move(block);
        automated.UpdateFilters();
        const auto in = std::span(input).subspan(static_cast<std::size_t>(block * frames), played.size());
        automated.ProcessChannel(automatedState, in, played);
        held.ProcessChannel(heldState, in, expected);
    }
    return {played, expected};
}
} // namespace

TEST_F(EqualizerProcessor, BuildsHarmonicsAndSlopes)
{
    const BandHarmonics secondOff{.depth = 1, .maxCount = 3, .switches = {1, 0, 1}};
    for (const auto& [point, expected] : std::vector<std::pair<BandPoint, std::vector<double>>>{
             {{.x = 2, .y = 6}, {100}},
             {{.x = 2, .y = 0, .harmonics = {.depth = 1}}, {100}},
             {{.x = 3, .y = 6, .harmonics = {.depth = -1}}, {1000, 2000, 4000, 8000, 16000}},
             {{.x = 2, .y = 6, .harmonics = {.depth = 0.1}}, {100, 200, 400, 800}},
             {{.x = 2, .y = 6, .harmonics = {.depth = 1, .maxCount = 2, .semitones = 24}}, {100, 400, 1600}},
             {{.x = 2, .y = 6, .harmonics = {.depth = 1, .maxCount = 2, .linear = true}}, {100, 200, 300}},
             {{.x = 2, .y = 6, .harmonics = {.depth = 1, .maxCount = 2, .semitones = 24, .linear = true}},
              {100, 800, 2700}},
             {{.x = 2, .y = 6, .harmonics = secondOff}, {100, 200, 800}},
             {{.x = 2, .type = FilterType::LowPass, .order = 3, .harmonics = secondOff}, {100, 100, 100}},
             {{.x = 2, .y = 6, .enabled = false}, {}}})
    {
        band = point;
        EXPECT_THAT(SectionFrequencies(), Pointwise(DoubleNear(1e-6), expected));
    }

    band = {.x = 2, .y = 6, .width = QToBandWidth(10), .harmonics = {.depth = -0.5, .linear = true}};
    equalizer.UpdateFilters();
    EXPECT_NEAR(equalizer.GetSections()[2].GetQ(), 11.9, 1e-9);
    EXPECT_DOUBLE_EQ(equalizer.GetSections()[1].GetGain(), -3.0);
}

TEST_F(EqualizerProcessor, BoundsTheGainOfRepetitionsThatOverlap)
{
    constexpr double kBoundDb = YHarmonicsBound::kMostDb;
    const auto peakDb = [&](std::span<const YAudioFilters::Filter<double>> sections) {
        double peak = 0.0;
        for (double frequency = 10.0; frequency < kRate / 2.0; frequency *= 1.01)
            peak = std::max(peak, std::abs(20.0 * std::log10(GetMagnitudeResponse(sections, frequency, kRate))));
        return peak;
    };

    // Seventeen shelves a few semitones apart would add up to +408 dB; six such bands, to far more than a float holds.
    const BandHarmonics stacked{.depth = 1, .semitones = 2.73};
    for (const FilterType type : {FilterType::HighShelf, FilterType::LowShelf, FilterType::Peak})
    {
        band = {.x = BandPoint::kMinX, .y = 24, .width = 1, .type = type, .harmonics = stacked};
        equalizer.UpdateFilters();
        EXPECT_EQ(equalizer.GetSections().size(), 17u);
        EXPECT_LT(peakDb(equalizer.GetSections()), kBoundDb + 1.0) << static_cast<int>(type);
        EXPECT_GT(peakDb(equalizer.GetSections()), kBoundDb - 1.0) << static_cast<int>(type);
    }
    equalizer.bands.fill(band);
    EXPECT_TRUE(sound::IsFinite(Process(sound::Noise(20000))));

    // Where they stay within the bound, nothing changes: octaves of 6 dB, repetitions that fade, and sharp peaks whose
    // gains add up far beyond the bound but whose bumps overlap too little to reach it, wherever a search would look.
    // Each is designed by an equalizer that has heard nothing, in which no repetition fades out or comes in.
    for (const BandPoint& ordinary :
         {BandPoint{.x = 2, .y = 6, .harmonics = {.depth = 1}},
          BandPoint{.x = 2, .y = 24, .harmonics = {.depth = 0.5, .semitones = 1}},
          BandPoint{.x = 3, .y = 24, .width = 0, .harmonics = {.depth = 1}},
          BandPoint{.x = 2, .y = -24, .width = 0, .harmonics = {.depth = -1, .semitones = 1}},
          BandPoint{.x = BandPoint::kMinX, .y = 24, .width = 0, .harmonics = {.depth = 1, .semitones = 1}}})
    {
        YEqualizerProcessor fresh;
        fresh.SetSampleRate(kRate);
        fresh.bands.fill({.enabled = false});
        fresh.bands[3] = ordinary;
        fresh.UpdateFilters();
        EXPECT_LT(peakDb(fresh.GetSections()), kBoundDb);
        double gainDb = ordinary.y;
        for (const auto& section : fresh.GetSections())
        {
            EXPECT_DOUBLE_EQ(section.GetGain(), gainDb);
            gainDb *= ordinary.harmonics.depth;
        }
    }
}

// The loudest that the equalizer says its bands give is what six bands alike give at the loudest of their parameters:
// resonant shelves, peaks and slopes, their repetitions stacked, each at the lowest, a middle and the highest
// frequency, and a slope of the highest order, whose statement grows with it.
TEST_F(EqualizerProcessor, StatesTheLoudestThatItsBandsGiveTogether)
{
    const auto loudestDb = [&](std::span<const YAudioFilters::Filter<double>> sections) {
        double loudest = 0.0;
        for (double frequency = 10.0; frequency < kRate / 2.0; frequency *= 1.002)
            loudest = std::max(loudest, 20.0 * std::log10(GetMagnitudeResponse(sections, frequency, kRate)));
        return loudest;
    };
    const double stated = equalizer.GetLoudestDb();
    double reached = 0.0;
    for (const FilterType type :
         {FilterType::Peak, FilterType::LowShelf, FilterType::HighShelf, FilterType::LowPass, FilterType::HighPass})
    {
        for (const double x : {BandPoint::kMinX, 3.0, BandPoint::kMaxX})
        {
            for (const double width : {0.0, 1.0})
            {
                for (const double semitones : {1.0, 12.0, 48.0})
                {
                    equalizer.bands.fill({.x = x,
                                          .y = BandPoint::kMaxGain,
                                          .width = width,
                                          .type = type,
                                          .harmonics = {.depth = 1, .semitones = semitones}});
                    equalizer.UpdateFilters();
                    const double gives = loudestDb(equalizer.GetSections());
                    EXPECT_LE(gives, stated) << static_cast<int>(type) << " at " << x << ", width " << width;
                    reached = std::max(reached, gives);
                }
            }
        }
    }
    EXPECT_GT(reached, stated - 6.0) << "a statement far beyond what they give";

    equalizer.bands.fill({.x = 3.0, .width = 0.0, .type = FilterType::LowPass, .order = BandPoint::kMaxOrder});
    equalizer.UpdateFilters();
    EXPECT_LE(loudestDb(equalizer.GetSections()), equalizer.GetLoudestDb());
    EXPECT_GT(equalizer.GetLoudestDb(), stated * 4.0);
}

TEST_F(EqualizerProcessor, BoundsResonantRepetitionsEverywhereBelowTheirOwnFirstSection)
{
    // Sharp sections a semitone apart near the top of the range, where their bumps lie close together: at each
    // frequency the band stays within twice its range, or within what its first section gives there alone.
    constexpr double kBoundDb = YHarmonicsBound::kMostDb;
    const auto dB = [](std::span<const YAudioFilters::Filter<double>> sections, double frequency) {
        return 20.0 * std::log10(GetMagnitudeResponse(sections, frequency, kRate));
    };
    for (const FilterType type : {FilterType::LowShelf, FilterType::HighShelf, FilterType::Peak})
    {
        for (const double x : {BandPoint::kMaxX, BandPoint::kMaxX - 0.05, 3.5})
        {
            band = {.x = x, .y = 24, .width = 0, .type = type, .harmonics = {.depth = 1, .semitones = 1}};
            equalizer.UpdateFilters();
            const std::span<const YAudioFilters::Filter<double>> sections = equalizer.GetSections();
            double worstDb = -1e9;
            for (double frequency = 10.0; frequency < kRate / 2.0; frequency *= 1.0005)
            {
                const double limitDb = std::max(kBoundDb, std::abs(dB(sections.first(1), frequency)));
                worstDb = std::max(worstDb, std::abs(dB(sections, frequency)) - limitDb);
            }
            EXPECT_LT(worstDb, 1.0) << static_cast<int>(type) << " at " << x;
        }
    }
}

TEST_F(EqualizerProcessor, BoundsResonantRepetitionsBelowTheirOwnFirstSectionCloseToHalfTheRate)
{
    // Close to half the rate a section's bump is far narrower than its Q makes it lower down: the frequencies that
    // the design warps onto the circle crowd together there. Swept finely in the warped frequency, where the bumps
    // keep their width, up to the highest frequency that a section is designed at.
    constexpr double kBoundDb = YHarmonicsBound::kMostDb;
    for (const double rate : {44100.0, 48000.0})
    {
        equalizer.SetSampleRate(rate);
        const auto dB = [&](std::span<const YAudioFilters::Filter<double>> sections, double frequency) {
            return 20.0 * std::log10(GetMagnitudeResponse(sections, frequency, rate));
        };
        for (const FilterType type : {FilterType::HighShelf, FilterType::LowShelf, FilterType::Peak})
        {
            for (double x = 4.2; x < BandPoint::kMaxX + 0.001; x += 0.005)
            {
                band = {.x = std::min(x, BandPoint::kMaxX),
                        .y = 24,
                        .width = 0,
                        .type = type,
                        .harmonics = {.depth = 1, .semitones = 1}};
                equalizer.UpdateFilters();
                const std::span<const YAudioFilters::Filter<double>> sections = equalizer.GetSections();
                double worstDb = -1e9;
                double worstHz = 0.0;
                for (double warped = std::tan(std::numbers::pi * 2000.0 / rate);; warped *= 1.0002)
                {
                    const double frequency = std::atan(warped) * rate / std::numbers::pi;
                    if (frequency > 0.4995 * rate)
                        break;
                    const double limitDb = std::max(kBoundDb, std::abs(dB(sections.first(1), frequency)));
                    const double overDb = std::abs(dB(sections, frequency)) - limitDb;
                    if (overDb > worstDb)
                    {
                        worstDb = overDb;
                        worstHz = frequency;
                    }
                }
                EXPECT_LT(worstDb, 0.5) << static_cast<int>(type) << " at " << x << ", " << rate << " Hz: " << worstHz;
            }
        }
    }
}

// What a band found last time serves only the band as it was asked for: whatever moves before a block, each design is
// that of an equalizer that has just been set so, and the sound follows it from that block on.
TEST_F(EqualizerProcessor, DesignsBandsChangedBeforeEveryBlockAsThoughSetAfresh)
{
    const auto sameDesigns = [](std::span<const YAudioFilters::Filter<double>> designed,
                                std::span<const YAudioFilters::Filter<double>> fresh) {
        return std::ranges::equal(designed, fresh, [](const auto& one, const auto& other) {
            return one.GetCoefficients() == other.GetCoefficients() && one.GetGain() == other.GetGain();
        });
    };
    const BandHarmonics semitones{.depth = 1, .semitones = 1};
    equalizer.bands[1] = {.x = 2, .y = 24, .width = 0, .type = FilterType::LowShelf, .harmonics = semitones};
    band = {.x = 3, .y = 24, .width = 0, .harmonics = {.depth = 1}};
    equalizer.UpdateFilters();
    equalizer.PrepareChannel(state);
    const sound::Signal noise = sound::Noise(64);

    const std::vector<std::function<void()>> changes{
        [&] { band.x += 0.01; },
        [&] { equalizer.bands[1].x -= 0.01; },
        [&] { band.harmonics.semitones = 1; },
        [&] { equalizer.SetDepth(0.5f); },
        [&] { equalizer.bands[1].y = 12; },
        [] {},
        [&] { equalizer.SetDepth(1.0f); },
        [&] { equalizer.bands[1].y = 24; },
        [&] { equalizer.SetSampleRate(48000.0); },
    };
    for (std::size_t block = 0; block < changes.size(); ++block)
    {
        changes[block]();
        equalizer.UpdateFilters();
        sound::Signal output(noise.size());
        equalizer.ProcessChannel(state, noise, output);
        // Repetitions that a change brings in beside a band that was heard come in at 0 dB, and take their gains over
        // the shortest rise from the next block on.
        const double rise = YEqualizerProcessor::kShortestRiseSeconds * equalizer.GetSampleRate();
        for (std::size_t played = 0; static_cast<double>(played) <= rise; played += noise.size())
            equalizer.ProcessChannel(state, noise, output);

        YEqualizerProcessor fresh;
        fresh.SetSampleRate(equalizer.GetSampleRate());
        fresh.SetDepth(block >= 3 && block < 6 ? 0.5f : 1.0f);
        fresh.bands = equalizer.bands;
        fresh.UpdateFilters();
        EXPECT_TRUE(sameDesigns(equalizer.GetSections(), fresh.GetSections())) << "block " << block;
        EXPECT_TRUE(sound::IsFinite(output)) << "block " << block;
    }
}

// A repetition that comes in beside a band that was heard starts at 0 dB, and rises to its gain over the rest of the
// host's block as what moved with it glides there, or over the shortest rise where that is longer, across the host's
// blocks: in even steps from the next piece on, one a piece however many channels the piece has, the last at its gain.
// One that fades out falls from its gain to 0 dB over as long, from the first piece on.
TEST_F(EqualizerProcessor, BringsRepetitionsInAndOutOverTheRestOfTheHostsBlockOrTheShortestRise)
{
    constexpr std::size_t kChannels = 3;
    const auto riseFrames = static_cast<int>(std::lround(YEqualizerProcessor::kShortestRiseSeconds * kRate));
    struct Blocks
    {
        int piece;             ///< frames
        int piecesInHostBlock; ///< of the host's block that brings the repetitions in, and of each after it
        int piecesOfTheRise;   ///< after the one that brings them in
    };
    const int shortest = (riseFrames + 31) / 32;
    for (const Blocks blocks : {Blocks{128, 16, 15}, Blocks{32, 1, shortest}})
    {
        band = {.x = 3, .y = 6, .harmonics = {.depth = 0}};
        equalizer.UpdateFilters();
        std::array<YEqualizerProcessor::ChannelState, kChannels> states;
        for (YEqualizerProcessor::ChannelState& channel : states)
            equalizer.PrepareChannel(channel);
        std::vector<sound::Signal> signals(kChannels, sound::Noise(blocks.piece));
        std::array<float*, kChannels> channels{};
        std::ranges::transform(signals, channels.begin(), [](sound::Signal& block) { return block.data(); });
        int piece = 0;
        YHostBlockCount hostBlock;
        const auto play = [&] {
            if (piece % blocks.piecesInHostBlock == 0)
                hostBlock.Begin(blocks.piecesInHostBlock * blocks.piece);
            hostBlock.Next(blocks.piece);
            equalizer.ProcessChannels(states, channels.data(), channels.data(), blocks.piece, hostBlock);
            ++piece;
        };
        // Each piece designed anew, until the repetitions that the last case left have faded out over the shortest
        // rise or their host's block, and gone.
        for (int held = 0; held < 2 * blocks.piecesInHostBlock + riseFrames / blocks.piece + 1; ++held)
        {
            equalizer.UpdateFilters();
            play();
        }

        band.harmonics.depth = 0.5;
        YEqualizerProcessor fresh;
        fresh.SetSampleRate(kRate);
        fresh.bands = equalizer.bands;
        fresh.UpdateFilters();
        const std::span<const YAudioFilters::Filter<double>> gains = fresh.GetSections();
        ASSERT_GT(gains.size(), 2u);
        equalizer.UpdateFilters();
        piece = 0;
        for (int rising = 0; rising <= blocks.piecesOfTheRise + 1; ++rising)
        {
            play();
            const std::span<const YAudioFilters::Filter<double>> sections = equalizer.GetSections();
            ASSERT_EQ(sections.size(), gains.size());
            EXPECT_EQ(sections[0].GetGain(), gains[0].GetGain());
            const double share = blocks.piecesInHostBlock > 1
                                     ? std::min(1.0, rising / (blocks.piecesInHostBlock - 1.0))
                                     : std::min(1.0, rising * blocks.piece / static_cast<double>(riseFrames));
            const double last = rising >= blocks.piecesOfTheRise ? 1.0 : share;
            for (std::size_t repetition = 1; repetition < sections.size(); ++repetition)
            {
                EXPECT_NEAR(sections[repetition].GetGain(), last * gains[repetition].GetGain(), 1e-12)
                    << "repetition " << repetition << " in piece " << rising << " of " << blocks.piece;
            }
        }

        // And out again, from the first piece on, falling as they rose: to 0 dB with the last piece of the two.
        band.harmonics.depth = 0;
        equalizer.UpdateFilters();
        piece = 0;
        const int fall = std::max(blocks.piecesInHostBlock, (riseFrames + blocks.piece - 1) / blocks.piece);
        for (int falling = 0; falling < fall; ++falling)
        {
            play();
            const std::span<const YAudioFilters::Filter<double>> sections = equalizer.GetSections();
            ASSERT_EQ(sections.size(), gains.size());
            const double frames = (falling + 1.0) * blocks.piece;
            const double share =
                std::max(0.0, 1.0 - frames / std::max(blocks.piecesInHostBlock * blocks.piece, riseFrames));
            for (std::size_t repetition = 1; repetition < sections.size(); ++repetition)
            {
                EXPECT_NEAR(sections[repetition].GetGain(), share * gains[repetition].GetGain(), 1e-12)
                    << "repetition " << repetition << " in piece " << falling << " of " << blocks.piece;
            }
        }
        EXPECT_TRUE(std::ranges::all_of(signals, [](const sound::Signal& block) { return sound::IsFinite(block); }));
    }
}

TEST_F(EqualizerProcessor, FadesARepetitionOutThatLeavesTheRangeAndBackInFromWhereItIsWhenItReturns)
{
    // A low shelf lifts everything below it by its gain however high it lies, so a repetition that went at once as it
    // passed half the rate stepped the whole sound. Repetitions at 1.3, 2.6, 5.2, 10.4 and 20.8 kHz: the last leaves
    // as the band moves to 1.4 kHz, or as the interval widens to 12.5 semitones; host's blocks of 32 frames.
    constexpr int kPiece = 32;
    const auto riseFrames = static_cast<int>(std::lround(YEqualizerProcessor::kShortestRiseSeconds * kRate));
    const int risePieces = (riseFrames + kPiece - 1) / kPiece;
    const BandPoint held{.x = std::log10(1300.0), .y = 12, .type = FilterType::LowShelf, .harmonics = {.depth = 0.5}};
    BandPoint movedUp = held;
    movedUp.x = std::log10(1400.0);
    BandPoint widened = held;
    widened.harmonics.semitones = 12.5;
    for (const BandPoint& leaving : {movedUp, widened})
    {
        YEqualizerProcessor equalizer;
        equalizer.SetSampleRate(kRate);
        for (BandPoint& other : equalizer.bands)
            other.enabled = false;
        equalizer.bands[0] = held;
        equalizer.UpdateFilters();
        YEqualizerProcessor::ChannelState state;
        equalizer.PrepareChannel(state);
        sound::Signal block = sound::Noise(kPiece);
        const auto play = [&] {
            equalizer.ProcessChannel(state, block, block);
            return equalizer.GetSections();
        };
        for (int piece = 0; piece < 4; ++piece)
            play();
        ASSERT_EQ(equalizer.GetSections().size(), 5u);
        const double heardDb = equalizer.GetSections()[4].GetGain();
        ASSERT_GT(heardDb, 0.5);

        // Out over the shortest rise, from the gain that it played, and gone after it.
        equalizer.bands[0] = leaving;
        equalizer.UpdateFilters();
        for (int piece = 1; piece <= risePieces; ++piece)
        {
            const auto sections = play();
            ASSERT_EQ(sections.size(), 5u) << "piece " << piece;
            const double share = std::max(0.0, 1.0 - piece * kPiece / static_cast<double>(riseFrames));
            EXPECT_NEAR(sections[4].GetGain(), share * heardDb, 1e-9) << "piece " << piece;
        }
        EXPECT_EQ(play().size(), 4u);
        EXPECT_EQ(play().size(), 4u);

        // Back in the midst of its fade: it rises again from where the fade left it.
        const auto playLast = [&] {
            const auto sections = play();
            return sections.size() == 5 ? sections[4].GetGain() : std::nan("");
        };
        equalizer.bands[0] = held;
        equalizer.UpdateFilters();
        for (int piece = 0; piece <= risePieces; ++piece)
            play();
        EXPECT_NEAR(playLast(), heardDb, 1e-9);
        equalizer.bands[0] = leaving;
        equalizer.UpdateFilters();
        double played = 0.0;
        for (int piece = 0; piece < risePieces / 2; ++piece)
            played = playLast();
        EXPECT_NEAR(played, heardDb / 2, heardDb * kPiece / riseFrames);
        equalizer.bands[0] = held;
        equalizer.UpdateFilters();
        ASSERT_EQ(equalizer.GetSections().size(), 5u);
        EXPECT_NEAR(equalizer.GetSections()[4].GetGain(), played, 1e-9);
        for (int piece = 0; piece <= risePieces; ++piece)
        {
            const double gain = playLast();
            EXPECT_GE(gain, played - 1e-12) << "piece " << piece;
            EXPECT_LE(gain - played, heardDb * kPiece / riseFrames + 1e-9) << "piece " << piece;
            played = gain;
        }
        EXPECT_NEAR(played, heardDb, 1e-9);
    }
}

TEST_F(EqualizerProcessor, DepthScalesGainsAndZeroBypasses)
{
    band = {.x = 3, .y = 12};
    EXPECT_NEAR(LevelAt(1000), 12.0, 0.01);
    equalizer.SetDepth(0.25f);
    EXPECT_NEAR(LevelAt(1000), 3.0, 0.01);
    band = {.x = 3, .type = FilterType::HighPass, .order = 1};
    EXPECT_NEAR(LevelAt(1000), -6.02, 0.01);
    equalizer.SetDepth(0.0f);
    EXPECT_EQ(Process(sound::Noise(100)), sound::Noise(100));
}

TEST_F(EqualizerProcessor, CutFiltersAndListening)
{
    equalizer.lowCut = {BandPoint::kMinX};
    equalizer.highCut = {BandPoint::kMaxX};
    equalizer.UpdateFilters();
    EXPECT_TRUE(equalizer.GetLowCutSections().empty() && equalizer.GetHighCutSections().empty());

    equalizer.lowCut = {2.0, YAudioFilters::HighPassSlope::Db48};
    equalizer.highCut = {4.0};
    EXPECT_NEAR(LevelAt(50), -48.2, 0.1);
    EXPECT_NEAR(LevelAt(10000), -3.01, 0.01);

    // Alone, the last band gives only the change that it makes, and no cut filter runs.
    equalizer.bands[5] = {.x = 4, .y = -6, .width = 0};
    equalizer.listening = {.autoListen = true, .band = 7};
    EXPECT_NEAR(LevelAt(10000), -6.0, 0.01);
    EXPECT_LT(LevelAt(1000), -40.0);

    equalizer.listening = {.toFrequency = true, .frequency = 100.0};
    EXPECT_NEAR(LevelAt(100), 0.0, 0.01);
    EXPECT_LT(LevelAt(5000), -25.0);
}

TEST_F(EqualizerProcessor, StaysFiniteAtAnyRate)
{
    band = {.x = BandPoint::kMaxX, .y = 24, .type = FilterType::LowPass};
    equalizer.highCut = {4.2};
    for (const double rate : {0.0, 8000.0, 32000.0})
    {
        equalizer.SetSampleRate(rate);
        EXPECT_LT(sound::Rms(Process(sound::Noise(20000))), 1.0) << rate;
    }
}

TEST_F(EqualizerProcessor, GrowsToItsLargestDesignWithoutAllocating)
{
    sound::Signal block = Process(sound::Noise(256));
    equalizer.bands.fill({.y = 0.1, .order = 1000, .harmonics = {.depth = 1, .maxCount = 1000, .semitones = 1}});
    EXPECT_TRUE(DoesNotAllocate([&] {
        equalizer.UpdateFilters();
        equalizer.ProcessChannel(state, block, block);
    }));
    EXPECT_EQ(equalizer.GetSections().size(), 102u);
}

// Each section keeps its own memory, wherever the sections before it come and go.
TEST_F(EqualizerProcessor, LeavesABandUndisturbedByAnotherSwitchedOnBeforeItAndSilentWhenItComesBack)
{
    band = {.x = 2.0, .y = 24.0, .width = 0.0}; // a Q of 20 at 100 Hz, which rings for a long time
    const sound::Signal tone = sound::Sine(100.0, kRate, 4096, 0.1);
    const sound::Signal alone = Process(sound::Concatenate({tone, tone}));

    equalizer.UpdateFilters();
    equalizer.PrepareChannel(state);
    sound::Signal first(tone.size());
    equalizer.ProcessChannel(state, tone, first);
    equalizer.bands[0] = {.x = 4.0, .y = 0.0}; // on, and changing nothing
    equalizer.UpdateFilters();
    sound::Signal second(tone.size());
    equalizer.ProcessChannel(state, tone, second);
    EXPECT_TRUE(sound::SignalsMatch(sound::Concatenate({first, second}), alone, 1e-6));

    band.enabled = false;
    equalizer.UpdateFilters();
    const sound::Signal silence = sound::Silence(64);
    sound::Signal output(silence.size());
    equalizer.ProcessChannel(state, silence, output);
    band.enabled = true;
    equalizer.UpdateFilters();
    equalizer.ProcessChannel(state, silence, output);
    EXPECT_LT(sound::Peak(output), 1e-6);
}

TEST_F(EqualizerProcessor, ProcessesChannelsTogetherAsItProcessesEachAlone)
{
    equalizer.bands[1] = {.x = 2, .y = 6, .enabled = true};
    equalizer.bands[4] = {.x = 3.5, .y = -9, .enabled = true};
    equalizer.lowCut = {std::log10(40.0), YAudioFilters::HighPassSlope::Db24};
    equalizer.highCut = {std::log10(12000.0), YAudioFilters::LowPassSlope::Db12};
    equalizer.UpdateFilters();

    constexpr int kFrames = 700;
    std::array<YEqualizerProcessor::ChannelState, 3> together;
    std::array<YEqualizerProcessor::ChannelState, 3> alone;
    for (int channel = 0; channel < 3; ++channel)
    {
        equalizer.PrepareChannel(together[channel]);
        equalizer.PrepareChannel(alone[channel]);
    }
    std::vector<sound::Signal> inputs;
    for (int channel = 0; channel < 3; ++channel)
        inputs.push_back(sound::Noise(kFrames, 0.5f, channel + 1));

    // Separate outputs are filtered in pairs; one output for two channels keeps the order of one at a time.
    for (const bool shared : {false, true})
    {
        SCOPED_TRACE(shared ? "shared output" : "separate outputs");
        std::vector<sound::Signal> outputs(3, sound::Signal(kFrames));
        std::vector<sound::Signal> expected(3, sound::Signal(kFrames));
        const std::array<const float*, 3> inputList{inputs[0].data(), inputs[1].data(), inputs[2].data()};
        std::array<float*, 3> outputList{outputs[0].data(), outputs[1].data(), outputs[2].data()};
        std::array<float*, 3> expectedList{expected[0].data(), expected[1].data(), expected[2].data()};
        if (shared)
        {
            outputList[1] = outputList[0];
            expectedList[1] = expectedList[0];
        }
        equalizer.ProcessChannels(together, inputList.data(), outputList.data(), kFrames);
        for (int channel = 0; channel < 3; ++channel)
        {
            equalizer.ProcessChannel(alone[channel], std::span(inputList[channel], kFrames),
                                     std::span(expectedList[channel], kFrames));
        }
        EXPECT_EQ(outputs, expected);
    }
}

// A fade from one design into the next runs pairs of channels together too, where their blocks keep apart.
TEST_F(EqualizerProcessor, FadesChannelsTogetherAsItFadesEachAlone)
{
    constexpr int kFrames = 300;
    constexpr int kBlocks = 4;
    constexpr std::size_t kChannels = 3;
    const std::array<BandPoint, 3> bands{BandPoint{.x = 2.0, .y = 6.0}, BandPoint{.enabled = false},
                                         BandPoint{.x = 3.5, .y = -9.0}};
    YEqualizerProcessor together;
    std::array<YEqualizerProcessor, kChannels> alone;
    std::array<YEqualizerProcessor::ChannelState, kChannels> togetherStates;
    std::array<YEqualizerProcessor::ChannelState, kChannels> aloneStates;
    SetUpFading(together, bands);
    together.UpdateFilters();
    for (std::size_t channel = 0; channel < kChannels; ++channel)
    {
        SetUpFading(alone[channel], bands);
        alone[channel].UpdateFilters();
        together.PrepareChannel(togetherStates[channel]);
        alone[channel].PrepareChannel(aloneStates[channel]);
    }
    for (int block = 0; block < kBlocks; ++block)
    {
        SCOPED_TRACE(block);
        std::vector<sound::Signal> inputs;
        std::vector<sound::Signal> outputs(kChannels, sound::Signal(kFrames));
        std::vector<sound::Signal> expected(kChannels, sound::Signal(kFrames));
        std::array<const float*, kChannels> inputList{};
        std::array<float*, kChannels> outputList{};
        for (std::size_t channel = 0; channel < kChannels; ++channel)
        {
            inputs.push_back(sound::Noise(kFrames, 0.5f, static_cast<std::uint32_t>(block * kChannels + channel + 1)));
            inputList[channel] = inputs[channel].data();
            outputList[channel] = outputs[channel].data();
        }
        together.bands[0].x = 2.0 + 0.1 * block;
        together.UpdateFilters();
        together.ProcessChannels(togetherStates, inputList.data(), outputList.data(), kFrames);
        for (std::size_t channel = 0; channel < kChannels; ++channel)
        {
            alone[channel].bands[0].x = together.bands[0].x;
            alone[channel].UpdateFilters();
            alone[channel].ProcessChannel(aloneStates[channel], inputs[channel], expected[channel]);
        }
        EXPECT_EQ(outputs, expected);
    }
}

// A host's automation of a band at every 32-frame block fades into each new design, whose memory is replayed from what
// entered that band where the bands before it held their designs for as long as the replay, and from the input where
// one of them moved since: either way the block after the fade plays what an equalizer that held the new settings from
// the start plays, where a band replayed from what the bands before it gave at their old settings would ring out with
// the difference.
TEST_F(EqualizerProcessor, ReplaysANewDesignFromTheFirstBandThatChangedWhereTheBandsBeforeItHeldTheirs)
{
    constexpr int kBlock = 32;
    constexpr int kAutomatedBlocks = 400;
    constexpr double kQ5 = 0.32;
    const sound::Signal noise = sound::Noise((kAutomatedBlocks + 1) * kBlock, 0.2f);
    constexpr int kLast = kAutomatedBlocks - 1; ///< the block of the automated band's last move
    constexpr double kFirstFrom = 2.0;          ///< 100 Hz
    constexpr double kFirstTo = 2.3;            ///< 200 Hz
    /// The block in which the first band moves from kFirstFrom to kFirstTo, where it does not start there.
    struct Case
    {
        const char* what;
        int firstMovesAt;
    };
    for (const Case& move : {Case{"the automated band alone", -1}, Case{"after the first band moved", kLast - 1},
                             Case{"with the first band", kLast}})
    {
        SCOPED_TRACE(move.what);
        YEqualizerProcessor automated;
        YEqualizerProcessor held;
        const std::array<BandPoint, 3> bands{BandPoint{.x = kFirstTo, .y = 12.0, .width = kQ5},
                                             BandPoint{.enabled = false}, BandPoint{.x = 3.1, .y = 9.0, .width = kQ5}};
        SetUpFading(automated, bands);
        SetUpFading(held, bands);
        if (move.firstMovesAt >= 0)
            automated.bands[0].x = kFirstFrom;
        const auto [played, expected] = PlayBesideHeld(automated, held, noise, kBlock, [&](int block) {
            if (block < kLast)
                automated.bands[2].x = block % 2 == 0 ? 3.0 : 3.02;
            if (block == kLast)
                automated.bands[2].x = held.bands[2].x;
            if (block == move.firstMovesAt)
                automated.bands[0].x = kFirstTo;
        });
        EXPECT_TRUE(sound::SignalsMatch(played, expected, 2e-3 * sound::Peak(expected)));
    }
}

// Each section of a new design replays only as much of what entered the first band that changed as it and the
// sections behind it need to settle, so that fast sections behind a slow resonance replay their own short windows: the
// block after the fade still plays what an equalizer that held the new design from the start plays, with the slow band
// before fast ones, behind them, and before the identical copies of a steep low-pass, whose start rings out longer
// than one copy's.
TEST_F(EqualizerProcessor, ReplaysEachSectionForAsLongAsItAndTheSectionsBehindItTakeToSettle)
{
    constexpr int kBlock = 32;
    constexpr int kBlocks = 300;
    constexpr double kQ5 = 0.32;
    const BandHarmonics kFalling{.depth = 0.5, .semitones = 4.0};
    const BandPoint kSlow{.x = 2.0, .y = 6.0, .width = kQ5, .harmonics = kFalling};
    const BandPoint kFast{.x = 3.3, .y = 6.0, .harmonics = kFalling};
    const BandPoint kSteep{.x = 3.6, .type = FilterType::LowPass, .order = BandPoint::kMaxOrder};
    struct Case
    {
        const char* what;
        std::array<BandPoint, 3> bands; ///< the first moves
    };
    const sound::Signal noise = sound::Noise((kBlocks + 1) * kBlock, 0.2f);
    for (const Case& design :
         {Case{"slow before fast", {kSlow, kFast, kFast}}, Case{"fast before slow", {kFast, kFast, kSlow}},
          Case{"slow before a steep low-pass", {kSlow, kSteep, kFast}}})
    {
        SCOPED_TRACE(design.what);
        YEqualizerProcessor automated;
        YEqualizerProcessor held;
        SetUpFading(automated, design.bands);
        SetUpFading(held, design.bands);
        held.bands[0].x += 0.05;
        const auto [played, expected] = PlayBesideHeld(automated, held, noise, kBlock, [&](int block) {
            if (block == kBlocks - 1)
                automated.bands[0].x = held.bands[0].x;
        });
        EXPECT_TRUE(sound::SignalsMatch(played, expected, 1e-4 * sound::Peak(expected)));
    }
}

/// Host's blocks of 32 pieces of 128 frames: silence through the first eight, in each of which a band moves, and a
/// tone at 100 Hz that starts with the ninth, in whose 16th piece another band changes.
struct PiecesOfAFade
{
    static constexpr int kPiece = 128;
    static constexpr int kHostBlock = 32 * kPiece;
    static constexpr int kChangingPiece = 16;
    static constexpr int kAutomated = 8;

    /// Plays `automated`, which `move` changes before each host's block (given its number) and `change` in the last
    /// one's changing piece; gives the last host's block.
    sound::Signal Play(YEqualizerProcessor& automated, const std::function<void(int)>& move,
                       const std::function<void()>& change) const
    {
        YEqualizerProcessor::ChannelState state;
        automated.PrepareChannel(state);
        sound::Signal played;
        for (int block = 0; block <= kAutomated; ++block)
        {
            move(block);
            automated.UpdateFilters();
            YHostBlockCount hostBlock;
            hostBlock.Begin(kHostBlock);
            for (int piece = 0; piece < kHostBlock / kPiece; ++piece)
            {
                hostBlock.Next(kPiece);
                if (block == kAutomated && piece == kChangingPiece)
                {
                    change();
                    automated.UpdateFilters();
                }
                const auto in =
                    std::span(input).subspan(static_cast<std::size_t>(block * kHostBlock + piece * kPiece), kPiece);
                sound::Signal out(kPiece);
                automated.ProcessChannel(state, in, out, hostBlock);
                if (block == kAutomated)
                    played.insert(played.end(), out.begin(), out.end());
            }
        }
        return played;
    }

    /// The largest step of the last host's block through each equalizer that `setUp` makes, given its number.
    double LargestHeldStep(int settings, const std::function<void(YEqualizerProcessor&, int)>& setUp) const
    {
        double bound = 0.0;
        for (int setting = 0; setting < settings; ++setting)
        {
            YEqualizerProcessor held;
            setUp(held, setting);
            YEqualizerProcessor::ChannelState heldState;
            held.PrepareChannel(heldState);
            sound::Signal output(input.size());
            held.ProcessChannel(heldState, input, output);
            bound = std::max(bound, sound::LargestStep(std::span(output).last(kHostBlock)));
        }
        return bound;
    }

    const sound::Signal input =
        sound::Concatenate({sound::Silence(kAutomated * kHostBlock), sound::Sine(100.0, kRate, kHostBlock, 0.1)});
};

// A fade over a host's block in pieces runs the bands that the old and the new design share once for both; where one
// of them changes in a later piece, the old design plays it on from the memory that the two shared. A tone that starts
// with the fade has by then rung the first band up, which would otherwise start again from the silence before it: the
// block steps no more than equalizers that held either design.
TEST_F(EqualizerProcessor, PlaysOnTheOldDesignOfABandThatChangesWhileAFadeSharesIt)
{
    constexpr double kQ10 = 0.14;
    const auto setUp = [](YEqualizerProcessor& equalizer, double first, double third) {
        SetUpFading(equalizer, {});
        equalizer.bands[0] = {.x = first, .y = 18.0, .width = kQ10};
        equalizer.bands[2] = {.x = third, .y = 6.0};
        equalizer.UpdateFilters();
    };
    const PiecesOfAFade pieces;
    YEqualizerProcessor automated;
    setUp(automated, 2.0, 3.0);
    // The third band moves at every host's block; in the last, the first moves too, half way through.
    const sound::Signal played = pieces.Play(
        automated, [&](int block) { automated.bands[2].x = block % 2 == 0 ? 3.0 : 3.1; },
        [&] { automated.bands[0].x = 2.1; });
    constexpr std::array<std::pair<double, double>, 3> kHeld{{{2.0, 3.1}, {2.0, 3.0}, {2.1, 3.0}}};
    const double bound = pieces.LargestHeldStep(
        3, [&](YEqualizerProcessor& held, int setting) { setUp(held, kHeld[setting].first, kHeld[setting].second); });
    EXPECT_LT(sound::LargestStep(played), 1.2 * bound);
}

// The same where the band that changes in a later piece is one that comes in between two that the fade shares, which
// moves the places of those after it among the sections in use: the old design still plays on the one after it from
// the memory that the two shared, not from what it held where the fade began.
TEST_F(EqualizerProcessor, PlaysOnTheOldDesignOfASharedBandBehindOneThatComesInWhileAFadeGoesOn)
{
    constexpr double kQ10 = 0.14;
    const auto setUp = [](YEqualizerProcessor& equalizer, bool second, double fifth) {
        SetUpFading(equalizer, {});
        equalizer.bands[0] = {.x = 2.0, .y = 18.0, .width = kQ10};
        equalizer.bands[1] = {.x = 3.5, .y = 0.0, .enabled = second};
        equalizer.bands[2] = {.x = 2.05, .y = 12.0, .width = kQ10};
        equalizer.bands[4] = {.x = fifth, .y = 6.0};
        equalizer.UpdateFilters();
    };
    const PiecesOfAFade pieces;
    YEqualizerProcessor automated;
    setUp(automated, false, 3.0);
    // The fifth band moves at every host's block; in the last, the second comes in half way through, at 0 dB.
    const sound::Signal played = pieces.Play(
        automated, [&](int block) { automated.bands[4].x = block % 2 == 0 ? 3.0 : 3.1; },
        [&] { automated.bands[1].enabled = true; });
    constexpr std::array<std::pair<bool, double>, 3> kHeld{{{false, 3.1}, {false, 3.0}, {true, 3.0}}};
    const double bound = pieces.LargestHeldStep(
        3, [&](YEqualizerProcessor& held, int setting) { setUp(held, kHeld[setting].first, kHeld[setting].second); });
    EXPECT_LT(sound::LargestStep(played), 1.2 * bound);
}

// Six bands of 17 peaks each from 316 Hz up at a Q of 20, whose new design replays more than a 32-frame block's share:
// the design heard plays on alone, unchanged, while the replay goes on over the blocks after the move, and once it has
// caught up the fade leaves what an equalizer that held the new settings from the start plays. A band that glides on
// meanwhile is taken up with the replay; one that comes in meanwhile starts the replay anew from the input.
TEST_F(EqualizerProcessor, SettlesALongReplayOverTheBlocksAfterAMoveWhileTheOldDesignPlaysOn)
{
    constexpr int kBlock = 32;
    constexpr int kMove = 400; ///< the block in which the first band moves
    constexpr int kBlocks = 900;
    constexpr double kQ20 = 0.0;
    const BandHarmonics kFalling{.depth = 0.9, .semitones = 4.0};
    std::array<BandPoint, YEqualizerBase::kBandCount> bands;
    for (std::size_t i = 0; i < bands.size(); ++i)
        bands[i] = {.x = 2.5 + 0.05 * static_cast<double>(i), .y = 3.0, .width = kQ20, .harmonics = kFalling};
    bands.back().enabled = false;
    struct Case
    {
        const char* what;
        std::function<void(YEqualizerProcessor&, int)> meanwhile; ///< given the blocks since the move
    };
    const sound::Signal noise = sound::Noise(kBlocks * kBlock, 0.2f);
    for (const Case& change : {Case{"the move alone", [](YEqualizerProcessor&, int) {}},
                               Case{"a band that glides meanwhile",
                                    [](YEqualizerProcessor&equalizer, int since) {
                                        if (since == 1)
                                            equalizer.bands[3].y = 4.0;
                                    }},
                               Case{"a band that comes in meanwhile", [](YEqualizerProcessor&equalizer, int since) {
                                        if (since == 1)
                                            equalizer.bands[5].enabled = true;
                                    }}})
    {
        SCOPED_TRACE(change.what);
        std::array<YEqualizerProcessor, 3> equalizers; // moved, held before, held after
        std::array<YEqualizerProcessor::ChannelState, 3> states;
        for (YEqualizerProcessor& equalizer : equalizers)
            SetUpFading(equalizer, bands);
        YEqualizerProcessor& moved = equalizers[0];
        YEqualizerProcessor& after = equalizers[2];
        after.bands[0].x = 2.52;
        change.meanwhile(after, 1);
        for (std::size_t i = 0; i < equalizers.size(); ++i)
        {
            equalizers[i].UpdateFilters();
            equalizers[i].PrepareChannel(states[i]);
        }
        int settled = -1; ///< the first block after the fade
        for (int block = 0; block < kBlocks && settled < 0; ++block)
        {
            if (block == kMove)
                moved.bands[0].x = after.bands[0].x;
            if (block >= kMove)
                change.meanwhile(moved, block - kMove);
            moved.UpdateFilters();
            const bool fading = moved.IsFading();
            const auto in = std::span(noise).subspan(static_cast<std::size_t>(block * kBlock), kBlock);
            std::array<sound::Signal, 3> out;
            for (std::size_t i = 0; i < equalizers.size(); ++i)
            {
                out[i].resize(kBlock);
                equalizers[i].ProcessChannel(states[i], in, out[i]);
            }
            if (block == kMove)
            {
                EXPECT_TRUE(sound::SignalsMatch(out[0], out[1], 1e-6 * sound::Peak(out[1])));
            }
            if (block > kMove && !fading)
            {
                settled = block;
                EXPECT_TRUE(sound::SignalsMatch(out[0], out[2], 2e-3 * sound::Peak(out[2])));
            }
        }
        EXPECT_GE(settled, kMove + 2);
    }
}

TEST_F(EqualizerProcessor, NamesHowLongABandOfANewTypeTakesToSettleFromSilence)
{
    constexpr int kCompared = 1024;
    band = {.x = 2.0, .y = 24.0, .width = 0.0}; // a Q of 20 at 100 Hz, which rings for a long time
    band.harmonics.depth = 0.6;
    const sound::Signal tone = sound::Sine(100.0, kRate, 4 * static_cast<int>(kRate), 0.1);
    const auto play = [&](std::size_t from, std::size_t frames) {
        const auto input = std::span(tone).subspan(from, frames);
        sound::Signal output(frames);
        equalizer.ProcessChannel(state, input, output);
        return output;
    };
    band.type = FilterType::LowShelf;
    equalizer.UpdateFilters();
    equalizer.PrepareChannel(state);
    const sound::Signal held = play(0, tone.size());

    state.Reset();
    band.type = FilterType::Peak;
    equalizer.UpdateFilters();
    constexpr std::size_t kChange = 8192;
    play(0, kChange);
    EXPECT_EQ(equalizer.GetWarmUpFrames(), 0) << "nothing starts anew";
    band.type = FilterType::LowShelf;
    equalizer.UpdateFilters();
    const int warmUp = equalizer.GetWarmUpFrames();
    ASSERT_GT(warmUp, 0);
    ASSERT_LE(warmUp, static_cast<int>(YEqualizerProcessor::kLongestWarmUp * kRate));
    const auto frames = static_cast<std::size_t>(warmUp) + kCompared;
    const sound::Signal changed = play(kChange, frames);
    EXPECT_EQ(equalizer.GetWarmUpFrames(), 0) << "what started anew was heard";

    // What the start from silence leaves, against the band that held its type throughout.
    const auto off = [&](std::size_t from, std::size_t count) {
        double most = 0.0;
        for (std::size_t i = from; i < from + count; ++i)
            most = std::max(most, static_cast<double>(std::abs(changed[i] - held[kChange + i])));
        return most;
    };
    const double atStart = off(0, kCompared);
    EXPECT_GT(atStart, 0.01);
    EXPECT_LT(off(static_cast<std::size_t>(warmUp), kCompared), atStart * 1e-3)
        << "after " << warmUp << " samples, from " << atStart;
}
