/*
 * Plays a hosted plug-in under a prepared tone in whole blocks and keeps the output, so that
 * stretches of it can be cut out or compared later. Blocks are rendered in PlayUntil alone, which
 * the other methods call with the block that they need. The count of blocks played never goes
 * back, so asking again for what was played renders nothing, and a setting can only be made ahead
 * of it.
 */
#include "TonePlayer.h"

#include "host/hosting/Vst3Plugin.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace tone
{
TonePlayer::TonePlayer(std::unique_ptr<host::HostedPlugin> hosted, const host::Channels& tone, int blockSize,
                       std::vector<Edit> edits, std::vector<host::MidiMessage> eachBlock)
    : hosted_(std::move(hosted)),
      tone_(tone),
      blockSize_(blockSize),
      edits_(std::move(edits)),
      eachBlock_(std::move(eachBlock)),
      played_(hosted_->GetOutputCount())
{
    // Stable, so that edits of one block reach the plug-in in the order given.
    std::ranges::stable_sort(edits_, {}, &Edit::block);
}

void TonePlayer::PlayUntil(int blocks)
{
    const auto end = static_cast<std::size_t>(blocks) * blockSize_;
    // Checked before a block is rendered, so that a refused request leaves the player as it was.
    // The first channel's length stands for every channel's.
    if (end > tone_.front().size())
        throw std::length_error("played past the end of the tone");
    for (; blocks_ < blocks; ++blocks_)
    {
        for (const Edit& edit : edits_)
        {
            if (edit.block != blocks_)
                continue;
            // The cast is unchecked: an edit made as a point needs a hosted VST 3 plug-in.
            if (edit.asPoint)
                static_cast<host::Vst3Plugin&>(*hosted_).AddPoint(static_cast<Vst3::ParamID>(edit.id), edit.value, 0);
            else
                hosted_->SetParameter(edit.id, edit.value);
        }
        const auto start = static_cast<std::ptrdiff_t>(blocks_) * blockSize_;
        host::Channels input;
        for (const std::vector<float>& channel : tone_)
            input.emplace_back(channel.begin() + start, channel.begin() + start + blockSize_);
        const host::Channels output = host::Render(*hosted_, input, blockSize_, eachBlock_);
        for (std::size_t channel = 0; channel < output.size(); ++channel)
            played_[channel].insert(played_[channel].end(), output[channel].begin(), output[channel].end());
    }
}

void TonePlayer::Set(const Edit& edit)
{
    if (edit.block < blocks_)
        throw std::logic_error("a setting made in a block already played");
    edits_.push_back(edit);
    std::ranges::stable_sort(edits_, {}, &Edit::block);
}

int TonePlayer::PlayUntilJoined(TonePlayer& other, int earliest, int latest, double within)
{
    // Plays both on a block at a time. `latest` itself is not compared, so that result alone does
    // not say that they joined.
    int end = earliest;
    while (end < latest && !Joins(other, end, JoinedFrames(blockSize_), within))
        ++end;
    return end;
}

Heard TonePlayer::Take(int first, int last)
{
    if (first < 0 || first > last)
        throw std::out_of_range("heard outside what was played");
    // Rounded up to whole blocks: in blocks of 512, a `last` of 1000 needs (1000 + 511) / 512 = 2.
    PlayUntil((last + blockSize_ - 1) / blockSize_);
    Heard heard;
    for (const std::vector<float>& channel : played_)
        heard.channels.emplace_back(channel.begin() + first, channel.begin() + last);
    heard.Measure();
    return heard;
}

bool TonePlayer::Joins(TonePlayer& other, int end, int frames, double within)
{
    PlayUntil(end);
    other.PlayUntil(end);
    const auto last = static_cast<std::size_t>(end) * blockSize_;
    // Starts at 0 where less than `frames` has been played: one block of 512 against 1024 frames
    // gives 512 - 512.
    const std::size_t first = last - std::min(last, static_cast<std::size_t>(frames));
    for (std::size_t channel = 0; channel < played_.size(); ++channel)
    {
        for (std::size_t i = first; i < last; ++i)
        {
            if (std::abs(static_cast<double>(played_[channel][i]) - other.played_[channel][i]) > within)
                return false;
        }
    }
    return true;
}
} // namespace tone
