// A host moves the phaser's count of stages between blocks: the stages that come in go on from the level that the
// chain gives, and the sound joins the new count without a step or a bend beyond a fade between the two counts.

#include "plugin/core/processing/ChannelTable.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "products/HeldParameterTest.h"
#include "products/phaser/YelvaroTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/RecordingHost.h"
#include "support/plugin/core/TestModule.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace
{
constexpr int kSettleFrames = 9216;
constexpr int kHeardFrames = 8192; ///< past the join, where the new stages' transient would arrive
constexpr double kLeeway = 1.05;

class YelvaroStageCount : public HeldParameterTest
{
protected:
    YelvaroStageCount() : HeldParameterTest(kYelvaroTraits, "Mode") {}
};

TEST_F(YelvaroStageCount, JoinsMoreStagesWithoutAStepOrABendBeyondAFade)
{
    // From 11 stages to 50, of 1 to 100.
    constexpr double kFewer = 10.0 / 99.0;
    constexpr double kMore = 49.0 / 99.0;
    for (const double rate : {44100.0, 48000.0, 96000.0})
    {
        const host::Channels tone{sound::Sine(100.0, rate, 2 * (kSettleFrames + kHeardFrames), 0.2),
                                  sound::Sine(100.0, rate, 2 * (kSettleFrames + kHeardFrames), 0.2, -0.25)};
        for (const int blockSize : {32, 512})
        {
            const MoveBesideAFade move = PlayMove(rate, blockSize, kFewer, kMore, tone, kSettleFrames, kHeardFrames);
            EXPECT_LE(move.heard.largestStep, kLeeway * move.stepOfAFade) << rate << " Hz in blocks of " << blockSize;
            EXPECT_LE(move.heard.largestBend, kLeeway * move.bendOfAFade) << rate << " Hz in blocks of " << blockSize;
        }
    }
}

TEST_F(YelvaroStageCount, JoinsTheMostStagesInShortBlocksWithoutAStepOrABendBeyondAFade)
{
    // From one stage to 100, whose replay of what the chain heard settles over the blocks after the move.
    constexpr double kRate = 48000.0;
    constexpr int kBlockSize = 32;
    const host::Channels tone{sound::Sine(100.0, kRate, 2 * (kSettleFrames + kHeardFrames), 0.2),
                              sound::Sine(100.0, kRate, 2 * (kSettleFrames + kHeardFrames), 0.2, -0.25)};
    const MoveBesideAFade move = PlayMove(kRate, kBlockSize, 0.0, 1.0, tone, kSettleFrames, kHeardFrames);
    EXPECT_LE(move.heard.largestStep, kLeeway * move.stepOfAFade);
    EXPECT_LE(move.heard.largestBend, kLeeway * move.bendOfAFade);
}

/// The phaser as a whole product on eight channels, each a 100 Hz tone at a phase of its own, with its count of stages
/// at the host's `stages` from the start and at `moved` from the block `at` on, played block by block.
class SurroundPhaser
{
public:
    static constexpr int kChannels = 8;

    SurroundPhaser(double rate, int blockSize, int frames, double stages, double moved, int at)
        : blockSize_(blockSize), moved_(moved), at_(at)
    {
        plugin_->SetHostInterface(&host_);
        plugin_->SetSampleRate(rate);
        plugin_->processing.channelMode = YChannelMode::Surround;
        plugin_->SetChannelCounts(kChannels, kChannels);
        plugin_->InitProcessing();
        mode_ = plugin_->GetParameterIndexByName("Mode");
        plugin_->SetParameter(mode_, stages);
        for (int channel = 0; channel < kChannels; ++channel)
        {
            tone_.push_back(sound::Sine(100.0, rate, frames, 0.2, channel / static_cast<double>(kChannels)));
            heard_.channels.emplace_back();
        }
    }

    /// What it plays from the block `first` up to the block `last`, measured.
    tone::Heard Play(int first, int last)
    {
        std::array<const float*, kChannelSlotCount> inputs{};
        YChannelTable outputs{};
        std::array<std::vector<float>, kChannels> block;
        for (int index = 0; index < last; ++index)
        {
            if (index == at_)
                plugin_->SetParameter(mode_, moved_);
            for (int channel = 0; channel < kChannels; ++channel)
            {
                block[channel].resize(blockSize_);
                inputs[channel] = tone_[channel].data() + static_cast<std::ptrdiff_t>(index) * blockSize_;
                outputs[channel] = block[channel].data();
            }
            plugin_->ProcessAudio(inputs.data(), outputs.data(), blockSize_);
            if (index < first)
                continue;
            for (int channel = 0; channel < kChannels; ++channel)
                heard_.channels[channel].insert(heard_.channels[channel].end(), block[channel].begin(),
                                                block[channel].end());
        }
        heard_.Measure();
        return heard_;
    }

private:
    TestModule module_;
    RecordingHost host_;
    std::unique_ptr<YAudioPlugin> plugin_ = CreateProductPlugin(kYelvaroTraits);
    std::vector<sound::Signal> tone_;
    tone::Heard heard_;
    int mode_ = -1;
    int blockSize_;
    double moved_;
    int at_;
};

TEST(YelvaroStageCounts, ShrinkTheMostStagesToOneOnEightChannelsAt192kHzInShortBlocksWithoutAStepOrABendBeyondAFade)
{
    // Through one stage a frame of the lag's replay costs far more than its stages, and the lag settles over more
    // blocks than they alone would take, at its share of each block's time. What the chain heard reaches back as far
    // as the echoes of 100 stages near 400 Hz take to fall, some 0.8 s.
    constexpr double kRate = 192000.0;
    constexpr int kBlockSize = 32;
    constexpr int kAt = 5200;
    constexpr int kHeardBlocks = 1200; ///< past the lag and the fade into it
    constexpr int kFrames = (kAt + kHeardBlocks) * kBlockSize;
    const int first = kAt - 2;
    const int last = kAt + kHeardBlocks;
    const tone::Heard before = SurroundPhaser(kRate, kBlockSize, kFrames, 1.0, 1.0, kAt).Play(first, last);
    const tone::Heard after = SurroundPhaser(kRate, kBlockSize, kFrames, 0.0, 0.0, kAt).Play(first, last);
    const tone::Heard moving = SurroundPhaser(kRate, kBlockSize, kFrames, 1.0, 0.0, kAt).Play(first, last);
    EXPECT_LE(moving.peak, kLeeway * std::max(before.peak, after.peak));
    EXPECT_LE(moving.largestStep, kLeeway * tone::StepOfAFade(before, after, kBlockSize));
    EXPECT_LE(moving.largestBend, kLeeway * tone::BendOfAFade(before, after, kBlockSize));
    // And it has joined the chain of one stage by then.
    const std::size_t joined = moving.channels.front().size() - kBlockSize * 64;
    EXPECT_LT(tone::Compare(moving, after, joined).most, 1e-3 * after.peak);
}
} // namespace
