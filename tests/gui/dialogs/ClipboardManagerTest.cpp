#include "DialogTest.h"
#include "gui/dialogs/clipboard/YClipboardManagerT.h"

namespace
{
using ClipboardManagerTest = DialogTest;

struct Band
{
    void Serialize(YXMLArchive archive) { archive.Attribute("gain", gain); }

    int gain = 6;
};
} // namespace

TEST_F(ClipboardManagerTest, PastesOnlyWhatItsKindHasCopied)
{
    Band band;
    int changes = 0;
    YClipboardManagerT<Band> manager;
    manager.Setup(band, "TestBand", true);
    manager.CreateButtons(window);
    manager.onChange.Connect(&window, [&] { ++changes; });
    Show();

    Click(*style.GetCaptionButtonControl(*manager.copyButton));
    band.gain = 0;
    Click(*style.GetCaptionButtonControl(*manager.pasteButton));
    EXPECT_EQ(band.gain, 6);
    EXPECT_EQ(changes, 1);

    band.gain = 0;
    YClipboard::SetText("other");
    EXPECT_THROW(manager.OnPaste(), YException);
    screen.Settle();
    EXPECT_EQ(band.gain, 0);
    EXPECT_EQ(changes, 1);
}
