/*
 * Plays a user at the preset window: selects folders and rows, clicks the commands under the tree
 * and the list, and answers the boxes they raise. Answers are queued before the click and used in
 * that order. StoreOutline reads the file anew at each call, so the checks cover what was saved as
 * well as what the window shows. Two managers of the same name share one store file, which is how
 * changes from another instance are played.
 */
#include "PresetWindowTest.h"
#include "gui/window/clipboard/YClipboard.h"

TEST_F(PresetWindowTest, ShowsTheFoldersAndThePresetsOfTheSelectedOne)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();
    EXPECT_EQ(shown.GetName(), "Testpresets");
    EXPECT_EQ(shown.GetTree().GetItemContent(*shown.GetTree().GetItemAt(0)).GetText(), "Default");
    // The top level holds three presets. The one with the empty name gets a placeholder caption,
    // and the one with no name attribute gets no row, though it still counts in preset indices.
    EXPECT_EQ(Rows(shown), (std::vector<YString>{"Warm", "Unnamed preset"}));
    EXPECT_FALSE(Find(shown.GetTree(), "rename").enabled);
    EXPECT_TRUE(Find(shown.GetList(), "load").enabled);

    SelectFolder(shown, 1);
    EXPECT_EQ(Rows(shown), (std::vector<YString>{"Kick", "Snare"}));
    EXPECT_TRUE(Find(shown.GetTree(), "rename").enabled);
    // Shown index 2 is "Toms", the empty folder inside "Drums". With no row there is nothing to
    // load.
    SelectFolder(shown, 2);
    EXPECT_TRUE(Rows(shown).empty());
    EXPECT_FALSE(Find(shown.GetList(), "load").enabled);
}

TEST_F(PresetWindowTest, OpensOnTheCurrentPreset)
{
    WriteStore(kStore);
    // The index counts all presets in file order: "Warm" 0, the empty name 1, the missing name 2,
    // "Kick" 3, "Snare" 4.
    manager.SetCurrentPresetIndex(4);
    YPresetWindow& shown = Open();
    EXPECT_EQ(shown.GetSelectedFolder()->GetAttribute("Name"), "Drums");
    EXPECT_EQ(shown.GetSelectedPreset()->GetAttribute("name"), "Snare");
}

TEST_F(PresetWindowTest, EachButtonChangesTheStoreAsItSays)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();

    SelectFolder(shown, 1);
    WillType("Cymbals");
    ClickButton(shown.GetTree(), "add");
    // The outline puts a folder's contents in brackets. The three spaces after "Warm" come from
    // the two presets that have no name to print.
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms() Cymbals())");
    EXPECT_EQ(shown.GetSelectedFolder()->GetAttribute("Name"), "Cymbals");

    // The prompt opens with the present name, so End puts the caret behind it and the typed text
    // is appended.
    WhenWaiting([this] {
        PressKey(YKey::End);
        Type(" & Bells");
        PressKey(YKey::Enter);
    });
    ClickButton(shown.GetTree(), "rename");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms() Cymbals & Bells())");

    WillConfirm();
    ClickButton(shown.GetTree(), "delete");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms())");
    EXPECT_EQ(shown.GetSelectedFolder()->GetAttribute("Name"), "Drums");

    // Row 0 of "Drums" is "Kick". Its value is 3, and so is its index, because three presets of
    // the top level come before it.
    SelectRow(shown, 0);
    ClickButton(shown.GetList(), "load");
    EXPECT_EQ(instance.value, 3);
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 3);
    EXPECT_TRUE(shown.HasLoadedPreset());

    instance.value = 8;
    SelectRow(shown, 1);
    WillConfirm();
    ClickButton(shown.GetList(), "replace");
    // "Snare" is row 1 of its folder but index 4 of the store. The value is taken from the file,
    // so it proves that the replacement was saved.
    EXPECT_EQ(ExpandPresetContent(*CollectPresetItems(ParseXml(ReadTestFile(path))).at(4)).GetAttributeInt("value"), 8);
    EXPECT_FALSE(shown.IsNativeWindowVisible()) << "replacing closes the window";

    YPresetWindow& again = Open();
    SelectFolder(again, 1);
    WhenWaiting([this] {
        PressKey(YKey::Delete); // an empty name is asked again
        PressKey(YKey::Enter);
    });
    WillType("Clap");
    ClickButton(again.GetList(), "add");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms() Clap)");
    // The new preset becomes the current one. "Clap" follows "Snare", which is 4, and the empty
    // "Toms" adds nothing to the count, so it is 5.
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 5);

    YPresetWindow& third = Open();
    // No folder is selected first: the window opens on the current preset, "Clap", and so on
    // "Drums", where row 0 is "Kick".
    SelectRow(third, 0);
    WillConfirm();
    ClickButton(third.GetList(), "delete");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Snare Toms() Clap)");

    // A name is no longer than the exchange takes one from the server.
    const YString pasted = YString::FromNarrow(std::string(xml_limits::kMaxPresetNameLength + 10, 'x'));
    // Capturing by reference is enough here, because the click below runs the script before pasted
    // goes out of scope.
    WhenWaiting([&] {
        YClipboard::SetText(pasted);
        PressKey(YKey{'V'}, YModifiers::Ctrl);
        PressKey(YKey::Enter);
    });
    ClickButton(third.GetTree(), "add");
    EXPECT_EQ(third.GetSelectedFolder()->GetAttribute("Name"), pasted.Left(xml_limits::kMaxPresetNameLength));
}

TEST_F(PresetWindowTest, ExportsAndImportsWholeFoldersOnly)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();
    SelectFolder(shown, 1);
    WillChooseFile("drums.ypresets");
    ClickButton(shown.GetTree(), "export");
    // The export holds the contents of "Drums" without the folder itself, so the import below puts
    // them straight into "Toms".
    EXPECT_EQ(Outline(ParseXml(ReadTestFile(TestPath("drums.ypresets")))), "Kick Snare Toms()");

    SelectFolder(shown, 2);
    WillChooseFile("drums.ypresets");
    WillConfirm();
    ClickButton(shown.GetTree(), "import");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms(Kick Snare Toms()))");
    EXPECT_EQ(shown.GetSelectedFolder(), &shown.GetSession().GetRoot());

    const std::string before = ReadTestFile(path);
    // A folder that is never closed, a folder without a name, and text that is no markup at all.
    // Each must be refused as a whole, with the store unchanged byte for byte.
    for (const char* damaged : {R"(<Directory Name="D"><preset name="A"/>)", "<r><Directory/></r>", "no markup"})
    {
        WriteTestFile(TestPath("damaged.ypresets"), damaged);
        SelectFolder(shown, 1);
        WillChooseFile("damaged.ypresets");
        WillConfirm(); // the error, before any question
        ClickButton(shown.GetTree(), "import");
        EXPECT_EQ(ReadTestFile(path), before) << damaged;
    }
    EXPECT_EQ(messages.size(), 4u) << "the question, then an error for each";
}

TEST_F(PresetWindowTest, AStoreThatCannotBeReadIsShownAndNeverWritten)
{
    // A missing end tag, a file cut off inside an attribute, plain text, and a second element
    // after the root.
    for (const std::string damaged : {R"(<r><preset name="A"/>)", R"(<r><preset name="A)", "no markup",
                                      R"(<any><preset name="A"/></any><preset name="B"/>)"})
    {
        WriteTestFile(path, damaged);
        messages.clear();
        // Opening the window already raises the error box, so its answer must be waiting before
        // Open is called.
        WillConfirm();
        YPresetWindow& shown = Open();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_THAT(messages[0].ToUtf8(), testing::HasSubstr("cannot be read"));

        // Refused before any prompt.
        WillConfirm();
        ClickButton(shown.GetList(), "add");
        WillConfirm();
        ClickButton(shown.GetTree(), "import");
        EXPECT_EQ(messages, std::vector<YString>(3, messages[0]));
        EXPECT_EQ(ReadTestFile(path), damaged);
    }
}

TEST_F(PresetWindowTest, TakesInWhatAnotherInstanceSavedWhileItWasOpen)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();
    SelectFolder(shown, 1);
    Instance other;
    // Goes into the same file behind the open window's back. The next change must keep it and not
    // write back the older copy.
    EXPECT_TRUE(other.manager.AddPreset(Answer("Elsewhere")));

    WillType("Cymbals");
    ClickButton(shown.GetTree(), "add");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms() Cymbals()) Elsewhere");

    // Another instance deletes the folder that this window shows: a change to it must not bring it back.
    {
        YPresetDocument document(manager.GetStore());
        // Sub-items 0 to 2 are the three presets of the top level, so 3 is "Drums", the folder
        // selected in the window.
        document.GetRoot().RemoveSubItem(3);
        document.Save();
    }
    WillType("Hats");
    // The name is asked first. The loss of the folder is noticed only afterwards, and the box that
    // tells it needs this answer.
    WillConfirm();
    ClickButton(shown.GetTree(), "add");
    EXPECT_EQ(StoreOutline(), "Warm   Elsewhere");
    EXPECT_THAT(messages.at(0).ToUtf8(), testing::HasSubstr("meanwhile"));
    EXPECT_EQ(shown.GetSelectedFolder(), &shown.GetSession().GetRoot());
    EXPECT_EQ(Rows(shown), (std::vector<YString>{"Warm", "Unnamed preset", "Elsewhere"}));
}

TEST_F(PresetWindowTest, TheHelpTextsShipInTheLibraryUnlessTheDocumentationSetHasItsOwn)
{
    for (const char* name : {"FPresets", "FActivePresets"})
        EXPECT_THAT(module.LoadDocumentation(name).ToUtf8(), testing::StartsWith("<name>")) << name;
    module.GetDocumentation().setName = "DocEffects";
    // A file of the same name in the documentation set's folder takes precedence over the text in
    // the library.
    WriteTestFile(TestPath("AppData/Quillfern/Data/DocEffects/FPresets.txt"), "own");
    EXPECT_EQ(module.LoadDocumentation("FPresets"), "own");
}
