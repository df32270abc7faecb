// What a host sees of every parameter of every product, and relies on, tried through both interfaces as hosts'
// validators try it: a value set is the value read back, alike in both interfaces; every parameter is described alike
// in every instance and after a load; a state plays as the parameters that made it, set one by one through either
// interface; a point that automation puts at a block's first sample plays as a change from the editor; and a bypass
// passes the input late by the latency that it keeps telling.

#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "data/xml/YXMLArchive.h"
#include "host/hosting/Vst2Plugin.h"
#include "host/hosting/Vst3Plugin.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/NewEachStart.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/core/SteppingSeedClock.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/HostedProduct.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string_view>
#include <tuple>
#include <utility>

using host::Format;

namespace
{
constexpr Vst3::ParamID kBypassId = 32767;
constexpr double kSampleRate = 44100.0;
constexpr int kBlockSize = 512;
constexpr int kFrames = 8192;

/// A VST 2.4 host reads every value in single precision.
constexpr double kSinglePrecision = 1e-7;

/// What VST 2.4 leaves room for in a parameter's text.
constexpr std::size_t kVst2TextLength = 24;

/// A state keeps each value to six decimals, which a sensitive parameter hears this far below the loudest sample.
constexpr float kStoredRounding = 3e-4f;

const char* NameOf(Format format)
{
    return format == Format::Vst2 ? "VST 2.4" : "VST 3";
}

/// A VST 2.4 text in UTF-8, as a host whose code page is Latin-1 reads it.
std::string FromCodePage(const std::string& text)
{
    std::u16string wide;
    for (const char character : text)
        wide.push_back(static_cast<unsigned char>(character));
    return YString::FromWide(wide).ToUtf8();
}

host::Channels Noise()
{
    return {sound::Noise(kFrames, 0.2f, 1), sound::Noise(kFrames, 0.2f, 2)};
}

/// A preset trigger is an action, with no value to keep or to read back: moved, it would load a preset, whose settings
/// beyond the parameters, such as an LFO's, no host's change reaches. VST 2.4 shows its name shortened ("Preset trigger
/// next").
bool IsAction(host::HostedPlugin& plugin, int index)
{
    return plugin.GetParameterName(index).starts_with("Preset trigger");
}

/// Values in single precision, which both interfaces carry alike, drawn as a host's randomiser or automation of
/// everything at once draws them.
std::vector<double> Draw(host::HostedPlugin& plugin, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<double> values;
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
        values.push_back(static_cast<float>(std::uniform_real_distribution(0.0, 1.0)(random)));
    return values;
}

/// Every parameter but the actions to its place in `values`.
void SetAll(host::HostedPlugin& plugin, const std::vector<double>& values)
{
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
    {
        if (!IsAction(plugin, index))
            plugin.SetParameter(index, values[static_cast<std::size_t>(index)]);
    }
}

/// Every parameter but the actions to a random place drawn from `seed`.
void MoveAll(host::HostedPlugin& plugin, unsigned seed)
{
    SetAll(plugin, Draw(plugin, seed));
}

class HostView : public testing::TestWithParam<const YProductTraits*>
{
protected:
    /// Opens an instance as a host does, with its plug-in at hand.
    std::unique_ptr<host::HostedPlugin> Create(Format format)
    {
        auto plugin = product.Create(format);
        plugins_[plugin.get()] = product.GetNewest();
        return plugin;
    }

    /// Starts an instance that Create() opened; after DrawOneSound() it draws the sound that `seed_` drew.
    void Start(host::HostedPlugin& plugin)
    {
        plugin.Start(kSampleRate, kBlockSize);
        if (seed_ != nullptr)
            plugins_.at(&plugin)->GetEffect().CopyRunningState(seed_->GetEffect());
    }

    std::unique_ptr<host::HostedPlugin> Started(Format format)
    {
        auto plugin = Create(format);
        Start(*plugin);
        return plugin;
    }

    /// A VST 3 instance at its defaults or with every parameter `moved` (drawn from `seed`), which has played a block
    /// and been activated again, as a host that then reads its latency does.
    std::unique_ptr<host::HostedPlugin> ActivatedAgain(bool moved, unsigned seed)
    {
        auto plugin = Started(Format::Vst3);
        if (moved)
            MoveAll(*plugin, seed);
        Render(*plugin, Noise(), kBlockSize);
        plugin->Start(kSampleRate, kBlockSize);
        return plugin;
    }

    /// Whether two fresh instances play alike, as all but those that seed a random source from the clock do.
    bool IsRepeatable()
    {
        const auto first = Started(Format::Vst3);
        const auto second = Started(Format::Vst3);
        return Render(*first, Noise(), kFrames) == Render(*second, Noise(), kFrames);
    }

    /// Where the product's own sound differs from instance to instance, as a noise does, has every instance started
    /// from here on draw the sound that one new instance, which never plays, drew: two instances then differ by what
    /// a host did to them alone.
    void DrawOneSoundWhereRandom()
    {
        if (IsRepeatable())
            return;
        seeding_ = Started(Format::Vst3);
        seed_ = plugins_.at(seeding_.get());
        ASSERT_TRUE(IsRepeatable());
    }

    /// Every instance that draws a sound of its own reads another time, so that two of them draw alike only where
    /// DrawOneSoundWhereRandom() has them.
    SteppingSeedClock seedClock_;
    const TestModule module;
    HostedProduct product{*GetParam()};

private:
    /// The plug-ins of the instances that Create() opened.
    std::map<const host::HostedPlugin*, YQuillfernAudioEffectPlugin*> plugins_;
    std::unique_ptr<host::HostedPlugin> seeding_;
    /// The plug-in of `seeding_`, whose running state every instance started after DrawOneSoundWhereRandom() copies.
    YQuillfernAudioEffectPlugin* seed_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(EveryProduct, HostView, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });

// A host reads back what it set, or the nearest value that the parameter holds, and that value again when it sets
// that; the two interfaces read and show the same. A switch holds off or on.
TEST_P(HostView, ReadsBackEveryValueItIsSetAlikeInBothInterfaces)
{
    const auto older = product.Create(Format::Vst2);
    const auto newer = product.Create(Format::Vst3);
    auto& described = static_cast<host::Vst3Plugin&>(*newer);
    ASSERT_EQ(older->GetParameterCount(), newer->GetParameterCount());
    std::vector<std::string> faults;
    for (int index = 0; index < newer->GetParameterCount(); ++index)
    {
        if (IsAction(*newer, index))
            continue;
        Vst3::ParameterInfo info{};
        ASSERT_EQ(described.GetController().getParameterInfo(index, &info), Vst3::kResultOk);
        const std::string name = newer->GetParameterName(index);
        for (const float value :
             {0.0f, 0.1234f, 0.5f, 0.7071f, 1.0f, static_cast<float>(described.GetParameterDefault(index))})
        {
            const auto fault = [&](const std::string& what) {
                faults.push_back(name + " at " + std::to_string(value) + ": " + what);
            };
            older->SetParameter(index, value);
            newer->SetParameter(index, value);
            const double read = newer->GetParameter(index);
            const std::string text = newer->GetParameterText(index);
            if (std::abs(older->GetParameter(index) - read) > kSinglePrecision)
                fault("VST 2.4 reads " + std::to_string(older->GetParameter(index)) + ", VST 3 " +
                      std::to_string(read));
            // VST 2.4 texts are in the host's 8-bit code page and end at the interface's 24 characters.
            const std::string shown = FromCodePage(older->GetParameterText(index));
            if (!text.starts_with(shown) || (shown.size() != text.size() && shown.size() < kVst2TextLength))
                fault("VST 2.4 shows \"" + shown + "\", VST 3 \"" + text + "\"");
            if (info.stepCount == 1 && read != 0.0 && read != 1.0)
                fault("a switch reads " + std::to_string(read));
            newer->SetParameter(index, read);
            if (newer->GetParameter(index) != read || newer->GetParameterText(index) != text)
                fault("set to what it read, " + std::to_string(read) + " (\"" + text + "\"), it reads " +
                      std::to_string(newer->GetParameter(index)) + " (\"" + newer->GetParameterText(index) + "\")");
        }
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

/// What a VST 3 host keeps of every parameter, and a VST 2.4 host of every parameter's name.
using Description = std::vector<std::tuple<Vst3::ParamID, std::u16string, std::u16string, std::u16string, int32_t,
                                           double, int32_t, int32_t, std::string>>;

Description Describe(host::HostedPlugin& newer, host::HostedPlugin& older)
{
    auto& controller = static_cast<host::Vst3Plugin&>(newer).GetController();
    Description description;
    for (int32_t index = 0; index < controller.getParameterCount(); ++index)
    {
        Vst3::ParameterInfo info{};
        EXPECT_EQ(controller.getParameterInfo(index, &info), Vst3::kResultOk);
        description.emplace_back(info.id, info.title, info.shortTitle, info.units, info.stepCount,
                                 info.defaultNormalizedValue, info.unitId, info.flags,
                                 index < older.GetParameterCount() ? older.GetParameterName(index) : "");
    }
    return description;
}

// A host lists a plug-in's parameters once, when it first loads it, and keeps the list for every instance, and after
// every state or preset loaded; a switch shows two texts.
TEST_P(HostView, DescribesEveryParameterAlikeInEveryInstanceAndAfterALoad)
{
    const auto newer = product.Create(Format::Vst3);
    const auto older = product.Create(Format::Vst2);
    const Description fresh = Describe(*newer, *older);
    ASSERT_EQ(static_cast<int>(fresh.size()), newer->GetParameterCount() + 1 + 130) << "bypass and controllers";

    const auto otherNewer = product.Create(Format::Vst3);
    const auto otherOlder = product.Create(Format::Vst2);
    EXPECT_EQ(Describe(*otherNewer, *otherOlder), fresh) << "in another instance";

    const auto moved = Started(Format::Vst3);
    MoveAll(*moved, 1);
    Render(*moved, Noise(), kBlockSize);
    ASSERT_TRUE(newer->SetState(moved->GetState()));
    const auto movedOlder = product.Create(Format::Vst2);
    MoveAll(*movedOlder, 1);
    ASSERT_TRUE(older->SetState(movedOlder->GetState()));
    EXPECT_EQ(Describe(*newer, *older), fresh) << "after a load";
    EXPECT_EQ(Describe(*moved, *movedOlder), fresh) << "with every parameter moved";

    auto& described = static_cast<host::Vst3Plugin&>(*newer);
    for (int index = 0; index < newer->GetParameterCount(); ++index)
    {
        if (std::get<4>(fresh[static_cast<std::size_t>(index)]) == 1)
        {
            EXPECT_NE(described.GetParameterTextOf(index, 0.0), described.GetParameterTextOf(index, 1.0))
                << newer->GetParameterName(index);
        }
    }
}

// A host that keeps a project as a state and one that keeps every parameter's value, as hosts without chunks do, play
// it back alike, through either interface, from the first sample.
TEST_P(HostView, PlaysAStateAsTheParametersThatMadeItSetOneByOne)
{
    ASSERT_NO_FATAL_FAILURE(DrawOneSoundWhereRandom());
    for (const unsigned seed : {1u, 2u})
    {
        for (const Format format : {Format::Vst2, Format::Vst3})
        {
            SCOPED_TRACE(testing::Message() << NameOf(format) << ", seed " << seed);
            const Format other = format == Format::Vst2 ? Format::Vst3 : Format::Vst2;
            const auto made = Create(format);
            MoveAll(*made, seed);
            std::vector<double> values;
            for (int index = 0; index < made->GetParameterCount(); ++index)
                values.push_back(made->GetParameter(index));

            const auto loaded = Create(format);
            ASSERT_TRUE(loaded->SetState(made->GetState()));
            const auto copied = Create(format);
            SetAll(*copied, values);
            const auto across = Create(other);
            SetAll(*across, values);

            Start(*made);
            const host::Channels heard = Render(*made, Noise(), kFrames);
            for (const auto& [plugin, how] : {std::pair{loaded.get(), "its state loaded"},
                                              {copied.get(), "its parameters set one by one"},
                                              {across.get(), "its parameters set through the other interface"}})
            {
                Start(*plugin);
                const host::Channels played = Render(*plugin, Noise(), kFrames);
                float largest = 0.0f;
                float loudest = 0.0f;
                for (std::size_t channel = 0; channel < heard.size(); ++channel)
                    for (std::size_t frame = 0; frame < heard[channel].size(); ++frame)
                    {
                        largest = std::max(largest, std::abs(played[channel][frame] - heard[channel][frame]));
                        loudest = std::max(loudest, std::abs(heard[channel][frame]));
                    }
                EXPECT_LE(largest, plugin == loaded.get() ? kStoredRounding * loudest : 0.0f) << "with " << how;
            }
        }
    }
}

// Automation reaches a VST 3 plug-in as points in its blocks; a change that its user makes in the host's own
// controls comes between blocks. A setting made either way after the start plays from the first sample alike, and a
// host reads the value that its automation set.
TEST_P(HostView, PlaysAPointAtTheFirstSampleAsAChangeFromTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(DrawOneSoundWhereRandom());
    const auto changed = Started(Format::Vst3);
    const auto automated = Started(Format::Vst3);
    auto& queue = static_cast<host::Vst3Plugin&>(*automated);
    const std::vector<double> values = Draw(*changed, 3);
    SetAll(*changed, values);
    for (int index = 0; index < automated->GetParameterCount(); ++index)
    {
        if (!IsAction(*automated, index))
            queue.AddPoint(static_cast<Vst3::ParamID>(index), values[static_cast<std::size_t>(index)], 0);
    }
    const host::Channels heard = Render(*changed, Noise(), kFrames);
    EXPECT_TRUE(Render(*automated, Noise(), kFrames) == heard);
    std::vector<std::string> unread;
    for (int index = 0; index < automated->GetParameterCount(); ++index)
    {
        if (!IsAction(*automated, index) &&
            std::abs(automated->GetParameter(index) - changed->GetParameter(index)) > kSinglePrecision)
            unread.push_back(automated->GetParameterName(index));
    }
    EXPECT_THAT(unread, testing::IsEmpty()) << "values that the host reads otherwise after its automation";
}

// A host that bypasses a plug-in through its bypass parameter hears the input late by the latency that it read as it
// activated the plug-in, which a bypass leaves as it was, at the defaults and with every parameter moved.
TEST_P(HostView, BypassPassesTheInputLateByTheLatencyItKeeps)
{
    // A bypass may fade from the effect to the input over the blocks after it is switched.
    constexpr int kFade = kFrames / 2;
    for (const bool moved : {false, true})
    {
        SCOPED_TRACE(moved ? "every parameter moved" : "at the defaults");
        // A host reads the latency as it activates the plug-in, and again when the plug-in tells it of a change.
        const auto plugin = ActivatedAgain(moved, 4);
        const int latency = plugin->GetLatency();
        static_cast<host::Vst3Plugin&>(*plugin).SendChange(kBypassId, 1.0);
        const host::Channels input = Noise();
        const host::Channels output = Render(*plugin, input, kFrames);
        EXPECT_EQ(plugin->GetLatency(), latency);
        for (std::size_t channel = 0; channel < output.size(); ++channel)
        {
            int differing = 0;
            for (int frame = kFade; frame < kFrames; ++frame)
                differing += output[channel][frame] != input[channel][frame - latency] ? 1 : 0;
            EXPECT_EQ(differing, 0) << "channel " << channel << ", latency " << latency;
        }
    }
}
/// How far an output follows its input `lag` frames earlier, -1 to 1, over `length` frames from `from` on.
double Correlation(std::span<const float> output, std::span<const float> input, int lag, int from, int length)
{
    double product = 0.0;
    double outputPower = 0.0;
    double inputPower = 0.0;
    for (std::size_t frame = static_cast<std::size_t>(from); frame < static_cast<std::size_t>(from + length); ++frame)
    {
        const double earlier = input[frame - static_cast<std::size_t>(lag)];
        product += output[frame] * earlier;
        outputPower += static_cast<double>(output[frame]) * output[frame];
        inputPower += earlier * earlier;
    }
    return outputPower > 0.0 ? product / std::sqrt(outputPower * inputPower) : 0.0;
}

/// Products whose tail their own rule fixes shorter than they play on: the phaser's 1,024 samples, which its ring at
/// the defaults passes at -60 dB; and the wave shaper's none, where a modulator moves a curve that gives silence an
/// offset.
constexpr std::string_view kTellingShorterTails[] = {"Yelvaro", "Ondrevel"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names)
{
    return std::ranges::find(names, name) != names.end();
}

// A host delays the other tracks by the latency that it reads as it activates a plug-in, and stops processing it, once
// its input has fallen silent, after the tail: what a product passes of its input comes out that late, and what it
// plays on after its input has ended it plays within the tail, at the defaults and with every parameter moved. A
// steady offset that a shape gives silence is no tail.
TEST_P(HostView, PlaysWithinTheLatencyAndTheTailThatItTells)
{
    constexpr int kLoud = 44100;
    constexpr int kQuiet = 5 * 44100;
    constexpr int kSettled = 8192;    ///< before which a first block's glides may still sound
    constexpr int kLongestLag = 2048; ///< beyond every latency that a product tells
    constexpr int kCompared = 4096;   ///< frames whose correlation tells the lag
    constexpr double kPassing = 0.9;  ///< the correlation of an output that passes its input
    constexpr double kHeard = -90.0;  ///< dB below the loudest output, beyond which nothing counts as heard
    constexpr uint32_t kEndless = 0xFFFFFFFF;
    for (const bool moved : {false, true})
    {
        SCOPED_TRACE(moved ? "every parameter moved" : "at the defaults");
        const auto plugin = ActivatedAgain(moved, 5);
        const int latency = plugin->GetLatency();
        const uint32_t tail = static_cast<host::Vst3Plugin&>(*plugin).GetProcessor().getTailSamples();

        host::Channels input{sound::Noise(kLoud, 0.2f, 1), sound::Noise(kLoud, 0.2f, 2)};
        for (std::vector<float>& channel : input)
            channel.resize(kLoud + kQuiet);
        const host::Channels output = Render(*plugin, input, kLoud + kQuiet);
        for (std::size_t channel = 0; channel < output.size(); ++channel)
        {
            const std::span loud = std::span(output[channel]).first(kLoud);
            int bestLag = 0;
            for (int lag = 1; lag < kLongestLag; ++lag)
            {
                if (std::abs(Correlation(loud, input[channel], lag, kSettled, kCompared)) >
                    std::abs(Correlation(loud, input[channel], bestLag, kSettled, kCompared)))
                    bestLag = lag;
            }
            if (std::abs(Correlation(loud, input[channel], bestLag, kSettled, kCompared)) > kPassing)
            {
                EXPECT_EQ(bestLag, latency) << "channel " << channel << " passes its input this late";
            }

            if (tail == kEndless || IsOneOf(GetParam()->name, kTellingShorterTails))
                continue;
            const float loudest = std::ranges::max(loud, {}, [](float sample) { return std::abs(sample); });
            const float steady = output[channel].back();

            float beyond = 0.0f;
            for (std::size_t frame = kLoud + latency + std::min<std::size_t>(tail, kQuiet);
                 frame < output[channel].size(); ++frame)
                beyond = std::max(beyond, std::abs(output[channel][frame] - steady));
            EXPECT_LE(sound::ToDecibels(beyond / std::abs(loudest)), kHeard)
                << "channel " << channel << " plays on beyond its tail of " << tail << ", steady at " << steady;
        }
    }
}
/// The products whose oscillator or LFO runs on from wherever it was, and the pitch corrector, whose grains follow
/// the pitches that it heard, so that an instance that played other settings before a load goes on elsewhere.
constexpr std::string_view kRunningOn[] = {"Wendrix",  "Sperrow", "Pirrowen", "Brindoss", "Yelvaro",
                                           "Tassebry", "Corvash", "Kestlin",  "Quorvel",  "Ilderock"};

// A host that loads a state into an instance that has played other settings, as it reverts a project or applies a
// preset of its own, hears, once what the old settings left has passed, what an instance that loaded the state fresh
// plays, through either interface.
TEST_P(HostView, PlaysAStateLoadedWhilePlayingAsAFreshInstanceThatLoadedIt)
{
    constexpr int kBefore = 44100;
    constexpr int kPassing = 2 * 44100; ///< for what the old settings left to die away
    constexpr int kHeard = 44100;
    constexpr double kRounding = -100.0; ///< dB below the output
    if (!IsRepeatable() || IsOneOf(GetParam()->name, kRunningOn))
        GTEST_SKIP() << "goes on from what it played";
    const host::Channels input{sound::Noise(kBefore + kPassing + kHeard, 0.2f, 1),
                               sound::Noise(kBefore + kPassing + kHeard, 0.2f, 2)};
    for (const Format format : {Format::Vst2, Format::Vst3})
    {
        SCOPED_TRACE(NameOf(format));
        const auto made = product.Create(format);
        MoveAll(*made, 6);
        const std::vector<uint8_t> state = made->GetState();

        const auto fresh = Started(format);
        ASSERT_TRUE(fresh->SetState(state));
        const host::Channels expected = Render(*fresh, input, kBefore + kPassing + kHeard);

        const auto moved = Started(format);
        MoveAll(*moved, 7);
        host::Channels before;
        for (const std::vector<float>& channel : input)
            before.emplace_back(channel.begin(), channel.begin() + kBefore);
        Render(*moved, before, kBefore);
        ASSERT_TRUE(moved->SetState(state));
        host::Channels after;
        for (const std::vector<float>& channel : input)
            after.emplace_back(channel.begin() + kBefore, channel.end());
        const host::Channels actual = Render(*moved, after, kPassing + kHeard);
        for (std::size_t channel = 0; channel < actual.size(); ++channel)
        {
            const auto heard = std::span(actual[channel]).last(kHeard);
            const auto wanted = std::span(expected[channel]).last(kHeard);
            EXPECT_LE(sound::Null(heard, wanted), kRounding) << "channel " << channel;
        }
    }
}
} // namespace

namespace
{
host::Channels Part(const host::Channels& channels, int from, int to)
{
    host::Channels part;
    for (const std::vector<float>& channel : channels)
        part.emplace_back(channel.begin() + from, channel.begin() + to);
    return part;
}

double PeakOf(const host::Channels& channels)
{
    double peak = 0.0;
    for (const std::vector<float>& channel : channels)
        peak = std::max(peak, sound::Peak(channel));
    return peak;
}

/// A product playing the settings drawn from `from` that loads those drawn from `to`.
struct LoadedWhilePlaying
{
    const YProductTraits* product;
    unsigned from;
    unsigned to;
};

void PrintTo(const LoadedWhilePlaying& load, std::ostream* out)
{
    *out << load.product->name << " from " << load.from << " to " << load.to;
}

class StateLoadedWhilePlaying : public testing::TestWithParam<LoadedWhilePlaying>
{
protected:
    /// Plays the case's settings before on a tone, lets `change` act on the product at a block edge, once as itself and
    /// once as the host's change of every setting that it stands for, and expects what the two play after it to null.
    void ExpectHeardAsAHostsChange(Format format, const std::function<void(host::HostedPlugin&, bool itself)>& change)
    {
        constexpr int kBefore = 40 * kBlockSize;
        constexpr int kHeard = 16 * kBlockSize;
        constexpr double kRounding = -100.0; ///< dB below the output
        const host::Channels tone{sound::Sine(100.0, kSampleRate, kBefore + kHeard, 0.2),
                                  sound::Sine(100.0, kSampleRate, kBefore + kHeard, 0.2, -0.25)};
        const auto play = [&](bool itself) {
            const auto plugin = product.Create(format);
            MoveAll(*plugin, GetParam().from);
            plugin->Start(kSampleRate, kBlockSize);
            Render(*plugin, Part(tone, 0, kBefore), kBefore);
            change(*plugin, itself);
            return Render(*plugin, Part(tone, kBefore, kBefore + kHeard), kHeard);
        };
        const host::Channels actual = play(true);
        const host::Channels expected = play(false);
        for (std::size_t channel = 0; channel < actual.size(); ++channel)
            EXPECT_LE(sound::Null(actual[channel], expected[channel]), kRounding) << "channel " << channel;
    }

    const TestModule module;
    HostedProduct product{*GetParam().product};
};

// A host that loads a state while the product plays, as it applies a preset of its own, hears it as it hears a change
// of every setting: no louder than either setting. Started anew from rest on a tone in the midst of its swing, the
// equalizer's sections rang at 0.0385 where both settings play 1.2e-5 and 3.0e-6, and at 2.63 against 2.05; the
// band-pass's resonance at 2.13 against 0.159 and 0.0080; the compressor's detector, from silence under its makeup, at
// 11.2 against 5.75; the wave shaper at 4.62 against 4.23.
TEST_P(StateLoadedWhilePlaying, PlaysNoLouderThanEitherSetting)
{
    constexpr int kBefore = 40 * kBlockSize;
    constexpr int kHeard = 16 * kBlockSize;
    constexpr double kLeeway = 1.02;
    constexpr double kUnheard = 1e-4;
    const host::Channels tone{sound::Sine(100.0, kSampleRate, kBefore + kHeard, 0.2),
                              sound::Sine(100.0, kSampleRate, kBefore + kHeard, 0.2, -0.25)};
    for (const Format format : {Format::Vst2, Format::Vst3})
    {
        SCOPED_TRACE(NameOf(format));
        const auto source = product.Create(format);
        MoveAll(*source, GetParam().to);
        const std::vector<uint8_t> state = source->GetState();
        // The settings before, or those loaded from the start, and the load after the first part of the tone.
        const auto play = [&](bool loadedFirst, bool loads) {
            const auto plugin = product.Create(format);
            if (loadedFirst)
            {
                EXPECT_TRUE(plugin->SetState(state));
            }
            else
            {
                MoveAll(*plugin, GetParam().from);
            }
            plugin->Start(kSampleRate, kBlockSize);
            Render(*plugin, Part(tone, 0, kBefore), kBefore);
            if (loads)
            {
                EXPECT_TRUE(plugin->SetState(state));
            }
            return PeakOf(Render(*plugin, Part(tone, kBefore, kBefore + kHeard), kHeard));
        };
        const double held = std::max(play(false, false), play(true, false));
        EXPECT_LE(play(false, true), held * kLeeway + kUnheard) << "the louder setting plays " << held;
    }
}

// The same load heard as what it is: a host's change of every setting to the values that the state holds, at the
// block where it comes, through either interface. Where the loaded values were first heard at once and settled there
// before the effect was taken back to what it played, the stereo expander's band, the utility's levels, the band-pass's
// filters and the phaser's chains went on from settings that neither played: the stereo expander at 0.321 where the
// host's change plays 0.231 (seed 11), the utility at 0.591 against 0.183 (seed 20) and 0.218 against 0.072 (27), the
// band-pass at 0.207 against 0.132 (26), and the phaser, its chains grown to the loaded count and back, at 0.727
// against 0.444 (15). Where the values played were put back and committed before the loaded ones came, the glides
// still under way in them ended there: the flanger of seed 7 played 0.1994, 0.1772 and 0.1978 over the second to fourth
// blocks through VST 2.4, where the host's change plays 0.1888, 0.2038 and 0.2084.
using StateLoadedAsHostChanges = StateLoadedWhilePlaying;

TEST_P(StateLoadedAsHostChanges, PlaysAsAHostsChangeOfEverySetting)
{
    for (const Format format : {Format::Vst2, Format::Vst3})
    {
        SCOPED_TRACE(NameOf(format));
        const auto source = product.Create(format);
        MoveAll(*source, GetParam().to);
        const std::vector<uint8_t> state = source->GetState();
        // The values that the state gives, as an instance that loads it reads them back.
        const auto loaded = product.Create(format);
        ASSERT_TRUE(loaded->SetState(state));
        ExpectHeardAsAHostsChange(format, [&](host::HostedPlugin& plugin, bool loads) {
            if (loads)
            {
                EXPECT_TRUE(plugin.SetState(state));
                // A host and the editor read the loaded values as soon as the load has ended.
                for (int index = 0; index < plugin.GetParameterCount(); ++index)
                {
                    if (!IsAction(plugin, index))
                    {
                        EXPECT_NEAR(plugin.GetParameter(index), loaded->GetParameter(index), kSinglePrecision)
                            << plugin.GetParameterName(index);
                    }
                }
                return;
            }
            for (int index = 0; index < plugin.GetParameterCount(); ++index)
            {
                if (!IsAction(plugin, index))
                    plugin.SetParameter(index, loaded->GetParameter(index));
            }
        });
    }
}

/// Every product that plays alike each time, from the random settings of each of the first `seeds` seeds to those of
/// the seed `past` beyond it.
std::vector<LoadedWhilePlaying> EveryProductWhilePlaying(unsigned seeds, unsigned past)
{
    std::vector<LoadedWhilePlaying> cases;
    for (const YProductTraits* product : kEveryProduct)
    {
        if (PlaysSomethingNewEachStart(product->name))
            continue;
        for (unsigned seed = 1; seed <= seeds; ++seed)
            cases.push_back({product, seed, past + seed});
    }
    return cases;
}

/// Every product that plays alike each time, from the random settings of each seed to those of another.
std::vector<LoadedWhilePlaying> EveryLoadWhilePlaying()
{
    std::vector<LoadedWhilePlaying> loads = EveryProductWhilePlaying(12, 1000);
    // Beyond them, the loads that went on from settings that neither played.
    for (const auto& [product, seed] : {std::pair{&kOrvanelTraits, 20u}, std::pair{&kOrvanelTraits, 27u},
                                        std::pair{&kQuorvelTraits, 26u}, std::pair{&kYelvaroTraits, 15u}})
        loads.push_back({product, seed, 1000 + seed});
    return loads;
}

std::string NameOfLoad(const testing::TestParamInfo<LoadedWhilePlaying>& load)
{
    return std::string(load.param.product->name) + "_" + std::to_string(load.param.from);
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, StateLoadedAsHostChanges, testing::ValuesIn(EveryLoadWhilePlaying()),
                         NameOfLoad);

// Random settings drawn while the product plays, as its "Random" button draws them, are heard as a load is: as a host's
// change of every setting to the values drawn, at the block where they come, through either interface, beside the
// modulators' settings that they drew, which no host reaches. Started anew from rest in the midst of the signal, the
// first block played what a fresh instance plays: the compressor's detector, from silence under its makeup, 34.07 where
// the host's change plays 21.63 and the two settings 15.44 and 22.20 (seed 1); the equalizer's sections 0.1475 against
// 0.0444 (0.0444 and 0.0147, seed 1) and 1.646 against 0.340 (0.152 and 1.504, seed 2); the band-pass 1.948 against
// 0.965 (0.965 and 1.817, seed 2); the flanger 0.2285 against 0.0539 (0.0539 and 0.2001, seed 1).
using RandomSettingsAsHostChanges = StateLoadedWhilePlaying;

TEST_P(RandomSettingsAsHostChanges, PlayAsAHostsChangeOfEverySetting)
{
    for (const Format format : {Format::Vst2, Format::Vst3})
    {
        SCOPED_TRACE(NameOf(format));
        std::vector<double> drawn;
        YXMLItem modulators;
        // The randomizer draws each value in double precision, which a host's change through the plug-in then takes.
        ExpectHeardAsAHostsChange(format, [&](host::HostedPlugin& plugin, bool randomizes) {
            YQuillfernAudioEffectPlugin& shell = *product.GetNewest();
            if (randomizes)
            {
                YRandomGenerator::Seed(GetParam().to);
                shell.GetRandomizer().GenerateRandomSettings(1.0);
                for (int index = 0; index < shell.GetParameterCount(); ++index)
                    drawn.push_back(shell.GetParameter(index));
                shell.GetModulators().Serialize(YXMLArchive::Storing(modulators));
            }
            else
            {
                shell.GetModulators().Serialize(YXMLArchive::Loading(modulators));
                for (int index = 0; index < shell.GetParameterCount(); ++index)
                {
                    if (!IsAction(plugin, index))
                        shell.SetParameter(index, drawn[static_cast<std::size_t>(index)]);
                }
            }
        });
    }
}

// Every product that plays alike each time, from the random settings of each seed to those that the randomizer draws
// from another.
INSTANTIATE_TEST_SUITE_P(EveryProduct, RandomSettingsAsHostChanges,
                         testing::ValuesIn(EveryProductWhilePlaying(4, 2000)), NameOfLoad);

const LoadedWhilePlaying kLoadsWhilePlaying[] = {{&kTolvanetTraits, 15, 1015},
                                                 {&kTolvanetTraits, 25, 1025},
                                                 {&kQuorvelTraits, 10, 1010},
                                                 {&kHaldeenTraits, 8, 1008},
                                                 {&kOndrevelTraits, 6, 1006}};

INSTANTIATE_TEST_SUITE_P(Products, StateLoadedWhilePlaying, testing::ValuesIn(kLoadsWhilePlaying),
                         [](const testing::TestParamInfo<LoadedWhilePlaying>& load) {
                             return std::string(load.param.product->name) + "_" + std::to_string(load.param.from);
                         });
} // namespace
