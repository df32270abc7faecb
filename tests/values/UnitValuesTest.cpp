/*
 * Checks the text side of the number values: which text a unit shows for a number, and which
 * number it takes back from typed text. A table first compares the formatting functions with fixed
 * texts, a typed suite then sends each value type in its list through the same round trip, and the
 * later tests cover units, limits, steps and note names. SetText() is expected to tell whether the
 * value changed, so several tests first move the value elsewhere.
 */
#include "core/text/YTranslationTable.h"
#include "data/xml/YXMLItem.h"
#include "values/numbers/YValue2Pow.h"
#include "values/numbers/YValueDegreesFrom01.h"
#include "values/numbers/YValueFrequency.h"
#include "values/numbers/YValueFrequencyLinear.h"
#include "values/numbers/YValueFrequencyLog.h"
#include "values/numbers/YValueMIDINote.h"
#include "values/numbers/YValuePan.h"
#include "values/numbers/YValuePercents.h"
#include "values/numbers/YValuePercentsF.h"
#include "values/numbers/YValuePitch.h"
#include "values/numbers/YValueStepPercents.h"
#include "values/numbers/YValueTimeMS.h"
#include "values/numbers/YValueVolume.h"
#include "values/text/NoteText.h"
#include "values/text/ValueText.h"

#include <gtest/gtest.h>

namespace
{

TEST(ValueText, PrecisionFollowsMagnitude)
{
    // The rows sit at rounding and unit borders. A volume of 0.5 is 20 * log10(0.5) = -6.02 dB,
    // and -0.1 counts by its magnitude, as -20 dB. 0.0625 s is 62.5 ms and rounds up to 63, while
    // 0.999 of a panorama is cut to 99%. 445 Hz lies 1200 * log2(445 / 440) = 19.6 cents above A4.
    const struct
    {
        YString (*format)(double);
        double number;
        YString text;
    } cases[] = {
        {FormatPercent, 0.0099, "0.99%"},
        {FormatPercent, -0.5, "-50.0%"},
        {FormatDecibelValue, 3, "+3.00 dB"},
        {FormatDecibelValue, 0, "0.00 dB"},
        {FormatFrequencyFromLog10, 3, "1000 Hz"},
        {YValueVolume::FormatDb, 0, "silence"},
        {YValueVolume::FormatDb, 0.5, "-6.02 dB"},
        {YValueVolume::FormatDb, -0.1, "-20.0 dB"},
        {YValueVolume::FormatDbNumber, 1, "0.00"},
        {YValueFrequency::FormatHz, 1e-6, "0 Hz"},
        {YValueFrequency::FormatHz, 0.25, "0.2500 Hz"},
        {YValueFrequency::FormatHz, -1, "-1.00 Hz"},
        {YValueFrequency::FormatHz, 99.96, "100.0 Hz"},
        {YValueFrequency::FormatHz, 998.5, "999 Hz"},
        {YValueFrequency::FormatHz, 10000, "10.0 kHz"},
        {YValuePan::FormatPan, 0, "center"},
        {YValuePan::FormatPan, 0.999, "99% right"},
        {YValuePan::FormatPan, -0.005, "0% left"},
        {YValueDegreesFrom01::FormatDegrees, 0, u"0\u00B0 (0%)"},
        {YValueDegreesFrom01::FormatDegrees, 0.25, u"90\u00B0 (25.0%)"},
        {YValueTimeMS::FormatMs, 0, "0 ms"},
        {YValueTimeMS::FormatMs, 0.00001296, "0.013 ms"},
        {YValueTimeMS::FormatMs, 0.0005, "0.50 ms"},
        {YValueTimeMS::FormatMs, 0.001, "1.0 ms"},
        {YValueTimeMS::FormatMs, 0.0625, "63 ms"},
        {FrequencyToNoteText, 440, "A4 (0 cents)"},
        {FrequencyToNoteText, 445, "A4 (+20 cents)"},
        {FrequencyToNoteText, 520, "C5 (-11 cents)"},
        {FrequencyToNoteText, 0, ""},
        {NoteNameOfFrequency, 8.18, "C-1"},
        {NoteNameOfFrequency, -1, ""},
        {NoteNameOfFrequency, 1e-40, ""},
    };
    for (const auto& [format, number, text] : cases)
    {
        EXPECT_EQ(format(number), text) << number;
    }
    EXPECT_EQ(FormatFrequencyFromLog10Separated(4, "\n"), "10.0\nkHz");
}

// Typed tests need a class template as their fixture, even one without state; the type under test
// reaches them as TypeParam.
template <typename Value>
class UnitValue : public testing::Test
{
};

using UnitTypes =
    testing::Types<YValuePercents, YValuePercentsF, YValueStepPercents, YValueDegreesFrom01, YValueFrequency,
                   YValueFrequencyLog, YValueFrequencyLinear, YValueVolume, YValuePan, YValuePitch, YValueTimeMS>;
// A type added to the list must be default-constructible, as the tests below create it without
// arguments.
TYPED_TEST_SUITE(UnitValue, UnitTypes);

TYPED_TEST(UnitValue, ReadsBackTheTextItShows)
{
    for (const double position : {0.0, 0.25, 0.5, 0.75, 0.875, 1.0})
    {
        TypeParam shown;
        shown.SetNormalized(position);
        TypeParam typed;
        // 0.4 is none of the positions above, so the text has to move the value for SetText() to
        // return true.
        typed.SetNormalized(0.4);
        EXPECT_TRUE(typed.SetText(shown.GetText()));
        EXPECT_EQ(typed.GetText(), shown.GetText());
        // The text carries few digits, so the position may come back slightly off, whereas the
        // text has to match exactly.
        EXPECT_NEAR(typed.GetNormalized(), position, 0.006);
    }
}

TYPED_TEST(UnitValue, IgnoresNumbersThatAreNotFinite)
{
    TypeParam value;
    value.SetNormalized(0.5);
    // 1e999 is beyond the largest double, about 1.8e308, and would turn into infinity.
    for (const YString text : {"nan", "inf", "-inf", "1e999 kHz"})
    {
        EXPECT_FALSE(value.SetText(text)) << text;
        EXPECT_NEAR(value.GetNormalized(), 0.5, 1e-9) << text;
    }
}

TEST(UnitValues, BareNumbersAreInTheShownUnit)
{
    // Takes the value by copy, so each line below starts from a fresh one. The result is limited
    // to the range: "1.5" means 1.5 Hz and ends at 20, but "1.5k" is 1500. A volume of -20 dB is
    // 10^(-20 / 20) = 0.1.
    const auto typed = [](auto value, const YString& text) {
        value.SetText(text);
        return value.GetValue();
    };
    EXPECT_EQ(typed(YValuePercents(0.5), "12.5 %"), 0.125);
    EXPECT_EQ(typed(YValuePercents(0.5), "none"), 0);
    EXPECT_EQ(typed(YValueFrequency(), "1.5"), 20);
    EXPECT_EQ(typed(YValueFrequency(), "1.5k"), 1500);
    EXPECT_EQ(typed(YValueFrequencyLog(), "-5"), 2);
    EXPECT_DOUBLE_EQ(typed(YValueVolume(), "-20"), 0.1);
    EXPECT_EQ(typed(YValueVolume(0.5), "99999"), 1);
    EXPECT_DOUBLE_EQ(typed(YValuePan(), "-30"), -0.3);
    EXPECT_DOUBLE_EQ(typed(YValuePan(), "-30 left"), -0.3);
    EXPECT_EQ(typed(YValueMIDINote(), "61"), 61);
}

// Degrees are rounded to whole numbers and their share of a turn to a tenth of a percent; panoramas are truncated.
TEST(UnitValues, TextsOfRoundedNumbersReadBackAsThemselves)
{
    // Dividing by 997 gives fractions that the text must round. Step 250 is 0.25075, shown as 90
    // degrees and 25.1%; reading back the 90 alone would give 25.0%, so the percentage has to
    // count.
    for (int step = -1000; step <= 1000; ++step)
    {
        const YString text = YValueDegreesFrom01::FormatDegrees(step / 997.0);
        // The fallback of 2.0 lies outside the tested numbers, so a text that cannot be read shows
        // up as a mismatch.
        EXPECT_EQ(YValueDegreesFrom01::FormatDegrees(YValueDegreesFrom01::ParseDegrees(text).value_or(2.0)), text);
    }
    for (int percent = -100; percent <= 100; ++percent)
    {
        const YString text = YValuePan::FormatPan(percent / 100.0);
        // Guards the truncation: 0.29 * 100 is slightly below 29 in floating point and must not
        // become 28%. Zero is left out because it shows a word.
        EXPECT_TRUE(percent == 0 || text.StartsWith(YString::FromInt(std::abs(percent)) + "%")) << text;
        EXPECT_EQ(YValuePan::FormatPan(YValuePan::ParsePan(text).value_or(2.0)), text);
    }
    // Either part of the text is enough by itself: 90 / 360 is 0.25.
    EXPECT_DOUBLE_EQ(YValueDegreesFrom01::ParseDegrees("90").value_or(0.0), 0.25);
    EXPECT_DOUBLE_EQ(YValueDegreesFrom01::ParseDegrees("(30%)").value_or(0.0), 0.3);
}

TEST(UnitValues, ReadBackTheirTranslatedTexts)
{
    auto table = std::make_unique<YTranslationTable>();
    // The English text with its placeholder is the key by which a translation is found.
    table->Add("{0}% left", {}, "{0}% links");
    table->Add("{0}% right", {}, "{0}% rechts");
    table->Add("silence", {}, "Stille");
    InstallTranslationTable(std::move(table));

    YValuePan pan(-0.3);
    EXPECT_EQ(pan.GetText(), "30% links");
    pan.SetValue(0.5);
    EXPECT_TRUE(pan.SetText("30% links"));
    EXPECT_DOUBLE_EQ(pan.GetValue(), -0.3);
    EXPECT_TRUE(pan.SetText("30% rechts"));
    EXPECT_DOUBLE_EQ(pan.GetValue(), 0.3);
    // The English text is still read while a translation is installed.
    EXPECT_TRUE(pan.SetText("20% left"));
    EXPECT_DOUBLE_EQ(pan.GetValue(), -0.2);

    YValueVolume volume(0.0, 0.0, 2.0);
    EXPECT_EQ(volume.GetText(), "Stille");
    for (const YString text : {"Stille", "silence"})
    {
        volume.SetValue(1);
        EXPECT_TRUE(volume.SetText(text));
        EXPECT_EQ(volume.GetValue(), 0);
    }
    // Later tests in the same process expect English texts. The checks above are EXPECT rather
    // than ASSERT, so a failed one does not skip this line.
    ReleaseTranslationTable();
}

TEST(UnitValues, StepsAreLimitedToAHundredthOfTheRange)
{
    EXPECT_EQ(YValueFrequency().GetPage(), 100);
    // The range from 1 to 11 is 10 wide, so this page equals ten hundredths of it.
    EXPECT_DOUBLE_EQ(YValueFrequency(1, 1, 11).GetPage(), 1);
    // This is 0.0004 as a float, widened to double, which an exact comparison needs digit for
    // digit.
    EXPECT_EQ(YValueVolume().GetStep(), 0.00039999998989515007);
    EXPECT_DOUBLE_EQ(YValuePitch().GetStep(), 0.0375);
}

TEST(YValueFrequency, MovesOnALogarithmicScale)
{
    // The middle of a logarithmic scale is the geometric mean: sqrt(20 * 20000) is about 632.456.
    YValueFrequency value(632.456);
    EXPECT_NEAR(value.GetNormalized(), 0.5, 1e-6);
    value.Step(100);
    EXPECT_NEAR(value.GetNormalized(), 0.6, 1e-6);

    value.SetRange(10, 1000);
    EXPECT_EQ(value.GetTextFromNormalized(0.25), "31.6 Hz");
    // Step() left the value at 20 * 1000^0.6, about 1262 Hz. SetRange() does not pull it down to
    // the new maximum of 1000, so its position exceeds 1.
    EXPECT_GT(value.GetNormalized(), 1);
    EXPECT_EQ(YValueFrequency(50, 50, 50).GetNormalized(), 1);
    EXPECT_EQ(YValueFrequencyLinear().GetTextFromNormalized(0), "20.0000");
}

TEST(YValueStepDouble, SnapsToItsGrid)
{
    YXMLItem definition("value");
    definition.SetAttribute("step", "0.25");
    YValueStepDouble value;
    value.LoadDefinition(definition);
    value.SetGrid(0);

    // 0.374 / 0.25 is 1.496 and rounds to one grid step; 0.375 is exactly 1.5 steps and goes up to
    // two. "0.3" also lands on the 0.25 already held, so nothing changes.
    EXPECT_TRUE(value.SetValue(0.374));
    EXPECT_EQ(value.GetValue(), 0.25);
    EXPECT_FALSE(value.SetText("0.3"));
    value.SetValue(0.375);
    EXPECT_EQ(value.GetValue(), 0.5);
}

TEST(YValueMIDINote, ShowsNoteNames)
{
    const YValueMIDINote note(61);
    EXPECT_EQ(note.GetText(), "C#5");
    EXPECT_EQ(note.GetTextFromNormalized(1), "127");
    // Octaves count from index 0 here: 10 * 12 + 7 = 127 is G10, and 61 is C#5.
    EXPECT_EQ(note.GetIndexText(127), "G10");
    EXPECT_EQ(note.GetIndexText(128), "");
    EXPECT_EQ(note.GetIndexText(-1), "");
}

TEST(YValueMIDINote, ReadsBackTheNameItShows)
{
    YValueMIDINote note;
    for (int index = 0; index <= YValueMIDINote::kHighestNote; ++index)
    {
        // Starts from another note than the one to be read, so that SetText() has a change to
        // report.
        note.SetValue(index == 0 ? 1 : 0);
        EXPECT_TRUE(note.SetText(note.GetIndexText(index))) << index;
        EXPECT_EQ(note.GetValue(), index);
    }

    // Letter case and outer blanks do not matter, and notes beyond the range go to its nearest
    // end: C-1 would be -12 and becomes 0. Texts that are no complete note name leave the 50
    // alone.
    const std::pair<YString, int> cases[] = {{"c#5", 61}, {" A4 ", 57}, {"C-1", 0}, {"G99", 127}, {"E#5", 50},
                                             {"H5", 50},  {"C5x", 50},  {"C", 50},  {"C#", 50}};
    for (const auto& [text, expected] : cases)
    {
        note.SetValue(50);
        note.SetText(text);
        EXPECT_EQ(note.GetValue(), expected) << text;
    }
}

TEST(YValue2Pow, HoldsTheExponentOfTheShownNumber)
{
    YValue2Pow size(12, 10, 18);
    EXPECT_EQ(size.GetText(), "4096");
    // Positions round to a whole exponent: 10 + 0.3 * 8 = 12.4 gives 12, and 10 + 0.32 * 8 = 12.56
    // gives 13.
    EXPECT_EQ(size.GetTextFromNormalized(0.3), "4096");
    EXPECT_EQ(size.GetTextFromNormalized(0.32), "8192");
    EXPECT_FALSE(size.SetText("5000x"));

    // 4294969344 is 2^32 + 2048 and 18446744073709553664 is 2^64 + 2048. Cut to 32 or 64 bits,
    // both would pass for 2048 and give 11 instead of the highest exponent. Reading stops at the
    // "e" of "2048e3".
    const std::pair<YString, int> cases[] = {{"16384", 14}, {"-8", 10},     {"4294969344", 18},
                                             {"size", 10},  {"2048e3", 11}, {"18446744073709553664", 18}};
    for (const auto& [text, exponent] : cases)
    {
        size.SetText(text);
        EXPECT_EQ(size.GetValue(), exponent) << text;
    }

    YValue2Pow overlap(2, 0, 4);
    overlap.SetFormat("{0}x");
    EXPECT_EQ(overlap.GetText(), "4x");
}

} // namespace
