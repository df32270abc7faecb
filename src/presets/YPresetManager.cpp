/*
 * Carries settings from the store to the target and back. The loading calls by position differ
 * only in the picker they hand to LoadPicked(), and whatever is loaded, a blend included, reaches
 * the target through Apply(), which raises the events. The storing calls change a YPresetDocument,
 * save it and only then call onStored, so a failed save that throws is not announced.
 */
#include "presets/YPresetManager.h"

#include "core/random/YRandomGenerator.h"
#include "core/text/Translation.h"
#include "presets/online/PresetExchange.h"
#include "presets/store/PresetItems.h"
#include "presets/store/YPresetDocument.h"

#include <atomic>

YPresetManager::YPresetManager(YString storeName, YPresetTarget& target) : store_(std::move(storeName)), target_(target)
{
}

std::int32_t YPresetManager::GetCurrentPresetIndex() const noexcept
{
    // The variable may be a plain integer of the target's, hence the atomic reference. Relaxed
    // order makes the index itself free of tearing but orders no other data. The pointer is not
    // atomic, so binding must come before other threads use it.
    return std::atomic_ref(*currentIndex_).load(std::memory_order_relaxed);
}

void YPresetManager::SetCurrentPresetIndex(std::int32_t index) noexcept
{
    std::atomic_ref(*currentIndex_).store(index, std::memory_order_relaxed);
}

void YPresetManager::SerializeCurrentPresetIndex(YXMLArchive archive)
{
    std::int32_t index = GetCurrentPresetIndex();
    archive.Attribute("CurrentPresetIndex", index);
    // Written back only when loading, so that saving cannot undo a change made by another thread
    // meanwhile.
    if (archive.IsLoading())
        SetCurrentPresetIndex(index);
}

bool YPresetManager::LoadPreset(const YXMLItem& preset)
{
    YXMLItem content = ExpandPresetContent(preset);
    return Apply(content);
}

bool YPresetManager::Apply(YXMLItem& content)
{
    // After a refusal neither event is raised.
    if (!target_.LoadPreset(content))
        return false;
    onChanged.Post({this});
    onLoaded.Call({this});
    return true;
}

// True means that a preset was found at the picked position, not that the target accepted it. The
// picker is not called for an empty list, so it may divide by the count.
bool YPresetManager::LoadPicked(const Picker& pick)
{
    const std::optional<YXMLItem> root = store_.TryRead();
    if (!root)
        return false;
    const std::vector<const YXMLItem*> presets = CollectPresetItems(*root);
    if (presets.empty())
        return false;
    const std::int32_t index = pick(static_cast<std::int32_t>(presets.size()));
    if (index < 0 || index >= std::ssize(presets))
        return false;

    // A refused preset becomes the current one too, so that the next step gets past it.
    LoadPreset(*presets[index]);
    SetCurrentPresetIndex(index);
    return true;
}

bool YPresetManager::LoadPresetByIndex(std::int32_t index)
{
    return LoadPicked([index](std::int32_t) { return index; });
}

bool YPresetManager::LoadPresetRelative(std::int32_t step)
{
    return LoadPicked([&](std::int32_t count) {
        constexpr std::int64_t kMaxTurnsBack = 100;
        // The added turns keep a step back from going negative: with 5 presets, index 0 and step
        // -1 give 499, and 499 % 5 is 4, the last one. A position still below zero becomes 0. The
        // sum is 64 bits wide, so a large index or step cannot overflow it.
        const std::int64_t position = std::int64_t{GetCurrentPresetIndex()} + step + kMaxTurnsBack * count;
        return static_cast<std::int32_t>(std::max<std::int64_t>(position, 0) % count);
    });
}

bool YPresetManager::LoadRandomPreset()
{
    return LoadPicked(YRandomGenerator::NextIndex);
}

std::int32_t YPresetManager::CountPresets() const
{
    const std::optional<YXMLItem> root = store_.TryRead();
    return root ? static_cast<std::int32_t>(CollectPresetItems(*root).size()) : 0;
}

std::int32_t YPresetManager::RandomizeFromPresets()
{
    std::optional<YPresetBlend> blend = DrawRandomBlend();
    return ApplyBlend(blend);
}

std::optional<YPresetBlend> YPresetManager::DrawRandomBlend() const
{
    const std::optional<YXMLItem> root = store_.TryRead();
    return root ? BlendRandomPresets(*root) : std::nullopt;
}

std::int32_t YPresetManager::ApplyBlend(std::optional<YPresetBlend>& blend)
{
    // A blend's variety is at least 2, so 0 clearly means that nothing was applied. The current
    // position stays as it is.
    return blend && Apply(blend->preset) ? blend->variety : 0;
}

bool YPresetManager::AddPreset(const YPresetNamePrompt& askName)
{
    // Asked before the document is opened, so the store is not held open during the prompt and a
    // cancelled prompt leaves it alone.
    const std::optional<YXMLItem> preset = MakePreset(askName, 0);
    if (!preset)
        return false;
    YPresetDocument document(store_);
    document.GetRoot().AddSubItemCopy(*preset);
    document.Save();
    onStored.Call({this});
    return true;
}

bool YPresetManager::StoreCurrentPreset()
{
    if (CountPresets() == 0)
        return false;
    YPresetDocument document(store_);
    // Listed again from the document, because the pointers must lead into the tree that is saved.
    const std::vector<YXMLItem*> presets = CollectPresetItems(document.GetRoot());
    const std::int32_t index = GetCurrentPresetIndex();
    if (index < 0 || index >= std::ssize(presets))
        return false;
    ReplacePreset(*presets[index]);
    document.Save();
    onStored.Call({this});
    return true;
}

std::optional<YXMLItem> YPresetManager::MakePreset(const YPresetNamePrompt& askName, std::int32_t presetCount)
{
    YXMLItem preset(kPresetElement);
    if (target_.HasNamedPresets())
    {
        // A folder of 4 presets gets the proposal number 5. A target without named presets is
        // never asked, so it cannot cancel.
        const std::optional<YString> name = askName(TranslateText("Preset ") + YString::FromInt(presetCount + 1));
        if (!name)
            return std::nullopt;
        preset.SetAttribute(kPresetNameAttribute, *name);
    }
    target_.StorePreset(preset);
    return preset;
}

void YPresetManager::ReplacePreset(YXMLItem& preset)
{
    // Built aside and moved in last, so an exception from the target leaves the old preset whole.
    // The compression mark is dropped because it described the old content.
    YXMLItem replacement(preset.GetName());
    replacement.SetAttributes(preset.GetAttributes());
    replacement.RemoveAttribute(kCompressedAttribute);
    target_.StorePreset(replacement);
    preset = std::move(replacement);
}

bool YPresetManager::IsOnlineExchangeDue(const YXMLItem& storeRoot) const
{
    // The leading colons select the free function; without them the name would find this method.
    return !exchangeAddress.IsEmpty() && ::IsOnlineExchangeDue(storeRoot, exchangeIntervalDays, YDateTime::Now());
}
