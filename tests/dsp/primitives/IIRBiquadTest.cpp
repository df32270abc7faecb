/*
 * Tests cascades of second-order filter sections in float and double, at each level that the
 * parameterised fixture supplies. Entries picks the functions of one precision and Filter owns a
 * state made by them, so the Expect templates serve both precisions. Results are held against two
 * references: the difference equation in double within a tolerance, and SectionModel with
 * RunModel, which repeat the order of every sum so that outputs and delay values can be compared
 * bit by bit. Most other cases compare two filters with equal taps that are driven in different
 * ways; since a state carries its memory from call to call, both must see the same signal in the
 * same order.
 */
#include "dsp/primitives/IIRBiquad.h"

#include "dsp/primitives/PrimMemory.h"
#include "dsp/primitives/iir/IIRState.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace
{
// Only the two specialisations are defined, so a test template used with another type fails to
// compile.
template <class T>
struct Entries;

template <>
struct Entries<float>
{
    static constexpr auto init = IIRBiquadInitF32;
    static constexpr auto setTaps = IIRSetTapsF32;
    static constexpr auto filter = IIRFilterF32;
    static constexpr auto free = IIRFreeF32;
};

template <>
struct Entries<double>
{
    static constexpr auto init = IIRBiquadInitF64;
    static constexpr auto setTaps = IIRSetTapsF64;
    // This entry also accepts a guard and a bound, so the wrapper gives it the same four arguments
    // as the float one.
    static constexpr auto filter = [](const float* src, float* dst, std::int32_t len, IIRState* state) {
        return IIRFilterF64(src, dst, len, state);
    };
    static constexpr auto free = IIRFreeF64;
};

template <class T>
std::vector<T> Noise(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<T> values(count);
    for (T& value : values)
    {
        // Maps the 32-bit output to -1 up to 1: 0 gives -1 and 2^31 gives 0. One seed gives the
        // same values on each run, which lets tests build equal filters and signals separately.
        value = static_cast<T>(static_cast<double>(random()) / 0x1p31 - 1.0);
    }
    return values;
}

/// Stable sections whose a0 is not 1.
template <class T>
std::vector<T> SomeTaps(std::size_t sections, unsigned seed = 1)
{
    std::vector<T> taps = Noise<T>(kIIRTapsPerSection * sections, seed);
    for (std::size_t i = 0; i < taps.size(); i += kIIRTapsPerSection)
    {
        // Taps lie as b0, b1, b2, a0, a1, a2. This puts a0 between 1.2 and 1.4 and a2 between 0.6
        // and 0.8, while a1 stays within 1. So a2 / a0 is below 1 and |a1| below a0 + a2, which
        // keeps both poles inside the unit circle.
        taps[i + 3] = T(1.3) + taps[i + 3] / 10;
        taps[i + 5] = T(0.7) + taps[i + 5] / 10;
    }
    return taps;
}

// Owns one state from init to free. Copies are deleted because two owners would free the same
// state.
template <class T>
class Filter
{
public:
    // `delayValues` holds two values per section; without them the filter starts at rest.
    explicit Filter(const std::vector<T>& taps, const T* delayValues = nullptr)
    {
        const auto sections = static_cast<std::int32_t>(taps.size() / kIIRTapsPerSection);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // is only recorded here.
        EXPECT_EQ(Entries<T>::init(&state, taps.data(), sections, delayValues), kPrimOk);
    }

    ~Filter() { EXPECT_EQ(Entries<T>::free(state), kPrimOk); }

    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // Filters `input` with the memory left by the previous call and leaves the new memory in the
    // state, so the order of calls matters.
    std::vector<float> Run(const std::vector<float>& input, bool inPlace = false, std::size_t byteOffset = 0)
    {
        GuardedArray<float> src(input, byteOffset);
        // The factor of 3 gives source and destination different offsets, for example 4 and 12
        // bytes.
        GuardedArray<float> dst(input.size(), 3 * byteOffset);
        GuardedArray<float>& output = inPlace ? src : dst;
        EXPECT_EQ(Entries<T>::filter(src.Data(), output.Data(), src.Length(), state), kPrimOk);
        return output.Values();
    }

    /// Shows the roundings of doubles, which the float output hides.
    std::vector<T> DelayValues() const
    {
        std::vector<T> values;
        for (std::int32_t i = 0; i < state->numBiquads; ++i)
        {
            // The cast holds only because T is the precision whose init made the state. Values
            // come out as s0, s1 for each section in turn, the layout that init takes and RunModel
            // updates.
            const auto [s0, s1] = static_cast<prim::BiquadCascade<T>*>(state)->sections[i].delayLine;
            values.insert(values.end(), {s0, s1});
        }
        return values;
    }

    IIRState* state = nullptr;
};

/// The arithmetic of one section at one level, a value at a time.
template <class T>
struct SectionModel
{
    static constexpr bool kFloat = std::is_same_v<T, float>;

    // s0 and s1 refer into the caller's `delay`, so running a section updates that array and the
    // next call goes on from there.
    SectionModel(const T* taps, T* delay, int cpuLevel) : s0(delay[0]), s1(delay[1]), level(cpuLevel)
    {
        // The taps are multiplied by one rounded reciprocal instead of being divided by a0, since
        // a division could round to other bits.
        const T r = 1 / taps[3];
        b0 = taps[0] * r;
        b1 = taps[1] * r;
        b2 = taps[2] * r;
        c[0] = taps[4] * (0 - r);
        d[0] = (0 - r) * taps[5];
        // c and d express a later output through the two before the group: output i of four is
        // d[i] * y[k] + c[i] * y[k + 1] plus inputs. With c[0] = 0.5, d[0] = -0.5 and outputs 1
        // and 2, the next two are 0.5 and -0.75; c[1] = -0.25 and d[1] = -0.25 give that -0.75
        // directly.
        c[1] = c[0] * c[0] + d[0];
        // Both forms are equal on paper but round differently, and float at level 4 uses the one
        // multiplied out.
        c[2] = kFloat && level == 4 ? c[0] * c[1] + d[0] * c[0] : (c[1] + d[0]) * c[0];
        c[3] = c[1] * d[0] + c[0] * c[2];
        d[1] = c[0] * d[0];
        d[2] = d[0] * d[0] + c[0] * d[1];
        d[3] = d[0] * d[1] + d[2] * c[0];
    }

    void RunSampleBySample(std::vector<T>& signal)
    {
        for (T& x : signal)
        {
            // The output needs its own variable, because both delay updates still read the input
            // x.
            const T y = b0 * x + s0;
            // s0 takes in the old s1, so it must be updated first. Only the grouping of the three
            // terms depends on precision and level.
            s0 = kFloat || level == 0 ? (b1 * x + s1) + c[0] * y : b1 * x + (c[0] * y + s1);
            s1 = b2 * x + d[0] * y;
            x = y;
        }
    }

    void RunBlock(std::vector<T>& y, bool isFirstSection)
    {
        // The outputs overwrite the signal, while the sums below and the final delay values still
        // need the inputs.
        const std::vector<T> x = y;
        // The first two outputs come from the delay values and the other m from the recurrence.
        // The signal must have at least two samples or this unsigned difference wraps; RunModel
        // calls this only with five or more.
        const std::size_t m = x.size() - 2;
        std::vector<T> w(m);
        for (std::size_t k = 0; k < m; ++k)
        {
            // w[k] is the part of y[k + 2] that depends on inputs alone. For doubles, whole groups
            // of eight are summed in another order than the rest: with m = 19, elements 0 to 15
            // use the first form and 16 to 18 the second.
            w[k] = !kFloat && k < m / 8 * 8 ? b2 * x[k] + (b0 * x[k + 2] + b1 * x[k + 1])
                                            : (b2 * x[k] + b1 * x[k + 1]) + b0 * x[k + 2];
        }

        y[0] = b0 * x[0] + s0;
        // The order of the last two terms depends on the level for floats, and for doubles on
        // whether this is the first section.
        y[1] = (kFloat ? level < 4 : isFirstSection) ? ((s1 + c[0] * y[0]) + b0 * x[1]) + b1 * x[0]
                                                     : ((s1 + c[0] * y[0]) + b1 * x[0]) + b0 * x[1];
        std::size_t k = 0;
        for (; k + 4 <= m; k += 4)
        {
            // Each lane gathers its own w and the earlier ones of the group, weighted by c,
            // because the lanes do not read each other's outputs. Lane 1, for example, is w[k + 1]
            // + c[0] * w[k].
            const T inputs[4] = {w[k], w[k + 1] + c[0] * w[k], (c[0] * w[k + 1] + c[1] * w[k]) + w[k + 2],
                                 (c[1] * w[k + 1] + c[2] * w[k]) + (c[0] * w[k + 2] + w[k + 3])};
            for (std::size_t lane = 0; lane < 4; ++lane)
            {
                y[k + 2 + lane] = (d[lane] * y[k] + c[lane] * y[k + 1]) + inputs[lane];
            }
        }
        // The zero to three outputs left over follow the plain recurrence; m = 19 leaves three
        // after four groups.
        for (; k < m; ++k)
        {
            y[k + 2] = kFloat ? (w[k] + d[0] * y[k]) + c[0] * y[k + 1] : (c[0] * y[k + 1] + w[k]) + d[0] * y[k];
        }
        // Rebuilds the delay values from the last two inputs and outputs, as the sample loop would
        // have left them apart from rounding. The next chunk can therefore be run either way.
        s0 = (d[0] * y[m] + c[0] * y[m + 1]) + (b2 * x[m] + b1 * x[m + 1]);
        s1 = d[0] * y[m + 1] + b2 * x[m + 1];
    }

    T b0, b1, b2, c[4], d[4];
    T &s0, &s1;
    int level;
};

template <class T>
std::vector<float> RunModel(const std::vector<float>& input, const std::vector<T>& taps, std::vector<T>& delay,
                            int level)
{
    const std::size_t sections = delay.size() / 2;
    std::vector<float> output;
    // Chunks hold at most 1024 samples, so 2500 samples run as 1024, 1024 and 452. Each chunk
    // passes through all sections before the next one starts.
    for (std::size_t done = 0; done < input.size(); done = output.size())
    {
        std::vector<T> chunk(input.data() + done, input.data() + std::min(done + 1024, input.size()));
        for (std::size_t i = 0; i < sections; ++i)
        {
            SectionModel<T> section(&taps[kIIRTapsPerSection * i], &delay[2 * i], level);
            // The choice is made for each chunk by its own length. With three sections, 12 samples
            // go one by one and 13 as a block; of 1025 samples, the last one runs alone.
            if (level > 0 && chunk.size() > 4 * sections)
            {
                section.RunBlock(chunk, i == 0);
            }
            else
            {
                section.RunSampleBySample(chunk);
            }
        }
        // Rounding to float happens only here, so a double cascade passes unrounded doubles from
        // section to section.
        output.insert(output.end(), chunk.begin(), chunk.end());
    }
    return output;
}

/// One continuous signal, with new taps before each call.
template <class T>
void ExpectBitsOfModel(int level)
{
    for (const std::size_t sections : {1, 2, 3, 4})
    {
        std::vector<T> delay = Noise<T>(2 * sections, 7);
        Filter<T> filter(SomeTaps<T>(sections), delay.data());
        for (unsigned call = 1; call <= 100; ++call)
        {
            // Calls 1 to 80 use each length from 1 to 40 twice, first into a separate array and
            // then in place. The later ones lie around one and two chunks: call 82 has 1023
            // samples, call 83 has 2048 and call 84 has 1025.
            const std::size_t len = call <= 80 ? (call + 1) / 2 : 1024 * (1 + call % 2) + call - 83;
            SCOPED_TRACE(testing::Message() << sections << " sections, " << len << " samples");
            const std::vector<T> taps = SomeTaps<T>(sections, call);
            const std::vector<float> input = Noise<float>(len, call);
            // The model keeps its `delay` and gets only new taps, so the comparison also fails if
            // setting taps disturbs the memory.
            ASSERT_EQ(Entries<T>::setTaps(taps.data(), filter.state), kPrimOk);
            ASSERT_TRUE(SameBits(filter.Run(input, call % 2 == 0, call % 13), RunModel(input, taps, delay, level)));
            ASSERT_TRUE(SameBits(filter.DelayValues(), delay));
        }
    }
}

template <class T>
void ExpectDifferenceEquation(double tolerance)
{
    const std::vector<T> taps = SomeTaps<T>(3);
    const std::vector<float> input = Noise<float>(2500, 2);
    std::vector<double> y(input.begin(), input.end());
    // Two zeros stand for the silence before the signal, so the recurrence needs no special case
    // at its start and output n is found at y[n + 2].
    y.insert(y.begin(), 2, 0.0);
    for (const T* t = taps.data(); t != taps.data() + taps.size(); t += kIIRTapsPerSection)
    {
        // The output of the previous section is the input of this one, and must be kept because y
        // is overwritten from its start.
        const std::vector<double> x = y;
        for (std::size_t n = 2; n < x.size(); ++n)
        {
            y[n] = (t[0] * x[n] + t[1] * x[n - 1] + t[2] * x[n - 2] - t[4] * y[n - 1] - t[5] * y[n - 2]) / t[3];
        }
    }

    const std::vector<float> output = Filter<T>(taps).Run(input);
    for (std::size_t n = 0; n < output.size(); ++n)
    {
        // Beyond the tolerance for the arithmetic, the relative term allows for rounding the
        // output to float, at most half a unit in the last place.
        ASSERT_NEAR(output[n], y[n + 2], tolerance + std::abs(y[n + 2]) * 0x1p-24) << n;
    }
}

template <class T, class Other>
void ExpectArgumentChecks()
{
    using E = Entries<T>;
    const std::vector<T> taps = SomeTaps<T>(1);
    Filter<T> filter(taps);
    Filter<Other> other(SomeTaps<Other>(1));

    // Starts from a valid pointer rather than null, so that a refused init which wrote to it would
    // show below.
    IIRState* untouched = other.state;
    // A section count of 0 is also wrong here, so the result shows that null pointers are checked
    // first.
    EXPECT_EQ(E::init(nullptr, taps.data(), 0, nullptr), kPrimNullPointer);
    EXPECT_EQ(E::init(&untouched, nullptr, 0, nullptr), kPrimNullPointer);
    EXPECT_EQ(E::init(&untouched, taps.data(), 0, nullptr), kPrimBadSectionCount);
    // `taps` holds a single section, so so large a count has to be refused before the taps are
    // read.
    EXPECT_EQ(E::init(&untouched, taps.data(), 1 << 28, nullptr), kPrimNoMemory);
    EXPECT_EQ(E::init(&untouched, taps.data(), std::numeric_limits<std::int32_t>::max(), nullptr), kPrimNoMemory);
    EXPECT_EQ(untouched, other.state);

    float sample = 0.25f;
    EXPECT_EQ(E::filter(nullptr, &sample, 0, filter.state), kPrimNullPointer);
    EXPECT_EQ(E::filter(&sample, nullptr, 0, filter.state), kPrimNullPointer);
    EXPECT_EQ(E::filter(&sample, &sample, 0, nullptr), kPrimNullPointer);
    // Both the length and the state are wrong, and the length is reported first.
    EXPECT_EQ(E::filter(&sample, &sample, 0, other.state), kPrimBadSize);
    EXPECT_EQ(E::filter(&sample, &sample, 1, other.state), kPrimTagMismatch);
    EXPECT_EQ(sample, 0.25f);

    EXPECT_EQ(E::setTaps(nullptr, filter.state), kPrimNullPointer);
    EXPECT_EQ(E::setTaps(taps.data(), nullptr), kPrimNullPointer);
    EXPECT_EQ(E::setTaps(taps.data(), other.state), kPrimTagMismatch);
    EXPECT_EQ(E::free(nullptr), kPrimNullPointer);
    // A refused free must leave the state alive, since `other` still frees it in its destructor.
    EXPECT_EQ(E::free(other.state), kPrimTagMismatch);
    EXPECT_EQ(IIRFreeF64Alt(nullptr), kPrimNullPointer);
    EXPECT_EQ(IIRFreeF64Alt(filter.state), kPrimTagMismatch);
}

/// Delay values read from a state, and written back after it has moved on, take it back to where it was.
template <class T>
void ExpectDelayValuesToBeReadAndReplaced()
{
    const std::vector<T> taps = SomeTaps<T>(3);
    const std::vector<T> delay = Noise<T>(6, 8);
    const std::vector<float> input = Noise<float>(300, 5);
    Filter<T> filter(taps, delay.data());
    // The delay values are exchanged as doubles for either precision. Every float converts
    // exactly, so writing them back restores the same bits.
    std::vector<double> read(6);
    EXPECT_EQ(IIRGetDelay(filter.state, read.data()), kPrimOk);
    EXPECT_EQ(read, std::vector<double>(delay.begin(), delay.end()));

    const std::vector<float> first = filter.Run(input);
    EXPECT_EQ(IIRSetDelay(read.data(), filter.state), kPrimOk);
    EXPECT_TRUE(SameBits(filter.Run(input), first));

    EXPECT_EQ(IIRGetDelay(nullptr, read.data()), kPrimNullPointer);
    EXPECT_EQ(IIRGetDelay(filter.state, nullptr), kPrimNullPointer);
    EXPECT_EQ(IIRSetDelay(nullptr, filter.state), kPrimNullPointer);
    EXPECT_EQ(IIRSetDelay(read.data(), nullptr), kPrimNullPointer);
}

template <class T>
void ExpectRefusalOfZeroTaps()
{
    const std::vector<float> input = Noise<float>(50, 3);
    // These are b0 and a0 of the first and the last of three sections; 12 and 15 are 2 * 6 and 2 *
    // 6 + 3.
    for (const std::size_t position : {0, 3, 12, 15})
    {
        std::vector<T> bad = SomeTaps<T>(3, 9);
        // A negative zero must be refused like a positive one, although its bits are not all zero.
        bad[position] = -0.0;

        Filter<T> filter(SomeTaps<T>(3));
        EXPECT_EQ(Entries<T>::setTaps(bad.data(), filter.state), kPrimDivisionByZero);
        // The fault may sit in the last section, so matching a fresh filter shows that no earlier
        // section took its new taps.
        EXPECT_TRUE(SameBits(filter.Run(input), Filter<T>(SomeTaps<T>(3)).Run(input)));

        // Init sets this copy of the pointer to null; the filter keeps its own and can still free
        // its state.
        IIRState* state = filter.state;
        EXPECT_EQ(Entries<T>::init(&state, bad.data(), 3, nullptr), kPrimDivisionByZero);
        EXPECT_EQ(state, nullptr);
    }
}

using IIRBiquadTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(IIRBiquadTest);

TEST_P(IIRBiquadTest, FollowsTheDifferenceEquation)
{
    ExpectDifferenceEquation<float>(2e-5);
    ExpectDifferenceEquation<double>(1e-13);
}

TEST_P(IIRBiquadTest, RoundsEverySumInTheOrderOfItsLevel)
{
    ExpectBitsOfModel<float>(Level());
    ExpectBitsOfModel<double>(Level());
}

TEST_P(IIRBiquadTest, ChecksItsArguments)
{
    ExpectArgumentChecks<float, double>();
    ExpectArgumentChecks<double, float>();
}

TEST_P(IIRBiquadTest, AZeroLeadingTapChangesNothingAndLeavesNoState)
{
    ExpectRefusalOfZeroTaps<float>();
    ExpectRefusalOfZeroTaps<double>();
}

TEST_P(IIRBiquadTest, ReadsAndReplacesTheDelayValuesOfEitherPrecision)
{
    ExpectDelayValuesToBeReadAndReplaced<float>();
    ExpectDelayValuesToBeReadAndReplaced<double>();
}

TEST_P(IIRBiquadTest, OneSampleEntryEqualsACallOfLengthOne)
{
    Filter<double> single(SomeTaps<double>(2));
    Filter<double> block(SomeTaps<double>(2));
    float out = 0.0f;
    for (const float x : Noise<float>(20, 4))
    {
        ASSERT_EQ(IIRFilterSampleF64(x, &out, single.state), kPrimOk);
        ASSERT_EQ(out, block.Run({x})[0]);
    }
    EXPECT_TRUE(SameBits(single.DelayValues(), block.DelayValues()));

    EXPECT_EQ(IIRFilterSampleF64(1.0f, nullptr, single.state), kPrimNullPointer);
    EXPECT_EQ(IIRFilterSampleF64(1.0f, &out, nullptr), kPrimNullPointer);
    // The temporary filter lives until the whole expression ends, so its state is still valid
    // during the call.
    EXPECT_EQ(IIRFilterSampleF64(1.0f, &out, Filter<float>(SomeTaps<float>(1)).state), kPrimTagMismatch);
}

/// Two signals at once give the bits of two calls, whatever the signals' taps, lengths and arrays.
TEST_P(IIRBiquadTest, APairOfSignalsGivesTheBitsOfTwoCalls)
{
    for (const std::size_t sections : {1, 2, 3})
    {
        std::vector<double> firstDelay = Noise<double>(2 * sections, 8);
        std::vector<double> secondDelay = Noise<double>(2 * sections, 9);
        Filter<double> first(SomeTaps<double>(sections, 2), firstDelay.data());
        Filter<double> second(SomeTaps<double>(sections, 3), secondDelay.data());
        Filter<double> firstAlone(SomeTaps<double>(sections, 2), firstDelay.data());
        Filter<double> secondAlone(SomeTaps<double>(sections, 3), secondDelay.data());
        for (unsigned call = 1; call <= 60; ++call)
        {
            // Lengths 1 to 40 come first, then longer ones that span several chunks, such as 2048
            // + 1517 = 3565 for call 41.
            const std::size_t len = call <= 40 ? call : 1024 * (call % 3) + 37 * call;
            SCOPED_TRACE(testing::Message() << sections << " sections, " << len << " samples");
            GuardedArray<float> firstSignal(Noise<float>(len, call), call % 5);
            GuardedArray<float> secondSignal(Noise<float>(len, call + 100), 0);
            GuardedArray<float> firstOutput(len, 0);
            const bool inPlace = call % 2 == 0;
            const float* const src[] = {firstSignal.Data(), secondSignal.Data()};
            // The second signal is always filtered in place and the first only on even calls, so a
            // pair may mix both ways.
            float* const dst[] = {inPlace ? firstSignal.Data() : firstOutput.Data(), secondSignal.Data()};
            IIRState* const states[] = {first.state, second.state};

            // The expected outputs must be computed before the pair runs, because that overwrites
            // its sources when in place.
            const std::vector<float> firstExpected = firstAlone.Run(firstSignal.Values());
            const std::vector<float> secondExpected = secondAlone.Run(secondSignal.Values());
            ASSERT_EQ(IIRFilterPairF64(src, dst, firstSignal.Length(), states), kPrimOk);
            ASSERT_TRUE(SameBits((inPlace ? firstSignal : firstOutput).Values(), firstExpected));
            ASSERT_TRUE(SameBits(secondSignal.Values(), secondExpected));
            ASSERT_TRUE(SameBits(first.DelayValues(), firstAlone.DelayValues()));
            ASSERT_TRUE(SameBits(second.DelayValues(), secondAlone.DelayValues()));
        }
    }
}

/// Runs two signals of each of several lengths, `signal(len, channel)`, through filters of one to three sections with
/// `guard` and `bound`, one after the other for an even length and as a pair for an odd one, and expects the bits and
/// the memory of the same filters run without either, their outputs then passed through `after`. Returns the memory of
/// the first filter of three sections at the end.
template <class Signal, class After>
std::vector<double> ExpectTheBitsOfAPassAfterTheFilter(float guard, float bound, const Signal& signal,
                                                       const After& after)
{
    std::vector<double> lastMemory;
    for (std::size_t sections = 1; sections <= 3; ++sections)
    {
        Filter<double> first(SomeTaps<double>(sections, 4));
        Filter<double> second(SomeTaps<double>(sections, 5));
        Filter<double> firstAlone(SomeTaps<double>(sections, 4));
        Filter<double> secondAlone(SomeTaps<double>(sections, 5));
        // The filters are kept across lengths, so single and paired calls alternate on the same
        // memory.
        for (const std::size_t len : {1, 2, 3, 5, 12, 13, 64, 67, 700, 2100})
        {
            SCOPED_TRACE(testing::Message() << sections << " sections, " << len << " samples");
            std::vector<float> firstSignal = signal(len, 0);
            std::vector<float> secondSignal = signal(len, 1);
            const std::vector<float> firstExpected = after(firstAlone.Run(firstSignal));
            const std::vector<float> secondExpected = after(secondAlone.Run(secondSignal));

            const int count = static_cast<int>(len);
            if (len % 2 == 0)
            {
                EXPECT_EQ(IIRFilterF64(firstSignal.data(), firstSignal.data(), count, first.state, guard, bound),
                          kPrimOk);
                EXPECT_EQ(IIRFilterF64(secondSignal.data(), secondSignal.data(), count, second.state, guard, bound),
                          kPrimOk);
            }
            else
            {
                const float* const src[] = {firstSignal.data(), secondSignal.data()};
                float* const dst[] = {firstSignal.data(), secondSignal.data()};
                IIRState* const states[] = {first.state, second.state};
                EXPECT_EQ(IIRFilterPairF64(src, dst, count, states, guard, bound), kPrimOk);
            }
            EXPECT_TRUE(SameBits(firstSignal, firstExpected));
            EXPECT_TRUE(SameBits(secondSignal, secondExpected));
            // The filters that run alone know neither guard nor bound, so equal memory shows that
            // both act on the output only.
            EXPECT_TRUE(SameBits(first.DelayValues(), firstAlone.DelayValues()));
            EXPECT_TRUE(SameBits(second.DelayValues(), secondAlone.DelayValues()));
        }
        lastMemory = first.DelayValues();
    }
    return lastMemory;
}

constexpr float kGuard = 1e-15f;

std::vector<float> AddGuard(std::vector<float> samples)
{
    for (float& sample : samples)
    {
        sample += kGuard;
    }
    return samples;
}

TEST_P(IIRBiquadTest, AGuardGivesTheBitsOfAPassAfterTheFilter)
{
    // Small samples in the first signal, so that the guard shows in their last bits.
    const auto signal = [](std::size_t len, unsigned channel) {
        std::vector<float> samples = Noise<float>(len, 10 * (channel + 1) + static_cast<unsigned>(len));
        for (float& sample : samples)
        {
            // Near 1e-8 neighbouring floats are about 9e-16 apart, so adding 1e-15 changes the
            // last bit; near 1 it is rounded away.
            sample *= channel == 0 ? 1e-8f : 1.0f;
        }
        return samples;
    };
    ExpectTheBitsOfAPassAfterTheFilter(kGuard, kIIRUnbounded, signal, AddGuard);

    // Without a guard a -0 stays what it is.
    const std::vector<double> passThrough = {1, 0, 0, 1, 0, 0};
    // The memory must be negative too: -0 + -0 stays -0, while -0 + 0 would give +0 and hide the
    // sign of the input.
    const double negativeZeros[] = {-0.0, -0.0};
    Filter<double> filter(passThrough, negativeZeros);
    const std::vector<float> output = filter.Run({-0.0f});
    EXPECT_TRUE(std::signbit(output[0]));
}

/// A bound gives the bits of a pass after the guard that holds each output within it, for one signal and a pair alike:
/// samples within it untouched, those beyond it and infinities at the nearer end, and NaNs, which go on in the memory,
/// at its negative end.
TEST_P(IIRBiquadTest, ABoundGivesTheBitsOfAPassAfterTheGuard)
{
    constexpr float kBound = 1e20f;
    const auto hold = [](std::vector<float> samples) {
        samples = AddGuard(std::move(samples));
        for (float& sample : samples)
        {
            // Comparisons with a NaN are false, so it needs its own test to end at the negative
            // bound.
            if (std::isnan(sample) || sample < -kBound)
            {
                sample = -kBound;
            }
            sample = sample > kBound ? kBound : sample;
        }
        return samples;
    };
    // Loud enough that some samples pass the bound; the first signal overflows the memory at an infinity, the second
    // at a NaN, each in the longest block but one and in the longest.
    const auto signal = [](std::size_t len, unsigned channel) {
        std::vector<float> samples = Noise<float>(len, 2 * static_cast<unsigned>(len) + channel);
        for (float& sample : samples)
        {
            sample *= 3e19f;
        }
        if (len >= 700)
        {
            samples[len / 2] =
                channel == 0 ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();
        }
        return samples;
    };
    const std::vector<double> memory = ExpectTheBitsOfAPassAfterTheFilter(kGuard, kBound, signal, hold);
    // The outputs were held within the bound, but the memory was not, so it still carries the
    // effect of the infinite input.
    EXPECT_FALSE(std::isfinite(memory[0]));

    // A bound without a guard leaves a -0 what it is.
    const std::vector<double> passThrough = {1, 0, 0, 1, 0, 0};
    const double negativeZeros[] = {-0.0, -0.0};
    Filter<double> filter(passThrough, negativeZeros);
    float sample = -0.0f;
    // The guard is -0 because adding it leaves every value as it is, whereas adding +0 would turn
    // -0 into +0.
    ASSERT_EQ(IIRFilterF64(&sample, &sample, 1, filter.state, -0.0f, kBound), kPrimOk);
    EXPECT_TRUE(std::signbit(sample));
}

TEST_P(IIRBiquadTest, APairOfUnlikeStatesRunsOneAfterTheOther)
{
    const std::vector<float> input = Noise<float>(700, 6);
    Filter<double> oneSection(SomeTaps<double>(1));
    Filter<double> twoSections(SomeTaps<double>(2));
    std::vector<float> first = input;
    std::vector<float> second = input;
    const float* const src[] = {first.data(), second.data()};
    float* const dst[] = {first.data(), second.data()};
    IIRState* const unlike[] = {oneSection.state, twoSections.state};
    ASSERT_EQ(IIRFilterPairF64(src, dst, 700, unlike), kPrimOk);
    EXPECT_TRUE(SameBits(first, Filter<double>(SomeTaps<double>(1)).Run(input)));
    EXPECT_TRUE(SameBits(second, Filter<double>(SomeTaps<double>(2)).Run(input)));

    // One state given twice runs on from the first signal into the second.
    Filter<double> twice(SomeTaps<double>(1));
    Filter<double> alone(SomeTaps<double>(1));
    // The first run overwrote both signals. `src` and `dst` are used again, so refilling must not
    // move the vectors' storage.
    first = second = input;
    IIRState* const same[] = {twice.state, twice.state};
    ASSERT_EQ(IIRFilterPairF64(src, dst, 700, same), kPrimOk);
    EXPECT_TRUE(SameBits(first, alone.Run(input)));
    // `alone` has already filtered the input once, so this expects the second signal to start from
    // the memory the first one left.
    EXPECT_TRUE(SameBits(second, alone.Run(input)));
}

TEST_P(IIRBiquadTest, APairChecksItsArguments)
{
    Filter<double> filter(SomeTaps<double>(1));
    Filter<float> other(SomeTaps<float>(1));
    float samples[2] = {0.25f, 0.5f};
    const float* const src[] = {&samples[0], &samples[1]};
    float* const dst[] = {&samples[0], &samples[1]};
    const float* const noSrc[] = {&samples[0], nullptr};
    float* const noDst[] = {nullptr, &samples[1]};
    IIRState* const states[] = {filter.state, filter.state};
    IIRState* const noState[] = {filter.state, nullptr};
    IIRState* const mixed[] = {filter.state, other.state};

    EXPECT_EQ(IIRFilterPairF64(nullptr, dst, 1, states), kPrimNullPointer);
    EXPECT_EQ(IIRFilterPairF64(src, nullptr, 1, states), kPrimNullPointer);
    EXPECT_EQ(IIRFilterPairF64(src, dst, 1, nullptr), kPrimNullPointer);
    EXPECT_EQ(IIRFilterPairF64(noSrc, dst, 1, states), kPrimNullPointer);
    EXPECT_EQ(IIRFilterPairF64(src, noDst, 1, states), kPrimNullPointer);
    EXPECT_EQ(IIRFilterPairF64(src, dst, 1, noState), kPrimNullPointer);
    EXPECT_EQ(IIRFilterPairF64(src, dst, 0, states), kPrimBadSize);
    // The first state is valid, so the unchanged samples below show that both states are checked
    // before either signal is filtered.
    EXPECT_EQ(IIRFilterPairF64(src, dst, 1, mixed), kPrimTagMismatch);
    EXPECT_EQ(samples[0], 0.25f);
    EXPECT_EQ(samples[1], 0.5f);
}

TEST_P(IIRBiquadTest, OnlyInitNeedsMemory)
{
    const std::vector<double> taps = SomeTaps<double>(1);
    Filter<double> filter(taps);
    // The hook is shared by the whole program, so the old one is kept and put back at the end. An
    // ASSERT before that would return early and leave allocation failing for later tests.
    const auto allocate = std::exchange(primMemoryHooks.allocate, [](std::size_t) -> void* { return nullptr; });

    IIRState* state = filter.state;
    EXPECT_EQ(IIRBiquadInitF64(&state, taps.data(), 1, nullptr), kPrimNoMemory);
    EXPECT_EQ(IIRSetTapsF64(taps.data(), state), kPrimOk);
    // Only the status matters, which Run checks itself; 3000 samples make the filter work through
    // more than one chunk without allocating.
    filter.Run(Noise<float>(3000, 5));
    primMemoryHooks.allocate = allocate;
}
} // namespace
