/*
 * Types into and loads the notepad's editor through a rig, and checks that the text survives in
 * the open field, in a reopened editor, in the effect's "Text" attribute and in a second instance
 * loaded from the saved bytes. Destroying the editor ends its controls, so both tests look the
 * field up again after reopening.
 */
#include "data/xml/YXMLArchive.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/edit/YKeyboardControl.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "products/notepad/HobrinthTraits.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

namespace
{
class NotepadEditor : public ProductEditorRig<GalleryTest>
{
protected:
    NotepadEditor() : ProductEditorRig(kHobrinthTraits) {}

    YEdit& Open()
    {
        OpenEditor();
        return Field();
    }

    YEdit& Field() const { return Find<YEdit>(Editor(), "Edit"); }
};
INSTANTIATE_GALLERY(NotepadEditor);

TEST_P(NotepadEditor, KeepsTypedLinesThroughAStoredStateAndAReopenedEditor)
{
    YEdit& field = Open();
    EXPECT_EQ(field.GetText(), "");
    EXPECT_TRUE(field.IsMultiLine());
    EXPECT_EQ(field.minimalClientSize, (YSize{300, 160}));
    EXPECT_EQ(field.GetParent(), Find<YKeyboardControl>(Editor(), "Keyboard").GetParent());
    // The keyboard symbol grows with the style, as the text beside it does.
    const YSize key = Find<YButton>(field, "Key").size;
    // The bound scales with the test's parameter: at 200 the symbol must be at least 38 by 22.
    EXPECT_GE(key.width, 19 * GetParam() / 100);
    EXPECT_GE(key.height, 11 * GetParam() / 100);

    Click(field);
    Type(u"Premi\u00E8re prise, \u00E0 refaire");
    PressKey(YKey::Enter);
    Type(u"Stra\u00DFe \u2013 ok");
    Wait(100);
    // Enter must come back as a single line feed.
    const YString typed = u"Premi\u00E8re prise, \u00E0 refaire\nStra\u00DFe \u2013 ok";
    EXPECT_EQ(field.GetText(), typed);
    SavePage("editor-Hobrinth", Editor());

    // A state stored while the editor is open holds what it shows.
    const std::vector<std::uint8_t> state = rig->SaveState();
    // The bytes were saved before this, so closing the editor cannot be what put the text into
    // them.
    rig->DestroyEditor();
    EXPECT_EQ(rig.Save().GetAttribute("Text"), typed);
    EXPECT_EQ(Open().GetText(), typed);

    ProductRig other(kHobrinthTraits);
    ASSERT_TRUE(other->LoadState(state));
    EXPECT_EQ(other.Save().GetAttribute("Text"), typed);
}

TEST_P(NotepadEditor, ShowsALoadedLongTextAndTheChosenFont)
{
    YEdit& field = Open();
    YString line = u"Ligne num\u00E9ro  \u2014 \u00FC\u00F1\u00EE\u00E7\u00F8d\u00E9 \u0416 \U0001F3B5";
    YString text;
    // Only whole lines are added, so the text ends in a line feed, which has to survive too.
    while (text.GetLength() < 64 * 1024)
        text += line + u'\n';
    YXMLItem state = rig.Save();
    state.SetAttribute("Text", text);
    // The loading archive sets the direction: Store here reads the attribute into the effect.
    rig->Store(YXMLArchive::Loading(state));
    // The open editor takes up the loaded text in this update, so it comes before the check.
    rig->ProcessUpdate();
    EXPECT_EQ(field.GetText(), text);

    rig->DestroyEditor();
    EXPECT_EQ(Open().GetText(), text);
    const std::vector<std::uint8_t> bytes = rig->SaveState();
    ProductRig other(kHobrinthTraits);
    ASSERT_TRUE(other->LoadState(bytes));
    EXPECT_EQ(other.Save().GetAttribute("Text"), text);

    // "Large 2", the sixth of the eight fonts, chosen through the handle that the panel's control uses.
    rig->GetEditorContext()->FindParameter(0)->SetValue(5.0);
    // `field` belonged to the editor destroyed above, hence the new lookup.
    EXPECT_EQ(Field().font, YStdFont::Large2);
}
} // namespace
