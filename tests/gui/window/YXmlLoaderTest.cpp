/*
 * Feeds small XML descriptions to the loader and checks the controls, layouts, attributes and
 * values that come out. `Parse` turns text into an item, `LoadAttributes` applies it to a window
 * or control and adds the children it describes, and `Find` looks those up by their id. Several
 * tests load more than one description into the same object, so what an earlier load left behind
 * is part of what the later checks see.
 */
#include "gui/window/loader/YXmlLoader.h"

#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "support/gui/window/WindowTest.h"
#include "values/numbers/YValueNumber.h"

namespace
{
using YXmlLoaderTest = WindowTest;

// The descriptions leave many attribute values unquoted and mix upper and lower case in tag names,
// and the loader has to take both.
YXMLItem Parse(std::string_view text)
{
    YMemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
    YXMLItem item;
    item.LoadFromStream(stream);
    return item;
}

TEST_F(YXmlLoaderTest, PutsControlsIntoTheNewestLayout)
{
    // Registered as "gap" and used below as GAP, so the look-up ignores case.
    YControl::YXmlLoader::AddCreator<YSpacer>("gap", YSize{3, 4});
    window.LoadAttributes(Parse(R"(<window><control id=free/><controls><control/></controls>
        <TOP layoutspace=2><GAP id=a space=5/><vertical><control id=b><control id=inner/></control></vertical>
        <control id=c/><control id=client clientlayout=1/></TOP></window>)"));

    ASSERT_EQ(window.GetLayouts().GetCount(), 2);
    // The five are free, a, b, c and client. The control called inner belongs to b, and the one
    // inside the controls tag adds none.
    EXPECT_EQ(window.GetChildren().GetCount(), 5);
    EXPECT_EQ(Find(window, "free").ownerLayout, nullptr);
    EXPECT_EQ(Find<YSpacer>(window, "a").ownerLayout->GetSpacing(), 6);
    EXPECT_EQ(Find(window, "a").layoutData, 5);
    EXPECT_EQ(Find(window, "inner").GetParent(), &Find(window, "b"));
    // In the text c follows the end of the vertical tag, yet it joins b: closing a layout does not
    // make the outer one current again. The client control is in neither place of this list.
    EXPECT_THAT(window.GetLastLayout()->GetControls(), testing::ElementsAre(&Find(window, "b"), &Find(window, "c")));
    EXPECT_EQ(window.GetClientControl(), &Find(window, "client"));
}

TEST_F(YXmlLoaderTest, ReadsTheAttributesThatEveryControlHas)
{
    YControl& control = window.AddChild<YControl>();
    const YString automaticName = control.name;
    control.standardCaptionButtons = YStandardButtons::Close;
    control.LoadAttributes(Parse("<control/>"));
    EXPECT_EQ(control.name, automaticName);
    // A missing showhelp counts as yes, and Help is added to the buttons already there.
    EXPECT_EQ(control.standardCaptionButtons, YStandardButtons::Close | YStandardButtons::Help);

    control.standardCaptionButtons = YStandardButtons::Close;
    control.LoadAttributes(Parse(R"(<control id=7 showhelp=0 captiontype=small caption=Gain posx="-12ab" sizex=0x10
        sizey=20 tabstop=2 plastic=3 controltype=KNOB font=bold layoutplacement="right,bottom" layoutratiox=0
        clientlayout=1/>)"));
    EXPECT_EQ(control.name, "7");
    EXPECT_EQ(control.standardCaptionButtons, YStandardButtons::Close);
    EXPECT_EQ(control.caption, "Gain");
    EXPECT_EQ(control.captionType, YCaptionType::Small);
    // A number is read up to the first character that does not fit, so "-12ab" gives -12, and 0x10
    // gives 0 for the width below.
    EXPECT_EQ(control.position.x, -12);
    EXPECT_EQ(control.size, (YSize{0, 20}));
    // A flag is not true for every number but zero: 2 reads as false here, while 3 reads as true
    // for plastic and, further down, for tabstop.
    EXPECT_FALSE(control.tabStop);
    EXPECT_TRUE(control.plastic);
    EXPECT_EQ(control.controlType, YControlType::Knob);
    EXPECT_EQ(control.font, YStdFont::Bold);
    EXPECT_EQ(control.placement, YAlignment::Right | YAlignment::Bottom);
    // Only the ratio across was given, and the other one stays at 100.
    EXPECT_EQ(control.layoutRatio, (YPoint{0, 100}));
    EXPECT_EQ(window.GetClientControl(), &control);

    control.LoadAttributes(Parse("<control controltype=slider tabstop=3/>"));
    // The name slider gives Empty, and the Knob of the load before does not stay.
    EXPECT_EQ(control.controlType, YControlType::Empty);
    EXPECT_TRUE(control.tabStop);

    // The root of a description has no parent to be the client of.
    window.LoadAttributes(Parse("<window clientlayout=1/>"));
    EXPECT_EQ(window.GetClientControl(), &control);

    EXPECT_THROW(control.LoadAttributes(Parse("<control layoutplacement=middle help=late><control/></control>")),
                 YException);
    // The bad placement stops the load before the help text and the child are taken.
    EXPECT_TRUE(control.help.IsEmpty());
    EXPECT_TRUE(control.GetChildren().IsEmpty());
}

TEST_F(YXmlLoaderTest, ReadsTheAttributesOfLayouts)
{
    window.LoadAttributes(Parse("<w><grid columns=4><control/><control hspan=3/><control id=next/></grid></w>"));
    // The first control and the one spanning three columns fill the four columns of row 0, so the
    // next one starts row 1 at column 0.
    EXPECT_EQ(dynamic_cast<YLayoutGrid&>(*window.GetLastLayout()).GetCell(1, 0), &Find(window, "next"));

    window.LoadAttributes(
        Parse("<w><corner><control id=edge target=TOP space=7/></corner><occupyborder x1=4 y1=2 x2=6/></w>"));
    EXPECT_EQ(Find(window, "edge").layoutData, 7);
    // The right edge is 99 - 6 = 93. No y2 was given, so the bottom takes y1 as well: 99 - 2 = 97.
    EXPECT_EQ(window.GetLastLayout()->Place({0, 0, 99, 99}), (YRect{4, 2, 93, 97}));
}

TEST_F(YXmlLoaderTest, RefusesChildrenThatHaveNoPlace)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<w><corner><control/></corner></w>", "Could not find required attribute (target)."},
        {"<w><corner><control target=middle/></corner></w>", "Invalid target for corner layout."},
        {"<w><occupyborder><control/></occupyborder></w>",
         "Service \"add control to occupy-space layout\" is not implemented."},
    };
    for (const auto& [description, message] : cases)
        EXPECT_THAT([&] { window.LoadAttributes(Parse(description)); },
                    testing::ThrowsMessage<YException>(testing::StrEq(message)));
    // Each refused control had already become a child of the window when its layout turned it
    // down, so three cases leave three children.
    EXPECT_EQ(window.GetChildren().GetCount(), 3);
}

TEST_F(YXmlLoaderTest, CreatesValuesWithTheStartSettingsOfTheirType)
{
    const auto create = [](const std::string& attributes) {
        return YControl::YXmlLoader::CreateValue(Parse("<value " + attributes + "/>"));
    };
    // Each row lists value, minimum, maximum, step and page. Where the step follows the range it
    // is often a thousandth, and the page a hundredth: 19,980 / 1,000 = 19.98 for frequencylinear.
    // The range of frequencylog is in powers of ten, from log10(20) = 1.30103 to log10(20,000) =
    // 4.30103, so its start value 2 means 100.
    const std::pair<const char*, std::array<double, 5>> cases[] = {
        {"DOUBLE value=50", {50, 0, 100, 0.1, 1}},
        {"stepdouble", {0, 0, 100, 0.1, 1}},
        {"percents", {0, 0, 1, 0.001, 0.01}},
        {"signalgeneratorshape", {5, 0, 15, 0.015, 0.15}},
        {"frequency", {1000, 20, 20000, 1, 100}},
        {"frequencylog", {2, 1.30103, 4.30103, 0.003, 0.03}},
        {"frequencylinear", {1000, 20, 20000, 19.98, 199.8}},
        {"volume", {1, 0, 1, 0.0004, 0.1}},
        {"panorama", {0, -1, 1, 0.01, 0.1}},
        {"pitch", {1, 0.25, 4, 0.0375, 0.375}},
        {"timems", {1, 0, 1, 0.001, 0.01}},
    };
    for (const auto& [type, expected] : cases)
    {
        // A case may carry more attributes behind its type: "DOUBLE value=50" becomes type=DOUBLE
        // value=50.
        const auto value = create(std::string("type=") + type);
        const auto& n = dynamic_cast<YValueNumber<double>&>(*value);
        EXPECT_THAT((std::array{n.GetValue(), n.GetMin(), n.GetMax(), n.GetStep(), n.GetPage()}),
                    testing::Pointwise(testing::DoubleNear(1e-6), expected))
            << type;
    }

    EXPECT_EQ(create("type=stdfont default=bold")->GetText(), "bold");
    // This type name gives null, whereas a value without any type throws.
    EXPECT_EQ(create("type=integer"), nullptr);
    EXPECT_THROW(create("id=untyped"), YException);
}
} // namespace
