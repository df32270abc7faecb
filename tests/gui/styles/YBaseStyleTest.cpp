/*
 * Checks the values that the base style derives from its XML definition and the user's
 * configuration: colors, sizes, icons, fonts and frames. Most tests edit the definition, apply it
 * again and compare the result with numbers worked out by hand. Loading a configuration and
 * applying it are separate steps, and two tests stop after the first to see what has been stored
 * so far. The last test goes on to presets of the main colors and the windows they affect.
 */
#include "DefinitionTest.h"
#include "gui/styles/MainColorPresets.h"
#include "gui/window/control/YPanel.h"
#include "support/ExpectError.h"

namespace
{
using BaseStyle = DefinitionTest;

TEST_F(BaseStyle, ColorsFollowTheStateAndTheInversion)
{
    using enum YDrawState;
    Define(R"(<colors text="404040" shape="000000C8" highlight="0" light="0" dark="0" red="FF0000" green="0" blue="0"
                      disabledalpha="0.5" focusedalpha="2" highlightedalpha="0.5"/>)");
    auto& control = Place({0, 0, 9, 9});

    // Without a control, red is returned as defined, and even the disabled state leaves it alone.
    EXPECT_EQ(style.GetColor(YStdColor::Red, nullptr, Disabled), kRed);
    // Hex 40 is 64, and the alpha of 255 is halved to 127.5 and cut to 127.
    EXPECT_EQ(style.GetColor(YStdColor::Text, &control, Disabled), YColor::FromRGB(64, 64, 64, 127));
    // Highlighted without Enabled counts as disabled too, so both factors apply: 200 * 0.5 * 0.5 =
    // 50.
    EXPECT_EQ(style.GetColor(YStdColor::Shape, &control, Highlighted).alpha, 50);
    // Doubling 200 would give 400, so the alpha stops at 255.
    EXPECT_EQ(style.GetColor(YStdColor::Shape, &control, Enabled | Focused).alpha, 255);
    // For a control, red is mixed with a third of the text color: 64 / 3 + 170 = 191.
    EXPECT_EQ(style.GetColor(YStdColor::Red, &control, Enabled).red, 64 / 3 + 170);

    // The flag turns the text color over, 255 - 64 = 191, and red is then mixed with that. The
    // pressed look cancels the inversion again.
    control.styleFlag = true;
    EXPECT_EQ(style.GetColor(YStdColor::Text, &control, Enabled), YColor::FromRGB(191, 191, 191));
    EXPECT_EQ(style.GetColor(YStdColor::Red, &control, Enabled).red, 191 / 3 + 170);
    control.pressedLook = true;
    EXPECT_EQ(style.GetColor(YStdColor::Text, &control, Enabled), YColor::FromRGB(64, 64, 64));
}

TEST_F(BaseStyle, TheNearestAncestorThatSaysSoDecidesTheInversion)
{
    Define(
        R"(<contentrendering><window invert="1"/><panel invert="0"/><control invert="2" textshadowalpha="300"/></contentrendering>)");
    auto& inWindow = Place({0, 0, 9, 9});
    auto& inPanel = Place<YPanel>({20, 0, 59, 39}).AddChild<YControl>();
    Show();

    // An invert of 2 leaves the choice to the parents: the control in the window gets the window's
    // 1, the one in the panel the panel's 0.
    EXPECT_TRUE(inWindow.styleFlag);
    EXPECT_FALSE(inPanel.styleFlag);
    // The alpha is kept in one byte, so 300 becomes 300 - 256 = 44.
    EXPECT_EQ(style.GetTextShadowAlpha(inWindow), 44);
    EXPECT_EQ(style.GetTextShadowAlpha(window), 100);
}

TEST_F(BaseStyle, ScalesSomeSizesAndNotOthers)
{
    Define(R"(<minimalcontrolsizes y="30" listboxy="5" trackerx="90"/>)");
    Define(R"(<defaultcontrolsizes x="40" treecontrolx="7"/>)");
    Root().SetAttribute("xspaceinycontent", "5");
    Root().SetAttribute("yspaceinycontent", "5");
    Configure(R"(<c ResizeX="2" ResizeY="1.25"/>)");

    // Minimal sizes stay as written while default sizes grow: a width of 40 becomes 80 only in the
    // second table.
    EXPECT_EQ(tables.minimalSizes[YControlType::ListBox], (YSize{40, 5}));
    EXPECT_EQ(tables.defaultSizes[YControlType::ListBox], (YSize{80, 37}));
    EXPECT_EQ(tables.defaultSizes[YControlType::Window], YSize{});
    // A tracker's text grows with the scale, so its bar would shrink if its least width did not.
    EXPECT_EQ(tables.minimalSizes[YControlType::Tracker].width, 180);
    window.controlType = YControlType::TreeControl;
    // The tree control's own width of 7 scales to 14, which is below the minimal width, so 40 is
    // returned.
    EXPECT_EQ(style.GetDefaultSize(window), (YSize{40, 37}));
    window.controlType = static_cast<YControlType>(22);
    EXPECT_EQ(style.GetDefaultSize(window), YSize{});

    EXPECT_EQ(style.GetMetric(YStdMetric::XSpaceInYContent), 10);
    // Of two equal settings just the horizontal one is scaled; 5 * 1.25 would have given 6.
    EXPECT_EQ(style.GetMetric(YStdMetric::YSpaceInYContent), 5);
    // The fraction is cut towards zero: -12.5 becomes -12, not -13.
    EXPECT_EQ(style.ScaleY(-10), -12);
    EXPECT_EQ(style.GetIcon(YStdIcon::Ok).GetSize(), (YSize{32, 20}));
    Configure(R"(<c ResizeX="1.25" ResizeY="1.25"/>)");
    // With 1.25 in both directions the icon keeps its 16 by 16 pixels, although the same factor
    // made it 20 high beside a width factor of 2.
    EXPECT_EQ(style.GetIcon(YStdIcon::Ok).GetSize(), (YSize{16, 16}));
}

TEST_F(BaseStyle, InvertsIconsOnRequest)
{
    const YColor before = style.GetIcon(YStdIcon::Bullet1).GetColorAt(8, 8);
    // Any look at the icons has to wait for ApplyDefinition, and the color from before is held as
    // a copy to compare with.
    Root().SetAttribute("inverticons", "-1");
    style.ApplyDefinition();
    EXPECT_EQ(style.GetIcon(YStdIcon::Bullet1).GetColorAt(8, 8), before.Inverted());
}

TEST_F(BaseStyle, FontsFallBackFromFacesToResourcesAndOutliveThem)
{
    YXMLItem& fonts = Root().GetRequiredSubItem("fonts");
    // Without an entry of its own, large4 takes over large3. Neither face there can be found, one
    // having no name, so the font resource is used.
    fonts.RemoveNamedSubItems("large4");
    fonts.GetRequiredSubItem("large3") = Parse(
        R"(<large3 id="fontregular" height="20" spacebetweenchars="2"><face/><face name="No such face"/></large3>)");
    fonts.GetRequiredSubItem("large2").SetAttribute("height", "60");
    style.ApplyDefinition();

    const std::string saved = SavedDefinition();
    YMemoryStream stream(saved.data(), static_cast<std::int32_t>(saved.size()));
    // Loading replaces the resources that the fonts in use came from, so the second
    // ApplyDefinition runs with the old ones gone.
    style.LoadResources(stream);
    style.ApplyDefinition();
    // The heights of 20 and 60 do not change the widths. What remains is the spacing of 2 after
    // each of the two characters, which makes 4.
    EXPECT_EQ(style.GetFont(YStdFont::Large4).GetTextWidth("Wq"),
              style.GetFont(YStdFont::Large2).GetTextWidth("Wq") + 4);
}

TEST_F(BaseStyle, FramesSurroundTheClientAndTheCaption)
{
    Define(R"(<panel><image borderx="3" bordery="4" contentoffsetx="1"><normal/></image>
                <smallcaption captionheight="20" topborder="2"><normal/></smallcaption>
                <normalcaption captionheight="0"><normal/></normalcaption>
                <largecaption captionheight="0"><normal/></largecaption></panel>)");
    auto& panel = Place<YPanel>({0, 0, 99, 49});
    // The borders take 3 and 4 pixels on each side and the offset moves the content right by 1:
    // left 3 + 1 = 4, right 99 - 3 + 1 = 97.
    EXPECT_EQ(style.GetContentRects(panel).inner, (YRect{4, 4, 97, 45}));
    EXPECT_EQ(style.GetSizeForClient(panel, {10, 10}, true), (YSize{16, 18}));
    EXPECT_EQ(style.GetCaptionExtent(panel), (YSize{0, 8}));
    EXPECT_EQ(style.GetMinimalClientSize(panel), (YSize{6, 4}));

    panel.captionType = YCaptionType::Small;
    // The caption's 20 rows and its border of 2 replace the upper border of 4, so the content
    // starts at 22. A client height of 10 therefore needs 22 + 10 + 4 = 36.
    EXPECT_EQ(style.GetContentRects(panel).outer, (YRect{4, 22, 97, 45}));
    EXPECT_EQ(style.GetSizeForClient(panel, {10, 10}, true), (YSize{16, 36}));
    EXPECT_EQ(style.GetCaptionExtent(panel), (YSize{0, 20})) << "folded up to its bar, with no strip of its body";
    EXPECT_TRUE(style.IsInCaptionArea(panel, {0, 21}));
    EXPECT_FALSE(style.IsInCaptionArea(panel, {0, 22}));

    panel.metricBorders = true;
    EXPECT_EQ(style.GetSizeForClient(panel, {10, 10}, true), (YSize{22, 36}));

    Configure(R"(<c ResizeY="1.5"/>)");
    EXPECT_EQ(style.GetElements().panel.captions[0].height, 30);
    EXPECT_EQ(style.GetElements().panel.captions[0].imageHeight, 45);
}

TEST_F(BaseStyle, ConfiguredScalesAreMadeSafe)
{
    // Text that is no number counts as 1, and numbers are held between 0.8 and 2.
    const std::pair<const char*, double> cases[] = {{"1.25", 1.25}, {"junk", 1.0}, {"", 1.0},
                                                    {"nan", 1.0},   {"0", 0.8},    {"1e9", 2.0}};
    for (const auto& [text, expected] : cases)
    {
        YXMLItem item;
        item.SetAttribute("ResizeX", text);
        // The qualified call runs the base class's own loading and passes by any override in the
        // style's class.
        style.YBaseStyle::LoadConfiguration(item);
        EXPECT_EQ(Root().GetAttributeDouble("ResizeX"), expected) << text;
    }
}

TEST_F(BaseStyle, SavesNewColorsButTheScaleInUse)
{
    Root().RemoveAttribute("maincolor2");
    style.YBaseStyle::LoadConfiguration(Parse(R"(<c maincolor1="FF0000FF" ResizeX="1.25"/>)"));
    YXMLItem saved;
    style.SaveConfiguration(saved);

    EXPECT_EQ(saved.GetAttribute("maincolor0"), "5072877C");
    EXPECT_EQ(saved.GetAttribute("maincolor1"), "FF0000FF");
    EXPECT_EQ(saved.GetAttribute("maincolor2"), "81B7E7DC");
    // The new scale has not been applied yet, so the 1 still in use is saved, while the new color
    // is saved at once. The color removed from the definition comes back with its default.
    EXPECT_EQ(saved.GetAttribute("ResizeX"), "1");
    EXPECT_ERROR(YTexturedStyle().SaveConfiguration(saved), "Style resources have not been loaded.", General);
}

TEST_F(BaseStyle, AColorPresetRepaintsTheWindowsOfThisStyleOnly)
{
    const auto otherStyle = MakeStandardStyle();
    otherStyle->LoadDefinition(windows);
    YWindow other("other");
    other.SetStyle(otherStyle.get());
    Show(other);
    // Cleared by hand, so that the check below can tell whether the preset also reached the window
    // of the other style.
    other.minimalSizeDetected = false;
    auto& graph = Place({10, 10, 59, 59});
    Show();

    const YXMLItem preset = Parse(R"(<preset value1="FF0000FF" value3="00FF0080"/>)");
    LoadMainColorPreset(style, preset);
    EXPECT_GT(PixelAt(graph, {25, 25}).red, PixelAt(graph, {25, 25}).blue);
    EXPECT_FALSE(other.minimalSizeDetected);

    YXMLItem saved;
    SaveMainColorPreset(style, saved);
    EXPECT_EQ(saved.GetAttribute("value1"), "FF0000FF");
    // The preset has no value2, so the style keeps the color it had.
    EXPECT_EQ(saved.GetAttribute("value2"), "81B7E7DC");

    const YBitmap icon = MakeMainColorPresetIcon(style, preset);
    EXPECT_EQ(icon.GetSize(), (YSize{96, 24}));
    // The points fit four fields of 24 pixels, counted from value0: column 47 ends value1 and
    // column 95 ends value3. The missing value2 starts at 48 and is drawn black.
    EXPECT_EQ(icon.GetColorAt(47, 23), kRed);
    EXPECT_EQ(icon.GetColorAt(48, 0), kOpaqueBlack);
    EXPECT_EQ(icon.GetColorAt(95, 0), kGreen.WithAlpha(128));
}
} // namespace
