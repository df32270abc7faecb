#pragma once

#include "dsp/filters/iir/Filter.h"

#include <array>
#include <complex>

namespace YAudioFilters
{
/// The two poles of a section, the roots of z^2 + a1 z + a2: a complex pair with the one of positive imaginary part
/// first, or two real ones with the larger first. A section of the first order has its second pole at 0.
std::array<std::complex<double>, 2> GetPoles(const Filter<double>::Coefficients& c) noexcept;

/// How far a section's poles leap from one design to the other, in the bandwidths of the narrower of each pair: the
/// distance between them over that pole's distance to the unit circle. Made within `frames`, a leap across more than
/// a bandwidth in much less than the time that the pole needs to decay leaves memory that answers the old design,
/// which then rings out with what it held; made over far more than that time, the memory follows the design as it
/// goes. So the leap counts in full within the pole's time constant, and in proportion to it beyond: the measure of
/// how loud a design that glides there sample by sample rings. Infinite for a pole on or outside the unit circle.
double GetPoleLeap(const Filter<double>::Coefficients& from, const Filter<double>::Coefficients& to,
                   int frames) noexcept;
} // namespace YAudioFilters
