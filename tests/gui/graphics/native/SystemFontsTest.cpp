/*
 * Checks how fonts are found by name and style in the Windows font folder, which here lies inside
 * the test folder. Install copies real DejaVu files there under chosen names, and YFont scans them
 * on the first search. The list of found fonts is shared by all YFont objects, so it must be
 * released around each test, and fonts installed after a scan stay unknown until a rescan.
 */
#include "../GraphicsTest.h"
#include "support/data/TestFiles.h"

#include <fstream>

namespace
{
class SystemFontsTest : public testing::Test
{
protected:
    // Drops whatever an earlier test has scanned; the destructor does the same for the tests that
    // follow.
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
    // A subfolder and a name beyond ASCII have to be scanned as well.
    Install("DejaVuSansMono-Bold.ttf", u"more/\u0416irn\u00FD.ttf");
    Install("DejaVuSansMono.ttf", "z.ttf");
    WriteTestFile(TestPath("Windows/Fonts/readme.txt"), "no font");

    // The style name may follow the family name, and case does not matter.
    EXPECT_EQ(YFont::FindSystemFont("dejavu sans mono book", false, false, false).path,
              TestPath("Windows/Fonts/z.ttf"));
    // The beginning of a family name is not enough.
    EXPECT_THAT([] { YFont::FindSystemFont("DejaVu", false, false, true); },
                ThrowsText("Font DejaVu was not found in the system."));
    // The family exists, but just in bold, which gets a message of its own.
    EXPECT_THAT([] { YFont::FindSystemFont("DejaVu Serif", false, false, false); },
                ThrowsText("Font DejaVu Serif was not found in the system with correct styles."));

    YFont font;
    font.Select("DejaVu Sans Mono", true, true, true);
    font.SetSize(20);
    EXPECT_TRUE(font.GetDescriptor().isItalic);
    // Two characters of 12 pixels each. Widening the face by a quarter would make them 15 each and
    // give 30.
    EXPECT_EQ(font.GetTextWidth("iW"), 24) << "a bold face is not widened again";
}

TEST_F(SystemFontsTest, AFaceWithoutNamesIsNoHarm)
{
    // Without its name table, FreeType gives the face no family and no style name.
    Install("DejaVuSansMono.ttf", "nameless.ttf");
    std::string bytes = ReadTestFile(TestPath("Windows/Fonts/nameless.ttf"));
    // The font file starts with a 12-byte header that holds the number of tables at byte 4, high
    // byte first. Entries of 16 bytes follow, each beginning with a four-letter tag. Changing the
    // tag hides the table from the reader.
    const std::size_t tables = static_cast<unsigned char>(bytes[4]) << 8 | static_cast<unsigned char>(bytes[5]);
    for (std::size_t entry = 12; entry < 12 + 16 * tables; entry += 16)
    {
        if (bytes.compare(entry, 4, "name") == 0)
            bytes.replace(entry, 4, "nome");
    }
    WriteTestFile(TestPath("Windows/Fonts/nameless.ttf"), bytes);
    Install("DejaVuSerif-Bold.ttf", "a.ttf");

    // The nameless file lies in the same folder and must not stop the scan before it reaches this
    // face.
    EXPECT_NO_THROW(YFont::FindSystemFont("DejaVu Serif", true, false, false));
    YFont font;
    font.LoadFromMemory(std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
    EXPECT_EQ(font.GetDescriptor().name, "");
}

TEST_F(SystemFontsTest, ScansOnceUntilAskedAgain)
{
    const auto find = [] { YFont::FindSystemFont("DejaVu Serif", true, false, false); };
    EXPECT_THROW(find(), YException);
    Install("DejaVuSerif-Bold.ttf", "a.ttf");
    // The first search has already scanned the empty folder, and its result is kept.
    EXPECT_THROW(find(), YException);
    YFont::ReScanSystemFonts();
    EXPECT_NO_THROW(find());
}

TEST_F(SystemFontsTest, AFontKeepsTheBytesItReads)
{
    Install("DejaVuSansMono.ttf", "a.ttf");
    const std::string bytes = ReadTestFile(TestPath("Windows/Fonts/a.ttf"));
    YFont font;
    // The shared pointer passed here is a temporary. Glyphs are read later, when the text is
    // measured, so the font itself has to keep the bytes alive.
    font.LoadFromMemory(std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
    font.SetSize(20);
    EXPECT_EQ(font.GetTextWidth("iW"), 24);
}
} // namespace
