#include "dsp/signal/generator/YSignalGeneratorPresets.h"

#include "dsp/signal/generator/YSignalGenerator.h"

#include <gtest/gtest.h>

TEST(SignalGeneratorPresets, CarryAShapeToAnotherGenerator)
{
    YSignalGenerator source;
    YSignalGeneratorPresets presets(source);
    for (const double shape : {0.25, 0.75})
    {
        source.shape = shape;
        presets.GetManager().AddPreset([](const YString& proposal) { return proposal; });
    }
    source.RecalculateTable();

    YSignalGenerator target;
    EXPECT_NE(target.GetValue(0.1), source.GetValue(0.1));
    EXPECT_TRUE(YSignalGeneratorPresets(target).GetManager().LoadNextPreset());
    EXPECT_EQ(target.GetValue(0.1), source.GetValue(0.1));
    EXPECT_EQ(target.currentPresetIndex, 1);
}
