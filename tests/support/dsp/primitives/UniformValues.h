#pragma once

#include <cstddef>
#include <random>
#include <vector>

/// `count` values spread evenly between `from` and `to`, the same for the same seed.
template <class T>
std::vector<T> UniformValues(std::size_t count, T from, T to, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<T> value(from, to);
    std::vector<T> values(count);
    for (T& element : values)
        element = value(random);
    return values;
}
