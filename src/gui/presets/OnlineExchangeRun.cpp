#include "gui/presets/OnlineExchangeRun.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "gui/dialogs/progress/YProgressWindow.h"
#include "presets/YPresetSession.h"
#include "presets/online/PresetExchange.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
/// The exchange's steps, passed from the worker to the user-interface thread, and the user's cancel the other way.
class SharedProgress final : public YExchangeProgress
{
public:
    void Show(const YString& /*text*/, int stepCount) override { steps = stepCount; }
    void Advance() override { ++done; }

    void SetInfo(const YString& /*text*/) override
    {
        if (cancelled)
            ThrowError("Processing has been cancelled.");
    }

    std::atomic<int> steps = 1;
    std::atomic<int> done = 0;
    std::atomic<bool> cancelled = false;
};

/// How long the user-interface thread waits for the worker between two turns of handling messages.
constexpr std::chrono::milliseconds kTurn{20};
} // namespace

std::optional<std::int32_t> RunOnlineExchange(YPresetSession& session, YControl* owner)
{
    const YPresetStore store = session.GetManager().GetStore();
    const YString address = session.GetManager().exchangeAddress;

    YProgressWindow window(TranslateText("Performing online preset exchange"), owner, {.maximum = 1.0});
    window.throwsOnCancel = false;
    window.ShowNow();

    SharedProgress progress;
    std::mutex mutex;
    std::condition_variable ended;
    bool hasEnded = false;
    std::optional<std::int32_t> added;
    {
        const std::jthread worker([&] {
            std::optional<std::int32_t> result;
            try
            {
                result = PerformOnlineExchange(store, address, progress);
            }
            catch (const YException&)
            {
                // The store stays as it was, and the exchange runs again after its interval.
            }
            const std::lock_guard lock(mutex);
            added = result;
            hasEnded = true;
            ended.notify_all();
        });

        for (;;)
        {
            {
                std::unique_lock lock(mutex);
                if (ended.wait_for(lock, kTurn, [&] { return hasEnded; }))
                    break;
            }
            window.SetProgress(static_cast<double>(progress.done) / std::max(1, progress.steps.load()));
            if (window.IsCancelled())
                progress.cancelled = true;
        }
    }

    try
    {
        session.Refresh();
    }
    catch (const YException&)
    {
        // The next change reports it.
    }
    return added;
}
