// A change that a host makes between blocks glides across the whole next block, also where modulation or the ramp of
// an automated parameter cuts it into short pieces.

#include "EveryProduct.h"

#include "plugin/core/processing/ChannelTable.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace
{
using namespace sound;

constexpr double kRate = 44100.0;

struct Case
{
    const char* product;
    const char* parameter; ///< which jumps, in the host's 0..1
    double from;
    double to;
    bool quietens = false; ///< the product's own sound is turned off, so that the tone alone is heard
    /// An interpolated parameter that moves in the same block, in the host's 0..1, which cuts it in pieces too.
    const char* alongside = nullptr;
    double alongsideFrom = 0.0;
    double alongsideTo = 0.0;
};

void PrintTo(const Case& c, std::ostream* stream)
{
    *stream << c.product << " " << c.parameter;
}

const YProductTraits& FindProduct(std::string_view name)
{
    return **std::ranges::find(kEveryProduct, name, &YProductTraits::name);
}

class CutBlocks : public testing::TestWithParam<Case>
{
protected:
    /// The left output of a 100 Hz tone at -14 dBFS in blocks of `blockSize`, whose parameter jumps after a second;
    /// with it the case's interpolated parameter moves if `alongside`, or else LFO 1 runs, on no target, if
    /// `modulated`.
    Signal Play(int blockSize, bool modulated, bool alongside = false)
    {
        const Case& c = GetParam();
        ProductRig rig(FindProduct(c.product), kRate);
        if (c.quietens)
            rig.Set("Wet", 0.0);
        if (alongside)
            rig.Set(c.alongside, c.alongsideFrom);
        else
            rig.Set("LFO 1 - Enabled", modulated ? 1.0 : 0.0);
        rig.Set(c.parameter, c.from);
        const int jump = (static_cast<int>(kRate) / blockSize + 1) * blockSize;
        const int frames = jump + 2 * blockSize;
        const Signal input = Sine(100.0, kRate, frames, 0.2);
        Signal left(frames);
        Signal right(frames);
        for (int at = 0; at < frames; at += blockSize)
        {
            if (at == jump)
            {
                rig.Set(c.parameter, c.to);
                if (alongside)
                    rig.Set(c.alongside, c.alongsideTo);
            }
            const std::array<const float*, kChannelSlotCount> inputs{&input[at], &input[at]};
            const YChannelTable outputs{&left[at], &right[at]};
            rig->ProcessAudio(inputs.data(), outputs.data(), blockSize);
        }
        return Signal(left.begin() + jump - blockSize, left.end());
    }

    TestModule module_;
};

TEST_P(CutBlocks, GlideAJumpAcrossTheHostsBlockWhileAnLFORuns)
{
    const double ownStep = LargestStep(Sine(100.0, kRate, 1000, 0.2));
    for (const int blockSize : {512, 8192})
    {
        SCOPED_TRACE(blockSize);
        const Signal modulated = Play(blockSize, true);
        EXPECT_LE(LargestStep(modulated), ownStep * 1.001) << "the tone's own is " << ownStep;
        EXPECT_TRUE(SignalsMatch(modulated, Play(blockSize, false), 1e-4));
    }
}

// The products whose gains an LFO cuts into pieces: the band-pass's output gain, and the dry signal that the noise
// generator and the oscillator mix into their own.
const Case kCases[] = {
    {"Quorvel", "Gain", 0.3, 0.5},
    {"Felzarin", "Dry", 0.3, 1.0, true},
    {"Brindoss", "Dry", 0.3, 1.0, true},
};

INSTANTIATE_TEST_SUITE_P(Products, CutBlocks, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.product); });

using RampCutBlocks = CutBlocks;

TEST_P(RampCutBlocks, GlideAJumpAcrossTheHostsBlockWhileAnAutomatedParameterRamps)
{
    const double ownStep = LargestStep(Sine(100.0, kRate, 1000, 0.2));
    for (const int blockSize : {512, 8192})
    {
        SCOPED_TRACE(blockSize);
        EXPECT_LE(LargestStep(Play(blockSize, false, true)), ownStep * 1.001) << "the tone's own is " << ownStep;
    }
}

// The utility's input gain and volume, from -9.6 to 0 dB, while its delay moves from 0.3 to 0.7 ms.
const Case kRampedCases[] = {
    {"Orvanel", "Basic - Gain", 0.3, 0.5, false, "Delay - Milliseconds", 0.0740, 0.0915},
    {"Orvanel", "Basic - Volume", 0.5753, 1.0, false, "Delay - Milliseconds", 0.0740, 0.0915},
};

INSTANTIATE_TEST_SUITE_P(Products, RampCutBlocks, testing::ValuesIn(kRampedCases), [](const auto& test) {
    std::string name = test.param.product;
    std::ranges::copy_if(std::string_view(test.param.parameter), std::back_inserter(name),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});
} // namespace
