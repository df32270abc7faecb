#include "plugin/shell/OutputGainSetting.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/SystemThread.h"
#include "core/time/SystemClock.h"
#include "gui/dialogs/progress/YProgressWindow.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

namespace
{
constexpr int kSteps = 40;
constexpr std::uint32_t kStepMilliseconds = 100;
constexpr std::uint32_t kSlice = 10; ///< milliseconds between two rounds of messages

YMeasurementWait& Wait()
{
    static YMeasurementWait wait;
    return wait;
}
} // namespace

void SetOutputGainMeasurementWait(YMeasurementWait wait)
{
    Wait() = std::move(wait);
}

bool ComputeOptimalOutputGain(YQuillfernAudioEffectPlugin& plugin, YControl* owner)
{
    // A factor of 1 changes nothing and tells whether there is an output gain.
    if (!plugin.ApplyGainFactor(1.0))
        return false;
    if (plugin.GetProcessingOptions().automaticGainCompensation)
        return plugin.ApplyGainFactor(plugin.GetCompensationGain());

    plugin.SetAutomaticGain(true);
    bool applied = false;
    try
    {
        YProgressWindow progress(TranslateText("Computing optimal output gain using AGC"), owner,
                                 {.maximum = static_cast<double>(kSteps)});
        progress.ShowNow();
        for (int step = 0; step < kSteps; ++step)
        {
            if (Wait())
            {
                Wait()(kStepMilliseconds);
            }
            else
            {
                const std::uint32_t start = GetTickMilliseconds();
                while (GetTickMilliseconds() - start < kStepMilliseconds)
                {
                    YSleep(kSlice);
                    progress.HandleMessages();
                }
            }
            progress.AddProgress(1);
        }
        applied = plugin.ApplyGainFactor(plugin.GetCompensationGain());
    }
    catch (const YException&)
    {
        // Cancelled, or the owner has gone: the output gain stays as it was.
    }
    plugin.SetAutomaticGain(false);
    return applied;
}
