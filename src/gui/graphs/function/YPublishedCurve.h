#pragma once

#include "core/threads/YPublished.h"

#include <array>
#include <cstddef>

class YGraphEditor;

/// The shape of a YFunctionGraphT that shows a curve of N points published by the audio thread, spread evenly over
/// `from`..`to` of the x axis and joined by straight lines. Each painting takes the newest curve; the painting thread
/// is the one reader.
template <std::size_t N>
struct YPublishedCurve
{
    static_assert(N >= 2);
    using Points = std::array<float, N>;

    explicit YPublishedCurve(YPublished<Points>& curve) noexcept : source(&curve) {}

    void Prepare(const YGraphEditor& /*editor*/) { source->Fetch(); }

    double operator()(double x) const
    {
        const Points& points = source->Latest();
        const double place = (x - from) / (to - from) * (N - 1);
        if (!(place > 0.0))
            return points.front();
        if (place >= N - 1)
            return points.back();
        const auto index = static_cast<std::size_t>(place);
        const double share = place - static_cast<double>(index);
        return points[index] + (points[index + 1] - points[index]) * share;
    }

    YPublished<Points>* source;
    double from = 0.0;
    double to = 1.0;
};
