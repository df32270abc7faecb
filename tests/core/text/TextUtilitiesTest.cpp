/*
 * Checks the small text helpers: character filters, hex digits, sorting and joining lists,
 * durations, dashes and the scoring of similar names. The name matching works in two stages, where
 * words are first normalised, with numbers joined to the word before them, and then compared.
 */
#include "core/text/TextUtilities.h"

#include "core/object/YException.h"
#include "core/text/Characters.h"
#include "core/text/YCharFilter.h"
#include "core/text/YStringList.h"

#include <gtest/gtest.h>

namespace
{

TEST(YCharFilter, AcceptsItsOwnCharacters)
{
    const struct
    {
        const YCharFilter::Interface& filter;
        YString accepted;
        // Masks are sums of bits: letters give 1 and integers 2, so AlphaStrictFilter has 3. A
        // mask is coarser than its filter, because IntegerFilter accepts a minus sign that
        // AlphaStrictFilter refuses despite sharing its bit.
        int mask;
    } cases[] = {{YCharFilter::LettersFilter, "aFz", 1},
                 {YCharFilter::AlphaStrictFilter, "aFz5", 3},
                 {YCharFilter::AlphaFilter, "aFz5-. ", 7},
                 {YCharFilter::IntegerFilter, "5-", 2},
                 {YCharFilter::FloatFilter, "5-.", 6},
                 {YCharFilter::IntegerHexaFilter, u"aF5\u0141", 10},
                 {YCharFilter::AllFilter, u"aFz5-. +\u0141\u0135", 23}};
    for (const auto& [filter, expected, mask] : cases)
    {
        YString accepted;
        for (const char16_t character : YString(u"aFz5-. +\u0141\u0135"))
        {
            // Appending a null character adds nothing, so refused characters simply vanish from
            // the result.
            accepted += filter.IsAllowed(character) ? character : u'\0';
        }
        EXPECT_EQ(accepted, expected);
        EXPECT_EQ(filter.GetClassMask(), mask);
    }
}

TEST(Characters, HexDigitValueRejectsOtherCharacters)
{
    EXPECT_EQ(HexDigitValue(u'f'), 15);
    EXPECT_THROW(HexDigitValue(u'G'), YException);
}

TEST(YStringList, SortsAndJoins)
{
    YStringList list{"z", "f", u"\u00C9b", "ec", "Ea", "a"};
    // Both bounds are inclusive: entries 1 to 4 are sorted, while z and a stay at the ends. The
    // accented entry sorts as eb, between Ea and ec.
    list.SortNoCase(1, 4);
    EXPECT_EQ(list.Join(", "), u"z, Ea, \u00C9b, ec, f, a");
    EXPECT_EQ(list.FindNoCase("eB"), 2);
    EXPECT_EQ((YStringList{"", ""}).Join("/"), "/");
    EXPECT_EQ(YStringList().Join("/"), "");
}

TEST(TextUtilities, DurationShowsItsTwoLargestUnits)
{
    // 90061 is 86400 + 3600 + 61, and the last 61 seconds are left out.
    EXPECT_EQ(DurationText(90061), "1 day, 1 hour");
    EXPECT_EQ(DurationText(2 * 86400 + 7200), "2 days, 2 hours");
    EXPECT_EQ(DurationText(3725), "1 hour, 2 min");
    EXPECT_EQ(DurationText(59), "0 min, 59 sec");
}

TEST(TextUtilities, TheDashNeedsBothSides)
{
    EXPECT_EQ(JoinWithDash("a", "b"), "a - b");
    EXPECT_EQ(JoinWithDash("", "b"), "b");
    EXPECT_EQ(JoinWithDash("a", ""), "a");
}

TEST(TextUtilities, NamesMatchWordByWord)
{
    YStringList words{"-", "1", "Band", "(2)", "->", "3", "Q\t!"};
    // Punctuation goes, and words left empty go with it. The numbers 2 and 3 join Band, but the
    // leading 1 has no word before it and stays alone.
    NormalizeWordList(words);
    EXPECT_EQ(words, (YStringList{"1", "Band 2 3", "Q"}));

    EXPECT_EQ(WordMatchScore("Band 1 Gain", "band 1 gain"), 5);
    // Band 1 and Band 2 count as different words, so only Gain scores.
    EXPECT_EQ(WordMatchScore("Band 1 Gain", "Band 2 Gain"), 1);
    EXPECT_EQ(WordMatchScore("Gain", "Output Gain"), kPerfectWordMatch);
    EXPECT_EQ(WordMatchScore("Output Gain", "Gain"), kPerfectWordMatch);
    EXPECT_EQ(WordMatchScore("Attack", "Release"), 0);
}

} // namespace
