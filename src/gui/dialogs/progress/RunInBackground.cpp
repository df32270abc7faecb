#include "gui/dialogs/progress/RunInBackground.h"

#include "core/threads/YThread.h"
#include "gui/dialogs/progress/YProgressWindow.h"

#include <exception>

namespace
{
/// The longest the user-interface thread waits for the work between two rounds of messages, in milliseconds.
constexpr uint32_t kFrame = 15;

/// The bar sweeps once in this many frames, as the work gives no account of how far it has got.
constexpr double kFramesPerSweep = 100.0;

class BackgroundWork final : public YThread
{
public:
    explicit BackgroundWork(std::function<void()> work) : work_(std::move(work)) {}
    ~BackgroundWork() override { TerminateAndWait(); }

    /// After the thread has ended.
    void RethrowFailure() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    int32_t Thread() override
    {
        try
        {
            work_();
        }
        catch (...)
        {
            failure_ = std::current_exception();
        }
        return 0;
    }

    std::function<void()> work_;
    std::exception_ptr failure_; ///< written by the thread before it ends, read after
};
} // namespace

YModalValue RunInBackground(YProgressWindow& progress, std::function<void()> work,
                            const std::function<void()>& eachFrame)
{
    BackgroundWork thread(std::move(work));
    thread.Start();

    // The owner may go while the work runs on; the window then just waits with it.
    progress.throwsOnCancel = false;
    while (!thread.Stop(kFrame))
    {
        eachFrame();
        progress.HandleMessages();
    }
    if (progress.IsOwnerGone())
        return YModalValue::Gone;
    thread.RethrowFailure();
    return YModalValue::Ok;
}

YModalValue RunInBackground(const YContent& message, YControl* owner, std::function<void()> work)
{
    YProgressWindow progress(message, owner, {.maximum = kFramesPerSweep, .cancellable = false});
    progress.ShowNow();
    double frame = 0.0;
    return RunInBackground(progress, std::move(work), [&] {
        frame = frame + 1.0 < kFramesPerSweep ? frame + 1.0 : 0.0;
        progress.SetProgress(frame);
    });
}
