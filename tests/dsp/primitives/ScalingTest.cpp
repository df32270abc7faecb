#include "dsp/primitives/Scaling.h"

#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"
#include "support/dsp/primitives/UniformValues.h"

#include <limits>

namespace
{
/// Noise with signed zeros, the smallest and largest numbers, infinities and NaN among it.
template <class T>
std::vector<T> UnusualValues(std::size_t count, unsigned seed)
{
    std::vector<T> values = UniformValues<T>(count, -2, 2, seed);
    using Limits = std::numeric_limits<T>;
    const T unusual[] = {T{-0.0},
                         T{0},
                         Limits::denorm_min(),
                         Limits::max(),
                         Limits::lowest(),
                         Limits::infinity(),
                         -Limits::infinity(),
                         Limits::quiet_NaN()};
    for (std::size_t i = 0; i < std::size(unusual) && i < count; ++i)
        values[(i * 7 + seed) % count] = unusual[i];
    return values;
}

constexpr int kLengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 63, 64, 65, 515};

using ScalingTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(ScalingTest);

TEST_P(ScalingTest, ScalesShiftedDoublesAsTheFormulaSays)
{
    for (const int length : kLengths)
    {
        for (const std::size_t offset : {0, 8, 24})
        {
            const std::vector<double> input = UnusualValues<double>(length, length);
            std::vector<double> expected;
            for (const double x : input)
                expected.push_back((x + -1.0) * 37.25);

            GuardedArray<double> values(input, offset);
            ScaleShiftedF64InPlace(values.Data(), length, -1.0, 37.25);
            ASSERT_TRUE(SameBits(values.Values(), expected)) << length << " " << offset;
        }
    }
}

TEST_P(ScalingTest, MixesInDoublePrecisionAndRoundsOnce)
{
    constexpr double kFirstGain = 0.7000000000000001;
    constexpr double kSecondGain = -1.0 / 3.0;
    for (const int length : kLengths)
    {
        const std::vector<float> first = UnusualValues<float>(length, 2 * length + 1);
        const std::vector<float> second = UnusualValues<float>(length, 2 * length + 2);
        std::vector<float> expected;
        for (int i = 0; i < length; ++i)
            expected.push_back(static_cast<float>(first[i] * kFirstGain + second[i] * kSecondGain));

        GuardedArray<float> firstArray(first, 4);
        GuardedArray<float> secondArray(second, 12);
        GuardedArray<float> apart(length, 8);
        MixScaledF32(apart.Data(), firstArray.Data(), kFirstGain, secondArray.Data(), kSecondGain, length);
        ASSERT_TRUE(SameBits(apart.Values(), expected)) << length;

        // In place over the first source, as an effect mixes into the host's buffer.
        MixScaledF32(firstArray.Data(), firstArray.Data(), kFirstGain, secondArray.Data(), kSecondGain, length);
        ASSERT_TRUE(SameBits(firstArray.Values(), expected)) << length;
    }
}
} // namespace
