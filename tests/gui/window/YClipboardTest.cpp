#include "gui/window/clipboard/YClipboard.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"

#include <gmock/gmock.h>

namespace
{
// One test, since the system's clipboard is shared with every other program.
TEST(YClipboardTest, CarriesTextAndDocuments)
{
    YClipboard::SetText(u"Gain \u03A9");
    YClipboard::SetData(YClipboard::kUnicodeText, {});
    EXPECT_EQ(YClipboard::GetText(), u"Gain \u03A9");

    const std::uint8_t narrow[] = {'d', 'B', 0, 'x', 0};
    YClipboard::SetData(YClipboard::kNarrowText, narrow);
    EXPECT_EQ(YClipboard::GetText(), "dB");

    YXMLItem color("YColor");
    color.SetText("FF8000FF");
    YClipboard::SetXML(YClipboard::RegisterFormat("QuillfernColor"), color);
    YXMLItem pasted;
    YClipboard::GetXML(YClipboard::RegisterFormat("QuillfernColor"), pasted);
    EXPECT_EQ(pasted.GetName(), "YColor");
    EXPECT_EQ(pasted.GetText(), "FF8000FF");

    EXPECT_THAT(YClipboard::GetText,
                testing::ThrowsMessage<YException>(testing::StartsWith("No data present in clipboard. ")));
    EXPECT_THROW(YClipboard::GetXML(YClipboard::RegisterFormat("Other"), pasted), YException);
}
} // namespace
