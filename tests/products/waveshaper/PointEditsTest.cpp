// Points inserted into the wave shaper's curve, removed from it and moved while a tone plays, through the whole plug-in
// as a host drives it, alone and beside a choice that the host moves: the block that takes up the change plays between
// what the old and the new settings give.

#include "core/threads/YLockGuard.h"
#include "plugin/core/processing/ChannelTable.h"
#include "products/waveshaper/OndrevelAudioEffectPlugin.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace
{
using namespace sound;

constexpr double kRate = 48000.0;
constexpr double kAmplitude = 0.9;
constexpr double kTone = 100.0;
/// Whole blocks of the tone before the edit.
constexpr int kBlocksBefore = 4;
/// What a sample may lie beyond the two curves' by: the rounding of a float.
constexpr double kLeeway = 1e-6;
constexpr double kSquared = 0.3; ///< of Mode, in the host's 0..1

/// A knee at 0.3, and a second point on the way to the end, which lifts it a little.
constexpr YEnvelopePoint kKnee{.x = 0.3, .y = 0.6};
constexpr YEnvelopePoint kInserted{.x = 0.6, .y = 0.8};

using ShapeEdit = std::function<void(YEnvelope&)>;

void InsertKnee(YEnvelope& shape)
{
    shape.InsertPoint(1, kKnee);
}

void InsertSecond(YEnvelope& shape)
{
    shape.InsertPoint(2, kInserted);
}

void InsertBoth(YEnvelope& shape)
{
    InsertKnee(shape);
    InsertSecond(shape);
}

void RemoveSecond(YEnvelope& shape)
{
    shape.points.RemoveAt(2);
}

void LiftKnee(YEnvelope& shape)
{
    shape.points[1].y = 0.7;
}

OndrevelAudioEffectPlugin& Shaper(ProductRig& rig)
{
    return static_cast<OndrevelAudioEffectPlugin&>(rig->GetEffect());
}

/// As the shape editor edits the curve: under the plug-in lock, then telling the effect.
void Edit(ProductRig& rig, const ShapeEdit& edit)
{
    OndrevelAudioEffectPlugin& shaper = Shaper(rig);
    {
        const YLockGuard guard(shaper.GetLock());
        edit(shaper.GetShape());
        shaper.GetShape().Validate();
    }
    rig->GetEffectHost().SendParameterChange(-1);
}

struct Case
{
    const char* name;
    ShapeEdit before; ///< the curve that plays from the start
    ShapeEdit edit;   ///< none, where the choice moves alone
    int blockSize;
    bool choice = false; ///< the host moves Mode from Linear to Squared in the same block
    /// The point glides, its parameters ramped over the pieces of the block: the next block joins the curve of the
    /// last piece to where the ramps end.
    bool glides = false;
};

void PrintTo(const Case& c, std::ostream* stream)
{
    *stream << c.name << " in blocks of " << c.blockSize;
}

class PointEdits : public testing::TestWithParam<Case>
{
protected:
    /// The left output of the tone, fully shaped, in the case's blocks: from the block before the edit to the one after
    /// the block that takes it up. The edit comes before that block where `edits`, or before the first where `held`.
    Signal Play(bool edits, bool held)
    {
        const Case& c = GetParam();
        ProductRig rig(kOndrevelTraits, kRate);
        rig.Set("Dry/wet", 1.0);
        Edit(rig, c.before);
        const auto change = [&] {
            if (c.edit)
                Edit(rig, c.edit);
            if (c.choice)
                rig.Set("Mode", kSquared);
        };
        if (held)
            change();
        const int editAt = kBlocksBefore * c.blockSize;
        const int frames = editAt + 2 * c.blockSize;
        const Signal input = Sine(kTone, kRate, frames, kAmplitude);
        Signal left(frames);
        Signal right(frames);
        for (int at = 0; at < frames; at += c.blockSize)
        {
            if (edits && at == editAt)
                change();
            const std::array<const float*, kChannelSlotCount> inputs{&input[at], &input[at]};
            const YChannelTable outputs{&left[at], &right[at]};
            rig->ProcessAudio(inputs.data(), outputs.data(), c.blockSize);
        }
        return Signal(left.begin() + editAt - c.blockSize, left.end());
    }

    TestModule module_;
};

TEST_P(PointEdits, PlayBetweenTheOldAndTheNewCurve)
{
    const Signal edited = Play(true, false);
    const Signal before = Play(false, false);
    const Signal after = Play(false, true);
    ASSERT_GT(Null(after, before), -40.0) << "the edit is heard";

    double farthest = 0.0;
    int where = -1;
    for (std::size_t i = 0; i < edited.size(); ++i)
    {
        const double low = std::min(before[i], after[i]) - kLeeway;
        const double high = std::max(before[i], after[i]) + kLeeway;
        const double beyond = std::max(low - edited[i], edited[i] - high);
        if (beyond > farthest)
        {
            farthest = beyond;
            where = static_cast<int>(i);
        }
    }
    EXPECT_EQ(farthest, 0.0) << "at sample " << where << " of the block before the edit and the two after";
    EXPECT_NEAR(Peak(edited), std::max(Peak(before), Peak(after)), 0.01);
    if (GetParam().glides)
        return;
    const int blockSize = GetParam().blockSize;
    const std::span<const float> last(edited.end() - blockSize, edited.end());
    EXPECT_TRUE(SignalsMatch(last, std::span<const float>(after.end() - blockSize, after.end()), 1e-6))
        << "the block after plays the new settings alone";
}

const Case kCases[] = {
    {"Insert", InsertKnee, InsertSecond, 512},
    {"Insert", InsertKnee, InsertSecond, 4096},
    {"Remove", InsertBoth, RemoveSecond, 512},
    {"Remove", InsertBoth, RemoveSecond, 4096},
    {"Move", InsertKnee, LiftKnee, 512, false, true},
    // A choice alone is joined from the whole drawn curve, however many points it has.
    {"Choice", InsertBoth, nullptr, 512, true},
    {"InsertAndChoice", InsertKnee, InsertSecond, 512, true},
    {"InsertAndChoice", InsertKnee, InsertSecond, 4096, true},
    {"RemoveAndChoice", InsertBoth, RemoveSecond, 4096, true},
};

INSTANTIATE_TEST_SUITE_P(WaveShaper, PointEdits, testing::ValuesIn(kCases), [](const auto& test) {
    return std::string(test.param.name) + std::to_string(test.param.blockSize);
});
} // namespace
