/*
 * Compares vector math functions with the C library and SLEEF on the same 4096 random inputs.
 * Compare registers three benchmarks for a function, all through Add, whose loop advances by as
 * many elements as one step handles: the whole array, a single value or one AVX vector.
 * Registration is a side effect of initialising a static, so it is done before main starts.
 */
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/VecMath.h"

#include <benchmark/benchmark.h>
#include <sleef.h>

#include <cmath>
#include <random>
#include <string>

// Each accurate entry at the AVX level, beside a loop over the C library and SLEEF's 1-ulp functions held to AVX.
namespace
{
constexpr std::int32_t kLength = 4096;
constexpr float kExponent = 1.7f;

// The generator has its default seed, so every benchmark of a type sees the same values. x stays
// positive, which keeps logarithms, roots and powers finite: the largest power is near 0.01^-4 =
// 1e8.
template <class T>
struct Arrays
{
    Arrays()
    {
        std::mt19937 random;
        for (std::int32_t i = 0; i < kLength; ++i)
        {
            x[i] = std::uniform_real_distribution<T>(T(0.01), 20)(random);
            y[i] = std::uniform_real_distribution<T>(-4, 4)(random);
        }
    }

    // The AVX loads and stores below are the aligned kind and fault on an address that is not a
    // multiple of 32.
    alignas(32) T x[kLength];
    alignas(32) T y[kLength];
    alignas(32) T out[kLength];
    alignas(32) T out2[kLength];
};

/// `step(arrays, i)` handles `Step` elements from position i on.
template <class T, std::int32_t Step, class Function>
void Add(const std::string& name, Function step)
{
    // The step is captured by value because the benchmark runs long after Add has returned.
    benchmark::RegisterBenchmark(name.c_str(), [step](benchmark::State& state) {
        PrimForceCpuLevel(kPrimCpuCodeOfLevel[kPrimLevelCount - 1]);
        Arrays<T> arrays;
        // Lets the address escape, so that ClobberMemory below makes the compiler keep the stores
        // and reload the inputs in each iteration.
        benchmark::DoNotOptimize(&arrays);
        for (auto _ : state)
        {
            // Step must divide kLength, or the last step would run past the arrays.
            for (std::int32_t i = 0; i < kLength; i += Step)
            {
                step(arrays, i);
            }
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kLength);
    });
}

template <class T = float>
void Compare(const std::string& name, auto ours, auto libm, auto sleef)
{
    Add<T, kLength>("Math/" + name + "/quillfern", [ours](auto& a, int) { ours(a); });
    Add<T, 1>("Math/" + name + "/libm", libm);
    // 8 elements for float and 4 for double.
    Add<T, sizeof(__m256) / sizeof(T)>("Math/" + name + "/sleef", sleef);
}

// For float only, since the SLEEF step loads and stores packed floats.
template <auto Ours, auto Libm, auto Sleef>
void CompareUnary(const std::string& name)
{
    Compare(
        name, [](auto& a) { Ours(a.x, a.out, kLength); }, [](auto& a, int i) { a.out[i] = Libm(a.x[i]); },
        [](auto& a, int i) { _mm256_store_ps(a.out + i, Sleef(_mm256_load_ps(a.x + i))); });
}

void CompareSinCos()
{
    Compare(
        "SinCosF32", [](auto& a) { VecSinCosF32(a.x, a.out, a.out2, kLength); },
        [](auto& a, int i) { sincosf(a.x[i], a.out + i, a.out2 + i); },
        [](auto& a, int i) {
            // SLEEF returns the sine in x and the cosine in y, the order in which sincosf fills
            // its two outputs.
            const auto results = Sleef_sincosf8_u10avx(_mm256_load_ps(a.x + i));
            _mm256_store_ps(a.out + i, results.x);
            _mm256_store_ps(a.out2 + i, results.y);
        });
    Compare<double>(
        "SinCosF64", [](auto& a) { VecSinCosF64(a.x, a.out, a.out2, kLength); },
        [](auto& a, int i) { sincos(a.x[i], a.out + i, a.out2 + i); },
        [](auto& a, int i) {
            const auto results = Sleef_sincosd4_u10avx(_mm256_load_pd(a.x + i));
            _mm256_store_pd(a.out + i, results.x);
            _mm256_store_pd(a.out2 + i, results.y);
        });
}

void ComparePowers()
{
    Compare(
        "Pow", [](auto& a) { VecPowF32(a.x, a.y, a.out, kLength); },
        [](auto& a, int i) { a.out[i] = std::pow(a.x[i], a.y[i]); },
        [](auto& a, int i) {
            _mm256_store_ps(a.out + i, Sleef_powf8_u10avx(_mm256_load_ps(a.x + i), _mm256_load_ps(a.y + i)));
        });
    Compare(
        "PowConst", [](auto& a) { VecPowConstF32(a.x, kExponent, a.out, kLength); },
        [](auto& a, int i) { a.out[i] = std::pow(a.x[i], kExponent); },
        [](auto& a, int i) {
            _mm256_store_ps(a.out + i, Sleef_powf8_u10avx(_mm256_load_ps(a.x + i), _mm256_set1_ps(kExponent)));
        });
}

[[maybe_unused]] const bool kRegistered = [] {
    CompareSinCos();
    CompareUnary<VecLog10F32, log10f, Sleef_log10f8_u10avx>("Log10");
    CompareUnary<VecLnF32, logf, Sleef_logf8_u10avx>("Ln");
    CompareUnary<VecExpF32, expf, Sleef_expf8_u10avx>("Exp");
    CompareUnary<VecSqrtF32, sqrtf, Sleef_sqrtf8_avx>("Sqrt");
    ComparePowers();
    return true;
}();
} // namespace
