// The flanger's twin fades beside switches, where the swept line has to play out what the old settings fed it.

#include "products/flanger/SperrowTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace
{
using namespace sound;
constexpr double kRate = 44100.0;
constexpr int kBlocksAfter = 200;

/// A setting in the host's 0..1.
using Setting = std::pair<const char*, double>;
/// What a host sets before the block of that number.
using Moves = std::vector<std::pair<int, std::vector<Setting>>>;

/// The left output of a 100 Hz tone at -14 dBFS in blocks of `blockSize`, from `before`, for `blocks` blocks.
Signal Play(int blockSize, int blocks, const std::vector<Setting>& before, const Moves& moves = {})
{
    ProductRig rig(kSperrowTraits, kRate);
    for (const auto& [name, value] : before)
        rig.Set(name, value);
    const Signal input = Sine(100.0, kRate, static_cast<std::size_t>(blocks) * blockSize, 0.2);
    Signal output;
    for (int block = 0; block < blocks; ++block)
    {
        for (const auto& [at, settings] : moves)
        {
            for (const auto& [name, value] : settings)
            {
                if (at == block)
                    rig.Set(name, value);
            }
        }
        const auto start = input.begin() + static_cast<std::ptrdiff_t>(block) * blockSize;
        const Signal played = rig.Process(Signal(start, start + blockSize), blockSize);
        output.insert(output.end(), played.begin(), played.end());
    }
    return output;
}

/// The most that a sample of `signal` from `from` on lies beyond every one of `held` at its place.
double MostBeyondAll(const Signal& signal, const std::vector<Signal>& held, std::size_t from)
{
    double most = 0.0;
    for (std::size_t i = from; i < signal.size(); ++i)
    {
        const auto [low, high] = std::ranges::minmax(held, {}, [i](const Signal& one) { return one[i]; });
        most = std::max({most, static_cast<double>(signal[i] - high[i]), static_cast<double>(low[i] - signal[i])});
    }
    return most;
}

// Feedback from 0 to +90 % with the tape mode, a range of 3.6 ms: the line holds what the old feedback made of the tone
// for 322 samples, which the twin plays out alone before its fade. A second mode a block later, while it still holds,
// had the fade begin at once, into the line's step where its reads reached what the new feedback fed it: 0.0051 beyond
// every setting at 32 frames and 0.0024 at 64.
TEST(FlangerJoins, WaitForTheLineToPlayOutWhereASwitchComesAgainMeanwhile)
{
    TestModule module;
    const std::vector<Setting> before{{"Range", 0.6}, {"Feedback", 0.5}};
    const Setting feedback{"Feedback", 0.95};
    for (const int blockSize : {32, 64})
    {
        SCOPED_TRACE(blockSize);
        const int at = static_cast<int>(kRate) / blockSize + 1;
        const int blocks = at + kBlocksAfter;
        const Signal played =
            Play(blockSize, blocks, before, {{at, {feedback, {"Mode", 0.5}}}, {at + 1, {{"Mode", 1.0}}}});
        std::vector<Signal> held{Play(blockSize, blocks, before)};
        for (const double mode : {0.5, 1.0})
            held.push_back(Play(blockSize, blocks, {before[0], feedback, {"Mode", mode}}));
        EXPECT_LE(MostBeyondAll(played, held, static_cast<std::size_t>(at) * blockSize), 1e-4);
    }
}

// A mode switched beside a longer pre-delay, a shallower depth and a jet under feedback: the effect takes every setting
// at once while the twin plays the old ones out. The pre-delay left to fade had the next block fade the loop heard into
// a new one, whose leaving loop played on at the old depth and jet after the twin's fade, beyond either setting.
TEST(FlangerJoins, TakeThePreDelayAtOnceBesideASwitch)
{
    TestModule module;
    const std::vector<Setting> before{{"Range", 0.5}, {"Feedback", 0.8}, {"Delay", 0.3}, {"Depth", 0.9}, {"Jet", 0.3}};
    const std::vector<Setting> moved{{"Mode", 1.0}, {"Delay", 0.97}, {"Depth", 0.45}, {"Jet", 0.45}};
    std::vector<Setting> after = before;
    after.insert(after.end(), moved.begin(), moved.end());
    for (const int blockSize : {32, 512})
    {
        SCOPED_TRACE(blockSize);
        const int at = static_cast<int>(kRate) / blockSize + 1;
        const int blocks = at + kBlocksAfter * 32 / blockSize;
        const Signal played = Play(blockSize, blocks, before, {{at, moved}});
        const std::vector<Signal> held{Play(blockSize, blocks, before), Play(blockSize, blocks, after)};
        EXPECT_LE(MostBeyondAll(played, held, static_cast<std::size_t>(at) * blockSize), 1e-4);
    }
}
} // namespace
