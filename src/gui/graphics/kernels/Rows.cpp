#include "gui/graphics/kernels/Rows.h"

#include <bit>
#include <emmintrin.h>
#include <type_traits>

namespace kernels
{
namespace
{
constexpr std::size_t kPixelsPerVector = 4;

/// Loads `kPixels` (4, 2 or 1) pixels into the low lanes; the lanes above them are zero.
template <std::size_t kPixels>
__m128i Load(const YColor* pixels)
{
    if constexpr (kPixels == 4)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    else if constexpr (kPixels == 2)
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
    else
        return _mm_cvtsi32_si128(std::bit_cast<int>(*pixels));
}

/// Stores the low `kPixels` lanes and nothing beyond them.
template <std::size_t kPixels>
void Store(YColor* pixels, __m128i vector)
{
    if constexpr (kPixels == 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), vector);
    else if constexpr (kPixels == 2)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), vector);
    else
        *pixels = std::bit_cast<YColor>(_mm_cvtsi128_si32(vector));
}

/// Calls `step(x, std::integral_constant<std::size_t, width>)` over the whole row: whole vectors, then a tail of two
/// pixels and one of one, so that no pixel takes the scalar path.
template <class Step>
void AcrossRow(std::size_t length, Step step)
{
    std::size_t x = 0;
    for (; x + kPixelsPerVector <= length; x += kPixelsPerVector)
        step(x, std::integral_constant<std::size_t, kPixelsPerVector>{});
    if ((length - x) & 2)
    {
        step(x, std::integral_constant<std::size_t, 2>{});
        x += 2;
    }
    if ((length - x) & 1)
        step(x, std::integral_constant<std::size_t, 1>{});
}

/// Four colours, weighted for MixChannel(). Each pixel is two 16-bit lanes: (blue, red) in one register and
/// (green, alpha) in the other, which spares all unpacking and shuffling.
class WeightedColors
{
public:
    /// `strengths` holds 0..255 in the low byte of each pixel.
    WeightedColors(__m128i colors, __m128i strengths)
    {
        const __m128i twice = _mm_or_si128(strengths, _mm_slli_epi32(strengths, 16));
        blueRed_ = _mm_mullo_epi16(_mm_and_si128(colors, LowBytes()), twice);
        greenAlpha_ = _mm_mullo_epi16(_mm_srli_epi16(colors, 8), strengths);
        keptBlueRed_ = _mm_xor_si128(twice, LowBytes());
        // The destination's alpha keeps a weight of 256, so it comes through unchanged.
        keptGreenAlpha_ = _mm_xor_si128(strengths, _mm_set1_epi32(256 << 16 | 255));
    }

    /// Mixes over the first `kPixels` pixels of the destination, which the colours' low lanes belong to.
    template <std::size_t kPixels>
    void MixOver(YColor* destination) const
    {
        const __m128i pixels = Load<kPixels>(destination);
        const __m128i blueRed =
            _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(pixels, LowBytes()), keptBlueRed_), blueRed_);
        const __m128i greenAlpha =
            _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(pixels, 8), keptGreenAlpha_), greenAlpha_);
        Store<kPixels>(destination, _mm_or_si128(_mm_srli_epi16(blueRed, 8), _mm_andnot_si128(LowBytes(), greenAlpha)));
    }

private:
    static __m128i LowBytes() { return _mm_set1_epi16(255); }

    __m128i blueRed_;
    __m128i greenAlpha_;
    __m128i keptBlueRed_;
    __m128i keptGreenAlpha_;
};

template <class Strength>
void BlendVectors(std::span<YColor> row, const YColor* source, Strength strengthOf)
{
    AcrossRow(row.size(), [&]<std::size_t kPixels>(std::size_t x, std::integral_constant<std::size_t, kPixels>) {
        const __m128i colors = Load<kPixels>(source + x);
        WeightedColors(colors, strengthOf(_mm_srli_epi32(colors, 24))).template MixOver<kPixels>(row.data() + x);
    });
}
} // namespace

void FillRowAlphablend(std::span<YColor> row, YColor color) noexcept
{
    const WeightedColors colors(_mm_set1_epi32(std::bit_cast<int>(color)), _mm_set1_epi32(color.alpha));
    AcrossRow(row.size(), [&]<std::size_t kPixels>(std::size_t x, std::integral_constant<std::size_t, kPixels>) {
        colors.MixOver<kPixels>(row.data() + x);
    });
}

void BlendRowAlphablend(std::span<YColor> row, const YColor* source, int opacity) noexcept
{
    const auto unscaled = [](__m128i alphas) { return alphas; };
    const auto scaled = [factor = _mm_set1_epi32(opacity)](__m128i alphas) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(alphas, factor), factor), 8);
    };
    if (opacity == 255)
        BlendVectors(row, source, unscaled);
    else
        BlendVectors(row, source, scaled);
}
} // namespace kernels
