/*
 * Checks that text and XML survive a trip through the system clipboard, and, with a simulated
 * clock, how long opening it keeps trying.
 */
#include "gui/window/clipboard/YClipboard.h"

#include "gui/window/clipboard/PatientOpening.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"

#include <gmock/gmock.h>

namespace
{
// One test, since the system's clipboard is shared with every other program.
TEST(YClipboardTest, CarriesTextAndDocuments)
{
    YClipboard::SetText(u"Gain \u03A9");
    // Storing empty data leaves the earlier text in place.
    YClipboard::SetData(YClipboard::kUnicodeText, {});
    EXPECT_EQ(YClipboard::GetText(), u"Gain \u03A9");

    // Narrow text ends at the first zero, so the x behind it is not read.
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

    // Storing the XML replaced the text, so asking for text now fails.
    EXPECT_THAT(YClipboard::GetText,
                testing::ThrowsMessage<YException>(testing::StartsWith("No data present in clipboard. ")));
    EXPECT_THROW(YClipboard::GetXML(YClipboard::RegisterFormat("Other"), pasted), YException);
}

// Another program holds the clipboard for a while, or for longer than a copy waits.
TEST(YClipboardTest, OpeningWaitsForAnotherProgramAsLongAsThePatienceLasts)
{
    // The last value is one millisecond more than the patience and is the one case in which
    // opening fails.
    for (const std::uint32_t held : {0U, 30U, kClipboardPatienceMilliseconds, kClipboardPatienceMilliseconds + 1})
    {
        std::uint32_t clock = 0;
        int tries = 0;
        bool lastCallWasATry = false;
        const bool opened = OpenClipboardPatiently(
            [&] {
                ++tries;
                lastCallWasATry = true;
                // The clipboard comes free once the simulated clock reaches the held time, so no
                // real waiting is needed.
                return clock >= held;
            },
            [&](std::uint32_t milliseconds) {
                lastCallWasATry = false;
                clock += milliseconds;
            });
        EXPECT_EQ(opened, held <= kClipboardPatienceMilliseconds) << held;
        EXPECT_EQ(clock, std::min(held, kClipboardPatienceMilliseconds)) << held;
        EXPECT_TRUE(lastCallWasATry) << held;
        // One try comes before any wait and one after each wait: held for 0, it takes a single
        // try. The last try comes when the patience is used up.
        EXPECT_EQ(tries,
                  static_cast<int>(std::min(held, kClipboardPatienceMilliseconds) / kClipboardRetryMilliseconds) + 1)
            << held;
    }
}
} // namespace
