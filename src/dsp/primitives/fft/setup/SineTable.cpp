#include "dsp/primitives/fft/setup/SineTable.h"

#include <cmath>

namespace prim::fft
{

SineTable SineTable::Build(int order, float* storage)
{
    const size_t quarter = EntryCount(order) - 1;
    const double step = std::ldexp(2 * std::numbers::pi, -order);

    // Both functions are taken on the first octant only, where their arguments are the most exact.
    for (size_t j = 0; j <= quarter / 2; ++j)
        storage[j] = static_cast<float>(std::sin(static_cast<double>(j) * step));
    for (size_t j = quarter / 2 + 1; j <= quarter; ++j)
        storage[j] = static_cast<float>(std::cos(static_cast<double>(quarter - j) * step));
    return {storage, order};
}

} // namespace prim::fft
