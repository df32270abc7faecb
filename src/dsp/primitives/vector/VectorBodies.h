/*
 * Declares one table of function pointers for each family of entries, through which a level hands
 * out its bodies. Most pointer types come from the public declarations by decltype, so a body
 * whose signature drifts from its entry no longer compiles. The kernel sources fill the tables
 * with designated initializers, which C++ requires in declaration order: members moved here must
 * move there too, and one left out there is a null pointer.
 */
#pragma once

#include "dsp/primitives/Image.h"
#include "dsp/primitives/Vector.h"
#include "dsp/primitives/dispatch/DispatchTable.h"

/// The level bodies behind Vector.h and Image.h. A body has the signature of its entry and makes all its checks.
namespace prim
{
// Other bodies use this table as well: adding 0 becomes copyF32 and scaling by 0 becomes zeroF32.
struct MemoryBodies
{
    decltype(&VecZeroF32) zeroF32;
    decltype(&VecZeroF64) zeroF64;
    decltype(&VecSetF32) setF32;
    decltype(&VecSetF64) setF64;
    decltype(&VecCopyF32) copyF32;
    decltype(&VecCopyF64) copyF64;
    decltype(&VecMoveF32) moveF32;
    decltype(&VecFlipF32) flipF32;
    decltype(&VecFlipF32InPlace) flipF32InPlace;
};

struct ArithmeticBodies
{
    decltype(&VecAddConstF32) addConstF32;
    decltype(&VecAddConstF32InPlace) addConstF32InPlace;
    decltype(&VecBoundAddConstF32) boundAddConstF32;
    decltype(&VecAddF32) addF32;
    decltype(&VecAddF32InPlace) addF32InPlace;
    decltype(&VecSubF32) subF32;
    decltype(&VecSubF32InPlace) subF32InPlace;
    decltype(&VecMulConstF32InPlace) mulConstF32InPlace;
    decltype(&VecAddMulConstF32InPlace) addMulConstF32InPlace;
    decltype(&VecAddProductF32) addProductF32;
    decltype(&VecSqrF32) sqrF32;
    decltype(&VecSqrF32InPlace) sqrF32InPlace;
    decltype(&VecAbsF32) absF32;
    decltype(&VecAbsF32InPlace) absF32InPlace;
    decltype(&VecDeinterleaveStereoS16ToF32) deinterleaveStereoS16ToF32;
    decltype(&VecConvertS16ToF32) convertS16ToF32;
    decltype(&VecConvertS32ToF32) convertS32ToF32;
    decltype(&VecConvertScaleS32ToF32) convertScaleS32ToF32;
};

struct ReductionBodies
{
    decltype(&VecMinMaxF32) minMaxF32;
    decltype(&VecMaxF32) maxF32;
    decltype(&VecMinF32) minF32;
    decltype(&VecMaxIndexF32) maxIndexF32;
    decltype(&VecMinIndexF32) minIndexF32;
    decltype(&VecDotProductF32) dotProductF32;
};

struct ComplexBodies
{
    decltype(&VecMulC32) mulC32;
    decltype(&VecMagnitudeC32) magnitudeC32;
    decltype(&VecPhaseC32) phaseC32;
};

/// Which elements a threshold body replaces by the level. Any other value gives kPrimBadRelation.
enum class Relation : std::int32_t
{
    // The fixed underlying type lets a Relation hold any 32-bit integer, so an unknown number can
    // reach the body and be answered with a status.
    Below = 0,
    Above = 4,
};

struct ThresholdBodies
{
    decltype(&VecMaxEveryF32InPlace) maxEveryF32InPlace;
    // The relation is an argument, so one body serves both directions.
    PrimStatus (*thresholdF32InPlace)(float* srcDst, std::int32_t len, float level, Relation relation) noexcept;
    PrimStatus (*thresholdF64InPlace)(double* srcDst, std::int32_t len, double level, Relation relation) noexcept;
    decltype(&VecSplitPositionsF64) splitPositionsF64;
};

struct ImageBodies
{
    decltype(&ImgCopyC4U8) copyC4U8;
    decltype(&ImgSetC4U8) setC4U8;
};
} // namespace prim
