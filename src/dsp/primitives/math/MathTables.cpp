/*
 * Works out constant tables during compilation. Power series in Quad arithmetic give sines,
 * logarithms and powers of two; a rule turns a row number into one row, and Tabulate calls that
 * rule for each row. The bits of 4 / pi outrun a Quad, so integer digits carry them until
 * FourOverPiRule makes doubles of them.
 */
#include "dsp/primitives/math/MathTables.h"

#include <array>
#include <bit>

namespace prim::math
{
namespace
{

using Quad = __float128;

/// Enough for every series below to converge to the last bit of a Quad.
constexpr int kSeriesTerms = 40;

constexpr Quad kQuadPi = Quad(3.141592653589793) + Quad(1.2246467991473532e-16) + Quad(-2.9947698097183397e-33);

/// For x from 1/2 to 2.
constexpr Quad Ln(Quad x)
{
    // Uses ln x = 2 artanh(ratio). For x from 1/2 to 2 the ratio lies within 1/3 of zero, so each
    // term is at least nine times smaller than the one before.
    const Quad ratio = (x - 1) / (x + 1);
    Quad sum = 0;
    for (int n = kSeriesTerms; n >= 0; --n)
        sum = sum * ratio * ratio + Quad(1) / (2 * n + 1);
    return 2 * ratio * sum;
}

constexpr Quad kQuadLn2 = Ln(2);
constexpr Quad kQuadLn10 = 3 * kQuadLn2 + Ln(Quad(5) / 4);

/// 2^(step / kExp2Steps).
constexpr Quad Exp2Step(int step)
{
    const Quad x = kQuadLn2 * step / kExp2Steps;
    Quad sum = 1;
    for (int n = kSeriesTerms; n > 0; --n)
        sum = 1 + sum * x / n;
    return sum;
}

/// The sine of a row's angle; exact on the axes.
constexpr Quad SineOfRow(int row)
{
    constexpr int kHalfTurnRows = kAngleCount / 2;
    // Folds the circle onto its first quarter: row 80 becomes minus row 16, and row 48 becomes row
    // 16. AngleRule asks for rows up to 159, which fold more than once. Subtracting from 0 gives
    // +0 at row 64, where a minus sign would give -0.
    if (row >= kHalfTurnRows)
        return 0 - SineOfRow(row - kHalfTurnRows);
    if (row > kQuarterTurnRows)
        return SineOfRow(kHalfTurnRows - row);
    if (row == kQuarterTurnRows)
        return 1;

    const Quad x = kQuadPi * row / kHalfTurnRows;
    Quad sum = 1;
    for (int n = kSeriesTerms; n > 0; --n)
        sum = 1 - sum * x * x / (2 * n * (2 * n + 1));
    return sum * x;
}

/// Cuts a value towards zero to so many significant bits.
constexpr double Truncate(Quad value, int significantBits)
{
    const int droppedBits = 53 - significantBits;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(static_cast<double>(value)) >> droppedBits
                                                                                                 << droppedBits);
}

/// Rounds a value that is not negative down to a multiple of 1 / steps.
constexpr Quad RoundDown(Quad value, int steps)
{
    return Quad(static_cast<int>(value * steps)) / steps;
}

template <std::int32_t kRows, typename Rule>
constexpr auto Tabulate(Rule rule)
{
    Table<decltype(rule(0)), kRows> table{};
    for (int row = 0; row < kRows; ++row)
        table.rows[row] = rule(row);
    return table;
}

constexpr Angle<double> AngleRule(int row)
{
    const Quad sine = SineOfRow(row);
    const Quad cosine = SineOfRow(row + kQuarterTurnRows);
    const double sineHead = static_cast<double>(sine);
    // The factor 4/3 turns the cut into rounding to the nearest power of two: 0.7 becomes 0.93 and
    // is cut to 0.5, while 0.8 becomes 1.07 and is cut to 1.
    const double cosineHead = Truncate(cosine * 4 / 3, 1);
    return {sineHead, static_cast<double>(sine - sineHead), cosineHead, static_cast<double>(cosine - cosineHead)};
}

constexpr LogarithmRow SplitLogarithm(Quad reciprocal, Quad logarithm, Quad head)
{
    return {static_cast<float>(reciprocal), static_cast<float>(head), static_cast<float>(logarithm - head)};
}

constexpr LogarithmRow Log10Rule(int row)
{
    const Quad reciprocal = Truncate(Quad(kLog10Scale) * 128 / (128 + row), 8);
    // Row 64 has the reciprocal 0.2890625, two thirds of the scale, and stores log10(3/4), about
    // -0.125, instead of log10(3/2).
    const Quad logarithm = Ln(Quad(kLog10Scale) / (row < 64 ? reciprocal : 2 * reciprocal)) / kQuadLn10;
    return SplitLogarithm(reciprocal, logarithm, Truncate(logarithm, 9));
}

constexpr LogarithmRow LnRule(int row)
{
    // Adding half a step makes RoundDown round to nearest: row 1 has 64/65 = 252.06/256 and gets
    // 252/256. No reciprocal exceeds 1, so the logarithm is not negative, as RoundDown needs.
    const Quad reciprocal = RoundDown(Quad(64) / (64 + row) + Quad(1) / 512, 256);
    const Quad logarithm = Ln(1 / reciprocal);
    return SplitLogarithm(reciprocal, logarithm, RoundDown(logarithm, 1 << 14));
}

constexpr WideLogarithmRow WideLnRule(int row)
{
    const Quad x = 1 + Quad(row) / 256;
    return {static_cast<double>(Ln(x)), static_cast<double>(1 / x)};
}

constexpr PowerOfTwoRow Exp2Rule(int row)
{
    const Quad power = Exp2Step(row);
    const Quad head = Truncate(power, 24);
    return {static_cast<float>(head), static_cast<float>((power - head) / head)};
}

constexpr double WideExp2Rule(int row)
{
    return static_cast<double>(Exp2Step(row));
}

/// A long fixed-point number in base 2^25, most significant digit first, with two guard digits.
using Digits = std::array<std::uint64_t, kFourOverPiRows + 2>;

constexpr void PropagateCarries(Digits& digits)
{
    for (std::size_t i = digits.size() - 1; i > 0; --i)
    {
        digits[i - 1] += digits[i] >> kFourOverPiRunBits;
        digits[i] &= (1u << kFourOverPiRunBits) - 1;
    }
}

constexpr void MultiplyByFraction(Digits& digits, std::uint64_t numerator, std::uint64_t denominator)
{
    // Long division from the top digit down. The remainder stays below the denominator, at most
    // 1728^3 here, so it still fits 64 bits after the shift. A quotient can outgrow 25 bits, hence
    // the carries afterwards.
    std::uint64_t remainder = 0;
    for (std::uint64_t& digit : digits)
    {
        const std::uint64_t dividend = (remainder << kFourOverPiRunBits) + digit * numerator;
        digit = dividend / denominator;
        remainder = dividend % denominator;
    }
    PropagateCarries(digits);
}

/// Sums Ramanujan's series 16 / pi = sum of (42 n + 5) C(2n, n)^3 / 4096^n, which gains six bits a term.
constexpr Digits FourOverPiDigits()
{
    constexpr std::uint64_t kTerms = std::tuple_size_v<Digits> * kFourOverPiRunBits / 6;
    Digits sum{};
    Digits term{0, 1u << (kFourOverPiRunBits - 3)}; // 1/4: the top bit of digit 1 has the weight 1
    for (std::uint64_t n = 0; n < kTerms; ++n)
    {
        // Carries can wait until the end: a term's digit is below 2^25 and the factor below 2^14,
        // so 216 additions stay below 2^47.
        for (std::size_t i = 0; i < sum.size(); ++i)
            sum[i] += term[i] * (42 * n + 5);
        // Term n + 1 is term n times ((2 n + 1) / (8 (n + 1)))^3, which is below 1/64.
        const std::uint64_t numerator = 2 * n + 1;
        const std::uint64_t denominator = 8 * (n + 1);
        MultiplyByFraction(term, numerator * numerator * numerator, denominator * denominator * denominator);
    }
    PropagateCarries(sum);
    return sum;
}

constexpr Digits kFourOverPiDigits = FourOverPiDigits();

constexpr double FourOverPiRule(int row)
{
    Quad run = Quad(kFourOverPiDigits[static_cast<std::size_t>(row)]);
    // Doubles 201 times, once more than the scale, because the top bit of a 25-bit digit is 2^24:
    // in row 1 it ends up as 2^200, the scaled weight 1.
    for (int i = 0; i <= kFourOverPiScale; ++i)
        run *= 2;
    for (int i = 0; i < row; ++i)
        run /= 1 << kFourOverPiRunBits;
    return static_cast<double>(run);
}

} // namespace

constinit const Table<Angle<double>, kAngleCount> kAngleTable = Tabulate<kAngleCount>(AngleRule);
constinit const Table<double, kFourOverPiRows> kFourOverPiTable = Tabulate<kFourOverPiRows>(FourOverPiRule);
constinit const Table<LogarithmRow, 129> kLog10Table = Tabulate<129>(Log10Rule);
constinit const Table<LogarithmRow, 65> LnTable = Tabulate<65>(LnRule);
constinit const Table<WideLogarithmRow, 257> kWideLnTable = Tabulate<257>(WideLnRule);
constinit const Table<PowerOfTwoRow, kExp2Steps> Exp2Table = Tabulate<kExp2Steps>(Exp2Rule);
constinit const Table<double, kExp2Steps> kWideExp2Table = Tabulate<kExp2Steps>(WideExp2Rule);

} // namespace prim::math
