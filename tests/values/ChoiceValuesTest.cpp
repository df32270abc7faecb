/*
 * Tests the names of enums and the two values that choose from a list of names. The first tests
 * turn names into enumerators and back. The YValueEnum tests cover limits, normalized positions,
 * storing by name and reading a definition. Those for YValueList repeat part of this for plain
 * lists, where an unknown name is handled differently.
 */
#include "data/xml/YXMLItem.h"
#include "values/choices/YValueEnum.h"
#include "values/choices/YValueList.h"
#include "values/enums/ObjectLayout.h"
#include "values/enums/StandardResources.h"
#include "values/enums/ThreadPriorityNames.h"
#include "values/enums/YLocale.h"

#include <gtest/gtest.h>

namespace
{

// Checks the count first, and a mismatch ends the helper before the loop. Each name has to parse
// in upper case too, but not with a character added. Indexes just outside the range, -1 and count,
// have an empty name.
template <typename E>
void ExpectEveryNameToParse(int count)
{
    ASSERT_EQ(kEnumCount<E>, count);
    for (int index = 0; index < count; ++index)
    {
        const YString name = GetEnumName(static_cast<E>(index));
        EXPECT_EQ(TryParseEnumName<E>(name), static_cast<E>(index)) << name;
        EXPECT_EQ(TryParseEnumName<E>(name.ToUpper()), static_cast<E>(index)) << name;
        EXPECT_EQ(TryParseEnumName<E>(name + "_"), std::nullopt) << name;
    }
    EXPECT_EQ(GetEnumName(static_cast<E>(count)), "");
    EXPECT_EQ(GetEnumName(static_cast<E>(-1)), "");
}

TEST(EnumNames, EveryNameParsesBack)
{
    // The numbers are the enums' sizes and have to change whenever an enumerator is added or
    // removed.
    ExpectEveryNameToParse<YStdIcon>(53);
    ExpectEveryNameToParse<YStdBitmap>(5);
    ExpectEveryNameToParse<YStdCursor>(14);
    ExpectEveryNameToParse<YStdFont>(8);
    ExpectEveryNameToParse<YStdColor>(8);
    ExpectEveryNameToParse<YHorizontalObjectLayout>(3);
    ExpectEveryNameToParse<YVerticalObjectLayout>(3);
    ExpectEveryNameToParse<YThread::Priority>(7);
    ExpectEveryNameToParse<YLocale::Language>(142);
    ExpectEveryNameToParse<YLocale::Country>(241);
}

TEST(EnumNames, OnlyWholeNamesMatch)
{
    // An accented first letter matches the plain one in either case. Below, cut-off names,
    // additions and bare numbers fall back to Normal.
    EXPECT_EQ(ParseEnumName<YStdFont>(u"\u00CDtalic"), YStdFont::Italic);
    EXPECT_EQ(ParseEnumName<YStdIcon>(u"\u00E9raser"), YStdIcon::Eraser);
    EXPECT_EQ(ParseEnumName<YStdCursor>("eraser"), YStdCursor::Eraser);
    for (const YString text : {"", "bol", "large 1", "3"})
    {
        EXPECT_EQ(ParseEnumName<YStdFont>(text), YStdFont::Normal) << text;
    }
}

TEST(YValueEnum, StaysWithinItsNames)
{
    // There are 53 names, so 60 lies past the end. The value corrects it to the last one, Phone,
    // and writes that back through the pointer.
    auto icon = static_cast<YStdIcon>(60);
    YValueEnum<YStdIcon> value(&icon);
    EXPECT_EQ(icon, YStdIcon::Phone);
    // Already at the last name, so even the largest step changes nothing and must not overflow.
    EXPECT_FALSE(value.Step(INT32_MAX));
    EXPECT_TRUE(value.StepAccelerated(-2, 5));
    EXPECT_EQ(icon, YStdIcon::Www);
    EXPECT_TRUE(value.SetToDefault());
    EXPECT_EQ(icon, YStdIcon::Phone);

    // NaN is refused, while numbers outside 0 to 1 go to the nearer end: -1e30 to the first name,
    // 7 to the last.
    EXPECT_FALSE(value.SetNormalized(std::nan("")));
    EXPECT_TRUE(value.SetNormalized(-1e30));
    EXPECT_EQ(icon, YStdIcon::Left);
    EXPECT_EQ(value.GetTextFromNormalized(7), "phone");
}

TEST(YValueEnum, PositionsGoToTheNearestValue)
{
    YValueEnum<YStdBitmap> value;
    // Five names lie 0.25 apart: 0.3 * 4 = 1.2 goes to index 1, and 0.4 * 4 = 1.6 to index 2,
    // whose own position is 0.5.
    EXPECT_EQ(value.GetTextFromNormalized(0.3), "no");
    value.SetNormalized(0.4);
    EXPECT_EQ(value.GetValue(), YStdBitmap::Notice);
    EXPECT_EQ(value.GetNormalized(), 0.5);
}

TEST(YValueEnum, IsStoredByName)
{
    YXMLItem item("settings");
    YValueEnum<YStdFont> value(YStdFont::Small);
    YValueEnum<YStdFont>(YStdFont::Bold).Store(item);
    EXPECT_EQ(item.GetAttribute("value"), "bold");

    value.Load(item);
    EXPECT_EQ(value.GetValue(), YStdFont::Bold);
    // An unknown name loads as Normal, but a missing attribute brings back the value's own
    // default, here Small from the constructor.
    item.SetAttribute("value", "unknown");
    value.Load(item);
    EXPECT_EQ(value.GetValue(), YStdFont::Normal);
    value.Load(YXMLItem("empty"));
    EXPECT_EQ(value.GetValue(), YStdFont::Small);

    value.SetTextFunction([](YValue&, const YString&) { return "custom"; });
    EXPECT_EQ(value.ToString(), "custom");
}

TEST(YValueEnum, ReadsItsDefinition)
{
    YXMLItem definition("value");
    YValueEnum<YStdFont> value;
    definition.SetAttribute("value", "large4");
    // With no "default" attribute, the loaded value becomes the default as well.
    value.LoadDefinition(definition);
    EXPECT_EQ(value.GetDefaultIndex(), 7);

    definition.SetAttribute("default", "small");
    value.LoadDefinition(definition);
    EXPECT_EQ(value.GetIndex(), 7);
    EXPECT_EQ(value.GetDefaultIndex(), 3);

    definition.RemoveAttribute("value");
    // With no "value" attribute, the value starts from the default.
    value.LoadDefinition(definition);
    EXPECT_EQ(value.GetIndex(), 3);
}

TEST(YValueList, AnUnknownNameLeavesTheIndex)
{
    static constexpr const char* kNames[] = {"One", "Two", "Three"};
    int index = 7;
    YValueList value(&index, kNames);
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(value.SetText("TWO"));
    EXPECT_FALSE(value.SetText("Four"));
    EXPECT_EQ(value.GetNormalized(), 0.5);

    // Unlike in YValueEnum, the text function does not affect ToString() here.
    value.SetTextFunction([](YValue&, const YString&) { return "custom"; });
    EXPECT_EQ(value.ToString(), "Two");
    value.Load(YXMLItem("empty"));
    EXPECT_EQ(index, 2);
}

TEST(YValueList, ReadsABorrowedListInPlace)
{
    YStringList names{"One", "Two", "Hidden"};
    // Only the first two names count, so "Hidden" is not found. The list is not copied, which is
    // why the renaming shows, and it has to outlive the value.
    YValueList value(1, names, 2);
    names[1] = "Renamed";
    EXPECT_EQ(value.GetText(), "Renamed");
    EXPECT_FALSE(value.SetText("Hidden"));
}

TEST(YValueList, MayHaveOneItemOrNone)
{
    // A single item has no range to divide by, and its position is 0.
    EXPECT_EQ(YValueList(0, YStringList{"Only"}).GetNormalized(), 0);

    YValueList empty(3, YStringList());
    EXPECT_FALSE(empty.Step(1));
    EXPECT_FALSE(empty.SetText(""));
    EXPECT_EQ(empty.GetIndex(), 0);
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_EQ(empty.GetTextFromNormalized(1), "");
}

} // namespace
