/*
 * Times vector, search and memory kernels on arrays of random values. Compare registers an entry
 * at three processor levels and, where there is one, a peer that does the same work; Add wraps
 * each in a benchmark that forces the level, builds fresh arrays and runs the work. Since the
 * arrays live as long as the benchmark, work done in place sees its own earlier results.
 * Registration is a side effect of initialising a static.
 */
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/Image.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/Vector.h"

#include <benchmark/benchmark.h>
#include <volk/volk.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

// Each entry at the reference, the lowest SSE and the AVX level, beside VOLK's aligned AVX kernels or the C library.
namespace
{
constexpr std::int32_t kLength = 4096;
// The implementation that VOLK's _manual calls are told to run. The a_ kernels need aligned
// buffers, which the 64-byte alignment of the arrays provides.
constexpr const char* kVolkKernel = "a_avx";

/// Large enough for complex values. The padding keeps the arrays from competing for the same cache sets.
struct Arrays
{
    Arrays()
    {
        std::mt19937 random;
        std::uniform_real_distribution<float> samples(-1, 1);
        std::ranges::generate(a, [&] { return samples(random); });
        std::ranges::generate(b, [&] { return samples(random); });
        std::ranges::generate(words, [&] { return static_cast<std::int16_t>(random()); });
        // The in-place entries read out before they write it, so it must not start out
        // uninitialised.
        std::ranges::copy(a, out);
    }

    // 8448 floats are 33792 bytes, or 8 * 4096 + 1024, so each array starts 1024 bytes further
    // into a 4 KB page than the one before.
    alignas(64) float out[2 * kLength + 256];
    alignas(64) float a[2 * kLength + 256];
    alignas(64) float b[2 * kLength + 256];
    alignas(64) std::int16_t words[kLength];
    std::int32_t index = 0;
};

// Reads neighbouring floats as real and imaginary parts, so kLength complex values take up 2 *
// kLength floats.
lv_32fc_t* Pairs(float* values)
{
    return reinterpret_cast<lv_32fc_t*>(values);
}

/// The bits of the floats, as integers of every size.
const std::int32_t* Integers(const float* values)
{
    return reinterpret_cast<const std::int32_t*>(values);
}

std::uint8_t* Pixels(float* values)
{
    return reinterpret_cast<std::uint8_t*>(values);
}

using Work = void (*)(Arrays&);

void Add(const std::string& name, int level, Work work)
{
    benchmark::RegisterBenchmark(("Vector/" + name).c_str(), [=](benchmark::State& state) {
        PrimForceCpuLevel(kPrimCpuCodeOfLevel[level]);
        Arrays arrays;
        for (auto _ : state)
        {
            work(arrays);
            benchmark::ClobberMemory();
        }
        // 4096 items suit the differing entries: 4096 floats or complex values, 2048 stereo frames
        // of two samples, or an image of 64 by 64 pixels.
        state.SetItemsProcessed(state.iterations() * kLength);
    });
}

void Compare(const std::string& name, Work ours, const char* peerName = nullptr, Work peer = nullptr)
{
    // Fixed indexes into kPrimCpuCodeOfLevel, to be revisited if levels are added or reordered.
    for (const int level : {0, 1, 4})
    {
        Add(name + "/level" + std::to_string(level), level, ours);
    }
    if (peer != nullptr)
    {
        // The peer does not go through the primitives, so it is registered once and the level
        // given here has no bearing on it.
        Add(name + "/" + peerName, 0, peer);
    }
}

void RegisterArithmetic()
{
    Compare(
        "Add", [](Arrays& x) { VecAddF32(x.a, x.b, x.out, kLength); }, "volk",
        [](Arrays& x) { volk_32f_x2_add_32f_manual(x.out, x.a, x.b, kLength, kVolkKernel); });
    // The copy that every block of host input takes, without and with the bound that keeps states finite.
    Compare("AddConst", [](Arrays& x) { VecAddConstF32(x.a, 1e-15f, x.out, kLength); });
    Compare("BoundAddConst", [](Arrays& x) { VecBoundAddConstF32(x.a, 1e5f, 1e-15f, x.out, kLength); });
    // A factor of -1 only flips signs, so repeating it in place neither overflows nor decays into
    // denormals.
    Compare(
        "MulConst", [](Arrays& x) { VecMulConstF32InPlace(-1.0f, x.out, kLength); }, "volk",
        [](Arrays& x) { volk_32f_s32f_multiply_32f_manual(x.out, x.out, -1.0f, kLength, kVolkKernel); });
    // The fading of the scope's grid, in one pass.
    Compare("AddMulConst", [](Arrays& x) { VecAddMulConstF32InPlace(1e-15f, 0.95f, x.out, kLength); });
    Compare(
        "DotProduct", [](Arrays& x) { VecDotProductF32(x.a, x.b, kLength, x.out); }, "volk",
        [](Arrays& x) { volk_32f_x2_dot_prod_32f_manual(x.out, x.a, x.b, kLength, kVolkKernel); });
    Compare(
        "MulComplex", [](Arrays& x) { VecMulC32(x.a, x.b, x.out, kLength); }, "volk",
        [](Arrays& x) {
            volk_32fc_x2_multiply_32fc_manual(Pairs(x.out), Pairs(x.a), Pairs(x.b), kLength, kVolkKernel);
        });
    Compare(
        "Magnitude", [](Arrays& x) { VecMagnitudeC32(x.a, x.out, kLength); }, "volk",
        [](Arrays& x) { volk_32fc_magnitude_32f_manual(x.out, Pairs(x.a), kLength, kVolkKernel); });
    // A big-endian file's 16-bit stereo, into the two channels of a clip.
    Compare("DeinterleaveStereoS16",
            [](Arrays& x) { VecDeinterleaveStereoS16ToF32(x.words, x.out, x.b, kLength / 2, 1.0f / 32767.0f, true); });
    Compare("Phase", [](Arrays& x) { VecPhaseC32(x.a, x.out, kLength); });
    // The squares of a pile up in out over the iterations. Each is at most 1, so float rounding
    // stalls the sum by about 2^24, far from infinity.
    Compare("AddProduct", [](Arrays& x) { VecAddProductF32(x.a, x.a, x.out, kLength); });
    Compare("ConvertS16", [](Arrays& x) { VecConvertS16ToF32(x.words, x.out, kLength); });
    // Decoded samples into a clip: in two passes, and in one.
    Compare("ConvertS32ThenScale", [](Arrays& x) {
        // Converting overwrites out each time, so the scaling after it does not compound. The
        // factor 2^-31 brings the full 32-bit range to -1 to 1.
        VecConvertS32ToF32(Integers(x.b), x.out, kLength);
        VecMulConstF32InPlace(0x1p-31f, x.out, kLength);
    });
    Compare("ConvertScaleS32", [](Arrays& x) { VecConvertScaleS32ToF32(Integers(x.b), 0x1p-31f, x.out, kLength); });
}

void RegisterSearches()
{
    Compare("MinMax", [](Arrays& x) { VecMinMaxF32(x.a, kLength, &x.out[0], &x.out[1]); });
    Compare("Max", [](Arrays& x) { VecMaxF32(x.a, kLength, x.out); });
    Compare("MaxIndex", [](Arrays& x) { VecMaxIndexF32(x.a, kLength, x.out, &x.index); });
    // From the second iteration on, this works on values it has already clamped.
    Compare("ClampBelow", [](Arrays& x) { VecClampBelowF32InPlace(x.out, kLength, 0.0f); });
    Add("MaxAbs/sse", 0, [](Arrays& x) { x.out[0] = MaxAbs(x.a, kLength); });
}

void RegisterMemory()
{
    Compare(
        "Zero", [](Arrays& x) { VecZeroF32(x.out, kLength); }, "libc",
        [](Arrays& x) { std::memset(x.out, 0, kLength * sizeof(float)); });
    Compare(
        "Copy", [](Arrays& x) { VecCopyF32(x.a, x.out, kLength); }, "libc",
        [](Arrays& x) { std::memmove(x.out, x.a, kLength * sizeof(float)); });
    // A row of 64 pixels is 256 bytes, within both strides, 300 and 400. The destination spans at
    // most 64 * 400 = 25600 bytes of the 33792 in out.
    Compare("ImageCopy", [](Arrays& x) { ImgCopyC4U8(Pixels(x.a), 300, Pixels(x.out), 400, {64, 64}); });
    Compare("ImageSet", [](Arrays& x) { ImgSetC4U8(Pixels(x.a), Pixels(x.out), 400, {64, 64}); });
}

// The comma operator runs the three in order and leaves true as the value.
[[maybe_unused]] const bool registered = (RegisterArithmetic(), RegisterSearches(), RegisterMemory(), true);
} // namespace
