// Sharp low-passes at their highest orders, loaded as a host loads a project, raise noise beyond what a float holds:
// the host still gets only finite samples, and once it switches bands off the equalizer plays as it would have had
// they been off from the start.

#include "data/module/YModule.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"
#include "products/equalizer/TolvanetTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

std::span<const uint8_t> GetLibraryResources();

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlockSize = 512;
constexpr int kBlocks = 86; ///< about a second

/// A low-pass at 1 kHz and a Q of 20, with nine more sections like it, raises what lies near 1 kHz by 260 dB; four
/// of them in a row reach beyond what a float holds (+770 dBFS), and without a hold three quarters of a second of
/// noise came out as infinities and NaNs.
constexpr int kSharpBands = 4;

class TolvanetHighestOrders : public testing::TestWithParam<host::Format>
{
protected:
    TolvanetHighestOrders() { RegisterResourceBlob(GetLibraryResources()); }
    ~TolvanetHighestOrders() override { RegisterResourceBlob({}); }

    std::unique_ptr<host::HostedPlugin> Create() { return product_.Create(GetParam()); }

    /// An instance that loads the state of one whose first bands the band editor made sharp low-passes at the highest
    /// order, at the highest output gain, and that then starts.
    std::unique_ptr<host::HostedPlugin> LoadSharpLowPasses()
    {
        const auto source = Create();
        Set(*source, "Gain", 1.0);
        auto& effect = static_cast<TolvanetAudioEffectPlugin&>(product_.GetNewest()->GetEffect());
        for (BandPoint& band : std::span(effect.GetEqualizer().bands).first(kSharpBands))
        {
            band.enabled = true;
            band.type = YAudioFilters::FilterType::LowPass;
            band.x = 3.0;
            band.width = 0.0;
            band.order = BandPoint::kMaxOrder;
        }
        effect.OnParametersChanged();
        const std::vector<uint8_t> state = source->GetState();
        auto loaded = Create();
        EXPECT_TRUE(loaded->SetState(state));
        loaded->Start(kRate, kBlockSize);
        return loaded;
    }

    void SwitchOff(host::HostedPlugin& hosted, int bands)
    {
        for (int band = 1; band <= bands; ++band)
        {
            const std::string number = std::to_string(band);
            Set(hosted, "Equalizer band " + number + " - Enable " + number, 0.0);
        }
    }

    /// Noise at -14 dBFS on both channels, of its own for each `seed`.
    static host::Channels Play(host::HostedPlugin& hosted, int blocks, std::uint32_t seed)
    {
        const int frames = blocks * kBlockSize;
        const host::Channels noise{sound::Noise(frames, 0.2f, 2 * seed), sound::Noise(frames, 0.2f, 2 * seed + 1)};
        return host::Render(hosted, noise, frames);
    }

private:
    void Set(host::HostedPlugin& hosted, const std::string& name, double value)
    {
        const int id = product_.GetNewest()->GetParameterIndexByName(name.c_str());
        ASSERT_GE(id, 0) << name;
        hosted.SetParameter(id, value);
    }

    HostedProduct product_{kTolvanetTraits};
};

std::size_t CountNotFinite(const host::Channels& channels)
{
    std::size_t count = 0;
    for (const std::vector<float>& channel : channels)
        count += static_cast<std::size_t>(std::ranges::count_if(channel, [](float x) { return !std::isfinite(x); }));
    return count;
}

/// How far apart two plays lie from frame `from` on, against the louder one's peak there, in dB.
double Apart(const host::Channels& one, const host::Channels& other, std::size_t from)
{
    double most = 0.0;
    double peak = 0.0;
    for (std::size_t channel = 0; channel < one.size(); ++channel)
    {
        for (std::size_t i = from; i < one[channel].size(); ++i)
        {
            most = std::max(most, std::abs(static_cast<double>(one[channel][i]) - other[channel][i]));
            peak = std::max({peak, std::abs(static_cast<double>(one[channel][i])),
                             std::abs(static_cast<double>(other[channel][i]))});
        }
    }
    return sound::ToDecibels(most / peak);
}

TEST_P(TolvanetHighestOrders, HandTheHostOnlyFiniteSamples)
{
    const auto hosted = LoadSharpLowPasses();
    EXPECT_EQ(CountNotFinite(Play(*hosted, kBlocks, 1)), 0u);
}

TEST_P(TolvanetHighestOrders, PlayAsTheyWouldHaveOnceTheHostSwitchesBandsOff)
{
    // With all four off, the block after the one of the change plays the noise as it is. With two still on, those two
    // raise it by some 470 dB, and their memory rings down to what they would have held from the start: -65 dB of it
    // after 8,192 frames, nothing after 16,384.
    constexpr int kRingDown = 16384;
    for (const auto& [off, from] : {std::pair{kSharpBands, kBlockSize}, {2, kRingDown}})
    {
        const auto easing = LoadSharpLowPasses();
        Play(*easing, kBlocks, 1);
        SwitchOff(*easing, off);
        const host::Channels eased = Play(*easing, kBlocks, 2);

        const auto easedFromStart = LoadSharpLowPasses();
        SwitchOff(*easedFromStart, off);
        Play(*easedFromStart, kBlocks, 1);
        const host::Channels expected = Play(*easedFromStart, kBlocks, 2);

        EXPECT_EQ(CountNotFinite(eased), 0u) << off << " bands off";
        EXPECT_LT(Apart(eased, expected, static_cast<std::size_t>(from)), -100.0) << off << " bands off";
    }
}

INSTANTIATE_TEST_SUITE_P(Products, TolvanetHighestOrders, testing::Values(host::Format::Vst2, host::Format::Vst3),
                         HostedProduct::NameOf);
} // namespace
