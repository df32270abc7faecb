// Settings that a host makes before it plays, through the interfaces, heard from the first sample.

#include "EveryHosting.h"
#include "EveryParameterPlaces.h"

#include "data/module/YModule.h"
#include "host/hosting/Vst3Plugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/NewEachStart.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
constexpr double kRate = 44100.0;
constexpr double kTone = 1000.0;
constexpr double kAmplitude = 0.2; ///< -14 dBFS

/// Settings by the names that the VST 2.4 interface shows, in the host's 0..1 scale.
struct Case
{
    const char* product;
    std::vector<std::pair<const char*, double>> settings;
    /// Whether a steady tone comes out at one level, so that the first block can be held to a later one.
    bool steady = true;
};

void PrintTo(const Case& c, std::ostream* stream)
{
    *stream << c.product << " " << c.settings.back().first;
}

// Every product whose gains or mixes glide from one block to the next, and the two whose delays sweep.
const Case kCases[] = {
    {"Orvanel", {{"Basic Volume", 0.5}}},
    {"Orvanel", {{"Basic Gain", 0.7}, {"Basic Panorama", 0.3}}},
    {"Vaddick", {{"Output gain", 0.7}}},
    {"Tolvanet", {{"Gain", 0.7}}},
    {"Ondrevel", {{"Input gain", 0.7}, {"Output gain", 0.7}}},
    {"Quorvel", {{"Gain", 0.3}}},
    {"Sebbolt", {{"Output gain", 0.3}}},
    {"Felzarin", {{"Wet", 0.0}, {"Dry", 0.6}}},
    {"Brindoss", {{"Dry", 0.7}, {"Wet", 0.3}}, false},
    {"Pirrowen", {{"Dry/wet", 0.7}}, false},
    {"Yelvaro", {{"Dry/wet", 0.3}}, false},
    {"Wendrix", {{"Depth", 0.7}}, false},
    {"Corvash", {{"Depth", 0.7}}, false},
    {"Kestlin", {{"Tremolo", 0.7}}, false},
    {"Tassebry", {{"Oscillator 1 - Depth", 0.3}}, false},
    {"Sperrow", {{"Depth", 0.3}, {"Jet", 0.7}}, false},
    // The depths of their delays' sweeps glide too.
    {"Sperrow", {{"Range", 0.7}}, false},
    {"Kestlin", {{"Depth", 0.7}}, false},
};

/// Loads the products of the cases through either interface, as a host does.
class FirstBlock : public testing::TestWithParam<std::tuple<Case, host::Format>>
{
protected:
    FirstBlock() { RegisterResourceBlob(GetLibraryResources()); }
    ~FirstBlock() override { RegisterResourceBlob({}); }

    const Case& GetCase() const { return std::get<0>(GetParam()); }

    std::unique_ptr<host::HostedPlugin> Create() { return product_.Create(std::get<1>(GetParam())); }

    /// Started for blocks of `blockSize`, then set.
    std::unique_ptr<host::HostedPlugin> StartAndSet(int blockSize)
    {
        auto hosted = Create();
        hosted->Start(kRate, blockSize);
        Set(*hosted);
        return hosted;
    }

    /// Started for blocks of `blockSize` with the settings loaded as a state.
    std::unique_ptr<host::HostedPlugin> StartWithState(int blockSize)
    {
        auto source = Create();
        Set(*source);
        auto hosted = Create();
        EXPECT_TRUE(hosted->SetState(source->GetState()));
        hosted->Start(kRate, blockSize);
        return hosted;
    }

    void Set(host::HostedPlugin& hosted) const
    {
        for (const auto& [name, value] : GetCase().settings)
            hosted.SetParameter(FindParameter(name), value);
    }

    /// The left output of the next blocks of a tone that starts anew.
    static sound::Signal Play(host::HostedPlugin& hosted, int frames)
    {
        const sound::Signal tone = sound::Sine(kTone, kRate, frames, kAmplitude);
        return host::Render(hosted, {tone, tone}, frames)[0];
    }

    static void ExpectTheSame(const sound::Signal& heard, const sound::Signal& loaded)
    {
        EXPECT_TRUE(sound::SignalsMatch(heard, loaded, 1e-6))
            << sound::ToDecibels(sound::Rms(heard)) << " dB against " << sound::ToDecibels(sound::Rms(loaded))
            << " dB loaded as a state";
    }

    /// A block of a steady tone is as loud as the tone that has played on for a while.
    void ExpectSteady(const sound::Signal& first, host::HostedPlugin& hosted) const
    {
        if (!GetCase().steady)
            return;
        const sound::Signal later = Play(hosted, static_cast<int>(first.size()));
        EXPECT_NEAR(sound::ToDecibels(sound::Rms(first)), sound::ToDecibels(sound::Rms(later)), 0.05);
    }

    /// By the name that the VST 2.4 interface shows, which is the same in every instance of a product.
    int FindParameter(const YString& name) const
    {
        const YQuillfernAudioEffectPlugin& created = *product_.GetNewest();
        for (int id = 0; id < created.GetParameterCount(); ++id)
        {
            if (created.GetParameterShortHostTitle(id) == name)
                return id;
        }
        throw std::invalid_argument("no such parameter");
    }

private:
    HostedProduct product_{FindProduct(GetCase().product)};
};

TEST_P(FirstBlock, PlaysASettingMadeAfterTheStartAsItsStateFromTheFirstSample)
{
    for (const int blockSize : {1, 4096, 8192})
    {
        SCOPED_TRACE(blockSize);
        const std::unique_ptr<host::HostedPlugin> set = StartAndSet(blockSize);
        const std::unique_ptr<host::HostedPlugin> loaded = StartWithState(blockSize);
        const sound::Signal first = Play(*set, blockSize);
        ExpectTheSame(first, Play(*loaded, blockSize));
        if (blockSize > 1)
            ExpectSteady(first, *set);
    }
}

TEST_P(FirstBlock, PlaysASettingMadeAfterAResumeFromTheFirstSample)
{
    constexpr int kBlockSize = 4096;
    const std::unique_ptr<host::HostedPlugin> hosted = Create();
    hosted->Start(kRate, kBlockSize);
    Play(*hosted, 3 * kBlockSize);
    hosted->Stop();
    hosted->Start(kRate, kBlockSize);
    Set(*hosted);
    const sound::Signal first = Play(*hosted, kBlockSize);
    ExpectTheSame(first, Play(*StartWithState(kBlockSize), kBlockSize));
    ExpectSteady(first, *hosted);
}

TEST_P(FirstBlock, GlidesToASettingMadeBetweenBlocks)
{
    // The settings change what a tone sounds like, and a block after the first glides to them.
    constexpr int kBlockSize = 4096;
    const std::unique_ptr<host::HostedPlugin> hosted = Create();
    hosted->Start(kRate, kBlockSize);
    Play(*hosted, kBlockSize);
    Set(*hosted);
    const sound::Signal glide = Play(*hosted, kBlockSize);
    EXPECT_FALSE(sound::SignalsMatch(glide, Play(*StartWithState(kBlockSize), kBlockSize), 1e-3));
}

/// Settings that glide as a record's ramp, through the adapter's interpolation, as a sweep's depth and as the
/// limiter's fade from one chain of its stages to another; and two in one block.
const Case kQueueCases[] = {
    {"Orvanel", {{"Basic Volume", 0.5}}},
    {"Tolvanet", {{"Gain", 0.7}}},
    {"Wendrix", {{"Depth", 0.7}}, false},
    {"Sperrow", {{"Range", 0.7}}, false},
    {"Kestlin", {{"Depth", 0.7}}, false},
    {"Sebbolt", {{"Output gain", 0.3}}},
    {"Orvanel", {{"Basic Gain", 0.7}, {"Basic Panorama", 0.3}}},
};

/// Through VST 3, whose host sends its changes in the queues of a block, each at its point in it.
class FirstBlockQueues : public FirstBlock
{
protected:
    static constexpr int kBlockSize = 4096;

    /// Started, played and started again.
    std::unique_ptr<host::HostedPlugin> Resume()
    {
        std::unique_ptr<host::HostedPlugin> hosted = Create();
        hosted->Start(kRate, kBlockSize);
        Play(*hosted, kBlockSize);
        hosted->Stop();
        hosted->Start(kRate, kBlockSize);
        return hosted;
    }

    /// The left output of a block of the tone that brings the settings of the case, each at `sampleOffset`, and
    /// then, if `later`, three quarters of each at a quarter of the block and half of each at its middle.
    sound::Signal PlayChanged(host::HostedPlugin& hosted, int sampleOffset, bool later = false)
    {
        for (const auto& [name, value] : GetCase().settings)
        {
            const auto id = static_cast<Vst3::ParamID>(FindParameter(name));
            static_cast<host::Vst3Plugin&>(hosted).AddPoint(id, value, sampleOffset);
            if (later)
            {
                static_cast<host::Vst3Plugin&>(hosted).AddPoint(id, value * 0.75, kBlockSize / 4);
                static_cast<host::Vst3Plugin&>(hosted).AddPoint(id, value / 2, kBlockSize / 2);
            }
        }
        return Play(hosted, kBlockSize);
    }
};

TEST_P(FirstBlockQueues, PlayAPointAtTheFirstSampleAtOnceAndGlideToOneInsideTheBlock)
{
    const sound::Signal loaded = Play(*StartWithState(kBlockSize), kBlockSize);
    ExpectTheSame(PlayChanged(*Resume(), 0), loaded);

    // From where the settings stood before the block, as in any later block.
    const sound::Signal glide = PlayChanged(*Resume(), kBlockSize / 2);
    const sound::Signal before = Play(*Resume(), kBlockSize);
    constexpr int kHead = 8;
    EXPECT_TRUE(sound::SignalsMatch(std::span(glide).first(kHead), std::span(before).first(kHead), 1e-3));
    EXPECT_FALSE(sound::SignalsMatch(glide, loaded, 1e-3));
}

TEST_P(FirstBlockQueues, PlayAPointAtTheFirstSampleAtOnceThoughALaterOneFollows)
{
    // The block starts where the settings are loaded as a state, and glides from there to the later points.
    const sound::Signal loaded = Play(*StartWithState(kBlockSize), kBlockSize);
    const sound::Signal glide = PlayChanged(*Resume(), 0, true);
    constexpr int kHead = 8;
    EXPECT_TRUE(sound::SignalsMatch(std::span(glide).first(kHead), std::span(loaded).first(kHead), 1e-3));
    EXPECT_FALSE(sound::SignalsMatch(glide, loaded, 1e-3));
}

INSTANTIATE_TEST_SUITE_P(Products, FirstBlockQueues,
                         testing::Combine(testing::ValuesIn(kQueueCases), testing::Values(host::Format::Vst3)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).product) + std::to_string(test.index);
                         });

INSTANTIATE_TEST_SUITE_P(Products, FirstBlock,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(host::Format::Vst2, host::Format::Vst3)),
                         [](const auto& test) {
                             const Case& c = std::get<0>(test.param);
                             std::string name = std::string(c.product) + std::to_string(test.index);
                             return name + (std::get<1>(test.param) == host::Format::Vst2 ? "Vst2" : "Vst3");
                         });
} // namespace

namespace
{
/// A product's parameters are heard in this many parts, each a case of its own, so that the shards share the products
/// with many parameters out: under the sanitizers the oscillator's parameters take about seven minutes through one
/// interface.
constexpr int kParameterParts = 4;

/// A product through one interface, and the part of its parameters heard: every kParameterParts-th of the walk, from
/// the `part`-th.
struct Hosting
{
    const YProductTraits* product;
    host::Format format;
    int part = 0;
};

void PrintTo(const Hosting& hosting, std::ostream* stream)
{
    *stream << hosting.product->name << (hosting.format == host::Format::Vst2 ? " through VST 2.4" : " through VST 3")
            << ", parameters of part " << hosting.part + 1 << " of " << kParameterParts;
}

std::vector<Hosting> EveryProductInEveryPart()
{
    std::vector<Hosting> hostings;
    for (const Hosting& hosting : EveryProductIn<Hosting>(std::array{host::Format::Vst2, host::Format::Vst3}))
    {
        for (int part = 0; part < kParameterParts; ++part)
            hostings.push_back({hosting.product, hosting.format, part});
    }
    return hostings;
}

/// Each parameter of a product, one at a time, at each end of its range and at a random place: set after the start,
/// loaded as a state, and loaded as a state that was saved while the setting glided there.
class EveryParameterFirstBlock : public testing::TestWithParam<Hosting>
{
protected:
    static constexpr int kBlockSize = 512;
    static constexpr int kBlocks = 2;
    static constexpr double kStepPrecision = 1e-6; ///< a step sequencer's levels are stored to six decimals
    /// A state keeps numbers to 12 significant digits: what a value rounded so plays lies far below this.
    static constexpr double kLoudestRounding = -100.0; ///< dB below the peak

    EveryParameterFirstBlock() { RegisterResourceBlob(GetLibraryResources()); }
    ~EveryParameterFirstBlock() override { RegisterResourceBlob({}); }

    std::unique_ptr<host::HostedPlugin> Create() { return product_.Create(GetParam().format); }

    std::unique_ptr<host::HostedPlugin> Load(std::span<const uint8_t> state)
    {
        auto hosted = Create();
        EXPECT_TRUE(hosted->SetState(state));
        return hosted;
    }

    /// A tone on each channel, at other pitches, so that what a product does to the side is heard too.
    host::Channels Play(host::HostedPlugin& hosted, int frames) const
    {
        const host::Channels tones{sound::Sine(kTone, kRate, frames, kAmplitude),
                                   sound::Sine(kTone * 0.3, kRate, frames, kAmplitude)};
        return host::Render(hosted, tones, frames);
    }

    host::Channels PlayFromTheStart(host::HostedPlugin& hosted) const
    {
        hosted.Start(kRate, kBlockSize);
        return Play(hosted, kBlocks * kBlockSize);
    }

private:
    HostedProduct product_{*GetParam().product};
};

/// How far apart two plays lie at most, against the louder one's peak, in dB.
double Apart(const host::Channels& one, const host::Channels& other)
{
    double apart = -std::numeric_limits<double>::infinity();
    for (std::size_t channel = 0; channel < one.size(); ++channel)
    {
        const double peak = std::max(sound::Peak(one[channel]), sound::Peak(other[channel]));
        double most = 0.0;
        for (std::size_t i = 0; i < one[channel].size(); ++i)
            most = std::max(most, std::abs(static_cast<double>(one[channel][i]) - other[channel][i]));
        if (most > 0.0)
            apart = std::max(apart, sound::ToDecibels(most / peak));
    }
    return apart;
}

// A host that sets one parameter before the first block hears from the first sample what a project that it reloads
// plays, the state of the instance loaded into a new one; and a state that it saves while the parameter glides there
// gives back where the host put it, and plays the same.
TEST_P(EveryParameterFirstBlock, PlaysEachSettingAsItsStateFromTheFirstSampleThoughSavedWhileItGlided)
{
    constexpr std::size_t kShownFaults = 20;
    const auto described = Create();
    const int count = described->GetParameterCount();
    // A product that plays something new each time, as the noise generator does, which seeds its noise from the
    // clock, is held to the values that its states give back.
    const bool repeatable = !PlaysSomethingNewEachStart(GetParam().product->name) &&
                            PlayFromTheStart(*Create()) == PlayFromTheStart(*Create());
    if (!repeatable)
        RecordProperty("sound_compared", "no, for it plays something new each time");
    constexpr double kSame = -std::numeric_limits<double>::infinity();
    const auto Figure = [](double decibels) { return std::to_string(decibels) + " dB"; };
    std::vector<std::string> faults;
    const std::vector<ParameterPlaces> walk =
        EveryParameterPlaces(count, [&](int id) { return described->GetParameterName(id); });
    for (std::size_t step = GetParam().part; step < walk.size() && faults.size() < kShownFaults;
         step += kParameterParts)
    {
        const auto& [id, values] = walk[step];
        const std::string name = described->GetParameterName(id);
        for (const double value : values)
        {
            const std::string where = name + " at " + std::to_string(value) + ": ";
            const auto set = Create();
            set->Start(kRate, kBlockSize);
            set->SetParameter(id, value);
            const std::vector<uint8_t> state = set->GetState();
            const host::Channels first = Play(*set, kBlocks * kBlockSize);
            if (const double apart = repeatable ? Apart(first, PlayFromTheStart(*Load(state))) : kSame;
                apart > kLoudestRounding)
                faults.push_back(where + "set after the start, it plays " + Figure(apart) + " from its state");

            const auto gliding = Create();
            gliding->Start(kRate, kBlockSize);
            Play(*gliding, kBlockSize);
            gliding->SetParameter(id, value);
            Play(*gliding, kBlockSize);
            const auto loaded = Load(gliding->GetState());
            if (std::abs(loaded->GetParameter(id) - gliding->GetParameter(id)) > kStepPrecision)
                faults.push_back(where + "saved while it glided, it comes back as " + loaded->GetParameterText(id) +
                                 " for " + gliding->GetParameterText(id));
            else if (const double apart = repeatable ? Apart(first, PlayFromTheStart(*loaded)) : kSame;
                     apart > kLoudestRounding)
                faults.push_back(where + "saved while it glided, it plays " + Figure(apart) + " from set at the start");
        }
    }
    EXPECT_THAT(faults, testing::IsEmpty()) << "of " << count << " parameters";
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, EveryParameterFirstBlock, testing::ValuesIn(EveryProductInEveryPart()),
                         [](const testing::TestParamInfo<Hosting>& hosting) {
                             return std::string(hosting.param.product->name) +
                                    (hosting.param.format == host::Format::Vst2 ? "Vst2" : "Vst3") + "_Part" +
                                    std::to_string(hosting.param.part + 1);
                         });
} // namespace
