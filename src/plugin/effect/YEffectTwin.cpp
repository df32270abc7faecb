#include "plugin/effect/YEffectTwin.h"

#include "core/object/YException.h"
#include "core/threads/YLockGuard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <type_traits>
#include <utility>

namespace
{
constexpr double kSecondsPerMinute = 60.0;

YAudioEffectPlugin& AdoptTwin(YPluginHost& host, YSynchronizer& lock, YRampSet& rampSet)
{
    auto* const twin = dynamic_cast<YAudioEffectPlugin*>(&host.GetPluginObject());
    if (twin == nullptr)
        ThrowError("Error creating plugin.");
    twin->Share(lock, rampSet);
    return *twin;
}
} // namespace

YEffectTwin::RecordValue YEffectTwin::RecordValue::Of(const YParameterDescription& record) noexcept
{
    return {.real = record.real.value,
            .integer = record.integer.value,
            .index = record.list.index,
            .toggle = record.toggle.value,
            .group = record.group.enabled != nullptr && *record.group.enabled};
}

void YEffectTwin::RecordValue::SetTo(YParameterDescription& record) const noexcept
{
    record.real.value = real;
    record.integer.value = integer;
    record.list.index = index;
    record.toggle.value = toggle;
    if (record.group.enabled != nullptr)
        *record.group.enabled = group;
}

std::unique_ptr<YEffectTwin> YEffectTwin::CreateFor(const YProductTraits& traits, YAudioEffectPlugin& effect,
                                                    YEffectParameters& parameters, YSynchronizer& processingLock)
{
    // Records that an effect gives by reference come and go with its own rebuilds, which a twin would not follow.
    if (!effect.CopiesRunningState() || effect.GetDescription().hasParametersByReference)
        return nullptr;
    return std::make_unique<YEffectTwin>(traits, effect, parameters, processingLock);
}

YEffectTwin::Instance::Instance(const YProductTraits& traits, YEffectParameters& effectParameters,
                                YSynchronizer& processingLock)
    : host(traits.name, traits.effectInterface),
      effect(AdoptTwin(host, processingLock, rampSet)),
      parameters(automation, effect),
      specials(parameters.ListSpecialAdapters())
{
    const std::vector<YAutomationAdapter*> effectAdapters = effectParameters.ListSpecialAdapters();
    if (effectAdapters.size() != specials.size())
        ThrowError("Error creating plugin.");
    for (std::size_t index = 0; index < specials.size(); ++index)
    {
        if (effectAdapters[index]->GetCount() != specials[index]->GetCount())
            ThrowError("Error creating plugin.");
    }
}

YEffectTwin::Instance::~Instance()
{
    automation.ClearAutomationAdapters();
}

YEffectTwin::YEffectTwin(const YProductTraits& traits, YAudioEffectPlugin& effect, YEffectParameters& parameters,
                         YSynchronizer& processingLock)
    : effect_(effect), effectSpecials_(parameters.ListSpecialAdapters())
{
    for (std::unique_ptr<Instance>& instance : instances_)
    {
        instance = std::make_unique<Instance>(traits, parameters, processingLock);
        if (effect.GetDescription().parameters.size() != instance->effect.GetDescription().parameters.size())
            ThrowError("Error creating plugin.");
    }

    std::size_t valueCount = 0;
    for (YAutomationAdapter* const adapter : effectSpecials_)
    {
        valueCount += static_cast<std::size_t>(adapter->GetCount());
        for (int value = 0; value < adapter->GetCount(); ++value)
            Watch(*adapter, value);
    }
    rememberedRecords_.resize(effect.GetDescription().parameters.size());
    followedRecords_.resize(rememberedRecords_.size());
    rememberedSpecials_.resize(valueCount);
    followedSpecials_.resize(valueCount);
    swappedSpecials_.resize(valueCount);

    const std::span<const YParameterDescription> records = effect.GetDescription().parameters;
    for (std::size_t index = 0; index < records.size(); ++index)
    {
        if (records[index].adapter != nullptr && records[index].adapter->IsStepped(0))
            steppedRecords_.push_back(index);
    }
    for (std::size_t value = 0; value < specialValues_.size(); ++value)
    {
        if (specialValues_[value].adapter->IsStepped(specialValues_[value].index))
            steppedSpecials_.push_back(value);
    }
    waitingRecords_.reserve(steppedRecords_.size());
    waitingSpecials_.reserve(steppedSpecials_.size());
}

YEffectTwin::~YEffectTwin() = default;

void YEffectTwin::Prepare(int channelCount, double sampleRate)
{
    // What waits is heard from the first block on, as every setting is after a prepare.
    GiveBack();
    TellOfWaiting();
    ForgetJoins();
    for (const std::unique_ptr<Instance>& instance : instances_)
    {
        instance->effect.PrepareForProcessing(channelCount, sampleRate);
        for (std::size_t channel = 0; channel < instance->played.size(); ++channel)
        {
            const bool used = static_cast<int>(channel) < instance->effect.GetChannelCount();
            instance->played[channel].assign(used ? kLongestRun : 0, 0.0f);
        }
    }
    ReserveToCopy();
    hasRemembered_ = false;
    toldOfWaiting_ = false;
}

void YEffectTwin::ForgetJoins() noexcept
{
    for (const std::unique_ptr<Instance>& instance : instances_)
    {
        instance->pending = instance->goingOn = instance->whole = false;
        instance->join.Reset();
    }
    waitingRecords_.clear();
    waitingSpecials_.clear();
}

int YEffectTwin::GetJoinLength(int blockFrames) const noexcept
{
    const double seconds = std::max(kShortestJoinSeconds, effect_.GetShortestJoinSeconds());
    return std::max(blockFrames, static_cast<int>(std::lround(seconds * effect_.GetSampleRate())));
}

bool YEffectTwin::IsJoining() const noexcept
{
    return std::ranges::any_of(instances_, [](const auto& instance) { return instance->IsJoining(); });
}

bool YEffectTwin::IsFull() const noexcept
{
    return std::ranges::all_of(instances_, [](const auto& instance) { return instance->IsJoining(); });
}

bool YEffectTwin::FollowsSteps(const YAutomationAdapter& adapter) const noexcept
{
    const std::span<const YParameterDescription> records = effect_.GetDescription().parameters;
    return std::ranges::any_of(steppedRecords_, [&](std::size_t at) { return records[at].adapter == &adapter; }) ||
           std::ranges::find(effectSpecials_, &adapter) != effectSpecials_.end();
}

bool YEffectTwin::KeepsUntold(const YAutomationAdapter& adapter, int index) const noexcept
{
    return IsFull() && adapter.IsStepped(index) && FollowsSteps(adapter);
}

int YEffectTwin::ListJoining(std::array<Instance*, 2>& joining) const noexcept
{
    int count = 0;
    for (int offset = 0; offset < static_cast<int>(instances_.size()); ++offset)
    {
        Instance& instance = *instances_[(oldest_ + offset) % instances_.size()];
        if (instance.IsJoining())
            joining[count++] = &instance;
    }
    return count;
}

void YEffectTwin::ReserveToCopy()
{
    // Every instance shares the processing lock.
    const YLockGuard guard(instances_.front()->effect.GetLock());
    for (const std::unique_ptr<Instance>& instance : instances_)
        instance->effect.ReserveToCopy(effect_);
}

void YEffectTwin::TakeRecords(std::vector<RecordValue>& values) const noexcept
{
    std::ranges::transform(effect_.GetDescription().parameters, values.begin(), &RecordValue::Of);
}

void YEffectTwin::TakeSpecialValues(std::vector<double>& values) const noexcept
{
    auto value = values.begin();
    for (YAutomationAdapter* const adapter : effectSpecials_)
    {
        for (int index = 0; index < adapter->GetCount(); ++index)
            *value++ = adapter->GetValue01(index);
    }
}

void YEffectTwin::Watch(YAutomationAdapter& adapter, int index)
{
    const std::size_t value = specialValues_.size();
    specialValues_.push_back({&adapter, index});
    const YNumberView source = adapter.GetValueSource(index);
    if (source.IsEmpty())
        return unwatched_.push_back(value);
    source.Visit([this, value](const auto* number) {
        using Number = std::remove_cvref_t<decltype(*number)>;
        std::get<std::vector<Watched<Number>>>(watched_).push_back({number, *number, value});
    });
}

void YEffectTwin::Remember(std::size_t value) noexcept
{
    const ValueAddress& address = specialValues_[value];
    rememberedSpecials_[value] = address.adapter->GetValue01(address.index);
}

template <typename T>
void YEffectTwin::RememberMoved(std::vector<Watched<T>>& watched) noexcept
{
    for (Watched<T>& entry : watched)
    {
        const T number = *entry.number;
        if (hasRemembered_ && number == entry.seen)
            continue;
        entry.seen = number;
        Remember(entry.value);
    }
}

void YEffectTwin::RememberSpecialValues() noexcept
{
    std::apply([this](auto&... watched) { (RememberMoved(watched), ...); }, watched_);
    for (const std::size_t value : unwatched_)
        Remember(value);
}

void YEffectTwin::RememberSettings(std::uint64_t changeCount) noexcept
{
    // Waiting values that the effect was told of moved its settings without a count: what it played is taken anew.
    if (!hasRemembered_ || changeCount != rememberedChanges_ || std::exchange(toldOfWaiting_, false))
    {
        TakeRecords(rememberedRecords_);
        RememberSpecialValues();
        rememberedChanges_ = changeCount;
        hasRemembered_ = true;
    }
    // The effect heard of nothing since it was last told of what it plays, which it goes on playing.
    GiveBack();
}

void YEffectTwin::SetSpecial(std::size_t value, double value01, bool silent) const noexcept
{
    const ValueAddress& address = specialValues_[value];
    address.adapter->SetValue01(address.index, value01, silent);
}

void YEffectTwin::KeepBack(bool tell) noexcept
{
    waitingRecords_.clear();
    waitingSpecials_.clear();
    const std::span<YParameterDescription> records = effect_.GetDescription().parameters;
    for (const std::size_t index : steppedRecords_)
    {
        const RecordValue waiting = RecordValue::Of(records[index]);
        const RecordValue& played = rememberedRecords_[index];
        if (waiting == played)
            continue;
        waitingRecords_.push_back({index, waiting, played});
        played.SetTo(records[index]);
    }
    for (const std::size_t value : steppedSpecials_)
    {
        const ValueAddress& address = specialValues_[value];
        const double waiting = address.adapter->GetValue01(address.index);
        const double played = rememberedSpecials_[value];
        if (waiting == played)
            continue;
        waitingSpecials_.push_back({value, waiting, played});
        SetSpecial(value, played, true);
    }
    keptBack_ = IsWaiting();
    if (tell)
        TellOfWaiting();
}

void YEffectTwin::GiveBack() noexcept
{
    if (!std::exchange(keptBack_, false))
        return;
    // A value that the block itself moved, as a modulator may, stays where it was moved to.
    const std::span<YParameterDescription> records = effect_.GetDescription().parameters;
    for (const Waiting<RecordValue>& record : waitingRecords_)
    {
        if (RecordValue::Of(records[record.at]) == record.played)
            record.waiting.SetTo(records[record.at]);
    }
    for (const Waiting<double>& special : waitingSpecials_)
    {
        const ValueAddress& address = specialValues_[special.at];
        if (address.adapter->GetValue01(address.index) == special.played)
            SetSpecial(special.at, special.waiting, true);
    }
}

void YEffectTwin::TellOfWaiting() noexcept
{
    if (!IsWaiting())
        return;
    // Every value is in place before any is told: told one by one, the effect would derive a mix of the old and the
    // new ones on the way, and the equalizer would start a band that came and went there anew.
    for (const Waiting<RecordValue>& record : waitingRecords_)
        effect_.OnParameterChanged(static_cast<int>(record.at));
    // An adapter that tells of one of its values tells of all of them, so each tells once, of its last one that waits.
    for (auto special = waitingSpecials_.cbegin(); special != waitingSpecials_.cend(); ++special)
    {
        const auto next = std::next(special);
        const ValueAddress& address = specialValues_[special->at];
        if (next == waitingSpecials_.cend() || specialValues_[next->at].adapter != address.adapter)
            SetSpecial(special->at, address.adapter->GetValue01(address.index), false);
    }
    effect_.MarkParametersChanged();
    toldOfWaiting_ = true;
}

bool YEffectTwin::SteppedMoved(bool heardOnly) const noexcept
{
    const std::span<const YParameterDescription> records = effect_.GetDescription().parameters;
    const bool recordMoved = std::ranges::any_of(steppedRecords_, [&](std::size_t index) {
        return RecordValue::Of(records[index]) != rememberedRecords_[index] &&
               (!heardOnly || effect_.HearsStepOf(static_cast<int>(index)));
    });
    return recordMoved || std::ranges::any_of(steppedSpecials_, [this, heardOnly](std::size_t value) {
               const ValueAddress& address = specialValues_[value];
               return address.adapter->GetValue01(address.index) != rememberedSpecials_[value] &&
                      (!heardOnly || address.adapter->HearsStepOf(address.index));
           });
}

bool YEffectTwin::HearsSteps() const noexcept
{
    const bool sameFormat = instances_.front()->effect.GetChannelCount() == effect_.GetChannelCount();
    return !hasRemembered_ || !sameFormat || IsJoining() || IsWaiting() || SteppedMoved(true);
}

YEffectTwin::Outcome YEffectTwin::Start(const YRampSet& rampSet, std::uint64_t changeCount)
{
    // As where the block before ended early.
    GiveBack();
    std::array<Instance*, 2> joining{};
    const int count = ListJoining(joining);
    const bool sameFormat = instances_.front()->effect.GetChannelCount() == effect_.GetChannelCount();
    if (!hasRemembered_ || !sameFormat)
    {
        TellOfWaiting();
        ForgetJoins();
        return Outcome::AtOnce;
    }

    // A third instance would double the memory again. A host's writes since the last block reached the effect with
    // what it plays in place, but others, as an editor's, may not have: where anything wrote, it hears of that again.
    if (IsFull())
    {
        KeepBack(changeCount != rememberedChanges_);
        return Outcome::Kept;
    }
    if (IsWaiting())
    {
        TellOfWaiting();
        waitingRecords_.clear();
        waitingSpecials_.clear();
        if (!SteppedMoved())
            return Outcome::Kept;
    }

    // What the effect takes at once from here is the fade's to join; every instance keeps what it plays.
    TakeRecords(followedRecords_);
    TakeSpecialValues(followedSpecials_);
    // Where the newest settings that fade are not heard yet, what the effect started anew for them is not either: the
    // instance that plays the settings before them fades into the effect's newest ones instead, once those settle.
    if (count > 0 && joining[count - 1]->join.IsHolding())
    {
        joining[count - 1]->goingOn = true;
        joining[count - 1]->whole = true;
        return Outcome::Joined;
    }

    const auto free = std::ranges::find_if(instances_, [](const auto& instance) { return !instance->IsJoining(); });
    // The instance that fades already plays the older settings, which now fade into those of the free one.
    oldest_ = static_cast<int>(free - instances_.begin());
    if (count == 1)
    {
        oldest_ = 1 - oldest_;
        joining[0]->goingOn = true;
    }
    Instance& instance = **free;
    instance.whole = false;
    instance.rampSet = rampSet;
    instance.rampSet.ResetRamps();
    SetRememberedSettings(instance);
    instance.effect.ApplyPendingParameterChanges();
    instance.effect.OnParametersChanged();
    instance.effect.CopyRunningState(effect_);
    instance.effect.CommitParameterValues();
    instance.pending = true;
    return Outcome::Joined;
}

void YEffectTwin::SetRememberedSettings(Instance& instance)
{
    const std::span<YParameterDescription> records = instance.effect.GetDescription().parameters;
    for (std::size_t index = 0; index < records.size(); ++index)
    {
        YParameterDescription& record = records[index];
        record.interpolating = false;
        if (RecordValue::Of(record) == rememberedRecords_[index])
            continue;
        rememberedRecords_[index].SetTo(record);
        instance.effect.OnParameterChanged(static_cast<int>(index));
    }

    auto value = rememberedSpecials_.cbegin();
    for (YAutomationAdapter* const adapter : instance.specials)
    {
        for (int index = 0; index < adapter->GetCount(); ++index)
        {
            const double remembered = *value++;
            if (adapter->GetValue01(index) != remembered)
                adapter->SetValue01(index, remembered, false);
        }
    }
}

bool YEffectTwin::IsSteppedRecord(std::size_t index) const noexcept
{
    return std::ranges::binary_search(steppedRecords_, index);
}

bool YEffectTwin::IsSteppedSpecial(std::size_t value) const noexcept
{
    return std::ranges::binary_search(steppedSpecials_, value);
}

bool YEffectTwin::GiveRecord(Instance& instance, std::size_t index, const RecordValue& value) const
{
    YParameterDescription& record = instance.effect.GetDescription().parameters[index];
    if (value == RecordValue::Of(record))
        return false;
    value.SetTo(record);
    instance.effect.OnParameterChanged(static_cast<int>(index));
    return true;
}

void YEffectTwin::FollowEffect()
{
    std::array<Instance*, 2> joining{};
    const int count = ListJoining(joining);
    const std::span<Instance*> followers = std::span(joining).first(count);
    // Settings that wait for what the effect started anew to settle keep their steps until the fade has ended: the
    // effect alone takes a switch, a choice or a count, which is heard as it fades in. What glides, the host or
    // modulation moving it meanwhile, they take as the effect does, or it would be heard only once the wait is over,
    // up to seconds later. Such a move has them catch up with every gliding setting of the effect's, those that moved
    // beside the steps included: a filter kept at the design that it had beside a new order, heard through a new gain
    // or mix, would be a third sound, such as a resonance that a dry mix hid brought out by the gain. Until anything
    // glides, they play the old settings whole, so that a block that moved steps and glides together fades between
    // the two settings.
    const bool held = count > 0 && joining[count - 1]->join.WasHeld();
    bool glided = false;
    std::array<bool, 2> moved{};
    const std::span<const YParameterDescription> from = effect_.GetDescription().parameters;
    for (std::size_t index = 0; index < from.size(); ++index)
    {
        if (held && IsSteppedRecord(index))
            continue;
        const RecordValue value = RecordValue::Of(from[index]);
        if (value == followedRecords_[index])
            continue;
        followedRecords_[index] = value;
        glided = true;
        for (int follower = 0; follower < count && !held; ++follower)
            moved[follower] = GiveRecord(*followers[follower], index, value) || moved[follower];
    }

    auto followed = followedSpecials_.begin();
    for (std::size_t adapter = 0; adapter < effectSpecials_.size(); ++adapter)
    {
        for (int index = 0; index < effectSpecials_[adapter]->GetCount(); ++index, ++followed)
        {
            const double value = effectSpecials_[adapter]->GetValue01(index);
            if (value == *followed ||
                (held && IsSteppedSpecial(static_cast<std::size_t>(followed - followedSpecials_.begin()))))
                continue;
            *followed = value;
            glided = true;
            for (Instance* const follower : followers)
            {
                if (!held && follower->specials[adapter]->GetValue01(index) != value)
                    follower->specials[adapter]->SetValue01(index, value, false);
            }
        }
    }
    if (held && glided)
        CatchUpGlides(followers, moved);
    for (int follower = 0; follower < count; ++follower)
    {
        if (moved[follower])
            followers[follower]->effect.MarkParametersChanged();
    }
}

void YEffectTwin::CatchUpGlides(std::span<Instance*> followers, std::span<bool> moved) const
{
    const std::span<const YParameterDescription> from = effect_.GetDescription().parameters;
    for (std::size_t follower = 0; follower < followers.size(); ++follower)
    {
        Instance& instance = *followers[follower];
        // Newer steps came while it held: what glided beside them would be heard under its old steps.
        if (instance.whole)
            continue;
        for (std::size_t index = 0; index < from.size(); ++index)
        {
            if (!IsSteppedRecord(index))
                moved[follower] = GiveRecord(instance, index, RecordValue::Of(from[index])) || moved[follower];
        }
        std::size_t value = 0;
        for (std::size_t adapter = 0; adapter < effectSpecials_.size(); ++adapter)
        {
            for (int index = 0; index < effectSpecials_[adapter]->GetCount(); ++index, ++value)
            {
                const double effectValue = effectSpecials_[adapter]->GetValue01(index);
                if (!IsSteppedSpecial(value) && instance.specials[adapter]->GetValue01(index) != effectValue)
                    instance.specials[adapter]->SetValue01(index, effectValue, false);
            }
        }
    }
}

void YEffectTwin::OfferRampTargets()
{
    std::array<Instance*, 2> joining{};
    const int count = ListJoining(joining);
    // What FollowEffect() gives them: a held fade keeps the stepped ones, and one that plays its settings whole all.
    const bool held = count > 0 && joining[count - 1]->join.WasHeld();
    for (Instance* const instance : std::span(joining).first(count))
    {
        if (held && instance->whole)
        {
            instance->effect.OfferRampTargets();
            continue;
        }
        // Unheard, and back where they stand once offered: the block's pieces have them follow the effect from there.
        TakeSpecialValues(swappedSpecials_);
        SwapGlidingSpecials(*instance, held);
        instance->effect.OfferRampTargets();
        SwapGlidingSpecials(*instance, held);
    }
}

void YEffectTwin::SwapGlidingSpecials(Instance& instance, bool held) noexcept
{
    std::size_t value = 0;
    for (std::size_t adapter = 0; adapter < effectSpecials_.size(); ++adapter)
    {
        YAutomationAdapter& own = *instance.specials[adapter];
        for (int index = 0; index < own.GetCount(); ++index, ++value)
        {
            if (held && IsSteppedSpecial(value))
                continue;
            const double swapped = std::exchange(swappedSpecials_[value], own.GetValue01(index));
            if (swapped != swappedSpecials_[value])
                own.SetValue01(index, swapped, true);
        }
    }
}

void YEffectTwin::TakeHostBlock()
{
    if (IsJoining())
        FollowEffect();
}

void YEffectTwin::Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames,
                          int blockFrames)
{
    std::array<Instance*, 2> joining{};
    int count = ListJoining(joining);
    const int length = GetJoinLength(blockFrames > 0 ? blockFrames : frames);
    // The newest settings fade into the effect's, which may first have to settle on the signal unheard.
    Instance* const newest = count > 0 ? joining[count - 1] : nullptr;
    const int hold = newest != nullptr && (newest->pending || newest->goingOn) ? effect_.StartAnewUnheard() : 0;
    const int heldLength =
        std::max(length, static_cast<int>(std::lround(kShortestHeldJoinSeconds * effect_.GetSampleRate())));
    for (Instance* const instance : std::span(joining).first(count))
    {
        const int instanceHold = instance == newest ? hold : 0;
        const int instanceLength = instanceHold > 0 ? heldLength : length;
        if (std::exchange(instance->pending, false))
            instance->join.Start(instanceLength, instanceHold);
        else if (std::exchange(instance->goingOn, false))
            instance->join.GoOn(instanceLength, instanceHold);
        // Each hears the time where each run starts. The effect was told of the piece before modulation moved
        // anything in it, and an instance, which nothing modulates, is told of it here, before it follows that
        // modulation.
        instance->effect.TakeHostBlockPiece(frames, blockFrames);
    }
    FollowEffect();
    for (Instance* const instance : std::span(joining).first(count))
        instance->effect.ApplyPendingParameterChanges();

    const double quartersPerFrame = time.tempo > 0.0 ? time.tempo / (effect_.GetSampleRate() * kSecondsPerMinute) : 0.0;
    const int channelCount = effect_.GetChannelCount();
    for (int offset = 0; offset < frames;)
    {
        const int run = std::min(frames - offset, kLongestRun);
        YBlockTime runTime = time;
        if (time.position >= 0.0)
            runTime.position += offset * quartersPerFrame;
        std::array<const float*, kMaxChannels> runInputs{};
        std::array<float*, kMaxChannels> runOutputs{};
        for (int channel = 0; channel < channelCount; ++channel)
        {
            runInputs[channel] = inputs[channel] + offset;
            runOutputs[channel] = outputs[channel] + offset;
        }
        // Older settings fade only into newer ones that still fade, and none is heard once the newest have faded in.
        if (count > 0 && !joining[count - 1]->join.IsUnderWay())
        {
            for (Instance* const instance : std::span(joining).first(count))
                instance->join.Reset();
            count = 0;
        }
        if (count == 2 && !joining[0]->join.IsUnderWay())
            joining = {joining[--count], nullptr};
        std::array<std::array<float*, kMaxChannels>, 2> played{};
        // The older settings first, since the effect may write over its input.
        for (int index = 0; index < count; ++index)
        {
            Instance& instance = *joining[index];
            for (int channel = 0; channel < channelCount; ++channel)
                played[index][channel] = instance.played[channel].data();
            instance.effect.PlaysRunBeside(effect_);
            // What the effect joins by itself starts from the settings that it played, which only the newest
            // instance plays, and not while it holds the settings before what the effect settles.
            if (index + 1 == count && !instance.join.WasHeld())
                instance.effect.FollowJoinsOf(effect_);
            instance.effect.TakeRunOfPiece(offset, run);
            instance.effect.Process(runTime, runInputs.data(), played[index].data(), run);
        }
        effect_.TakeRunOfPiece(offset, run);
        effect_.Process(runTime, runInputs.data(), runOutputs.data(), run);
        // Each fades into the sound of the next newer settings, the newest into the effect's.
        for (int index = 0; index < count; ++index)
        {
            float* const* into = index + 1 < count ? played[index + 1].data() : runOutputs.data();
            joining[index]->join.Fade(channelCount, played[index].data(), into, run);
        }
        offset += run;
    }
}
