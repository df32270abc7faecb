/*
 * Checks how elements of a style definition are read from XML, adjusted, measured and drawn. Load
 * builds a single element and leaves the style's own definition alone, while Define and Configure
 * change the style and apply it, after which its tables, metrics and elements show the result.
 * Drawing is checked pixel by pixel on a black ground.
 */
#include "DefinitionTest.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"

namespace
{
using enum YDrawState;

class Elements : public DefinitionTest
{
protected:
    // The XML is parsed on its own, but pictures and main colours come from the style's resources,
    // so changes to those have to be made before the call.
    YStyleImageStates Load(std::string_view xml) { return {Parse(xml), YStyleSource(style.GetResources())}; }

    // The ground is opaque black, so a pixel left unpainted reads as black and a lower opacity
    // shows as a darker colour.
    static YBitmap Drawn(const YStyleImageStates& part, YSize size, YDrawState state = Enabled)
    {
        YBitmap picture = SolidPicture(size, kOpaqueBlack);
        YDrawerToYBitmap drawer(picture);
        part.Draw(drawer, picture.GetRect(), state);
        return picture;
    }
};

TEST_F(Elements, AMissingStateBorrowsALookButKeepsItsOwnOpacity)
{
    // Opacities are cut to eight bits: 256 becomes 0 and -1 becomes 255. There is no look for the
    // focused, clicked or disabled state alone.
    const YStyleImageStates part = Load(
        R"(<e normalalpha="256" HLalpha="-1" Focusedalpha="3" FocusedHLalpha="4" Clickedalpha="5" ClickedHLalpha="6" Disabledalpha="7">
                                             <normal width="1"/><hl width="2"/><focusedhl width="3"/><clickedhl width="4"/></e>)");
    // Clicked goes before focused, and a state without Enabled counts as disabled whatever else is
    // set: Clicked | Highlighted gives opacity 7. A state without a look of its own takes the
    // normal one, of width 1.
    const std::tuple<YDrawState, int, int> cases[] = {
        {Enabled, 1, 0},
        {Enabled | Highlighted, 2, 255},
        {Enabled | Focused, 1, 3},
        {Enabled | Focused | Highlighted, 3, 4},
        {Enabled | Clicked | Focused, 1, 5},
        {Enabled | Clicked | Highlighted, 4, 6},
        {Clicked | Highlighted, 1, 7},
    };
    for (const auto& [state, width, opacity] : cases)
    {
        EXPECT_EQ(part.GetSet(state).size.width, width) << static_cast<int>(state);
        EXPECT_EQ(part.GetOpacity(state), opacity) << static_cast<int>(state);
    }
}

TEST_F(Elements, AttributesAreHandedDownExceptTheGradient)
{
    const YStyleImageStates part = Load(R"(<e hcorner="6" fill="Pattern" alpha="300" Gradient="0" width="99">
                                             <normal vcorner="2"><image id="iconok" minw="20"/><image id="nothing" fill=""/></normal>
                                             <hl Gradient="0" minimalsizebycorners="1"><image id="iconok" minw="30"/><image id="iconok"/></hl></e>)");
    const YStyleImageSet& normal = part.GetNormal();
    // 300 keeps its low eight bits: 300 - 256 = 44.
    EXPECT_EQ(normal.alpha, 44);
    // The 0 given on the outer element does not reach the state, which keeps the default of 16.
    EXPECT_EQ(normal.gradient, 16);
    EXPECT_EQ(normal.size, (YSize{16, 16}));
    EXPECT_EQ(normal.images[0].minimalSize, (YSize{20, 5}));
    // The corners set the least size, two of them and one pixel between: 2 * 6 + 1 = 13 by 2 * 2 +
    // 1 = 5. The first image asks for a width of 20, which is more, and keeps it.
    EXPECT_EQ(normal.images[1].minimalSize, (YSize{13, 5}));
    EXPECT_EQ(normal.images[1].centerFill, YBitmapFill::Pattern);
    // An id that names no picture gives a bitmap of a single pixel instead of an error.
    EXPECT_EQ(PixelsOf(normal.images[1].bitmap), std::vector{YColor{}});
    EXPECT_EQ(normal.GetElementSize(), (YSize{1, 1}));
    // Only this state sets minimalsizebycorners, so only here do the images count. No vertical
    // corner is given, which leaves a height of 2 * 0 + 1 = 1.
    EXPECT_EQ(part.GetSet(Enabled | Highlighted).GetElementSize(), (YSize{30, 1}));
}

TEST_F(Elements, PicturesAndColorsAreAdjustedAndTinted)
{
    Root().SetAttribute("maincolor1", "FF0000FF");
    const auto middleOf = [&](const std::string& attributes) {
        return Load(R"(<e><normal><image id="checkoff" )" + attributes + "/></normal></e>")
            .GetNormal()
            .images[0]
            .bitmap.GetColorAt(7, 7);
    };
    // The pixel is white before any change, so each result below shows the effect of its
    // attributes alone.
    EXPECT_EQ(middleOf(""), kOpaqueWhite);
    EXPECT_EQ(middleOf(R"(changecontrast="0.5")"), YColor::FromRGB(190, 190, 190));
    EXPECT_EQ(middleOf(R"(changecolortomain1="255")"), YColor::FromRGB(254, 0, 0));
    EXPECT_EQ(middleOf(R"(changecolortomain1="255" colorizewithsaturation="0")"), YColor::FromRGB(254, 254, 254));
    EXPECT_EQ(middleOf(R"(changesaturation="255")"), kRed);
    // A plain colour is tinted like a picture, by an attribute handed down from the outer element,
    // and keeps its alpha of 0x80 = 128.
    EXPECT_EQ(Load(R"(<e changecolortomain1="255"><normal color="FFFFFF80"/></e>)").GetNormal().color,
              YColor::FromRGB(254, 0, 0, 128));

    // The picture is decoded once, and each state adjusts a copy of its own.
    const YStyleImageStates shared = Load(R"(<e><normal><image id="checkoff" changecolortomain1="255"/></normal>
                                                 <hl><image id="checkoff"/></hl></e>)");
    EXPECT_EQ(shared.GetNormal().images[0].bitmap.GetColorAt(7, 7), YColor::FromRGB(254, 0, 0));
    EXPECT_EQ(shared.GetSet(Enabled | Highlighted).images[0].bitmap.GetColorAt(7, 7), kOpaqueWhite);
}

TEST_F(Elements, DrawTheFirstPictureWithRoomThenTheFillThenTheOutline)
{
    const YStyleImageStates part =
        Load(R"(<e Disabledalpha="128"><normal color="FF0000" rectanglecolor="00FF00" rectangleborderx="8" Gradient="0">
                                             <image id="checkoff" minw="30"/></normal></e>)");
    const YBitmap narrow = Drawn(part, {29, 14});
    // At 29 wide the picture, which needs 30, is left out. The outline and the fill are inset by
    // 8, so pixel 5 stays black, 8 is outline and 9 is fill.
    EXPECT_EQ(narrow.GetColorAt(5, 7), kOpaqueBlack);
    EXPECT_NEAR(narrow.GetColorAt(8, 7).green, 255, 1);
    EXPECT_EQ(narrow.GetColorAt(9, 7), kRed);
    // Neither the fill, the outline nor the ground has any blue, so a high value proves that the
    // picture was drawn.
    EXPECT_GT(Drawn(part, {30, 14}).GetColorAt(5, 7).blue, 240);
    // An opacity of 128 lets about half of the red through: 255 * 128 / 256 is 127.
    EXPECT_NEAR(Drawn(part, {29, 14}, Disabled).GetColorAt(9, 7).red, 127, 1);

    const YBitmap shaded = Drawn(Load(R"(<e><normal color="C8C8C8"/></e>)"), {4, 200});
    EXPECT_NEAR(shaded.GetColorAt(0, 0).red, 200, 4);
    // With no gradient given, the default of 16 applies, and the colour has dropped to 200 - 16 =
    // 184 by the middle.
    EXPECT_NEAR(shaded.GetColorAt(0, 100).red, 184, 4);
}

TEST_F(Elements, SizesAreRaisedButTheKnobsAreSet)
{
    Define(R"(<button><image><normal width="50" height="2"/></image></button>)");
    // The width rises to 50, but the height of 2 is below the 22 already required and changes
    // nothing.
    EXPECT_EQ(tables.minimalSizes[YControlType::Button], (YSize{50, 22}));

    Define(R"(<knob baseangle="junk"><valuebutton><normal><image id="iconok"/></normal></valuebutton></knob>)");
    Configure(R"(<c ResizeX="1.25" ResizeY="1.25"/>)");
    // At 1.25 the height grows to 16 * 1.25 = 20, while the width stays at the picture's 16. An
    // unreadable base angle counts as 0.
    EXPECT_EQ(tables.minimalSizes[YControlType::Knob], (YSize{16, 20}));
    EXPECT_EQ(tables.defaultSizes[YControlType::Knob], (YSize{16, 20}));
    EXPECT_EQ(style.GetElements().knob.baseAngle, 0.0);
}

// A knob's dial and the marks of check boxes and radio buttons are drawn at their pictures' size: where the style's
// pictures are resampled, they are too, with their cuts and the room beside them, so that they grow as the text does.
TEST_F(Elements, DialsAndMarksAreScaledWithTheText)
{
    Define(R"(<knob><image borderx="24" contentoffsetx="22"><normal><image id="iconok" hcorner="3"/></normal></image>
                    <valuebutton><normal><image id="iconok"/></normal></valuebutton></knob>)");
    // These values are read before the first Configure, because the expected ones are multiples of
    // them.
    const int markRoom = style.GetMetric(YStdMetric::CheckBoxIconSize);
    const int itemMark = style.GetElements().controlCheckBoxIcons.iconOn.GetWidth();
    const int listRoom = style.GetMetric(YStdMetric::ListBoxItemCheckBoxSize);
    const int treeRoom = style.GetMetric(YStdMetric::TreeItemCheckBoxSize);
    struct Case
    {
        const char* configuration;
        YSize knob;   ///< minimal and default
        YSize dial;   ///< the picture
        int corner;   ///< of the dial's picture
        int border;   ///< beside the dial, across
        int offset;   ///< of the content, across
        int mark;     ///< the side of a check mark's picture
        int room;     ///< for the mark, across
        double items; ///< the scale of the marks of list and tree items, and of their room
    };
    // Lengths are cut to whole pixels: a corner of 3 at 1.5 is 4.5 and becomes 4. At 1.25 only the
    // knob's height changes, since the pictures are not resampled there. The last case has two
    // factors, and the lengths measured across follow ResizeX.
    const Case cases[] = {
        {R"(<c ResizeX="1" ResizeY="1"/>)", {16, 16}, {16, 16}, 3, 24, 22, 14, markRoom, 1.0},
        {R"(<c ResizeX="1.25" ResizeY="1.25"/>)", {16, 20}, {16, 16}, 3, 24, 22, 14, markRoom, 1.0},
        {R"(<c ResizeX="1.5" ResizeY="1.5"/>)", {24, 24}, {24, 24}, 4, 36, 33, 21, markRoom * 3 / 2, 1.5},
        {R"(<c ResizeX="2" ResizeY="1.5"/>)", {32, 24}, {32, 24}, 6, 48, 44, 28, markRoom * 2, 2.0},
    };
    for (const Case& expected : cases)
    {
        SCOPED_TRACE(expected.configuration);
        // Each configuration counts from the unscaled definition, not from the case before: 2
        // after 1.5 gives a dial 32 wide, not 48.
        Configure(expected.configuration);
        const YTexturedElements& elements = style.GetElements();
        EXPECT_EQ(tables.minimalSizes[YControlType::Knob], expected.knob);
        EXPECT_EQ(tables.defaultSizes[YControlType::Knob], expected.knob);
        const YStyleImage& dial = elements.knob.image.GetNormal().images.at(0);
        EXPECT_EQ(dial.bitmap.GetSize(), expected.dial);
        EXPECT_EQ(dial.corner.width, expected.corner);
        EXPECT_EQ(elements.knob.image.border.width, expected.border);
        EXPECT_EQ(elements.knob.image.contentOffset.x, expected.offset);
        for (const YStyleCheckElement* check : {&elements.checkBox, &elements.radioButton})
            EXPECT_EQ(check->on.GetNormal().images.at(0).bitmap.GetWidth(), expected.mark);
        EXPECT_EQ(style.GetMetric(YStdMetric::CheckBoxIconSize), expected.room);
        // The cast rounds down, so a length of 13 at 1.5 would give 19.
        const auto scaled = [&](int length) { return static_cast<int>(length * expected.items); };
        EXPECT_EQ(elements.controlCheckBoxIcons.iconOn.GetWidth(), scaled(itemMark));
        EXPECT_EQ(style.GetMetric(YStdMetric::ListBoxItemCheckBoxSize), scaled(listRoom));
        EXPECT_EQ(style.GetMetric(YStdMetric::TreeItemCheckBoxSize), scaled(treeRoom));
    }
}

TEST_F(Elements, DialsAndRadioButtonsAreOptional)
{
    // Removing an item only edits the definition; the Define below applies it, so the removals
    // have to come first.
    Root().RemoveNamedSubItems("knob");
    Root().RemoveNamedSubItems("radiobutton");
    Define(R"(<rotator selectorratio="0.1"><image><normal><image/></normal></image></rotator>)");

    const YTexturedElements& elements = style.GetElements();
    // The ratio of 0.1 is not taken over.
    EXPECT_EQ(elements.rotator.selectorRatio, 0.89);
    EXPECT_FALSE(elements.knob.image.GetNormal().images.empty());
    // Without an element of its own, the radio button shows the check box's pictures.
    EXPECT_EQ(PixelsOf(elements.radioButton.on.GetNormal().images[0].bitmap),
              PixelsOf(elements.checkBox.on.GetNormal().images[0].bitmap));
}
} // namespace
