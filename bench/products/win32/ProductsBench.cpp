// Prints for each plug-in library on the command line how fast it runs at its defaults (stereo, 48 kHz, blocks of
// 32 frames, where the framework's cost of a block shows, and of 512) with its editor open, so that what a product
// measures only for its editor is measured too, how long an instance takes to make and start, how much memory it holds,
// and what its open editor costs while it idles and while sound plays. With --opening first, it prints only how long
// each first editor takes to open, which a few seconds measure. With --changes first, it prints only what a host's
// automation costs: through each interface, the parameter that costs most when it changes before every block, about
// the middle of its range or near either end, and what the change and the block take together, in percent of the
// block's real time, with a line for any other change that takes more than a quarter; and for an equalizer, the same
// for the parameters of a band whose harmonics bound has most to do, which the defaults never reach. With --blocks
// first, it prints only what a frame costs at the defaults, in nanoseconds, in blocks of 32, 512, 4,096 and 8,192
// frames, each measured with the host's largest block set to its length and no editor open, in rounds that take the
// lengths in turn.

#include "ChangeCost.h"
#include "core/text/YString.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/LivePlayback.h"
#include "host/hosting/PluginLibrary.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <span>
#include <string_view>
#include <utility>

#include <windows.h>

#include <objbase.h>
#include <psapi.h>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockLength = 512;
constexpr double kMeasuringTime = 1.0; // seconds of processor time

double ToSeconds(FILETIME time)
{
    return 1e-7 * static_cast<double>(std::bit_cast<uint64_t>(time));
}

double GetProcessorSeconds()
{
    FILETIME unused;
    FILETIME kernel;
    FILETIME user;
    GetThreadTimes(GetCurrentThread(), &unused, &unused, &kernel, &user);
    return ToSeconds(kernel) + ToSeconds(user);
}

double GetMegabytesInUse()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

/// A second of a tone in noise, which gives detectors and dynamics something to do.
std::vector<float> MakeSignal(double frequency)
{
    std::minstd_rand random(static_cast<unsigned>(frequency));
    std::uniform_real_distribution noise(-0.1, 0.1);
    std::vector<float> signal(static_cast<size_t>(kSampleRate));
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(0.5 * std::sin(6.283185307179586 * frequency * i / kSampleRate) + noise(random));
    return signal;
}

/// By their full names, which a VST 2.4 host may see only shortened.
std::map<std::string, int> GetParameterIndices(host::HostedPlugin& plugin)
{
    std::map<std::string, int> indices;
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
        indices[plugin.GetParameterName(index)] = index;
    return indices;
}

/// A flat equalizer would have nothing to do.
void SwitchOnBands(host::HostedPlugin& plugin)
{
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
    {
        const std::string name = plugin.GetParameterName(index);
        if (name.starts_with("Equalizer band") && name.find("Enable") != std::string::npos)
        {
            constexpr int kDistanceToGain = 2;
            plugin.SetParameter(index, 1.0);
            plugin.SetParameter(index + kDistanceToGain, 0.6);
        }
    }
}

double MeasureSpeed(host::HostedPlugin& plugin, int blockLength)
{
    host::Channels input{MakeSignal(225.0), MakeSignal(450.0)};
    const auto length = static_cast<size_t>(blockLength);
    host::Channels output(2, std::vector<float>(length));
    std::array outputs{output[0].data(), output[1].data()};

    double frames = 0.0;
    const double start = GetProcessorSeconds();
    while (GetProcessorSeconds() - start < kMeasuringTime)
    {
        constexpr int kRoundsBetweenClockReadings = 10;
        for (int round = 0; round < kRoundsBetweenClockReadings; ++round)
        {
            for (size_t at = 0; at + length <= input[0].size(); at += length, frames += blockLength)
                plugin.Process(std::array{&input[0][at], &input[1][at]}.data(), outputs.data(), blockLength);
        }
    }
    return frames / kSampleRate / (GetProcessorSeconds() - start);
}

struct EditorCost
{
    double openingMilliseconds; ///< of the library's first editor, which also loads the style, until it is painted
    double idlePercent;         ///< of one core, over all threads, while no sound plays
    double playingPercent;      ///< the same while sound plays, less what the audio thread takes
};

double GetProcessSeconds()
{
    FILETIME unused;
    FILETIME kernel;
    FILETIME user;
    GetProcessTimes(GetCurrentProcess(), &unused, &unused, &kernel, &user);
    return ToSeconds(kernel) + ToSeconds(user);
}

EditorCost MeasureEditor(host::HostedPlugin& plugin, host::EditorWindow& window, double openingMilliseconds)
{
    using namespace std::chrono_literals;
    // The system counts processor time in ticks of 10 ms or more, so a short span would read in steps of whole ticks.
    constexpr std::chrono::seconds kSpan = 10s;
    const auto percentOfSpan = [&](double seconds) { return 100.0 * seconds / kSpan.count(); };

    window.Run(300ms);
    const double beforeIdle = GetProcessSeconds();
    window.Run(kSpan);
    const double idle = GetProcessSeconds() - beforeIdle;

    // Meters and graphs move while the sound plays. The playing thread reads its own time after each block, before
    // it waits for the next.
    std::atomic<double> audioSeconds = 0.0;
    host::PlaybackClock clock;
    clock.waitUntil = [&](host::PlaybackClock::TimePoint due, const YRisingCount& stop) {
        audioSeconds.store(GetProcessorSeconds(), std::memory_order_relaxed);
        host::PlaybackClock::WaitOrStop(due, stop);
    };
    host::LivePlayback playback(plugin, {MakeSignal(225.0), MakeSignal(450.0)}, clock);
    window.Run(300ms);
    const double beforePlaying = GetProcessSeconds();
    const double audioBefore = audioSeconds.load(std::memory_order_relaxed);
    window.Run(kSpan);
    const double playing = GetProcessSeconds() - beforePlaying;
    const double audio = audioSeconds.load(std::memory_order_relaxed) - audioBefore;
    playback.Stop();
    return {openingMilliseconds, percentOfSpan(idle), percentOfSpan(playing - audio)};
}

/// An equalizer's band 4 at its sharpest and highest, with repetitions as loud as itself, a semitone or an octave
/// apart: where its harmonics bound has the most to search. Each case sets the band up and then times the change of
/// one parameter, of the band or the dry/wet, about the middle of its range or near either end, whichever costs most.
void MeasureHarmonicsBands(host::HostedPlugin& plugin, const char* via, const std::map<std::string, int>& indices,
                           int shortBlock)
{
    constexpr const char* kBand = "Equalizer band 4 - ";
    constexpr double kLowShelf = 0.125; // of the nine types
    constexpr double kHighShelf = 0.25;
    constexpr double kSemitone = 0.0; // of 1 to 48 semitones
    constexpr double kOctave = 11.0 / 47.0;
    struct Case
    {
        const char* name;
        double type; ///< 0 for a peak
        double semitones;
        const char* moved;
    };
    static constexpr Case kCases[] = {
        {"peak, a semitone apart", 0.0, kSemitone, "Q 4"},
        {"low shelf, a semitone apart", kLowShelf, kSemitone, "Frequency 4"},
        {"low shelf, a semitone apart", kLowShelf, kSemitone, "Gain 4"},
        {"low shelf, a semitone apart", kLowShelf, kSemitone, "Q 4"},
        {"low shelf, a semitone apart", kLowShelf, kSemitone, "Harmonics 4"},
        {"low shelf, a semitone apart", kLowShelf, kSemitone, "Harmonics semitones 4"},
        {"low shelf, a semitone apart", kLowShelf, kSemitone, "Dry/wet"},
        {"low shelf, an octave apart", kLowShelf, kOctave, "Frequency 4"},
        {"high shelf, a semitone apart", kHighShelf, kSemitone, "Frequency 4"},
        {"high shelf, a semitone apart", kHighShelf, kSemitone, "Gain 4"},
        {"high shelf, a semitone apart", kHighShelf, kSemitone, "Dry/wet"},
        {"high shelf, an octave apart", kHighShelf, kOctave, "Frequency 4"},
    };

    const auto find = [&](const std::string& name) { return indices.at(name); };
    for (const Case& engaged : kCases)
    {
        for (const auto& [name, value] : {std::pair("Enable 4", 1.0), std::pair("Gain 4", 1.0), std::pair("Q 4", 0.0),
                                          std::pair("Harmonics 4", 1.0), std::pair("Type 4", engaged.type),
                                          std::pair("Harmonics semitones 4", engaged.semitones)})
            plugin.SetParameter(find(kBand + std::string(name)), value);
        const std::string moved =
            std::string_view(engaged.moved) == "Dry/wet" ? engaged.moved : kBand + std::string(engaged.moved);
        const int parameter = find(moved);
        const ChangeCost shortBlocks = MeasureChange(plugin, parameter, shortBlock, kSampleRate);
        const ChangeCost longBlocks = MeasureChange(plugin, parameter, kBlockLength, kSampleRate);
        const auto describe = [&](const ChangeCost& cost) {
            return std::string(engaged.moved) + " (" + GetRangePartName(cost.part) + ")";
        };
        std::printf("%-10s %-8s %-40s %8.1f %-40s %8.1f\n", plugin.GetName().c_str(), via,
                    (std::string(engaged.name) + ": " + describe(shortBlocks)).c_str(), shortBlocks.percent,
                    describe(longBlocks).c_str(), longBlocks.percent);
        std::fflush(stdout);
    }
}

void MeasureChanges(const YString& path)
{
    constexpr int kShortBlock = 32;
    host::PluginLibrary library(path);
    const std::map<std::string, int> indices = GetParameterIndices(*library.Create(host::Format::Vst3));
    const bool hasHarmonics = indices.contains("Equalizer band 4 - Harmonics 4");
    for (const auto& [format, via] : {std::pair(host::Format::Vst2, "VST 2.4"), std::pair(host::Format::Vst3, "VST 3")})
    {
        const std::unique_ptr<host::HostedPlugin> plugin = library.Create(format);
        plugin->Start(kSampleRate, kBlockLength);
        Render(*plugin, {}, kBlockLength);
        const std::vector<ChangeCost> shortBlocks = FindCostliestChanges(*plugin, kShortBlock, kSampleRate);
        const std::vector<ChangeCost> longBlocks = FindCostliestChanges(*plugin, kBlockLength, kSampleRate);
        const auto describe = [](const ChangeCost& cost) {
            return (cost.parameter.empty() ? "none" : cost.parameter) + " (" + GetRangePartName(cost.part) + ")";
        };
        std::printf("%-10s %-8s %-40s %8.1f %-40s %8.1f\n", plugin->GetName().c_str(), via,
                    describe(shortBlocks.front()).c_str(), shortBlocks.front().percent,
                    describe(longBlocks.front()).c_str(), longBlocks.front().percent);
        // Any other change that takes more than a quarter of the block, on a line of its own.
        for (const auto& [blockLength, costs] :
             {std::pair(kShortBlock, &shortBlocks), std::pair(kBlockLength, &longBlocks)})
        {
            for (const ChangeCost& cost : std::span(*costs).subspan(1))
            {
                if (cost.percent > kLargeShare)
                    std::printf("%-10s %-8s also at %d: %-40s %8.1f\n", plugin->GetName().c_str(), via, blockLength,
                                describe(cost).c_str(), cost.percent);
            }
        }
        std::fflush(stdout);
        if (hasHarmonics)
            MeasureHarmonicsBands(*plugin, via, indices, kShortBlock);
    }
}

void MeasureBlockLengths(const YString& path)
{
    constexpr int kLengths[] = {32, 512, 4096, 8192};
    constexpr int kRounds = 3;
    host::PluginLibrary library(path);
    const std::unique_ptr<host::HostedPlugin> plugin = library.Create(host::Format::Vst3);
    std::map<int, double> fastest; // frames a second of processor time
    for (int round = 0; round < kRounds; ++round)
    {
        for (const int length : kLengths)
        {
            plugin->Start(kSampleRate, length);
            Render(*plugin, {}, length);
            fastest[length] = std::max(fastest[length], MeasureSpeed(*plugin, length) * kSampleRate);
        }
    }
    std::printf("%-10s", plugin->GetName().c_str());
    for (const int length : kLengths)
        std::printf(" %10.2f", 1e9 / fastest[length]);
    // The longest block's cost against that of the host's usual block.
    std::printf(" %10.2f\n", fastest[kBlockLength] / fastest.rbegin()->second);
    std::fflush(stdout);
}

void Measure(const YString& path, bool openingOnly)
{
    constexpr int kInstanceCount = 8;
    host::PluginLibrary library(path);
    std::vector<std::unique_ptr<host::HostedPlugin>> plugins;
    std::chrono::duration<double, std::milli> slowest{};
    const double megabytesBefore = GetMegabytesInUse();
    for (int i = 0; i < kInstanceCount; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        plugins.push_back(library.Create(host::Format::Vst3));
        plugins.back()->Start(kSampleRate, kBlockLength);
        slowest = std::max<decltype(slowest)>(slowest, std::chrono::steady_clock::now() - start);
        Render(*plugins.back(), {}, kBlockLength);
    }
    const double megabytes = (GetMegabytesInUse() - megabytesBefore) / kInstanceCount;

    host::HostedPlugin& plugin = *plugins.front();
    SwitchOnBands(plugin);
    using namespace std::chrono_literals;
    const auto opened = std::chrono::steady_clock::now();
    host::EditorWindow window(plugin);
    const std::chrono::duration<double, std::milli> opening = std::chrono::steady_clock::now() - opened;
    if (openingOnly)
    {
        std::printf("%-10s %12.1f\n", plugin.GetName().c_str(), opening.count());
        return;
    }
    window.Run(300ms);
    constexpr int kShortBlock = 32;
    const double shortSpeed = MeasureSpeed(plugin, kShortBlock);
    const double speed = MeasureSpeed(plugin, kBlockLength);
    const EditorCost editor = MeasureEditor(plugin, window, opening.count());
    std::printf("%-10s %10.0f %10.0f %12.1f %10.1f %12.1f %10.2f %12.2f\n", plugin.GetName().c_str(), shortSpeed, speed,
                slowest.count(), megabytes, editor.openingMilliseconds, editor.idlePercent, editor.playingPercent);
}
} // namespace

int main(int count, char** arguments)
{
    // Every host has done this by the time it loads a plug-in. The first call in a process takes Wine 200 ms.
    CoInitialize(nullptr);
    // So has it shown a window of its own, which takes Wine over 10 ms for the first window of a process: the first
    // library would otherwise be charged for it.
    const HWND hostWindow = CreateWindowExW(0, L"STATIC", L"products_bench", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(hostWindow, SW_SHOW);
    UpdateWindow(hostWindow);

    if (count > 1 && std::string_view(arguments[1]) == "--changes")
    {
        std::printf("%-10s %-8s %-40s %8s %-40s %8s\n", "product", "via", "costliest change at 32", "(%)",
                    "costliest change at 512", "(%)");
        for (int i = 2; i < count; ++i)
            MeasureChanges(arguments[i]);
        return 0;
    }

    if (count > 1 && std::string_view(arguments[1]) == "--blocks")
    {
        std::printf("%-10s %10s %10s %10s %10s %10s\n", "product", "ns 32", "ns 512", "ns 4096", "ns 8192", "8192/512");
        for (int i = 2; i < count; ++i)
            MeasureBlockLengths(arguments[i]);
        return 0;
    }

    const bool openingOnly = count > 1 && std::string_view(arguments[1]) == "--opening";
    if (openingOnly)
        std::printf("%-10s %12s\n", "product", "editor (ms)");
    else
        std::printf("%-10s %10s %10s %12s %10s %12s %10s %12s\n", "product", "x real 32", "x real 512", "create (ms)",
                    "MB each", "editor (ms)", "idle (%)", "playing (%)");
    for (int i = openingOnly ? 2 : 1; i < count; ++i)
        Measure(arguments[i], openingOnly);
    DestroyWindow(hostWindow);
}
