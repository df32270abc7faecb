// F64x4 is passed differently with and without AVX, but only ever between functions of one level.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/math/MathBodies.h"
#include "dsp/primitives/math/kernels/Exponential.h"
#include "dsp/primitives/math/kernels/Logarithm.h"
#include "dsp/primitives/math/kernels/Power.h"
#include "dsp/primitives/math/kernels/SinCos.h"
#include "dsp/primitives/math/kernels/SquareRoot.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace math
{
namespace
{
// Fills this level's table of entry points at compile time. The accurate entries come first,
// because the reference level copies them into the fast ones below.
constexpr MathBodies MakeBodies() noexcept
{
    MathBodies bodies{
        .sinCosF32 = RunSinCos<AccurateSinCosF32>,
        .sinCosF64 = RunSinCos<AccurateSinCosF64>,
        .log10F32 = RunUnary<Logarithm<TableLog10>>,
        .lnF32 = RunUnary<Logarithm<TableLn>>,
        .expF32 = RunUnary<TableExp>,
        .sqrtF32 = RunUnary<SquareRoot<AccurateRoot>>,
        .powF32 = RunPow,
        .powConstF32 = RunPowConst,
    };

    // The reference level takes no short cuts.
    bodies.sinCosF32Fast = kIsReference ? bodies.sinCosF32 : RunSinCos<FastSinCosF32, float>;
    // Outside the reference level this entry has a driver of its own instead of a method passed to
    // RunSinCos.
    bodies.sinCosF64LA = kIsReference ? bodies.sinCosF64 : RunFastSinCosF64;
    bodies.log10F32Fast = kIsReference ? bodies.log10F32 : RunUnary<Logarithm<PolynomialLogarithm<DecimalBase>>>;
    bodies.lnF32Fast = kIsReference ? bodies.lnF32 : RunUnary<Logarithm<PolynomialLogarithm<NaturalBase>>>;
    bodies.expF32Fast = kIsReference ? bodies.expF32 : RunUnary<PolynomialExp>;
    bodies.sqrtF32Fast = kIsReference ? bodies.sqrtF32 : RunUnary<SquareRoot<EstimatedRoot>>;
    // RunPowConstEx adds products for the exponents 3 and 4; RunPowConst, which the reference
    // level keeps, has one for 2 alone.
    bodies.powConstF32Ex = kIsReference ? bodies.powConstF32 : RunPowConstEx;
    return bodies;
}
} // namespace
} // namespace math

// `constinit` makes the build fail if the table cannot be computed at compile time, so other
// static initialisers may use it whatever their order.
constinit const MathBodies kMathBodies = math::MakeBodies();
} // namespace prim::PRIM_LEVEL_NAMESPACE
