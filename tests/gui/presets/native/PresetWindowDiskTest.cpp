#include "gui/presets/PresetWindowTest.h"
#include "support/data/native/FullDisk.h"

TEST_F(PresetWindowTest, AFullDiskLosesNoPresetAndSaysSo)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();
    const std::string before = ReadTestFile(path);

    {
        const FullDisk disk;
        WillType("Lost?");
        WillConfirm();
        Click(Find(shown.GetTree(), "add"));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadTestFile(path), before) << "the store is replaced whole or not at all";

    // Once the disk has room again, the next change brings the earlier one with it.
    WillType("Kept");
    Click(Find(shown.GetTree(), "add"));
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms()) Lost?() Kept()");
}
