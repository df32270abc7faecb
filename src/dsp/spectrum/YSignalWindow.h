#pragma once

#include "values/enums/EnumNames.h"

#include <cstdint>
#include <span>
#include <vector>

enum class YSignalWindowType : int32_t
{
    Rectangular,
    Hamming,
    Hann,
    Blackman,
    Cosine,
    Lanczos, ///< sin(x) / x over -1..1 radians, so it ends at 0.841; the analyzer's levels depend on that
    Bartlett,
    Gauss,
    Kaiser ///< centred on length / 2, half a sample later than the others
};

template <>
inline constexpr auto kEnumNames<YSignalWindowType> = EnumNames("Rectangular", "Hamming", "Hann", "Blackman", "Cosine",
                                                                "Lanczos", "Bartlett", "Gauss", "Kaiser");

/// The modified Bessel function of the first kind and order zero, to 8 digits for the arguments of a Kaiser window.
double BesselI0(double x) noexcept;

/// One window for spectral analysis or filter design.
class YSignalWindow
{
public:
    double attenuation = 170.0; ///< stop-band attenuation of the Kaiser window in dB, read by Create()

    /// Computes the window; throws YException for an unknown type.
    /// With `complementaryHalves` each value of the first half becomes 1 minus the value half a window later,
    /// so that overlapping windows add up to a constant exactly.
    void Create(int length, YSignalWindowType type, bool complementaryHalves = false);

    /// Multiplies GetLength() samples by the window. The two blocks may be the same.
    void Apply(std::span<const float> input, std::span<float> output) const noexcept;

    std::span<const float> GetValues() const noexcept { return values_; }
    int GetLength() const noexcept { return static_cast<int>(values_.size()); }
    YSignalWindowType GetType() const noexcept { return type_; }
    float GetSum() const noexcept { return sum_; }
    float GetEnergy() const noexcept { return energy_; } ///< the sum of the squared values

private:
    void ComputeValues();

    std::vector<float> values_;
    YSignalWindowType type_ = YSignalWindowType::Hann;
    float sum_ = 0.0f;
    float energy_ = 0.0f;
};
