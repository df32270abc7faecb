/*
 * Keeps the latest input of each channel in a ring and runs it through a new design to build up
 * the memory of that design's sections. Record() fills the rings; Replay() works out a window for
 * each section, copies the longest into the replay buffers and runs the sections over it in place,
 * while ReplayFrom() does so with samples that the caller supplies. The rings share one write
 * position, next_, and one fill count, kept_. Prepare() has to come first, since it sizes the
 * rings and the replay buffers.
 */
#include "dsp/filters/iir/CascadeHistory.h"

#include <algorithm>
#include <cmath>

void CascadeHistory::Prepare(int channelCount, double sampleRate, double seconds)
{
    // At least one sample, because the ring positions are taken modulo length_.
    length_ = std::max(static_cast<int>(std::ceil(sampleRate * seconds)), 1);
    rings_.resize(static_cast<std::size_t>(std::max(channelCount, 0)));
    for (std::vector<float>& ring : rings_)
        ring.assign(static_cast<std::size_t>(length_), 0.0f);
    // Replay() caps its windows at kept_, which is at most length_, so a buffer as long as the
    // ring holds them.
    replayed_.resize(rings_.size());
    for (std::vector<float>& replayed : replayed_)
        replayed.assign(static_cast<std::size_t>(length_), 0.0f);
    Clear();
}

void CascadeHistory::Clear() noexcept
{
    // The samples stay in the rings, but with kept_ at 0 Replay() gets empty windows. Writing has
    // to start again at 0, because CopyFrom() relies on a ring that is not yet full being filled
    // from its start.
    next_ = 0;
    kept_ = 0;
    replayedLength_ = 0;
    wentOn_ = false;
}

void CascadeHistory::Record(const float* const* inputs, int frames) noexcept
{
    if (frames <= 0 || length_ <= 0)
        return;
    // Of a block longer than the ring only the end is kept.
    const int skipped = std::max(frames - length_, 0);
    const int count = frames - skipped;
    // The part that fits before the end of the ring; the rest wraps to its start. With length_ 10,
    // next_ 8 and a block of 5, two samples go to 8 and 9, three to 0 to 2, and next_ becomes 3.
    const int first = std::min(count, length_ - next_);
    for (std::size_t channel = 0; channel < rings_.size(); ++channel)
    {
        const float* const input = inputs[channel] + skipped;
        float* const ring = rings_[channel].data();
        std::copy_n(input, first, ring + next_);
        std::copy_n(input + first, count - first, ring);
    }
    next_ = (next_ + count) % length_;
    // Needs kept_ from before this block, so it comes ahead of the update below. With length_ 10
    // and kept_ 6, a block of 4 just fills the ring and loses nothing; a block of 5 pushes out the
    // oldest sample and sets the flag, which then stays set until Clear() or CopyFrom().
    wentOn_ = wentOn_ || skipped > 0 || kept_ + count > length_;
    kept_ = std::min(kept_ + count, length_);
}

void CascadeHistory::CopyFrom(const CascadeHistory& other) noexcept
{
    // Positions in a ring of another length mean nothing here, so on a mismatch this history
    // becomes empty and a replay starts from rest.
    if (other.length_ != length_ || other.rings_.size() != rings_.size())
    {
        Clear();
        return;
    }
    // Until the ring is full, what it holds lies at its start.
    const auto held = static_cast<std::ptrdiff_t>(other.kept_);
    for (std::size_t channel = 0; channel < rings_.size(); ++channel)
        std::copy_n(other.rings_[channel].begin(), held, rings_[channel].begin());
    next_ = other.next_;
    kept_ = other.kept_;
    wentOn_ = other.wentOn_;
}

void CascadeHistory::CopyLast(int channel, int frames, std::span<float> into) const noexcept
{
    CopyKept(channel, frames, 0, into.first(static_cast<std::size_t>(frames)));
}

void CascadeHistory::CopyKept(int channel, int frames, int from, std::span<float> into) const noexcept
{
    const std::vector<float>& ring = rings_[static_cast<std::size_t>(channel)];
    const auto count = static_cast<int>(into.size());
    // The remainder of a negative number is negative in C++, hence the second step. With length_
    // 10, next_ 3, frames 8 and from 0, -5 % 10 stays -5 and becomes 5, the slot of the oldest
    // sample asked for.
    const int start = ((next_ - frames + from) % length_ + length_) % length_;
    const int first = std::min(count, length_ - start);
    std::copy_n(ring.begin() + start, first, into.begin());
    std::copy_n(ring.begin(), count - first, into.begin() + first);
}

std::array<int, 16> CascadeHistory::GetWindows(std::span<const YAudioFilters::Filter<double>> sections, double decays,
                                               int tail, int most) noexcept
{
    // Each section replays its own decays after the window of the section before it has settled: from the last one
    // back, the windows add up.
    std::array<int, 16> windows{};
    // The tail is counted in before the last section's decay, so that this section has settled by
    // the time the tail begins.
    double window = std::min(tail, most);
    for (std::size_t i = std::min(sections.size(), windows.size()); i-- > 0;)
    {
        // Two sections that need 500 and 100 samples, with no tail, get windows of 600 and 100; if
        // only 400 are there, 400 and 100. The limit is applied in double, before the cast, so
        // that a very long decay cannot overflow the int.
        window = std::min(window + std::ceil(decays * sections[i].GetDecayFrames()), static_cast<double>(most));
        windows[i] = static_cast<int>(window);
    }
    return windows;
}

int CascadeHistory::GetReplayFrames(std::span<const YAudioFilters::Filter<double>> sections,
                                    double decays) const noexcept
{
    // Reckons with a full ring, not with what has been heard so far, so the result does not depend
    // on kept_.
    return sections.empty() ? 0 : GetWindows(sections, decays, 0, length_)[0];
}

int CascadeHistory::Replay(std::span<const YAudioFilters::Filter<double>> sections,
                           std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel,
                           int tail) noexcept
{
    const std::array<int, 16> windows = GetWindows(sections, decays, tail, kept_);
    // Captures nothing, so that it converts to the plain function pointer Fill.
    const Fill fill = [](const CascadeHistory& history, const void*, int channel, int frames, std::span<float> into) {
        history.CopyLast(channel, frames, into);
    };
    Replay(sections, channels, windows, fromLevel, wentOn_, kept_, fill, nullptr);
    // With a tail of 64 but only 50 samples kept, the last window is 50 and so is the result.
    return std::min(tail, sections.empty() ? kept_ : windows[sections.size() - 1]);
}

void CascadeHistory::ReplayFrom(std::span<const std::span<const float>> heard,
                                std::span<const YAudioFilters::Filter<double>> sections,
                                std::span<const std::span<YIIRFilterState>> channels, double decays,
                                bool fromLevel) noexcept
{
    // The first channel's length counts for all of them, so no other channel may have fewer
    // samples.
    const int most = heard.empty() ? 0 : static_cast<int>(heard[0].size());
    const std::array<int, 16> windows = GetWindows(sections, decays, 0, most);
    const Fill fill = [](const CascadeHistory&, const void* from, int channel, int frames, std::span<float> into) {
        const std::span<const float> source = static_cast<const std::span<const float>*>(from)[channel];
        std::copy(source.end() - frames, source.end(), into.begin());
    };
    // The caller's samples count as the end of a longer signal, so with fromLevel even a window
    // that covers all of them starts from its level.
    Replay(sections, channels, windows, fromLevel, true, most, fill, heard.data());
}

std::span<const float> CascadeHistory::GetReplayed(int channel, int tail) const noexcept
{
    // The replayed samples end at replayedLength_, not at the end of the buffer, so the tail is
    // counted back from there.
    const int frames = std::clamp(tail, 0, replayedLength_);
    return std::span(replayed_[static_cast<std::size_t>(channel)])
        .subspan(static_cast<std::size_t>(replayedLength_ - frames), static_cast<std::size_t>(frames));
}

void CascadeHistory::Replace(std::span<const std::span<const float>> heard) noexcept
{
    for (std::size_t channel = 0; channel < std::min(heard.size(), rings_.size()); ++channel)
    {
        // Overwrites only samples already kept; next_, kept_ and wentOn_ stay as they are.
        const int frames = std::min(static_cast<int>(heard[channel].size()), kept_);
        std::vector<float>& ring = rings_[channel];
        const std::span<const float> last = heard[channel].last(static_cast<std::size_t>(frames));
        // Adding length_ keeps the index from going negative, as frames is at most kept_. With
        // length_ 10, next_ 2 and 4 frames, the slots are 8, 9, 0 and 1.
        for (int i = 0; i < frames; ++i)
            ring[static_cast<std::size_t>((next_ - frames + i + length_) % length_)] =
                last[static_cast<std::size_t>(i)];
    }
}

void CascadeHistory::Replay(std::span<const YAudioFilters::Filter<double>> sections,
                            std::span<const std::span<YIIRFilterState>> channels, const std::array<int, 16>& windows,
                            bool fromLevel, bool wentOn, int most, Fill fill, const void* from) noexcept
{
    const std::size_t count = std::min(sections.size(), windows.size());
    const int longest = count > 0 ? windows[0] : 0;
    replayedLength_ = longest;
    // Channels go in pairs for ProcessPair(); an odd last one runs alone.
    for (std::size_t channel = 0; channel < channels.size(); channel += 2)
    {
        const std::size_t lanes = std::min<std::size_t>(2, channels.size() - channel);
        for (std::size_t lane = 0; lane < lanes; ++lane)
            fill(*this, from, static_cast<int>(channel + lane), longest, replayed_[channel + lane]);
        for (std::size_t i = 0; i < count; ++i)
        {
            const YAudioFilters::Filter<double>& section = sections[i];
            // All windows end at the newest sample. With windows of 600 and 100, the second
            // section starts at 500, where the first has already had 500 samples to settle.
            const int offset = longest - windows[i];
            // A low-pass that hears a signal that went on before its window takes it up from its level; one that
            // hears all there was since the cascade started, from rest, as the cascade did.
            const bool before = wentOn || windows[i] < most;
            std::array<std::span<float>, 2> block{};
            for (std::size_t lane = 0; lane < lanes; ++lane)
            {
                block[lane] = std::span(replayed_[channel + lane])
                                  .subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(windows[i]));
                // The block already holds the output of the sections before this one, so this is
                // the level that this section hears, not that of the recorded input.
                const double level = fromLevel && before && !block[lane].empty() ? block[lane][0] : 0.0;
                channels[channel + lane][i].StartFromConstant(section, level);
            }
            // The state has been started above even for an empty window; only the run is left out.
            if (windows[i] == 0)
                continue;
            if (lanes == 2)
            {
                // Runs in place, so that the next section finds this one's output in the same
                // buffer.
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
