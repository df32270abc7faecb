/*
 * Saving a preset tree and loading it back gives the same XML, plain or compressed, and a save
 * that fails leaves the earlier file's content as it was.
 */
#include "XmlText.h"
#include "data/files/YStdFileStream.h"
#include "support/ExpectError.h"
#include "support/data/TestFiles.h"

TEST(YXMLItemFiles, SavesAndLoadsPlainAndCompressedFiles)
{
    const YXMLItem presets = ParseXml("<presets><preset name=A/></presets>");
    const YString path = TestPath("presets.xml");
    YXMLItem loaded;
    EXPECT_THROW(loaded.LoadFromFile(path), YException);

    presets.SaveToFile(path);
    loaded.LoadFromFile(path);
    EXPECT_EQ(XmlText(loaded), XmlText(presets));

    presets.SaveCompressedToFile(path);
    // LoadFromFile() refuses the compressed form, while Load() on an open stream unpacks it.
    EXPECT_THROW(loaded.LoadFromFile(path), YException);
    YStdFileStream file(path, YFileMode::Read);
    loaded.Load(file);
    EXPECT_EQ(XmlText(loaded), XmlText(presets));
}

TEST(YXMLItemFiles, FailedSaveLeavesTheOldFileWhole)
{
    const YString path = TestPath("presets.xml");
    WriteTestFile(path, "<old/>");
    YXMLItem presets("presets");
    // The item with an empty name is what makes both saves throw.
    presets.AddSubItem("");

    EXPECT_THROW(presets.SaveToFile(path), YException);
    EXPECT_THROW(presets.SaveCompressedToFile(path), YException);
    EXPECT_EQ(ReadTestFile(path), "<old/>");
}
