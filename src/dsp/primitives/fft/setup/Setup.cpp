#include "dsp/primitives/fft/setup/Setup.h"

#include "dsp/primitives/PrimMemory.h"
#include "dsp/primitives/fft/setup/FFTSpecRealF32.h"
#include "dsp/primitives/fft/setup/SineTable.h"
#include "dsp/primitives/fft/setup/Tables.h"
#include "dsp/primitives/fft/stages/BitReversal.h"
#include "dsp/primitives/fft/stages/Codelets.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace prim::fft
{
namespace
{

/// Up to this order a bad flag is reported before a bad order.
constexpr int32_t kLastCountableOrder = 30;

bool IsScaling(int32_t flag)
{
    return flag == FFTScaleForward || flag == FFTScaleInverse || flag == FFTScaleSqrt || flag == FFTScaleNone;
}

bool IsScalar(const FFTSpecRealF32& spec)
{
    return spec.bodies->traits->lanes == 1;
}

bool HasPasses(const FFTSpecRealF32& spec)
{
    return spec.path != Path::RealCodelet && spec.path != Path::ComplexCodelet;
}

void ChooseScaling(FFTSpecRealF32& spec, int32_t flag)
{
    spec.scaleForward = flag == FFTScaleForward || flag == FFTScaleSqrt;
    spec.scaleInverse = flag == FFTScaleInverse || flag == FFTScaleSqrt;
    const double length = std::ldexp(1.0, spec.order);
    if (flag != FFTScaleNone)
        spec.scaleFactor = static_cast<float>(1.0 / (flag == FFTScaleSqrt ? std::sqrt(length) : length));
}

Path ChoosePath(const LevelTraits& traits, int order)
{
    const int complexOrder = order - 1;
    if (order <= traits.lastRealCodeletOrder)
        return Path::RealCodelet;
    if (complexOrder <= kLastCodeletOrder)
        return Path::ComplexCodelet;
    if (traits.lanes == 1)
        return Path::Scalar;
    return complexOrder < traits.lastDirectOrder ? Path::Whole : Path::Reversed;
}

void ChooseSplits(FFTSpecRealF32& spec, const LevelTraits& traits)
{
    int order = spec.ComplexOrder();
    while (order > traits.lastDirectOrder)
    {
        const SplitRule rule = *(std::ranges::upper_bound(traits.splitRules, order, {}, &SplitRule::fromOrder) - 1);
        if (rule.rowOrder == 0)
            break;
        spec.splits[spec.splitDepths++] = rule;
        order -= rule.rowOrder;
    }
    spec.leafOrder = order;
    spec.directOrder = std::min(order, traits.lastDirectOrder);
}

size_t WorkBytes(const FFTSpecRealF32& spec)
{
    size_t points = IsScalar(spec) ? 0 : size_t{1} << spec.leafOrder;
    for (const SplitRule& split : std::span(spec.splits, static_cast<size_t>(spec.splitDepths)))
        points = std::max(points, IsScalar(spec) ? kFourStepColumns << split.rowOrder : size_t{1} << split.tileOrder);
    return std::max(points * kPointBytes, spec.reversal == Reversal::Tiles ? kTiledReversalWorkBytes : 0);
}

/// A record with everything but its tables.
FFTSpecRealF32 Plan(const FftBodies& level, int32_t order, int32_t flag, int32_t hint)
{
    const LevelTraits& traits = *level.traits;
    FFTSpecRealF32 spec{.tag = kSpecTag, .order = order, .hint = static_cast<uint32_t>(hint), .bodies = &level};
    ChooseScaling(spec, flag);
    spec.path = ChoosePath(traits, order);
    if (!HasPasses(spec))
        return spec;

    ChooseSplits(spec, traits);
    if (!IsScalar(spec))
    {
        spec.reversal = spec.ComplexOrder() >= traits.firstTiledOrder ? Reversal::Tiles : Reversal::Blocks;
        spec.schedule = SchedulePasses(traits.scheduleRule, spec.directOrder);
    }
    spec.workBufferSize = static_cast<int32_t>(WorkBytes(spec));
    return spec;
}

/// Hands out the aligned parts of a block, one after the other. Without a block it only measures.
class Arena
{
public:
    explicit Arena(void* block) : block_(static_cast<std::byte*>(block)) {}

    template <class T>
    T* Take(size_t count)
    {
        std::byte* const part = block_ != nullptr ? block_ + used_ : nullptr;
        used_ += (count * sizeof(T) + kPrimAlignment - 1) / kPrimAlignment * kPrimAlignment;
        return reinterpret_cast<T*>(part);
    }

    int32_t Used() const { return static_cast<int32_t>(used_); }

private:
    std::byte* block_;
    size_t used_ = 0;
};

void PlacePassTables(FFTSpecRealF32& spec, Arena& arena)
{
    spec.bitReverseTable = arena.Take<int32_t>(BitReverseTableEntries(spec.ComplexOrder()));
    spec.twiddleTable =
        arena.Take<float>(IsScalar(spec) ? Radix4TableFloats(spec.directOrder) : kFloatsPerPoint << spec.directOrder);
    if (spec.leafOrder > spec.directOrder)
        spec.combineTwiddleTable = arena.Take<float>((kFloatsPerPoint << spec.leafOrder) / 4);

    int order = spec.leafOrder;
    for (int depth = spec.splitDepths - 1; depth >= 0; --depth)
    {
        const int rowOrder = spec.splits[depth].rowOrder;
        order += rowOrder;
        if (IsScalar(spec))
            spec.splitOuterTwiddles[depth] = arena.Take<float>(Radix4TableFloats(rowOrder));
        spec.splitCrossTwiddles[depth] = arena.Take<float>(kFloatsPerPoint << order);
    }
}

/// Points a record at its tables in the block that it heads, or, given null, only measures. Returns the block's size.
int32_t PlaceTables(FFTSpecRealF32& spec, void* block)
{
    Arena arena(block);
    arena.Take<FFTSpecRealF32>(1);
    if (HasPasses(spec))
        PlacePassTables(spec, arena);
    if (spec.path != Path::RealCodelet)
    {
        spec.realForwardTable = arena.Take<float>(spec.ComplexPoints());
        spec.realInverseTable = arena.Take<float>(spec.ComplexPoints());
    }
    return arena.Used();
}

void BuildScalarTables(FFTSpecRealF32& spec, const SineTable& sines)
{
    BuildSwapList(spec.ComplexOrder(), spec.bitReverseTable);
    BuildRadix4Table(spec.directOrder, sines, spec.twiddleTable);
    if (spec.combineTwiddleTable != nullptr)
        BuildRadix2Table(spec.leafOrder, sines, spec.combineTwiddleTable);

    int order = spec.ComplexOrder();
    for (int depth = 0; depth < spec.splitDepths; ++depth)
    {
        const int rowOrder = spec.splits[depth].rowOrder;
        BuildRadix4Table(rowOrder, sines, spec.splitOuterTwiddles[depth]);
        BuildFourStepTable(order, rowOrder, sines, spec.splitCrossTwiddles[depth]);
        order -= rowOrder;
    }
}

void BuildPackedTables(FFTSpecRealF32& spec, const SineTable& sines)
{
    int order = spec.ComplexOrder();
    if (spec.reversal == Reversal::Tiles)
        BuildTileTable(order, spec.bitReverseTable);
    else
        BuildIndexTable(order, spec.bitReverseTable);
    BuildPassTable(spec.schedule, static_cast<size_t>(spec.bodies->traits->lanes), sines, spec.twiddleTable);

    for (int depth = 0; depth < spec.splitDepths; ++depth)
    {
        const SplitRule& split = spec.splits[depth];
        BuildColumnPassTable(order, split.rowOrder, split.tileOrder, sines, spec.splitCrossTwiddles[depth]);
        order -= split.rowOrder;
    }
}

void BuildTables(FFTSpecRealF32& spec, const SineTable& sines)
{
    if (spec.path == Path::RealCodelet)
        return;

    if (spec.path == Path::Scalar)
        BuildScalarTables(spec, sines);
    else if (HasPasses(spec))
        BuildPackedTables(spec, sines);
    BuildRecombineTable(Direction::Forward, !IsScalar(spec), spec.order, sines, spec.realForwardTable);
    BuildRecombineTable(Direction::Inverse, !IsScalar(spec), spec.order, sines, spec.realInverseTable);
}

int32_t SineTableBytes(int32_t order)
{
    return order > SineTable::kBuiltInOrder ? static_cast<int32_t>(SineTable::EntryCount(order) * sizeof(float)) : 0;
}

} // namespace

PrimStatus FFTGetSpecSizeRealF32(const FftBodies& level, int32_t order, int32_t flag, SpecSizes* sizes) noexcept
{
    if (order < 0 || order > kLastCountableOrder)
        return kPrimBadFftOrder;
    if (sizes == nullptr)
        return kPrimNullPointer;
    if (!IsScaling(flag))
        return kPrimBadFftFlag;
    if (order > kFFTMaxOrder)
        return kPrimBadFftOrder;

    FFTSpecRealF32 plan = Plan(level, order, flag, 0);
    sizes->spec = WithAlignmentRoom(PlaceTables(plan, nullptr));
    sizes->setup = WithAlignmentRoom(SineTableBytes(order));
    sizes->work = WithAlignmentRoom(plan.workBufferSize);
    return kPrimOk;
}

PrimStatus FFTInitSpecRealF32(const FftBodies& level, FFTSpecRealF32** spec, int32_t order, int32_t flag, int32_t hint,
                              void* block, void* setupBuffer) noexcept
{
    if (spec == nullptr)
        return kPrimNullPointer;
    if (order < 0 || order > kFFTMaxOrder)
        return kPrimBadFftOrder;
    if (block == nullptr)
        return kPrimNullPointer;
    if (!IsScaling(flag))
        return kPrimBadFftFlag;
    const bool buildsSines = SineTableBytes(order) > 0;
    if (buildsSines && setupBuffer == nullptr)
        return kPrimNullPointer;

    auto* const record = new (AlignUp(block)) FFTSpecRealF32(Plan(level, order, flag, hint));
    PlaceTables(*record, record);
    BuildTables(*record, buildsSines ? SineTable::Build(order, static_cast<float*>(AlignUp(setupBuffer)))
                                     : SineTable::BuiltIn());
    *spec = record;
    return kPrimOk;
}

PrimStatus CreateSpec(const FftBodies& level, FFTSpecRealF32** spec, int32_t order, int32_t flag, int32_t hint) noexcept
{
    if (spec == nullptr)
        return kPrimNullPointer;
    SpecSizes sizes{};
    if (const PrimStatus status = FFTGetSpecSizeRealF32(level, order, flag, &sizes); status != kPrimOk)
        return status;

    PrimAlignedPtr<void> block(PrimAlignedAlloc(sizes.spec));
    if (!block)
        return kPrimNoMemory;
    const PrimAlignedPtr<void> setupBuffer(PrimAlignedAlloc(sizes.setup));
    if (sizes.setup > 0 && !setupBuffer)
        return kPrimNoMemory;

    const PrimStatus status = FFTInitSpecRealF32(level, spec, order, flag, hint, block.get(), setupBuffer.get());
    if (status == kPrimOk)
        static_cast<FFTSpecRealF32*>(block.release())->ownsMemory = 1;
    return status;
}

int32_t WithAlignmentRoom(int32_t size) noexcept
{
    return size > 0 ? size + static_cast<int32_t>(kPrimAlignment) : 0;
}

void* AlignUp(void* address) noexcept
{
    return static_cast<std::byte*>(address) + (0 - reinterpret_cast<uintptr_t>(address)) % kPrimAlignment;
}

} // namespace prim::fft
