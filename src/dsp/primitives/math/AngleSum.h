#pragma once

#include "dsp/primitives/math/MathTables.h"

namespace prim::math
{

/// What is left of an argument beyond the nearest angle of the table.
template <typename T>
struct AngleOffset
{
    T head;
    T tail;
    T sineExcess;   ///< sin(head) - head
    T cosineExcess; ///< cos(head) - 1
};

/// sin(angle + offset) to about half a unit in the last place, for doubles or packs of them.
/// Always inlined, because code of every processor level uses it.
template <typename T>
[[gnu::always_inline]] inline T SineOfSum(const Angle<T>& angle, const AngleOffset<T>& offset) noexcept
{
    const T cosine = angle.cosineHead + angle.cosineTail;
    const T correction = angle.sineTail + (cosine - angle.sine * offset.head) * offset.tail;

    // The two leading additions keep their rounding errors.
    const T firstTerm = angle.cosineHead * offset.head;
    const T secondTerm = angle.cosineTail * offset.head;
    const T firstSum = angle.sine + firstTerm;
    const T firstError = firstTerm + (angle.sine - firstSum);
    const T secondSum = secondTerm + firstSum;
    const T secondError = (firstSum - secondSum) + secondTerm;

    const T errors = (firstError + correction) + secondError;
    return ((errors + offset.sineExcess * cosine) + offset.cosineExcess * angle.sine) + secondSum;
}

} // namespace prim::math
