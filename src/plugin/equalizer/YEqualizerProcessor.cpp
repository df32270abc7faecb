#include "plugin/equalizer/YEqualizerProcessor.h"

#include "core/threads/YLockGuard.h"
#include "dsp/primitives/Vector.h"
#include "plugin/equalizer/SectionRuns.h"

#include <algorithm>
#include <cmath>
#include <utility>

using SectionRuns::RunSection;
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
        KeepHeardRises();
        return false;
    }
    const bool finished = ProcessJoining(states, inputs, outputs, frames, framesLeft, begins, finish);
    KeepHeardRises();
    return finished;
}

void YEqualizerProcessor::ProcessApart(std::span<ChannelState> states, const float* const* inputs,
                                       float* const* outputs, int frames)
{
    SectionRuns::InPairs(states, inputs, outputs, frames,
                         [this](const auto& pair, const auto& in, const auto& out) { ProcessTogether(pair, in, out); });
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

void YEqualizerProcessor::GlideComingIn(int frames, int framesLeft)
{
    // Once a block, before its channels: what a repetition that came in lacks of its gain shrinks by this block's share
    // of the rest of the host's block, or of the shortest rise where that is longer, and is gone with the last piece of
    // the two. The share of its gain that it plays, which moves with the depth and the band, so rises in even steps
    // from the block after the one that brought it in, across host's blocks too short to take it in one. One that has
    // fallen to 0 dB goes with the next block's design.
    if (!RisesOrFalls())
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
    if (!RisesOrFalls())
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

double YEqualizerProcessor::GetLoudestDb() const noexcept
{
    // A second-order section of quality Q peaks Q / sqrt(1 - 1 / (4 Q^2)) above its pass band; a shelf's bump at a high
    // Q lies beside its gain by less.
    const double resonance = kMaxBandQ / std::sqrt(1.0 - 0.25 / (kMaxBandQ * kMaxBandQ));
    const double resonanceDb = 20.0 * std::log10(resonance);
    double loudest = 0.0;
    for (const BandPoint& band : bands)
    {
        const double slopeDb = (band.order + 1) * resonanceDb;
        loudest += std::max({YHarmonicsBound::kMostDb, BandPoint::kMaxGain + resonanceDb, slopeDb});
    }
    return loudest;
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
    if (heardLayout_ != layout_)
        TakeLayoutAsHeard();
}

void YEqualizerProcessor::TakeLayoutAsHeard() noexcept
{
    heardLayout_ = layout_;
    heard_.slots = slotsInUse_;
    heard_.types = slotTypes_;
    heard_.changedAt = changedAt_;
}

bool YEqualizerProcessor::RisesOrFalls() const noexcept
{
    return std::ranges::any_of(comingInLag_, [](double lag) { return lag != 0.0; }) ||
           std::ranges::any_of(goingOut_, [](const GoingOut& going) { return going.on; });
}

void YEqualizerProcessor::KeepHeardRises() noexcept
{
    // Most blocks neither rise nor fall, nor follow one that did: they copy nothing.
    const bool any = RisesOrFalls();
    if (!any && !heardRises_.any)
        return;
    heardRises_ = {.comingInLag = comingInLag_, .goingOut = goingOut_, .risingFrames = risingFrames_, .any = any};
}

// The join runs the bands as well.
template void YEqualizerProcessor::RunBands<1>(const std::array<ChannelState*, 1>&, Inputs<1>&, const Outputs<1>&, int,
                                               std::size_t, std::size_t, std::size_t);
template void YEqualizerProcessor::RunBands<2>(const std::array<ChannelState*, 2>&, Inputs<2>&, const Outputs<2>&, int,
                                               std::size_t, std::size_t, std::size_t);
