/*
 * Holds a stored XML copy of the settings per slot and swaps these with the live settings on a
 * switch. Select() does the whole exchange under the slots' lock with the processing paused, then
 * tells the host and the listeners. RequestSelect() only posts an event, whose handler runs
 * Select().
 */
#include "plugin/shell/YSettingsSlots.h"

#include "core/diagnostics/EntryGuard.h"
#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"

#include <algorithm>

YSettingsSlots::YSettingsSlots(YAudioEffectPluginToAudioPluginAdapter& plugin) : plugin_(plugin)
{
    onRequest_.Connect(this, [this](const YOnItemParams<int>& request) { Select(request.item); });
}

void YSettingsSlots::Reset()
{
    const YLockGuard guard(lock_);
    slots_.fill(CaptureLiveSettings());
    current_ = 0;
    previous_ = 1;
}

void YSettingsSlots::Select(int slot) noexcept
{
    GuardEntry("OnChangePreset", [&] {
        {
            const YLockGuard guard(lock_);
            // Tested under the lock, so that no other switch can come between the test and the
            // exchange. Leaving here also skips the notifications below.
            if (slot == current_ || slot < 0 || slot >= kCount)
                return;

            const YProcessingPause pause(plugin_);
            // Has to precede the load, which overwrites the live settings.
            slots_[current_] = CaptureLiveSettings();
            previous_ = current_.exchange(slot);
            plugin_.StoreSettings(YXMLArchive::Loading(slots_[slot]));
        }
        // Neither the lock nor the pause is held any more while the host and the listeners run.
        plugin_.SendAllParametersToHost();
        onCurrentChanged.Call({{this}, slot});
    });
}

void YSettingsSlots::SelectPrevious() noexcept
{
    const int current = current_;
    const int previous = previous_;
    Select(previous != current ? previous : (current == 1 ? 0 : 1));
}

void YSettingsSlots::KeepLive()
{
    const YLockGuard guard(lock_);
    slots_[current_] = CaptureLiveSettings();
}

YXMLItem YSettingsSlots::GetStored(int slot) const
{
    const YLockGuard guard(lock_);
    return slots_.at(static_cast<std::size_t>(std::clamp(slot, 0, kCount - 1)));
}

void YSettingsSlots::Adopt(int slot)
{
    {
        const YLockGuard guard(lock_);
        if (slot == current_ || slot < 0 || slot >= kCount)
            return;
        previous_ = current_.exchange(slot);
    }
    onCurrentChanged.Call({{this}, slot});
}

void YSettingsSlots::RequestSelect(int slot)
{
    onRequest_.Post({{this}, slot});
}

void YSettingsSlots::SerializeOthers(YXMLArchive state)
{
    int current = current_;
    state.Attribute("PresetIndex", current);
    // A loaded index is used on the array, so it is clamped first: 12 becomes 7.
    current_ = std::clamp(current, 0, kCount - 1);

    for (int slot = 0; slot < kCount; ++slot)
    {
        // The current slot gets no element, as Serialize() handles its live settings next.
        if (slot == current_)
            continue;

        const YString name = "Preset" + YString::FromInt(slot);
        if (state.IsStoring())
        {
            YXMLItem& element = state.GetItem().GetOrAddSubItem(name);
            element = slots_[slot];
            // Set after the assignment, which replaces the element's content.
            element.SetName(name);
        }
        else if (const YXMLItem* const element = state.GetItem().FindSubItem(name))
        {
            slots_[slot] = *element;
        }
    }
}

YXMLItem YSettingsSlots::CaptureLiveSettings() const
{
    YXMLItem settings;
    plugin_.StoreSettings(YXMLArchive::Storing(settings));
    return settings;
}
