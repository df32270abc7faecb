#include "dsp/filters/iir/BiquadMemory.h"

#include <cmath>

namespace YAudioFilters
{
namespace
{
struct Vector
{
    double x;
    double y;
};

/// By rows: (a b) over (c d).
struct Matrix
{
    double a;
    double b;
    double c;
    double d;
};

Vector operator*(const Matrix& m, const Vector& v)
{
    return {m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y};
}

Matrix operator*(const Matrix& m, const Matrix& n)
{
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d};
}

Matrix Transposed(const Matrix& m)
{
    return {m.a, m.c, m.b, m.d};
}

Matrix Inverse(const Matrix& m)
{
    const double determinant = m.a * m.d - m.b * m.c;
    return {m.d / determinant, -m.b / determinant, -m.c / determinant, m.a / determinant};
}

Matrix Columns(const Vector& first, const Vector& second)
{
    return {first.x, second.x, first.y, second.y};
}

/// H(z) = (b0 + b1 / z + b2 / z^2) / (1 + a1 / z + a2 / z^2).
struct Section
{
    double b0;
    double b1;
    double b2;
    double a1;
    double a2;
};

template <typename T>
Section ToSection(const typename Filter<T>::Coefficients& c)
{
    return {c.b0, c.b1, c.b2, c.a1, c.a2};
}

/// Whether both poles lie inside the unit circle, where a state-variable filter has them. False for NaN.
bool HasPolesInside(const Section& s)
{
    return s.a2 < 1.0 && 1.0 + s.a1 + s.a2 > 0.0 && 1.0 - s.a1 + s.a2 > 0.0;
}

/// The matrix that takes the integrator states of the trapezoidal state-variable filter with the section's poles to
/// the section's memory. Both hold what the same input left behind, so it takes what a pair of input samples leaves
/// in the one to what the same pair leaves in the other.
Matrix MemoryFromIntegrators(const Section& s)
{
    // The filter of tuning g = tan(pi f / rate) and damping k = 1 / Q has the poles a1 = 2 (g^2 - 1) / n and
    // a2 = (1 - g k + g^2) / n, with n = 1 + g k + g^2. Then 1 + a1 + a2 = 4 g^2 / n and 1 - a1 + a2 = 4 / n.
    const double atZero = 1.0 + s.a1 + s.a2;
    const double atNyquist = 1.0 - s.a1 + s.a2;
    const double g = std::sqrt(atZero / atNyquist);
    const double half = 0.5 * atNyquist; // 2 / n

    // For each sample the integrators go from u to A u + B x, and the memory from m to P m + Q x.
    const Matrix a{half - 1.0, -g * half, g * half, half - s.a2};
    const Vector b{g * half, 0.5 * atZero};
    const Matrix p{-s.a1, 1.0, -s.a2, 0.0};
    const Vector q{s.b1 - s.a1 * s.b0, s.b2 - s.a2 * s.b0};
    return Columns(q, p * q) * Inverse(Columns(b, a * b));
}

/// The integrator states closest to silence that leave that memory. The memory carries the rounding of the signal,
/// about 1e-16 of it; a state that reaches the memory with a weight below kUnreadable cannot be told from that
/// rounding and is left out, so that reading it back can raise the rounding to no more than 1e-8 of the signal.
Vector ReadIntegrators(const Matrix& memoryFromIntegrators, const Vector& memory)
{
    constexpr double kUnreadable = 1e-8;
    const Matrix transposed = Transposed(memoryFromIntegrators);
    Matrix normal = transposed * memoryFromIntegrators;
    normal.a += kUnreadable * kUnreadable;
    normal.d += kUnreadable * kUnreadable;
    return Inverse(normal) * (transposed * memory);
}

template <typename T>
std::array<double, 4> MapDesign(const typename Filter<T>::Coefficients& design, bool& polesInside)
{
    const Section section = ToSection<T>(design);
    polesInside = HasPolesInside(section);
    if (!polesInside)
        return {};
    const Matrix m = MemoryFromIntegrators(section);
    return {m.a, m.b, m.c, m.d};
}
} // namespace

BiquadMemoryMap::BiquadMemoryMap(const Filter<double>::Coefficients& design) noexcept
    : memoryFromIntegrators_(MapDesign<double>(design, polesInside_))
{
}

BiquadMemoryMap::BiquadMemoryMap(const Filter<float>::Coefficients& design) noexcept
    : memoryFromIntegrators_(MapDesign<float>(design, polesInside_))
{
}

BiquadMemory RetuneMemory(const BiquadMemoryMap& before, const BiquadMemoryMap& after, BiquadMemory memory) noexcept
{
    if (!std::isfinite(memory.next) || !std::isfinite(memory.afterNext))
        return {};
    if (memory == BiquadMemory{} || !before.polesInside_ || !after.polesInside_)
        return memory;

    const auto& [a, b, c, d] = before.memoryFromIntegrators_;
    const Vector integrators = ReadIntegrators({a, b, c, d}, {memory.next, memory.afterNext});
    const auto& [e, f, g, h] = after.memoryFromIntegrators_;
    const Vector retuned = Matrix{e, f, g, h} * integrators;
    if (!std::isfinite(retuned.x) || !std::isfinite(retuned.y))
        return {};
    return {retuned.x, retuned.y};
}

BiquadMemory RetuneMemory(const Filter<double>::Coefficients& before, const Filter<double>::Coefficients& after,
                          BiquadMemory memory) noexcept
{
    if (before == after && std::isfinite(memory.next) && std::isfinite(memory.afterNext))
        return memory;
    return RetuneMemory(BiquadMemoryMap(before), BiquadMemoryMap(after), memory);
}
} // namespace YAudioFilters
