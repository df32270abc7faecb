/*
 * Passes the two-section filter to prim::kSectionsRow; `a` and `b` go by reference, so their
 * memory can carry over between blocks.
 */
#include "dsp/primitives/Sections.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/sections/SectionsBodies.h"

void SectionsFilterTwo(const SectionTaps& first, const SectionTaps& second, float offset, SectionsChannel& a,
                       SectionsChannel& b, std::int32_t len) noexcept
{
    prim::kSectionsRow->filterTwo(first, second, offset, a, b, len);
}
