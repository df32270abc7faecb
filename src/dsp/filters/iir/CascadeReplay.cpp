/*
 * Rebuilds the memory of a cascade, and if wanted of a second one fed by it, from an InputHistory,
 * in portions that a work budget limits. Begin() copies the designs and fixes the position at
 * which each section starts to hear; Continue() then moves a cursor from the earliest start up to
 * the present, piece by piece, and returns true once all states are ready. Replay() does both in
 * one call. What is left to do lives in steps_ between calls, so Begin() has to come before
 * Continue().
 */
#include "dsp/filters/iir/CascadeReplay.h"

#include "dsp/delay/InputHistory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr long long kAllWork = std::numeric_limits<long long>::max();
} // namespace

std::array<int, CascadeReplay::kMostSections> CascadeReplay::GetWindows(
    std::span<const YAudioFilters::Filter<double>> sections, double decays, int most) noexcept
{
    // Each section replays its own decays after the window of the section before it has settled: from the last one
    // back, the windows add up.
    std::array<int, kMostSections> windows{};
    // For needs of 500 and 100 samples the windows come out as 600 and 100, or 400 and 100 if most
    // is 400. They do not grow from one section to the next, which Run() relies on.
    double window = 0.0;
    for (std::size_t i = std::min(sections.size(), windows.size()); i-- > 0;)
    {
        window = std::min(window + std::ceil(decays * sections[i].GetDecayFrames()), static_cast<double>(most));
        windows[i] = static_cast<int>(window);
    }
    return windows;
}

int CascadeReplay::GetReplayFrames(std::span<const YAudioFilters::Filter<double>> sections, double decays,
                                   int most) noexcept
{
    return sections.empty() ? 0 : GetWindows(sections, decays, most)[0];
}

void CascadeReplay::Replay(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections,
                           std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel) noexcept
{
    Begin(heard, sections, decays, fromLevel);
    // With a budget this large the replay is meant to finish within the one call.
    Continue(heard, channels, kAllWork);
}

void CascadeReplay::Begin(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections,
                          double decays, bool fromLevel, std::span<const YAudioFilters::Filter<double>> after,
                          bool afterFromLevel) noexcept
{
    Steps& steps = steps_;
    // Each cascade gets at most half of the slots; sections beyond that are left out. In the
    // joined list, the indices below split belong to the first cascade and the others to the one
    // after it.
    const std::size_t split = std::min(sections.size(), kMostSections / 2);
    const std::size_t count = split + std::min(after.size(), kMostSections / 2);
    // Continue() works from these copies, so the caller's designs need not stay unchanged until
    // the replay is done.
    for (std::size_t i = 0; i < count; ++i)
        steps.sections[i] = i < split ? sections[i] : after[i - split];
    const int kept = heard.GetKept();
    const long long present = heard.GetRecorded();
    // Both cascades are measured as one chain, so the first has time to settle before the second
    // starts to hear it.
    const std::array<int, kMostSections> windows = GetWindows(std::span(steps.sections).first(count), decays, kept);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Counted in samples recorded in all, not back from the newest, so a start keeps its
        // meaning if more is recorded between calls. With 1000 recorded, windows of 600 and 100
        // start at 400 and 900.
        steps.starts[i] = present - windows[i];
        // A low-pass that hears a signal that went on before its window takes it up from its level; one that hears
        // all there was since the cascade started, from rest, as the cascade did.
        steps.fromLevel[i] = (i < split ? fromLevel : afterFromLevel) && (!heard.KeepsAll() || windows[i] < kept);
    }
    steps.split = static_cast<int>(split);
    steps.count = static_cast<int>(count);
    steps.started = 0;
    // The first section has the longest window and so the earliest start. Without sections the
    // cursor starts at the present.
    steps.cursor.Start(count > 0 ? steps.starts[0] : present);
}

bool CascadeReplay::Continue(const InputHistory& heard, std::span<const std::span<YIIRFilterState>> channels,
                             long long work, std::span<const std::span<YIIRFilterState>> afterChannels,
                             InputHistory* afterHeard) noexcept
{
    // Run() looks up afterChannels with the index of each entry in channels, so a shorter list
    // cannot serve the second cascade.
    if (afterChannels.size() < channels.size())
        DropAfter();
    return Run(steps_, heard, channels, afterChannels, afterHeard, work);
}

bool CascadeReplay::Run(Steps& steps, const InputHistory& heard, std::span<const std::span<YIIRFilterState>> channels,
                        std::span<const std::span<YIIRFilterState>> afterChannels, InputHistory* afterHeard,
                        long long work) noexcept
{
    ReplayCursor& cursor = steps.cursor;
    // A replay that is finished, or was not begun, counts as done.
    if (!cursor.Runs())
        return true;
    cursor.Grant(work);
    const auto channelCount = static_cast<long long>(std::max<std::size_t>(channels.size(), 1));
    while (steps.count > 0 && cursor.GetLeft(heard) > 0)
    {
        // The sections that hear from here on, and the piece up to where the next one starts.
        int hearing = steps.started;
        // The starts do not decrease from one section to the next, so those that hear already form
        // the front of the list.
        while (hearing < steps.count && steps.starts[hearing] <= cursor.GetPosition())
            ++hearing;
        long long most = kPiece;
        // Ends the piece where the next section starts, so that a section's first sample is the
        // first of a piece, where RunPiece() takes its level. At position 800 with the next start
        // at 900, the piece has at most 100 frames.
        if (hearing < steps.count)
            most = std::min(most, steps.starts[hearing] - cursor.GetPosition());
        // The work for one frame: three sections on two channels cost 6.
        const long long cost = hearing * channelCount;
        const long long frames = cursor.Next(heard, cost, most);
        // The budget does not allow another frame. The cursor and steps.started keep their place,
        // and the next Continue() goes on from there.
        if (frames == 0)
            return false;
        for (std::size_t channel = 0; channel < channels.size(); channel += 2)
        {
            RunPiece(steps, heard, channels, afterChannels, afterHeard, channel, hearing, static_cast<int>(frames));
        }
        // Set only after all channels have run, because RunPiece() tells by the old value which
        // sections are new; set earlier, the later channels would go on from stale memory.
        steps.started = hearing;
        // RunPiece() reads its position from the cursor, so this too waits until the piece is
        // done.
        cursor.Advance(frames, cost);
    }
    // A section whose window is empty starts from rest, as one does that has heard nothing.
    for (int i = steps.started; i < steps.count; ++i)
    {
        for (std::size_t channel = 0; channel < channels.size(); ++channel)
        {
            YIIRFilterState& state = i < steps.split ? channels[channel][i] : afterChannels[channel][i - steps.split];
            state.StartFromConstant(steps.sections[i], 0.0);
        }
    }
    steps.started = steps.count;
    cursor.Stop();
    return true;
}

void CascadeReplay::RunPiece(const Steps& steps, const InputHistory& heard,
                             std::span<const std::span<YIIRFilterState>> channels,
                             std::span<const std::span<YIIRFilterState>> afterChannels, InputHistory* afterHeard,
                             std::size_t channel, int sections, int frames) noexcept
{
    const std::size_t lanes = std::min<std::size_t>(2, channels.size() - channel);
    const int back = steps.cursor.GetBack(heard);
    std::array<std::span<float>, 2> block{};
    for (std::size_t lane = 0; lane < lanes; ++lane)
    {
        block[lane] = std::span(piece_[lane]).first(static_cast<std::size_t>(frames));
        // The samples are copied because the sections below overwrite the block in place.
        heard.CopyLast(static_cast<int>(channel + lane), back, 0, block[lane]);
    }
    for (int i = 0; i < sections; ++i)
    {
        // What the design gave is what the cascade after it would have heard.
        if (i == steps.split && afterHeard != nullptr)
        {
            // Has to happen before section split runs, which replaces the block with its own
            // output.
            for (std::size_t lane = 0; lane < lanes; ++lane)
                afterHeard->Rewrite(static_cast<int>(channel + lane), steps.cursor.GetPosition(), block[lane]);
        }
        const auto state = [&](std::size_t lane) -> YIIRFilterState& {
            return i < steps.split ? channels[channel + lane][i] : afterChannels[channel + lane][i - steps.split];
        };
        const YAudioFilters::Filter<double>& section = steps.sections[i];
        // Sections below steps.started carry on with their memory from the last piece; the others
        // begin here. The block holds the output of the section before, so the level is the one
        // this section hears.
        for (std::size_t lane = 0; lane < lanes && i >= steps.started; ++lane)
            state(lane).StartFromConstant(section, steps.fromLevel[i] ? block[lane][0] : 0.0);
        if (lanes == 2)
            YIIRFilterState::ProcessPair(section, {&state(0), &state(1)}, {block[0], block[1]}, block);
        else
            state(0).Process(section, block[0], block[0]);
    }
}
