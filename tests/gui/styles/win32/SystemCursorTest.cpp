/*
 * Turns the style's cursors into Windows cursors and compares them with the definition they came
 * from. For each kind, Windows is asked for the hot spot and the mask of the finished cursor,
 * which is then set as the current one.
 */
#include "gui/styles/definition/YEnumTable.h"
#include "gui/window/win32/YWin32Cursor.h"
#include "support/gui/styles/StyledTest.h"

namespace
{
using SystemCursors = StyledTest;

/// Whether the mask lets the screen through at that point.
bool IsTransparentAt(HBITMAP mask, YPoint point)
{
    // The bitmap's own row length in bytes is needed to find a row, since rows may be padded.
    BITMAP info{};
    GetObjectW(mask, sizeof(info), &info);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(info.bmWidthBytes * info.bmHeight));
    GetBitmapBits(mask, static_cast<LONG>(bits.size()), bits.data());
    // Each pixel is one bit, with the leftmost in the highest bit: x = 10 is in byte 1 under the
    // mask 0x20. A set bit keeps the screen as it is.
    return (bits[static_cast<std::size_t>(point.y * info.bmWidthBytes + point.x / 8)] & (0x80 >> point.x % 8)) != 0;
}

TEST_F(SystemCursors, AreTheStylesPicturesWithTheirHotSpots)
{
    for (const YStdCursor kind : EnumValues<YStdCursor>())
    {
        const YCursor& cursor = style.GetCursor(kind);
        const YXMLItem& entry = style.GetResources().Find(YString("cursor") + GetEnumName(kind)).GetItem();
        const YWin32Cursor native(cursor);
        ICONINFO info{};
        // GetIconInfo hands over two new bitmaps that belong to the caller, so they are deleted in
        // each round, after the mask has been read.
        ASSERT_TRUE(GetIconInfo(native.GetHandle(), &info)) << GetEnumName(kind);
        EXPECT_EQ(static_cast<int>(info.xHotspot), entry.GetAttributeInt("hotx")) << GetEnumName(kind);
        EXPECT_EQ(static_cast<int>(info.yHotspot), entry.GetAttributeInt("hoty")) << GetEnumName(kind);

        // The corners of a pointer are empty, so that it hides nothing beside it.
        const YSize size = cursor.GetImage().GetSize();
        EXPECT_TRUE(IsTransparentAt(info.hbmMask, {size.width - 1, size.height - 1})) << GetEnumName(kind);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);

        SetCursor(native.GetHandle());
        EXPECT_EQ(GetCursor(), native.GetHandle()) << GetEnumName(kind);
    }
}
} // namespace
