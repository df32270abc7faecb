#pragma once

#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "data/xml/YXMLArchive.h"
#include "presets/PresetBlend.h"
#include "presets/YPresetTarget.h"
#include "presets/store/YPresetStore.h"

#include <functional>
#include <optional>

/// Asks the user for the name of a new preset, offering `proposal`. Nothing means that the user cancelled.
using YPresetNamePrompt = std::function<std::optional<YString>(const YString& proposal)>;

/// Moves presets between a store file and one object.
///
///     class YModulator : private YPresetTarget
///     {
///         YPresetManager presets{"YModulator", *this};
///         ...
///
/// Every operation reads the file anew, so it sees what other instances have saved; none is for the audio thread.
/// Presets are counted in the order of CollectPresetItems(). A missing or unreadable store has nothing to load.
/// Damaged preset data, a failed write and whatever the target throws reach the caller as YException.
class YPresetManager : public YEventTarget
{
public:
    /// The target must outlive the manager.
    YPresetManager(YString storeName, YPresetTarget& target);

    YPresetManager(const YPresetManager&) = delete;
    YPresetManager& operator=(const YPresetManager&) = delete;

    const YPresetStore& GetStore() const noexcept { return store_; }
    YPresetTarget& GetTarget() const noexcept { return target_; }

    // The current preset. Any thread may use these.

    /// The position of the preset last loaded; it may lie outside the store.
    std::int32_t GetCurrentPresetIndex() const noexcept;
    void SetCurrentPresetIndex(std::int32_t index) noexcept;

    /// Keeps the position in a variable of the target's, which must outlive the manager.
    void BindCurrentPresetIndex(std::int32_t& index) noexcept { currentIndex_ = &index; }

    /// "CurrentPresetIndex" in the element of the manager's owner.
    void SerializeCurrentPresetIndex(YXMLArchive archive);

    // Loading

    /// Applies a plain or compressed preset, and leaves the current position alone. False if the target refuses it.
    bool LoadPreset(const YXMLItem& preset);

    /// Each applies a stored preset and makes it the current one, or returns false if there is no such preset.
    bool LoadPresetByIndex(std::int32_t index);
    bool LoadPresetRelative(std::int32_t step);
    bool LoadNextPreset() { return LoadPresetRelative(1); }
    bool LoadPreviousPreset() { return LoadPresetRelative(-1); }
    bool LoadRandomPreset();

    std::int32_t CountPresets() const;

    /// Applies a random blend of stored presets and returns its YPresetBlend::variety, or 0 if nothing was changed.
    std::int32_t RandomizeFromPresets();

    /// The two halves of RandomizeFromPresets(), for a target that is applied under a lock: the store is read and
    /// blended before the lock is taken, and the lock is held only for ApplyBlend(). Nothing if the store has too few
    /// presets to blend.
    std::optional<YPresetBlend> DrawRandomBlend() const;
    std::int32_t ApplyBlend(std::optional<YPresetBlend>& blend);

    // Storing

    /// Appends the target's settings to the top level of the store. False if the user cancelled.
    [[nodiscard]] bool AddPreset(const YPresetNamePrompt& askName);

    /// Overwrites the current preset with the target's settings. False if the store has none at that position.
    bool StoreCurrentPreset();

    /// A new preset of the target's settings, for a folder that holds `presetCount`; nothing if the user cancelled.
    std::optional<YXMLItem> MakePreset(const YPresetNamePrompt& askName, std::int32_t presetCount);

    /// Gives a preset the target's settings. It keeps its name, and stays as it was if the target fails.
    void ReplacePreset(YXMLItem& preset);

    // The online exchange; see PerformOnlineExchange()

    /// Whether a preset window that opens on this content of the store should run the exchange first.
    bool IsOnlineExchangeDue(const YXMLItem& storeRoot) const;

    YString exchangeAddress; ///< empty for a manager that takes no part
    std::int32_t exchangeIntervalDays = 7;

    YEvent<> onChanged;   ///< posted after a preset was applied
    YCallback<> onLoaded; ///< called at once after that, on the same thread: an editor lays itself out again
    YCallback<>
        onStored; ///< called at once when this manager, or a preset window's session of it, has written the store

private:
    using Picker = std::function<std::int32_t(std::int32_t presetCount)>;

    bool LoadPicked(const Picker& pick);
    bool Apply(YXMLItem& content);

    YPresetStore store_;
    YPresetTarget& target_;
    std::int32_t ownIndex_ = 0;
    std::int32_t* currentIndex_ = &ownIndex_;
};
