/*
 * Checks that a font face found in the system's font folder is used instead of a font resource,
 * and at the size the face asks for.
 */
#include "../DefinitionTest.h"
#include "support/data/TestFiles.h"

#include <fstream>

namespace
{
// Releases the system fonts before and after each test, so that fonts found earlier cannot hide
// the file written here and this one does not reach later tests.
class InstalledFace : public DefinitionTest
{
protected:
    InstalledFace() { YFont::ReleaseSystemFonts(); }
    ~InstalledFace() override { YFont::ReleaseSystemFonts(); }
};

TEST_F(InstalledFace, IsTakenAtItsOwnSizeInPlaceOfTheResource)
{
    std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", std::ios::binary);
    WriteTestFile(TestPath("Windows/Fonts/mono.ttf"), std::string(std::istreambuf_iterator<char>(font), {}));

    YXMLItem& fonts = Root().GetRequiredSubItem("fonts");
    // The resource does not exist, so the style can only succeed through the second face.
    fonts.GetRequiredSubItem("large1") = Parse(R"(<large1 id="no such resource" height="13">
                                                    <face name="No such face"/>
                                                    <face name="DejaVu Sans Mono" bold="1" height="20"/>
                                                  </large1>)");
    style.ApplyDefinition();

    const YFont& large1 = style.GetFont(YStdFont::Large1);
    EXPECT_EQ(large1.GetTextWidth("iii"), large1.GetTextWidth("WWW"));
    // Two characters of 12 pixels each follow from the face's height of 20; the element's 13 would
    // make them narrower.
    EXPECT_EQ(large1.GetTextWidth("iW"), 24);
}
} // namespace
