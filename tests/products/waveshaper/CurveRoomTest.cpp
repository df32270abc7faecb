// The wave shaper's blocks, and those in which its twin joins a switch, allocate nothing for a curve that the editor
// or a loaded state gave more points than the last one: each of them made room off the audio thread.

#include "core/threads/YLockGuard.h"
#include "plugin/core/processing/ChannelTable.h"
#include "products/waveshaper/OndrevelAudioEffectPlugin.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>
#include <utility>

namespace
{
/// Counts what this thread allocates while it is set.
thread_local bool counting = false;
thread_local int allocations = 0;

/// The allocations that `run` makes on this thread.
template <typename Run>
int AllocationsOf(Run run)
{
    allocations = 0;
    counting = true;
    run();
    counting = false;
    return allocations;
}
} // namespace

// Replaced for the whole test program; only the thread that counts is counted. The compiler takes the free() of a
// replaced delete for one of memory that the standard new gave.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace
{
void* Allocate(std::size_t size) noexcept
{
    if (counting)
        ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

// Every form but the aligned ones, which keep the library's, so that each memory is freed as it was taken.
void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace
{
using namespace sound;

constexpr int kBlock = 512;
constexpr double kRate = 48000.0;

/// A rising staircase of `count` points across the curve.
void DrawSteps(YEnvelope& shape, int count)
{
    shape.points.Clear();
    for (int point = 0; point < count; ++point)
    {
        const double at = static_cast<double>(point) / (count - 1);
        shape.points.Emplace(YEnvelopePoint{.x = at, .y = at * at});
    }
    shape.points.First().SetFlags(YEnvelopePoint::Fixed);
    shape.points.Last().SetFlags(YEnvelopePoint::Fixed);
    shape.Validate();
}

/// As the shape editor draws: under the plug-in lock, then telling the effect.
void Draw(ProductRig& rig, int count)
{
    auto& shaper = static_cast<OndrevelAudioEffectPlugin&>(rig->GetEffect());
    {
        const YLockGuard guard(shaper.GetLock());
        DrawSteps(shaper.GetShape(), count);
    }
    shaper.OnShapeEdited();
}

class CurveRoom : public testing::Test
{
protected:
    /// The allocations of `blocks` blocks of a tone.
    int Play(ProductRig& rig, int blocks)
    {
        return AllocationsOf([&] {
            for (int block = 0; block < blocks; ++block)
            {
                const std::array<const float*, kChannelSlotCount> inputs{&tone_[0], &tone_[0]};
                const YChannelTable outputs{&left_[0], &right_[0]};
                rig->ProcessAudio(inputs.data(), outputs.data(), kBlock);
            }
        });
    }

    /// Plays the tone, draws `count` points and plays it; then, where `joins`, moves the DC blocker's switch, which
    /// the twin joins.
    void Draw(ProductRig& rig, int count, bool joins)
    {
        Play(rig, 4);
        ::Draw(rig, count);
        EXPECT_EQ(Play(rig, 2), 0) << "the blocks that build a curve of " << count << " points";
        for (const double on : {1.0, 0.0})
        {
            if (!joins)
                break;
            rig.Set("DC blocker", on);
            EXPECT_EQ(Play(rig, 2), 0) << "the blocks that join a switch to a curve of " << count << " points";
        }
    }

    TestModule module_;
    Signal tone_ = Sine(100.0, kRate, kBlock, 0.9);
    Signal left_ = Signal(kBlock);
    Signal right_ = Signal(kBlock);
};

TEST_F(CurveRoom, BlocksAllocateNothingForACurveDrawnLonger)
{
    // Within the room made when the plug-in was prepared, the effect and its twin; beyond it, the effect, for which
    // the editor made more. The twin, which the editor does not reach, makes more when it is prepared again.
    for (const auto& [count, joins] : {std::pair{40, true}, {200, false}})
    {
        ProductRig rig(kOndrevelTraits, kRate);
        rig.Set("Dry/wet", 1.0);
        Draw(rig, count, joins);
        Draw(rig, count + 1, joins);
    }
}

TEST_F(CurveRoom, BlocksAllocateNothingForALongCurvePreparedAgain)
{
    // A curve longer than the room made at first, drawn while the processing stood still: the twin, prepared anew
    // with its effect, makes room for that curve as the effect does.
    ProductRig rig(kOndrevelTraits, kRate);
    rig.Set("Dry/wet", 1.0);
    auto& shaper = static_cast<OndrevelAudioEffectPlugin&>(rig->GetEffect());
    {
        const YLockGuard guard(shaper.GetLock());
        DrawSteps(shaper.GetShape(), 300);
    }
    rig->GetEffectHost().SendParameterChange(-1);
    rig.Prepare(kRate);
    Play(rig, 2);
    for (const double on : {1.0, 0.0})
    {
        rig.Set("DC blocker", on);
        EXPECT_EQ(Play(rig, 2), 0) << "the blocks that join a switch";
    }
}
} // namespace
