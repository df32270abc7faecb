#pragma once

#include "dsp/primitives/Sections.h"

namespace prim
{
/// The work of the section entries at one processor level.
struct SectionsBodies
{
    void (*filterTwo)(const SectionTaps& first, const SectionTaps& second, float offset, SectionsChannel& a,
                      SectionsChannel& b, std::int32_t len) noexcept;
};
} // namespace prim
