#pragma once

#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"

#include <array>
#include <atomic>

class YAudioEffectPluginToAudioPluginAdapter;

/// The sets of settings A to H between which the user switches. The plug-in's live settings are those of the current
/// slot, whose stored copy is brought up to date only when it is left.
///
/// The slots have a lock of their own, which comes before all of the plug-in's.
class YSettingsSlots final : public YEventTarget
{
public:
    static constexpr int kCount = 8;

    explicit YSettingsSlots(YAudioEffectPluginToAudioPluginAdapter& plugin);

    /// Gives every slot the live settings, and makes A the current one.
    void Reset();

    int GetCurrent() const noexcept { return current_; }

    /// Keeps the live settings in the current slot, loads those of another and tells the host. Never throws.
    void Select(int slot) noexcept;

    /// The "A/B" button: goes back to the slot last left, or at first to B. A loaded state can make the current slot
    /// the one last left; then it goes to B, or from B to A, so that the button always switches.
    void SelectPrevious() noexcept;

    /// Has the user-interface thread run Select(). For the audio thread.
    void RequestSelect(int slot);

    /// Brings the current slot's stored copy up to date with the live settings.
    void KeepLive();

    /// A copy of what the slot holds; for the current one, what it held when last kept.
    YXMLItem GetStored(int slot) const;

    /// Makes another slot the current one without keeping or loading anything: the live settings become that slot's.
    void Adopt(int slot);

    /// Fires on the user-interface thread after the current slot has changed.
    YEvent<YOnItemParams<int>> onCurrentChanged;

    /// Stores or loads the slots, then runs `serializeLive` for the current one. No switch can come between the two.
    template <typename Function>
    void Serialize(YXMLArchive state, Function serializeLive)
    {
        const YLockGuard guard(lock_);
        SerializeOthers(state);
        serializeLive();
    }

private:
    void SerializeOthers(YXMLArchive state);
    YXMLItem CaptureLiveSettings() const;

    YAudioEffectPluginToAudioPluginAdapter& plugin_;
    mutable YLock lock_; ///< taken before the processing lock, never under it
    std::array<YXMLItem, kCount> slots_;
    std::atomic<int> current_ = 0;
    std::atomic<int> previous_ = 1;
    YEvent<YOnItemParams<int>> onRequest_;
};
