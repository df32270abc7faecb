#include "gui/presets/OnlineExchangeRun.h"

#include "core/object/YException.h"
#include "gui/dialogs/progress/RunInBackground.h"
#include "gui/dialogs/progress/YProgressWindow.h"
#include "presets/YPresetSession.h"
#include "presets/online/PresetExchange.h"

#include <algorithm>
#include <mutex>
#include <stop_token>

namespace
{
/// What the worker reports, for the user-interface thread to show, and the user's cancel, for the worker to see.
class SharedProgress final : public YExchangeProgress
{
public:
    void Show(const YString& text, int stepCount) override
    {
        const std::lock_guard lock(mutex_);
        line_ = text;
        stepCount_ = std::max(stepCount, 1);
        step_ = 0;
        lineChanged_ = true;
    }

    void Advance() override
    {
        const std::lock_guard lock(mutex_);
        ++step_;
    }

    void SetInfo(const YString& text) override
    {
        if (stop_.stop_requested())
            ThrowError("The operation has been cancelled.");
        const std::lock_guard lock(mutex_);
        line_ = text;
        lineChanged_ = true;
    }

    std::stop_token GetStopToken() const override { return stop_.get_token(); }

    /// On the user-interface thread, once a frame.
    void ShowIn(YProgressWindow& window)
    {
        // An editor that closes meanwhile leaves the exchange to end and store what it received.
        if (window.IsCancelledByUser())
            stop_.request_stop();
        YString line;
        double fraction = 0.0;
        bool lineChanged = false;
        {
            const std::lock_guard lock(mutex_);
            fraction = std::min(1.0, static_cast<double>(step_) / stepCount_);
            std::swap(lineChanged, lineChanged_);
            if (lineChanged)
                line = line_;
        }
        if (lineChanged)
            window.SetProgressLine(YContent(line));
        window.SetProgress(fraction);
    }

private:
    std::mutex mutex_;
    YString line_;
    int stepCount_ = 1;
    int step_ = 0;
    bool lineChanged_ = false;
    std::stop_source stop_; ///< stopped by the user-interface thread, seen by the worker's requests
};
} // namespace

YExchangeOutcome RunOnlineExchange(YPresetSession& session, YControl* owner)
{
    // The worker gets copies: a handler may change the manager meanwhile.
    const YPresetStore store = session.GetManager().GetStore();
    const YString address = session.GetManager().exchangeAddress;

    YExchangeOutcome outcome;
    try
    {
        SharedProgress shared;
        YProgressWindow window(YContent(YString()), owner, {.maximum = 1.0});
        window.ShowNow();
        outcome.ownerGone =
            RunInBackground(
                window,
                [&outcome, &shared, store, address] { outcome.added = PerformOnlineExchange(store, address, shared); },
                [&] { shared.ShowIn(window); }) == YModalValue::Gone;
    }
    catch (const YException& error)
    {
        // The store stays as it was, and the exchange runs again after its interval.
        outcome.added.reset();
        outcome.failure = error.message;
    }

    try
    {
        session.Refresh();
    }
    catch (const YException&)
    {
        // The next change reports it.
    }
    return outcome;
}
