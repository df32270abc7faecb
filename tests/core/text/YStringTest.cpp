/*
 * Covers the string type: where its text is stored, when copies share it, and how it edits,
 * searches, compares, splits, converts, formats and parses. A string holds narrow or wide
 * characters, so several tests repeat their checks for both. Storage is compared by address
 * through StorageOf, while the other tests compare results, mostly at the edges: empty, null,
 * out-of-range, overlapping or overflowing input.
 */
#include "core/text/YString.h"

#include "core/text/YStringBuilder.h"
#include "core/text/YStringList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <tuple>

namespace
{

const void* StorageOf(const YString& text)
{
    // Visit passes a view of narrow or wide characters. Equal addresses mean that two strings use
    // the same memory, which comparing their contents could not show.
    return text.Visit([](auto view) -> const void* { return view.data(); });
}

TEST(YString, BorrowsALiteralButNeverABuffer)
{
    const char* literal = "literal";
    // The string points at the literal itself, which is sound because a literal lives as long as
    // the program.
    EXPECT_EQ(StorageOf(literal), static_cast<const void*>(literal));

    static char initialised[8] = "static";
    static char zeroed[8];
    // These buffers can change or go out of scope while a string made from them lives on, so the
    // string has to copy them, even though they arrive as the same pointer type as a literal.
    const char local[] = "local";
    const std::string heap(100, 'h');
    std::strcpy(zeroed, "zeroed");
    for (const char* buffer : std::initializer_list<const char*>{initialised, zeroed, local, heap.c_str()})
    {
        EXPECT_NE(StorageOf(buffer), buffer);
        EXPECT_EQ(YString(buffer).ToNarrow(), buffer);
    }
    EXPECT_TRUE(YString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(YString(static_cast<const char16_t*>(nullptr)).IsEmpty());
}

TEST(YString, CopiesShareTheirTextUntilOneChanges)
{
    const YString original = u" Shared text ";
    EXPECT_EQ(StorageOf(YString(original)), StorageOf(original));
    EXPECT_EQ(StorageOf(original.Mid(0)), StorageOf(original));

    // Each edit works on a copy that shares its storage with the original. An edit that forgot to
    // detach first would show in the last check.
    EXPECT_EQ(YString(original).Append("!"), " Shared text !");
    EXPECT_EQ(YString(original).Insert(1, "un"), " unShared text ");
    EXPECT_EQ(YString(original).Remove(1, 7), " text ");
    EXPECT_EQ(YString(original).RemoveWhiteSpace(), "Sharedtext");
    EXPECT_EQ(original.Trimmed(), "Shared text");
    EXPECT_EQ(original.ToUpper(), " SHARED TEXT ");
    EXPECT_EQ(original, " Shared text ");
}

TEST(YString, SurvivesBeingItsOwnArgument)
{
    YString text = u"ab";
    // The argument is the edited string itself, so it changes or moves during the call unless it
    // is secured first. Here ab grows to abab, and inserting that at 1 gives a + abab + bab.
    const YString& alias = text;
    text = alias;
    text.Append(alias).Insert(1, alias);
    EXPECT_EQ(text, "aababbab");

    text = u"a-a";
    // Both letters of a-a become a-a, and the inserted letters are not searched again.
    EXPECT_EQ(text.ReplaceChar(u'a', alias), 2);
    EXPECT_EQ(text, "a-a-a-a");

    YStringList list{u"x,y,z"};
    // The text being split lives in the list that receives the parts, so growing the list may move
    // it. Split appends and keeps the entry already there.
    list[0].Split(u',', list);
    EXPECT_EQ(list, (YStringList{"x,y,z", "x", "y", "z"}));
}

TEST(YString, CopiesMayBeUsedByDifferentThreads)
{
    const YString shared = u"shared";
    const auto work = [&] {
        // Both threads keep copying and detaching from the same storage; the many rounds give an
        // unguarded share count a chance to go wrong.
        for (int round = 0; round < 20000; ++round)
        {
            ASSERT_EQ((shared + u'!').GetLength(), 7);
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(shared, "shared");
}

TEST(YString, HighBytesWidenWithTheirSignAndNarrowBack)
{
    // The byte E9 is negative as a signed char and widens to FFE9, not to U+00E9. Three routes
    // must agree on this: construction, FromNarrow and joining with wide text.
    for (const YString& text : {YString("\xE9"), YString::FromNarrow("\xE9"), (u"x" + YString("\xE9")).Mid(1)})
    {
        EXPECT_EQ(text, u"\uFFE9");
        EXPECT_EQ(text.ToNarrow(), "\xE9");
        EXPECT_FALSE(text.EqualsNoCase(u"\u00E9"));
    }
    // A real U+00E9 narrows to its base letter instead.
    EXPECT_EQ(YString(u"caf\u00E9").ToNarrow(), "cafe");
}

TEST(YString, IndicesOutOfRangeAreHarmless)
{
    for (const YString& text : {YString("abc"), YString(u"abc")})
    {
        EXPECT_EQ(text.Mid(1, 1000), "bc");
        // A negative start yields nothing; it is not moved up to 0.
        EXPECT_EQ(text.Mid(-1, 2), "");
        EXPECT_EQ(text.Mid(3, 1), "");
        EXPECT_EQ(text.Right(5), "abc");
        EXPECT_EQ(text[-1], 0);
        EXPECT_EQ(text[3], 0);
        EXPECT_EQ(YString(text).Remove(1, 100), "a");
        EXPECT_EQ(YString(text).Remove(-1, 2), "abc");
        // Inserting behind the end appends.
        EXPECT_EQ(YString(text).Insert(9, "d"), "abcd");
        EXPECT_EQ(text.ReverseFind(u'a', -1), -1);
        EXPECT_EQ(text.ReverseFind(u'c', 99), 2);
        EXPECT_EQ(text.FindNoCase("a", 4), -1);
        EXPECT_FALSE(text.EndsWith("xabc"));
        EXPECT_FALSE(text.StartsWith("abcd"));
    }
}

TEST(YString, FindsAndReplaces)
{
    EXPECT_EQ(YString("aAbB").FindNoCase("B"), 2);
    EXPECT_EQ(YString("aAbB").Find("B"), 3);
    EXPECT_EQ(YString("aAbB").FindNoCase(""), -1);
    EXPECT_EQ(YString(u"\u00E9").FindNoCase("e"), -1);

    YString text = "Aa";
    // Inserted text is not searched again; otherwise replacing a by aa would not end. An empty
    // search text matches nothing, for the same reason.
    EXPECT_EQ(text.ReplaceNoCase("a", "aa"), 2);
    EXPECT_EQ(text, "aaaa");
    EXPECT_EQ(text.Replace("aaa", ""), 1);
    EXPECT_EQ(text.ReplaceNoCase("", "x"), 0);
    EXPECT_EQ(text, "a");
    EXPECT_EQ(YString("  a b \t\n").Trim(), "a b");
    EXPECT_EQ(YString("   ").Trim(), "");
}

TEST(YString, NamesCompareIgnoringCaseAndAccents)
{
    EXPECT_TRUE(YString("Ecole").EqualsNoCase(u"\u00E9cole"));
    // CompareNoAccent still minds the case, so E differs from an accented e. EqualsNoCase ignores
    // both, and FindNoCase ignores case only.
    EXPECT_NE(YString("Ecole").CompareNoAccent(u"\u00E9cole"), 0);
    EXPECT_EQ(YString("ecole").CompareNoAccent(u"\u00E9cole"), 0);
    // Characters are reduced to the base of their Unicode decomposition, such as the unequal sign
    // to =. The slashed O has no decomposition and stays different from o.
    EXPECT_TRUE(YString(u"\u01D5\u2260\uFB4E").EqualsNoCase(u"u=\u05E4"));
    EXPECT_FALSE(YString(u"\u00D8").EqualsNoCase("o"));
    EXPECT_LT(YString("abc").CompareNoCase("ABCD"), 0);
    // The underscore (0x5F) lies between A (0x41) and a (0x61), so its place tells which case is
    // used.
    EXPECT_LT(YString("_").CompareNoCase("A"), 0) << "letters compare as lower case";
    EXPECT_EQ(YString::CompareNoCaseAt("xabc", 1, u"ABCD", 0, 3), 0);
    EXPECT_EQ(YString::CompareNoCaseAt("a", 0, "b", 0, 0), 0);
    EXPECT_NE(YString("a"), "A");
    EXPECT_LT(YString("B"), YString("a"));
}

TEST(YString, HashIgnoresCaseAndSamplesLongTexts)
{
    EXPECT_EQ(YString("ABC").HashNoCase(), std::uint32_t{'a' ^ 'b' << 1 ^ 'c' << 2});
    // The 19 characters contribute just the first one, and the 40 below only those at 0 and 4,
    // each shifted by its index. Long texts therefore collide easily, and an equal hash does not
    // mean equal text.
    EXPECT_EQ(YString("Abcdefghijklmnopqrs").HashNoCase(), std::uint32_t{'a'});
    EXPECT_EQ(YString("AbcdEfghijklmnopqrstuvwxyz0123456789abcd").HashNoCase(), std::uint32_t{'a' ^ 'e' << 4});
}

TEST(YString, Splits)
{
    // Splitting at a character skips leading separators, while SplitNoCase below keeps an empty
    // first part. Both keep empty parts in the middle and add none for a separator at the end.
    EXPECT_EQ(YString(",,a,,b,").Split(u','), (YStringList{"a", "", "b"}));
    EXPECT_TRUE(YString(",,,").Split(u',').IsEmpty());
    EXPECT_EQ(YString("<P>a<p><p>b<p>").SplitNoCase("<p>"), (YStringList{"", "a", "", "b"}));
    EXPECT_EQ(YString("ab").SplitNoCase(""), YStringList{"ab"});
}

TEST(YString, ConvertsToAndFromUtf8)
{
    const YString text = u"a\u00E9\u20AC\U0001F3B5z";
    EXPECT_EQ(text.ToUtf8(), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5z");
    EXPECT_EQ(YString::FromUtf8(text.ToUtf8()), text);
    // An unpaired low surrogate is dropped. An unpaired high one takes the following unit with it,
    // here the x.
    EXPECT_EQ(YString(u"a\xDC00-\xD800xy\xD800").ToUtf8(), "a-y");
    EXPECT_EQ(YString(u"\U0010FEE9").ToUtf8(), "\xE9");
    // A stray continuation byte, an overlong form, an encoded surrogate and a sequence cut short
    // each give one replacement character, not one per byte.
    EXPECT_EQ(YString::FromUtf8("\x80-\xC0\x80-\xED\xA0\x80-\xE2\x82"), u"\uFFFD-\uFFFD-\uFFFD-\uFFFD");
    // Conversion stops at the null character although the view goes on.
    EXPECT_EQ(YString::FromWide(std::u16string_view(u"ab\0cd", 5)), "ab");
}

TEST(YString, EscapesForUrls)
{
    // Only the low byte of U+01E9 is written. The path variant below leaves the slash, question
    // mark and equals sign alone.
    EXPECT_EQ(YString(u"a-b 9\u01E9").URLEncode(), "a%2Db%209%E9");
    EXPECT_EQ(YString(u"/a b?c=\u00E9").EscapeURLPath(), "/a%20b?c=%E9");
}

TEST(YString, WritesNumbers)
{
    EXPECT_EQ(YString::FromInt(255, 16, 4), "00FF");
    // The sign comes before the padding and does not count towards the width of 3.
    EXPECT_EQ(YString::FromInt(-5, 10, 3, u' '), "-  5");
    EXPECT_EQ(YString::FromInt(INT64_MIN), "-9223372036854775808");
    // The magnitude is 2 to the power of 63, which has 64 binary digits; with the sign that makes
    // 65, so the width of 1000 is capped.
    EXPECT_EQ(YString::FromInt(INT64_MIN, 2, 1000).GetLength(), 65);
    EXPECT_EQ(YString::FromUInt(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(YString::FromIntHex16(10), "000000000000000A");
    // An exact half rounds to the even digit.
    EXPECT_EQ(YString::FromDouble(2.5, 0), "2");
    EXPECT_EQ(YString::FromDouble(-0.125, 6), "-0.125000");
    // A negative number that rounds to zero has no sign.
    const std::tuple<double, int, const char*> nearZero[] = {
        {-0.0, 2, "0.00"}, {-0.004, 2, "0.00"},  {-0.4999, 0, "0"},
        {-0.0, 12, "0"},   {-0.005, 2, "-0.01"}, {-std::numeric_limits<double>::infinity(), 2, "-inf"},
    };
    for (const auto& [value, decimals, text] : nearZero)
        EXPECT_EQ(YString::FromDouble(value, decimals), text) << value;
    // With 10 or 12 the number means significant digits and trailing zeros go, whereas 9 still
    // gives fixed decimals: a sign, 309 digits, the point and 9 decimals make 320.
    EXPECT_EQ(YString::FromDouble(1.0, 10), "1");
    EXPECT_EQ(YString::FromDouble(1e-7 / 3, 12), "3.33333333333e-08");
    EXPECT_EQ(YString::FromDouble(-std::numeric_limits<double>::max(), 9).GetLength(), 320);
    EXPECT_EQ(YString::Format("%s-%03d", "take", 7), "take-007");
    // Longer output is cut at 8191 characters.
    EXPECT_EQ(YString::Format("%9000d", 1).GetLength(), 8191);
}

TEST(YString, ParsesIntegers)
{
    // The consumed count tells a caller where the number ended, and 0 means there was none. A lone
    // minus still counts as 1, and 79 in radix 8 stops before the 9. Values beyond the signed
    // range wrap, so the largest unsigned one reads as -1.
    const struct
    {
        YString text;
        int radix;
        std::int64_t value;
        int consumed;
    } cases[] = {{"-12ab", 10, -12, 3},
                 {"fF", 16, 255, 2},
                 {"79", 8, 7, 1},
                 {"-", 10, 0, 1},
                 {" 1", 10, 0, 0},
                 {"+1", 10, 0, 0},
                 {"18446744073709551615", 10, -1, 20}};
    for (const auto& [text, radix, value, consumed] : cases)
    {
        int used = -1;
        EXPECT_EQ(YString::ParseInt(text, radix, &used), value) << text;
        EXPECT_EQ(used, consumed) << text;
    }
}

TEST(YString, ParsesReals)
{
    // Unlike integers, reals may start with a blank or a plus. An exponent without digits is left
    // unread, so 3e consumes 1. Values too small give 0 and values too large infinity, both with
    // the whole number consumed.
    const struct
    {
        YString text;
        double value;
        int consumed;
    } cases[] = {
        {" +1.5e2 Hz", 150, 7}, {"-.25x", -0.25, 4}, {"3e", 3, 1},   {"1,5", 1, 1},    {"abc", 0, 0},
        {"+-1", 0, 0},          {"", 0, 0},          {"0x10", 0, 1}, {"1e-999", 0, 6}, {"-1e999", -HUGE_VAL, 6},
        {"0.1", 0.1, 3}};
    for (const auto& [text, value, consumed] : cases)
    {
        // Starting at -1 exposes a parse that does not set the count.
        int used = -1;
        EXPECT_EQ(YString::ParseDouble(text, &used), value) << text;
        EXPECT_EQ(used, consumed) << text;
    }
    EXPECT_TRUE(std::isnan(YString::ParseDouble("nan")));
}

TEST(YStringBuilder, KeepsTheOrderAcrossBatches)
{
    YString built = "start";
    std::u16string expected = u"start";
    YStringBuilder builder(built);
    // 600 distinct characters overrun the builder's batch, so a lost or swapped batch would show.
    // They start at 1 to leave out the null character.
    for (char16_t character = 1; character <= 600; ++character)
    {
        builder.Append(character);
        expected += character;
    }
    // The builder may still hold characters back, so the string is complete only after this.
    builder.Flush();
    EXPECT_EQ(built.ToWide(), expected);
}

} // namespace
