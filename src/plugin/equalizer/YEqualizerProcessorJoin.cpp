#include "plugin/equalizer/YEqualizerProcessor.h"

#include "plugin/equalizer/SectionRuns.h"

#include <algorithm>
#include <cmath>
#include <utility>

using SectionRuns::RunSection;

namespace
{
/// Runs a block of each of N channels, one or two, through the sections in their slots of each channel's `memories`,
/// in place.
template <std::size_t N>
void RunDesign(std::span<const YAudioFilters::Filter<double>> sections, std::span<const std::uint8_t> slots,
               const std::array<YIIRFilterStates<YEqualizerProcessor::kMaxSections>*, N>& memories,
               const std::array<std::span<float>, N>& blocks)
{
    std::array<std::span<const float>, N> inputs;
    std::ranges::copy(blocks, inputs.begin());
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        std::array<YIIRFilterState*, N> states;
        for (std::size_t channel = 0; channel < N; ++channel)
            states[channel] = &memories[channel]->sections[slots[i]];
        RunSection(sections[i], states, inputs, blocks);
    }
}
} // namespace

bool YEqualizerProcessor::ProcessJoining(std::span<ChannelState> states, const float* const* inputs,
                                         float* const* outputs, int frames, int framesLeft, bool begins,
                                         const Finish* finish)
{
    std::bitset<kBandCount> changed = BandsChangedSinceHeard();
    const bool played = std::ranges::all_of(states, [](const ChannelState& state) { return state.played; });
    if (begins && played && !IsFading() && changed.any())
    {
        TakeRisesAtOnce();
        changed = BandsChangedSinceHeard();
        if (changed.any())
            FadeInto(states, changed);
    }
    if (replay_.cursor.Runs() && !states.empty())
        SettleReplay(states, frames, framesLeft);
    // While the replay goes on, the bands from its first on have not played the new design, and what enters those
    // after it is the old design's, which no later replay of the new one may take.
    const bool settles = replay_.cursor.Runs();
    const auto add = [frames](int counted) { return std::min(counted, kMostHeldFrames - frames) + frames; };
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        const bool unheard = changed[band] || (settles && band >= replay_.firstBand);
        bandHeldFrames_[band] = unheard ? 0 : add(bandHeldFrames_[band]);
    }
    const bool finished = IsFading() && finish != nullptr;
    if (IsFading())
    {
        KeepSharedSections(states);
        SectionRuns::InPairs(states, inputs, outputs, frames,
                             [this, finish](const auto& pair, const auto& in, const auto& out) {
                                 ProcessFading(pair, in, out, finish);
                             });
        fadedFrames_ += settles ? 0 : frames;
        if (fadedFrames_ >= fadeFrames_)
            fadeFrames_ = 0;
    }
    else
    {
        ProcessApart(states, inputs, outputs, frames);
    }
    for (ChannelState& state : states)
    {
        state.recentInput.Advance(frames);
        state.played = true;
    }
    KeepHeardDesign();
    return finished;
}

std::bitset<YEqualizerBase::kBandCount> YEqualizerProcessor::BandsChangedSinceHeard() const noexcept
{
    const std::span<const YAudioFilters::Filter<double>> heard = heardDesign_.sections.InUse();
    const std::span<const YAudioFilters::Filter<double>> now = sections_.InUse();
    std::bitset<kBandCount> changed;
    // Both designs hold their sections in the order of their slots, and so each band's together.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < heard.size() || j < now.size())
    {
        const std::size_t heardSlot = i < heard.size() ? heardDesign_.slots[i] : kMaxSections;
        const std::size_t slot = j < now.size() ? slots_[j] : kMaxSections;
        if (heardSlot == slot)
        {
            if (heard[i].GetType() != now[j].GetType() || heard[i].GetCoefficients() != now[j].GetCoefficients())
                changed.set(slot / kSectionsPerBand);
            ++i;
            ++j;
        }
        else if (heardSlot < slot)
        {
            changed.set(heardSlot / kSectionsPerBand);
            ++i;
        }
        else
        {
            changed.set(slot / kSectionsPerBand);
            ++j;
        }
    }
    return changed;
}

void YEqualizerProcessor::KeepHeardDesign() noexcept
{
    const auto count = static_cast<std::size_t>(sections_.count);
    std::copy_n(sections_.sections.begin(), count, heardDesign_.sections.sections.begin());
    std::copy_n(slots_.begin(), count, heardDesign_.slots.begin());
    heardDesign_.sections.count = sections_.count;
}

void YEqualizerProcessor::FadeInto(std::span<ChannelState> states, const std::bitset<kBandCount>& changed)
{
    fadingDesign_ = heardDesign_;
    fadeFrames_ = 0;
    fadedFrames_ = 0;
    std::bitset<kMaxSections> swapped;
    for (std::size_t i = 0; i < static_cast<std::size_t>(fadingDesign_.sections.count); ++i)
        swapped.set(fadingDesign_.slots[i]);
    for (std::size_t i = 0; i < static_cast<std::size_t>(sections_.count); ++i)
        swapped.set(slots_[i]);
    for (ChannelState& state : states)
    {
        for (std::size_t slot = 0; slot < kMaxSections; ++slot)
        {
            if (swapped[slot])
                std::swap(state.bands.sections[slot], state.fadingBands.sections[slot]);
        }
        state.layout = layout_;
    }
    // The bands before the first that changed hear what they heard, and give what they gave: a replay from what entered
    // that band leaves them the memory they have, where they have played their design for as long as it replays. What
    // enters every band is kept, whichever changes first: replayed from the channel's input instead, a slow resonance
    // before the band that changed would start from rest and ring on where the replay is too short for it to settle.
    std::size_t firstBand = 0;
    while (!changed[firstBand])
        ++firstBand;
    const int replayed = GetReplayFrames(FirstSectionOfBand(firstBand), states[0].recentInput.GetKept());
    const bool entriesHold = std::all_of(bandHeldFrames_.begin(), bandHeldFrames_.begin() + firstBand,
                                         [replayed](int held) { return held >= replayed; });
    if (!entriesHold)
        firstBand = 0;
    // What the bands before it give, the design that fades out and the new one give alike, from one memory.
    sharedSections_ = FirstSectionOfBand(firstBand);
    BeginReplay(states, firstBand);
}

void YEqualizerProcessor::BeginReplay(std::span<ChannelState> states, std::size_t firstBand)
{
    const std::size_t firstSection = FirstSectionOfBand(firstBand);
    const auto count = static_cast<std::size_t>(sections_.count);
    for (ChannelState& state : states)
    {
        for (std::size_t i = 0; i < firstSection; ++i)
            state.bands.sections[slots_[i]].CopyFrom(state.fadingBands.sections[slots_[i]]);
        for (std::size_t i = firstSection; i < count; ++i)
            state.bands.sections[slots_[i]].Reset();
    }
    // The histories of all channels have taken the same blocks. Each section hears the last of them over its own
    // window, which ends with the replay's; the windows shrink from the first section to the last.
    const InputHistory& heard = states[0].recentInput;
    const std::array<int, kMaxSections> windows = GetReplayWindows(firstSection, heard.GetKept());
    const long long present = heard.GetRecorded();
    for (std::size_t i = firstSection; i < count; ++i)
        replay_.starts[i] = present - windows[i];
    replay_.firstBand = firstBand;
    replay_.firstSection = firstSection;
    replay_.started = firstSection;
    replay_.layout = layout_;
    replay_.cursor.Start(firstSection < count ? replay_.starts[firstSection] : present);
}

void YEqualizerProcessor::SettleReplay(std::span<ChannelState> states, int frames, int framesLeft)
{
    KeepSharedSections(states);
    if (replay_.layout != layout_)
    {
        // The sections that the replay runs are no longer those of the design: the new one replays from the channel's
        // input, and the old one plays on from its own memory of every section.
        for (ChannelState& state : states)
        {
            for (std::size_t i = 0; i < sharedSections_; ++i)
            {
                const std::uint8_t slot = fadingDesign_.slots[i];
                state.fadingBands.sections[slot].CopyFrom(state.bands.sections[slot]);
            }
            state.layout = layout_;
        }
        sharedSections_ = 0;
        BeginReplay(states, 0);
    }
    // At least four times what the block adds to the replay, so that it gains on the histories, which it has to read
    // before the frames drop out.
    const auto replayed = static_cast<long long>(sections_.count - static_cast<int>(replay_.firstSection));
    const long long least = 4LL * frames * replayed * static_cast<long long>(states.size());
    if (!ContinueReplay(states, ReplayCursor::GetBlockShare(frames, sampleRate_, least)))
        return;
    fadeFrames_ = std::max(framesLeft, 1);
    fadedFrames_ = 0;
}

bool YEqualizerProcessor::ContinueReplay(std::span<ChannelState> states, long long work) noexcept
{
    constexpr long long kPart = 1024;

    ReplayCursor& cursor = replay_.cursor;
    const InputHistory& heard = states[0].recentInput;
    const auto count = static_cast<std::size_t>(sections_.count);
    const auto channelCount = static_cast<long long>(states.size());
    cursor.Grant(work);
    while (replay_.firstSection < count && cursor.GetLeft(heard) > 0)
    {
        // Each section of the part hears it from where it starts; the part costs as though all of those that start
        // in it heard the whole of it.
        const long long position = cursor.GetPosition();
        std::size_t hearing = replay_.started;
        while (hearing < count && replay_.starts[hearing] < position + kPart)
            ++hearing;
        const long long cost = static_cast<long long>(hearing - replay_.firstSection) * channelCount;
        const auto frames = static_cast<int>(cursor.Next(heard, cost, kPart));
        if (frames == 0)
            return false;
        while (hearing > replay_.started && replay_.starts[hearing - 1] >= position + frames)
            --hearing;
        std::size_t channel = 0;
        for (; channel + 1 < states.size(); channel += 2)
            ReplayPiece<2>({&states[channel], &states[channel + 1]}, hearing, frames);
        if (channel < states.size())
            ReplayPiece<1>({&states[channel]}, hearing, frames);
        replay_.started = hearing;
        cursor.Advance(frames, cost);
    }
    cursor.Stop();
    return true;
}

template <std::size_t N>
void YEqualizerProcessor::ReplayPiece(const std::array<ChannelState*, N>& states, std::size_t hearing,
                                      int frames) const noexcept
{
    constexpr std::size_t kPart = 1024;

    const int back = replay_.cursor.GetBack(states[0]->recentInput);
    std::array<std::array<float, kPart>, N> parts;
    Outputs<N> blocks;
    Inputs<N> inputs;
    for (std::size_t channel = 0; channel < N; ++channel)
    {
        blocks[channel] = std::span(parts[channel]).first(static_cast<std::size_t>(frames));
        states[channel]->recentInput.CopyLast(static_cast<int>(replay_.firstBand), back, 0, blocks[channel]);
    }
    // The sections start later from the first to the last, each on what the one before it gave from there on.
    const long long position = replay_.cursor.GetPosition();
    for (std::size_t i = replay_.firstSection; i < hearing; ++i)
    {
        const auto skipped = static_cast<std::size_t>(std::max(replay_.starts[i] - position, 0LL));
        std::array<YIIRFilterState*, N> memories;
        Outputs<N> outputs;
        for (std::size_t channel = 0; channel < N; ++channel)
        {
            memories[channel] = &states[channel]->bands.sections[slots_[i]];
            outputs[channel] = blocks[channel].subspan(skipped);
            inputs[channel] = outputs[channel];
        }
        RunSection(sections_.sections[i], memories, inputs, outputs);
    }
}

std::size_t YEqualizerProcessor::FirstSectionOfBand(std::size_t band) const noexcept
{
    const auto count = static_cast<std::size_t>(sections_.count);
    std::size_t first = 0;
    while (first < count && slots_[first] < band * kSectionsPerBand)
        ++first;
    return first;
}

int YEqualizerProcessor::GetReplayFrames(std::size_t firstSection, int kept) const noexcept
{
    const std::size_t count = static_cast<std::size_t>(sections_.count);
    return firstSection < count ? GetReplayWindows(firstSection, kept)[firstSection] : 0;
}

std::array<int, YEqualizerProcessor::kMaxSections> YEqualizerProcessor::GetReplayWindows(std::size_t firstSection,
                                                                                         int kept) const noexcept
{
    // A section that starts from rest holds what it would have had it heard all along once it has heard kReplayDecays
    // of its own decays. It needs what the sections before it give to be right only over its own window: what their
    // start left in it rings at their own poles and has died away by their own windows' ends. So each replays as long
    // as the slowest of it and the sections after it needs, and a fast section behind a slow one replays only its own
    // length.
    // A section without feedback still holds its last two inputs.
    constexpr double kShortestWindow = 2.0;
    std::array<int, kMaxSections> windows{};
    double window = kShortestWindow;
    for (std::size_t i = static_cast<std::size_t>(sections_.count); i-- > firstSection;)
    {
        window = std::max(window, std::ceil(sections_.sections[i].GetDecayFrames() * kReplayDecays));
        windows[i] = window < static_cast<double>(kept) ? static_cast<int>(window) : kept;
    }
    return windows;
}

void YEqualizerProcessor::KeepSharedSections(std::span<ChannelState> states)
{
    // A section that the new design changes while the fade goes on plays on in the design that fades out from the
    // memory that the two shared until now.
    std::size_t shared = 0;
    const std::span<const YAudioFilters::Filter<double>> fading = fadingDesign_.sections.InUse();
    while (shared < sharedSections_ && fadingDesign_.slots[shared] == slots_[shared] &&
           fading[shared].GetType() == sections_.sections[shared].GetType() &&
           fading[shared].GetCoefficients() == sections_.sections[shared].GetCoefficients())
        ++shared;
    for (ChannelState& state : states)
    {
        for (std::size_t i = shared; i < sharedSections_; ++i)
        {
            const std::uint8_t slot = fadingDesign_.slots[i];
            state.fadingBands.sections[slot].CopyFrom(state.bands.sections[slot]);
        }
    }
    sharedSections_ = shared;
}

template <std::size_t N>
void YEqualizerProcessor::ProcessFading(const std::array<ChannelState*, N>& states, const Inputs<N>& inputs,
                                        const Outputs<N>& outputs, const Finish* finish) noexcept
{
    constexpr std::size_t kPart = 256;

    for (ChannelState* state : states)
        SilenceSectionsLeftOut(*state);
    HearLayout();
    heardBands_ = HasBands();
    // On a copy of each part of the input, since the output may be the input: the sections that both designs share,
    // then the rest of the new design into the output, and the rest of the old one. While the new design's replay
    // goes on, the old one is heard alone, and of the new one only the sections before those that it replays run, on
    // a copy, for what enters the first of them.
    const bool settles = replay_.cursor.Runs();
    const std::size_t newEnd = settles ? replay_.firstSection : kMaxSections;
    const std::size_t entriesEnd = settles ? replay_.firstBand + 1 : 0;
    const auto fading = fadingDesign_.sections.InUse().subspan(sharedSections_);
    const auto fadingSlots = std::span(fadingDesign_.slots).subspan(sharedSections_);
    std::array<YIIRFilterStates<kMaxSections>*, N> fadingMemories;
    for (std::size_t channel = 0; channel < N; ++channel)
        fadingMemories[channel] = &states[channel]->fadingBands;
    std::array<std::array<float, kPart>, N> parts;
    std::array<std::array<float, kPart>, N> entering;
    const std::size_t frames = inputs[0].size();
    for (std::size_t first = 0; first < frames; first += kPart)
    {
        const std::size_t count = std::min(kPart, frames - first);
        Outputs<N> old;
        Outputs<N> now;
        for (std::size_t channel = 0; channel < N; ++channel)
        {
            old[channel] = std::span(parts[channel]).first(count);
            std::copy_n(inputs[channel].begin() + static_cast<std::ptrdiff_t>(first), count, old[channel].begin());
            now[channel] = settles ? std::span(entering[channel]).first(count) : outputs[channel].subspan(first, count);
        }
        Inputs<N> shared;
        std::ranges::copy(old, shared.begin());
        RunBands<N>(states, shared, old, static_cast<int>(first), 0, sharedSections_);
        Inputs<N> heard;
        std::ranges::copy(old, heard.begin());
        RunBands<N>(states, heard, now, static_cast<int>(first), sharedSections_, newEnd, entriesEnd);
        for (std::size_t channel = 0; channel < N; ++channel)
        {
            if (heard[channel].data() != now[channel].data())
                std::ranges::copy(heard[channel], now[channel].begin());
        }
        RunDesign<N>(fading, fadingSlots, fadingMemories, old);
        for (std::size_t channel = 0; channel < N && finish != nullptr; ++channel)
        {
            finish->FinishOld(old[channel], static_cast<int>(first));
            if (!settles)
                finish->FinishNew(now[channel], static_cast<int>(first));
        }
        if (settles)
        {
            for (std::size_t channel = 0; channel < N; ++channel)
                std::ranges::copy(old[channel], outputs[channel].begin() + static_cast<std::ptrdiff_t>(first));
            continue;
        }
        for (std::size_t i = 0; i < count; ++i)
        {
            const double share =
                std::min(1.0, static_cast<double>(fadedFrames_ + static_cast<int>(first + i) + 1) / fadeFrames_);
            for (std::size_t channel = 0; channel < N; ++channel)
                now[channel][i] = static_cast<float>(old[channel][i] + (now[channel][i] - old[channel][i]) * share);
        }
    }
}

void YEqualizerProcessor::TakeDesignAsHeard(const YEqualizerProcessor& other) noexcept
{
    // Its design at these settings, as `other` played them: judged against what `other` heard, from where its
    // repetitions had got to. Its own numbering of the layouts stays, and nothing counts as changed since.
    heard_.slots = other.heard_.slots;
    heard_.types = other.heard_.types;
    heard_.gainsDb = other.heard_.gainsDb;
    heard_.changedAt = changedAt_;
    comingInLag_ = other.heardRises_.comingInLag;
    goingOut_ = other.heardRises_.goingOut;
    risingFrames_ = other.heardRises_.risingFrames;
    Redesign();
    TakeLayoutAsHeard();
    HearLayout();
    heardBands_ = other.heardBands_;
    KeepHeardDesign();
    fadeFrames_ = 0;
    sharedSections_ = 0;
    replay_.cursor.Stop();
    if (other.replay_.cursor.Runs())
    {
        // The channels taken over play the other's old design, and hold its replay of the new one as far as it got:
        // this one goes on with it where its design is the same, and starts it anew from the first band where not.
        fadingDesign_ = other.fadingDesign_;
        sharedSections_ = other.sharedSections_;
        replay_ = other.replay_;
        const bool same =
            sections_.count == other.sections_.count &&
            std::equal(slots_.begin(), slots_.begin() + sections_.count, other.slots_.begin()) &&
            std::equal(sections_.sections.begin(), sections_.sections.begin() + sections_.count,
                       other.sections_.sections.begin(), [](const auto& a, const auto& b) {
                           return a.GetType() == b.GetType() && a.GetCoefficients() == b.GetCoefficients();
                       });
        replay_.layout = same ? layout_ : layout_ + 1;
    }
    bandHeldFrames_ = other.bandHeldFrames_;
}
