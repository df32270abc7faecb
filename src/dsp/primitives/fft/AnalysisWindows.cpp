/*
 * Checks the arguments of a window call, then has the kernel of the level in force multiply the
 * samples in place.
 */
#include "dsp/primitives/fft/AnalysisWindows.h"

#include "dsp/primitives/fft/FftBodies.h"

namespace
{

constexpr std::int32_t kShortestWindow = 3;

PrimStatus ApplyWindow(prim::FftBodies::Window window, float* srcDst, std::int32_t len)
{
    if (srcDst == nullptr)
        return kPrimNullPointer;
    if (len < kShortestWindow)
        return kPrimBadSize;

    // The kernels take 4 elements or more. At 3 the weights are 0, 1 and 0, so clearing the ends
    // is enough.
    if (len == kShortestWindow)
    {
        srcDst[0] = 0.0f;
        srcDst[2] = 0.0f;
    }
    else
    {
        window(srcDst, static_cast<size_t>(len));
    }
    return kPrimOk;
}

} // namespace

PrimStatus VecWinBartlettF32(float* srcDst, std::int32_t len) noexcept
{
    return ApplyWindow(prim::kFftRow->bartlett, srcDst, len);
}

PrimStatus VecWinBlackmanF32(float* srcDst, std::int32_t len) noexcept
{
    return ApplyWindow(prim::kFftRow->blackman, srcDst, len);
}

PrimStatus VecWinHannF32(float* srcDst, std::int32_t len) noexcept
{
    return ApplyWindow(prim::kFftRow->hann, srcDst, len);
}
