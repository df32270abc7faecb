/*
 * Drives text-entry dialogs by keys and clicks and compares what reaches the caller. A modal
 * dialog blocks the test, so its input is queued with WhenWaiting before the call that opens it.
 * The modeless editor and the knob's entry return at once and are driven directly, after the
 * screen has settled.
 */
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/values/YKnob.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "support/gui/dialogs/DialogTest.h"
#include "values/numbers/YValueNumber.h"

using EditTextDialogTest = DialogTest;

TEST_F(EditTextDialogTest, TypingReplacesTheTextOnlyIfConfirmed)
{
    Show();
    for (const YKey key : {YKey::Escape, YKey::Enter})
    {
        YString text = "old";
        // Typing yields "new", not "oldnew", so the old text has to be replaced by the first key.
        WhenWaiting([&] {
            Type("new");
            PressKey(key);
        });
        EXPECT_EQ(YEditTextDialog::AskText("Name", text, &window), key == YKey::Enter);
        EXPECT_EQ(text, key == YKey::Enter ? "new" : "old");
    }
}

TEST_F(EditTextDialogTest, FollowsItsOptions)
{
    YEditTextDialog bare(&window, "", "abc", {.withCancel = false, .password = true});
    EXPECT_ANY_THROW(Find(bare, "Info"));
    EXPECT_ANY_THROW(Find(bare, "Cancel"));
    EXPECT_EQ(bare.captionType, YCaptionType::None);
    EXPECT_FALSE(bare.IsMovable());
    EXPECT_EQ(Find<YEdit>(bare, "Editor").GetDisplayText(), u"\u25CF\u25CF\u25CF");

    EXPECT_TRUE(YEditTextDialog(&window, "Name", "", {.caption = "Rename"}).IsMovable());
}

TEST_F(EditTextDialogTest, AModelessEditorReportsOnlyOkAndMayBeDestroyedByItsHandler)
{
    Show();
    std::vector<YString> entered;
    std::unique_ptr<YEditTextDialog> dialog;
    const auto take = [&](const YString& text) {
        // The text is used after the dialog is gone, so the handler's argument must not live
        // inside the dialog.
        dialog.reset();
        entered.push_back(text);
    };

    for (const char* button : {"Cancel", "Ok"})
    {
        dialog = YEditTextDialog::ShowMultiLineEditor("Notes", "", take, &window);
        screen.Settle();
        Type("a");
        // Enter is part of a multi-line text and does not confirm it, hence "a\nb".
        PressKey(YKey::Enter);
        Type("b");
        Click(Find(*dialog, button));
    }
    EXPECT_THAT(entered, testing::ElementsAre("a\nb"));
}

TEST_F(EditTextDialogTest, SetsAKnobThroughItsFilter)
{
    YValueNumber<int> value(3, 0, 100);
    auto& knob = Place<YKnob>({10, 10, 109, 109}, "knob", &value);
    Show();

    knob.OpenTextEntry();
    screen.Settle();
    EXPECT_EQ(TextOf("Info"), "Enter new value");
    // The filter drops the x, and 42 lies within the range 0 to 100.
    Type("4x2");
    PressKey(YKey::Enter);
    EXPECT_EQ(value.GetText(), "42");
    EXPECT_EQ(&ActiveWindow(), &window);
}
