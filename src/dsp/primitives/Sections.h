#pragma once

#include <cstdint>

// Two second-order sections in series, for two signals side by side: the band limit that a modulated delay line
// puts on what it is fed. All arithmetic is in double precision, with each sum grouped as written here, so every
// processor level gives the same bits. Pointers must be valid for `len` samples.

/// A section in transposed direct form II, normalised by a0: with the memory s1 and s2, y = b0 x + s1, then
/// s1 = (b1 x + s2) - a1 y and s2 = b2 x - a2 y.
struct SectionTaps
{
    double b0;
    double b1;
    double b2;
    double a1;
    double a2;
};

struct SectionMemory
{
    double s1;
    double s2;
};

/// One signal and the memory of both its sections. `dst` may be `src`.
struct SectionsChannel
{
    const float* src;
    float* dst;
    SectionMemory first;
    SectionMemory second;
};

/// For each sample x of each channel: x + `offset` in single precision, the first section, plus `offset` again, the
/// second section, rounded to float. The offset keeps decaying signals away from the slow denormal numbers.
void SectionsFilterTwo(const SectionTaps& first, const SectionTaps& second, float offset, SectionsChannel& a,
                       SectionsChannel& b, std::int32_t len) noexcept;
