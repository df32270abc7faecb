#include "gui/graphics/kernels/Rows.h"

#include <bit>
#include <emmintrin.h>

namespace kernels
{
namespace
{
using Alphablend = Rule<YColorOp::Alphablend>;

constexpr std::size_t kPixelsPerVector = 4;

__m128i Load(const YColor* pixels)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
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

    void MixOver(YColor* destination) const
    {
        const __m128i pixels = Load(destination);
        const __m128i blueRed =
            _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(pixels, LowBytes()), keptBlueRed_), blueRed_);
        const __m128i greenAlpha =
            _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(pixels, 8), keptGreenAlpha_), greenAlpha_);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination),
                         _mm_or_si128(_mm_srli_epi16(blueRed, 8), _mm_andnot_si128(LowBytes(), greenAlpha)));
    }

private:
    static __m128i LowBytes() { return _mm_set1_epi16(255); }

    __m128i blueRed_;
    __m128i greenAlpha_;
    __m128i keptBlueRed_;
    __m128i keptGreenAlpha_;
};

/// Returns the number of pixels done.
template <class Strength>
std::size_t BlendVectors(std::span<YColor> row, const YColor* source, Strength strengthOf)
{
    std::size_t x = 0;
    for (; x + kPixelsPerVector <= row.size(); x += kPixelsPerVector)
    {
        const __m128i colors = Load(source + x);
        WeightedColors(colors, strengthOf(_mm_srli_epi32(colors, 24))).MixOver(row.data() + x);
    }
    return x;
}
} // namespace

void FillRowAlphablend(std::span<YColor> row, YColor color) noexcept
{
    const WeightedColors colors(_mm_set1_epi32(std::bit_cast<int>(color)), _mm_set1_epi32(color.alpha));
    std::size_t x = 0;
    for (; x + kPixelsPerVector <= row.size(); x += kPixelsPerVector)
        colors.MixOver(row.data() + x);
    FillRowPlain<Alphablend>(row.subspan(x), color);
}

void BlendRowAlphablend(std::span<YColor> row, const YColor* source, int opacity) noexcept
{
    const auto unscaled = [](__m128i alphas) { return alphas; };
    const auto scaled = [factor = _mm_set1_epi32(opacity)](__m128i alphas) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(alphas, factor), factor), 8);
    };
    const std::size_t done = opacity == 255 ? BlendVectors(row, source, unscaled) : BlendVectors(row, source, scaled);
    BlendRowPlain<Alphablend>(row.subspan(done), source + done, opacity);
}
} // namespace kernels
