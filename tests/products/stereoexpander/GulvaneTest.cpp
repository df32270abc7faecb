#include "products/stereoexpander/GulvaneAudioEffectPlugin.h"

#include "data/xml/YXMLItem.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace sound;
using Rig = EffectRig<GulvaneAudioEffectPlugin>;
constexpr double kRate = 48000.0;

TEST(StereoExpander, AddsTheDifferenceAtOnceAndAfterTheDelay)
{
    // 2 ms are 96 samples; no delay at all still delays by one.
    for (const auto& [delay, samples] : {std::pair{0.002, 96}, {0.0, 1}})
    {
        Rig rig;
        rig.Set("delaydepth", 0.5);
        rig.Set("delay", delay);
        rig.Prepare();
        EXPECT_TRUE(rig->IsSilent());
        const auto output = rig.Process({Impulse(150), Silence(150)});
        EXPECT_TRUE(SignalsMatch(output[0], Mix(Impulse(150, 0, 1.3f), Impulse(150, samples, 0.5f)), 1e-6));
        EXPECT_TRUE(SignalsMatch(output[1], Mix(Impulse(150, 0, -0.3f), Impulse(150, samples, -0.5f)), 1e-6));
    }
}

TEST(StereoExpander, FadesANewDelayInFromTheOldOneOverTheBlock)
{
    // The delayed difference alone, of a tone on the left, moved from 6 ms to 2 ms between blocks: each sample of the
    // next block lies between what the two delays give, and the last is the new delay's alone. A line whose samples
    // were squeezed onto the new length played them three times as fast.
    constexpr int kBlock = 512;
    constexpr int kOld = 288;
    constexpr int kNew = 96;
    Rig rig;
    rig.Set("depth", 0.0);
    rig.Set("delaydepth", 1.0);
    rig.Set("delay", 0.006);
    rig.Prepare();
    const Signal tone = Sine(100.0, kRate, 4 * kBlock, 0.5);
    const auto part = [&tone](int from, int to) { return Signal(tone.begin() + from, tone.begin() + to); };
    rig.Process({part(0, 3 * kBlock), Silence(3 * kBlock)}, kBlock);
    rig.Set("delay", 0.002);
    const auto output = rig.Process({part(3 * kBlock, 4 * kBlock), Silence(kBlock)}, kBlock);
    for (int i = 0; i < kBlock; ++i)
    {
        const int at = 3 * kBlock + i;
        const double delayed = output[0][i] - tone[at];
        const auto [low, high] = std::minmax(tone[at - kOld], tone[at - kNew]);
        ASSERT_GE(delayed, low - 1e-6) << i;
        ASSERT_LE(delayed, high + 1e-6) << i;
    }
    EXPECT_NEAR(output[0].back() - tone.back(), tone[tone.size() - 1 - kNew], 1e-6);
}

// A new band joined over the first piece of a host's block that came in pieces, which faded it out twice as fast as
// where the block came whole, and delay lines started by a depth that glides in took the signal in over that piece.
// Both count the host's block, as the depths' glides do, so the block plays alike however it is cut.
TEST(StereoExpander, JoinsANewBandOverTheHostsBlockHoweverItIsCut)
{
    constexpr int kBlock = 512;
    const Signal tone = Sine(100.0, kRate, 8 * kBlock, 0.5);
    const auto play = [&](int piece) {
        Rig rig;
        rig.Set("depth", 1.0);
        rig.Set("delaydepth", 0.0);
        rig.Set("delay", 0.0002);
        rig.Prepare();
        Signal played;
        for (int block = 0; block < 8; ++block)
        {
            if (block == 4)
            {
                rig.Type("highpassfrequency", "1000");
                rig.Set("depth", 0.5);
                rig.Set("delaydepth", 0.5);
            }
            for (int start = 0; start < kBlock; start += piece)
            {
                rig->TakeHostBlockPiece(piece, start == 0 ? kBlock : 0);
                const int at = block * kBlock + start;
                const Signal input(tone.begin() + at, tone.begin() + at + piece);
                const Signal right = rig.Process({input, Silence(piece)}, piece)[1];
                played.insert(played.end(), right.begin(), right.end());
            }
        }
        return played;
    };
    const Signal whole = play(kBlock);
    for (const int piece : {256, 32})
        EXPECT_TRUE(SignalsMatch(play(piece), whole, 1e-6)) << piece;
}

// A resonant band redesigned goes on from the old design's memory: faded into it over a host's block of 32 frames at
// 192 kHz, a sixth of a millisecond, the change stepped twice as far as the tone does. Over 10 ms at least it steps no
// more than the sound at either setting.
TEST(StereoExpander, JoinsANewBandOverTenMillisecondsAtLeastInShortBlocks)
{
    constexpr double kHighRate = 192000.0;
    constexpr int kBlock = 32;
    constexpr int kBefore = 600 * kBlock;
    constexpr int kAfter = 120 * kBlock;
    const Signal tone = Sine(100.0, kHighRate, kBefore + kAfter, 0.2);
    const auto play = [&](double from, double to) {
        Rig rig;
        rig.Set("depth", 1.0);
        rig.Set("resonancereal", from);
        rig.Prepare(2, kHighRate);
        rig.Type("highpassfrequency", "159");
        rig.Process({Signal(tone.begin(), tone.begin() + kBefore), Silence(kBefore)}, kBlock);
        rig.Set("resonancereal", to);
        return rig.Process({Signal(tone.begin() + kBefore, tone.end()), Silence(kAfter)}, kBlock)[1];
    };
    const double held = std::max(LargestStep(play(0.0, 0.0)), LargestStep(play(0.4, 0.4)));
    EXPECT_LE(LargestStep(play(0.0, 0.4)), held * 1.05);
    EXPECT_LE(LargestStep(play(0.4, 0.0)), held * 1.05);
}

/// A band's edges, typed in hertz, and its resonance.
struct Band
{
    const char* low;
    const char* high;
    double resonance;
};

/// A tone played at full depth through a band that moves once, in blocks of `block`, with the right channel a quarter
/// cycle later, so that the two channels differ and the band is heard.
class BandMove
{
public:
    BandMove(double rate, int block, int before, int after)
        : rate_(rate),
          block_(block),
          before_(before),
          after_(after),
          left_(Sine(100.0, rate, before + after, 0.2)),
          right_(Sine(100.0, rate, before + after, 0.2, -0.25))
    {
    }

    /// What the rig plays after the move from `from` to `to`.
    Rig::Channels Play(const Band& from, const Band& to) const { return Play(from, std::span(&to, 1)); }

    /// What the rig plays after moving from `from` to each of `moves` in turn, the first where the tone reaches the
    /// move and each next one a block after the one before, as a host that automates the band does.
    Rig::Channels Play(const Band& from, std::span<const Band> moves) const
    {
        Rig rig;
        rig.Set("depth", 1.0);
        rig.Prepare(2, rate_);
        Set(rig, from);
        rig.Process({Part(left_, 0, before_), Part(right_, 0, before_)}, block_);
        Rig::Channels played(2);
        const int end = before_ + after_;
        for (std::size_t move = 0; move < moves.size(); ++move)
        {
            Set(rig, moves[move]);
            const int start = before_ + static_cast<int>(move) * block_;
            const int stop = move + 1 < moves.size() ? start + block_ : end;
            const Rig::Channels output = rig.Process({Part(left_, start, stop), Part(right_, start, stop)}, block_);
            for (std::size_t channel = 0; channel < played.size(); ++channel)
                played[channel].insert(played[channel].end(), output[channel].begin(), output[channel].end());
        }
        return played;
    }

    /// What the band adds to the left channel after the moves.
    Signal PlayAdded(const Band& from, std::span<const Band> moves) const
    {
        Signal added = Play(from, moves)[0];
        for (int i = 0; i < after_; ++i)
            added[i] -= left_[before_ + i];
        return added;
    }
    Signal PlayAdded(const Band& from, const Band& to) const { return PlayAdded(from, std::span(&to, 1)); }

private:
    static Signal Part(const Signal& tone, int from, int to) { return Signal(tone.begin() + from, tone.begin() + to); }

    static void Set(Rig& rig, const Band& band)
    {
        rig.Type("highpassfrequency", band.low);
        rig.Type("lowpassfrequency", band.high);
        rig.Set("resonancereal", band.resonance);
    }

    double rate_;
    int block_;
    int before_;
    int after_;
    Signal left_;
    Signal right_;
};

// A band redesigned from a low one to a resonant one far above the tone, which the old band fades into over 10 ms: the
// new design took up the old one's memory as if it were heard alone from its first sample, and rang at its corners as
// the fade let it in, in steps of 0.00327 at full depth where either band held steps 0.00131. Taken up as a faded
// design, it steps 0.00148, within what the fade between the two sounds adds.
TEST(StereoExpander, JoinsABandRedesignedFarAboveTheToneWithoutItsRing)
{
    constexpr int kBlock = 512;
    const BandMove move(96000.0, kBlock, 40 * kBlock, 8 * kBlock);
    const Band low{"1451", "257", 0.383};
    const Band high{"9002", "6885", 0.95};
    const auto largestStep = [&](const Band& from, const Band& to) {
        const Rig::Channels output = move.Play(from, to);
        return std::max(LargestStep(output[0]), LargestStep(output[1]));
    };
    const double held = std::max(largestStep(low, low), largestStep(high, high));
    EXPECT_LE(largestStep(low, high), held * 1.2) << "either band held steps " << held;
}

// A band redesigned from a low-pass below the tone under a high-pass far above it to a band between the two, which
// the old band fades into: the new design took up memory that its second section had from what the first one gave at
// its old design, and rang at the new band's corners while the fade let it in; written into the delay lines, the ring
// came out of them at the delay's depth. The new design hears the recent input from rest for as long as it takes to
// settle, over the blocks after the move where that takes longer than a block's share, and each sample of the fade
// lies between what the two bands give held from the start.
TEST(StereoExpander, JoinsABandRedesignedAcrossTheToneBetweenTheTwoBands)
{
    struct Case
    {
        Band between;
        double rate;
        int block;
        double heldSeconds; ///< before the move, enough for the band held from rest to settle
    };
    const Band across{"17274", "127", 0.607};
    // A narrow band above the tone, where neither band adds much, which settles within a short block's replay; low
    // resonant bands about the tone, which settle over 0.23 s and 0.78 s, longer than a short block replays at any
    // rate, and far longer at high rates.
    const Case cases[] = {
        {{"1683", "2129", 0.660}, 44100.0, 32, 0.15}, {{"80", "125", 0.9}, 44100.0, 32, 2.0},
        {{"60", "140", 0.97}, 44100.0, 32, 2.0},      {{"80", "125", 0.9}, 96000.0, 512, 2.0},
        {{"80", "125", 0.9}, 192000.0, 32, 2.0},      {{"40", "300", 0.5}, 192000.0, 32, 2.0},
    };
    constexpr double kAfterSeconds = 0.05;
    for (const auto& [between, rate, block, heldSeconds] : cases)
    {
        const auto blocks = [&](double seconds) { return static_cast<int>(std::ceil(seconds * rate / block)) * block; };
        const BandMove move(rate, block, blocks(heldSeconds), blocks(kAfterSeconds));
        const Signal old = move.PlayAdded(across, across);
        const Signal held = move.PlayAdded(between, between);
        const Signal joined = move.PlayAdded(across, between);
        double beyond = 0.0;
        for (std::size_t i = 0; i < joined.size(); ++i)
        {
            const auto [low, high] = std::minmax(old[i], held[i]);
            beyond = std::max({beyond, static_cast<double>(low - joined[i]), static_cast<double>(joined[i] - high)});
        }
        EXPECT_LT(beyond, 1e-5) << between.low << " Hz to " << between.high << " Hz at " << between.resonance << ", "
                                << rate << " Hz in blocks of " << block << ": the bands held add up to "
                                << std::max(Peak(old), Peak(held));
    }
}

// A band moved again while the band before still fades into it, or while it still settles on the recent input
// unheard: the newest design was taken up from the memory of the band in progress, with neither a join nor a settling
// of its own, and rang far beyond what any of the bands gives. Each sample lies between what the bands on the way give,
// each held from the start, whether the band moves twice or in every block as a host automates it, within what a band
// that settles on the recent input from rest keeps of its start: the newest joins, and settles, once the join before
// it is over. And the last band is heard in the end, however long the automation lasts.
TEST(StereoExpander, JoinsABandMovedAgainDuringItsJoinOrSettlingBetweenTheBands)
{
    struct Case
    {
        std::vector<Band> moves; ///< one a block
        double rate;
        double afterSeconds = 0.1; ///< from the first move on
        /// Where not 0, by when the band before no longer plays alone while the moves go on.
        double leftWithinSeconds = 0.0;
    };
    constexpr int kBlock = 32;
    constexpr double kHeldSeconds = 2.0;
    constexpr double kSettled = 2e-4;
    const Band across{"17274", "127", 0.607};
    const Band low{"80", "125", 0.9};
    const Band lower{"60", "140", 0.97};
    const Band high{"1683", "2129", 0.660};
    const std::vector<Band> sweep{low, {"82", "125", 0.9}, {"84", "125", 0.9}, {"86", "128", 0.9}, {"88", "130", 0.9}};
    // Longer than a settling may start again over: from then on the newest band waits for the one settling to join.
    std::vector<Band> swaying;
    for (int block = 0; block < 7200; ++block)
        swaying.push_back(block % 2 == 0 ? low : lower);
    // At 44.1 kHz the resonant bands settle within their block and the second move meets the join; at 192 kHz it meets
    // the settling, which goes on over several blocks.
    const Case cases[] = {
        {{low, {"82", "125", 0.9}}, 44100.0},
        {{low, lower}, 44100.0},
        {{high, low}, 44100.0},
        {sweep, 44100.0},
        {{low, lower}, 192000.0},
        {sweep, 192000.0},
        {swaying, 192000.0, 1.6, 1.05},
    };
    for (const auto& [moves, rate, afterSeconds, leftWithinSeconds] : cases)
    {
        const auto blocks = [&](double seconds) {
            return static_cast<int>(std::ceil(seconds * rate / kBlock)) * kBlock;
        };
        const BandMove move(rate, kBlock, blocks(kHeldSeconds), blocks(afterSeconds));
        std::vector<Band> bands{across};
        for (const Band& band : moves)
        {
            if (std::ranges::none_of(bands, [&](const Band& one) {
                    return std::string_view(one.low) == band.low && std::string_view(one.high) == band.high &&
                           one.resonance == band.resonance;
                }))
                bands.push_back(band);
        }
        std::vector<Signal> held;
        for (const Band& band : bands)
            held.push_back(move.PlayAdded(band, band));
        const Signal last = move.PlayAdded(moves.back(), moves.back());
        const Signal joined = move.PlayAdded(across, moves);
        double beyond = 0.0;
        double peak = 0.0;
        for (std::size_t i = 0; i < joined.size(); ++i)
        {
            double lowest = held[0][i];
            double highest = held[0][i];
            for (const Signal& one : held)
            {
                lowest = std::min<double>(lowest, one[i]);
                highest = std::max<double>(highest, one[i]);
                peak = std::max(peak, std::abs(static_cast<double>(one[i])));
            }
            beyond = std::max({beyond, lowest - joined[i], joined[i] - highest});
        }
        const std::string name = std::to_string(moves.size()) + " moves from " + moves.front().low + "/" +
                                 moves.front().high + " Hz at " + std::to_string(static_cast<int>(rate)) + " Hz";
        EXPECT_LT(beyond, kSettled) << name << ": the bands held peak at " << peak;
        EXPECT_NEAR(joined.back(), last.back(), kSettled) << name;
        if (leftWithinSeconds > 0.0)
        {
            double apart = 0.0;
            for (auto i = static_cast<std::size_t>(leftWithinSeconds * rate); i < moves.size() * kBlock; ++i)
                apart = std::max(apart, std::abs(static_cast<double>(joined[i] - held[0][i])));
            EXPECT_GT(apart, 0.1 * peak) << name;
        }
    }
}

TEST(StereoExpander, WidensOnlyItsBandAndKeepsTheMonoSumAtAnyRate)
{
    for (const double rate : {22050.0, kRate})
    {
        Rig rig;
        rig.Set("depth", 1.0);
        rig.Type("highpassfrequency", "1000");
        rig.Type("lowpassfrequency", "20000");
        rig.Prepare(2, rate);
        const Signal left = Mix(Sine(100.0, rate, 24000), Sine(1000.0, rate, 24000));
        const auto output = rig.Process({left, Silence(24000)});
        EXPECT_TRUE(SignalsMatch(Mix(output[0], output[1]), left, 1e-6));
        EXPECT_NEAR(ToneLevel(Settled(output[1]), 1000.0, rate), ToDecibels(1.0 / 1.4), 0.02);
        EXPECT_NEAR(ToneLevel(Settled(output[1]), 100.0, rate), -40.0, 0.2);
    }
}

TEST(StereoExpander, StartsABandOrDelaySwitchedOnAgainFromRest)
{
    // What a stage held when it was last heard is not played out when it is heard again.
    const auto configure = [](Rig& rig, bool band, bool delay) {
        rig.Set("depth", 1.0);
        rig.Type("highpassfrequency", band ? "1000" : "100");
        rig.Set("resonancereal", 0.9);
        rig.Set("delaydepth", delay ? 1.0 : 0.0);
        rig.Set("delay", 0.01);
    };
    for (const bool band : {false, true})
    {
        const bool delay = !band;
        Rig rig;
        configure(rig, band, delay);
        rig.Prepare();
        rig.Process({Noise(4800), Silence(4800)});
        configure(rig, false, false);
        rig.Process({Silence(4800), Silence(4800)});
        configure(rig, band, delay);

        Rig fresh;
        configure(fresh, band, delay);
        fresh.Prepare();
        const auto heard = rig.Process({Silence(960), Silence(960)});
        EXPECT_EQ(heard, fresh.Process({Silence(960), Silence(960)})) << (band ? "band" : "delay");
    }
}

TEST(StereoExpander, RingsNoLongerForABandAskedForAboveHalfALowRate)
{
    // The sharpest band, moved up to 20 kHz while a tone plays, at rates that cannot carry it.
    for (const double rate : {22050.0, 32000.0})
    {
        Rig rig;
        rig.Set("depth", 1.0);
        rig.Set("resonancereal", 1.0);
        rig.Prepare(2, rate);
        rig.Type("highpassfrequency", "20000");
        rig.Type("lowpassfrequency", "20000");
        const int second = static_cast<int>(rate);
        Signal left = Sine(1000.0, rate, second, 0.5);
        left.resize(2 * left.size());
        const auto output = rig.Process({left, Silence(2 * second)});
        for (const Signal& channel : output)
        {
            EXPECT_LT(Peak(channel), 5.0) << rate << " Hz";
            EXPECT_LT(Peak(std::span(channel).last(second / 2)), 1e-4) << rate << " Hz";
        }
    }
}

TEST(StereoExpander, ConvertsTheFormerResonanceScale)
{
    Rig rig;
    YXMLItem state;
    state.SetAttribute("parameterresonance", "0.25");
    rig->Load(state);
    EXPECT_EQ(rig.Parameter("resonancereal").GetReal(), 0.75);
}
} // namespace
