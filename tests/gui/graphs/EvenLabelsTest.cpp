#include "gui/graphs/editor/EvenLabels.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/// Three labels 30 pixels long centred at 100, 200 and 300 between end labels that end at 20 and start at 380.
std::vector<YEvenLabel> ThreeLabels(int length = 30)
{
    return {{100 - length / 2, length}, {200 - length / 2, length}, {300 - length / 2, length}};
}

TEST(EvenLabels, ShowEveryOneThatKeepsItsGapOrEverySecondOrNone)
{
    struct Case
    {
        int length;    ///< of each inner label
        int lastStart; ///< of the last end label
        int gap;
        int expected; ///< stride
    };
    const Case cases[] = {
        {30, 380, 10, 1},  // all three fit
        {30, 320, 10, 2},  // the third runs into the last end label: every second, so 50 % alone, not 25 and 50
        {30, 320, 5, 1},   // a narrower gap lets it stay
        {100, 380, 10, 2}, // neighbours come closer than the gap
        {150, 380, 10, 2}, // the middle one alone
        {350, 380, 10, 4}, // not even that
    };
    for (const Case& test : cases)
        EXPECT_EQ(GetEvenLabelStride(ThreeLabels(test.length), 20, test.lastStart, test.gap), test.expected)
            << test.length << " " << test.lastStart;
}

TEST(EvenLabels, PreferAStrideThatDividesTheSections)
{
    // Nine sections, whose eight labels at every 40 pixels are too close to their neighbours: every second would fit,
    // but every third leaves the last section as wide as the others.
    std::vector<YEvenLabel> eight;
    for (int place = 1; place <= 8; ++place)
        eight.push_back({40 * place - 25, 50});
    EXPECT_EQ(GetEvenLabelStride(eight, 10, 360, 10), 3);
    eight.resize(4); // five sections, which only 1 divides
    EXPECT_EQ(GetEvenLabelStride(eight, 10, 200, 10), 2);
    EXPECT_EQ(GetEvenLabelStride({}, 10, 360, 10), 1) << "nothing between the ends";
}
} // namespace
