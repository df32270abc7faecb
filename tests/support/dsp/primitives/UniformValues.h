#pragma once

#include <cstddef>
#include <random>
#include <vector>

/// `count` values spread evenly between `from` and `to`, the same for the same seed.
inline std::vector<float> UniformValues(std::size_t count, float from, float to, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(from, to);
    std::vector<float> values(count);
    for (float& element : values)
        element = value(random);
    return values;
}
