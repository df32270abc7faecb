/*
 * Clicks the caption buttons that offer presets and checks what follows in the settings value, the
 * store file and the preset window. The fixture adds the buttons to the inherited window and finds
 * their controls by name. Answers to menus and prompts are queued before the click that raises
 * them, because the click returns only when the modal window has closed. Where a test both writes
 * a store and places the buttons, the store comes first, so that the buttons start out with its
 * presets.
 */
#include "PresetWindowTest.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"

namespace
{
class PresetButtonsTest : public PresetWindowTest
{
protected:
    // Matches the description's name, then asks the window's style for the control that stands for
    // it. An unknown name throws, so a misspelt one ends the test with a message that quotes it.
    YControl& ShownButton(const YString& name)
    {
        for (YCaptionButton& button : window.GetCaptionButtons())
        {
            if (button.name == name)
                return *window.GetStyle().GetCaptionButtonControl(button);
        }
        throw std::logic_error("no caption button " + name.ToUtf8());
    }

    // A trailing bar marks a button whose separated flag is set, so that one comparison covers
    // names, order and grouping.
    std::vector<YString> CaptionButtonNames()
    {
        std::vector<YString> names;
        for (const YCaptionButton& button : window.GetCaptionButtons())
            names.push_back(button.name + (button.separated ? "|" : ""));
        return names;
    }

    // The full form adds the previous and next buttons; the menu form makes the main button open a
    // menu where it would otherwise open the window. The layout is updated before returning
    // because the tests click the controls and compare their positions.
    void PlaceButtons(bool fullForm, bool menuForm)
    {
        ui.CreateRandomButton(window);
        ui.CreatePresetsButton(window, fullForm, menuForm);
        window.UpdateLayout();
        screen.Settle();
    }

    /// Counts the rows of the next menu and chooses one, or closes it with Escape for a negative row.
    void WillChoose(int row)
    {
        // The row is captured by value, since the lambda runs only when the menu waits for input,
        // after this call has returned.
        WhenWaiting([this, row] {
            auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
            // Counted before the choice, which closes the menu.
            menuRows.push_back(menu.GetCount());
            if (row < 0)
                PressKey(YKey::Escape);
            else
                Click(menu, Middle(menu.GetItemRect(row)));
        });
    }

    std::vector<int> menuRows; ///< how many rows each menu had
};

// Preset indices run through the folder too: One is 0, Two 1, Three 2 and In 3. "In" has no value,
// so loading it sets 0. The escaped ampersand must come back as a plain one in outlines.
constexpr const char* kThree = R"(<preset name="One" value="1"/><preset name="Two" value="2"/>)"
                               R"(<preset name="Three &amp; more" value="3"/><Directory Name="F"><preset name="In"/>)"
                               R"(</Directory>)";
} // namespace

TEST_F(PresetButtonsTest, TheFullFormStepsAndOpensOneWindowAtATime)
{
    WriteStore(kThree);
    PlaceButtons(true, false);
    EXPECT_EQ(CaptionButtonNames(), (std::vector<YString>{"Random|", "presetbutton", "presetprevious", "presetnext|"}));

    // Stepping starts as if at index 0, so next loads Two at index 1. Two steps back then pass One
    // and wrap from 0 to 3.
    Click(ShownButton("presetnext"));
    EXPECT_EQ(instance.value, 2);
    Click(ShownButton("presetprevious"));
    Click(ShownButton("presetprevious"));
    EXPECT_EQ(instance.value, 0) << "wraps round to the preset in the folder";
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 3);

    Click(ShownButton("presetbutton"));
    YPresetWindow* const first = ui.GetWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsNativeWindowVisible());
    EXPECT_EQ(first->GetSelectedPreset()->GetAttribute("name"), "In");

    // This pointer turns null when its control is destroyed. The raw pointer would merely dangle
    // after the next click on the button.
    const YControlPointer watchedFirst(first);
    first->HideWindow(); // off the button
    Click(ShownButton("presetbutton"));
    EXPECT_FALSE(watchedFirst) << "the second click replaces the window";

    YPresetWindow* const second = ui.GetWindow();
    second->HideWindow();
    // No preset in kThree holds -1, so any load at all changes the value.
    instance.value = -1;
    Hold(YModifiers::Ctrl);
    Click(ShownButton("presetbutton"));
    Hold(YModifiers::None);
    EXPECT_EQ(ui.GetWindow(), second) << "Ctrl loads a random preset instead";
    EXPECT_NE(instance.value, -1);

    Click(ShownButton("Random"));
    EXPECT_TRUE(instance.loaded.FindSubItem("ActivePreset") != nullptr) << "a blend of stored presets";
}

TEST_F(PresetButtonsTest, TheShortFormIsOneSeparatedButton)
{
    ui.CreatePresetsButton(window, false);
    EXPECT_EQ(CaptionButtonNames(), (std::vector<YString>{"presetbutton|"}));
    EXPECT_EQ(window.GetCaptionButtons()[0].content.GetText(), "");
}

TEST_F(PresetButtonsTest, TheMenuLoadsAddsOrLeadsToTheWindow)
{
    WriteStore(kThree);
    PlaceButtons(true, true);

    // Rows 0 to 2 are One, Two and Three, and 3 to 5 are the commands. The preset inside the
    // folder has no row, or there would be seven.
    WillChoose(2);
    Click(ShownButton("presetbutton"));
    EXPECT_EQ(menuRows, std::vector<int>{6}) << "the top level's presets, then Add, Edit and Close";
    EXPECT_EQ(instance.value, 3);
    EXPECT_EQ(ui.GetWindow(), nullptr);

    instance.value = 7;
    // Row 3 is "Add", which asks for a name, so the menu's answer must be queued before the text.
    WillChoose(3);
    WillType("Seven");
    Click(ShownButton("presetbutton"));
    EXPECT_EQ(StoreOutline(), "One Two Three & more F(In) Seven");

    // "Seven" has taken row 3, which moves "Add", "Edit" and "Close" to 4, 5 and 6.
    for (const int closing : {6, -1}) // "Close", or Escape
    {
        WillChoose(closing);
        Click(ShownButton("presetbutton"));
        EXPECT_EQ(ui.GetWindow(), nullptr) << closing;
    }

    WillChoose(5);
    Click(ShownButton("presetbutton"));
    ASSERT_NE(ui.GetWindow(), nullptr);
    EXPECT_TRUE(ui.GetWindow()->IsNativeWindowVisible());
}

TEST_F(PresetButtonsTest, TheMenuOfAStoreThatCannotBeReadIsTheWindow)
{
    PlaceButtons(true, true);
    // No menu answer is queued: without a store file, even the menu form goes straight to the
    // window.
    Click(ShownButton("presetbutton"));
    EXPECT_NE(ui.GetWindow(), nullptr) << "no store yet";
}

TEST_F(PresetButtonsTest, AWindowReplacedWhileItAsksGoesOnceTheQuestionIsAnswered)
{
    WriteStore(kThree);
    YPresetWindow& first = Open();
    const YControlPointer watched(&first);
    // Runs while the name prompt of the first window is open, so the window being replaced still
    // has its "add" command on the call stack. It must outlive that command and go afterwards.
    // Escape leaves the prompt without a name, so nothing is added.
    WhenWaiting([this] {
        static_cast<void>(ui.ShowPresetWindow(&window));
        PressKey(YKey::Escape);
    });
    Click(Find(first.GetList(), "add"));
    EXPECT_FALSE(watched) << "released after its command";
    EXPECT_NE(ui.GetWindow(), nullptr);
    EXPECT_EQ(StoreOutline(), "One Two Three & more F(In)");

    ui.CloseWindow();
    EXPECT_EQ(ui.GetWindow(), nullptr);
}

TEST_F(PresetButtonsTest, TheButtonStillOpensAWindowAfterAnAddHasClosedTheLastOne)
{
    WriteStore(kThree);
    PlaceButtons(true, false);
    Click(ShownButton("presetbutton"));
    WillType("Four");
    Click(Find(ui.GetWindow()->GetList(), "add"));
    // The window is hidden but still the one GetWindow returns, so the button must not take its
    // existence for being open.
    ASSERT_FALSE(ui.GetWindow()->IsNativeWindowVisible());

    Click(ShownButton("presetbutton"));
    ASSERT_NE(ui.GetWindow(), nullptr);
    EXPECT_TRUE(ui.GetWindow()->IsNativeWindowVisible());
}

TEST_F(PresetButtonsTest, WhatNeedsStoredPresetsIsGreyedInItsPlaceUntilThereAreEnough)
{
    PlaceButtons(true, false);
    // One mark for each button that depends on stored presets, in the order Random, previous,
    // next.
    const auto state = [this] {
        std::string text;
        for (const char* name : {"Random", "presetprevious", "presetnext"})
            text += ShownButton(name).enabled ? "+" : "-";
        return text;
    };
    const auto places = [this] {
        std::vector<YPoint> points;
        for (const char* name : {"Random", "presetbutton", "presetprevious", "presetnext"})
            points.push_back(ShownButton(name).positionInWindow);
        return points;
    };
    const std::vector<YPoint> before = places();
    EXPECT_EQ(state(), "---") << "a fresh install has no presets";
    EXPECT_THAT(ShownButton("Random").help.ToUtf8(), testing::HasSubstr("store the current settings"));
    EXPECT_THAT(ShownButton("presetnext").help.ToUtf8(), testing::HasSubstr("no stored presets"));
    instance.value = 5;
    Click(ShownButton("Random"));
    Click(ShownButton("presetnext"));
    EXPECT_EQ(instance.value, 5);

    // One preset stored through the window: there is something to step to, and not yet anything to blend.
    for (const int value : {7, 9})
    {
        YPresetWindow& shown = Open();
        // "Add" stores the settings as they are at that moment, so the value must be set before
        // the click.
        instance.value = value;
        WillType("At " + YString::FromInt(value));
        ClickButton(shown.GetList(), "add");
        screen.Settle();
        EXPECT_EQ(state(), value == 7 ? "-++" : "+++") << value;
    }
    EXPECT_EQ(places(), before) << "the caption row does not move";
    EXPECT_EQ(ShownButton("Random").help,
              "<name>Random button</name> generates random settings using existing presets.");

    // Neither stored preset holds 0, so a result of 7 or 9 proves that the click took effect.
    instance.value = 0;
    Click(ShownButton("Random"));
    EXPECT_THAT(instance.value, testing::AnyOf(7, 9));
    Click(ShownButton("presetnext"));
    EXPECT_THAT(instance.value, testing::AnyOf(7, 9));
}

TEST_F(PresetButtonsTest, RandomWaitsForEnoughPresetsInEachFolderThatItsCoinMayChoose)
{
    // Random needs two presets in each of these folders and the second has one, so it starts
    // greyed. Stepping is already possible.
    WriteStore(R"(<Directory Name="Randomizer"><preset name="A" value="1"/><preset name="B" value="2"/></Directory>)"
               R"(<Directory Name="Randomizer Multi"><preset name="C" value="3"/></Directory>)");
    PlaceButtons(true, false);
    EXPECT_FALSE(ShownButton("Random").enabled) << "one click in two would draw from the folder of one";
    EXPECT_THAT(ShownButton("Random").help.ToUtf8(), testing::HasSubstr("<value>Randomizer Multi</value>"));
    EXPECT_TRUE(ShownButton("presetnext").enabled);

    YPresetWindow& shown = Open();
    // Shown index 0 is the root and 1 is "Randomizer", so 2 is the folder that is one preset
    // short.
    SelectFolder(shown, 2);
    instance.value = 4;
    WillType("D");
    ClickButton(shown.GetList(), "add");
    screen.Settle();
    ASSERT_TRUE(ShownButton("Random").enabled);
    // If one of two equally likely folders still failed, all eight clicks would miss it only once
    // in 256 runs. The stored values are 1 to 4, so 0 means that nothing was loaded.
    for (int click = 0; click < 8; ++click)
    {
        instance.value = 0;
        Click(ShownButton("Random"));
        EXPECT_NE(instance.value, 0) << "every click blends";
    }
}
