#include "dsp/filters/iir/CascadeReplay.h"

#include "dsp/delay/InputHistory.h"

#include <algorithm>
#include <cmath>

void CascadeReplay::Prepare(int channelCount, int frames)
{
    replayed_.resize(static_cast<std::size_t>(std::max(channelCount, 0)));
    for (std::vector<float>& replayed : replayed_)
        replayed.assign(static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
    replayedLength_ = 0;
}

std::array<int, 16> CascadeReplay::GetWindows(std::span<const YAudioFilters::Filter<double>> sections, double decays,
                                              int tail, int most) noexcept
{
    // Each section replays its own decays after the window of the section before it has settled: from the last one
    // back, the windows add up.
    std::array<int, 16> windows{};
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

int CascadeReplay::Replay(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections,
                          std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel,
                          int tail) noexcept
{
    const int kept = heard.GetKept();
    const std::array<int, 16> windows = GetWindows(sections, decays, tail, kept);
    const Fill fill = [](const void* from, int channel, int frames, std::span<float> into) {
        static_cast<const InputHistory*>(from)->CopyLast(channel, frames, 0,
                                                         into.first(static_cast<std::size_t>(frames)));
    };
    Replay(sections, channels, windows, fromLevel, !heard.KeepsAll(), kept, fill, &heard);
    return std::min(tail, sections.empty() ? kept : windows[sections.size() - 1]);
}

void CascadeReplay::Replay(std::span<const std::span<const float>> heard,
                           std::span<const YAudioFilters::Filter<double>> sections,
                           std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel) noexcept
{
    const int most = heard.empty() ? 0 : static_cast<int>(heard[0].size());
    const std::array<int, 16> windows = GetWindows(sections, decays, 0, most);
    const Fill fill = [](const void* from, int channel, int frames, std::span<float> into) {
        const std::span<const float> source = static_cast<const std::span<const float>*>(from)[channel];
        std::copy(source.end() - frames, source.end(), into.begin());
    };
    Replay(sections, channels, windows, fromLevel, true, most, fill, heard.data());
}

std::span<const float> CascadeReplay::GetReplayed(int channel, int tail) const noexcept
{
    const int frames = std::clamp(tail, 0, replayedLength_);
    return std::span(replayed_[static_cast<std::size_t>(channel)])
        .subspan(static_cast<std::size_t>(replayedLength_ - frames), static_cast<std::size_t>(frames));
}

void CascadeReplay::Replay(std::span<const YAudioFilters::Filter<double>> sections,
                           std::span<const std::span<YIIRFilterState>> channels, const std::array<int, 16>& windows,
                           bool fromLevel, bool wentOn, int most, Fill fill, const void* from) noexcept
{
    const std::size_t count = std::min(sections.size(), windows.size());
    const int longest = count > 0 ? windows[0] : 0;
    replayedLength_ = longest;
    for (std::size_t channel = 0; channel < channels.size(); channel += 2)
    {
        const std::size_t lanes = std::min<std::size_t>(2, channels.size() - channel);
        for (std::size_t lane = 0; lane < lanes; ++lane)
            fill(from, static_cast<int>(channel + lane), longest, replayed_[channel + lane]);
        for (std::size_t i = 0; i < count; ++i)
        {
            const YAudioFilters::Filter<double>& section = sections[i];
            const int offset = longest - windows[i];
            // A low-pass that hears a signal that went on before its window takes it up from its level; one that
            // hears all there was since the cascade started, from rest, as the cascade did.
            const bool before = wentOn || windows[i] < most;
            std::array<std::span<float>, 2> block{};
            for (std::size_t lane = 0; lane < lanes; ++lane)
            {
                block[lane] = std::span(replayed_[channel + lane])
                                  .subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(windows[i]));
                const double level = fromLevel && before && !block[lane].empty() ? block[lane][0] : 0.0;
                channels[channel + lane][i].StartFromConstant(section, level);
            }
            if (windows[i] == 0)
                continue;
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
    }
}
