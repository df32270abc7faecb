/*
 * Tests a session, which holds the elements of a preset store and a tree of its folders in memory
 * while a user edits them. Each change first takes in what others have written to the file, is
 * then made in memory and is saved at once. If a change cannot be made or saved, neither memory
 * nor file may show a part of it, so tests compare both. References to elements are kept across
 * several changes here, and the session must keep them usable.
 */
#include "PresetTesting.h"
#include "presets/YPresetSession.h"
#include "presets/online/PresetExchange.h"
#include "support/data/LoopbackHttpServer.h"

#include <algorithm>
#include <random>

namespace
{
class PresetSession : public PresetTest
{
protected:
    // Reaches only folders directly below the root, and goes by the tree, so presets in between do
    // not count.
    YXMLItem& Folder(YPresetSession& session, int index)
    {
        return session.GetTree().GetChild(index)->GetFolderElement();
    }

    // Counts as CollectPresetItems lists the presets, through all folders: with A and F(B C) the
    // indices are 0, 1 and 2. An index beyond the end throws std::out_of_range.
    YXMLItem& Preset(YPresetSession& session, int index) { return *CollectPresetItems(session.GetRoot()).at(index); }

    /// What another instance does meanwhile.
    void AddElsewhere(const char* name)
    {
        Instance other;
        EXPECT_TRUE(other.manager.AddPreset(Answer(YString(name))));
    }
};
} // namespace

TEST_F(PresetSession, EditsFoldersAndPresetsAndWritesEachChange)
{
    WriteStore(R"(<preset name="A"/><Directory Name="F"><preset name="B"/><preset name="C"/></Directory>)");
    YPresetSession session(manager);
    EXPECT_TRUE(session.IsWritable());
    EXPECT_TRUE(ReadStore().GetSubItem(0).HasAttribute("compressed")) << "compressed when opened";

    // The reference returned is used again for renaming and, after several further saves, for
    // deleting the folder.
    YXMLItem& inner = session.AddFolder(Folder(session, 0), "New folder ");
    session.RenameFolder(inner, "Inner");
    EXPECT_EQ(StoreOutline(), "A F(B C Inner())");

    YString proposal;
    // Stands in for the user: it notes the name proposed and answers with another one.
    const YPresetNamePrompt prompt = [&](const YString& offered) {
        proposal = offered;
        return std::optional<YString>("D");
    };
    instance.value = 4;
    // The 2 is the number of presets listed, B and C, which makes the proposal number 3. The
    // subfolder is not counted.
    YXMLItem* added = session.AddPreset(Folder(session, 0), prompt, 2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(proposal, "Preset 3") << "counts the presets listed in the folder";
    EXPECT_EQ(StoreOutline(), "A F(B C Inner() D)");
    // A, B and C have the indices 0 to 2, so the new preset, appended behind the subfolder, is 3.
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 3);
    // A prompt that returns no name means that the user cancelled: no preset is made and nothing
    // is written.
    EXPECT_EQ(session.AddPreset(session.GetRoot(), Answer(std::nullopt), 1), nullptr);
    EXPECT_EQ(StoreOutline(), "A F(B C Inner() D)");

    instance.value = 9;
    // Replacing keeps the name and the place in the folder; only the content changes, and the
    // preset becomes the current one.
    session.ReplacePreset(Preset(session, 1));
    EXPECT_EQ(StoreOutline(), "A F(B C Inner() D)");
    EXPECT_EQ(ExpandPresetContent(*CollectPresetItems(ReadStore()).at(1)).GetAttributeInt("value"), 9);
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 1);

    session.DeletePreset(Preset(session, 0));
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 1) << "deleting leaves the current index";
    session.DeleteFolder(inner);
    // Deleting the root has no effect: F and its presets are still there.
    session.DeleteFolder(session.GetRoot());
    EXPECT_EQ(StoreOutline(), "F(B C D)");

    EXPECT_TRUE(session.LoadPreset(Preset(session, 2)));
    // D was added while the value was 4, and loading brings that back in place of the 9 set since.
    EXPECT_EQ(instance.value, 4);
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 2);
}

TEST_F(PresetSession, TakesInWhatOthersSavedBeforeEachChange)
{
    WriteStore(R"(<preset name="A"/><Directory Name="F"/>)");
    YPresetSession session(manager);
    YXMLItem& folder = Folder(session, 0);
    const int version = session.GetTreeVersion();

    AddElsewhere("Elsewhere");
    // The folder was looked up before the other instance saved. Taking in that save must not
    // replace the element, or this reference would be left behind.
    session.AddFolder(folder, "G");
    EXPECT_EQ(StoreOutline(), "A F(G()) Elsewhere");
    EXPECT_EQ(Outline(session.GetRoot()), "A F(G()) Elsewhere");
    // The version rises when the tree changes, so whoever shows the tree can tell that it has to
    // be drawn anew.
    EXPECT_GT(session.GetTreeVersion(), version);

    // Another instance deletes what this one is about to replace: the replacement must not bring it back.
    YXMLItem& a = Preset(session, 0);
    {
        YPresetDocument other(store);
        other.GetRoot().RemoveSubItem(0);
        other.Save();
    }
    // The failed call has already taken in the deletion, so the outline lacks A and the Refresh at
    // the end finds nothing new.
    EXPECT_ERROR(session.ReplacePreset(a), "Another window has changed or deleted this preset or folder meanwhile.",
                 General);
    EXPECT_EQ(StoreOutline(), "F(G()) Elsewhere");
    EXPECT_FALSE(session.Refresh()) << "already taken in";
}

TEST_F(PresetSession, NeverWritesAStoreItCouldNotRead)
{
    // Files cut off between and within tags, a wrong end tag, plain text, and well-formed roots
    // with more markup behind them. The last two kinds would seem readable to a parser that stops
    // at the end of the first root.
    for (const std::string damaged : {R"(<r><preset name="A"/>)", R"(<r><preset name="A)", "<r></x>", "no markup",
                                      "<any><preset name=\"A\"/></any>\n<preset name=\"B\"/>\n", "<r/>\n<r/>\n"})
    {
        WriteTestFile(path, damaged);
        // Opening does not throw. The session is empty and not writable, and keeps the reason,
        // which every attempt at a change below then reports.
        YPresetSession session(manager);
        EXPECT_FALSE(session.IsWritable());
        EXPECT_THAT(session.GetOpenError().ToUtf8(), testing::HasSubstr("cannot be read"));
        EXPECT_EQ(session.GetTree().GetChildCount(), 0);

        const YString reason = session.GetOpenError();
        EXPECT_ERROR(session.AddFolder(session.GetRoot(), "F"), reason, General);
        EXPECT_ERROR(static_cast<void>(session.AddPreset(session.GetRoot(), Answer("B"), 0)), reason, General);
        EXPECT_ERROR(session.ImportFolder(session.GetRoot(), ParseXml("<r><preset name='X'/></r>")), reason, General);
        YExchangeProgress progress;
        // No server is running here, so the expected reason also shows that the exchange is
        // refused because of the file and not for want of a connection.
        EXPECT_ERROR(session.ExchangeOnline(progress), reason, General);
        EXPECT_EQ(ReadTestFile(path), damaged);
    }
}

TEST_F(PresetSession, ImportsOnlyWholeFilesAndKeepsTheFolderName)
{
    WriteStore(R"(<preset name="A"/><Directory Name="F"><preset name="B"/></Directory>)");
    YPresetSession session(manager);
    const YString exported = TestPath("root.ypresets");
    session.ExportFolder(session.GetRoot(), exported);
    const std::string before = ReadTestFile(path);

    // The XML around it is well formed; only expanding the preset's text reveals the damage.
    // Reading a folder file therefore has to try the presets' contents as well.
    const std::string damagedPreset = R"(<r><preset name="Z" compressed="1">78DA00</preset></r>)";
    for (const std::string& bad :
         {std::string(R"(<r><preset name="X"/><Directory Name="G"><preset name="Y"/>)"),
          std::string(R"(<r><Directory><preset name="Y"/></Directory></r>)"), damagedPreset, std::string("not XML")})
    {
        const YString file = TestPath("bad.ypresets");
        WriteTestFile(file, bad);
        // Reading is separate from importing and needs no session: a bad file is refused before
        // any folder is emptied for it.
        EXPECT_THROW(YPresetSession::ReadFolderFile(file), YException) << bad;
        EXPECT_EQ(ReadTestFile(path), before);
    }

    // What the folder held leaves the store as a deleted preset does: a view may still show it.
    const YXMLItem& replaced = Preset(session, 1);
    session.ImportFolder(Folder(session, 0), YPresetSession::ReadFolderFile(exported));
    // The import puts the exported root's content, A and F(B), in place of what F held. The folder
    // keeps its own name and does not take one from the file.
    EXPECT_EQ(StoreOutline(), "A F(A F(B))");
    EXPECT_EQ(session.GetTree().GetChild(0)->GetChild(0)->GetName(), "F");
    EXPECT_FALSE(session.Holds(replaced));
    EXPECT_EQ(replaced.GetAttribute("name"), "B");
}

TEST_F(PresetSession, NeverWritesAStoreThatItsReaderWouldRefuse)
{
    // The root, a folder, and as many other elements as leave no room for one more.
    const auto expectAnEmptyFolder = [](const YXMLItem& root) {
        EXPECT_TRUE(CollectPresetItems(root).empty());
        const YXMLItem* const folder = root.FindChildWithAttribute("Directory", "Name", "F");
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->GetSubItemCount(), 0);
    };
    // Root, folder and 999,998 fillers make exactly the 1,000,000 elements that the reader takes,
    // so the session opens normally and a single further element is too many.
    WriteFilledStore(R"(<Directory Name="F"/>)", xml_limits::kPresetFile.elements - 2);
    const std::string full = ReadTestFile(path);
    YPresetSession session(manager);

    const char* const refusal = "would grow beyond what can be read again, so no change is saved to them: The "
                                "document holds more than 1000000 elements.";
    // Checks after each refused change that the file is the same to the byte and that the new
    // preset has been taken out of memory again.
    const auto expectRefusal = [&](const std::function<void()>& change) {
        EXPECT_THAT(change,
                    testing::Throws<YException>(testing::Field(
                        &YException::message, testing::Property(&YString::ToUtf8, testing::HasSubstr(refusal)))));
        EXPECT_EQ(ReadTestFile(path), full);
        expectAnEmptyFolder(session.GetRoot());
    };
    expectRefusal([&] { static_cast<void>(session.AddPreset(Folder(session, 0), Answer("Mine"), 0)); });
    const YString file = TestPath("one.ypresets");
    WriteTestFile(file, R"(<r><preset name="Imported"/></r>)");
    expectRefusal([&] { session.ImportFolder(Folder(session, 0), YPresetSession::ReadFolderFile(file)); });

    const std::optional<YXMLItem> readBack = store.TryRead();
    ASSERT_TRUE(readBack);
    expectAnEmptyFolder(*readBack);
}

TEST_F(PresetSession, ImportsWhatTheStoreHoldsOnlyOnceItIsCompressed)
{
    // Room for three more elements: the preset's six fit only as the one that it takes compressed.
    WriteFilledStore(R"(<Directory Name="F"/>)", xml_limits::kPresetFile.elements - 5);
    YPresetSession session(manager);
    const YString file = TestPath("deep.ypresets");
    WriteTestFile(file, R"(<r><preset name="Deep"><a/><b/><c/><d/><e/></preset></r>)");
    session.ImportFolder(Folder(session, 0), YPresetSession::ReadFolderFile(file));

    const std::optional<YXMLItem> readBack = store.TryRead();
    ASSERT_TRUE(readBack);
    const std::vector<const YXMLItem*> presets = CollectPresetItems(*readBack);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_TRUE(presets[0]->HasAttribute("compressed"));
    // The five children are back once the preset is expanded.
    EXPECT_EQ(ExpandPresetContent(*presets[0]).GetSubItemCount(), 5);
}

TEST_F(PresetSession, KeepsPresetsAsTheyAreWhereCompressingWouldMakeTheStoreUnreadable)
{
    // Presets of random digits do not shrink when compressed, and their texts outgrow the blocks that held them:
    // here by more than the room that texts which fill the store leave. As exchanges may leave a store, it must
    // still take a deletion.
    std::mt19937 random(7);
    // A fixed seed gives the same digits in every run, so the sizes that this test depends on do
    // not vary.
    std::string presets;
    for (int index = 0; index < 150; ++index)
    {
        std::string digits(65'500, ' ');
        // A random hex digit carries four bits, so compressing can at best halve the text, and
        // writing the result as hex doubles it again.
        std::ranges::generate(digits, [&] { return "0123456789ABCDEF"[random() % 16]; });
        presets += R"(<preset name="P)" + std::to_string(index) + R"(" digits=")" + digits + R"("/>)" + "\n";
    }
    for (int filler = 0; filler < 6'900; ++filler)
        presets += "<x>" + std::string(2049, 'a') + "</x>\n";
    WriteFilledStore(presets, 900'000);

    YPresetSession session(manager);
    const YString deleted = Preset(session, 0).GetAttribute("name");
    // Deleting makes the store smaller, but compressing the remaining presets would cancel that
    // out. The save has to fall back to writing them plain and not refuse the deletion.
    session.DeletePreset(Preset(session, 0));
    const std::optional<YXMLItem> readBack = store.TryRead();
    ASSERT_TRUE(readBack);
    const std::vector<const YXMLItem*> kept = CollectPresetItems(*readBack);
    ASSERT_EQ(kept.size(), 149u);
    EXPECT_NE(kept[0]->GetAttribute("name"), deleted);
    EXPECT_FALSE(kept[0]->HasAttribute("compressed")) << "compressed, the store would be unreadable";
}

TEST_F(PresetSession, CompressesOnlyPresetsThatLoadAgainOnceCompressed)
{
    // A store's file may hold a plain preset that its own limits take but that, compressed, would be held to what one
    // state may hold. Such a one stays plain, so that it loads; each limit is tried at its end and just beyond it.
    const auto nested = [](int levels) {
        // Gives one chain of elements, each inside the one before, so the preset has a single
        // direct child however deep it goes.
        std::string open;
        std::string close;
        for (int level = 0; level < levels; ++level)
        {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    };
    const auto many = [](int elements) {
        std::string content;
        for (int element = 0; element < elements; ++element)
            content += "<a/>";
        return content;
    };
    const struct
    {
        std::string content;
        // Direct children expected after loading, which shows that the content came back whole in
        // either form.
        int subItems;
        bool compressed;
    } cases[] = {
        {nested(xml_limits::kPreset.depth), 1, true},
        {nested(xml_limits::kPreset.depth + 1), 1, false},
        {many(xml_limits::kPreset.elements - 1), xml_limits::kPreset.elements - 1, true},
        {many(xml_limits::kPreset.elements), xml_limits::kPreset.elements, false},
        {R"(<a t=")" + std::string(static_cast<std::size_t>(xml_limits::kPreset.bytes), 'x') + R"("/>)", 1, false},
    };
    for (const auto& oneCase : cases)
    {
        SCOPED_TRACE(oneCase.content.substr(0, 20) + "... of " + std::to_string(oneCase.content.size()));
        // "Small" shows that opening the session did compress the store, so a plain "Large" is a
        // decision about that preset alone.
        WriteStore(R"(<preset name="Small" value="1"/><preset name="Large" value="2">)" + oneCase.content +
                   "</preset>");
        {
            // Opened and closed only because opening compresses the store.
            const YPresetSession session(manager);
        }
        const YXMLItem stored = ReadStore();
        EXPECT_TRUE(stored.GetSubItem(0).HasAttribute("compressed"));
        EXPECT_EQ(stored.GetSubItem(1).HasAttribute("compressed"), oneCase.compressed);

        // Cleared for each case, so that the checks below cannot pass on what an earlier case
        // loaded.
        instance.loaded = YXMLItem();
        bool loaded = false;
        EXPECT_NO_THROW(loaded = manager.LoadPresetByIndex(1));
        EXPECT_TRUE(loaded);
        EXPECT_EQ(instance.value, 2);
        EXPECT_TRUE(instance.loaded.IsNamed("preset"));
        EXPECT_EQ(instance.loaded.GetSubItemCount(), oneCase.subItems);
    }
}

TEST_F(PresetSession, KeepsTheExchangeMarksAfterAFailedExchange)
{
    WriteStore(R"(<preset name="Mine"/>)");
    manager.exchangeAddress = GetPresetExchangeURL();
    YPresetSession session(manager);
    EXPECT_TRUE(session.IsOnlineExchangeDue());

    {
        const LoopbackHttpServer server({HttpReply("", "500 Error")});
        YExchangeProgress progress;
        EXPECT_THROW(session.ExchangeOnline(progress), YException);
    }
    // The failed exchange wrote its time to the file, and the session must have it in memory as
    // well. Otherwise the next change would write the root without it, and the exchange would be
    // due again.
    EXPECT_TRUE(session.GetRoot().HasAttribute("LastOnlineExchange"));
    session.AddFolder(session.GetRoot(), "F");
    EXPECT_TRUE(ReadStore().HasAttribute("LastOnlineExchange")) << "a later change keeps the attempt";
    EXPECT_EQ(StoreOutline(), "Mine F()");
}

TEST_F(PresetSession, ATargetThatFailsToStoreLeavesEveryPresetAsItWas)
{
    WriteStore(R"(<preset name="A" value="1"/><Directory Name="F"/>)");
    YPresetSession session(manager);
    // Taken after the session has opened and compressed the store, so that any later difference
    // comes from the failed changes.
    const std::string before = ReadTestFile(path);
    const std::string inMemory = Outline(session.GetRoot());

    instance.value = 5;
    // From here on the instance throws when asked to store its state, which happens in the middle
    // of a replacement or an addition.
    instance.storeFails = true;
    EXPECT_THROW(session.ReplacePreset(Preset(session, 0)), YException);
    EXPECT_THROW(static_cast<void>(session.AddPreset(Folder(session, 0), Answer("B"), 0)), YException);
    EXPECT_EQ(ReadTestFile(path), before);
    EXPECT_EQ(Outline(session.GetRoot()), inMemory);
    EXPECT_EQ(ExpandPresetContent(Preset(session, 0)).GetAttributeInt("value"), 1) << "not half replaced";

    // The next change writes nothing of the failed ones.
    instance.storeFails = false;
    session.AddFolder(session.GetRoot(), "G");
    // Neither "B" in the folder F nor a second A appears, so nothing was left waiting for the next
    // save.
    EXPECT_EQ(StoreOutline(), "A F() G()");
}
