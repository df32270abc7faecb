#include "dsp/primitives/Stretch.h"

#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"
#include "support/dsp/primitives/UniformValues.h"

#include <algorithm>
#include <limits>
#include <random>
#include <span>
#include <utility>

namespace
{
/// The stretch as a delay line made it before it had a kernel: in place, one sample at a time, growing from the end
/// so that no sample is overwritten before it has been read. Every level must give its bits.
void StretchInPlaceModel(std::span<float> samples, size_t from, size_t to)
{
    if (from == 0 || to == 1)
        return;
    if (from == 1)
    {
        std::ranges::fill(samples.subspan(1), samples[0]);
        return;
    }

    const float last = samples[from - 1];
    const double step = static_cast<double>(from - 1) / static_cast<double>(to - 1);
    for (size_t done = 1; done < to - 1; ++done)
    {
        const size_t index = to > from ? to - 1 - done : done;
        const double position = static_cast<double>(index) * step;
        const auto left = static_cast<size_t>(position);
        const double fraction = position - static_cast<double>(left);
        samples[index] = static_cast<float>(samples[left] * (1.0 - fraction) + samples[left + 1] * fraction);
    }
    samples[to - 1] = last;
}

std::vector<float> Stretched(const std::vector<float>& samples, int to)
{
    std::vector<float> room = samples;
    room.resize(std::max(samples.size(), static_cast<size_t>(to)));
    StretchInPlaceModel(room, samples.size(), static_cast<size_t>(to));
    room.resize(static_cast<size_t>(to));
    return room;
}

/// Noise with a flat stretch, signed zeros, infinities and a NaN among it, which mixing must carry as the model does.
std::vector<float> Samples(int count, unsigned seed)
{
    std::vector<float> samples = UniformValues<float>(static_cast<std::size_t>(count), -1, 1, seed);
    using Limits = std::numeric_limits<float>;
    const float unusual[] = {-0.0f, Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN(), Limits::max()};
    for (std::size_t i = 0; i < std::size(unusual) && 10 * i + 5 < samples.size(); ++i)
        samples[10 * i + 5] = unusual[i];
    std::fill_n(samples.begin() + count / 2, std::min(count / 2, 20), 0.25f);
    return samples;
}

using StretchTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(StretchTest);

TEST_P(StretchTest, GivesTheBitsOfTheStretchInPlace)
{
    // Ends and short sources; squeezes to half, just past it and far past it, which take other paths; long lines.
    std::vector<std::pair<int, int>> counts = {
        {1, 1},       {1, 6},       {2, 1},        {6, 1},        {2, 2},         {2, 9},        {9, 2},
        {3, 4},       {4, 3},       {5, 5},        {5, 9},        {9, 5},         {10, 9},       {12, 7},
        {19, 10},     {4001, 2001}, {4003, 2001},  {333, 100},    {64, 65},       {65, 64},      {100, 333},
        {4801, 4800}, {4800, 4801}, {48000, 1000}, {1000, 48000}, {30001, 48000}, {48000, 30001}};
    std::mt19937 random(43);
    std::uniform_int_distribution<int> count(1, 3000);
    for (int i = 0; i < 40; ++i)
        counts.emplace_back(count(random), count(random));

    for (const auto& [from, to] : counts)
    {
        const std::vector<float> source = Samples(from, static_cast<unsigned>(from + to));
        for (const std::size_t offset : {0, 4, 12})
        {
            GuardedArray<float> stretched(static_cast<std::size_t>(to), offset);
            StretchLinearF32(source.data(), from, stretched.Data(), to);
            ASSERT_TRUE(SameBits(stretched.Values(), Stretched(source, to))) << from << " onto " << to;
        }
    }
}
} // namespace
