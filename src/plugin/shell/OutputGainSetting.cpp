#include "plugin/shell/OutputGainSetting.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/SystemThread.h"
#include "core/time/SystemClock.h"
#include "dsp/levels/loudness/Loudness.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/dialogs/progress/YProgressWindow.h"
#include "gui/window/system/YWindows.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "presets/YPresetManager.h"

#include <algorithm>

namespace
{
constexpr int kSteps = 40;
constexpr std::uint32_t kStepMilliseconds = 100;
constexpr std::uint32_t kSlice = 10;                ///< milliseconds between two rounds of messages
constexpr std::uint32_t kPresetMilliseconds = 5000; ///< of measuring each preset

YMeasurementWait& Wait()
{
    static YMeasurementWait wait;
    return wait;
}
} // namespace

void WaitMeasuring(YProgressWindow& progress, std::uint32_t milliseconds)
{
    if (Wait())
    {
        Wait()(milliseconds);
        // As after the messages of the default wait, a handler may have ended the work meanwhile.
        progress.CheckCancelled();
        return;
    }
    const std::uint32_t start = GetTickMilliseconds();
    while (GetTickMilliseconds() - start < milliseconds)
    {
        YSleep(kSlice);
        progress.HandleMessages();
    }
}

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
    const YLifetime::Watch pluginAlive(plugin.GetLifetime());
    bool applied = false;
    try
    {
        const YCursorOverrideScope cursor(YStdCursor::Wait);
        YProgressWindow progress(TranslateText("Computing optimal output gain using AGC"), owner,
                                 {.maximum = static_cast<double>(kSteps)});
        progress.ShowNow();
        for (int step = 0; step < kSteps; ++step)
        {
            WaitMeasuring(progress, kStepMilliseconds);
            progress.AddProgress(1);
        }
        applied = plugin.ApplyGainFactor(plugin.GetCompensationGain());
    }
    catch (const YException&)
    {
        // Cancelled, or the owner has gone: the output gain stays as it was.
    }
    // A host that closed the plug-in meanwhile, with its editor, has taken it with it.
    if (!pluginAlive)
        return false;
    plugin.SetAutomaticGain(false);
    return applied;
}

YModalValue ProcessPresetGains(YQuillfernAudioEffectPlugin& plugin, YControl* owner)
{
    YPresetManager* const presets = plugin.GetPresets();
    if (presets == nullptr)
        return YModalValue::Cancel;
    // Each preset is judged by its short-term loudness, which five seconds of playing fill.
    plugin.SetCompensationWindow(kShortTermSeconds);
    plugin.SetAutomaticGain(true);
    const int count = presets->CountPresets();

    const YControlPointer watchedOwner(owner);
    const bool ownerless = owner == nullptr;
    YString failure;
    try
    {
        YProgressWindow progress(TranslateText("Processing presets"), owner,
                                 {.maximum = static_cast<double>(std::max(count - 1, 0))});
        progress.ShowNow();
        for (int index = 0; index < count; ++index)
        {
            presets->LoadPresetByIndex(index);
            WaitMeasuring(progress, kPresetMilliseconds);
            plugin.ApplyGainFactor(plugin.GetCompensationGain());
            presets->StoreCurrentPreset();
            // Throws once the user has cancelled, before the next preset.
            progress.SetProgress(index);
        }
    }
    catch (const YException& error)
    {
        failure = error.message;
    }
    // An owner that went meanwhile, as with a host that closed the plug-in, leaves nobody to tell.
    if (!watchedOwner && !ownerless)
        return YModalValue::Gone;
    if (failure.IsEmpty())
        return YModalValue::Ok;
    return YMessageDialogWindow::Failed(YMessageDialogWindow::ShowError(YContent(failure), watchedOwner.Get()));
}
