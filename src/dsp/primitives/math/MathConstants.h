#pragma once

#include <cstdint>

namespace prim::math
{

// The fields of a float.
inline constexpr std::int32_t kFractionBits = 23;
inline constexpr std::int32_t kExponentBias = 127;
inline constexpr std::uint32_t kSignMask = 0x80000000;
inline constexpr std::uint32_t kExponentMask = 0x7F800000;
inline constexpr std::uint32_t kFractionMask = 0x007FFFFF;
inline constexpr std::uint32_t kSmallestNormalBits = 0x00800000;
inline constexpr std::uint32_t kOneBits = 0x3F800000;

// The fields of a double.
inline constexpr std::int32_t kWideFractionBits = 52;
inline constexpr std::int32_t kWideExponentBias = 1023;

inline constexpr float kInfinity = __builtin_inff();
inline constexpr float kSmallestNormal = 0x1p-126f;

/// The result of an argument outside a function's domain: the NaN 0xFFC00000.
inline constexpr float kDomainNan = __builtin_bit_cast(float, 0xFFC00000u);

/// Adding one of these rounds a small number to an integer and leaves that integer, in two's complement, in the low
/// bits of the sum.
inline constexpr float kRounder = 0x1.8p23f;
inline constexpr double kWideRounder = 0x1.8p52;

inline constexpr double kLn2 = 0.6931471805599453;
inline constexpr double kLog2E = 1.4426950408889634;

} // namespace prim::math
