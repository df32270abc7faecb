/*
 * Compares the stored shape and step tables with formulas written out here, at chosen indices, and
 * checks how a fractional shape position turns into text and back. The formulas serve as an
 * independent definition, so a table that is changed or moved needs its case here changed too. The
 * position tests rely on neighbouring shape numbers: the whole part picks a shape and the fraction
 * blends it with the next.
 */
#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YValueSignalGeneratorShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{

/// Basic shape `shape` at sample i of 8192, as the table of shapes defines it.
double BasicShapeAt(int shape, int i)
{
    constexpr double kPi = std::numbers::pi;
    const double theta = 2.0 * kPi * i / 8192;
    // Builds a whole wave from one rising quarter: j climbs from 0 to 2048 and falls again in each
    // half, and the second half is negated. Sample 3000 gives j = 1096; sample 5000 gives j = 904
    // and a negative value.
    const auto quarterWave = [i](auto rise) {
        const int inHalf = i % 4096;
        const double value = rise(std::min(inHalf, 4096 - inHalf));
        return i < 4096 ? value : -value;
    };
    const auto sinePower = [&](double exponent) {
        return quarterWave([=](int j) { return std::pow(std::sin(j * kPi / 4096), exponent); });
    };
    const auto harmonics = [&] {
        return 0.5 * std::sin(theta) + 0.3 * std::sin(2 * theta) + 0.1 * std::sin(4 * theta);
    };

    switch (shape)
    {
    case 0:
        return quarterWave([](int j) { return std::pow(j / 2048.0, 4.0); });
    case 1:
        return quarterWave([](int j) { return j / 2048.0; });
    case 2:
        return sinePower(8.0);
    case 3:
        return sinePower(4.0);
    case 4:
        return sinePower(2.0);
    case 5:
        return sinePower(1.0);
    case 6:
        return harmonics();
    case 7:
        return harmonics() + 0.05 * std::sin(8 * theta) + 0.02 * std::sin(16 * theta);
    case 8:
    {
        double sum = 0.0;
        // The levels add up to 1. Cycle counts such as 1.1 don't close after 8192 samples, so the
        // factor below fades the sum in and out over 1023 samples, to zero at both ends.
        for (const auto& [level, cycles] : {std::pair{0.3, 1.0}, {0.2, 1.1}, {0.2, 1.2}, {0.2, 1.3}, {0.1, 1.4}})
            sum += level * std::sin(cycles * theta);
        return sum * std::min({i, 8191 - i, 1023}) / 1023.0;
    }
    case 9:
        return sinePower(0.5);
    case 10:
        return sinePower(0.2);
    case 11:
    {
        // A rectangle with edges 15 samples long: the level is 0 at sample 0, 1 from sample 15,
        // and back to 0 at 4095, before the negative half begins.
        const int inHalf = i % 4096;
        const double level = std::min({inHalf, 4095 - inHalf, 15}) / 15.0;
        return i < 4096 ? level : -level;
    }
    case 12:
        return 1.0 - i / 8192.0;
    case 13:
        return 1.0 - i / 4096.0;
    case 14:
    {
        // The sequence restarts from zero on each call, so sample i is the result of i + 1 steps.
        // Unsigned arithmetic wraps by definition, and the 15 bits taken from the state map 0 to
        // -1 and 32767 to 1.
        std::uint32_t state = 0;
        for (int step = 0; step <= i; ++step)
            state = state * 214013u + 2531011u;
        return ((state >> 16) & 0x7FFF) * (2.0 / 32767) - 1.0;
    }
    default:
    {
        // The product wraps modulo 2^32, and the remainder, at most 999999, gives values from -1
        // to 0.999998.
        const std::uint32_t counter = static_cast<std::uint32_t>(i) * 0x4246859Au;
        return ((counter ^ 0xCCDD1122u) % 1000000) * 0.000002 - 1.0;
    }
    }
}

TEST(ShapeTables, BasicShapesLieInTheOrderOfTheirNames)
{
    for (int shape = 0; shape < kShapeCount; ++shape)
    {
        // The indices sit on both sides of the seams: 15 and 4111 end the rectangle's ramps, 4095
        // and 4096 are where the halves meet, and 8191 is the last sample.
        for (const int i : {0, 1, 15, 700, 2048, 3000, 4095, 4096, 4111, 5000, 6144, 8000, 8191})
            EXPECT_NEAR(GetShapeTable(shape)[i], BasicShapeAt(shape, i), 1e-6) << kShapeNames[shape] << " at " << i;
    }
    // Worked out apart from the formula: at sample 0 the remainder is 39906, and 39906 * 0.000002
    // - 1 = -0.920188.
    EXPECT_NEAR(GetShapeTable(15)[0], -0.920188, 1e-6);
}

/// Step type t at u = k / 1023, as the table of types defines it.
double StepTypeAt(int type, int k)
{
    constexpr int kLast = 1023;
    constexpr double kPi = std::numbers::pi;
    const double u = static_cast<double>(k) / kLast;
    // A single repeat skips fmod, which would turn the 1 at the end into 0. Several repeats do end
    // on 0, and their peaks grow from 0.8 towards 1 along the table.
    const auto wobble = [&](int repeats, double exponent) {
        if (repeats == 1)
            return std::pow(u, exponent);
        return std::pow(std::fmod(repeats * u, 1.0), exponent) * (0.8 + 0.2 * u);
    };

    // Must come before the test for 21, which these types would pass as well. Type 30 at k = 100
    // is type 22 at k = 923.
    if (type >= 29)
        return StepTypeAt(type - 8, kLast - k);
    // Four types with exponent 1.6, then four with 0.625, each with one to four repeats: type 27
    // has 3 repeats and 0.625.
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
        // Reached by the even types from 2 to 16. The type before each has its own case, so the
        // recursion ends after one step.
        return StepTypeAt(type - 1, kLast - k); // the mirror of the type before
    }
}

TEST(ShapeTables, StepTypesLieInTheOrderOfTheirNames)
{
    for (int type = 0; type < kStepTypeCount; ++type)
    {
        // 341 is a third of 1023, where the second of three repeats starts; 511 and 512 lie on
        // either side of the middle.
        for (const int k : {0, 1, 100, 341, 511, 512, 600, 1000, 1023})
            EXPECT_NEAR(GetStepTypeTable(type)[k], StepTypeAt(type, k), 1e-6) << type << " at " << k;
    }
    // This table doesn't start at zero: the cosine vanishes there, which leaves 0.5 to the power
    // of 8.
    EXPECT_EQ(GetStepTypeTable(13)[0], 0.00390625f);
}

TEST(YValueSignalGeneratorShape, NamesTheBlend)
{
    // Positions round to whole percents, so 5.004 and 4.996 are both plain shape 5, and positions
    // beyond either end take the first or last name.
    const std::pair<double, const char*> cases[] = {{5.004, "Sine"},
                                                    {4.996, "Sine"},
                                                    {0.25, "75% Exponential, 25% Triangle"},
                                                    {-1.0, "Exponential"},
                                                    {99.0, "Mess"}};
    for (const auto& [position, text] : cases)
        EXPECT_EQ(YValueSignalGeneratorShape::FormatShape(position), text);

    const YValueSignalGeneratorShape value;
    EXPECT_EQ(value.GetNumberText(), "Sine");
    EXPECT_EQ(value.GetTextFromNormalized(1.0), "Mess");
    EXPECT_DOUBLE_EQ(value.GetStep(), 0.015);
}

TEST(YValueSignalGeneratorShape, ReadsBackEveryBlendItNames)
{
    constexpr int kHundredths = 100 * static_cast<int>(kLastShape);
    // A step of one hundredth is one percent in the text, the finest difference that it can show.
    for (int hundredth = 0; hundredth <= kHundredths; ++hundredth)
    {
        const YString text = YValueSignalGeneratorShape::FormatShape(hundredth / 100.0);
        const std::optional<double> position = YValueSignalGeneratorShape::ParseShape(text);
        ASSERT_TRUE(position) << text;
        EXPECT_EQ(YValueSignalGeneratorShape::FormatShape(*position), text);
    }

    // Case and outer spaces don't matter, and a blend adds its second share to the first shape's
    // number: 5 + 0.7 = 5.7. Sine and Mess aren't neighbours, and the expected result is the 50
    // that the text begins with.
    const std::pair<const char*, double> typed[] = {
        {" more HARMONICS ", 7.0},    {"Exponencial", 0.0}, {"30% Sine, 70% Harmonics", 5.7},
        {"50% Sine, 50% Mess", 50.0}, {"7.25", 7.25},       {"Squarish", 0.0}};
    // No expected position is negative, so -1 makes a text that gives no position fail.
    for (const auto& [text, position] : typed)
        EXPECT_NEAR(YValueSignalGeneratorShape::ParseShape(text).value_or(-1.0), position, 1e-12) << text;

    YValueSignalGeneratorShape value;
    EXPECT_TRUE(value.SetText("25% Rectangle, 75% Saw"));
    EXPECT_DOUBLE_EQ(value.GetValue(), 11.75);
}

} // namespace
