// A host moves a band's harmonics between blocks while the band is raised: the repetitions glide to their new gains
// over the host's block, and those that fade out or come in do so without a step or a bend.

#include "data/module/YModule.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "products/TonePlayer.h"
#include "products/equalizer/TolvanetTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

std::span<const uint8_t> GetLibraryResources();

namespace
{
constexpr double kRate = 44100.0;
constexpr int kSettleFrames = 16384;
/// The band raised by 14.4 dB, whose repetitions an octave apart fall by 0.8 each, at 10 % of the host's scale.
constexpr const char* kGain = "Equalizer band 4 - Gain 4";
constexpr const char* kHarmonics = "Equalizer band 4 - Harmonics 4";
constexpr double kRaised = 0.8;

class TolvanetHarmonics : public testing::Test
{
protected:
    TolvanetHarmonics() { RegisterResourceBlob(GetLibraryResources()); }
    ~TolvanetHarmonics() override { RegisterResourceBlob({}); }

    tone::TonePlayer Start(double harmonics, int blockSize)
    {
        std::unique_ptr<host::HostedPlugin> hosted = product_.Create(host::Format::Vst2);
        const YQuillfernAudioEffectPlugin& plugin = *product_.GetNewest();
        hosted->SetParameter(plugin.GetParameterIndexByName(kGain), kRaised);
        harmonics_ = plugin.GetParameterIndexByName(kHarmonics);
        hosted->SetParameter(harmonics_, harmonics);
        hosted->Start(kRate, blockSize);
        return {std::move(hosted), tone_, blockSize};
    }

    int harmonics_ = -1;
    HostedProduct product_{kTolvanetTraits};
    host::Channels tone_{sound::Sine(100.0, kRate, 4 * kSettleFrames, 0.2),
                         sound::Sine(100.0, kRate, 4 * kSettleFrames, 0.2, -0.25)};
};

TEST_F(TolvanetHarmonics, GlideOverTheHostsBlockAndFadeOutAndInWithoutAStepOrABend)
{
    // From -80 % to 0 %, which leaves only the band, and back, which brings four repetitions in again; and from 0 % to
    // -40 %, which brings in fewer. Those that come in took their gains over one 32-frame piece and bent the tone 6
    // times as much as a fade at 512 frames, twice as much at 4,096; in host's blocks of 32 frames, where each came in
    // or faded out over one whole block, up to 32 times as much.
    for (const auto& [from, to] : {std::pair{0.1, 0.5}, std::pair{0.5, 0.1}, std::pair{0.5, 0.3}})
    {
        for (const int blockSize : {32, 512, 4096})
        {
            tone::TonePlayer before = Start(from, blockSize);
            tone::TonePlayer after = Start(to, blockSize);
            tone::TonePlayer moving = Start(from, blockSize);
            const int at = kSettleFrames / blockSize;
            moving.Set({at, harmonics_, to});
            const int first = at * blockSize - 64;
            const int last = (at + 2) * blockSize + kSettleFrames / 4;
            const tone::Heard heardBefore = before.Take(first, last);
            const tone::Heard heardAfter = after.Take(first, last);
            const tone::Heard heard = moving.Take(first, last);
            EXPECT_LE(heard.largestStep, 1.05 * tone::StepOfAFade(heardBefore, heardAfter, blockSize))
                << from << " to " << to << " in blocks of " << blockSize;
            EXPECT_LE(heard.largestBend, 1.05 * tone::BendOfAFade(heardBefore, heardAfter, blockSize))
                << from << " to " << to << " in blocks of " << blockSize;
        }
    }
}
} // namespace
