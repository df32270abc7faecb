/*
 * Drives the progress window on the test's own clock and runs work in the background behind it.
 * Progress calls do more than move bars: at intervals they also handle waiting messages, which is
 * how a click on cancel or the loss of the owner gets noticed in the middle of an operation.
 * Cancelling then surfaces as an error thrown from the next progress call, while RunInBackground
 * reports a lost owner by its result.
 */
#include "core/threads/YRisingCount.h"
#include "gui/controls/labels/YProgressBar.h"
#include "gui/dialogs/progress/RunInBackground.h"
#include "gui/dialogs/progress/YProgressWindow.h"
#include "support/ExpectError.h"
#include "support/gui/dialogs/DialogTest.h"

#include <chrono>

namespace
{
using ProgressWindowTest = DialogTest;
using testing::ElementsAre;

// Skips hidden bars and keeps the order of the children, outer bar first, so the size of the
// result is also the number of bars on view.
std::vector<double> ShownValues(const YProgressWindow& progress)
{
    std::vector<double> values;
    for (const YControl* child : progress.GetChildren())
    {
        if (const auto* bar = dynamic_cast<const YProgressBar*>(child); bar != nullptr && bar->visible)
            values.push_back(bar->GetValue());
    }
    return values;
}
} // namespace

TEST_F(ProgressWindowTest, InnerBarsAdvanceTheOuterOnes)
{
    YProgressWindow progress("Working", &window, {.maximum = 10, .barCount = 2});
    progress.ShowNow();
    progress.SetProgress(2);
    // The inner bar stands at 5 of 10, half of one outer step, so the outer bar shows 2 + 0.5 =
    // 2.5.
    progress.AddProgress(5, 1);
    EXPECT_THAT(ShownValues(progress), ElementsAre(2.5, 5));

    // Too large a value stops at the maximum of 10, and a new outer value sets the inner bar back
    // to 0.
    progress.SetProgress(99);
    EXPECT_THAT(ShownValues(progress), ElementsAre(10, 0));

    // The number of bars is held between 1 and 4: 0 gives one bar and 7 gives four.
    progress.SetBarCount(0);
    EXPECT_EQ(ShownValues(progress).size(), 1u);
    progress.SetBarCount(7);
    EXPECT_EQ(ShownValues(progress).size(), 4u);
}

TEST_F(ProgressWindowTest, EstimatesTheTimeAndKeepsCounting)
{
    YProgressWindow progress("Working", nullptr);
    progress.ShowNow();
    // With no progress there is nothing to extrapolate from, so the estimate stays blank.
    Wait(20'000);
    EXPECT_EQ(TextOf("Statistics"), "Elapsed: 0 min, 20 sec\nEstimated: \nRemaining: ");

    // A quarter done in 20 s makes 20 / 0.25 = 80 s in total, of which 60 s remain.
    progress.SetProgress(25);
    EXPECT_EQ(TextOf("Statistics"), "Elapsed: 0 min, 20 sec\nEstimated: 1 min, 20 sec\nRemaining: 1 min, 0 sec");

    // Going back to 0 starts the clock again.
    progress.SetProgress(0);
    EXPECT_EQ(TextOf("Statistics"), "Elapsed: 0 min, 0 sec\nEstimated: \nRemaining: ");
}

TEST_F(ProgressWindowTest, HandlesMessagesAtMostTenTimesASecond)
{
    YProgressWindow progress("Working", nullptr);
    progress.ShowNow();
    // This call starts the interval. At 99 ms the posted message still has to wait; at 100 ms it
    // is handled together with the second one, hence 2.
    progress.SetProgress(1);

    int handled = 0;
    Wait(99);
    screen.PostHostMessage([&] { ++handled; });
    progress.SetProgress(2);
    EXPECT_EQ(handled, 0);

    Wait(1);
    screen.PostHostMessage([&] { ++handled; });
    progress.SetProgress(3);
    EXPECT_EQ(handled, 2);
}

TEST_F(ProgressWindowTest, CancelsOnlyAfterAYes)
{
    Show();
    YProgressWindow progress("Working", &window);
    progress.ShowNow();

    // Enter takes the question's default, which is No, so the operation goes on.
    WhenWaiting([&] { PressKey(YKey::Enter); });
    Click(Find(progress, "cancel"));
    PressKey(YKey::Escape);
    screen.SwitchToHost();
    EXPECT_TRUE(progress.IsNativeWindowVisible());
    EXPECT_FALSE(progress.IsCancelled());

    WillClick("Button");
    Click(Find(progress, "cancel"));
    EXPECT_ERROR(progress.SetProgress(1), "Processing has been cancelled.", General);
    // A layout update must not throw after cancelling, unlike a progress call.
    EXPECT_NO_THROW(progress.UpdateLayout());

    // Lets clean-up work go on reporting its progress, while the window still counts as cancelled.
    progress.throwsOnCancel = false;
    EXPECT_NO_THROW(progress.SetProgressLine("Cleaning up"));
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_TRUE(progress.IsCancelledByUser());
}

TEST_F(ProgressWindowTest, StopsTheOperationWhenAHandlerDestroysItsOwner)
{
    auto owner = std::make_unique<YWindow>("owner");
    YProgressWindow progress("Working", owner.get());
    progress.ShowNow();
    // The handler runs inside SetProgress, so the owner disappears in the middle of that call.
    screen.PostHostMessage([&] { owner.reset(); });
    EXPECT_ERROR(progress.SetProgress(1), "Processing has been cancelled.", General);
    EXPECT_FALSE(progress.IsCancelledByUser()) << "work that finishes on its own may still finish";
}

TEST_F(ProgressWindowTest, WorkInTheBackgroundSaysThatItsOwnerHasGoneRatherThanWhatItThrew)
{
    EXPECT_EQ(RunInBackground("Working", &window, [] {}), YModalValue::Ok);
    EXPECT_ERROR(static_cast<void>(RunInBackground("Working", &window, [] { ThrowError("No luck."); })), "No luck.",
                 General);

    // The work ends only once a handler has destroyed the owner, and then fails: there is no one left to tell.
    auto owner = std::make_unique<YWindow>("owner");
    Show(*owner);
    // Links the two threads: the handler raises it after destroying the owner, and the work waits
    // for it before it throws. The failure therefore comes after the loss, and the 20 s limit
    // keeps a missing handler from hanging the test.
    YRisingCount ownerGone;
    screen.PostHostMessage([&] {
        owner.reset();
        ownerGone.Raise();
    });
    bool waited = false;
    EXPECT_EQ(RunInBackground("Working", owner.get(),
                              [&] {
                                  waited = ownerGone.WaitUntilReaches(1, std::chrono::steady_clock::now() +
                                                                             std::chrono::seconds(20));
                                  ThrowError("No luck.");
                              }),
              YModalValue::Gone);
    EXPECT_TRUE(waited) << "no handler destroyed the owner within 20 s";
}
