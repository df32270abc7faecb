#include "dsp/filters/iir/CascadeReplay.h"

#include "dsp/delay/InputHistory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr long long kAllWork = std::numeric_limits<long long>::max();

void ReadHistory(const void* from, int channel, long long back, std::span<float> into)
{
    static_cast<const InputHistory*>(from)->CopyLast(channel, static_cast<int>(back), 0, into);
}

void ReadHeard(const void* from, int channel, long long back, std::span<float> into)
{
    const std::span<const float> source = static_cast<const std::span<const float>*>(from)[channel];
    std::copy_n(source.end() - back, into.size(), into.begin());
}
} // namespace

void CascadeReplay::Prepare(int channelCount, int frames)
{
    replayed_.resize(static_cast<std::size_t>(std::max(channelCount, 0)));
    for (std::vector<float>& replayed : replayed_)
        replayed.assign(static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
    replayedLength_ = 0;
    steps_.runs = false;
}

std::array<int, CascadeReplay::kMostSections> CascadeReplay::GetWindows(
    std::span<const YAudioFilters::Filter<double>> sections, double decays, int tail, int most) noexcept
{
    // Each section replays its own decays after the window of the section before it has settled: from the last one
    // back, the windows add up.
    std::array<int, kMostSections> windows{};
    double window = std::min(tail, most);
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
    return sections.empty() ? 0 : GetWindows(sections, decays, 0, most)[0];
}

void CascadeReplay::Begin(Steps& steps, std::span<const YAudioFilters::Filter<double>> sections, double decays,
                          bool fromLevel, bool wentOn, long long present, int kept, int tail) noexcept
{
    const std::array<int, kMostSections> windows = GetWindows(sections, decays, tail, kept);
    steps.count = static_cast<int>(std::min(sections.size(), kMostSections));
    for (int i = 0; i < steps.count; ++i)
    {
        steps.sections[i] = sections[i];
        steps.starts[i] = present - windows[i];
        // A low-pass that hears a signal that went on before its window takes it up from its level; one that hears
        // all there was since the cascade started, from rest, as the cascade did.
        steps.fromLevel[i] = fromLevel && (wentOn || windows[i] < kept);
    }
    steps.started = 0;
    steps.position = steps.count > 0 ? steps.starts[0] : present;
    const int room = replayed_.empty() ? 0 : static_cast<int>(replayed_[0].size());
    replayedLength_ = steps.count > 0 ? std::clamp(std::min(tail, windows[steps.count - 1]), 0, room) : 0;
    steps.tailStart = present - replayedLength_;
    steps.runs = true;
}

int CascadeReplay::Replay(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections,
                          std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel,
                          int tail) noexcept
{
    Steps steps;
    Begin(steps, sections, decays, fromLevel, !heard.KeepsAll(), heard.GetRecorded(), heard.GetKept(), tail);
    Run(steps, ReadHistory, &heard, heard.GetRecorded(), heard.GetKept(), channels, kAllWork);
    return replayedLength_;
}

void CascadeReplay::Replay(std::span<const std::span<const float>> heard,
                           std::span<const YAudioFilters::Filter<double>> sections,
                           std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel) noexcept
{
    const int most = heard.empty() ? 0 : static_cast<int>(heard[0].size());
    Steps steps;
    Begin(steps, sections, decays, fromLevel, true, most, most, 0);
    Run(steps, ReadHeard, heard.data(), most, most, channels, kAllWork);
}

void CascadeReplay::Begin(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections,
                          double decays, bool fromLevel) noexcept
{
    Begin(steps_, sections, decays, fromLevel, !heard.KeepsAll(), heard.GetRecorded(), heard.GetKept(), 0);
}

bool CascadeReplay::Continue(const InputHistory& heard, std::span<const std::span<YIIRFilterState>> channels,
                             long long work) noexcept
{
    return Run(steps_, ReadHistory, &heard, heard.GetRecorded(), heard.GetKept(), channels, work);
}

std::span<const float> CascadeReplay::GetReplayed(int channel, int tail) const noexcept
{
    const int frames = std::clamp(tail, 0, replayedLength_);
    return std::span(replayed_[static_cast<std::size_t>(channel)])
        .subspan(static_cast<std::size_t>(replayedLength_ - frames), static_cast<std::size_t>(frames));
}

bool CascadeReplay::Run(Steps& steps, Read read, const void* from, long long present, int kept,
                        std::span<const std::span<YIIRFilterState>> channels, long long work) noexcept
{
    if (!steps.runs)
        return true;
    const auto channelCount = static_cast<long long>(std::max<std::size_t>(channels.size(), 1));
    while (steps.position < present && steps.count > 0)
    {
        if (work <= 0)
            return false;
        // What the source no longer holds is skipped: the sections go on from the oldest frame that it does.
        steps.position = std::max(steps.position, present - kept);
        // The sections that hear from here on, and the piece up to where the next one starts.
        int heard = steps.started;
        while (heard < steps.count && steps.starts[heard] <= steps.position)
            ++heard;
        long long frames = std::min<long long>(kPiece, present - steps.position);
        if (heard < steps.count)
            frames = std::min(frames, steps.starts[heard] - steps.position);
        frames = std::max(std::min(frames, work / (heard * channelCount)), 1LL);
        for (std::size_t channel = 0; channel < channels.size(); channel += 2)
            RunPiece(steps, read, from, present, channels, channel, heard, static_cast<int>(frames));
        steps.started = heard;
        steps.position += frames;
        work -= frames * heard * channelCount;
    }
    // A section whose window is empty starts from rest, as one does that has heard nothing.
    for (int i = steps.started; i < steps.count; ++i)
    {
        for (const std::span<YIIRFilterState> channel : channels)
            channel[i].StartFromConstant(steps.sections[i], 0.0);
    }
    steps.started = steps.count;
    steps.runs = false;
    return true;
}

void CascadeReplay::RunPiece(const Steps& steps, Read read, const void* from, long long present,
                             std::span<const std::span<YIIRFilterState>> channels, std::size_t channel, int sections,
                             int frames) noexcept
{
    const std::size_t lanes = std::min<std::size_t>(2, channels.size() - channel);
    std::array<std::span<float>, 2> block{};
    for (std::size_t lane = 0; lane < lanes; ++lane)
    {
        block[lane] = std::span(piece_[lane]).first(static_cast<std::size_t>(frames));
        read(from, static_cast<int>(channel + lane), present - steps.position, block[lane]);
    }
    for (int i = 0; i < sections; ++i)
    {
        const YAudioFilters::Filter<double>& section = steps.sections[i];
        for (std::size_t lane = 0; lane < lanes && i >= steps.started; ++lane)
            channels[channel + lane][i].StartFromConstant(section, steps.fromLevel[i] ? block[lane][0] : 0.0);
        if (lanes == 2)
        {
            YIIRFilterState::ProcessPair(section, {&channels[channel][i], &channels[channel + 1][i]},
                                         {block[0], block[1]}, block);
        }
        else
        {
            channels[channel][i].Process(section, block[0], block[0]);
        }
    }
    // What the last section gave over the tail stays.
    const long long tailEnd = steps.tailStart + replayedLength_;
    const long long first = std::max(steps.position, steps.tailStart);
    const long long last = std::min(steps.position + frames, tailEnd);
    if (sections < steps.count || first >= last)
        return;
    for (std::size_t lane = 0; lane < lanes; ++lane)
    {
        const std::span<const float> given = block[lane].subspan(static_cast<std::size_t>(first - steps.position),
                                                                 static_cast<std::size_t>(last - first));
        std::ranges::copy(given, replayed_[channel + lane].begin() + (first - steps.tailStart));
    }
}
