/*
 * Turns a parameter number from the host into an adapter and a local index, then reads or writes
 * the value through that adapter. The processing lock guards the adapter list, the name index and
 * the step flags, and it is re-entered freely, since methods that hold it call others that take
 * it. Changing the list outdates names and titles: ForgetNames() drops the index and raises a
 * generation, and numbering defers RunUnlocked(), which shortens titles outside the lock. Short
 * titles have a small lock of their own. For each block, InterpolationPrepare(),
 * InterpolationProcess() and InterpolationFinish() move ramped values and report them through
 * OnParametersChanged().
 */
#include "plugin/core/automation/YAudioPluginAutomation.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/random/YRandomGenerator.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/core/automation/SharedShortParameterNames.h"
#include "plugin/core/automation/YParameterNameIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

YAudioPluginAutomation::YAudioPluginAutomation() = default;
YAudioPluginAutomation::~YAudioPluginAutomation() = default;

void YAudioPluginAutomation::SendAutomationToHost(int id, double value01)
{
    lock_.SendAutomation(id, value01);
}

void YAudioPluginAutomation::SendAllParametersToHost()
{
    // Held over the whole loop, so that the list and the values stay as they are while the
    // messages are filed; the host gets them once the lock is let go.
    const YLockGuard guard(lock_);
    for (int id = 0; id < adapters_.GetVisibleParameterCount(); ++id)
        lock_.SendAutomation(id, GetParameter(id));
}

void YAudioPluginAutomation::GenerateMIDIEvent(int sampleOffset, const YMIDIMessage& message)
{
    // Without a host the message is dropped.
    if (YAudioPluginAdapter* const host = GetHostInterface())
        host->GenerateMIDIEvent(sampleOffset, message);
}

void YAudioPluginAutomation::AddAutomationAdapter(YAutomationAdapter& adapter)
{
    const YLockGuard guard(lock_);
    adapters_.Add(adapter);
    ReserveEditorUpdates();
}

void YAudioPluginAutomation::ReserveEditorUpdates()
{
    // In powers of two, so that adding adapters one by one moves the queue's room a few times only.
    editorUpdates_.Reserve(static_cast<int>(std::bit_ceil(adapters_.GetAdapters().size())));
}

void YAudioPluginAutomation::NumberParameters()
{
    const YLockGuard guard(lock_);
    // The ramps end under the old numbering, and the interpolator is rebuilt only once the new one
    // stands. ForgetNames() must precede the deferred RunUnlocked(), which recognises its
    // numbering by the generation.
    interpolator_.Finish();
    adapters_.Number();
    interpolator_.Rebuild(adapters_);
    ForgetNames();
    lock_.Defer(*this);
}

void YAudioPluginAutomation::DestroyTemporaryAutomationAdapters() noexcept
{
    GuardEntry("YAudioPlugin::DestroyTemporaryAutomationAdapters", [this] {
        const YLockGuard guard(lock_);
        // The interpolator, the editor queue and the name index let go of the adapters before the
        // temporary ones are removed. The published short titles stay, so hosts read the old table
        // until the next numbering replaces it.
        interpolator_.Finish();
        interpolator_.Clear();
        editorUpdates_.Clear();
        ForgetNames();
        adapters_.RemoveTemporary();
    });
}

void YAudioPluginAutomation::ClearAutomationAdapters() noexcept
{
    GuardEntry("ClearAutomationAdapters", [this] {
        // Stopped before this method takes the processing lock, and before the adapters that a
        // waiting update may refer to are removed.
        editorUpdates_.Stop();

        const YLockGuard guard(lock_);
        interpolator_.Clear();
        editorUpdates_.Clear();
        ForgetNames();
        adapters_.Clear();
        // An empty table makes GetParameterShortHostTitle() answer with an empty text for each id
        // from here on.
        PublishTitles(std::make_shared<const ShortTitles>());
    });
}

int YAudioPluginAutomation::GetParameterCount() const
{
    const YProcessingLock::QuietGuard guard = HoldQuietly();
    return adapters_.GetParameterCount();
}

int YAudioPluginAutomation::GetNumberOfVisibleParameters() const
{
    const YProcessingLock::QuietGuard guard = HoldQuietly();
    return adapters_.GetVisibleParameterCount();
}

YParameterAddress YAudioPluginAutomation::FindParameter(int id) const
{
    const YProcessingLock::QuietGuard guard = HoldQuietly();
    return adapters_.Find(id);
}

// The common path of the getters: finds the adapter under a quiet hold and calls `operation` with
// it and the local index. An id that no parameter has, or an exception on the way, gives
// `fallback`. Through std::invoke the operation may be a member function of the adapter, which
// still reaches its override, or a lambda.
template <typename Result, typename Operation>
Result YAudioPluginAutomation::WithParameter(const char* name, int id, Result fallback,
                                             Operation operation) const noexcept
{
    return GuardEntry(name, fallback, [&]() -> Result {
        const YProcessingLock::QuietGuard guard = HoldQuietly();
        const auto [adapter, index] = adapters_.Find(id);
        return adapter != nullptr ? std::invoke(operation, *adapter, index) : fallback;
    });
}

void YAudioPluginAutomation::SetParameter(int id, double value01, bool silent) noexcept
{
    GuardEntry("YAudioPlugin::SetParameter", [&] {
        const YLockGuard guard(lock_);
        const auto [adapter, index] = adapters_.Find(id);
        // ClampTo01() would turn a NaN into 0, so it has to be caught before the write.
        if (adapter == nullptr || std::isnan(value01))
            return;
        // Counted here because the caller may hold the lock quietly, which counts nothing. A write
        // that leaves the value where it was is counted too.
        lock_.CountChange();
        const double before = adapter->GetValue01(index);
        WriteParameter(*adapter, index, ClampTo01(value01), silent);
        // Compares what the adapter shows before and after, not what was asked for: a stepped
        // value may round the request back to where it stood, and then neither flag is set.
        if (adapter->GetValue01(index) == before)
            return;
        // A step that moves nothing heard is no step: what glides beside it glides as in any block.
        if (adapter->IsStepped(index) && !adapter->HearsStepOf(index))
            return;
        // Reached by gliding parameters and by steps that may be heard. Only the latter raise the
        // first flag, which stays up until TakeSteppedChange() clears it.
        steppedChange_ = steppedChange_ || adapter->IsStepped(index);
        movedBesideQuietSteps_ = true;
    });
}

void YAudioPluginAutomation::SetParameterIfChanged(int id, double value01, bool silent) noexcept
{
    GuardEntry("YAudioPlugin::SetParameterIfChanged", [&] {
        const YLockGuard guard(lock_);
        const auto [adapter, index] = adapters_.Find(id);
        if (adapter == nullptr || std::isnan(value01))
            return;
        // With a default of 0.7, a host's single-precision 0.69999999 reads as exactly 0.7. A
        // parameter already there is left alone, and one at 0.2 is set to 0.7 rather than to the
        // rounded number. Input beyond the range is compared as its nearer end, so 1.5 counts as
        // 1.
        const double wanted =
            adapter->ReadPosition(index, value01).ToValue(std::identity(), adapter->GetDefaultValue01(index));
        if (std::abs(adapter->GetValue01(index) - wanted) > kRoundingOfHosts)
            SetParameter(id, wanted, silent);
    });
}

double YAudioPluginAutomation::GetParameter(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameter", id, 0.0, &YAutomationAdapter::GetValue01);
}

double YAudioPluginAutomation::GetParameterDefaultValue(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterDefaultValue", id, 0.5, &YAutomationAdapter::GetDefaultValue01);
}

YParameterType YAudioPluginAutomation::GetParameterType(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterType", id, YParameterType::Continuous,
                         &YAutomationAdapter::GetParameterType);
}

// Asks whether the parameter may be randomized, not for a default. The adapter answers for itself
// as a whole, so its parameters share one answer.
bool YAudioPluginAutomation::GetParameterDefaultValueFlag(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterDefaultValue", id, false,
                         [](const YAutomationAdapter& adapter, int) { return adapter.IsRandomizable(); });
}

YString YAudioPluginAutomation::GetParameterName(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterName", id, YString(), &YAutomationAdapter::GetName);
}

YString YAudioPluginAutomation::GetParameterID(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterID", id, YString(), &YAutomationAdapter::GetParameterID);
}

YString YAudioPluginAutomation::GetParameterHostTitle(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterHostTitle", id, YString(), &YAutomationAdapter::GetHostTitle);
}

YString YAudioPluginAutomation::GetParameterShortHostTitle(int id) const noexcept
{
    return GuardEntry("YAudioPlugin::GetParameterShortHostTitle", YString(), [&] {
        // Copying the pointer keeps this table alive after the lock is released, even if
        // PublishTitles() swaps in another meanwhile.
        std::shared_ptr<const ShortTitles> titles;
        {
            const YLockGuard guard(titlesLock_);
            titles = shortTitles_;
        }
        // The table can be shorter than the present numbering until the new one is published,
        // hence the check against its own size.
        return id >= 0 && id < std::ssize(*titles) ? (*titles)[static_cast<std::size_t>(id)] : YString();
    });
}

// Works in three steps: copies the titles and the generation under the lock, shortens them without
// it, then takes it again to publish. If the generation read was 4 and another thread has made it
// 5 since, the table belongs to an outdated list and is dropped.
void YAudioPluginAutomation::RunUnlocked() noexcept
{
    GuardEntry("YAudioPlugin::ShortenTitles", [this] {
        std::uint64_t generation = 0;
        std::vector<YString> titles;
        {
            const YLockGuard guard(lock_);
            generation = namesGeneration_;
            for (int visible = 0; visible < adapters_.GetVisibleParameterCount(); ++visible)
                titles.push_back(GetParameterHostTitle(visible));
        }
        std::shared_ptr<const ShortTitles> table =
            ShortenParameterNamesShared(std::move(titles), kShortHostTitleLength);

        const YLockGuard guard(lock_);
        if (generation == namesGeneration_)
            PublishTitles(std::move(table));
    });
}

// Swaps whole tables, so a reader gets either the old one or the new one complete. Callers hold
// the processing lock and take the titles' lock inside it; keep that order.
void YAudioPluginAutomation::PublishTitles(std::shared_ptr<const ShortTitles> titles)
{
    {
        const YLockGuard guard(titlesLock_);
        shortTitles_.swap(titles);
    }
    // The table before goes here, outside the lock, unless a reader still holds it.
}

YString YAudioPluginAutomation::GetParameterValueName(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterValueName", id, YString(), &YAutomationAdapter::GetValueName);
}

YString YAudioPluginAutomation::GetParameterValueNameFrom01(int id, double value01) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterValueNameFrom01", id, YString(),
                         [value01](const YAutomationAdapter& adapter, int index) {
                             // The present value is tried before the default, so where both lie
                             // within the rounding its own text wins. A NaN fails this comparison
                             // and goes on to GetValueNameFrom01().
                             if (std::abs(value01 - adapter.GetValue01(index)) <= kRoundingOfHosts)
                                 return adapter.GetValueName(index);
                             return adapter.GetValueNameFrom01(index, value01);
                         });
}

double YAudioPluginAutomation::ParseParameterValueName(int id, const YString& text) const noexcept
{
    return WithParameter("YAudioPlugin::ParseParameterValueName", id, 0.0,
                         [&text](const YAutomationAdapter& adapter, int index) {
                             // An adapter may return a number beyond the range: where the text is
                             // read as a plain number, "50" arrives as 50 and becomes 1.
                             return ClampTo01(adapter.ParseValueName(index, text));
                         });
}

YString YAudioPluginAutomation::GetParameterUnitsName(int id) const noexcept
{
    return WithParameter("YAudioPlugin::GetParameterUnitsName", id, YString(), &YAutomationAdapter::GetUnitsName);
}

int YAudioPluginAutomation::GetParameterIndexByName(const YString& name) const
{
    const YProcessingLock::QuietGuard guard = HoldQuietly();
    return GetNameIndex().Find(name);
}

int YAudioPluginAutomation::FindParameterByName(const YString& name, YString* matchedID) const
{
    const YProcessingLock::QuietGuard guard = HoldQuietly();
    const int id = GetNameIndex().Find(name);
    // Guesses only when the exact search finds nothing; after an exact match `matchedID` is left
    // untouched. The hold above keeps the index from being dropped between the two calls.
    return id >= 0 ? id : GetNameIndex().Guess(name, matchedID);
}

// Call it under the processing lock whenever the list changes. Raising the generation also makes a
// RunUnlocked() that is still shortening discard its result.
void YAudioPluginAutomation::ForgetNames() noexcept
{
    ++namesGeneration_;
    nameIndex_.reset();
}

// Builds the index on first use, so even a const lookup writes `nameIndex_` and needs the
// processing lock. The reference is good until ForgetNames().
const YParameterNameIndex& YAudioPluginAutomation::GetNameIndex() const
{
    if (!nameIndex_)
    {
        std::vector<YString> identifiers;
        // A name's place in the vector is the parameter's id, so none may be skipped; temporary
        // parameters are included.
        for (int id = 0; id < adapters_.GetParameterCount(); ++id)
            identifiers.push_back(GetParameterID(id));
        nameIndex_ = std::make_unique<YParameterNameIndex>(std::move(identifiers));
    }
    return *nameIndex_;
}

int YAudioPluginAutomation::PickRandomParameter(std::span<const YString> excludedTexts) const
{
    std::vector<int> candidates;
    for (int id = 0; id < GetParameterCount(); ++id)
    {
        if (!GetParameterDefaultValueFlag(id))
            continue;
        const YString identifier = GetParameterID(id);
        const auto occurs = [&identifier](const YString& text) { return identifier.Contains(text); };
        if (std::ranges::none_of(excludedTexts, occurs) && IsRandomTargetAllowed(id))
            candidates.push_back(id);
    }
    // With no candidates there is nothing to draw from, so the answer is -1.
    return candidates.empty() ? -1 : candidates[YRandomGenerator::NextIndex(static_cast<int>(candidates.size()))];
}

void YAudioPluginAutomation::NeedUpdateEditor(YAutomationAdapter& adapter) noexcept
{
    GuardEntry("YAudioPlugin::NeedUpdateEditor", [&] { editorUpdates_.Add(adapter); });
}

// Returns true only if ramps have started. The order matters: OnRampTargets() must see the values
// at the block's end, before StartRamps() puts them back to its beginning.
bool YAudioPluginAutomation::InterpolationPrepare(int frames) noexcept
{
    bool interpolating = false;
    const bool succeeded = GuardEntry("YAudioPlugin::InterpolationPrepare", [&] {
        interpolating = interpolator_.FindRamps(frames);
        if (!interpolating)
            return;
        OnRampTargets();
        interpolator_.StartRamps();
        OnParametersChanged();
    });
    // An exception may leave values at their targets or partway, with `interpolating` already
    // true. Finishing here settles them, and the caller is told that nothing ramps.
    if (!succeeded)
        InterpolationFinish();
    return succeeded && interpolating;
}

void YAudioPluginAutomation::InterpolationProcess(int frames) noexcept
{
    GuardEntry("YAudioPlugin::InterpolationProcess", [&] {
        interpolator_.Advance(frames);
        OnParametersChanged();
    });
}

void YAudioPluginAutomation::InterpolationFinish() noexcept
{
    GuardEntry("YAudioPlugin::InterpolationFinish", [this] {
        // The values settle first, so that OnParametersChanged() passes on where the ramps ended.
        interpolator_.Finish();
        OnParametersChanged();
    });
}
