#pragma once

// A source in a `kernels/` folder is compiled once for each processor level, with that level's instruction sets
// and with PRIM_LEVEL set to its number. Any other source of the layer is compiled once, as level 0.
//
// Everything that such a source defines, inline functions and templates included, must lie in the namespace
// `prim::PRIM_LEVEL_NAMESPACE`. The linker keeps one copy of each inline function of the same name, and an AVX copy
// would crash an older processor. For the same reason kernels use no part of the standard library that is too large
// to be inlined; the test `dsp_primitives_levels` looks for such leaks.

#ifndef PRIM_LEVEL
#define PRIM_LEVEL 0
#endif

#define PRIM_JOIN_TOKENS(a, b) a##b
#define PRIM_JOIN(a, b) PRIM_JOIN_TOKENS(a, b)
#define PRIM_LEVEL_NAMESPACE PRIM_JOIN(level, PRIM_LEVEL)

/// For helpers that take or return packs, which must stay in registers.
#define PRIM_INLINE [[gnu::always_inline]] inline

namespace prim::PRIM_LEVEL_NAMESPACE
{
inline constexpr int kLevel = PRIM_LEVEL;

/// Level 0 is the plain reference that the other levels are tested against.
inline constexpr bool kIsReference = kLevel == 0;
inline constexpr bool kHasSse3 = kLevel >= 1;
inline constexpr bool kHasSse41 = kLevel >= 3;
inline constexpr bool kHasAvx = kLevel >= 4;
} // namespace prim::PRIM_LEVEL_NAMESPACE
