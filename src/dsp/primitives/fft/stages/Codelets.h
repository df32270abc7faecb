#pragma once

namespace prim::fft
{

inline constexpr int kLastCodeletOrder = 5;

/// A transform of one fixed size in straight-line code, in natural order and without tables. `src` may be `dst`, and
/// neither needs more than the alignment of a float.
struct Codelet
{
    void (*unscaled)(const float* src, float* dst);
    void (*scaled)(const float* src, float* dst, float factor);
};

/// The codelets of one direction, indexed by order.
struct CodeletTable
{
    Codelet real[kLastCodeletOrder + 1];    ///< between samples and their packed spectrum; the same at every level
    Codelet complex[kLastCodeletOrder + 1]; ///< of interleaved points
};

/// Level 0.
extern const CodeletTable kForwardScalarCodelets;
extern const CodeletTable kInverseScalarCodelets;

/// Levels 1 to 4. The complex codelets keep two points in a register, and need nothing beyond SSE2.
extern const CodeletTable kForwardPackedCodelets;
extern const CodeletTable kInversePackedCodelets;

} // namespace prim::fft
