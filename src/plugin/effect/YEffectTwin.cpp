#include "plugin/effect/YEffectTwin.h"

#include "core/object/YException.h"
#include "core/threads/YLockGuard.h"

#include <algorithm>
#include <array>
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

YEffectTwin::YEffectTwin(const YProductTraits& traits, YAudioEffectPlugin& effect, YEffectParameters& parameters,
                         YSynchronizer& processingLock)
    : effect_(effect),
      host_(traits.name, traits.effectInterface),
      twin_(AdoptTwin(host_, processingLock, rampSet_)),
      parameters_(automation_, twin_)
{
    const std::vector<YAutomationAdapter*> effectAdapters = parameters.ListSpecialAdapters();
    const std::vector<YAutomationAdapter*> twinAdapters = parameters_.ListSpecialAdapters();
    if (effectAdapters.size() != twinAdapters.size() ||
        effect.GetDescription().parameters.size() != twin_.GetDescription().parameters.size())
    {
        ThrowError("Error creating plugin.");
    }

    std::size_t valueCount = 0;
    for (std::size_t index = 0; index < effectAdapters.size(); ++index)
    {
        if (effectAdapters[index]->GetCount() != twinAdapters[index]->GetCount())
            ThrowError("Error creating plugin.");
        specialPairs_.push_back({effectAdapters[index], twinAdapters[index]});
        valueCount += static_cast<std::size_t>(effectAdapters[index]->GetCount());
        for (int value = 0; value < effectAdapters[index]->GetCount(); ++value)
            Watch(*effectAdapters[index], value);
    }
    rememberedRecords_.resize(effect.GetDescription().parameters.size());
    startedRecords_.resize(rememberedRecords_.size());
    rememberedSpecials_.resize(valueCount);
    startedSpecials_.resize(valueCount);
}

YEffectTwin::~YEffectTwin()
{
    automation_.ClearAutomationAdapters();
}

void YEffectTwin::Prepare(int channelCount, double sampleRate)
{
    twin_.PrepareForProcessing(channelCount, sampleRate);
    ReserveToCopy();
    for (std::size_t channel = 0; channel < old_.size(); ++channel)
        old_[channel].assign(static_cast<int>(channel) < twin_.GetChannelCount() ? kLongestRun : 0, 0.0f);
    hasRemembered_ = false;
    pending_ = false;
    join_.Reset();
}

void YEffectTwin::ReserveToCopy()
{
    const YLockGuard guard(twin_.GetLock());
    twin_.ReserveToCopy(effect_);
}

void YEffectTwin::TakeRecords(std::vector<RecordValue>& values) const noexcept
{
    std::ranges::transform(effect_.GetDescription().parameters, values.begin(), &RecordValue::Of);
}

void YEffectTwin::TakeSpecialValues(std::vector<double>& values) const noexcept
{
    auto value = values.begin();
    for (const Pair& pair : specialPairs_)
    {
        for (int index = 0; index < pair.effect->GetCount(); ++index)
            *value++ = pair.effect->GetValue01(index);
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
    if (hasRemembered_ && changeCount == rememberedChanges_)
        return;
    TakeRecords(rememberedRecords_);
    RememberSpecialValues();
    rememberedChanges_ = changeCount;
    hasRemembered_ = true;
}

bool YEffectTwin::Start(const YRampSet& rampSet)
{
    pending_ = false;
    join_.Reset();
    if (!hasRemembered_ || twin_.GetChannelCount() != effect_.GetChannelCount())
        return false;

    rampSet_ = rampSet;
    rampSet_.ResetRamps();
    TakeRecords(startedRecords_);
    TakeSpecialValues(startedSpecials_);
    SetRememberedSettings();
    twin_.ApplyPendingParameterChanges();
    twin_.OnParametersChanged();
    twin_.CopyRunningState(effect_);
    twin_.CommitParameterValues();
    pending_ = true;
    return true;
}

void YEffectTwin::SetRememberedSettings()
{
    const std::span<YParameterDescription> records = twin_.GetDescription().parameters;
    for (std::size_t index = 0; index < records.size(); ++index)
    {
        YParameterDescription& record = records[index];
        record.interpolating = false;
        if (RecordValue::Of(record) == rememberedRecords_[index])
            continue;
        rememberedRecords_[index].SetTo(record);
        twin_.OnParameterChanged(static_cast<int>(index));
    }

    auto value = rememberedSpecials_.cbegin();
    for (const Pair& pair : specialPairs_)
    {
        for (int index = 0; index < pair.twin->GetCount(); ++index)
        {
            const double remembered = *value++;
            if (pair.twin->GetValue01(index) != remembered)
                pair.twin->SetValue01(index, remembered, false);
        }
    }
}

void YEffectTwin::FollowModulation()
{
    bool moved = false;
    const std::span<const YParameterDescription> from = effect_.GetDescription().parameters;
    const std::span<YParameterDescription> records = twin_.GetDescription().parameters;
    for (std::size_t index = 0; index < records.size(); ++index)
    {
        const RecordValue value = RecordValue::Of(from[index]);
        if (value == startedRecords_[index] || value == RecordValue::Of(records[index]))
            continue;
        value.SetTo(records[index]);
        twin_.OnParameterChanged(static_cast<int>(index));
        moved = true;
    }
    if (moved)
        twin_.MarkParametersChanged();

    auto started = startedSpecials_.cbegin();
    for (const Pair& pair : specialPairs_)
    {
        for (int index = 0; index < pair.effect->GetCount(); ++index)
        {
            const double value = pair.effect->GetValue01(index);
            if (value != *started++ && pair.twin->GetValue01(index) != value)
                pair.twin->SetValue01(index, value, false);
        }
    }
}

void YEffectTwin::Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames,
                          int blockFrames)
{
    if (std::exchange(pending_, false))
        join_.Start(blockFrames > 0 ? blockFrames : frames);

    // Both hear the time where each run starts. The effect was told of the piece before modulation moved anything in
    // it, and the twin, which nothing modulates, is told of it here, before it follows that modulation.
    twin_.TakeHostBlockPiece(frames, blockFrames);
    FollowModulation();
    twin_.ApplyPendingParameterChanges();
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
        std::array<const float*, kMaxChannels> oldOutputs{};
        std::array<float*, kMaxChannels> twinOutputs{};
        for (int channel = 0; channel < channelCount; ++channel)
        {
            runInputs[channel] = inputs[channel] + offset;
            runOutputs[channel] = outputs[channel] + offset;
            twinOutputs[channel] = old_[channel].data();
            oldOutputs[channel] = old_[channel].data();
        }
        // The old settings first, since the effect may write over its input.
        if (join_.IsUnderWay())
        {
            twin_.FollowJoinsOf(effect_);
            twin_.TakeRunOfPiece(offset, run);
            twin_.Process(runTime, runInputs.data(), twinOutputs.data(), run);
        }
        effect_.TakeRunOfPiece(offset, run);
        effect_.Process(runTime, runInputs.data(), runOutputs.data(), run);
        join_.Fade(channelCount, oldOutputs.data(), runOutputs.data(), run);
        offset += run;
    }
}
