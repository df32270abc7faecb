#pragma once

#include "EveryProduct.h"

#include <algorithm>
#include <stdexcept>
#include <string>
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

/// A test's name by the product that its case plays, by name or by its traits, and the case's place among the others,
/// so that a filter by the product finds every case of it: a name generator for any table of cases.
struct NameByProductOfCase
{
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        if constexpr (requires { info.param.traits->name; })
            return std::string(info.param.traits->name) + std::to_string(info.index);
        else
            return std::string(info.param.product) + std::to_string(info.index);
    }
};

inline constexpr NameByProductOfCase NameByProduct{};
