#include "data/xml/YXMLItem.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/HeapWatch.h"
#include "support/SoundMeasurement.h"
#include "support/TestFolder.h"
#include "support/TestSignals.h"
#include "support/data/CompressedRepetition.h"

#include <gmock/gmock.h>

#include <fstream>
#include <limits>
#include <list>
#include <random>

using host::Format;

namespace
{
struct Product
{
    const char* name;
    const char* code;
    int latency = 0; ///< at 48 kHz
    bool repeatable = true;
    bool stereoOnly = false;
};

constexpr Product kFamily[] = {
    {"Tolvanet", "YTlv"},
    {"Brindoss", "Kwtr"},
    {"Quorvel", "YQrv"},
    {"Felzarin", "YFlz", 0, false},
    {"Drovik", "YDrv"},
    {"Sperrow", "YSpr"},
    {"Kestlin", "YKst", 107}, // 20 samples and the depth, which is 80 at 44.1 kHz
    {"Yelvaro", "YYlv"},
    {"Wendrix", "YWdx"},
    {"Corvash", "YCrv"},
    {"Haldeen", "YHld"},
    {"Pirrowen", "YPrw"},
    {"Tassebry", "YTsb"},
    {"Gulvane", "YGlv", 0, true, true},
    {"Ilderock", "YIld", 1024},
    {"Orvanel", "Yorv"},
    {"Sebbolt", "YAe4"},
    {"Ondrevel", "YAe9"},
    {"Krellum", "YKrl"},
    {"Vaddick", "YVdk", 0, true, true},
    {"Pelgrand", "YPlg"},
    {"Hobrinth", "YHbr"},
};

constexpr std::array kFormats{Format::Vst2, Format::Vst3};

host::Channels Noise(int channelCount, int frames)
{
    host::Channels channels;
    for (int channel = 0; channel < channelCount; ++channel)
        channels.push_back(sound::Noise(frames, 0.5f, channel + 1));
    return channels;
}

bool IsFinite(const host::Channels& channels)
{
    return std::ranges::all_of(channels, [](const auto& channel) { return sound::IsFinite(channel); });
}

/// The unique identifier, read at its offset as a host would.
std::string ReadCode(const host::PluginLibrary& library)
{
    using Call = intptr_t (*)(void*, int32_t, int32_t, intptr_t, void*, float);
    const Call answerVersion = [](void*, int32_t opcode, int32_t, intptr_t, void*, float) -> intptr_t {
        return opcode == 1 ? 2400 : 0;
    };
    char* const effect = library.GetExport<char* (*)(Call)>("VSTPluginMain")(answerVersion);
    const std::string code{effect[115], effect[114], effect[113], effect[112]};
    (*reinterpret_cast<Call*>(effect + 8))(effect, 1, 0, 0, nullptr, 0.0f);
    return code;
}

class Family : public testing::TestWithParam<std::tuple<Product, Format>>
{
protected:
    std::unique_ptr<host::HostedPlugin> Start(double sampleRate = 48000.0)
    {
        auto plugin = library.Create(std::get<Format>(GetParam()));
        plugin->Start(sampleRate, 4096);
        return plugin;
    }

    const Product& product = std::get<Product>(GetParam());
    host::PluginLibrary library{GetLibraryPath(product.name)};
};

INSTANTIATE_TEST_SUITE_P(, Family, testing::Combine(testing::ValuesIn(kFamily), testing::ValuesIn(kFormats)),
                         [](const auto& test) {
                             return std::get<Product>(test.param).name +
                                    std::string(std::get<Format>(test.param) == Format::Vst2 ? "Vst2" : "Vst3");
                         });

TEST_P(Family, HasItsIdentityBusesAndLatency)
{
    const auto plugin = Start();
    EXPECT_EQ(plugin->GetName(), product.name);
    EXPECT_EQ(ReadCode(library), product.code);
    EXPECT_EQ(plugin->GetInputCount(), 2);
    EXPECT_EQ(plugin->GetOutputCount(), 2);
    EXPECT_EQ(plugin->GetLatency(), product.latency);
}

TEST_P(Family, ListsEveryParameterUnderATitle)
{
    const auto plugin = Start();
    for (int index = 0; index < plugin->GetParameterCount(); ++index)
        EXPECT_NE(plugin->GetParameterName(index), "") << "parameter " << index;
}

TEST_P(Family, StaysFiniteAtEveryRateWithAnyParameters)
{
    std::mt19937 random(1);
    const std::function<double()> settings[] = {[] { return 0.0; }, [] { return 1.0; }, [&] { return random() % 2; },
                                                [&] { return random() % 1001 / 1000.0; }};
    for (const double sampleRate : {22050.0, 44100.0, 192000.0})
    {
        const auto plugin = Start(sampleRate);
        for (const auto& setting : settings)
        {
            for (int index = 0; index < plugin->GetParameterCount(); ++index)
                plugin->SetParameter(index, setting());
            EXPECT_TRUE(IsFinite(Render(*plugin, Noise(2, 8192), 12288)))
                << sampleRate << " Hz, setting " << &setting - settings;
        }
    }
}

TEST_P(Family, RecoversAtOnceFromOneBadInputSample)
{
    constexpr int kBlock = 4096;
    constexpr int kBadFrame = 4000;
    constexpr float kBadSamples[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(), 1e30f, std::numeric_limits<float>::max()};
    // The defaults, and settings that switch on what the defaults leave out, such as filters.
    for (const int seed : {0, 1, 2})
    {
        for (const float bad : kBadSamples)
        {
            const auto plugin = Start();
            std::mt19937 random(seed);
            for (int index = 0; seed != 0 && index < plugin->GetParameterCount(); ++index)
                plugin->SetParameter(index, random() % 1001 / 1000.0);
            host::Channels input = Noise(2, 3 * kBlock);
            input[0][kBadFrame] = bad;
            host::Channels output = Render(*plugin, input, 3 * kBlock);
            for (auto& channel : output)
                channel.erase(channel.begin(), channel.begin() + kBlock);
            EXPECT_TRUE(IsFinite(output)) << bad << " at seed " << seed;
        }
    }
}

TEST_P(Family, StartsCleanAfterAStopAndAtANewRate)
{
    if (!product.repeatable)
        GTEST_SKIP() << "plays something new each time";
    // Both play the same settings at two rates; only what they heard before the stop differs.
    std::mt19937 random(5);
    const auto used = Start();
    const auto fresh = Start();
    for (int index = 0; index < used->GetParameterCount(); ++index)
    {
        const double setting = random() % 1001 / 1000.0;
        used->SetParameter(index, setting);
        fresh->SetParameter(index, setting);
    }
    host::Channels loud = Noise(2, 8192);
    loud[0][100] = std::numeric_limits<float>::infinity();
    Render(*used, loud, 8192);
    Render(*fresh, {}, 8192);
    for (auto* plugin : {used.get(), fresh.get()})
    {
        plugin->Stop();
        plugin->Start(44100.0, 4096);
    }
    EXPECT_EQ(Render(*used, Noise(2, 8192), 8192), Render(*fresh, Noise(2, 8192), 8192));
}

TEST_P(Family, GivesTheSameSoundInPlaceForBlocksOfAnyLength)
{
    const auto apart = Start();
    const auto inPlace = Start();
    const auto crossed = Start();
    // The defaults leave many effects with nothing to mix; random settings give them a dry path and a wet one.
    std::mt19937 random(4);
    for (const bool atDefaults : {true, false})
    {
        for (int index = 0; !atDefaults && index < apart->GetParameterCount(); ++index)
        {
            const double setting = random() % 1001 / 1000.0;
            apart->SetParameter(index, setting);
            inPlace->SetParameter(index, setting);
            crossed->SetParameter(index, setting);
        }
        for (const int frames : {0, 1, 37, 4096, 0, 37})
        {
            host::Channels input = Noise(2, std::max(frames, 1));
            host::Channels output = input;
            std::array inputs{input[0].data(), input[1].data()};
            std::array outputs{output[0].data(), output[1].data()};
            apart->Process(inputs.data(), outputs.data(), frames);
            EXPECT_EQ(input, Noise(2, std::max(frames, 1)));

            inPlace->Process(inputs.data(), inputs.data(), frames);
            EXPECT_TRUE(IsFinite(input));
            EXPECT_TRUE(!product.repeatable || input == output) << frames << (atDefaults ? " at the defaults" : "");

            // A host may also give each channel the other one's input buffer for its output.
            host::Channels swapped = Noise(2, std::max(frames, 1));
            std::array swappedInputs{swapped[0].data(), swapped[1].data()};
            std::array swappedOutputs{swapped[1].data(), swapped[0].data()};
            crossed->Process(swappedInputs.data(), swappedOutputs.data(), frames);
            if (frames > 0)
                std::swap(swapped[0], swapped[1]);
            EXPECT_TRUE(IsFinite(swapped));
            EXPECT_TRUE(!product.repeatable || swapped == output)
                << frames << (atDefaults ? " at the defaults" : "") << ", crossed";
        }
    }
}

TEST_P(Family, ProcessesWithoutTakingFromTheHeap)
{
    const auto plugin = Start();
    host::Channels input = Noise(2, 4096);
    host::Channels output = input;
    std::array inputs{input[0].data(), input[1].data()};
    std::array outputs{output[0].data(), output[1].data()};
    const auto play = [&] {
        for (const int frames : {4096, 512, 37, 1, 4096, 0, 512})
            plugin->Process(inputs.data(), outputs.data(), frames);
    };

    std::mt19937 random(3);
    for (const bool atDefaults : {true, false})
    {
        if (!atDefaults)
        {
            for (int index = 0; index < plugin->GetParameterCount(); ++index)
                plugin->SetParameter(index, random() % 1001 / 1000.0);
        }
        // The first blocks after a change may size what the new setting needs.
        play();
        const HeapWatch watch(GetLibraryPath(product.name));
        play();
        play();
        EXPECT_EQ(watch.GetAllocationCount(), 0) << (atDefaults ? "at the defaults" : "at random settings");
    }
}

TEST_P(Family, HoldsAtMostSixteenMegabytesAnInstance)
{
    // The first instance also loads what the library's instances share.
    const auto first = Start();
    const HeapWatch watch(GetLibraryPath(product.name));
    const auto second = Start();
    Render(*second, Noise(2, 4096), 4096);
    EXPECT_LE(watch.GetBytesAdded(), std::int64_t{16} << 20);
    EXPECT_GT(watch.GetAllocationCount(), 0) << "the watch sees nothing";
}

TEST_P(Family, RestoresItsParametersFromItsState)
{
    const auto plugin = Start();
    std::mt19937 random(2);
    for (int index = 0; index < plugin->GetParameterCount(); ++index)
        plugin->SetParameter(index, random() % 1001 / 1000.0);
    Render(*plugin, {}, 64);

    // What is switched off is not stored, so only the second generation can be compared in full.
    const auto second = Start();
    const auto third = Start();
    ASSERT_TRUE(second->SetState(plugin->GetState()));
    ASSERT_TRUE(third->SetState(second->GetState()));
    for (int index = 0; index < plugin->GetParameterCount(); ++index)
        EXPECT_NEAR(third->GetParameter(index), second->GetParameter(index), 1e-5) << plugin->GetParameterName(index);
    if (plugin->GetParameterCount() > 0 && !plugin->GetParameterName(0).starts_with("Preset trigger"))
    {
        EXPECT_NEAR(second->GetParameter(0), plugin->GetParameter(0), 1e-5);
    }
}

/// A state of 129 KB that inflates to 127 MB of empty elements, which as a tree would take gigabytes.
const std::vector<uint8_t>& HugeState()
{
    static const std::vector<uint8_t> state =
        CompressedRepetition(R"(<settings parameterratio="8">)", "<a/>", std::int64_t{127} << 20, "</settings>");
    return state;
}

TEST_P(Family, RefusesAnotherProductsStateAndAHugeOneChangingNothing)
{
    const auto plugin = Start();
    std::mt19937 random(3);
    for (int index = 0; index < plugin->GetParameterCount(); ++index)
        plugin->SetParameter(index, random() % 1001 / 1000.0);
    std::vector<double> before;
    for (int index = 0; index < plugin->GetParameterCount(); ++index)
        before.push_back(plugin->GetParameter(index));

    // The limiter's parameters are no other product's, and the compressor's are not the limiter's.
    host::PluginLibrary otherLibrary{GetLibraryPath(std::string(product.name) == "Sebbolt" ? "Haldeen" : "Sebbolt")};
    const auto other = otherLibrary.Create(std::get<Format>(GetParam()));
    other->Start(48000.0, 4096);
    for (const std::vector<uint8_t>& state : {other->GetState(), HugeState()})
    {
        EXPECT_FALSE(plugin->SetState(state)) << state.size() << " bytes";
        for (int index = 0; index < plugin->GetParameterCount(); ++index)
            EXPECT_EQ(plugin->GetParameter(index), before[index]) << plugin->GetParameterName(index);
    }
}

TEST_P(Family, ProcessesSurroundWhenThatIsConfigured)
{
    const auto folder = TestFolder() / "AppData" / "Quillfern";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "YPluginConfiguration.xml") << R"(<Configuration Surround="1"/>)";

    const auto plugin = Start();
    // A VST 3 bus stays stereo until the host asks for another arrangement.
    EXPECT_EQ(plugin->GetOutputCount(), product.stereoOnly || std::get<Format>(GetParam()) == Format::Vst3 ? 2 : 8);
    // The plug-in's own state, set to surround: it refuses a state that does not show itself as its own.
    const std::vector<uint8_t> own = plugin->GetState();
    YMemoryStream source(own.data(), static_cast<std::int32_t>(own.size()));
    YXMLItem state;
    state.Load(source, YXMLCutShort::Refuse);
    state.SetAttribute("ChannelMode", "Surround");
    YMemoryStream text;
    state.Save(text, YXMLLayout::Compact);
    ASSERT_TRUE(plugin->SetState(text.GetBytes()));
    const host::Channels output = Render(*plugin, Noise(plugin->GetInputCount(), 4096), 4096);
    EXPECT_TRUE(IsFinite(output));
    for (const sound::Signal& channel : output)
        EXPECT_GT(sound::Rms(channel), 0.01) << &channel - output.data();
}

TEST(WholeFamily, PlaysInSeriesInOneProcess)
{
    std::list<host::PluginLibrary> libraries;
    std::vector<std::unique_ptr<host::HostedPlugin>> plugins;
    for (const Product& product : kFamily)
        plugins.push_back(libraries.emplace_back(GetLibraryPath(product.name)).Create(kFormats[plugins.size() % 2]));

    host::Channels signal = Noise(2, 8192);
    for (const auto& plugin : plugins)
    {
        plugin->Start(48000.0);
        signal = Render(*plugin, signal, 8192);
    }
    EXPECT_TRUE(IsFinite(signal));
    EXPECT_GT(sound::Rms(signal[0]), 0.001);
}
} // namespace
