/*
 * Computes a real transform of N samples through a complex one of N / 2 points, which a
 * recombination step ties to the packed spectrum: after the points going forward, before them
 * going inverse. The entries that transform meet in one template, which checks the record and the
 * arrays, finds a work area and then follows the path stored in the record. A record on the real
 * codelet path skips the recombination, as its codelet turns samples into the spectrum or back by
 * itself.
 */
#include "dsp/primitives/fft/FFT.h"

#include "dsp/primitives/PrimMemory.h"
#include "dsp/primitives/fft/setup/FFTSpecRealF32.h"
#include "dsp/primitives/fft/setup/Setup.h"
#include "dsp/primitives/fft/stages/Butterflies.h"
#include "dsp/primitives/fft/stages/Codelets.h"
#include "dsp/primitives/fft/stages/LargeSplit.h"
#include "dsp/primitives/fft/stages/ScalarTransform.h"

#include <cstring>

using namespace prim::fft;

namespace
{

PrimStatus CheckSpec(const FFTSpecRealF32* spec)
{
    if (spec == nullptr)
        return kPrimNullPointer;

    // Until the tag is known, the pointer may lead to any kind of state.
    uint32_t tag = 0;
    // Copying the bytes reads the tag without treating the memory as a record, so the tag must
    // stay at the record's very start.
    std::memcpy(&tag, spec, sizeof tag);
    return tag == kSpecTag ? kPrimOk : kPrimTagMismatch;
}

template <Direction D>
void RunCodelet(const Codelet& codelet, const FFTSpecRealF32& spec, const float* src, float* dst)
{
    // A codelet scales while it transforms, so no call to Scale() follows one.
    if (spec.Scales(D))
        codelet.scaled(src, dst, spec.scaleFactor);
    else
        codelet.unscaled(src, dst);
}

/// Transforms and scales the N / 2 complex points that the samples are taken for.
template <Direction D>
void TransformPoints(const FFTSpecRealF32& spec, const float* src, float* dst, float* work)
{
    const DirectionKernels& kernels = spec.Kernels(D);
    if (spec.path == Path::ComplexCodelet)
        return RunCodelet<D>(kernels.codelets->complex[spec.ComplexOrder()], spec, src, dst);

    if (spec.path == Path::Whole)
    {
        // This kernel folds the bit reversal into its first pass and does not scale, hence no
        // BitReverse() before it and a separate Scale() after it.
        kernels.whole(src, dst, spec.DirectTables(), work);
        return spec.Scale(D, dst, spec.ComplexPoints());
    }

    // The remaining paths run in place on points that already lie in `dst` in bit-reversed order.
    spec.BitReverse(src, dst, work);
    if (spec.path == Path::Scalar)
        TransformScalar<D>(spec, dst, work);
    else
        TransformReversed(D, spec, dst, work);
}

void RecombineEnds(const float* src, float* dst)
{
    StorePoint(dst, 0, prim::fft::RecombineEnds(LoadPoint(src, 0)));
}

/// Whether the inverse can merge the bins into the work area and run the passes in the destination, which they need
/// to hold whole vectors.
bool MergesApart(const FFTSpecRealF32& spec, const DirectionKernels& kernels, const float* dst, const float* work)
{
    // The merging kernel is null at level 0 and for the forward direction, and `work` is null when
    // the record asks for no buffer.
    return spec.path == Path::Whole && kernels.mergeWhole != nullptr && work != nullptr &&
           reinterpret_cast<uintptr_t>(dst) % kPrimAlignment == 0;
}

template <Direction D>
void TransformSamples(const FFTSpecRealF32& spec, const float* src, float* dst, float* work)
{
    const DirectionKernels& kernels = spec.Kernels(D);
    if (spec.path == Path::RealCodelet)
        return RunCodelet<D>(kernels.codelets->real[spec.order], spec, src, dst);

    if constexpr (D == Direction::Forward)
    {
        TransformPoints<D>(spec, src, dst, work);
        // Bins 0 and N / 2 share point 0 of the packed spectrum, while `recombine` converts only
        // points 1 to N / 2 - 1. For N = 128 that is point 0 here and points 1 to 63 there.
        RecombineEnds(dst, dst);
        kernels.recombine(dst, dst, spec.ComplexPoints(), spec.realForwardTable);
    }
    else
    {
        if (MergesApart(spec, kernels, dst, work))
        {
            kernels.mergeWhole(src, dst, spec.DirectTables(), spec.realInverseTable, work);
            return spec.Scale(D, dst, spec.ComplexPoints());
        }
        // After these two steps `dst` holds all that the inverse still needs, so the points are
        // transformed in place and `src` is not read again.
        RecombineEnds(src, dst);
        kernels.recombine(src, dst, spec.ComplexPoints(), spec.realInverseTable);
        TransformPoints<D>(spec, dst, dst, work);
    }
}

template <Direction D>
PrimStatus Transform(const float* src, float* dst, const FFTSpecRealF32* spec, void* buffer)
{
    if (const PrimStatus status = CheckSpec(spec); status != kPrimOk)
        return status;
    if (src == nullptr || dst == nullptr)
        return kPrimNullPointer;

    // Declared at this level so that a temporary buffer lives until the transform has returned and
    // is then released.
    PrimAlignedPtr<void> temporary;
    float* work = nullptr;
    if (spec->workBufferSize > 0)
    {
        if (buffer == nullptr)
        {
            // Allocated without the alignment room that a caller's buffer gets, so this relies on
            // AlignUp() leaving the address as it is.
            temporary.reset(PrimAlignedAlloc(spec->workBufferSize));
            if (!temporary)
                return kPrimNoMemory;
            buffer = temporary.get();
        }
        work = static_cast<float*>(AlignUp(buffer));
    }

    TransformSamples<D>(*spec, src, dst, work);
    return kPrimOk;
}

} // namespace

PrimStatus FFTInitRealF32(FFTSpecRealF32** spec, std::int32_t order, std::int32_t flag, std::int32_t hint) noexcept
{
    // The kernels are chosen here, once: transforms take theirs from the record, not from the
    // dispatch row.
    return CreateSpec(*prim::kFftRow.levels[PrimCpuLevel], spec, order, flag, hint);
}

PrimStatus FFTFreeRealF32(FFTSpecRealF32* spec) noexcept
{
    if (const PrimStatus status = CheckSpec(spec); status != kPrimOk)
        return status;

    // Where the record does not own its memory, the storage outlives this call, and without its
    // tag it no longer passes for a record.
    spec->tag = 0;
    if (spec->ownsMemory != 0)
        PrimAlignedFree(spec);
    return kPrimOk;
}

PrimStatus FFTGetBufferSizeRealF32(const FFTSpecRealF32* spec, std::int32_t* size) noexcept
{
    if (size == nullptr)
        return kPrimNullPointer;
    if (const PrimStatus status = CheckSpec(spec); status != kPrimOk)
        return status;

    *size = WithAlignmentRoom(spec->workBufferSize);
    return kPrimOk;
}

PrimStatus FFTForwardRealF32(float* srcDst, const FFTSpecRealF32* spec, void* buffer) noexcept
{
    return FFTForwardRealF32(srcDst, srcDst, spec, buffer);
}

PrimStatus FFTInverseRealF32(float* srcDst, const FFTSpecRealF32* spec, void* buffer) noexcept
{
    return FFTInverseRealF32(srcDst, srcDst, spec, buffer);
}

PrimStatus FFTForwardRealF32(const float* src, float* dst, const FFTSpecRealF32* spec, void* buffer) noexcept
{
    return Transform<Direction::Forward>(src, dst, spec, buffer);
}

PrimStatus FFTInverseRealF32(const float* src, float* dst, const FFTSpecRealF32* spec, void* buffer) noexcept
{
    return Transform<Direction::Inverse>(src, dst, spec, buffer);
}
