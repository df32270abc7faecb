#include "../GraphicsTest.h"
#include "support/data/TestFiles.h"

#include <fstream>

namespace
{
class SystemFontsTest : public testing::Test
{
protected:
    SystemFontsTest() { YFont::ReleaseSystemFonts(); }
    ~SystemFontsTest() override { YFont::ReleaseSystemFonts(); }

    static void Install(const std::string& font, const YString& as)
    {
        std::ifstream file("/usr/share/fonts/truetype/dejavu/" + font, std::ios::binary);
        WriteTestFile(TestPath("Windows/Fonts/" + as), std::string(std::istreambuf_iterator<char>(file), {}));
    }
};

TEST_F(SystemFontsTest, FindsFacesByNameAndStyle)
{
    Install("DejaVuSerif-Bold.ttf", "a.ttf");
    Install("DejaVuSansMono-Bold.ttf", u"more/\u0416irn\u00FD.ttf");
    Install("DejaVuSansMono.ttf", "z.ttf");
    WriteTestFile(TestPath("Windows/Fonts/readme.txt"), "no font");

    EXPECT_EQ(YFont::FindSystemFont("dejavu sans mono book", false, false, false).path,
              TestPath("Windows/Fonts/z.ttf"));
    EXPECT_THAT([] { YFont::FindSystemFont("DejaVu", false, false, true); },
                ThrowsText("Font DejaVu was not found in the system."));
    EXPECT_THAT([] { YFont::FindSystemFont("DejaVu Serif", false, false, false); },
                ThrowsText("Font DejaVu Serif was not found in the system with correct styles."));

    YFont font;
    font.Select("DejaVu Sans Mono", true, true, true);
    font.SetSize(20);
    EXPECT_TRUE(font.GetDescriptor().isItalic);
    EXPECT_EQ(font.GetTextWidth("iW"), 24) << "a bold face is not widened again";
}

TEST_F(SystemFontsTest, ScansOnceUntilAskedAgain)
{
    const auto find = [] { YFont::FindSystemFont("DejaVu Serif", true, false, false); };
    EXPECT_THROW(find(), YException);
    Install("DejaVuSerif-Bold.ttf", "a.ttf");
    EXPECT_THROW(find(), YException);
    YFont::ReScanSystemFonts();
    EXPECT_NO_THROW(find());
}

TEST_F(SystemFontsTest, AFontKeepsTheBytesItReads)
{
    Install("DejaVuSansMono.ttf", "a.ttf");
    const std::string bytes = ReadTestFile(TestPath("Windows/Fonts/a.ttf"));
    YFont font;
    font.LoadFromMemory(std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
    font.SetSize(20);
    EXPECT_EQ(font.GetTextWidth("iW"), 24);
}
} // namespace
