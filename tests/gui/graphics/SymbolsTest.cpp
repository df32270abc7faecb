#include "gui/graphics/bitmaps/Symbols.h"

#include "support/gui/graphics/Pictures.h"

TEST(Symbols, HaveTheirSizesAndShowSomething)
{
    const YSize sizes[] = {{19, 11}, {24, 12}, {20, 5}, {11, 50}, {11, 50}};
    for (int index = 0; index < kEnumCount<YSymbol>; ++index)
    {
        YAlphaMask mask = LoadSymbol(static_cast<YSymbol>(index));
        mask.BuildSpans();
        EXPECT_EQ(mask.GetSize(), sizes[index]);
        EXPECT_GE(mask.GetSpans().size(), 5u);
    }
}
