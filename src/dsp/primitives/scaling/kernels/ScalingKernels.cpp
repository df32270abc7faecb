#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/scaling/ScalingBodies.h"
#include "dsp/primitives/simd/Walk.h"

// The reference handles one element at a time; the other levels a pack of doubles, with the floats of a mix widened
// into one. Each lane computes exactly what the reference computes.
namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
inline constexpr int kDoubleLanes = kLanes<Block<double>>;

void ScaleShifted(double* values, std::int32_t len, double shift, double scale) noexcept
{
    Transform(
        values, len, [shift, scale]<class P>(P x) { return (x + shift) * scale; }, values);
}

void MixScaled(float* dst, const float* first, double firstGain, const float* second, double secondGain,
               std::int32_t len) noexcept
{
    TransformBy<kDoubleLanes>(
        dst, len,
        [firstGain, secondGain]<class F>(F a, F b) {
            return Convert<float>(Convert<double>(a) * firstGain + Convert<double>(b) * secondGain);
        },
        first, second);
}
} // namespace

constinit const ScalingBodies kScalingBodies{
    .scaleShiftedF64 = ScaleShifted,
    .mixScaledF32 = MixScaled,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
