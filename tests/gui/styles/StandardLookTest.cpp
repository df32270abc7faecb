/*
 * Checks the standard style as a whole for completeness: its pictures, sizes, fonts, text contrast
 * and the images in the module's resources. Most tests walk an enumeration or the definition tree,
 * so a new enumerator without a matching entry in the style makes them fail. ShowsSomething serves
 * as the common test for a picture that is more than blank.
 */
#include "DefinitionTest.h"

#include <map>
#include <set>

namespace
{
using StandardLook = DefinitionTest;

bool ShowsSomething(const YBitmap& bitmap)
{
    // Eight pixels more than half opaque are enough, so tiny pictures pass while blank or nearly
    // transparent ones fail.
    return std::ranges::count_if(bitmap.GetPixels(), [](YColor pixel) { return pixel.alpha > 128; }) >= 8;
}

void CollectImageIds(const YXMLItem& element, std::set<std::string>& ids)
{
    for (const char* name : {"id", "iconon", "iconoff", "icongrayed"})
    {
        if (const YString* const id = element.FindAttribute(name))
            ids.insert(id->ToUtf8());
    }
    for (const YXMLItem& child : element.SubItems())
    {
        // The ids in these two branches are not to be taken for references to images, so the walk
        // leaves them out. The set drops repeated ids.
        if (!child.IsNamed("resources") && !child.IsNamed("fonts"))
            CollectImageIds(child, ids);
    }
}

/// The ratio of the two luminances, as accessibility guidelines define it.
double Contrast(YColor a, YColor b)
{
    const auto luminance = [](YColor color) {
        const auto linear = [](int channel) { return std::pow(channel / 255.0, 2.2); };
        // The 0.05 keeps black from dividing by zero. White against black gives 1.05 / 0.05 = 21,
        // and equal colours give 1.
        return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue) + 0.05;
    };
    // Taking the larger quotient makes the order of the two colours irrelevant.
    return std::max(luminance(a) / luminance(b), luminance(b) / luminance(a));
}

TEST_F(StandardLook, EveryPictureIsRealAndUnlikeTheOthers)
{
    std::vector<std::vector<YColor>> seen;
    const auto check = [&](const YBitmap& picture, int side, const YString& name) {
        SCOPED_TRACE(name.ToUtf8());
        EXPECT_EQ(picture.GetSize(), (YSize{side, side}));
        // The picture named "hollow" must be blank, and no other may be.
        EXPECT_EQ(ShowsSomething(picture), name != "hollow");
        // Counts before adding, or each picture would find itself. The list is shared by icons,
        // bitmaps and cursors, so a picture may not recur in another group either.
        EXPECT_EQ(std::ranges::count(seen, PixelsOf(picture)), 0);
        seen.push_back(PixelsOf(picture));
    };
    for (const YStdIcon icon : EnumValues<YStdIcon>())
        check(style.GetIcon(icon), 16, GetEnumName(icon));
    for (const YStdBitmap bitmap : EnumValues<YStdBitmap>())
        check(style.GetBitmap(bitmap), 32, GetEnumName(bitmap));
    for (const YStdCursor cursor : EnumValues<YStdCursor>())
        check(style.GetCursor(cursor).GetImage(), 32, GetEnumName(cursor));

    std::set<std::string> ids;
    CollectImageIds(Root(), ids);
    // Guards the loop below, which would pass without checking anything if the walk found no ids.
    EXPECT_GE(ids.size(), 20u);
    for (const std::string& id : ids)
        EXPECT_TRUE(ShowsSomething(YStyleSource(style.GetResources()).LoadImage(id.c_str()))) << id;
}

TEST_F(StandardLook, LeavesNothingToTheDefaults)
{
    for (const YStdMetric metric : EnumValues<YStdMetric>())
        EXPECT_GT(style.GetMetric(metric), 0) << GetEnumName(metric).ToUtf8();
    for (const YControlType type : EnumValues<YControlType>())
    {
        for (const char* sizes : {"defaultcontrolsizes", "minimalcontrolsizes"})
        {
            const YXMLItem& element = Root().GetRequiredSubItem(sizes);
            const bool isGiven =
                element.HasAttribute(GetEnumName(type) + "x") && element.HasAttribute(GetEnumName(type) + "y");
            // Works in both directions: types from Panel onwards need both sizes, and types before
            // it must have none. The order of the enumeration therefore matters when a type is
            // added.
            EXPECT_EQ(isGiven, type >= YControlType::Panel) << GetEnumName(type).ToUtf8();
        }
    }

    // Errors in the dials would go unreported.
    for (const YStyleRotaryElement* dial : {&style.GetElements().rotator, &style.GetElements().knob})
        EXPECT_FALSE(dial->image.GetNormal().images.empty() || dial->selector.GetNormal().images.empty());
    EXPECT_EQ(style.GetFont(YStdFont::Bold).GetDescriptor().name, "DejaVu Sans");
    // Different widths for the same word show that bold is not simply the normal font again.
    EXPECT_NE(style.GetFont(YStdFont::Bold).GetTextWidth("Depth"),
              style.GetFont(YStdFont::Normal).GetTextWidth("Depth"));
}

TEST_F(StandardLook, TextIsLegibleOnEveryBackground)
{
    auto& control = Place({10, 10, 109, 49});
    Show();
    for (const YControlType type : EnumValues<YControlType>())
    {
        // The type decides both the text colour and the background, so the layout has to be
        // updated before the pixel is read from the screen.
        control.SetControlType(type);
        window.UpdateLayout();
        const YColor background = PixelAt(control, {70, 20});
        // A ratio of 7 is the stricter level that the accessibility guidelines ask of normal text.
        EXPECT_GT(Contrast(control.GetColor(YStdColor::Text), background), 7.0) << GetEnumName(type).ToUtf8();
    }
}

TEST_F(StandardLook, TheLibraryCarriesItsOwnImages)
{
    // Ids are put together from a prefix and a name, such as "MultiBandMute0" or "Eqbandpass", and
    // must match the resources exactly. The points exist once without a number and once for each
    // band from 1 to 10.
    std::map<std::string, YSize> expected{{"logo", {32, 32}}, {"Eqeqpoint", {19, 19}}};
    for (const char* name : {"Mute0", "Mute1", "Solo0", "Solo1", "Bypass0", "Bypass1"})
        expected[std::string("MultiBand") + name] = {11, 11};
    for (const char* name : {"bandpass", "highpass", "highshelf", "lowpass", "lowshelf", "highslope", "lowslope",
                             "notch", "allpass", "peak"})
        expected[std::string("Eq") + name] = {26, 16};
    for (int band = 1; band <= 10; ++band)
        expected["Eqeqpoint" + std::to_string(band)] = {19, 19};

    for (const auto& [id, size] : expected)
    {
        YBitmap image;
        // Loads from the module's own resources and not through the style, so an image that only
        // the style has does not count.
        image.LoadFromResource(module.GetResources().Find(id.c_str()));
        EXPECT_EQ(image.GetSize(), size) << id;
        EXPECT_TRUE(ShowsSomething(image)) << id;
    }
}
} // namespace
