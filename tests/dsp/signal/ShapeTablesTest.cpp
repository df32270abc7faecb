#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YValueSignalGeneratorShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

/// Step type t at u = k / 1023, as the table of types defines it.
double StepTypeAt(int type, int k)
{
    constexpr int kLast = 1023;
    constexpr double kPi = std::numbers::pi;
    const double u = static_cast<double>(k) / kLast;
    const auto wobble = [&](int repeats, double exponent) {
        if (repeats == 1)
            return std::pow(u, exponent);
        return std::pow(std::fmod(repeats * u, 1.0), exponent) * (0.8 + 0.2 * u);
    };

    if (type >= 29)
        return StepTypeAt(type - 8, kLast - k);
    if (type >= 21)
        return wobble((type - 21) % 4 + 1, type < 25 ? 1.6 : 0.625);
    switch (type)
    {
    case 0:
        return 1.0;
    case 1:
        return u;
    case 3:
        return u * u;
    case 5:
        return std::pow(u, 4.0);
    case 7:
        return std::sqrt(u);
    case 9:
        return std::pow(u, 0.25);
    case 11:
        return 0.5 + 0.5 * std::sin(kPi * u - kPi / 2.0);
    case 13:
        return std::pow(0.5 + 0.5 * std::cos(kPi * u - kPi / 2.0), 8.0);
    case 15:
        return k >= 512 ? 1.0 : 0.0;
    case 17:
        return 1.0 - std::abs(2.0 * u - 1.0);
    case 18:
        return 1.0 - StepTypeAt(17, k);
    case 19:
        return 0.5 + 0.5 * std::sin(2.0 * kPi * u - kPi / 2.0);
    case 20:
        return 1.0 - StepTypeAt(19, k);
    default:
        return StepTypeAt(type - 1, kLast - k); // the mirror of the type before
    }
}

TEST(ShapeTables, StepTypesLieInTheOrderOfTheirNames)
{
    for (int type = 0; type < kStepTypeCount; ++type)
    {
        for (const int k : {0, 1, 100, 341, 511, 512, 600, 1000, 1023})
            EXPECT_NEAR(GetStepTypeTable(type)[k], StepTypeAt(type, k), 1e-6) << type << " at " << k;
    }
    EXPECT_EQ(GetStepTypeTable(13)[0], 0.00390625f);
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
