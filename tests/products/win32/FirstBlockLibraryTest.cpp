// What a host sets before it plays, and a jump that meets a switch, through both interfaces of the libraries.

#include "host/hosting/PluginLibrary.h"
#include "host/hosting/Vst3Plugin.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr double kRate = 44100.0;
constexpr double kAmplitude = 0.2; ///< -14 dBFS

struct Setting
{
    const char* product;
    const char* parameter; ///< as the VST 2.4 interface names it
    double value;
};

/// The left output of a tone through the next blocks.
sound::Signal Play(host::HostedPlugin& plugin, const sound::Signal& tone)
{
    return host::Render(plugin, {tone, tone}, static_cast<int>(tone.size()))[0];
}

TEST(FirstBlockLibrary, PlaysASettingMadeAfterAResumeFromTheFirstSampleThroughEitherInterface)
{
    constexpr int kBlockSize = 4096;
    const Setting settings[] = {{"Orvanel", "Basic Volume", 0.5},
                                {"Vaddick", "Output gain", 0.7},
                                {"Tolvanet", "Gain", 0.7},
                                {"Ondrevel", "Input gain", 0.7}};
    const sound::Signal tone = sound::Sine(1000.0, kRate, kBlockSize, kAmplitude);
    for (const auto& [product, parameter, value] : settings)
    {
        host::PluginLibrary library(GetLibraryPath(product));
        const int index = library.Create(host::Format::Vst2)->FindParameter(parameter);
        for (const host::Format format : {host::Format::Vst2, host::Format::Vst3})
        {
            SCOPED_TRACE(std::string(product) + (format == host::Format::Vst2 ? " VST 2.4" : " VST 3"));
            const std::unique_ptr<host::HostedPlugin> set = library.Create(format);
            set->Start(kRate, kBlockSize);
            Play(*set, tone);
            set->Stop();
            set->Start(kRate, kBlockSize);
            set->SetParameter(index, value);

            const std::unique_ptr<host::HostedPlugin> loaded = library.Create(format);
            ASSERT_TRUE(loaded->SetState(set->GetState()));
            loaded->Start(kRate, kBlockSize);

            const double first = sound::ToDecibels(sound::Rms(Play(*set, tone)));
            const double asLoaded = sound::ToDecibels(sound::Rms(Play(*loaded, tone)));
            const double after = sound::ToDecibels(sound::Rms(Play(*set, tone)));
            EXPECT_NEAR(first, asLoaded, 0.01) << "first block " << first << " dB, after it " << after << " dB";
            EXPECT_NEAR(first, after, 0.05);
        }
    }
}

TEST(FirstBlockLibrary, TheUtilitysVolumeJumpsWithASwitchAsSmoothlyAsAlone)
{
    // A 100 Hz tone at -14 dBFS; the Volume falls from 0 to -21 dB in the block that starts at the tone's crest.
    constexpr int kBlockSize = 441;
    const std::vector<std::pair<const char*, double>> switches[] = {
        {}, {{"Math - Math", 1.0}}, {{"Delay - Delay", 1.0}}};
    host::PluginLibrary library(GetLibraryPath("Orvanel"));
    const sound::Signal tone = sound::Sine(100.0, kRate, 20 * kBlockSize, kAmplitude, 0.25);
    const double ownStep = sound::LargestStep(tone);
    for (const auto& changes : switches)
    {
        SCOPED_TRACE(changes.empty() ? "alone" : changes.front().first);
        const std::unique_ptr<host::HostedPlugin> plugin = library.Create(host::Format::Vst2);
        plugin->Start(kRate, kBlockSize);
        const sound::Signal lead(tone.begin(), tone.begin() + 10 * kBlockSize);
        sound::Signal played = Play(*plugin, lead);
        plugin->SetParameter(plugin->FindParameter("Basic Volume"), 0.3);
        for (const auto& [name, value] : changes)
            plugin->SetParameter(plugin->FindParameter(name), value);
        const sound::Signal rest = Play(*plugin, sound::Signal(tone.begin() + 10 * kBlockSize, tone.end()));
        played.insert(played.end(), rest.begin(), rest.end());
        EXPECT_LE(sound::LargestStep(played), ownStep) << "the tone's own is " << ownStep;
    }
}

TEST(FirstBlockLibrary, JumpsThatMeetASwitchDoNotClickWhereARampCutsTheirBlock)
{
    // A 100 Hz tone at -14 dBFS; at its crest a level falls with a switch that changes nothing that is heard, while a
    // setting that the host automates, and so cuts the block into pieces, moves without changing anything either: the
    // utility's delay time within half a sample, and the limiter's threshold with its saturation disabled.
    struct Jump
    {
        const char* product;
        std::vector<std::pair<const char*, double>> before;
        std::vector<std::pair<const char*, double>> changes;
    };
    const Jump jumps[] = {
        {"Orvanel", {}, {{"Basic Volume", 0.3}, {"Math - Math", 1.0}, {"Delay - Milliseconds", 0.03}}},
        {"Orvanel", {}, {{"Basic Volume", 0.3}, {"Delay - Delay", 1.0}, {"Delay - Milliseconds", 0.03}}},
        {"Orvanel", {}, {{"Basic Volume", 0.3}, {"DC blocker - DC blocker", 1.0}, {"Delay - Milliseconds", 0.03}}},
        {"Orvanel", {}, {{"Basic Gain", 0.2}, {"Math - Math", 1.0}, {"Delay - Milliseconds", 0.03}}},
        // With the delay running shorter than the utility's join, about as long and longer: what the line holds of the
        // old level leaves it as smoothly as the new one enters it.
        {"Orvanel",
         {{"Delay - Delay", 1.0}, {"Delay - Samples", 0.01}},
         {{"Basic Volume", 0.3}, {"Math - Math", 1.0}, {"Delay - Milliseconds", 0.03}}},
        {"Orvanel",
         {{"Delay - Delay", 1.0}, {"Delay - Samples", 0.05}},
         {{"Basic Volume", 0.3}, {"Math - Math", 1.0}, {"Delay - Milliseconds", 0.03}}},
        {"Orvanel",
         {{"Delay - Delay", 1.0}, {"Delay - Samples", 0.1}},
         {{"Basic Volume", 0.3}, {"Coder - Coder", 1.0}, {"Delay - Milliseconds", 0.03}}},
        {"Orvanel",
         {{"Delay - Delay", 1.0}, {"Delay - Samples", 0.2}},
         {{"Basic Volume", 0.3}, {"Math - Math", 1.0}, {"Delay - Milliseconds", 0.03}}},
        {"Sebbolt",
         {{"Mode", 1.0}, {"Output gain", 0.5}},
         {{"Output gain", 0.3}, {"Harmonics - Harmonics", 1.0}, {"Threshold", 0.9}}},
    };
    for (const auto& [product, before, changes] : jumps)
    {
        host::PluginLibrary library(GetLibraryPath(product));
        const std::unique_ptr<host::HostedPlugin> named = library.Create(host::Format::Vst2);
        const auto set = [&named](host::HostedPlugin& plugin, const auto& settings) {
            for (const auto& [name, value] : settings)
                plugin.SetParameter(named->FindParameter(name), value);
        };
        for (const host::Format format : {host::Format::Vst2, host::Format::Vst3})
        {
            for (const int blockSize : {512, 4096})
            {
                SCOPED_TRACE(std::string(product) + " " + changes.front().first + " with " + changes[1].first +
                             (format == host::Format::Vst2 ? " VST 2.4 " : " VST 3 ") + std::to_string(blockSize));
                const int jump = 10 * blockSize;
                const double cycles = 100.0 * jump / kRate;
                // And as long again as the longest delay, so that the new level comes out of it.
                const sound::Signal tone = sound::Sine(100.0, kRate, jump + 2 * blockSize + 4096, kAmplitude,
                                                       0.25 - (cycles - std::floor(cycles)));
                const std::unique_ptr<host::HostedPlugin> plugin = library.Create(format);
                plugin->Start(kRate, blockSize);
                set(*plugin, before);
                sound::Signal played = Play(*plugin, sound::Signal(tone.begin(), tone.begin() + jump));
                set(*plugin, changes);
                const sound::Signal rest = Play(*plugin, sound::Signal(tone.begin() + jump, tone.end()));
                played.insert(played.end(), rest.begin(), rest.end());
                // From the block before the change: a delay switched on before it starts from silence.
                const sound::Signal heard(played.begin() + jump - blockSize, played.end());
                EXPECT_LE(sound::LargestStep(heard), sound::LargestStep(tone) * 1.001)
                    << "the tone's own is " << sound::LargestStep(tone);
            }
        }
    }
}

TEST(FirstBlockLibrary, TheBandPassGlidesAGainJumpAcrossTheBlockWhileItsLFORuns)
{
    // A 100 Hz tone at -14 dBFS; the Gain rises from -9.6 to 0 dB in a block that the running LFO cuts into pieces.
    host::PluginLibrary library(GetLibraryPath("Quorvel"));
    for (const int blockSize : {512, 8192})
    {
        SCOPED_TRACE(blockSize);
        const sound::Signal tone = sound::Sine(100.0, kRate, 12 * blockSize, kAmplitude);
        const std::unique_ptr<host::HostedPlugin> plugin = library.Create(host::Format::Vst2);
        plugin->Start(kRate, blockSize);
        plugin->SetParameter(plugin->FindParameter("LFO 1 - Enabled"), 1.0);
        const int gain = plugin->FindParameter("Gain");
        plugin->SetParameter(gain, 0.3);
        sound::Signal played = Play(*plugin, sound::Signal(tone.begin(), tone.begin() + 10 * blockSize));
        plugin->SetParameter(gain, 0.5);
        const sound::Signal rest = Play(*plugin, sound::Signal(tone.begin() + 10 * blockSize, tone.end()));
        played.insert(played.end(), rest.begin(), rest.end());
        EXPECT_LE(sound::LargestStep(played), sound::LargestStep(tone) * 1.001);
    }
}

TEST(FirstBlockLibrary, TheLimiterGlidesToAPointInsideItsFirstBlock)
{
    // The Output gain falls from 0 to -9.6 dB at the middle of the first block after a resume: its first samples
    // still sound at 0 dB.
    constexpr int kBlockSize = 4096;
    constexpr int kHead = 512;
    host::PluginLibrary library(GetLibraryPath("Sebbolt"));
    const sound::Signal tone = sound::Sine(1000.0, kRate, kBlockSize, kAmplitude);
    const std::unique_ptr<host::HostedPlugin> plugin = library.Create(host::Format::Vst3);
    plugin->Start(kRate, kBlockSize);
    const sound::Signal held = Play(*plugin, tone);
    const double before = sound::ToDecibels(sound::Rms(std::span(held).first(kHead)));
    plugin->Stop();
    plugin->Start(kRate, kBlockSize);

    const auto outputGain = static_cast<Vst3::ParamID>(plugin->FindParameter("Output gain"));
    static_cast<host::Vst3Plugin&>(*plugin).AddPoint(outputGain, 0.3, kBlockSize / 2);
    const sound::Signal left = Play(*plugin, tone);
    const double head = sound::ToDecibels(sound::Rms(std::span(left).first(kHead)));
    const double tail = sound::ToDecibels(sound::Rms(std::span(left).last(kHead)));
    const double after = sound::ToDecibels(sound::Rms(Play(*plugin, tone)));
    EXPECT_NEAR(head, before, 1.0) << "ends at " << tail << " dB, and plays on at " << after << " dB";
    EXPECT_LT(tail, head - 6.0);
    EXPECT_LE(sound::Peak(left), sound::Peak(held)) << "within the louder setting's ceiling";
}

TEST(FirstBlockLibrary, TheLimiterJoinsASwitchFromAPointAtTheFirstSampleOfItsFirstBlock)
{
    // A 100 Hz tone at -14 dBFS from its crest, in the first block after a resume: the Output gain's queue holds a
    // point at the first sample and one at the middle, where the harmonics turn on, or, with a point at the first
    // sample in their own queue too, off. The block starts as the points at the first sample loaded as a state do,
    // fades from there into the new chain without a click, and the next block plays as the new settings loaded.
    constexpr int kBlockSize = 4096;
    constexpr int kHead = 8;
    using Points = std::vector<std::pair<double, int32_t>>; ///< values at sample offsets
    struct Case
    {
        Points harmonics;
        double first; ///< the harmonics' setting at the first sample
        double last;
    };
    const Case cases[] = {{{{1.0, kBlockSize / 2}}, 0.0, 1.0}, {{{1.0, 0}, {0.0, kBlockSize / 2}}, 1.0, 0.0}};

    host::PluginLibrary library(GetLibraryPath("Sebbolt"));
    const sound::Signal tone = sound::Sine(100.0, kRate, 2 * kBlockSize, kAmplitude, 0.25);
    const std::unique_ptr<host::HostedPlugin> named = library.Create(host::Format::Vst3);
    const int mode = named->FindParameter("Mode");
    const int outputGain = named->FindParameter("Output gain");
    const int harmonics = named->FindParameter("Harmonics - Harmonics");
    const auto playLoaded = [&](std::vector<std::pair<int, double>> settings) {
        const std::unique_ptr<host::HostedPlugin> source = library.Create(host::Format::Vst3);
        for (const auto& [index, value] : settings)
            source->SetParameter(index, value);
        const std::unique_ptr<host::HostedPlugin> loaded = library.Create(host::Format::Vst3);
        EXPECT_TRUE(loaded->SetState(source->GetState()));
        loaded->Start(kRate, kBlockSize);
        return Play(*loaded, tone);
    };
    for (const auto& [points, first, last] : cases)
    {
        SCOPED_TRACE(points.size());
        const sound::Signal before = playLoaded({{mode, 1.0}, {outputGain, 0.4}, {harmonics, first}});
        const sound::Signal after = playLoaded({{mode, 1.0}, {outputGain, 0.3}, {harmonics, last}});

        const std::unique_ptr<host::HostedPlugin> plugin = library.Create(host::Format::Vst3);
        plugin->Start(kRate, kBlockSize);
        Play(*plugin, tone);
        plugin->Stop();
        plugin->Start(kRate, kBlockSize);
        plugin->SetParameter(mode, 1.0);
        auto& queues = static_cast<host::Vst3Plugin&>(*plugin);
        queues.AddPoint(static_cast<Vst3::ParamID>(outputGain), 0.4, 0);
        queues.AddPoint(static_cast<Vst3::ParamID>(outputGain), 0.3, kBlockSize / 2);
        for (const auto& [value, sampleOffset] : points)
            queues.AddPoint(static_cast<Vst3::ParamID>(harmonics), value, sampleOffset);
        const sound::Signal played = Play(*plugin, tone);

        EXPECT_TRUE(sound::SignalsMatch(std::span(played).first(kHead), std::span(before).first(kHead), 1e-3));
        EXPECT_LE(sound::LargestStep(played), sound::LargestStep(tone) * 1.001)
            << "the tone's own is " << sound::LargestStep(tone);
        EXPECT_TRUE(sound::SignalsMatch(std::span(played).last(kBlockSize), std::span(after).last(kBlockSize), 1e-6));
    }
}
} // namespace
