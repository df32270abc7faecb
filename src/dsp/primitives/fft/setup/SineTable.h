#pragma once

#include "dsp/primitives/fft/stages/Complex.h"

#include <array>
#include <cstddef>
#include <numbers>

namespace prim::fft
{

/// A view of the quarter wave sin(2 pi j / 2^order), j = 0 to 2^order / 4. Every factor of a transform is one of its
/// entries or the negative of one, so that a twiddle and its mirror images agree exactly.
class SineTable
{
public:
    static constexpr int kBuiltInOrder = 10;

    static constexpr size_t EntryCount(int order) { return (size_t{1} << order) / 4 + 1; }

    /// The constant table, which serves every order up to `kBuiltInOrder`.
    static constexpr SineTable BuiltIn();

    /// Computes a table into `storage`, which holds `EntryCount(order)` floats and outlives the view.
    static SineTable Build(int order, float* storage);

    /// exp(-2 pi i exponent / 2^order) for an exponent below 2^order. Neither part is ever a negative zero.
    constexpr Point Twiddle(size_t exponent, int order) const
    {
        const size_t quarter = EntryCount(order_) - 1;
        const size_t angle = exponent << (order_ - order);
        if (angle <= quarter)
            return {values_[quarter - angle], 0.0f - values_[angle]};
        if (angle <= 2 * quarter)
            return {0.0f - values_[angle - quarter], 0.0f - values_[2 * quarter - angle]};
        if (angle <= 3 * quarter)
            return {0.0f - values_[3 * quarter - angle], values_[angle - 2 * quarter]};
        return {values_[angle - 3 * quarter], values_[4 * quarter - angle]};
    }

private:
    constexpr SineTable(const float* values, int order) : values_(values), order_(order) {}

    const float* values_;
    int order_;
};

/// The sine of an angle from 0 to pi / 2, for constants. The series is summed in more than double precision.
consteval float ConstantSine(long double angle)
{
    constexpr int kLastPower = 27;
    long double term = angle;
    long double sum = angle;
    for (int power = 3; power <= kLastPower; power += 2)
    {
        term *= -angle * angle / (power * (power - 1));
        sum += term;
    }
    return static_cast<float>(sum);
}

inline constexpr auto kBuiltInSines = []() consteval
{
    constexpr long double kStep = 2 * std::numbers::pi_v<long double> / (1 << SineTable::kBuiltInOrder);
    std::array<float, SineTable::EntryCount(SineTable::kBuiltInOrder)> sines{};
    for (size_t j = 0; j < sines.size(); ++j)
        sines[j] = ConstantSine(kStep * static_cast<long double>(j));
    return sines;
}
();

constexpr SineTable SineTable::BuiltIn()
{
    return {kBuiltInSines.data(), kBuiltInOrder};
}

} // namespace prim::fft
