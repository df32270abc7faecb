#pragma once

#include "EveryProduct.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

/// Every product in each of `formats`, product by product, so that the shards share the slow products out.
template <class Hosting, class Formats>
std::vector<Hosting> EveryProductIn(const Formats& formats)
{
    std::vector<Hosting> hostings;
    for (const YProductTraits* product : kEveryProduct)
    {
        for (const auto& format : formats)
            hostings.push_back({product, format});
    }
    return hostings;
}

/// The traits of the product called `name`.
inline const YProductTraits& FindProduct(std::string_view name)
{
    const auto found = std::ranges::find(kEveryProduct, name, &YProductTraits::name);
    if (found == kEveryProduct.end())
        throw std::invalid_argument("no such product");
    return **found;
}
