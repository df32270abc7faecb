/*
 * Runs the modal message windows through their answers, appearance and lifetime. Each test queues
 * user actions with WhenWaiting and then calls a function that blocks until the window ends. The
 * later tests destroy the owner from inside the callback, so the pointer passed to the call is
 * valid at its start and dangling at its end. They tell an owner that has gone from an ordinary
 * close by the result.
 */
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "support/gui/dialogs/DialogTest.h"

using MessageDialogTest = DialogTest;

TEST_F(MessageDialogTest, OnlyYesAnswersAQuestion)
{
    // Enter follows the default button, so its answer changes with yesIsDefault. Escape means no
    // even when Yes is the default. The last two rows click the button that is not the default, to
    // show that a click overrides it.
    const struct
    {
        bool yesIsDefault;
        std::function<void()> user;
        bool answer;
    } cases[] = {
        {true, [&] { PressKey(YKey::Enter); }, true},
        {false, [&] { PressKey(YKey::Enter); }, false},
        {true, [&] { PressKey(YKey::Escape); }, false},
        {false, [&] { Click(Find(ActiveWindow(), "Button")); }, true},
        {true, [&] { Click(Find(ActiveWindow(), "Button2")); }, false},
    };

    Show();
    for (const auto& [yesIsDefault, user, answer] : cases)
    {
        WhenWaiting(user);
        EXPECT_EQ(windows.popups.askQuestion("Sure?", &window, yesIsDefault), answer);
    }
}

TEST_F(MessageDialogTest, ShowsItsMessageWithTheUsualCursorAndLeavesTheContentAlone)
{
    const YContent message("Done.");
    // The wait cursor is in force before the window opens. It must be lifted while the message
    // waits for the user, and be back after the loop.
    const YCursorOverrideScope busy(YStdCursor::Wait);
    for (const YString title : {"", "Import"})
    {
        WhenWaiting([&] {
            EXPECT_EQ(ActiveWindow().caption, title.IsEmpty() ? "Information" : title);
            EXPECT_EQ(TextOf("Info"), "Done.");
            EXPECT_EQ(ActiveWindow().size.width, screen.workArea.GetWidth() / 4);
            EXPECT_FALSE(windows.GetCursorOverride());
            PressKey(YKey::Enter);
        });
        static_cast<void>(YMessageDialogWindow::ShowInformation(message, nullptr, title));
    }
    EXPECT_EQ(windows.GetCursorOverride(), YStdCursor::Wait);
    // The caller's content is shown twice, and its flags must still be those of a label.
    EXPECT_EQ(message->textFlags, YContent::kLabelFlags);
}

TEST_F(MessageDialogTest, EndsWhenItsOwnerIsDestroyedAndSaysSo)
{
    auto owner = std::make_unique<YWindow>("owner");
    Show(*owner);
    WhenWaiting([&] { owner.reset(); });
    // Yes is the default here, so false shows that losing the owner does not count as accepting.
    EXPECT_FALSE(YMessageDialogWindow::AskQuestion("Sure?", owner.get(), true));

    for (const auto show : {&YMessageDialogWindow::ShowInformation, &YMessageDialogWindow::ShowError})
    {
        owner = std::make_unique<YWindow>("owner");
        Show(*owner);
        WhenWaiting([&] { PressKey(YKey::Escape); });
        // Escape gives Ok, just as a button would, which leaves Gone to mean only that the owner
        // was destroyed.
        EXPECT_EQ(show("Done.", owner.get(), {}), YModalValue::Ok) << "however the user closes it";
        WhenWaiting([&] { owner.reset(); });
        EXPECT_EQ(show("Done.", owner.get(), {}), YModalValue::Gone);
    }
}

TEST_F(MessageDialogTest, EndsWhenTheControlItSpeaksForIsDestroyedThoughItsWindowStays)
{
    Show();
    for (const auto show : {&YMessageDialogWindow::ShowInformation, &YMessageDialogWindow::ShowError})
    {
        // Only this child control is destroyed. The window stays, so the Enter that follows still
        // reaches the message and closes it.
        auto owner = std::make_unique<YControl>(&window, "owner");
        WhenWaiting([&] {
            owner.reset();
            PressKey(YKey::Enter);
        });
        EXPECT_EQ(show("Done.", owner.get(), {}), YModalValue::Gone);
    }

    auto owner = std::make_unique<YControl>(&window, "owner");
    WhenWaiting([&] {
        owner.reset();
        PressKey(YKey::Enter);
    });
    EXPECT_FALSE(YMessageDialogWindow::AskQuestion("Sure?", owner.get(), true)) << "although Yes was pressed";
}

TEST_F(MessageDialogTest, ReportsACommandThatFailsAfterDestroyingTheOwner)
{
    auto owner = std::make_unique<YWindow>("owner");
    WhenWaiting([&] {
        EXPECT_EQ(ActiveWindow().caption, "Error");
        EXPECT_EQ(TextOf("Info"), "No luck.");
        Click(Find(ActiveWindow(), "Button"));
    });
    // The command destroys the owner first and throws afterwards, so the error window has to open
    // without the owner it was given. The callback above runs in that window, and false reports
    // the failure.
    EXPECT_FALSE(YMessageDialogWindow::ReportErrors(owner.get(), [&] {
        owner.reset();
        ThrowError("No luck.");
    }));
    EXPECT_TRUE(YMessageDialogWindow::ReportErrors(&window, [] {}));
}
