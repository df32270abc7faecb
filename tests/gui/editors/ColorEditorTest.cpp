/*
 * Tests the colour editor, its field of plane and slider, and the button that opens the editor as
 * a modal window. The editor keeps one colour in step across trackers, hex text, field and
 * palette. The field also holds hue, saturation and value of its own, because a grey or black
 * colour cannot supply all three. Setting a colour from code raises no onChange, whereas user
 * actions do, and the tests count these notifications. The last tests queue the dialog's user
 * before clicking the button that opens it.
 */
#include "data/streams/YMemoryStream.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/buttons/YColorButton.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/values/YTracker.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/color/YColorEditorField.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/loader/YXmlLoader.h"
#include "gui/window/system/YPopupService.h"
#include "support/gui/styles/StyledTest.h"

namespace
{
constexpr YColor kOrange = YColor::FromRGB(255, 128, 0);

YXMLItem ParseXml(std::string_view text)
{
    // The length is passed along with the pointer, so the text need not end in a null character.
    YMemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
    YXMLItem item;
    item.LoadFromStream(stream);
    return item;
}

class ColorEditorTest : public StyledTest
{
protected:
    ColorEditorTest()
    {
        InstallEditors(windows.popups);
        window.autoDetectMinimalSize = true;
        window.SetClientControl(&editor);
        editor.onChange.Connect(&window, [this] { ++changes; });
    }

    YHSV ShownHSV() const { return editor.GetField().GetHSV(); }

    int TrackerValue(const char* name) const
    {
        // Adds 0.5 before the cast cuts off the fraction. A stored 128 / 255 may come back as
        // 127.999..., which would otherwise become 127.
        return static_cast<int>(Find<YTracker>(editor, name).GetValueObject()->GetNormalized() * 255.0 + 0.5);
    }

    /// What the style made of one of the editor's caption buttons.
    YControl& CaptionButton(const char* name)
    {
        for (const YCaptionButton& button : editor.GetCaptionButtons())
        {
            if (button.name == name)
                return *style.GetCaptionButtonControl(button);
        }
        // A misspelt name ends the test with that name in the message.
        throw std::invalid_argument(name);
    }

    YColorEditorField& Field() const { return editor.GetField(); }
    YEdit& Hex() const { return Find<YEdit>(editor, "hex"); }

    YColorEditor& editor = window.AddChild<YColorEditor>("color");
    int changes = 0;
};

TEST_F(ColorEditorTest, StartsWhiteWithTheHueOnTheSlider)
{
    for (const char* name : {"Red", "Green", "Blue", "Alpha", "Hue", "Saturation", "Value"})
        EXPECT_EQ(TrackerValue(name), 255) << name;
    EXPECT_EQ(editor.GetColor(), kOpaqueWhite);
    // White would convert to saturation 0 and value 255. Until a colour is set, the field has a
    // starting point of its own instead.
    EXPECT_EQ(ShownHSV(), (YHSV{0, 128, 128}));
    EXPECT_EQ(Field().GetSliderChannel(), YColorEditorField::Channel::Hue);
    EXPECT_TRUE(Find<YCheckBox>(editor, "labelHue").IsChecked());
}

TEST_F(ColorEditorTest, ConvertsToHueSaturationAndValueAndKeepsWhatAColourDoesNotSay)
{
    // Hue runs from 0 to 255 around the circle, with fractions cut off: green at 120 degrees is
    // 120 / 360 * 255 = 85, and yellow at 60 degrees is 42.5, which becomes 42. The grey after
    // blue keeps hue 170 but has saturation 0. The black after yellow keeps both hue 42 and
    // saturation 255, and only its value drops to 0.
    struct Case
    {
        YColor color;
        YHSV expected;
    };
    // Each step starts from the one before, so that greys and black show what they keep.
    const Case cases[] = {
        {YColor::FromRGB(255, 0, 0), {0, 255, 255}},     {YColor::FromRGB(0, 255, 0), {85, 255, 255}},
        {YColor::FromRGB(0, 0, 255), {170, 255, 255}},   {YColor::FromRGB(128, 128, 128), {170, 0, 128}},
        {YColor::FromRGB(255, 255, 0), {42, 255, 255}}, // red wins the tie with green
        {YColor::FromRGB(0, 0, 0), {42, 255, 0}},        {YColor::FromRGB(255, 0, 128), {235, 255, 255}},
        {YColor::FromRGB(0, 255, 255), {127, 255, 255}},
    };
    for (const Case& c : cases)
    {
        editor.SetColor(c.color);
        EXPECT_EQ(ShownHSV(), c.expected) << ColorToHexText(c.color).ToUtf8();
        EXPECT_EQ(TrackerValue("Hue"), c.expected.hue);
        EXPECT_EQ(TrackerValue("Saturation"), c.expected.saturation);
        EXPECT_EQ(TrackerValue("Value"), c.expected.value);
        EXPECT_EQ(Hex().GetText(), ColorToHexText(c.color));
    }
    // Colours set from code are not reported, or an owner that sets one in its own handler would
    // be called again.
    EXPECT_EQ(changes, 0);
}

TEST_F(ColorEditorTest, EditsABoundColourAndReturnsToItsOwn)
{
    YColor outside = YColor::FromRGB(1, 2, 3, 4);
    // Passing a pointer binds the editor to a variable outside, which later colours are written
    // to.
    editor.SetColor(&outside);
    EXPECT_EQ(editor.GetColor(), outside);
    editor.SetColor(kOrange);
    EXPECT_EQ(outside, kOrange);

    // Empty braces select the overload that takes a pointer, with null, and so end the binding.
    // The black that follows must not reach the variable.
    editor.SetColor({});
    editor.SetColor(kOpaqueBlack);
    EXPECT_EQ(outside, kOrange);
}

TEST_F(ColorEditorTest, TakesTypedTextOnEnterByTheReadingRuleOfEveryLength)
{
    struct Case
    {
        const char* typed;
        YColor expected;
    };
    // Short text is read as a number from the right, so "ff" is blue 255, and reading stops at the
    // first character that is no hex digit, so "30zz" is 0x30. A minus wraps the number around:
    // -0xFFFFFF ends in 000001, which gives blue 1, and -0xFFFFFFF is 0xF0000001 in 32 bits, which
    // gives red 240 and alpha 1. Without alpha digits the colour is opaque.
    const Case cases[] = {
        {"80FF0040", YColor::FromRGB(128, 255, 0, 64)},
        {"80ff00", YColor::FromRGB(128, 255, 0)},
        {"-ffffff", YColor::FromRGB(0, 0, 1)},       // seven characters: the six-digit rule
        {"-fffffff", YColor::FromRGB(240, 0, 0, 1)}, // eight with the sign: RRGGBBAA
        {"ff", YColor::FromRGB(0, 0, 255)},
        {"30zz", YColor::FromRGB(0, 0, 0x30)},
        {"", kOpaqueBlack},
    };
    Show();
    for (const Case& c : cases)
    {
        // The field still shows the colour before, so it is emptied first; the click then gives it
        // the keyboard.
        Hex().SetText({});
        Click(Hex());
        Type(c.typed);
        // Read just before Enter, so that only the commit is counted, not the typing.
        const int before = changes;
        PressKey(YKey::Enter);
        EXPECT_EQ(editor.GetColor(), c.expected) << c.typed;
        EXPECT_EQ(Hex().GetText(), ColorToHexText(c.expected)) << c.typed;
        EXPECT_EQ(changes, before + 1);
    }
}

TEST_F(ColorEditorTest, FollowsItsTrackersPaletteAndModeChoice)
{
    Show();
    // Palette buttons are reached by their position among the children, so a child inserted before
    // them would shift this index.
    Click(*dynamic_cast<YColorButton*>(editor.GetChildren()[4]));
    EXPECT_EQ(editor.GetColor(), YColor::FromRGB(0, 255, 255));
    EXPECT_EQ(ShownHSV(), (YHSV{127, 255, 255}));
    EXPECT_EQ(changes, 1);

    auto& red = Find<YTracker>(editor, "Red");
    // Sets the value directly, so the change event has to be posted by hand. Raising red to 255
    // turns the cyan from the palette into white.
    red.GetValueObject()->SetNormalized(1.0);
    red.PostChangeEvent();
    screen.Settle();
    EXPECT_EQ(editor.GetColor(), kOpaqueWhite);

    auto& value = Find<YTracker>(editor, "Value");
    value.GetValueObject()->SetNormalized(0.0);
    value.PostChangeEvent();
    screen.Settle();
    EXPECT_EQ(editor.GetColor(), kOpaqueBlack);
    EXPECT_EQ(changes, 3);

    // Only changes which channel the slider shows. The colour stays, so the count remains at the
    // three edits above.
    Click(Find<YCheckBox>(editor, "labelSaturation"));
    EXPECT_FALSE(Find<YCheckBox>(editor, "labelHue").IsChecked());
    EXPECT_EQ(Field().GetSliderChannel(), YColorEditorField::Channel::Saturation);
    EXPECT_EQ(changes, 3);
}

TEST_F(ColorEditorTest, TheFieldTakesPressesAndDragsOnItsPlaneAndSlider)
{
    Show();
    Press(Field(), YPoint{300, 0});
    EXPECT_EQ(ShownHSV().hue, 255);
    // Runs past the bottom of the field, where the hue stops at 0 while the button is still held.
    MoveBy({0, 300});
    EXPECT_EQ(ShownHSV().hue, 0);
    Release();
    Press(Field(), YPoint{264, 10}); // left of the slider's picture, still in its zone
    EXPECT_EQ(ShownHSV().hue, 245);
    Release();

    Click(Find<YCheckBox>(editor, "labelValue"));
    // With value on the slider, the plane has hue across and saturation upwards. The drag ends at
    // x -5, held at hue 0, and y 128, which gives saturation 255 - 128 = 127.
    Drag(Field(), {10, 10}, {-15, 118});
    EXPECT_EQ(ShownHSV().hue, 0);
    EXPECT_EQ(ShownHSV().saturation, 127);
    EXPECT_EQ(editor.GetColor(), HSVToBGR(ShownHSV()));
    EXPECT_GE(changes, 4);

    // A drag to a grey keeps the field's hue, though the colour has none.
    Click(Find<YCheckBox>(editor, "labelHue"));
    // Sets the hue on the slider and then drags into the plane with the button still down. At x 0
    // the colour is a grey without a hue, so going back to x 200 can only restore the old one if
    // the field remembered it.
    Press(Field(), YPoint{300, 100});
    const int hue = ShownHSV().hue;
    MoveBy({-300, 0});
    EXPECT_EQ(ShownHSV().saturation, 0);
    MoveBy({200, 0});
    Release();
    EXPECT_EQ(ShownHSV().hue, hue);
    EXPECT_EQ(TrackerValue("Hue"), hue);
}

class ScaledColorFieldTest : public StyledTest
{
protected:
    ScaledColorFieldTest() : StyledTest(1.5) {}
};

// A scaled style stretches the plane and the slider, and the pointer picks the step of a channel that it is over.
TEST_F(ScaledColorFieldTest, TheFieldGrowsWithTheStyleAndThePointerPicksTheStepUnderIt)
{
    auto& field = window.AddChild<YColorEditorField>("field");
    window.autoDetectMinimalSize = true;
    window.SetClientControl(&field);
    Show();
    // At scale 1 the field is 312 x 256; times 1.5 this makes 468 x 384.
    EXPECT_EQ(field.GetContentSize(), (YSize{468, 384}));
    struct Case
    {
        YPoint at;
        YHSV picked;
    };
    // On the plane 384 pixels share 256 steps, so 383 / 1.5 is step 255 and 192 / 1.5 is step 128.
    // Vertical channels count from the bottom, hence the value 255 - 128 = 127 in the middle. Each
    // press continues from the one before: the slider rows change only the hue and keep 128 and
    // 127.
    const Case cases[] = {
        {{383, 0}, {0, 255, 255}},   // the plane's top right
        {{0, 383}, {0, 0, 0}},       // its bottom left
        {{192, 192}, {0, 128, 127}}, // its middle
        {{420, 0}, {255, 128, 127}}, // the slider's top, with the plane's point kept
        {{410, 383}, {0, 128, 127}}, // its bottom, just left of the picture
    };
    for (const Case& each : cases)
    {
        Press(field, each.at);
        Release();
        EXPECT_EQ(field.GetHSV(), each.picked) << each.at.x << ", " << each.at.y;
    }
}

TEST_F(ColorEditorTest, TheFieldRendersItsPlaneSliderAndMarker)
{
    editor.SetColor(YColor::FromRGB(255, 0, 0));
    // The bottom of the slider is hue 0, red. On the plane saturation grows to the right and value
    // upwards, so the top left is white and the bottom row black.
    EXPECT_EQ(Field().GetSlider().GetColorAt(0, 255), YColor::FromRGB(255, 0, 0));
    EXPECT_EQ(Field().GetPlane().GetColorAt(255, 0), YColor::FromRGB(255, 0, 0));
    EXPECT_EQ(Field().GetPlane().GetColorAt(0, 0), kOpaqueWhite);
    EXPECT_EQ(Field().GetPlane().GetColorAt(100, 255), kOpaqueBlack);

    Show();
    // The marker sits on pure red, whose luminance is below the middle.
    EXPECT_GT(PixelAt(Field(), {255 - 4, 0}).blue, 250);
    editor.SetColor(YColor::FromRGB(255, 255, 255));
    Show();
    // White moves the marker to the top left corner. A pixel of it with hardly any red has to be
    // dark, as a light marker would vanish there.
    EXPECT_LT(PixelAt(Field(), {4, 0}).red, 5);
}

TEST_F(ColorEditorTest, CopiesAndPastesThroughTheClipboard)
{
    Show();
    // Four different components, so a swapped order would show in the text, which reads red,
    // green, blue, alpha.
    editor.SetColor(YColor::FromRGB(0x30, 0x20, 0x10, 0x80));
    Click(CaptionButton("copy"));
    YXMLItem copied;
    YClipboard::GetXML(YClipboard::RegisterFormat("QuillfernColor"), copied);
    EXPECT_EQ(copied.GetName(), "YColor");
    EXPECT_EQ(copied.GetText(), "30201080");
    // Neither setting the colour nor copying it is an edit; the paste below counts as one.
    EXPECT_EQ(changes, 0);

    editor.SetColor(kOrange);
    Click(CaptionButton("paste"));
    EXPECT_EQ(editor.GetColor(), YColor::FromRGB(0x30, 0x20, 0x10, 0x80));
    EXPECT_EQ(changes, 1);

    // Text of another format leaves the colour as it is.
    YClipboard::SetText("FF0000FF");
    editor.PasteColor();
    EXPECT_EQ(editor.GetColor(), YColor::FromRGB(0x30, 0x20, 0x10, 0x80));
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorEditorTest, KeepsTheColourInItsStateAndPresets)
{
    editor.SetColor(kOrange);
    YXMLItem state("state");
    editor.SaveState(state);
    EXPECT_EQ(state.GetAttribute("color"), "FF8000FF");

    editor.SetColor(kOpaqueBlack);
    // With this off, loading the state leaves the colour alone. The same state is loaded again
    // with it on, to show that the flag made the difference.
    editor.saveSubControlState = false;
    editor.LoadState(state);
    EXPECT_EQ(editor.GetColor(), kOpaqueBlack);
    editor.saveSubControlState = true;
    editor.LoadState(state);
    EXPECT_EQ(editor.GetColor(), kOrange);

    YXMLItem preset("preset");
    // A preset keeps its colour under "value", while the saved state uses "color".
    preset.SetAttribute("value", "00FF0080");
    EXPECT_TRUE(editor.GetPresets().LoadPreset(preset));
    EXPECT_EQ(editor.GetColor(), YColor::FromRGB(0, 255, 0, 128));
}

TEST_F(ColorEditorTest, RandomTakesAStoredColourAndStepsAfterTheClipboardButtons)
{
    std::vector<YString> names;
    for (const YCaptionButton& button : editor.GetCaptionButtons())
        names.push_back(button.name);
    EXPECT_EQ(names, (std::vector<YString>{"copy", "paste", "Random", "presetbutton", "presetprevious", "presetnext"}));

    const YColor stored[] = {kOrange, YColor::FromRGB(0, 64, 255, 128)};
    for (const YColor color : stored)
    {
        editor.SetColor(color);
        ASSERT_TRUE(editor.GetPresets().AddPreset({}));
    }
    // Black is not among the stored colours, so a button that did nothing would fail the check.
    editor.SetColor(kOpaqueBlack);
    Show();
    // Discards what was counted while the presets were filled, so that only the click remains.
    changes = 0;
    Click(CaptionButton("Random"));
    EXPECT_THAT(editor.GetColor(), testing::AnyOfArray(stored));
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorEditorTest, TheLoaderBuildsOneWithItsColour)
{
    window.LoadAttributes(ParseXml("<window><coloreditor color=\"ff800080\"/></window>"));
    // The fixture's own editor is already a child of this window, so the loaded one is the last.
    auto& loaded = dynamic_cast<YColorEditor&>(*window.GetChildren().Last());
    EXPECT_EQ(loaded.GetColor(), kOrange.WithAlpha(128));
}

/// The "Select a color" window behind every colour select button.
class ColorSelectTest : public StyledTest
{
protected:
    ColorSelectTest()
    {
        InstallEditors(windows.popups);
        button.onChange.Connect(&window, [this] { ++changes; });
    }

    // Usable only while the dialog is waiting. If another window is active, the cast to a
    // reference throws.
    YColorEditor& Dialog() const { return dynamic_cast<YColorEditor&>(ActiveWindow()); }

    YColorSelectButton& button = Place<YColorSelectButton>({10, 10, 59, 39}, "background", kOrange);
    int changes = 0;
};

TEST_F(ColorSelectTest, OkTakesTheColourThatTheButtonPreviewed)
{
    Show();
    WhenWaiting([this] {
        EXPECT_EQ(Dialog().GetCaptionText(), "Select a color");
        EXPECT_EQ(Dialog().GetColor(), kOrange);
        Click(*dynamic_cast<YColorButton*>(Dialog().GetChildren()[1]));
        // The button's colour has already changed while the dialog is open, before Ok is clicked.
        EXPECT_EQ(button.GetBoundColor(), YColor::FromRGB(255, 0, 0));
        Click(Find(Dialog(), "buttonok"));
    });
    Click(button);
    EXPECT_EQ(button.GetBoundColor(), YColor::FromRGB(255, 0, 0));
    // One notification comes from the preview and one from Ok.
    EXPECT_EQ(changes, 2);
}

TEST_F(ColorSelectTest, CancelRestoresTheColourAndStillTellsTheOwner)
{
    Show();
    WhenWaiting([this] {
        Click(*dynamic_cast<YColorButton*>(Dialog().GetChildren()[5]));
        Click(Find(Dialog(), "buttoncancel"));
    });
    Click(button);
    EXPECT_EQ(button.GetBoundColor(), kOrange);
    // The preview counts once, and putting the old colour back counts again, so that an owner
    // which followed the preview learns that it was undone.
    EXPECT_EQ(changes, 2);
}
} // namespace
