#pragma once

#include "dsp/primitives/PrimCpuLevel.h"

namespace prim
{
/// One row of the dispatch table: a family's record of function pointers, as compiled for each level.
template <class Bodies>
struct DispatchRow
{
    const Bodies* levels[kPrimLevelCount];

    /// The bodies of the level in force, which is read anew on every call.
    const Bodies* operator->() const noexcept { return levels[PrimCpuLevel]; }
};
} // namespace prim

/// Declares a family of primitives; used inside namespace `prim`. PRIM_FAMILY(Iir) declares
///  - `struct IirBodies`, a record of function pointers that the family defines in a header of its own;
///  - `level0::kIirBodies` to `level4::kIirBodies`, which one source in a `kernels/` folder defines, in namespace
///    `prim::PRIM_LEVEL_NAMESPACE`, as `constinit const IirBodies kIirBodies{...}`;
///  - `kIirRow`, through which an entry forwards its call: `return prim::kIirRow->filterF64(src, dst, len, state);`.
///
/// A kernel reaches another family at its own level through the record itself: `kMemoryBodies.zeroF32(dst, len)`.
#define PRIM_FAMILY(Name)                                                                                              \
    struct Name##Bodies;                                                                                               \
    PRIM_FAMILY_AT_LEVEL(Name, level0)                                                                                 \
    PRIM_FAMILY_AT_LEVEL(Name, level1)                                                                                 \
    PRIM_FAMILY_AT_LEVEL(Name, level2)                                                                                 \
    PRIM_FAMILY_AT_LEVEL(Name, level3)                                                                                 \
    PRIM_FAMILY_AT_LEVEL(Name, level4)                                                                                 \
    inline constexpr DispatchRow<Name##Bodies> k##Name##Row                                                            \
    {                                                                                                                  \
        {                                                                                                              \
            &level0::k##Name##Bodies, &level1::k##Name##Bodies, &level2::k##Name##Bodies, &level3::k##Name##Bodies,    \
                &level4::k##Name##Bodies                                                                               \
        }                                                                                                              \
    }

#define PRIM_FAMILY_AT_LEVEL(Name, level)                                                                              \
    namespace level                                                                                                    \
    {                                                                                                                  \
    extern const Name##Bodies k##Name##Bodies;                                                                         \
    }
