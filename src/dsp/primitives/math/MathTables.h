#pragma once

#include <cstdint>

/// The look-up tables of the vector maths. The compiler works them out from their rules in 113-bit arithmetic, and all
/// processor levels share them. They are plain arrays so that reading one calls no function.
namespace prim::math
{

/// The sine and the cosine of one angle, each as a sum of two doubles.
template <typename T>
struct Angle
{
    T sine;
    T sineTail;
    T cosineHead; ///< the power of two nearest to the cosine (or 0), so that products with it are exact
    T cosineTail;
};

/// A short reciprocal of a significand and the logarithm that multiplying by it takes away.
struct LogarithmRow
{
    float reciprocal;
    float head; ///< short enough for its sums with the exponent's share to be exact
    float tail;
};

struct WideLogarithmRow
{
    double logarithm;
    double reciprocal;
};

/// A power of two, head x (1 + relativeTail).
struct PowerOfTwoRow
{
    float head;
    float relativeTail;
};

template <typename Row, std::int32_t kRows>
struct Table
{
    Row rows[kRows];
};

/// Row j: the angle j pi / 64, once round the circle.
inline constexpr std::int32_t kAngleCount = 128;
inline constexpr std::int32_t kQuarterTurnRows = kAngleCount / 4;
extern const Table<Angle<double>, kAngleCount> kAngleTable;

/// Some methods use only every second row of kAngleTable: steps of pi / 32.
inline constexpr std::int32_t kRowsPerStep = 2;
inline constexpr double kStepsPerRadian = 10.185916357881302;

/// The bits of 4 / pi, from its integer bit on, in runs of 25. Row i holds run i at its own weight, times
/// 2^kFourOverPiScale so that the last rows do not underflow. Row 0 is zero.
inline constexpr std::int32_t kFourOverPiRunBits = 25;
inline constexpr std::int32_t kFourOverPiScale = 200;
inline constexpr std::int32_t kFourOverPiRows = 50;
extern const Table<double, kFourOverPiRows> kFourOverPiTable;

/// Row i: kLog10Scale / (1 + i / 128) cut to 8 bits. From row 64 on the logarithm lacks log10(2), which the exponent
/// makes up for, so that nothing cancels just below 1.
inline constexpr float kLog10Scale = 0.43359375f; ///< 1 / ln(10) cut to 8 bits
extern const Table<LogarithmRow, 129> kLog10Table;

/// Row j: 1 / (1 + j / 64) rounded to a multiple of 1 / 256, with natural logarithms.
extern const Table<LogarithmRow, 65> LnTable;

/// Row i: the natural logarithm and the reciprocal of 1 + i / 256.
extern const Table<WideLogarithmRow, 257> kWideLnTable;

/// Row j of both: 2^(j / 128).
inline constexpr std::int32_t kExp2StepBits = 7;
inline constexpr std::int32_t kExp2Steps = 1 << kExp2StepBits;
extern const Table<PowerOfTwoRow, kExp2Steps> Exp2Table;
extern const Table<double, kExp2Steps> kWideExp2Table;

} // namespace prim::math
