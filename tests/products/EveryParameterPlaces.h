#pragma once

#include <array>
#include <random>
#include <string>
#include <vector>

/// Where the surveys of every parameter put one of a product's: at each end of its range and at a random place.
struct ParameterPlaces
{
    int id = 0;
    std::array<double, 3> values{};
};

/// Every parameter of a product of `count`, in the order of the host's ids, with the places that the surveys of every
/// parameter put it at; `nameOf(id)` gives the name that a host shows. The random places are drawn in turn from a
/// generator seeded by the count, so that every survey walks the same places. A preset trigger, an action with nothing
/// to keep or to hear, is left out.
template <typename NameOf>
std::vector<ParameterPlaces> EveryParameterPlaces(int count, NameOf&& nameOf)
{
    std::mt19937 random(static_cast<unsigned>(count));
    std::vector<ParameterPlaces> walk;
    for (int id = 0; id < count; ++id)
    {
        if (std::string(nameOf(id)).starts_with("Preset trigger"))
            continue;
        walk.push_back({id, {0.0, 1.0, std::uniform_real_distribution(0.0, 1.0)(random)}});
    }
    return walk;
}
