/*
 * Tests how preset files are read, merged and written when several documents, threads or processes
 * use the same one. A document remembers what it last read or wrote; when it saves or refreshes,
 * it works out what others have added and deleted since and applies that to its own elements. The
 * same merging moves presets from an old file beside the store's folder into the store.
 * Throughout, a file that cannot be read must stay as it is, and no file may be written that its
 * reader would refuse. The first tests cover the functions on elements that the rest builds on,
 * the last the tree of folders.
 */
#include "PresetTesting.h"
#include "data/files/YFile.h"
#include "data/files/YFileLock.h"
#include "data/files/YStdFileStream.h"
#include "data/streams/YChecksumStream.h"
#include "data/streams/YCountingStream.h"
#include "presets/online/PresetExchange.h"
#include "presets/store/YPresetDocument.h"
#include "presets/store/YPresetTree.h"

#include <optional>
#include <thread>

using PresetStore = PresetTest;

TEST(PresetItems, CompressingKeepsTheWholePresetAndStopsAtANamelessOne)
{
    YXMLItem root =
        ParseXml(R"(<r><Directory Name="F"><preset name="A" x="1"><inner>text</inner></preset></Directory></r>)");
    EXPECT_EQ(CompressPresetItems(root), 1);
    // Presets already compressed are passed over, so a second run changes nothing.
    EXPECT_EQ(CompressPresetItems(root), 0);

    const YXMLItem& preset = *CollectPresetItems(root).at(0);
    // Only the name and the mark remain as attributes. The attribute x has moved into the
    // compressed text with the inner element, so whoever needs it must expand the preset first.
    EXPECT_EQ(preset.GetAttributes().GetCount(), 2);
    EXPECT_EQ(preset.GetAttribute("compressed"), "1");
    EXPECT_TRUE(preset.GetText().StartsWith("78DA"));
    EXPECT_EQ(ExpandPresetContent(preset).GetAttribute("x"), "1");
    EXPECT_EQ(ExpandPresetContent(preset).GetRequiredSubItem("inner").GetText(), "text");

    root = ParseXml(R"(<r><preset name="A"/><preset/><preset name="B"/></r>)");
    // The walk stops at the preset without a name: A before it is already compressed, B behind it
    // stays plain. The result is 0 even though A has changed, so 0 does not mean that nothing
    // happened.
    EXPECT_EQ(CompressPresetItems(root), 0);
    EXPECT_TRUE(root.GetSubItem(0).HasAttribute("compressed"));
    EXPECT_FALSE(root.GetSubItem(2).HasAttribute("compressed"));
}

TEST(PresetItems, AContentBeyondWhatAStateMayHoldStaysPlainAndIsRefusedCompressed)
{
    YXMLItem root("r");
    YXMLItem& preset = root.AddSubItem("preset");
    preset.SetAttribute("name", "Planted");
    // Together with the preset itself, this is one element more than a compressed preset may hold.
    for (int element = 0; element < xml_limits::kPreset.elements; ++element)
        preset.AddSubItem("a");
    EXPECT_FALSE(IsCompressible(preset));
    EXPECT_EQ(CompressPresetItems(root), 0);
    // The limit applies to compressed content only; a plain preset of the same size expands
    // without complaint.
    EXPECT_EQ(ExpandPresetContent(preset).GetSubItemCount(), xml_limits::kPreset.elements);

    // Compressed as a file from elsewhere may bring it.
    YMemoryStream document;
    preset.SaveCompressed(document);
    YXMLItem planted("preset");
    planted.SetAttribute("name", "Planted");
    planted.SetAttributeBool("compressed", true);
    planted.SetHexFromStream(document, YXMLBinary::Plain);
    // The text is short, under 65,536 characters, but expands to more than 100,000 elements. The
    // limit therefore has to be checked while expanding and cannot be judged from the length of
    // the text.
    EXPECT_LT(planted.GetText().GetLength(), 1 << 16);
    EXPECT_ERROR(ExpandPresetContent(planted), "The document holds more than 100000 elements.", InvalidData);
}

TEST(PresetItems, MergingAddsWhatIsNewByName)
{
    YXMLItem target = ParseXml(R"(<r><preset name="A"/><Directory Name="F"><preset name="C"/></Directory></r>)");
    const YXMLItem source = ParseXml(R"(<r><Directory Name="f"><preset name="c"/><preset name="A"/></Directory>
        <Directory Name="G"><Directory Name="H"><preset name="D" ExchangeIndex="1"/></Directory></Directory>
        <preset name="a"/><preset name="B"/><preset name="B"/></r>)");
    // Names are compared without regard to case and within the same folder: "c" in "f" and "a" at
    // the root are known, while A is new to F. Both presets named B come in, as neither was in the
    // target. With D that makes four.
    EXPECT_EQ(MergePresetItems(target, source, 5), 4);
    // Every preset added gets the index passed in, so D has 5 and not its own 1. New presets stand
    // before new folders, and presets that were there already get no index.
    EXPECT_EQ(Outline(target), "A F(C A:5) B:5 B:5 G(H(D:5))");
    EXPECT_THROW(MergePresetItems(target, ParseXml("<r><preset/></r>"), 5), YException);
}

TEST_F(PresetStore, AnOldFileGoesOnlyOnceItsPresetsHaveMoved)
{
    ASSERT_TRUE(path.EndsWith("/Quillfern/Testpresets.xml"));
    // The old file lies one level up, beside the folder that holds the store.
    const YString oldPath = YFile::SiblingPath(YFile::ExtractPath(path), "Testpresets.xml");
    // Asking for the store's path is what moves an old file, so the call has to come before the
    // check for the old file.
    const auto oldFileSurvives = [&] { return store.GetStorePath() == path && YFile::Exists(oldPath); };

    // This test has not written a store yet, and the old file stays in its place.
    WriteTestFile(oldPath, R"(<r><preset name="a"/><preset name="B"/></r>)");
    EXPECT_TRUE(oldFileSurvives());
    // A store that cannot be read takes no presets, so the old file must be kept.
    WriteTestFile(path, R"(<r><preset name="A"/>)");
    EXPECT_TRUE(oldFileSurvives());

    WriteStore(R"(<preset name="A"/>)");
    EXPECT_FALSE(oldFileSurvives());
    // "a" is already there as A. B arrives with index 0, as presets have that were offered before,
    // so an exchange will not offer it.
    EXPECT_EQ(StoreOutline(), "A B:0");

    // An old file that cannot be read is kept as well, since its content has not reached the
    // store.
    WriteTestFile(oldPath, R"(<r><preset name="C"/>)");
    EXPECT_TRUE(oldFileSurvives());
}

TEST_F(PresetStore, AnOldFileMovesOnlyIntoAStoreThatCanHoldItsPresets)
{
    // The root, a preset, and as many other elements as leave that much room: the old file brings a folder and a
    // preset, and one that the store knows.
    const YString oldPath = YFile::SiblingPath(YFile::ExtractPath(path), "Testpresets.xml");
    const std::string old = R"(<r><preset name="A"/><Directory Name="G"><preset name="D"/></Directory></r>)";
    const std::string known = R"(<r><preset name="a"/></r>)";
    // Room is the number of elements that the store can still take. The old file adds G and D, so
    // 2 is just enough and 1 is too little; with 0, only a file that brings nothing new can go.
    const struct
    {
        int room;
        std::string old;
        bool moved;
    } cases[] = {{2, old, true}, {1, old, false}, {0, known, true}};
    for (const auto& oneCase : cases)
    {
        SCOPED_TRACE(oneCase.room);
        // Root, preset and fillers come to 1,000,000 less the room.
        WriteFilledStore(R"(<preset name="a"/>)", xml_limits::kPresetFile.elements - 2 - oneCase.room);
        const std::string before = ReadTestFile(path);
        WriteTestFile(oldPath, oneCase.old);
        if (!oneCase.moved)
        {
            EXPECT_THAT([&] { MergePresetFiles(path, oldPath, 0); },
                        testing::Throws<YException>(testing::Field(
                            &YException::message,
                            testing::Property(&YString::ToUtf8,
                                              testing::HasSubstr("would grow beyond what can be read again, so no "
                                                                 "change is saved to them: The document holds more "
                                                                 "than 1000000 elements.")))));
        }
        // Where MergePresetFiles throws, asking for the path does not: the store stays usable and
        // the old file waits where it is.
        EXPECT_EQ(store.GetStorePath(), path);
        EXPECT_EQ(YFile::Exists(oldPath), !oneCase.moved);
        // Only a move that added something rewrites the store. In the case without room the file
        // stays the same to the byte, although the old file is gone.
        if (oneCase.moved && oneCase.room > 0)
            EXPECT_THAT(StoreOutline(), testing::AllOf(testing::StartsWith("a "), testing::EndsWith(" G(D:0)")));
        else
            EXPECT_EQ(ReadTestFile(path), before);
        if (!oneCase.moved)
        {
            EXPECT_EQ(ReadTestFile(oldPath), oneCase.old);
        }
    }
}

/// An old file that brings a preset into an empty folder, one that replaces its own index, a folder and a preset,
/// beside a store that the move brings to the most bytes that its reader takes, or to one byte more.
class AnOldFile : public PresetStore
{
protected:
    /// Writes the old file, and a store that holds `beyond` bytes more than its reader takes once the old file has
    /// moved into it.
    void WriteBeside(std::int64_t beyond)
    {
        // Begins with one letter in the tail, so that the element already has text and each
        // further letter adds exactly one byte to the file.
        std::int64_t fits = 1;
        {
            // Carries out the move in memory and counts the bytes it would write. What is missing
            // to the limit is added to the tail. The merged tree is freed before the next large
            // one is built.
            YXMLItem merged = Filled(fits);
            MergePresetItems(merged, ParseXml(kOld), 7);
            YCountingStream written;
            merged.Save(written);
            fits += xml_limits::kPresetFile.bytes - written.GetPosition();
        }
        YFile::CreatePath(YFile::ExtractPath(path));
        Filled(fits + beyond).SaveToFile(path);
        WriteTestFile(oldPath, kOld);
    }

    // Compares files of some 128 MB by byte count and checksum, without holding their text in
    // memory.
    static YChecksumStream::Sum Sum(const YString& file)
    {
        YStdFileStream stream(file, YFileMode::Read);
        return YChecksumStream::SumRest(stream);
    }

    // The move replaces D's index 12345 with the shorter 7, so the merged size is not simply the
    // sum of both files; WriteBeside has to measure it.
    static constexpr const char* kOld = R"(<r><Directory Name="F"><preset name="D" ExchangeIndex="12345"/></Directory>)"
                                        R"(<Directory Name="G"><preset name="E"/></Directory><preset name="C"/></r>)";
    // Initialised from the base's path, which must therefore be set by the base's constructor and
    // not only in SetUp.
    const YString oldPath = YFile::SiblingPath(YFile::ExtractPath(path), "Testpresets.xml");

private:
    /// Quotes, each six bytes once written and two in memory, bring the store near its bytes alone; a tail of letters
    /// sets them to the byte.
    static YXMLItem Filled(std::int64_t tail)
    {
        // 340 fillers of 65,000 quotes at six bytes each are 132,600,000 of the 134,217,728 bytes
        // allowed. The rest, about 1.6 million, is left to the markup and the tail. With five more
        // fillers the tail's length would turn negative.
        constexpr int kFillers = 340;
        const YString quotes(std::u16string(65'000, u'"'));
        YXMLItem root("r");
        AddPresetFolder(root, "F");
        root.AddSubItem("preset").SetAttribute("name", "A");
        for (int filler = 0; filler < kFillers; ++filler)
            root.AddSubItem("x").SetText(quotes);
        root.AddSubItem("x").SetText(YString(std::u16string(static_cast<std::size_t>(tail), u'a')));
        return root;
    }
};

TEST_F(AnOldFile, MovesIntoAStoreThatItFillsToTheBytesThatItsReaderTakes)
{
    WriteBeside(0);
    EXPECT_EQ(MergePresetFiles(path, oldPath, 7), 3);
    // Exactly at the limit, to the byte, and the file can still be read.
    EXPECT_EQ(Sum(path).bytes, xml_limits::kPresetFile.bytes);
    const std::optional<YXMLItem> moved = ReadPresetFile(path);
    ASSERT_TRUE(moved);
    std::string presets;
    // F stands before A in the store, yet D comes after A and C: CollectPresetItems lists the
    // presets directly in a folder before those of its subfolders.
    for (const YXMLItem* preset : CollectPresetItems(*moved))
        presets += preset->GetAttribute("name").ToUtf8() + preset->GetAttribute("ExchangeIndex").ToUtf8() + " ";
    EXPECT_EQ(presets, "A C7 D7 E7 ");
}

TEST_F(AnOldFile, StaysApartFromAStoreThatItWouldGrowBeyondWhatItsReaderTakes)
{
    // Only the merged result is one byte too long; the store by itself is well below the limit and
    // opens normally.
    WriteBeside(1);
    const YChecksumStream::Sum before = Sum(path);
    const auto refused = testing::Throws<YException>(testing::Field(
        &YException::message,
        testing::Property(&YString::ToUtf8,
                          testing::EndsWith("would grow beyond what can be read again, so no change is saved to "
                                            "them: The document is larger than 128 MB."))));
    const YPresetDocument current(path, "r");
    // The check alone already finds the refusal, without changing the document, so a caller can
    // ask before it goes to the expense of a copy.
    EXPECT_THAT([&] { current.CheckMergeable(ParseXml(kOld), 7); }, refused) << "before copying";
    EXPECT_THAT([&] { MergePresetFiles(path, oldPath, 7); }, refused);
    EXPECT_EQ(Sum(path), before);
    EXPECT_EQ(ReadTestFile(oldPath), kOld);
}

TEST_F(PresetStore, InstancesThatFindAnOldFileAtOnceMoveItsPresetsOnce)
{
    const YString oldPath = YFile::SiblingPath(YFile::ExtractPath(path), "Testpresets.xml");
    // Two threads meet at the critical moment only now and then, so the race is run five times.
    for (int round = 0; round < 5; ++round)
    {
        WriteStore(R"(<preset name="A"/>)");
        WriteTestFile(oldPath, R"(<r><preset name="B"/><preset name="C"/></r>)");
        {
            const std::jthread one([] { Instance().manager.GetStore().GetStorePath(); });
            const std::jthread other([] { Instance().manager.GetStore().GetStorePath(); });
        }
        EXPECT_EQ(StoreOutline(), "A B:0 C:0");
        EXPECT_FALSE(YFile::Exists(oldPath));
    }
}

TEST_F(PresetStore, AnUnreadableFileIsNeverOverwritten)
{
    for (const std::string damaged : {R"(<r><preset name="A"/>)", R"(<r><preset name="A)", "<r></x>", "no markup"})
    {
        WriteStore("");
        // Opened while the file was still good. Its save must look at the file as it is now, and
        // must not replace the damaged text with what it holds in memory.
        YPresetDocument openedEarlier(store);
        WriteTestFile(path, damaged);

        YExchangeProgress progress;
        EXPECT_THROW(static_cast<void>(manager.AddPreset(Answer("B"))), YException);
        EXPECT_THROW(PerformOnlineExchange(store, "127.0.0.1:1/", progress), YException);
        EXPECT_THROW(openedEarlier.Save(), YException);
        EXPECT_EQ(ReadTestFile(path), damaged);
    }

    // An empty file holds nothing that could be lost, so it counts as a store without presets and
    // may be written.
    WriteTestFile(path, "");
    EXPECT_TRUE(manager.AddPreset(Answer("B")));
    EXPECT_EQ(StoreOutline(), "B");
}

TEST_F(PresetStore, AFailedWriteCanBeRepeated)
{
    // A file stands where the store's folder is needed, so the folder cannot be made and the save
    // fails.
    const YString obstacle = TestPath("folder");
    WriteTestFile(obstacle, "a file in the place of the folder");
    YPresetDocument document(obstacle + "/presets.xml", "r");
    AddPresetFolder(document.GetRoot(), "F");
    EXPECT_THROW(document.Save(), YException);

    YFile::Delete(obstacle);
    // The document must still regard its folder as unsaved after the failure. This save also
    // creates the missing directory.
    document.Save();
    EXPECT_EQ(Outline(ParseXml(ReadTestFile(obstacle + "/presets.xml"))), "F()");
}

TEST_F(PresetStore, DocumentsThatSaveInTurnKeepEachOthersWork)
{
    struct Case
    {
        std::function<void(YXMLItem&)> first;
        std::function<void(YXMLItem&)> second;
        const char* expected;
    };
    const auto add = [](YXMLItem& folder, const char* name) { folder.AddSubItem("preset").SetAttribute("name", name); };
    const auto addX = [&](YXMLItem& root) { add(root, "X"); };
    // The indices refer to the store written for each case, where A is item 0 and F is item 1.
    const auto addYToFolder = [&](YXMLItem& root) { add(root.GetSubItem(1), "Y"); };
    const auto deleteA = [](YXMLItem& root) { root.RemoveSubItem(0); };
    const auto deleteFolder = [](YXMLItem& root) { root.RemoveSubItem(1); };
    const auto renameFolder = [](YXMLItem& root) { root.GetSubItem(1).SetAttribute("Name", "G"); };
    const auto replaceA = [&](YXMLItem& root) {
        // Each replacement stores another value, so when both documents replace A, the two results
        // differ.
        ++instance.value;
        manager.ReplacePreset(root.GetSubItem(0));
    };

    // Documents are merged by content, not by name. Replacing or renaming counts as deleting the
    // old and adding the new, so A replaced by both is kept twice, and a renamed F leaves G(B)
    // beside the F(Y) of the other document. A deletion takes only what the deleting document
    // knew: Y, added meanwhile, keeps or brings back its folder without B.
    for (const auto& [first, second, expected] : std::vector<Case>{{addX, addYToFolder, "A F(B Y) X"},
                                                                   {addX, addX, "A F(B) X X"},
                                                                   {deleteA, addX, "F(B) X"},
                                                                   {addX, deleteA, "F(B) X"},
                                                                   {replaceA, addX, "F(B) X A"},
                                                                   {replaceA, replaceA, "A F(B) A"},
                                                                   {deleteA, replaceA, "A F(B)"},
                                                                   {deleteFolder, addX, "A X"},
                                                                   {deleteFolder, addYToFolder, "A F(Y)"},
                                                                   {addYToFolder, deleteFolder, "A F(Y)"},
                                                                   {renameFolder, addYToFolder, "A F(Y) G(B)"}})
    {
        WriteStore(R"(<preset name="A"/><Directory Name="F"><preset name="B"/></Directory>)");
        // Saved once beforehand, so that both documents open a store already in the form that a
        // save gives it.
        EXPECT_FALSE(YPresetDocument(store).Save());
        YPresetDocument one(store);
        YPresetDocument other(store);
        first(one.GetRoot());
        second(other.GetRoot());

        // Save tells whether it took in changes of others. The first to save finds none, the
        // second finds the first one's, and saving again finds nothing.
        EXPECT_FALSE(one.Save());
        EXPECT_TRUE(other.Save());
        EXPECT_EQ(StoreOutline(), expected);
        EXPECT_FALSE(other.Save());
        // Now the first document takes in the second one's work, after which both hold the same
        // number of presets.
        one.Save();
        EXPECT_EQ(CollectPresetItems(one.GetRoot()).size(), CollectPresetItems(other.GetRoot()).size());
    }
}

TEST_F(PresetStore, ADocumentTakesInEveryEditOfItsFileAndOnlyThose)
{
    WriteStore(R"(<preset name="A" value="1"/>)");
    YPresetDocument one(store);
    one.GetRoot().AddSubItem("preset").SetAttribute("name", "B");
    // Saved without compressing, so that the attribute searched for below stands in the file as
    // readable text.
    one.Save(YPresetDocument::Packing::AsItIs);
    // What a document wrote itself must not look like a change by someone else.
    EXPECT_FALSE(one.Refresh());

    // Edited by hand to the same length at once, then back again.
    const std::string written = ReadTestFile(path);
    std::string edited = written;
    // The nine characters are replaced by nine others, right after the previous write. Neither the
    // file's length nor a coarse time of change would reveal the edit; the content has to be
    // compared.
    edited.replace(edited.find(R"(value="1")"), 9, R"(value="2")");
    for (const auto& [text, value] : {std::pair{edited, 2}, std::pair{written, 1}})
    {
        WriteTestFile(path, text);
        EXPECT_TRUE(one.Refresh());
        EXPECT_EQ(one.GetRoot().FindChildWithAttribute("preset", "name", "A")->GetAttributeInt("value"), value);
        EXPECT_FALSE(one.Refresh());
    }
    // The edited A was taken out as deleted and put in as added, so it now stands behind B.
    EXPECT_EQ(Outline(one.GetRoot()), "B A");
}

TEST_F(PresetStore, ADocumentTakesInManyDeletionsAndAdditionsAtOnce)
{
    WriteStore(R"(<preset name="A"/><Directory Name="F"><preset name="B"/><preset name="B"/><preset name="C"/>)"
               R"(<preset name="B"/><Directory Name="G"><preset name="D"/></Directory></Directory>)"
               R"(<Directory Name="H"><preset name="E"/></Directory>)");
    YPresetDocument one(store);
    // F holds B, B, C, B and G in that order. The references taken here must survive the refresh,
    // whether their elements stay or go.
    YXMLItem& f = one.GetRoot().GetSubItem(1);
    YXMLItem& firstB = f.GetSubItem(0);
    YXMLItem& lastB = f.GetSubItem(3);
    YXMLItem& d = f.GetSubItem(4).GetSubItem(0);
    {
        YPresetDocument other(store);
        YXMLItem& otherF = other.GetRoot().GetSubItem(1);
        // Deleted from the back, so that the lower indices still mean the same elements. One B and
        // C are left.
        otherF.RemoveSubItem(4);
        otherF.RemoveSubItem(3);
        otherF.RemoveSubItem(1);
        otherF.AddSubItem("preset").SetAttribute("name", "X");
        other.GetRoot().GetSubItem(2).AddSubItem("preset").SetAttribute("name", "Y");
        AddPresetFolder(AddPresetFolder(other.GetRoot(), "K"), "L").AddSubItem("preset").SetAttribute("name", "Z");
        other.Save(YPresetDocument::Packing::AsItIs);
    }

    EXPECT_TRUE(one.Refresh());
    // Of presets alike, the earliest go. Each element that goes stays valid, as a root.
    EXPECT_EQ(Outline(one.GetRoot()), "A F(C B X) H(E Y) K(L(Z))");
    EXPECT_TRUE(one.Holds(lastB));
    for (const YXMLItem* gone : {&firstB, &d})
    {
        EXPECT_FALSE(one.Holds(*gone));
        // D went together with its folder G, yet it is detached by itself too and does not hang
        // below G.
        EXPECT_EQ(gone->GetParent(), nullptr);
        EXPECT_EQ(gone->GetSubItemCount(), 0);
    }
    EXPECT_EQ(firstB.GetAttribute("name"), "B");
}

TEST_F(PresetStore, APresetThatIsWrittenOtherwiseThanItIsBuiltStaysTheSameOne)
{
    WriteStore(R"(<preset name="A"/>)");
    YPresetDocument one(store);
    // The writer puts U+FFFD for a lone surrogate: the file holds that, the document what it was given.
    YXMLItem& odd = one.GetRoot().AddSubItem("preset");
    odd.SetAttribute("name", "S");
    odd.SetAttribute("value", YString(std::u16string_view(u"a\xD800")));
    one.Save(YPresetDocument::Packing::AsItIs);

    // Another document has to change the file, as otherwise there would be nothing to take in and
    // no comparison of S with its written form.
    YPresetDocument other(store);
    other.GetRoot().AddSubItem("preset").SetAttribute("name", "X");
    other.Save(YPresetDocument::Packing::AsItIs);

    // The comparison must go by what the writer makes of S. Set against the value in memory, the
    // file's S would look like a different preset.
    EXPECT_TRUE(one.Refresh());
    EXPECT_EQ(Outline(one.GetRoot()), "A S X");
    EXPECT_TRUE(one.Holds(odd)) << "not taken out as deleted and in again as added";
}

TEST_F(PresetStore, InstancesOnSeveralThreadsLoseNothing)
{
    // Each thread has an instance of its own, so the two meet only at the file. A save that read,
    // merged and wrote without holding others off would drop some of the ten.
    const auto addFive = [] {
        Instance own;
        for (int i = 0; i < 5; ++i)
            static_cast<void>(own.manager.AddPreset(Answer("Same name")));
    };
    {
        const std::jthread one(addFive);
        const std::jthread other(addFive);
    }
    // All ten have the same name and are all kept: an added preset is not taken for one that is
    // already there.
    EXPECT_EQ(manager.CountPresets(), 10);
}

TEST_F(PresetStore, ASaveWaitsWhileAnotherProcessHasItsTurn)
{
    WriteStore(R"(<preset name="A"/>)");
    // Held in an optional, so that the lock can be released in the middle of the test.
    std::optional<YFileLock> theirTurn(std::in_place, path, 0);
    std::jthread mine([&] { static_cast<void>(manager.AddPreset(Answer("Mine"))); });

    // Gives the other thread time to reach the lock. If it is slower than that, the check below
    // passes without showing anything, but it does not fail wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(StoreOutline(), "A");
    // Written while the lock is still held, so the waiting save must read the file after its wait
    // and not rely on what it saw before.
    WriteStore(R"(<preset name="A"/><preset name="Theirs"/>)");
    theirTurn.reset();
    mine.join();
    EXPECT_EQ(StoreOutline(), "A Mine Theirs");
}

TEST(PresetTree, MirrorsTheFolders)
{
    // The first folder's element name is in lower case and must count all the same. Presets do not
    // appear in the tree.
    YXMLItem root = ParseXml(
        R"(<r><directory Name="F"><Directory Name="G"/></directory><preset name="A"/><Directory Name="H"/></r>)");
    const YPresetTree tree(root);
    EXPECT_EQ(tree.GetCaption(), "Default");
    ASSERT_EQ(tree.GetChildCount(), 2);
    const YPresetTree& first = *tree.GetChild(0);
    const YPresetTree& second = *tree.GetChild(1);
    EXPECT_EQ(first.GetCaption(), "F");
    EXPECT_EQ(first.GetChild(0)->GetDepth(), 2);
    EXPECT_EQ(first.GetChild(0)->GetParent(), &first);
    // The preset between F and H does not separate them: neighbours are the nearest folders on the
    // same level.
    EXPECT_EQ(first.GetNext(), &second);
    EXPECT_EQ(second.GetPrevious(), &first);
    EXPECT_EQ(second.GetNext(), nullptr);
    EXPECT_EQ(first.GetPrevious(), nullptr);
    EXPECT_EQ(tree.GetNext(), nullptr);

    // An import of an older version could leave a folder without a name; the window must open all the same.
    YXMLItem& nameless = root.AddSubItem("Directory");
    // Built anew, as the new folder was added behind the first tree's back.
    YPresetTree again(root);
    ASSERT_EQ(again.GetChildCount(), 3);
    EXPECT_EQ(again.GetChild(2)->GetCaption(), "");
    // The folder is found by its element, so a missing name does not matter. A child index beyond
    // the last gives a null pointer.
    EXPECT_EQ(again.FindFolder(nameless), again.GetChild(2));
    EXPECT_EQ(again.GetChild(3), nullptr);
}
