/*
 * Carries a shape from one generator to another by way of the presets they share.
 */
#include "dsp/signal/generator/YSignalGeneratorPresets.h"

#include "dsp/signal/generator/YSignalGenerator.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SignalGeneratorPresets, CarryAShapeToAnotherGenerator)
{
    // Generators are too large for a stack.
    const auto source = std::make_unique<YSignalGenerator>();
    const auto target = std::make_unique<YSignalGenerator>();
    YSignalGeneratorPresets presets(*source);
    for (const double shape : {0.25, 0.75})
    {
        source->shape = shape;
        EXPECT_TRUE(presets.GetManager().AddPreset([](const YString& proposal) { return proposal; }));
    }
    source->RecalculateTable();

    EXPECT_NE(target->GetValue(0.1), source->GetValue(0.1));
    // The target starts at preset 0, so the next one is preset 1 with shape 0.75, the last that
    // the source took; both tables must then agree exactly.
    EXPECT_TRUE(YSignalGeneratorPresets(*target).GetManager().LoadNextPreset());
    EXPECT_EQ(target->GetValue(0.1), source->GetValue(0.1));
    EXPECT_EQ(target->currentPresetIndex, 1);
}
