/*
 * Tests the real transform from its creation to its release, at the CPU level the fixture selects.
 * Example supplies noise and its reference spectrum, ExpectAccurate measures both directions
 * against them, and ExpectSameBitsAnywhere compares separate and shifted buffers with the in-place
 * result. Further tests cover recursive splitting, exact results, reported sizes, storage provided
 * by the caller, failing allocations and the order in which arguments are checked. A spec has to
 * be created before any transform, and a null work buffer lets the transform allocate its own.
 */
#include "dsp/primitives/fft/FFT.h"

#include "FourierReference.h"
#include "dsp/primitives/PrimMemory.h"
#include "dsp/primitives/fft/setup/FFTSpecRealF32.h"
#include "dsp/primitives/fft/setup/Setup.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <cmath>
#include <map>

using namespace prim::fft;

namespace
{

/// Noise and its exact spectrum, computed once for all levels.
struct Example
{
    explicit Example(int order) : samples(Noise(size_t{1} << order)), spectrum(ReferenceSpectrum(samples)) {}

    static const Example& Of(int order)
    {
        static std::map<int, Example> examples;
        // Builds the example only if the order is new. Map nodes stay where they are, so
        // references handed out earlier remain valid when others are added.
        return examples.try_emplace(order, order).first->second;
    }

    // Has to be declared before the spectrum, because members are initialised in this order and
    // the spectrum is computed from the samples.
    std::vector<float> samples;
    std::vector<double> spectrum;
};

/// Checks both directions against the reference, with a work buffer of exactly the reported size.
void ExpectAccurate(const SpecPointer& spec, int order, FFTScaling scaling)
{
    SCOPED_TRACE(testing::Message() << "order " << order << ", flag " << scaling);
    const double length = std::ldexp(1.0, order);
    // Gives the factor that a direction applies under the chosen flag: 1/N if the flag is its own,
    // 1/sqrt(N) in both directions for FFTScaleSqrt, otherwise 1. At order 4 these are 1/16, 1/4
    // and 1.
    const auto factorFor = [&](FFTScaling own) {
        return scaling == own ? 1 / length : scaling == FFTScaleSqrt ? 1 / std::sqrt(length) : 1.0;
    };
    int32_t workSize = -1;
    ASSERT_EQ(FFTGetBufferSizeRealF32(spec.get(), &workSize), kPrimOk);
    // The buffer starts one byte off, so the reported size must include whatever the transform
    // needs to align it.
    GuardedArray<uint8_t> work(static_cast<size_t>(workSize), 1);
    const Example& example = Example::Of(order);

    GuardedArray<float> samples(example.samples);
    ASSERT_EQ(FFTForwardRealF32(samples.Data(), spec.get(), work.Data()), kPrimOk);
    EXPECT_LT(RelativeError(samples.Values(), example.spectrum, factorFor(FFTScaleForward)), kTransformTolerance);

    // The inverse starts from the rounded reference spectrum and not from the forward result, so
    // an error in one direction cannot hide or add to one in the other.
    GuardedArray<float> spectrum(std::vector<float>(example.spectrum.begin(), example.spectrum.end()));
    ASSERT_EQ(FFTInverseRealF32(spectrum.Data(), spec.get(), work.Data()), kPrimOk);
    // An unscaled inverse returns N times the samples. At order 4 with FFTScaleSqrt the expected
    // factor is 16 * 1/4 = 4.
    EXPECT_LT(RelativeError(spectrum.Values(), {example.samples.begin(), example.samples.end()},
                            length * factorFor(FFTScaleInverse)),
              kTransformTolerance);
}

/// Out of place and at odd addresses, the bits are those of the transform in place and the source is left alone.
void ExpectSameBitsAnywhere(const SpecPointer& spec, int order, size_t srcOffset, size_t dstOffset)
{
    SCOPED_TRACE(testing::Message() << "order " << order << ", offsets " << srcOffset << " and " << dstOffset);
    const std::vector<float>& input = Example::Of(order).samples;
    GuardedArray<float> src(input, srcOffset);
    GuardedArray<float> dst(input.size(), dstOffset);
    ASSERT_EQ(FFTForwardRealF32(src.Data(), dst.Data(), spec.get(), nullptr), kPrimOk);
    EXPECT_TRUE(SameBits(dst.Values(), Forward(spec, input)));
    // The samples now serve as a spectrum. Any values will do, since only the bits of two runs are
    // compared.
    ASSERT_EQ(FFTInverseRealF32(src.Data(), dst.Data(), spec.get(), nullptr), kPrimOk);
    EXPECT_TRUE(SameBits(dst.Values(), Inverse(spec, input)));
    EXPECT_TRUE(SameBits(src.Values(), input));
}

/// Lets a number of allocations through and refuses the rest.
class RationedMemory
{
public:
    explicit RationedMemory(int allowed)
    {
        allowed_ = allowed;
        // The count is tested before it drops: with one allowed, the first call sees 1 and
        // allocates, and the second sees 0 and gets null.
        primMemoryHooks.allocate = [](size_t size) { return allowed_-- > 0 ? std::malloc(size) : nullptr; };
    }

    ~RationedMemory() { primMemoryHooks = original_; }

private:
    // Static because the hook is a lambda without captures and has no object to read from. Two of
    // these alive at once would share the count.
    static inline int allowed_ = 0;
    // This initialiser runs before the constructor's body, so it saves the hooks before the body
    // replaces one; the destructor puts them back.
    PrimMemoryHooks original_ = primMemoryHooks;
};

class FFTTest : public EveryLevelTest
{
protected:
    // Gives the implementation for the current level, for the calls that take it explicitly. The
    // row must have an entry for each level tested.
    static const prim::FftBodies& Bodies() { return *prim::kFftRow.levels[Level()]; }
};

INSTANTIATE_AT_EVERY_LEVEL(FFTTest);

TEST_P(FFTTest, MatchesTheReferenceWithEveryScaling)
{
    for (int order = 0; order <= 14; ++order)
    {
        for (const FFTScaling scaling : {FFTScaleForward, FFTScaleInverse, FFTScaleSqrt, FFTScaleNone})
            ExpectAccurate(MakeSpec(order, scaling), order, scaling);
    }
}

TEST_P(FFTTest, MatchesTheReferenceAtLargeOrders)
{
    for (int order = 15; order <= 21; ++order)
    {
        // Each order gets a single flag, and the flags rotate with order and level: level 0 uses 8
        // at order 15, 1 at order 16 and 2 at order 17. Seven consecutive orders thus cover all
        // four.
        const auto scaling = static_cast<FFTScaling>(1 << (order + Level()) % 4);
        ExpectAccurate(MakeSpec(order, scaling), order, scaling);
    }
}

TEST_P(FFTTest, GivesTheSameBitsOutOfPlaceAndMisaligned)
{
    for (int order = 0; order <= 13; ++order)
    {
        const SpecPointer spec = MakeSpec(order, FFTScaleSqrt);
        ExpectSameBitsAnywhere(spec, order, 4, 0);
        ExpectSameBitsAnywhere(spec, order, 0, 16);
        ExpectSameBitsAnywhere(spec, order, 8, 12);
    }
    for (const int order : {17, 18, 19})
        ExpectSameBitsAnywhere(MakeSpec(order), order, 0, 4);
}

// On an aligned destination the inverse merges the spectrum's bins apart from it and runs the passes there; on any
// other it merges them in place first. The bits are the same.
TEST_P(FFTTest, GivesTheInverseTheSameBitsWhereverItsDataLie)
{
    for (int order = 5; order <= 17; ++order)
    {
        const SpecPointer spec = MakeSpec(order, FFTScaleInverse);
        const std::vector<float>& spectrum = Example::Of(order).samples;
        GuardedArray<float> aligned(spectrum);
        GuardedArray<float> shifted(spectrum, 16);
        ASSERT_EQ(FFTInverseRealF32(aligned.Data(), spec.get(), nullptr), kPrimOk);
        ASSERT_EQ(FFTInverseRealF32(shifted.Data(), spec.get(), nullptr), kPrimOk);
        EXPECT_TRUE(SameBits(aligned.Values(), shifted.Values())) << "order " << order;
    }
}

// The real split tables only recurse from order 24 on, so these are the same steps in miniature.
TEST_P(FFTTest, SplitsRowsAgainAndReversesByTiles)
{
    static constexpr SplitRule kScalarRules[] = {{7, 0, 0}, {9, 3, 0}, {13, 5, 0}};
    static constexpr SplitRule kPackedRules[] = {{8, 2, 5}, {9, 3, 6}, {10, 4, 7}, {12, 5, 8}, {14, 6, 9}, {16, 8, 11}};
    // Works on copies, so the real traits stay as they are for other tests. The copies are
    // declared outside the loop and outlive each spec created from them.
    LevelTraits traits = *Bodies().traits;
    // Every order in the loop lies above this limit, so none is handled as a direct transform.
    traits.lastDirectOrder = Level() == 0 ? 6 : 7;
    traits.firstTiledOrder = 12;
    // The arrays differ in length, so one branch is made a span explicitly to give the conditional
    // a common type.
    traits.splitRules = Level() == 0 ? std::span<const SplitRule>(kScalarRules) : kPackedRules;
    prim::FftBodies bodies = Bodies();
    bodies.traits = &traits;

    int deepest = 0;
    for (int order = 8; order <= 17; ++order)
    {
        FFTSpecRealF32* record = nullptr;
        // Goes through CreateSpec because it accepts the altered bodies, which MakeSpec has no
        // parameter for.
        ASSERT_EQ(CreateSpec(bodies, &record, order, FFTScaleSqrt, 0), kPrimOk);
        const SpecPointer spec(record);
        ExpectAccurate(spec, order, FFTScaleSqrt);
        ExpectSameBitsAnywhere(spec, order, 0, 8);
        deepest = std::max(deepest, spec->splitDepths);
    }
    // Shows that the rules really led to a split within a split; without this the test could pass
    // and never reach the recursion.
    EXPECT_EQ(deepest, 2);
}

TEST_P(FFTTest, TransformsSimpleSignalsExactly)
{
    for (int order = 1; order <= 14; ++order)
    {
        const size_t size = size_t{1} << order;
        // Builds two leading values followed by a repeated pair. In a spectrum, the second value
        // is the real part of the middle bin, so 1, 1 and then pairs of 1, 0 mean that every bin
        // is one.
        const auto pattern = [size](float first, float second, float even, float odd) {
            std::vector<float> values{first, second};
            while (values.size() < size)
                values.insert(values.end(), {even, odd});
            return values;
        };
        const SpecPointer spec = MakeSpec(order);
        const auto length = static_cast<float>(size);
        // An impulse has a flat spectrum, a constant gathers in the first bin and an alternating
        // sign in the middle one. The results must be exact, though a zero may have either sign.
        EXPECT_EQ(Forward(spec, pattern(1, 0, 0, 0)), pattern(1, 1, 1, 0)) << order;
        EXPECT_EQ(Forward(spec, pattern(1, 1, 1, 1)), pattern(length, 0, 0, 0)) << order;
        EXPECT_EQ(Forward(spec, pattern(1, -1, 1, -1)), pattern(0, length, 0, 0)) << order;
        EXPECT_EQ(Inverse(spec, pattern(1, 1, 1, 0)), pattern(length, 0, 0, 0)) << order;
    }
}

TEST_P(FFTTest, ReportsItsWorkSizes)
{
    // KiB for the orders from 12 on.
    static constexpr int32_t kLarge[kPrimLevelCount][16] = {
        {0, 0, 2, 2, 4, 8, 8, 8, 32, 32, 32, 32, 32, 32, 32, 32},
        {16, 32, 64, 128, 256, 512, 128, 128, 256, 512, 512, 256, 256, 512, 256, 256},
        {16, 32, 64, 128, 256, 512, 1024, 128, 256, 512, 512, 256, 256, 512, 1024, 256},
        {16, 32, 64, 128, 256, 512, 1024, 128, 256, 128, 256, 512, 256, 512, 1024, 128},
        {16, 32, 64, 128, 256, 512, 1024, 128, 256, 128, 256, 512, 256, 512, 1024, 128}};
    for (int order = 0; order <= kFFTMaxOrder; ++order)
    {
        // From order 7 to 11 the levels above 0 need one float per sample, such as 512 bytes at
        // order 7; level 0 needs nothing.
        const int32_t small = Level() > 0 && order >= 7 ? 4 << order : 0;
        // The table's 16 columns stand for orders 12 to 27, so raising kFFTMaxOrder beyond 27
        // requires more columns.
        const int32_t bytes = order >= 12 ? 1024 * kLarge[Level()][order - 12] : small;
        SpecSizes sizes{};
        ASSERT_EQ(FFTGetSpecSizeRealF32(Bodies(), order, FFTScaleNone, &sizes), kPrimOk);
        // A size that is not zero includes 32 extra bytes, so order 7 reports 544 at level 1. Zero
        // stays zero.
        EXPECT_EQ(sizes.work, bytes > 0 ? bytes + 32 : 0) << order;
        EXPECT_GT(sizes.spec, 0) << order;
        // Above order 16 only the calculated sizes are checked, and no spec is built.
        if (order <= 16)
        {
            // Starts at -1 because 0 is a valid answer and would not show whether the size was
            // written.
            int32_t reported = -1;
            EXPECT_EQ(FFTGetBufferSizeRealF32(MakeSpec(order).get(), &reported), kPrimOk);
            EXPECT_EQ(reported, sizes.work) << order;
        }
    }
}

TEST_P(FFTTest, FillsACallersBlockWithinTheReportedSizes)
{
    for (const int order : {3, 6, 10, 13, 19})
    {
        SpecSizes sizes{};
        ASSERT_EQ(FFTGetSpecSizeRealF32(Bodies(), order, FFTScaleNone, &sizes), kPrimOk);
        // The block is shifted by one byte, so the record must find its place within the reported
        // size from any address.
        GuardedArray<uint8_t> block(static_cast<size_t>(sizes.spec), 1);
        GuardedArray<uint8_t> setup(static_cast<size_t>(sizes.setup), 1);
        FFTSpecRealF32* spec = nullptr;
        // Up to order 10 a spec can be set up without the setup buffer; the larger orders refuse a
        // null one.
        EXPECT_EQ(FFTInitSpecRealF32(Bodies(), &spec, order, FFTScaleNone, 0, block.Data(), nullptr),
                  order > 10 ? kPrimNullPointer : kPrimOk);
        ASSERT_EQ(FFTInitSpecRealF32(Bodies(), &spec, order, FFTScaleNone, 0, block.Data(), setup.Data()), kPrimOk);
        EXPECT_EQ(FFTFreeRealF32(spec), kPrimOk);
        // The first release must invalidate the tag. The record can be read again only because its
        // memory belongs to this test's block.
        EXPECT_EQ(FFTFreeRealF32(spec), kPrimTagMismatch);
    }
}

TEST_P(FFTTest, AllocatesOnlyWithoutABufferAndFailsBeforeWriting)
{
    constexpr int kOrder = 14;
    // Created before memory is rationed, since making a spec allocates too. At order 14 every
    // level needs a work buffer, so passing null forces an allocation.
    const SpecPointer spec = MakeSpec(kOrder);
    const std::vector<float>& samples = Example::Of(kOrder).samples;
    std::vector<float> data = samples;
    // Two floats per sample make 128 KiB, more than the largest size reported at this order, 64
    // KiB and 32 bytes.
    std::vector<float> work(2 * data.size());
    {
        const RationedMemory none(0);
        EXPECT_EQ(FFTForwardRealF32(data.data(), spec.get(), nullptr), kPrimNoMemory);
        EXPECT_EQ(FFTInverseRealF32(data.data(), spec.get(), nullptr), kPrimNoMemory);
        EXPECT_EQ(data, samples);
        EXPECT_EQ(FFTForwardRealF32(data.data(), spec.get(), work.data()), kPrimOk);
        EXPECT_EQ(FFTInverseRealF32(data.data(), spec.get(), work.data()), kPrimOk);
    }
    // Creation needs at least two allocations at this order, so it must fail whether the first or
    // the second is refused.
    for (const int allowed : {0, 1})
    {
        const RationedMemory few(allowed);
        // Any address other than null works as a marker: a failed creation must not overwrite the
        // caller's pointer.
        FFTSpecRealF32* untouched = spec.get();
        EXPECT_EQ(FFTInitRealF32(&untouched, kOrder, FFTScaleNone, 1), kPrimNoMemory);
        EXPECT_EQ(untouched, spec.get());
    }
}

TEST(FFTStatusTest, ChecksTheOrderAndTheFlag)
{
    // The cases with two possible errors fix the order of the checks. An order outside 0 to 30 is
    // reported first, then a bad flag, and only then an order too large to support: 31 with flag 3
    // is a bad order, 28 with flag 3 a bad flag, 28 with flag 1 a bad order.
    const struct
    {
        int32_t order;
        int32_t flag;
        PrimStatus status;
    } cases[] = {{-1, 3, kPrimBadFftOrder}, {31, 3, kPrimBadFftOrder}, {28, 1, kPrimBadFftOrder},
                 {28, 3, kPrimBadFftFlag},  {30, 0, kPrimBadFftFlag},  {4, 5, kPrimBadFftFlag},
                 {4, 16, kPrimBadFftFlag}};
    for (const auto& [order, flag, status] : cases)
    {
        FFTSpecRealF32* spec = nullptr;
        EXPECT_EQ(FFTInitRealF32(&spec, order, flag, 1), status) << order << ", " << flag;
        EXPECT_EQ(spec, nullptr);
    }
    EXPECT_EQ(FFTInitRealF32(nullptr, -1, 3, 1), kPrimNullPointer);
}

TEST(FFTStatusTest, ChecksTheRecordBeforeTheData)
{
    const SpecPointer spec = MakeSpec(0);
    // The record lives on the stack yet claims to own its memory, so releasing it must stop at the
    // wrong tag before anything is freed.
    FFTSpecRealF32 other{.tag = kSpecTag + 1, .ownsMemory = 1};
    float sample = 0;
    int32_t size = 0;
    EXPECT_EQ(FFTForwardRealF32(&sample, nullptr, nullptr), kPrimNullPointer);
    EXPECT_EQ(FFTForwardRealF32(nullptr, &other, nullptr), kPrimTagMismatch);
    EXPECT_EQ(FFTInverseRealF32(&sample, &other, nullptr), kPrimTagMismatch);
    EXPECT_EQ(FFTInverseRealF32(nullptr, spec.get(), nullptr), kPrimNullPointer);
    EXPECT_EQ(FFTForwardRealF32(&sample, nullptr, spec.get(), nullptr), kPrimNullPointer);
    // A null result pointer is reported even ahead of a wrong tag.
    EXPECT_EQ(FFTGetBufferSizeRealF32(&other, nullptr), kPrimNullPointer);
    EXPECT_EQ(FFTGetBufferSizeRealF32(nullptr, &size), kPrimNullPointer);
    EXPECT_EQ(FFTGetBufferSizeRealF32(&other, &size), kPrimTagMismatch);
    EXPECT_EQ(FFTFreeRealF32(nullptr), kPrimNullPointer);
    EXPECT_EQ(FFTFreeRealF32(&other), kPrimTagMismatch);
}

} // namespace
