#include "products/utility/OrvanelAudioEffectPlugin.h"

#include <algorithm>
#include <ranges>
#include <span>

// The moves of the levels at the start of the chain, each set aside at both its ends as it goes into the delay line,
// and faded between them through the stages after the line as it leaves it.

void OrvanelAudioEffectPlugin::TakeLevelsIntoLine(const ChainShape& shape, const Settings& settings,
                                                  const float* const* inputs, int frames)
{
    // A few moves at a time: one more, or one longer than the room set aside, glides as it is.
    const auto free = std::ranges::find(levelsInLine_, false, &LevelsInLine::pending);
    if (free == levelsInLine_.end() || frames < 1 || frames > kPreparedBlockLength || delayFade_.pending)
        return;
    LevelsInLine& line = *free;
    const int channels = GetChannelCount();
    const auto playAt = [&](int sample, std::array<std::vector<float>, kMaxChannels>& into) {
        std::array<float*, kMaxChannels> outputs{};
        for (int channel = 0; channel < channels; ++channel)
            outputs[channel] = into[channel].data();
        Settings held = settings;
        held.ramps = LevelsHeldAt(settings.ramps, sample);
        // Each end on the stages before the delay as they are; they go on from the glide itself.
        std::array<Memory, kMaxChannels> memories = memories_;
        ExpressionStage::Memory expression = expression_.GetMemory();
        WithMemories(memories, expression, [&] { PlayBeforeDelay(shape, held, inputs, outputs.data(), frames); });
    };
    playAt(0, line.atStart);
    playAt(frames, line.atEnd);
    line.pending = true;
    line.lineLength = delays_[0].GetCount();
    line.wait = line.lineLength;
    line.frames = frames;
}

bool OrvanelAudioEffectPlugin::HasLevelsInLine() const noexcept
{
    return std::ranges::any_of(levelsInLine_, &LevelsInLine::pending);
}

void OrvanelAudioEffectPlugin::ForgetLevelsInLine() noexcept
{
    for (LevelsInLine& line : levelsInLine_)
        line.pending = false;
}

void OrvanelAudioEffectPlugin::PlayAfterDelayWithLevelsInLine(const ChainShape& shape, const Settings& settings,
                                                              float* const* channels, int frames)
{
    const int count = GetChannelCount();
    const auto part = [&](int offset, std::array<float*, kMaxChannels>& into) {
        for (int channel = 0; channel < count; ++channel)
            into[channel] = channels[channel] + offset;
        return into.data();
    };
    // The moves leave the line in the order that they went in, each a block of its own.
    std::array<LevelsInLine*, kMovesInLine> moves{};
    const auto pending =
        std::ranges::copy_if(levelsInLine_ | std::views::transform([](LevelsInLine& line) { return &line; }),
                             moves.begin(), [](const LevelsInLine* line) { return line->pending; });
    std::sort(moves.begin(), pending.out,
              [](const LevelsInLine* one, const LevelsInLine* other) { return one->wait < other->wait; });
    std::array<float*, kMaxChannels> run{};
    int played = 0;
    for (LevelsInLine* const move : std::span(moves.begin(), pending.out))
    {
        LevelsInLine& line = *move;
        // The move's samples that leave the line in this block, by their place in the move, and where the block has
        // them.
        const int first = std::clamp(-line.wait, 0, line.frames);
        const int last = std::clamp(frames - line.wait, first, line.frames);
        const int from = line.wait + first;
        if (first == last)
            continue;
        if (from > played)
            PlayAfterDelay(shape, SettingsFrom(settings, played), part(played, run), from - played);
        if (first == 0)
        {
            line.startMemories = memories_;
            line.startExpression = expression_.GetMemory();
        }
        // What the line gives of the move is its glide: each end goes through the stages on its own instead, the old
        // one with what they remembered as the move began to leave the line, the new one with what they remember.
        const Settings along = SettingsFrom(settings, from);
        std::array<float*, kMaxChannels> atStart{};
        std::array<float*, kMaxChannels> atEnd{};
        for (int channel = 0; channel < count; ++channel)
        {
            atStart[channel] = line.atStart[channel].data() + first;
            atEnd[channel] = line.atEnd[channel].data() + first;
        }
        WithMemories(line.startMemories, line.startExpression,
                     [&] { PlayAfterDelay(shape, along, atStart.data(), last - first); });
        PlayAfterDelay(shape, along, atEnd.data(), last - first);
        for (int channel = 0; channel < count; ++channel)
        {
            FadeAlongMove(std::span(atStart[channel], last - first), std::span(atEnd[channel], last - first),
                          std::span(channels[channel] + from, last - first), first, line.frames);
        }
        played = line.wait + last;
    }
    if (played < frames)
        PlayAfterDelay(shape, SettingsFrom(settings, played), part(played, run), frames - played);
    for (LevelsInLine& line : levelsInLine_)
    {
        line.wait -= frames;
        line.pending = line.pending && line.wait + line.frames > 0;
    }
}
