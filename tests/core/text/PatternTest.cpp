/*
 * Fixes the pattern language that formatting and scanning share, in which numbered placeholders in
 * braces may carry options. FormatText looks its pattern up in the installed translation table and
 * then fills in the arguments. YStringScanner runs a pattern against a text and hands the captures
 * to chained reads.
 */
#include "core/object/YException.h"
#include "core/text/YStringFormatter.h"
#include "core/text/YStringScanner.h"
#include "core/text/YTranslationTable.h"

#include <gtest/gtest.h>

namespace
{

TEST(YStringFormatter, PlacesArgumentsByNumber)
{
    EXPECT_EQ(FormatText("{1} of {0}", 3, 5), "5 of 3");
    EXPECT_EQ(FormatText("{1}{0}{2}", "a", u"b", u'c'), "bac");
    // A doubled brace stands for one brace. A single closing brace inside the text is dropped, as
    // in a}b, but one at the very end is kept, as the pattern {1}} shows below.
    EXPECT_EQ(FormatText("{{{0}}} a}b", 7), "{7} ab");
    EXPECT_EQ(FormatText("{0} and {1}", "x"), "x and ");
    // A number that occurs twice is filled in at its last place only.
    EXPECT_EQ(FormatText("{0}-{0}", "x"), "-x");
    EXPECT_EQ(FormatText("{1}}", "unused", "x", "extra"), "x}");
    EXPECT_EQ(FormatText("{0} {1}", "{1}", "x"), "{1} x") << "an argument is never read as a pattern";
}

TEST(YStringFormatter, AppliesNumberOptions)
{
    EXPECT_EQ(FormatText("{0x;02}{1x;02}", 10, std::uint8_t{255}), "0AFF");
    // The sign does not count towards the width, so -5 with two digits becomes -05.
    EXPECT_EQ(FormatText("{0;02} {1: 3} {2;5}", -5, 7, 7), "-05   7 7");
    EXPECT_EQ(FormatText("{0+} {1+} {2+;04} {3+}", 0, 3, 42u, 0u), "0 +3 +0042 0");
    EXPECT_EQ(FormatText("{0}", UINT64_MAX), "18446744073709551615");
    // Without options a real gets four decimals. The tiny last value rounds to zero and so gets no
    // plus sign.
    EXPECT_EQ(FormatText("{0} {1.12} {2;+.02} {3+.1}", 1.5, 1.5, 0.5f, 1e-21), "1.5000 1.5 +0.50 0.0");
    EXPECT_EQ(FormatText("{+0.2} dB", 3.0), "+3.00 dB");
    EXPECT_EQ(FormatText("{0.02} semitones {1+.02}", -0.004, -0.0), "0.00 semitones 0.00");
}

TEST(TextPattern, AnOpenPlaceholderThrows)
{
    EXPECT_THROW(YStringScanner("{0", "1"), YException);
    try
    {
        static_cast<void>(FormatText("a {0;.2", 1));
        FAIL();
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.message, "Formatting string ends in an argument specification.");
    }
}

TEST(YStringScanner, ReadsCapturesInTheOrderOfTheirNumbers)
{
    int first = 0;
    std::uint8_t second = 0;
    double third = 0;
    float untouched = -1;
    // Placeholder 1 comes first in the text and takes ff as 255, yet ReadInt gets -12 from
    // placeholder 0. The text has no blank before Hz, but that lies behind the last capture and
    // costs none. The fourth read finds no capture and leaves its variable alone.
    YStringScanner scanner("{{{1x}:{0}  at {2} Hz", "{ff:-12 at \t440.5Hz");
    scanner.ReadInt(first).ReadU8(second).ReadDouble(third).ReadFloat(untouched);

    EXPECT_EQ(scanner.GetCount(), 3);
    EXPECT_EQ(first, -12);
    EXPECT_EQ(second, 255);
    EXPECT_EQ(third, 440.5);
    EXPECT_EQ(untouched, -1);
}

TEST(YStringScanner, AMismatchKeepsEarlierCaptures)
{
    EXPECT_EQ(YStringScanner("{0}:{1}", "12").GetCount(), 1);
    EXPECT_EQ(YStringScanner("{0} x{1}", "12 y3").GetCount(), 1);
    EXPECT_EQ(YStringScanner("a {0}", "a1").GetCount(), 0);
    EXPECT_EQ(YStringScanner("{0}", "").GetCount(), 0);
    EXPECT_EQ(YStringScanner("{99},{-1}", "1,2").GetCount(), 0);
}

TEST(YStringScanner, OnlyNarrowIntegerReadsFail)
{
    int failed = 5;
    int later = 5;
    // A failed ReadInt stores 0 and discards the remaining captures, so the next read does not
    // touch its variable. ReadInt64 below also stores 0 but keeps the capture.
    EXPECT_EQ(YStringScanner("{0} {1}", "abc 7").ReadInt(failed).ReadInt(later).GetCount(), 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(later, 5);

    std::int64_t wide = 5;
    EXPECT_EQ(YStringScanner("{0}", "abc").ReadInt64(wide).GetCount(), 1);
    EXPECT_EQ(wide, 0);
}

TEST(Translation, UsesTheInstalledTableByTextAndContext)
{
    auto table = std::make_unique<YTranslationTable>();
    table->Add("Cancel", "Dialog", "Storno");
    // These two texts share a long beginning, so a lookup has to tell them apart by their ends.
    table->Add("{0} presets were not found", "", "first {0}");
    table->Add("{0} presets were not saved", "", "second {0}");
    InstallTranslationTable(std::move(table));

    EXPECT_EQ(TranslateText("CANCEL", "dialog"), "Storno");
    EXPECT_EQ(TranslateText("CANCEL"), "CANCEL");
    EXPECT_EQ(FormatText("{0} presets were not found", 1), "first 1");
    EXPECT_EQ(FormatText("{0} presets were not saved", 2), "second 2");

    // The table is global and would otherwise translate texts in later tests.
    ReleaseTranslationTable();
    EXPECT_EQ(TranslateText("Cancel", "Dialog"), "Cancel");
}

} // namespace
