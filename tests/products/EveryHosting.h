#pragma once

#include "EveryProduct.h"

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
