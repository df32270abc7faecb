/*
 * Checks that the built-in symbol masks load with fixed sizes and visible content, and that
 * resizing a mask keeps its shape and its spans.
 */
#include "gui/graphics/bitmaps/Symbols.h"

#include "support/gui/graphics/Pictures.h"

TEST(Symbols, HaveTheirSizesAndShowSomething)
{
    // Indexed by the numeric value of YSymbol, so the rows must stay in the order of the
    // enumeration.
    const YSize sizes[] = {{19, 11}, {24, 12}, {20, 5}, {11, 50}, {11, 50}};
    for (int index = 0; index < kEnumCount<YSymbol>; ++index)
    {
        YAlphaMask mask = LoadSymbol(static_cast<YSymbol>(index));
        mask.BuildSpans();
        EXPECT_EQ(mask.GetSize(), sizes[index]);
        EXPECT_GE(mask.GetSpans().size(), 5u);
    }
}

TEST(Symbols, StretchToTheScaleOfAStyle)
{
    YAlphaMask mask;
    mask.SetSize({4, 2});
    // Full on the left half, empty on the right.
    for (int y = 0; y < 2; ++y)
    {
        mask.SetValue(0, y, 255);
        mask.SetValue(1, y, 255);
    }
    mask.BuildSpans();
    mask.Resize({7, 3});
    ASSERT_EQ(mask.GetSize(), (YSize{7, 3}));
    // BuildSpans ran before Resize, so the stretched mask has to bring spans of its own without
    // another call.
    ASSERT_TRUE(mask.HasSpans()) << "drawing still skips the zeros";
    for (int y = 0; y < 3; ++y)
    {
        EXPECT_GE(mask.GetValue(0, y), 253) << y;
        EXPECT_EQ(mask.GetValue(6, y), 0) << y;
        // The edge falls across the middle without rising again.
        for (int x = 1; x < 7; ++x)
            EXPECT_LE(mask.GetValue(x, y), mask.GetValue(x - 1, y)) << x << ", " << y;
    }
    // Column 3 is the middle of seven, where the full and the empty half blend to a value strictly
    // between 0 and 255.
    EXPECT_GT(mask.GetValue(3, 1), 0);
    EXPECT_LT(mask.GetValue(3, 1), 255);

    YAlphaMask keyboard = LoadSymbol(YSymbol::Keyboard);
    keyboard.Resize({29, 17});
    keyboard.BuildSpans();
    EXPECT_GE(keyboard.GetSpans().size(), 5u);
    // An empty size empties the mask.
    keyboard.Resize({});
    EXPECT_TRUE(keyboard.GetSize().IsEmpty());
}
