#pragma once

#include "dsp/primitives/simd/Pack.h"

#include <cmath>
#include <numbers>

// The windows are symmetric, so each weight is computed once, by a recurrence, and applied at both ends. `len` is 4 or
// more. Level 0 works in double precision; the other levels weigh in single precision and agree bit for bit.

namespace prim::PRIM_LEVEL_NAMESPACE
{

inline constexpr float kBlackmanAlpha = -0.16f;

/// The angle from one element to the next; the window spans a whole turn.
inline double WindowAngle(size_t len)
{
    return 2 * std::numbers::pi / static_cast<double>(len - 1);
}

inline double BartlettStep(size_t len)
{
    return 2 / static_cast<double>(len - 1);
}

/// Multiplies element i and its mirror, in the precision of the weight.
template <class Weight>
PRIM_INLINE void WeighPair(float* data, size_t len, size_t i, Weight weight)
{
    data[i] = static_cast<float>(data[i] * weight);
    data[len - 1 - i] = static_cast<float>(data[len - 1 - i] * weight);
}

/// Multiplies a pack of elements from i on, and their mirrors.
template <class P>
PRIM_INLINE void WeighPairs(float* data, size_t len, size_t i, P weights)
{
    float* const back = data + len - i - kLanes<P>;
    Store(data + i, Load<P>(data + i) * weights);
    Store(back, Load<P>(back) * Reverse(weights));
}

struct ScalarWindows
{
    static void Bartlett(float* data, size_t len)
    {
        const double step = BartlettStep(len);
        data[0] = 0.0f;
        data[len - 1] = 0.0f;
        double weight = 0;
        for (size_t i = 1; i < len / 2; ++i)
        {
            weight += step;
            WeighPair(data, len, i, weight);
        }
    }

    static void Blackman(float* data, size_t len)
    {
        constexpr double kAlpha = kBlackmanAlpha;
        WeighByCosine(data, len,
                      [](double c) { return (kAlpha + 1) * 0.5 - 0.5 * c - kAlpha * 0.5 * ((c + c) * c - 1); });
    }

    static void Hann(float* data, size_t len)
    {
        WeighByCosine(data, len, [](double c) { return (1 - c) * 0.5; });
    }

private:
    /// Steps the cosine by rotation.
    template <class WeightOfCosine>
    static void WeighByCosine(float* data, size_t len, WeightOfCosine weightOf)
    {
        const double stepCos = std::cos(WindowAngle(len));
        const double stepSin = std::sqrt(1 - stepCos * stepCos);
        double cosine = 1;
        double sine = 0;
        for (size_t i = 0; i < len / 2; ++i)
        {
            WeighPair(data, len, i, weightOf(cosine));
            const double nextCosine = cosine * stepCos - sine * stepSin;
            sine = sine * stepCos + cosine * stepSin;
            cosine = nextCosine;
        }
    }
};

/// Half the cosine of 0, 1, 2 ... times an angle, by the Chebyshev recurrence.
class HalfCosines
{
public:
    explicit HalfCosines(double angle) : twiceCos_(2 * std::cos(angle)), previous_(0.25 * twiceCos_) {}

    PRIM_INLINE double Next()
    {
        const double value = current_;
        current_ = twiceCos_ * current_ - previous_;
        previous_ = value;
        return value;
    }

    PRIM_INLINE F64x2 NextTwo()
    {
        const double first = Next();
        return F64x2{first, Next()};
    }

    PRIM_INLINE F32x4 NextFour()
    {
        const F32x4 firstTwo = _mm_cvtpd_ps(NextTwo());
        return _mm_movelh_ps(firstTwo, _mm_cvtpd_ps(NextTwo()));
    }

private:
    double twiceCos_;
    double previous_;
    double current_ = 0.5;
};

struct PackedWindows
{
    static void Bartlett(float* data, size_t len)
    {
        const auto step = static_cast<float>(BartlettStep(len));
        F32x4 weights = F32x4{0, 1, 2, 3} * step;
        size_t i = 0;
        for (; i + 4 <= len / 2; i += 4)
        {
            WeighPairs(data, len, i, weights);
            weights += 4 * step;
        }
        for (float weight = weights[0]; i < len / 2; ++i)
        {
            WeighPair(data, len, i, weight);
            weight += step;
        }
    }

    static void Blackman(float* data, size_t len)
    {
        // The window as a parabola in h = cos t / 2.
        constexpr float kCurve = -4 * kBlackmanAlpha;
        constexpr float kOffset = 0.5f + kBlackmanAlpha;
        HalfCosines halfCosines(WindowAngle(len));
        size_t i = 0;
        for (; i + 4 <= len / 2; i += 4)
        {
            const F32x4 h = halfCosines.NextFour();
            WeighPairs(data, len, i, h * h * kCurve + (kOffset - h));
        }
        for (; i < len / 2; ++i)
        {
            const auto h = static_cast<float>(halfCosines.Next());
            WeighPair(data, len, i, kCurve * h * h + (kOffset - h));
        }
    }

    static void Hann(float* data, size_t len)
    {
        // Two lanes of the recurrence, each stepping by twice the angle.
        const double twiceStepCos = 2 * std::cos(2 * WindowAngle(len));
        HalfCosines halfCosines(WindowAngle(len));
        F64x2 current = halfCosines.NextTwo();
        F64x2 next = halfCosines.NextTwo();
        size_t i = 0;
        for (; i + 2 <= len / 2; i += 2)
        {
            WeighPairs(data, len, i, Convert<float>(0.5 - current));
            const F64x2 afterNext = twiceStepCos * next - current;
            current = next;
            next = afterNext;
        }
        if (i < len / 2)
            WeighPair(data, len, i, static_cast<float>(0.5 - current[0]));
    }
};

} // namespace prim::PRIM_LEVEL_NAMESPACE
