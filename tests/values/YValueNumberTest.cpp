/*
 * Pins down how the number template treats its range, steps, texts and attributes for
 * floating-point and integer types, and how text functions and scales change that. ItemWith()
 * supplies the attributes that values load, and Stored() reads back what a value writes. Several
 * tests bind a value to a local variable, which the value then changes directly, so the variable
 * has to outlive it.
 */
#include "values/numbers/YValueNumber.h"

#include "data/xml/YXMLItem.h"
#include "values/YValueScalePower.h"

#include <gtest/gtest.h>

namespace
{

YXMLItem ItemWith(std::initializer_list<std::pair<YString, YString>> attributes)
{
    YXMLItem item("value");
    for (const auto& [name, text] : attributes)
    {
        item.SetAttribute(name, text);
    }
    return item;
}

// Looks the attribute up by the value's own name, so this also checks the name under which Store()
// writes.
YString Stored(const YValue& value)
{
    YXMLItem item("settings");
    value.Store(item);
    return item.GetAttribute(value.GetName());
}

TEST(YValueNumber, ConstructionClampsAndChoosesTheDefault)
{
    double inRange = 5;
    EXPECT_FALSE(YValueNumber<double>(&inRange, 0, 10).GetBinding().IsChanged());

    double tooHigh = 50;
    // Construction writes the clamped number into the bound variable, marks the binding as changed
    // and takes the clamped number as default. A value with its own storage keeps the unclamped 50
    // as default.
    const YValueNumber<double> outside(&tooHigh, 0, 10);
    EXPECT_EQ(tooHigh, 10);
    EXPECT_EQ(outside.GetDefault(), 10);
    EXPECT_TRUE(outside.GetBinding().IsChanged());

    const YValueNumber<double> own(50, 0, 10);
    EXPECT_EQ(own.GetValue(), 10);
    EXPECT_EQ(own.GetDefault(), 50);
    // With the limits reversed, the first one wins.
    EXPECT_EQ(YValueNumber<int>(0, 9, 3).GetValue(), 9);
}

TEST(YValueNumber, StepsFollowTheRange)
{
    EXPECT_EQ(YValueNumber<int>().GetStep(), 1);
    EXPECT_EQ(YValueNumber<int>(0, 0, 5000).GetPage(), 50);
    // The range is 65535 wide, more than an int16_t holds, and a thousandth of it is cut to 65.
    EXPECT_EQ(YValueNumber<std::int16_t>(0, INT16_MIN, INT16_MAX).GetStep(), 65);
    EXPECT_DOUBLE_EQ(YValueNumber<double>(0, 20, 20000).GetPage(), 199.8);

    // Small integer ranges do not move one for one: 8 steps add 2, yet a single step still moves
    // by 1. Only a count of 0 reports no change.
    for (const auto& [steps, expected] : {std::pair{3, 51}, {8, 52}, {-9, 48}, {-1, 49}, {0, 50}})
    {
        YValueNumber<int> value(50);
        EXPECT_EQ(value.Step(steps), steps != 0);
        EXPECT_EQ(value.GetValue(), expected);
    }

    YValueNumber<double> real;
    real.StepAccelerated(1, 3);
    EXPECT_DOUBLE_EQ(real.GetValue(), 0.8);
    real.StepAccelerated(2, 4);
    EXPECT_DOUBLE_EQ(real.GetValue(), 2.8);
}

TEST(YValueNumber, IntegersSaturateInsteadOfWrapping)
{
    YValueNumber<std::int16_t> narrow(32760, INT16_MIN, INT16_MAX);
    // There are just 7 numbers left above 32760, so a sum kept in 16 bits would wrap to a negative
    // one.
    narrow.StepAccelerated(100, 1000);
    EXPECT_EQ(narrow.GetValue(), INT16_MAX);
    narrow.SetText("-70000");
    EXPECT_EQ(narrow.GetValue(), INT16_MIN);

    // Beyond 64 bits, the digits would wrap to an arbitrary number.
    YValueNumber<std::int32_t> typed(0, -100, 100);
    // The first text is 2^64 + 1, which would wrap to 1 and look valid within the range. The last
    // one fits into 64 bits but not into 32.
    for (const auto& [text, expected] : {std::pair<YString, int>{"18446744073709551617", 100},
                                         {"-99999999999999999999999", -100},
                                         {"999999999999999999", 100}})
    {
        typed.SetValue(0);
        typed.SetText(text);
        EXPECT_EQ(typed.GetValue(), expected) << text;
        typed.SetValue(0);
        typed.FromString(text);
        // FromString() does not limit to the range, so Clamp() has to follow. The sign must
        // survive the reading for it to pick the right end.
        typed.Clamp();
        EXPECT_EQ(typed.GetValue(), expected) << text;
    }

    YValueNumber<std::int64_t> wide(0, INT64_MIN, INT64_MAX);
    // INT64_MAX has no exact double: it rounds up to 2^63, which no longer fits the type. The
    // highest position therefore has to saturate.
    wide.SetNormalized(1);
    EXPECT_EQ(wide.GetValue(), INT64_MAX);
    EXPECT_FALSE(wide.Step(INT32_MAX));
    EXPECT_EQ(wide.GetCount(), INT32_MAX);
}

TEST(YValueNumber, PositionsRoundAndAreNotLimitedBeforeClamping)
{
    YValueNumber<int> small(0, 0, 3);
    // 0.5 * 3 is 1.5 and rounds up.
    small.SetNormalized(0.5);
    EXPECT_EQ(small.GetValue(), 2);

    YValueNumber<int> value(100);
    EXPECT_EQ(value.GetIndexText(200), "200");
    EXPECT_EQ(value.GetTextFromNormalized(-0.02), "-1");
    // The result compares the requested index with the held one before clamping: 200 differs from
    // 100 and reports true, although the value ends at 100 again.
    EXPECT_TRUE(value.SetIndex(200));
    EXPECT_EQ(value.GetValue(), 100);
    EXPECT_FALSE(value.SetIndex(100));
    // An empty range has no width to divide by, so the position is 0 by rule.
    EXPECT_EQ(YValueNumber<double>(1, 1, 1).GetNormalized(), 0);
    EXPECT_EQ(YValueNumber<double>(5, 2, 9).GetIndexText(3), "2.0000");
}

TEST(YValueNumber, TextWithoutANumberDependsOnTheType)
{
    YValueNumber<double> real(7);
    YValueNumber<int> integer(7);
    YValueNumber<std::int64_t> wide(7);
    // Empty text is refused, while "abc" counts as 0 for double and int64_t and is refused for
    // int.
    EXPECT_FALSE(real.SetText(""));
    EXPECT_TRUE(real.SetText("abc"));
    EXPECT_FALSE(integer.SetText("abc"));
    EXPECT_TRUE(wide.SetText("abc"));
    EXPECT_EQ(real.GetValue(), 0);
    EXPECT_EQ(integer.GetValue(), 7);
    EXPECT_EQ(wide.GetValue(), 0);

    integer.SetFormat("Band {0x}!");
    EXPECT_TRUE(integer.SetText("Band 1f!"));
    EXPECT_EQ(integer.GetText(), "Band 1F!");
    // The text around the placeholder is required. Read as decimal or hexadecimal, "12" would
    // differ from the held 0x1F, so false means that it was refused.
    EXPECT_FALSE(integer.SetText("12"));
}

TEST(YValueNumber, NumbersThatAreNotFiniteChangeNothing)
{
    float variable = 7;
    YValueNumber<float> value(&variable);
    value.SetDefault(3);
    // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so the check has to
    // hold for the value's own type.
    for (const YString text : {"nan", "inf", "-inf", "1e999", "1e39"})
    {
        EXPECT_FALSE(value.SetText(text));
        value.FromString(text);
        value.Load(ItemWith({{"value", text}}));
        value.LoadDefinition(ItemWith({{"min", text}, {"max", text}, {"value", text}, {"default", text}}));
        // Would move the variable if an infinite or NaN limit had been taken over from the
        // definition.
        value.Clamp();
        EXPECT_EQ(variable, 7) << text;
    }
    EXPECT_FALSE(value.SetNormalized(std::nan("")));
    EXPECT_EQ(variable, 7);

    // Comparisons with NaN are false, so limiting alone would not remove it; Clamp() puts the
    // default in its place.
    variable = std::nanf("");
    value.Clamp();
    EXPECT_EQ(variable, 3);
}

TEST(YValueNumber, StoresAndLoadsOneAttribute)
{
    // Storing a double writes its short form, while ToString() and a stored float have six
    // decimals.
    EXPECT_EQ(Stored(YValueNumber<double>(0.1)), "0.1");
    EXPECT_EQ(YValueNumber<double>(0.1).ToString(), "0.100000");
    EXPECT_EQ(Stored(YValueNumber<float>(0.1f)), "0.100000");
    EXPECT_EQ(Stored(YValueNumber<std::int16_t>(-5, -9, 9)), "-5");

    YValueNumber<int> value(7);
    value.SetName("Depth");
    // The attribute is found although its case differs from the name's.
    value.Load(ItemWith({{"depth", "250"}}));
    EXPECT_EQ(value.GetValue(), 250) << "loading does not clamp";
    // Without an attribute of its name, the value returns to its default instead of keeping 250.
    value.Load(ItemWith({{"value", "1"}}));
    EXPECT_EQ(value.GetValue(), 7);
}

TEST(YValueNumber, ReadsItsDefinition)
{
    YValueNumber<double> value;
    value.LoadDefinition(ItemWith({{"id", "gain"}, {"min", "-6"}, {"max", "6"}, {"value", "2"}, {"inc", "3"}}));
    EXPECT_EQ(value.GetName(), "gain");
    // Without a "default" attribute, "value" also sets the default; the next definition has both,
    // and they stay separate.
    EXPECT_EQ(value.GetDefault(), 2);
    EXPECT_EQ(value.GetPage(), 3);
    EXPECT_DOUBLE_EQ(value.GetNormalized(), 8.0 / 12);

    value.LoadDefinition(ItemWith({{"default", "1"}, {"value", "4"}, {"maxinc", "0.5"}, {"format", "{0;+.1}"}}));
    EXPECT_EQ(value.GetDefault(), 1);
    EXPECT_EQ(value.GetPage(), 0.5);
    EXPECT_EQ(value.GetText(), "+4.0");
}

TEST(YValue, ATextFunctionReplacesBothConversionsButNotTheClamp)
{
    int variable = 1;
    YValueNumber<int> value(&variable, 0, 3);
    // One function serves both directions: empty text only asks for the current text, other text
    // sets the number, here by its length. Five stars set 5, which the value then clamps to 3.
    value.SetTextFunction([&](YValue&, const YString& text) {
        variable = text.IsEmpty() ? variable : text.GetLength();
        return YString("*****").Left(variable);
    });
    EXPECT_TRUE(value.SetText("*****"));
    EXPECT_TRUE(value.SetText(""));
    EXPECT_EQ(value.GetText(), "***");
    EXPECT_EQ(value.GetNumberText(), "3");
}

TEST(YValueScale, BendsPositionsButNotIndices)
{
    YValueNumber<int> inner;
    inner.SetName("Inner");
    // The scale refers to a local value here and must not outlive it; the one made from a
    // unique_ptr below owns its value.
    YValueScaleSqr squared(&inner);
    // The position is squared on the way in, 0.5 * 0.5 * 100 = 25, and the root is taken on the
    // way out. 100 steps move the position to 0.6, hence 36.
    squared.SetNormalized(0.5);
    EXPECT_EQ(inner.GetValue(), 25);
    EXPECT_EQ(squared.GetNormalized(), 0.5);
    squared.Step(100);
    EXPECT_EQ(inner.GetValue(), 36);
    squared.SetIndex(50);
    EXPECT_EQ(squared.GetText(), "50");

    YXMLItem item("settings");
    // The scale stores under the name of the value inside it.
    squared.Store(item);
    EXPECT_EQ(item.GetAttribute("Inner"), "50");

    YValueScalePower<4> fourth(std::make_unique<YValueNumber<double>>());
    EXPECT_EQ(fourth.GetTextFromNormalized(0.5), "6.2500");
    fourth.SetText("6.25");
    EXPECT_DOUBLE_EQ(fourth.GetNormalized(), 0.5);
}

} // namespace
