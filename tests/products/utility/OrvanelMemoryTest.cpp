// What the utility does where a host cannot give it the memory that its delay lines and its recent input take: each as
// long as the longest delay, which comes to 400 MB a channel at the highest rate that a host may ask for.

#include "products/CountedAllocations.h"
#include "products/utility/OrvanelAudioEffectPlugin.h"
#include "products/utility/OrvanelTraits.h"

#include "data/module/YModule.h"
#include "host/hosting/HostedPlugin.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
constexpr double kHighestRate = 1e7;           ///< Hz
constexpr std::int64_t kSpentMemory = 4 << 20; ///< bytes that the host still has

/// Has the product's resources at hand while it lives, before the product that it holds is made.
struct ProductResources
{
    ProductResources() { RegisterResourceBlob(GetLibraryResources()); }
    ~ProductResources() { RegisterResourceBlob({}); }
};

class UtilityMemory : public testing::TestWithParam<host::Format>
{
protected:
    ProductResources resources_;
    HostedProduct product_{kOrvanelTraits};
    std::unique_ptr<host::HostedPlugin> hosted_ = product_.Create(GetParam());
    host::Channels input_ = host::Channels(2, sound::Constant(512, 0.25f));
};

bool PassesTheInput(const host::Channels& played)
{
    return std::ranges::all_of(played, [](const std::vector<float>& channel) {
        return std::ranges::all_of(channel, [](float sample) { return sample == 0.25f; });
    });
}

bool IsSilent(const host::Channels& played)
{
    return std::ranges::all_of(played, [](const std::vector<float>& channel) {
        return std::ranges::all_of(channel, [](float sample) { return sample == 0.0f; });
    });
}

// The effect fails its preparation, as the framework's adapter hears a preparation that cannot be had: VST 3 refuses to
// set up its processing, and VST 2.4, which cannot refuse a resume, plays silence. Either then plays at a rate whose
// memory the host has.
TEST_P(UtilityMemory, RefusesARateWhoseMemoryCannotBeHadAndPlaysAtAnother)
{
    {
        const AllocationBudget spent(kSpentMemory);
        if (GetParam() == host::Format::Vst3)
        {
            EXPECT_THROW(hosted_->Start(kHighestRate), std::runtime_error);
        }
        else
        {
            hosted_->Start(kHighestRate);
            EXPECT_TRUE(IsSilent(host::Render(*hosted_, input_, 512)));
        }
    }
    hosted_->Start(48000.0);
    EXPECT_TRUE(PassesTheInput(host::Render(*hosted_, input_, 512)));
}

// A delay whose lines cannot be had is heard without them: the block in which it fails is silent, and the utility
// passes its input on after it. A delay whose lines can be had delays again.
TEST_P(UtilityMemory, PlaysOnWhereTheLinesOfADelayCannotBeHad)
{
    hosted_->Start(192000.0);
    host::Render(*hosted_, input_, 512);
    hosted_->SetParameter(hosted_->FindParameter("Delay - Delay"), 1.0);
    {
        const AllocationBudget spent(kSpentMemory);
        hosted_->SetParameter(hosted_->FindParameter("Delay - Milliseconds"), 1.0);
        EXPECT_TRUE(IsSilent(host::Render(*hosted_, input_, 512)));
        EXPECT_TRUE(PassesTheInput(host::Render(*hosted_, input_, 512)));
    }
    hosted_->SetParameter(hosted_->FindParameter("Delay - Milliseconds"), 0.0);
    hosted_->SetParameter(hosted_->FindParameter("Delay - Samples"), 0.01);
    const host::Channels silence(2, sound::Silence(512));
    for (int block = 0; block < 4; ++block)
        host::Render(*hosted_, silence, 512);
    const host::Channels played = host::Render(*hosted_, host::Channels(2, sound::Impulse(512)), 512);
    for (const std::vector<float>& channel : played)
        EXPECT_TRUE(sound::SignalsMatch(channel, sound::Impulse(512, 100), 1e-6));
}

INSTANTIATE_TEST_SUITE_P(EveryInterface, UtilityMemory, testing::Values(host::Format::Vst2, host::Format::Vst3),
                         HostedProduct::NameOf);

// Eight channels at the highest rate ask for more than a host may have: the preparation fails as a whole, and the
// effect then prepares for a rate whose memory can be had and plays every channel.
TEST(UtilityMemoryOfEightChannels, FailsItsPreparationWhereTheMemoryCannotBeHad)
{
    EffectRig<OrvanelAudioEffectPlugin> rig;
    rig.Set("DelayEnabled", 1);
    rig.Set("DelaySamples", 100);
    {
        const AllocationBudget spent(kSpentMemory);
        EXPECT_THROW(rig.Prepare(8, kHighestRate), std::bad_alloc);
    }
    rig.Prepare(8, 48000.0);
    const EffectDriver::Channels played = rig.Process(sound::Constant(512, 0.25f), 512);
    ASSERT_EQ(played.size(), 8u);
    for (const std::vector<float>& channel : played)
        EXPECT_EQ(channel[100], 0.25f);
}
} // namespace
