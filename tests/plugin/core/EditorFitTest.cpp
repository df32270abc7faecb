#include "plugin/core/editor/EditorFit.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
TEST(EditorFit, TakesTheChosenSizeAsFarAsTheContentAndTheScreenLet)
{
    constexpr YSize kLeast{400, 300};
    constexpr int kRoom = 700;
    // The chosen size, and what the editor takes.
    const std::tuple<YSize, YSize, const char*> cases[] = {
        {{600, 500}, {600, 500}, "as chosen, where the content and the screen have room"},
        {{300, 200}, {400, 300}, "never below what the content needs"},
        {{300, 500}, {400, 500}, "each side grows on its own"},
        {{600, 900}, {600, 700}, "no higher than the screen"},
        {{900, 700}, {900, 700}, "as high as the screen, and as wide as chosen"},
    };
    for (const auto& [chosen, fitted, why] : cases)
        EXPECT_EQ(FitEditorSize(kLeast, chosen, kRoom), fitted) << why;

    // On a screen lower than the content, what the content needs wins, however little room there is.
    EXPECT_EQ(FitEditorSize(kLeast, {600, 900}, 250), (YSize{600, 300}));
    EXPECT_EQ(FitEditorSize(kLeast, {600, 100}, -10), (YSize{600, 300}));
}
} // namespace
