#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YValueSignalGeneratorShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct Probe
{
    int table;
    int index;
    double value;
};

TEST(ShapeTables, BasicShapesLieInTheOrderOfTheirNames)
{
    const double s = std::sqrt(0.5);
    const Probe probes[] = {{0, 1024, 0.0625},       {1, 8191, -1.0 / 2048},
                            {2, 3072, 0.0625},       {3, 5120, -0.25},
                            {4, 7168, -0.5},         {5, 1024, s},
                            {5, 6144, -1.0},         {6, 1024, 0.5 * s + 0.3},
                            {7, 256, 0.3330609},     {8, 0, 0.0},
                            {8, 4096, -0.4362695},   {8, 8191, 0.0},
                            {9, 1024, std::sqrt(s)}, {10, 1024, std::pow(s, 0.2)},
                            {11, 5, 1.0 / 3},        {11, 4095, 0.0},
                            {11, 4111, -1.0},        {12, 8191, 1.0 / 8192},
                            {13, 6144, -0.5},        {14, 0, 38 * 2.0 / 32767 - 1.0},
                            {15, 0, -0.920188}};
    for (const Probe& probe : probes)
        EXPECT_NEAR(GetShapeTable(probe.table)[probe.index], probe.value, 1e-6) << kShapeNames[probe.table];
}

TEST(ShapeTables, StepTypesLieInTheOrderOfTheirNames)
{
    // Index 341 is a third of the way.
    const double u = 1.0 / 3;
    const Probe probes[] = {{0, 7, 1.0},
                            {1, 341, u},
                            {2, 682, u},
                            {3, 341, u * u},
                            {6, 682, std::pow(u, 4)},
                            {7, 341, std::sqrt(u)},
                            {10, 682, std::pow(u, 0.25)},
                            {11, 341, 0.25},
                            {13, 0, 0.00390625},
                            {15, 511, 0.0},
                            {15, 512, 1.0},
                            {16, 511, 1.0},
                            {17, 341, 2 * u},
                            {18, 341, u},
                            {19, 341, 0.75},
                            {20, 341, 0.25},
                            {21, 341, std::pow(u, 1.6)},
                            {23, 1023, 0.0},
                            {24, 341, std::pow(u, 1.6) * (0.8 + 0.2 * u)},
                            {25, 341, std::pow(u, 0.625)},
                            {29, 682, std::pow(u, 1.6)},
                            {36, 682, std::pow(u, 0.625) * (0.8 + 0.2 * u)}};
    for (const Probe& probe : probes)
        EXPECT_NEAR(GetStepTypeTable(probe.table)[probe.index], probe.value, 1e-6) << probe.table;
}

TEST(YValueSignalGeneratorShape, NamesTheBlend)
{
    const std::pair<double, const char*> cases[] = {{5.004, "Sine"},
                                                    {4.996, "Sine"},
                                                    {0.25, "75% Exponencial, 25% Triangle"},
                                                    {-1.0, "Exponencial"},
                                                    {99.0, "Mess"}};
    for (const auto& [position, text] : cases)
        EXPECT_EQ(YValueSignalGeneratorShape::FormatShape(position), text);

    const YValueSignalGeneratorShape value;
    EXPECT_EQ(value.GetNumberText(), "Sine");
    EXPECT_EQ(value.GetTextFromNormalized(1.0), "Mess");
    EXPECT_DOUBLE_EQ(value.GetStep(), 0.015);
}

} // namespace
