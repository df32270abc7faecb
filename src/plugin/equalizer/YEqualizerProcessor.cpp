#include "plugin/equalizer/YEqualizerProcessor.h"

#include "core/threads/YLockGuard.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <cmath>
#include <utility>

using YAudioFilters::FilterType;

namespace
{
/// Below it, the depth leaves every band out.
constexpr double kMinDepth = 1e-20;

bool HasGain(FilterType type)
{
    return YAudioFilters::GetFilterTypeProperties(type).usesGain;
}

/// Whether a band's section of that number (0 is the band itself) sounds.
bool IsSwitchedOn(const BandPoint& band, int section)
{
    return section == 0 || band.harmonics.switches[section - 1] != 0;
}
/// Runs one section over a block of each of N channels, one or two, and makes its output the next section's input.
template <std::size_t N>
void RunSection(const YAudioFilters::Filter<double>& section, const std::array<YIIRFilterState*, N>& states,
                std::array<std::span<const float>, N>& inputs, const std::array<std::span<float>, N>& outputs)
{
    static_assert(N == 1 || N == 2);
    if constexpr (N == 1)
        states[0]->Process(section, inputs[0], outputs[0]);
    else
        YIIRFilterState::ProcessPair(section, states, inputs, outputs);
    for (std::size_t channel = 0; channel < N; ++channel)
        inputs[channel] = outputs[channel].first(inputs[channel].size());
}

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

void YEqualizerProcessor::ChannelState::Reset() noexcept
{
    bands.Reset();
    fadingBands.Reset();
    recentInput.Clear();
    played = false;
    lowCut.Reset();
    highCut.Reset();
}

YEqualizerProcessor::YEqualizerProcessor()
{
    sections_.count = lowCut_.count = highCut_.count = 0;
    heardDesign_.sections.count = fadingDesign_.sections.count = 0;
}

void YEqualizerProcessor::UpdateFilters()
{
    const YLockGuard guard(GetLock());
    Redesign();
}

void YEqualizerProcessor::Redesign()
{
    lagBefore_ = std::exchange(comingInLag_, {});
    goingOutBefore_ = std::exchange(goingOut_, {});
    const std::bitset<kMaxSections> slotsBefore = slotsInUse_;
    const std::array<FilterType, kMaxSections> typesBefore = slotTypes_;
    slotsInUse_.reset();
    sections_.count = lowCut_.count = highCut_.count = 0;
    filtersChanged_ = true;
    DesignFilters();
    for (std::size_t i = 0; i < static_cast<std::size_t>(sections_.count); ++i)
        slotTypes_[slots_[i]] = sections_.sections[i].GetType();
    NoteChangedSlots(slotsBefore, typesBefore);
}

void YEqualizerProcessor::NoteChangedSlots(const std::bitset<kMaxSections>& slotsBefore,
                                           const std::array<FilterType, kMaxSections>& typesBefore) noexcept
{
    const auto differ = [this](std::size_t slot, const std::bitset<kMaxSections>& slots,
                               const std::array<FilterType, kMaxSections>& types) {
        return slotsInUse_[slot] != slots[slot] || (slotsInUse_[slot] && slotTypes_[slot] != types[slot]);
    };
    bool changes = false;
    for (std::size_t slot = 0; slot < kMaxSections; ++slot)
    {
        if (!differ(slot, slotsBefore, typesBefore))
            continue;
        changes = true;
        // A slot that updates between two blocks took away and brought back as the last block heard it keeps the
        // memory that it heard with: a host's change designs its target before a glide starts from where the sound
        // was, and the sections that the target alone leaves out must not start from silence for it.
        changedAt_[slot] = differ(slot, heard_.slots, heard_.types) ? layout_ + 1 : heard_.changedAt[slot];
    }
    if (changes)
        ++layout_;
}

bool YEqualizerProcessor::StartsAnew(int band) const noexcept
{
    // A band's first section is there whenever the band is, with the band's type. A depth risen from 0 since the last
    // block brings every band in, before the design shows it.
    return ChangedSince(static_cast<std::size_t>(band * kSectionsPerBand), heardLayout_) ||
           (HasBands() && !heardBands_);
}

bool YEqualizerProcessor::HasBands() const noexcept
{
    return depth_ > kMinDepth;
}

bool YEqualizerProcessor::ChangedSince(std::size_t slot, unsigned layout) const noexcept
{
    // The counts may wrap around.
    return static_cast<int>(changedAt_[slot] - layout) > 0;
}

void YEqualizerProcessor::DesignFilters()
{
    if (!(sampleRate_ > 0.0))
        return;

    if (listening.toFrequency)
    {
        AddSection(FilterType::BandPass, 0.0, listening.frequency, BandWidthToQ(listening.width), 0);
        return;
    }

    const bool alone = listening.IsBandAlone();
    if (!alone)
        DesignCutFilters();
    for (int index = 0; index < kBandCount && HasBands(); ++index)
    {
        // The section list has room only for what the ranges allow, whoever wrote the fields.
        BandPoint band = bands[index];
        band.Constrain();
        const int firstSlot = index * kSectionsPerBand;
        if (band.enabled && !alone)
            DesignBandSections(band, firstSlot);
        else if (band.enabled && index == std::min(listening.band, kBandCount - 1))
            DesignBandAlone(band, firstSlot);
    }
}

void YEqualizerProcessor::DesignCutFilters()
{
    // Within 1 Hz of its end of the range a filter is off.
    constexpr double kLowestLowCut = 21.0;
    constexpr double kHighestHighCut = 19999.0;

    if (lowCut)
    {
        if (const double frequency = std::pow(10.0, lowCut->logFrequency); frequency >= kLowestLowCut)
            YAudioFilters::DesignHighPassCascade(lowCut_, frequency, sampleRate_, static_cast<int>(lowCut->slope));
    }
    if (highCut)
    {
        if (const double frequency = std::pow(10.0, highCut->logFrequency); frequency <= kHighestHighCut)
            YAudioFilters::DesignLowPassCascade(highCut_, frequency, sampleRate_, static_cast<int>(highCut->slope));
    }
}

void YEqualizerProcessor::DesignBandSections(const BandPoint& band, int firstSlot)
{
    if (HasGain(band.type))
    {
        DesignHarmonics(band, firstSlot);
        return;
    }
    for (int section = 0; section <= band.order; ++section)
    {
        if (IsSwitchedOn(band, section))
            AddSection(band.type, depth_ * band.y, band.GetFrequency(), band.GetQ(), firstSlot + section);
    }
}

void YEqualizerProcessor::DesignHarmonics(const BandPoint& band, int firstSlot)
{
    constexpr double kMinGainDb = 0.001;
    constexpr double kNarrowing = 0.1; // overtones crowd together on a logarithmic scale

    const BandHarmonics& harmonics = band.harmonics;
    const int firstSection = sections_.count;
    const double ratio = std::exp2(harmonics.semitones / BandHarmonics::kOctave);
    const double fundamental = band.GetFrequency();
    double frequency = fundamental;
    double gainDb = depth_ * band.y;
    double q = band.GetQ();
    /// Whether the repetitions from here on are too weak to be heard, or lie at half the rate or beyond, where a shelf
    /// still lifts everything below it by its whole gain.
    bool faded = false;

    for (int section = 0; section <= harmonics.maxCount; ++section)
    {
        // A repetition that fades below what is heard, or leaves the range, goes to 0 dB before it goes, or it would
        // step (GoOut()); beyond the range it is designed at the highest frequency that a design takes. One that rises
        // above what is heard or comes back into the range, beside a band that was heard, comes in at 0 dB, which
        // passes what its memory of silence fits, and glides from there to its gain over what remains of the host's
        // block, from the next block on, as the gains that moved with it do (GlideComingIn()): taken in one block, it
        // would bend the sound. One that comes back while it still fades out rises again from the gain that it plays.
        const int slot = firstSlot + section;
        const auto index = static_cast<std::size_t>(slot);
        const bool on = IsSwitchedOn(band, section);
        const bool glides = !risesAtOnce_;
        const bool enters =
            glides && section > 0 && !faded && !WasHeard(slot, band.type) && WasHeard(firstSlot, band.type);
        const bool heard = glides && !faded && !enters && WasHeard(slot, band.type);
        if (on && enters)
        {
            comingInLag_[index] = 1.0;
            risingFrames_ = static_cast<int>(std::lround(kShortestRiseSeconds * sampleRate_));
        }
        else if (on && heard && goingOutBefore_[index].on)
            comingInLag_[index] = ComeBack(index, gainDb);
        else if (on && heard)
            comingInLag_[index] = lagBefore_[index];
        if (on && faded && glides && WasHeardWithGain(slot, band.type))
            AddSection(band.type, GoOut(index), frequency, q, slot);
        else if (on && !faded)
            AddSection(band.type, gainDb * (1.0 - comingInLag_[index]), frequency, q, slot);

        gainDb *= harmonics.depth;
        if (harmonics.linear)
        {
            frequency = fundamental * std::pow(section + 2, ratio - 1.0);
            q += (kMaxBandQ - q) * kNarrowing;
        }
        else
        {
            frequency *= ratio;
        }
        faded = faded || frequency >= sampleRate_ / 2.0 || std::abs(gainDb) < kMinGainDb;
    }
    harmonicsBound_.Apply(firstSlot / kSectionsPerBand,
                          std::span(sections_.sections)
                              .subspan(static_cast<std::size_t>(firstSection))
                              .first(static_cast<std::size_t>(sections_.count - firstSection)),
                          sampleRate_);
}

double YEqualizerProcessor::GoOut(std::size_t slot) noexcept
{
    // From the gain that the last block played, falling as one that comes in rises (GlideComingIn()).
    GoingOut& going = goingOut_[slot];
    going = goingOutBefore_[slot];
    if (!going.on)
    {
        going = {.on = true, .fromDb = heard_.gainsDb[slot], .share = 1.0};
        risingFrames_ = static_cast<int>(std::lround(kShortestRiseSeconds * sampleRate_));
    }
    return going.fromDb * going.share;
}

double YEqualizerProcessor::ComeBack(std::size_t slot, double gainDb) noexcept
{
    // The share of `gainDb` that it does not play yet, from the gain that its fade left it at; a gain of the other sign
    // rises from 0 dB.
    const GoingOut& going = goingOutBefore_[slot];
    risingFrames_ = static_cast<int>(std::lround(kShortestRiseSeconds * sampleRate_));
    const double played = going.fromDb * going.share;
    return gainDb == 0.0 ? 0.0 : std::clamp(1.0 - played / gainDb, 0.0, 1.0);
}

void YEqualizerProcessor::DesignBandAlone(const BandPoint& band, int firstSlot)
{
    const double gainDb = depth_ * band.y;
    if (HasGain(band.type) || band.type == FilterType::Notch)
    {
        // Raised by the direct signal that is then taken away, so that what remains has the band's own gain.
        const double raisedDb = 20.0 * std::log10(std::pow(10.0, 0.05 * gainDb) + 1.0);
        AddSection(band.type, raisedDb, band.GetFrequency(), band.GetQ(), firstSlot).SubtractDirectSignal();
        return;
    }
    for (int section = 0; section <= band.order; ++section)
        AddSection(band.type, std::abs(gainDb), band.GetFrequency(), band.GetQ(), firstSlot + section);
}

YAudioFilters::Filter<double>& YEqualizerProcessor::AddSection(FilterType type, double gainDb, double frequency,
                                                               double q, int slot)
{
    slots_[static_cast<std::size_t>(sections_.count)] = static_cast<std::uint8_t>(slot);
    slotsInUse_.set(static_cast<std::size_t>(slot));
    YAudioFilters::Filter<double>& section = sections_.sections[sections_.count++];
    section.Design(type, gainDb, frequency, sampleRate_, q);
    return section;
}

void YEqualizerProcessor::PrepareChannel(ChannelState& state) const
{
    state.bands.Prepare(sections_);
    if (fadesChanges_)
    {
        state.fadingBands.Prepare(sections_);
        state.recentInput.Prepare(kBandCount, static_cast<int>(std::ceil(kLongestReplaySeconds * sampleRate_)));
    }
    state.played = false;
    if (lowCut)
        state.lowCut.Prepare(lowCut_);
    if (highCut)
        state.highCut.Prepare(highCut_);
    // A glide redesigns the sections at each piece of the host's block.
    for (YIIRFilterState& section : state.bands.sections)
        section.JoinDesigns(true);
    for (YIIRFilterState& section : state.fadingBands.sections)
        section.JoinDesigns(true);
    for (YIIRFilterState& section : state.lowCut.sections)
        section.JoinDesigns(true);
    for (YIIRFilterState& section : state.highCut.sections)
        section.JoinDesigns(true);
}

void YEqualizerProcessor::ProcessChannel(ChannelState& state, std::span<const float> input, std::span<float> output,
                                         const YHostBlockCount& hostBlock)
{
    const float* const inputs[] = {input.data()};
    float* const outputs[] = {output.data()};
    ProcessChannels(std::span(&state, 1), inputs, outputs, static_cast<int>(input.size()), hostBlock);
}

bool YEqualizerProcessor::ProcessChannels(std::span<ChannelState> states, const float* const* inputs,
                                          float* const* outputs, int frames, const YHostBlockCount& hostBlock,
                                          const Finish* finish)
{
    const int framesLeft = hostBlock.LeftFrom(frames);
    GlideComingIn(frames, framesLeft);

    const bool begins = hostBlock.done == 0;
    if (!fadesChanges_)
    {
        ProcessApart(states, inputs, outputs, frames);
        return false;
    }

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
        InPairs(states, inputs, outputs, frames, [this, finish](const auto& pair, const auto& in, const auto& out) {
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

void YEqualizerProcessor::ProcessApart(std::span<ChannelState> states, const float* const* inputs,
                                       float* const* outputs, int frames)
{
    InPairs(states, inputs, outputs, frames,
            [this](const auto& pair, const auto& in, const auto& out) { ProcessTogether(pair, in, out); });
}

template <typename Process>
void YEqualizerProcessor::InPairs(std::span<ChannelState> states, const float* const* inputs, float* const* outputs,
                                  int frames, const Process& process)
{
    const auto frameCount = static_cast<std::size_t>(frames);
    const auto input = [&](std::size_t channel) { return std::span(inputs[channel], frameCount); };
    const auto output = [&](std::size_t channel) { return std::span(outputs[channel], frameCount); };

    std::size_t channel = 0;
    for (; channel + 1 < states.size(); channel += 2)
    {
        const std::size_t other = channel + 1;
        const bool apart = !YAudioFilters::BlocksOverlap(output(channel), output(other)) &&
                           !YAudioFilters::BlocksOverlap(output(channel), input(other)) &&
                           !YAudioFilters::BlocksOverlap(input(channel), output(other));
        if (apart)
        {
            process(std::array{&states[channel], &states[other]}, Inputs<2>{input(channel), input(other)},
                    Outputs<2>{output(channel), output(other)});
            continue;
        }
        process(std::array{&states[channel]}, Inputs<1>{input(channel)}, Outputs<1>{output(channel)});
        process(std::array{&states[other]}, Inputs<1>{input(other)}, Outputs<1>{output(other)});
    }
    if (channel < states.size())
        process(std::array{&states[channel]}, Inputs<1>{input(channel)}, Outputs<1>{output(channel)});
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
    const auto work = std::max(std::llround(kReplayWork * frames / sampleRate_), least);
    if (!ContinueReplay(states, work))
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

template <std::size_t N>
void YEqualizerProcessor::RunBands(const std::array<ChannelState*, N>& states, Inputs<N>& inputs,
                                   const Outputs<N>& outputs, int offset, std::size_t firstSection,
                                   std::size_t endSection, std::size_t entriesEnd)
{
    const std::span<const YAudioFilters::Filter<double>> sections =
        sections_.InUse().first(std::min(endSection, static_cast<std::size_t>(sections_.count)));
    // What enters each band is kept before the band's first section writes its output, perhaps over its input.
    std::size_t entered = firstSection == 0 ? 0 : slots_[firstSection - 1] / kSectionsPerBand + 1;
    const auto keepEntries = [&](std::size_t upTo) {
        if (!fadesChanges_)
            return;
        for (; entered < upTo; ++entered)
        {
            for (std::size_t channel = 0; channel < N; ++channel)
                states[channel]->recentInput.Write(static_cast<int>(entered), offset, inputs[channel]);
        }
    };
    for (std::size_t i = firstSection; i < sections.size(); ++i)
    {
        keepEntries(slots_[i] / kSectionsPerBand + 1);
        std::array<YIIRFilterState*, N> memories;
        for (std::size_t channel = 0; channel < N; ++channel)
            memories[channel] = &states[channel]->bands.sections[slots_[i]];
        RunSection(sections[i], memories, inputs, outputs);
    }
    keepEntries(sections.size() == static_cast<std::size_t>(sections_.count) ? kBandCount : entriesEnd);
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

void YEqualizerProcessor::GlideComingIn(int frames, int framesLeft)
{
    // Once a block, before its channels: what a repetition that came in lacks of its gain shrinks by this block's share
    // of the rest of the host's block, or of the shortest rise where that is longer, and is gone with the last piece of
    // the two. The share of its gain that it plays, which moves with the depth and the band, so rises in even steps
    // from the block after the one that brought it in, across host's blocks too short to take it in one. One that has
    // fallen to 0 dB goes with the next block's design.
    const bool rising = std::ranges::any_of(comingInLag_, [](double lag) { return lag != 0.0; });
    const bool falling = std::ranges::any_of(goingOut_, [](const GoingOut& going) { return going.on; });
    if (!rising && !falling)
        return;
    const int span = std::max(framesLeft, risingFrames_);
    const double left = span > frames ? 1.0 - static_cast<double>(frames) / span : 0.0;
    risingFrames_ = std::max(0, span - frames);
    for (double& lag : comingInLag_)
        lag *= left;
    for (GoingOut& going : goingOut_)
        going.share *= left;
    Redesign();
}

void YEqualizerProcessor::TakeRisesAtOnce()
{
    const bool rising = std::ranges::any_of(comingInLag_, [](double lag) { return lag != 0.0; });
    const bool falling = std::ranges::any_of(goingOut_, [](const GoingOut& going) { return going.on; });
    if (!rising && !falling)
        return;
    risesAtOnce_ = true;
    Redesign();
    risesAtOnce_ = false;
    risingFrames_ = 0;
}

template <std::size_t N>
void YEqualizerProcessor::ProcessTogether(const std::array<ChannelState*, N>& states, Inputs<N> inputs,
                                          const Outputs<N>& outputs)
{
    for (ChannelState* state : states)
        SilenceSectionsLeftOut(*state);
    HearLayout();
    heardBands_ = HasBands();

    // The bands, then the cuts: each section over what the one before it gave.
    const auto run = [&](std::span<const YAudioFilters::Filter<double>> sections, auto memoryOf) {
        for (std::size_t i = 0; i < sections.size(); ++i)
        {
            std::array<YIIRFilterState*, N> memories;
            for (std::size_t channel = 0; channel < N; ++channel)
                memories[channel] = &memoryOf(*states[channel], i);
            RunSection(sections[i], memories, inputs, outputs);
        }
    };
    RunBands<N>(states, inputs, outputs, 0);
    run(lowCut_.InUse(),
        [](ChannelState& state, std::size_t i) -> YIIRFilterState& { return state.lowCut.sections[i]; });
    run(highCut_.InUse(),
        [](ChannelState& state, std::size_t i) -> YIIRFilterState& { return state.highCut.sections[i]; });

    for (std::size_t channel = 0; channel < N; ++channel)
    {
        if (inputs[channel].data() != outputs[channel].data())
            VecCopyF32(inputs[channel].data(), outputs[channel].data(),
                       static_cast<std::int32_t>(inputs[channel].size()));
    }
}

void YEqualizerProcessor::SilenceSectionsLeftOut(ChannelState& state) const noexcept
{
    // A section that comes back, with its band or its harmonic, starts from silence, not from where it stopped.
    if (state.layout == layout_)
        return;

    // The sections run in the order of their slots; a slot changes where its section comes, goes or changes its type.
    // A section before every change since the last block hears what it heard, and one behind them all sounds through
    // what it sounded through: their memory fits. One between two changes holds what it heard before, which its new
    // input may no longer give, and what was filtered away behind it may no longer be: carried on, it would ring out as
    // a burst. So it starts from silence as well.
    const auto [first, last] = SlotsStartedAnew(state.layout);
    for (std::size_t slot = 0; slot < kMaxSections; ++slot)
    {
        if (!slotsInUse_[slot] || (slot >= first && slot < last))
            state.bands.sections[slot].Reset();
    }
    state.layout = layout_;
}

std::pair<std::size_t, std::size_t> YEqualizerProcessor::SlotsStartedAnew(unsigned layout) const noexcept
{
    std::size_t first = 0;
    while (first < kMaxSections && !ChangedSince(first, layout))
        ++first;
    std::size_t last = kMaxSections;
    while (last > first && !ChangedSince(last - 1, layout))
        --last;
    return {first, last};
}

int YEqualizerProcessor::GetWarmUpFrames() const noexcept
{
    if (heardLayout_ == layout_)
        return 0;
    const auto [first, last] = SlotsStartedAnew(heardLayout_);
    double decay = -1.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(sections_.count); ++i)
    {
        // A section of a gain of 0 dB passes its input on, and started from silence it leaves nothing to settle.
        const YAudioFilters::Filter<double>& section = sections_.sections[i];
        const bool passes = HasGain(section.GetType()) && section.GetGain() == 0.0;
        if (slots_[i] >= first && slots_[i] < last && !passes)
            decay = std::max(decay, section.GetDecayFrames());
    }
    if (decay < 0.0)
        return 0;
    const double warmUp = std::clamp(decay * kWarmUpDecays / sampleRate_, kShortestWarmUp, kLongestWarmUp);
    return static_cast<int>(std::ceil(warmUp * sampleRate_));
}

void YEqualizerProcessor::ChannelState::CopyFrom(const ChannelState& other)
{
    bands.CopyFrom(other.bands);
    fadingBands.CopyFrom(other.fadingBands);
    recentInput.CopyFrom(other.recentInput);
    played = other.played;
    lowCut.CopyFrom(other.lowCut);
    highCut.CopyFrom(other.highCut);
    layout = other.layout;
}

void YEqualizerProcessor::AdoptChannel(ChannelState& state, const ChannelState& heard) const
{
    state.CopyFrom(heard);
    state.layout = layout_;
}

bool YEqualizerProcessor::WasHeard(int slot, FilterType type) const noexcept
{
    const auto index = static_cast<std::size_t>(slot);
    return heard_.slots[index] && heard_.types[index] == type;
}

bool YEqualizerProcessor::WasHeardWithGain(int slot, FilterType type) const noexcept
{
    return WasHeard(slot, type) && heard_.gainsDb[static_cast<std::size_t>(slot)] != 0.0;
}

void YEqualizerProcessor::HearLayout() noexcept
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(sections_.count); ++i)
        heard_.gainsDb[slots_[i]] = sections_.sections[i].GetGain();
    if (heardLayout_ == layout_)
        return;
    heardLayout_ = layout_;
    heard_.slots = slotsInUse_;
    heard_.types = slotTypes_;
    heard_.changedAt = changedAt_;
}

void YEqualizerProcessor::TakeDesignAsHeard(const YEqualizerProcessor& other) noexcept
{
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
