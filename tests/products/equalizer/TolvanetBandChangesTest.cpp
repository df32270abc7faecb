// Bands that come on or change their type while the host moves their other settings, through the whole product as a
// host drives it: the moved settings ramp across the block, the type and the switch do not.

#include "products/equalizer/TolvanetTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace
{
constexpr float kInputPeak = 0.35f; ///< white noise of -14 dBFS RMS
constexpr int kSettleBlocks = 40;
constexpr double kTransientDb = 6.0;

/// A parameter by its full name, in the host's 0..1 scale.
struct Setting
{
    const char* name;
    double value01;
};
using Settings = std::vector<Setting>;

struct BandChange
{
    const char* what;
    Settings before;
    Settings after; ///< on top of `before`
};

void PrintTo(const BandChange& change, std::ostream* stream)
{
    *stream << change.what;
}

constexpr double kPeak = 0.0;
constexpr double kLowPass = 3.0 / 8.0;
constexpr double kPlus24Db = 1.0;
constexpr double kNoGain = 0.5;
constexpr double kWidest = 1.0;
constexpr double kOneKilohertz = 0.5663;

// Band 1, a wide peak at 1 kHz, keeps a gain of +24 dB while it is off, while the dry/wet leaves every band out, or
// while it is a low-pass, which has none; it then becomes a flat peak. Neither setting raises the sound. Had its gain
// glided down from +24 dB after the change, the band would boost the first block by up to 24 dB.
const BandChange kChanges[] = {
    {"a band that comes on",
     {{"Equalizer band 1 - Enable 1", 0.0},
      {"Equalizer band 1 - Type 1", kPeak},
      {"Equalizer band 1 - Frequency 1", kOneKilohertz},
      {"Equalizer band 1 - Q 1", kWidest},
      {"Equalizer band 1 - Gain 1", kPlus24Db}},
     {{"Equalizer band 1 - Enable 1", 1.0}, {"Equalizer band 1 - Gain 1", kNoGain}}},
    {"a band that a dry/wet rising from 0 brings in",
     {{"Dry/wet", 0.0},
      {"Equalizer band 1 - Enable 1", 1.0},
      {"Equalizer band 1 - Type 1", kPeak},
      {"Equalizer band 1 - Frequency 1", kOneKilohertz},
      {"Equalizer band 1 - Q 1", kWidest},
      {"Equalizer band 1 - Gain 1", kPlus24Db}},
     // The mix last, so that no change of the band's own designs its filters after it.
     {{"Equalizer band 1 - Gain 1", kNoGain}, {"Dry/wet", 1.0}}},
    {"a band that changes its type",
     {{"Equalizer band 1 - Enable 1", 1.0},
      {"Equalizer band 1 - Type 1", kLowPass},
      {"Equalizer band 1 - Frequency 1", kOneKilohertz},
      {"Equalizer band 1 - Q 1", kWidest},
      {"Equalizer band 1 - Gain 1", kPlus24Db}},
     {{"Equalizer band 1 - Type 1", kPeak}, {"Equalizer band 1 - Gain 1", kNoGain}}},
};

/// The product fed blocks of noise, each block different.
class Player
{
public:
    Player() : rig_(kTolvanetTraits) {}

    void Set(const Settings& settings)
    {
        for (const auto& [name, value01] : settings)
            rig_.Set(name, value01);
    }

    /// The peak of the next block.
    double Play()
    {
        const sound::Signal input = sound::Noise(ProductRig::kBlockLength, kInputPeak, ++block_);
        rig_.ProcessBlock(input, output_);
        return sound::Peak(output_);
    }

    double Play(int blocks)
    {
        double peak = 0.0;
        for (int block = 0; block < blocks; ++block)
            peak = std::max(peak, Play());
        return peak;
    }

private:
    ProductRig rig_;
    std::uint32_t block_ = 0;
    std::array<float, ProductRig::kBlockLength> output_{};
};

class BandChanges : public testing::TestWithParam<BandChange>
{
protected:
    /// The louder of the settings before and after the change, each held and settled.
    double HeldPeak() const
    {
        double peak = 0.0;
        for (const bool after : {false, true})
        {
            Player held;
            held.Set(GetParam().before);
            if (after)
                held.Set(GetParam().after);
            held.Play(kSettleBlocks);
            peak = std::max(peak, held.Play(kSettleBlocks));
        }
        return peak;
    }

    TestModule module;
};

TEST_P(BandChanges, StartAtTheirNewSettingsWhenTheyJump)
{
    const BandChange& change = GetParam();
    Player jumping;
    jumping.Set(change.before);
    jumping.Play(kSettleBlocks);
    jumping.Set(change.after);
    const double heldPeak = HeldPeak();
    const double jumpPeak = jumping.Play(4);
    EXPECT_LE(sound::ToDecibels(jumpPeak / heldPeak), kTransientDb)
        << jumpPeak << " after the change, " << heldPeak << " held";
}

TEST_P(BandChanges, StartAtTheirNewSettingsWhenTheyChangeOnEveryBlock)
{
    const BandChange& change = GetParam();
    Player moving;
    moving.Set(change.before);
    moving.Play(kSettleBlocks);
    double movingPeak = 0.0;
    for (int block = 0; block < kSettleBlocks; ++block)
    {
        // `after` only changes what `before` sets, so `before` puts all of it back.
        moving.Set(block % 2 == 0 ? change.after : change.before);
        movingPeak = std::max(movingPeak, moving.Play());
    }
    const double heldPeak = HeldPeak();
    EXPECT_LE(sound::ToDecibels(movingPeak / heldPeak), kTransientDb)
        << movingPeak << " moving, " << heldPeak << " held";
}

INSTANTIATE_TEST_SUITE_P(Equalizer, BandChanges, testing::ValuesIn(kChanges));
} // namespace
