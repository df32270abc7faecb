/*
 * Checks which definition a textured style ends up with when it can come from a folder of styles,
 * the library's resources or a file on disk, and what happens when that source is damaged. The
 * fixture tells style files apart by their layout spacing: WriteStyle stores a number in the file
 * and Choose loads by name and reads the number back. Writing also changes the definition in
 * memory, so that spacing stays until a load or another write replaces it. The
 * InstallStandardStyle tests do without the fixture and build a module of their own.
 */
#include "DefinitionTest.h"
#include "core/object/YException.h"
#include "data/files/SystemShell.h"
#include "data/files/YFile.h"
#include "gui/styles/StandardStyle.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/system/YWindowsModule.h"
#include "support/data/TestFiles.h"

namespace
{
using testing::Field;
using testing::Throws;

auto FailsWith(const YString& message)
{
    return Throws<YException>(Field(&YException::message, message));
}

class StyleFiles : public DefinitionTest
{
protected:
    StyleFiles() { style.folderName = TestPath("styles"); }

    /// The file can be told by its spacing.
    void WriteStyle(const YString& name, int spacing)
    {
        // This edits the live definition before saving it, so the style in use carries the new
        // spacing as well.
        Root().SetAttributeInt("deflayoutspace", spacing);
        WriteTestFile(TestPath(YString("styles/") + name + ".yrf"), SavedDefinition());
    }

    // Loading the configuration picks the file, and applying the definition fills the metrics, so
    // both must come before the spacing is read.
    int Choose(const YString& name)
    {
        YXMLItem item;
        item.SetAttribute("Style", name);
        style.LoadConfiguration(item);
        style.ApplyDefinition();
        return style.GetMetric(YStdMetric::DefLayoutSpace);
    }
};

TEST_F(StyleFiles, AMissingStyleGivesWayToDefaultThenToTheFirstThenToTheEmbeddedOne)
{
    WriteStyle("../outside", 9);
    // The folder holds no style yet, so the embedded one with spacing 4 is loaded. The 9 that
    // WriteStyle left in memory must be gone by then.
    EXPECT_EQ(Choose("Missing"), 4);
    EXPECT_EQ(style.GetStyleName(), "Silver (standard sliders)");

    // By name this would sort ahead of both styles, so it shows that the extension is looked at
    // when the first style is sought.
    WriteTestFile(TestPath("styles/A note.txt"), "text");
    WriteStyle("Zinc", 11);
    WriteStyle("Brass 1.0", 12);
    EXPECT_EQ(Choose("Zinc"), 11);
    // "Brass 1.0" was written after "Zinc" and still wins, so the order of names decides and not
    // the order of writing.
    EXPECT_EQ(Choose("Missing"), 12);
    YXMLItem saved;
    style.SaveConfiguration(saved);
    // The configuration saves the style that was really taken, not the "Missing" that was asked
    // for. The dot in the name must not cost it its ending.
    EXPECT_EQ(saved.GetAttribute("Style"), "Brass 1.0");

    WriteStyle("Default", 13);
    // The style outside the folder has spacing 9. Getting 13 for both kinds of slash shows that a
    // name cannot lead out of the folder.
    for (const char* name : {"Missing", "", "../outside", "..\\outside"})
        EXPECT_EQ(Choose(name), 13) << name;
}

TEST_F(StyleFiles, TheLibrarysOwnStyleIsListedBesideTheUsersOnesAndCanBeChosen)
{
    const YString standard = YTexturedStyle::kStandardStyleName;
    EXPECT_EQ(style.GetStyleNames(), YStringList{standard}) << "a library copied alone still offers its style";

    WriteStyle("Zinc", 11);
    WriteStyle("Brass 1.0", 12);
    EXPECT_EQ(style.GetStyleNames(), (YStringList{"Brass 1.0", standard, "Zinc"}));
    // Falling back to the first file would give the 12 of "Brass 1.0", while 4 is the spacing of
    // the embedded definition.
    EXPECT_EQ(Choose(standard), 4) << "not the folder's first";
    EXPECT_EQ(style.GetStyleName(), standard);

    // A file of that name stands in for it.
    WriteStyle(standard, 14);
    EXPECT_EQ(style.GetStyleNames(), (YStringList{"Brass 1.0", standard, "Zinc"}));
    EXPECT_EQ(Choose(standard), 14);
}

TEST_F(StyleFiles, TheUsersFolderComesFirstOnceItExists)
{
    // With an empty folder name the style looks for its folder among the system paths, which is
    // what the rest of the test relies on.
    style.folderName = {};
    const auto folderIn = [](YFile::SystemPath kind) {
        return YFile::CombinePath(YFile::GetSystemPath(kind), "YTexturedStyles");
    };
    EXPECT_EQ(style.GetFolderName(), folderIn(YFile::SystemPath::Data));
    // Creating the user's folder is enough to change the answer, even with no style in it.
    YFile::CreatePath(folderIn(YFile::SystemPath::UserData));
    EXPECT_EQ(style.GetFolderName(), folderIn(YFile::SystemPath::UserData));
}

TEST_F(StyleFiles, ADamagedStyleIsReportedAndTheEarlierOneGoesOnPainting)
{
    // Pairs a piece of XML that spoils the definition with the exact message that loading it must
    // give.
    struct Damage
    {
        const char* element;
        const char* error;
    };
    const Damage damages[] = {
        {"<colors/>", "Could not find required attribute (text)."},
        {"<fonts><normal/></fonts>", "Could not find required attribute (id)."},
        {R"(<fonts><normal id="nothing"/></fonts>)", "Cannot find requested resource (nothing)."},
        {R"(<fonts><normal id="iconok"/></fonts>)", "Attempt to attach compressed resource using memory-stream."},
        {"<window><image><normal/></image></window>", "Could not find required subitem (smallcaption)."},
        {"<button><image/></button>", "Could not find required subitem (normal)."},
        {R"(<button><image op="Smudge"/></button>)", "Invalid YColorOp identifier to parse (Smudge)."},
        {"<radiobutton><image><normal/></image></radiobutton>", "Could not find required subitem (on)."},
        {"<vscrollbar><image><normal/></image><locator><normal/></locator></vscrollbar>",
         "Could not find required attribute (arrowsize)."},
        {"<splitter/>", "Could not find required subitem (vimage)."},
    };

    WriteStyle("Good", 7);
    Choose("Good");
    Show();
    const std::vector<YColor> before = PixelsOf(screen.CaptureWindow(window));
    for (const auto& [element, error] : damages)
    {
        // Inserted at the front, the damaged element comes before any sound one of the same name.
        Root().InsertSubItem(0, std::make_unique<YXMLItem>(Parse(element)));
        WriteStyle("Bad", 8);
        // WriteStyle worked on the definition in use, so the damage and the spacing of 8 are taken
        // back before loading. Otherwise the checks after the loop would find the test's own edits
        // instead of what the failed loads left behind.
        Root().RemoveSubItem(0);
        Root().SetAttributeInt("deflayoutspace", 7);
        EXPECT_THAT([&] { Choose("Bad"); }, FailsWith(error));
    }
    WriteTestFile(TestPath("styles/Bad.yrf"), "8 bytes.");
    EXPECT_THAT([&] { Choose("Bad"); }, FailsWith("Could not read required data from stream."));

    EXPECT_EQ(style.GetStyleName(), "Good");
    EXPECT_EQ(style.GetMetric(YStdMetric::DefLayoutSpace), 7);
    // Applying once more proves that the definition behind the picture is still whole, not just
    // the metrics and pixels computed from it earlier.
    style.ApplyDefinition();
    screen.Settle();
    EXPECT_TRUE(PixelsOf(screen.CaptureWindow(window)) == before);
}

TEST_F(StyleFiles, WithoutTheEmbeddedStyleTheFileBesideTheLibraryIsTaken)
{
    // Saved before the resources are emptied, to be written beside the library further down.
    const std::string file = SavedDefinition();
    const_cast<YResourceTable&>(module.GetResources()).Clear();
    module.SetLibraryPath(TestPath("bin/Test.dll"));

    YTexturedStyle fresh;
    // Loading directly and choosing by name fail with different messages, since the second also
    // searches the folder of styles, which has none here.
    EXPECT_THAT([&] { fresh.LoadDefinition(windows); }, FailsWith("No style definition has been found."));
    EXPECT_THAT([&] { Choose("Any"); }, FailsWith("No styles are available. Please reinstall the software."));

    WriteTestFile(TestPath("bin/ystyle.yrf"), file);
    fresh.LoadDefinition(windows);
    EXPECT_EQ(fresh.GetMetric(YStdMetric::DefLayoutSpace), 4);
}

/// Loads the standard definition into a new style, with that current folder.
int LoadInFolder(YWindows& windows, const YString& folder)
{
    // The working folder belongs to the whole process, so it is put back on both ways out. The
    // caller expects an exception in one case, and later tests must not start in the wrong folder.
    const YString checkout = YFile::GetCurrentDirectory();
    system_shell::SetWorkingFolder(folder);
    YTexturedStyle style;
    try
    {
        style.LoadDefinition(windows);
    }
    catch (...)
    {
        system_shell::SetWorkingFolder(checkout);
        throw;
    }
    system_shell::SetWorkingFolder(checkout);
    return style.GetMetric(YStdMetric::DefLayoutSpace);
}

TEST_F(StyleFiles, ThenTheFileInTheCurrentFolderUnlessOneLiesBesideTheLibrary)
{
    // The 9 marks the file in the working folder, as the standard definition has 4.
    Root().SetAttributeInt("deflayoutspace", 9);
    WriteTestFile(TestPath("work/ystyle.yrf"), SavedDefinition());
    const_cast<YResourceTable&>(module.GetResources()).Clear();
    module.SetLibraryPath(TestPath("bin/Test.dll"));
    EXPECT_EQ(LoadInFolder(windows, TestPath("work")), 9);

    // Only whether the file exists decides.
    WriteTestFile(TestPath("bin/ystyle.yrf"), "8 bytes.");
    EXPECT_THAT([&] { LoadInFolder(windows, TestPath("work")); },
                FailsWith("Could not read required data from stream."));
}

TEST(InstallStandardStyle, NeedsNoFilesAndSurvivesADamagedConfiguration)
{
    // The case without a configuration has to come first, because the loop does not delete the
    // files that the others write. An unknown style name still keeps the scale of 1.5, XML that
    // breaks off loses even the scale it had already given, and a different root element is read
    // all the same.
    constexpr const char* kStandardColor = "5072877C";
    const std::tuple<const char*, double, const char*> cases[] = {
        {nullptr, 1.0, kStandardColor},
        {R"(<StyleConfiguration ResizeX="1.5" Style="Gone"/>)", 1.5, kStandardColor},
        {R"(<StyleConfiguration ResizeX="1.5"><cut)", 1.0, kStandardColor},
        {R"(<Other maincolor0="01020304"/>)", 1.0, "01020304"},
    };
    for (const auto& [configuration, scale, color] : cases)
    {
        YWindowsModule module;
        module.SetName("Test");
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        // The blob is registered just for loading the module's resources and is withdrawn before
        // the style is installed.
        RegisterResourceBlob({});
        if (configuration != nullptr)
            WriteTestFile(GetStyleConfigurationPath(module), configuration);

        YWindows& windows = InstallStandardStyle(module);
        EXPECT_EQ(windows.GetDefaultStyle().ScaleX(100), 100 * scale);
        YXMLItem saved("StyleConfiguration");
        windows.GetDefaultStyle().SaveConfiguration(saved);
        EXPECT_EQ(saved.GetAttribute("Style"), YTexturedStyle::kStandardStyleName);
        EXPECT_EQ(saved.GetAttribute("maincolor0"), color);
        // A second call must return the windows object that already exists.
        EXPECT_EQ(&InstallStandardStyle(module), &windows);
    }
}

TEST(InstallStandardStyle, ReadsTheLibrarysOwnStyleAndItsFontsWhereTheyLieAndCopiesAnyOther)
{
    const std::span<const uint8_t> blob = GetLibraryResources();
    // Tells whether the regular font's stored bytes lie within the library's blob, by comparing
    // addresses. Measuring a text first shows that the bold font can be used in either case.
    const auto inBlob = [&](const YWindows& windows) {
        const auto& style = dynamic_cast<const YBaseStyle&>(windows.GetDefaultStyle());
        EXPECT_GT(style.GetFont(YStdFont::Bold).GetTextWidth("Quillfern"), 0);
        const std::span<const uint8_t> font = style.GetResources().Find("fontregular").GetStoredBytes();
        return font.data() >= blob.data() && font.data() + font.size() <= blob.data() + blob.size();
    };
    for (const bool registered : {true, false})
    {
        YWindowsModule module;
        module.SetName("Test");
        RegisterResourceBlob(blob);
        module.LoadGlobalResources();
        // Without the registration the style can no longer count on the blob staying in place, so
        // its bytes are expected elsewhere.
        if (!registered)
            RegisterResourceBlob({});
        EXPECT_EQ(inBlob(InstallStandardStyle(module)), registered);
        RegisterResourceBlob({});
    }
}
} // namespace
