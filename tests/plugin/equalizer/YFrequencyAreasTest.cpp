/*
 * Checks how a set of frequency areas travels through XML, first the attributes of the set itself,
 * then the areas in its child elements. Both tests store into an element and load from that same
 * element, so that writing and reading are held to each other as well as to fixed values.
 */
#include "plugin/equalizer/YFrequencyAreas.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FrequencyAreasStorage, WritesOnlyWhatDiffersFromTheDefaults)
{
    YFrequencyAreas areas;
    // A new set has this on, while the stored form takes off as its default, so only off leaves no
    // attribute.
    areas.maximizeRows = false;
    YXMLItem element("Areas");
    // Stands for an earlier write: storing a default has to remove the attribute, or 0.7 would be
    // read back instead of 0.5.
    element.SetAttribute("Alpha", "0.7");
    areas.Serialize(YXMLArchive::Storing(element));
    for (const char* name : {"RowHeight", "FromTop", "InvertRows", "MaximizeRows", "Alpha"})
        EXPECT_EQ(element.FindAttribute(name), nullptr) << name;

    YFrequencyAreas fresh;
    fresh.alpha = 0.25;
    fresh.rowHeight = 12;
    YXMLItem written("Areas");
    fresh.Serialize(YXMLArchive::Storing(written));
    EXPECT_EQ(written.GetAttribute("MaximizeRows"), "1");
    YFrequencyAreas read;
    read.Serialize(YXMLArchive::Loading(written));
    EXPECT_DOUBLE_EQ(read.alpha, 0.25);
    EXPECT_EQ(read.rowHeight, 12);
    EXPECT_TRUE(read.maximizeRows);

    // Attributes that are missing read as the defaults of the stored form, which for MaximizeRows is off.
    YXMLItem empty("Areas");
    // The set still holds 0.25, 12 and true from the load before, so loading has to reset what the
    // element lacks.
    read.Serialize(YXMLArchive::Loading(empty));
    EXPECT_FALSE(read.maximizeRows);
    EXPECT_DOUBLE_EQ(read.alpha, 0.5);
    EXPECT_EQ(read.rowHeight, 20);
}

TEST(FrequencyAreasStorage, ReadsAreasBackAndFillsInWhatTheyLack)
{
    YFrequencyAreas areas;
    areas.items.push_back({.name = "Low",
                           .minimum = std::log10(50.0),
                           .maximum = std::log10(400.0),
                           .color = YColor::FromRGB(10, 20, 30, 40),
                           .row = 2,
                           .height = 3,
                           .enabledState = 2});
    YXMLItem element("Areas");
    areas.Serialize(YXMLArchive::Storing(element));
    // Not an area: of the three children only two may be read.
    element.AddSubItem("Other");
    YXMLItem& bare = element.AddSubItem("item");
    bare.SetAttribute("Enabled", "6");

    YFrequencyAreas read;
    // Loading replaces the list; if it appended, this entry would make three.
    read.items.push_back({.name = "Replaced"});
    read.Serialize(YXMLArchive::Loading(element));
    ASSERT_EQ(read.items.size(), 2u);
    const YFrequencyArea& copy = read.items[0];
    EXPECT_EQ(copy.name, "Low");
    EXPECT_EQ(copy.row, 2);
    EXPECT_EQ(copy.height, 3);
    EXPECT_EQ(copy.enabledState, 2);
    EXPECT_EQ(copy.color, areas.items[0].color);
    EXPECT_NEAR(copy.minimum, std::log10(50.0), 1e-11);
    EXPECT_NEAR(copy.maximum, std::log10(400.0), 1e-11);

    // An element without attributes: the defaults, black, and empty "Min" and "Max" children.
    const YFrequencyArea& defaults = read.items[1];
    EXPECT_EQ(defaults.name, "Undefined");
    EXPECT_EQ(defaults.enabledState, 2);
    EXPECT_EQ(defaults.color, kOpaqueBlack);
    EXPECT_DOUBLE_EQ(defaults.minimum, 2.0);
    // Loading itself added this child to the element that it read.
    EXPECT_NE(bare.FindSubItem("Min"), nullptr);
}
