/*
 * Carries out one command, from its options to the exit status. The library is loaded, a plug-in
 * is made from it and configured, the function for the command runs, and the state is saved last
 * if that is wanted. The functions that play sound first make the input and start the plug-in at
 * that input's sample rate. Failures travel as exceptions to RunCommandLine, so a failed command
 * skips the saving of the state.
 */
#include "host/program/Commands.h"

#include "core/math/Rounding.h"
#include "data/files/YFileReplacement.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/LivePlayback.h"
#include "host/program/Sound.h"
#include "plugin/hosts/vst3/NoteEvents.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace host
{
namespace
{
void LoadState(HostedPlugin& plugin, const YString& path)
{
    YStdFileStream file(path, YFileMode::Read);
    std::vector<uint8_t> state(TruncateToInt(file.GetSize()));
    // Cut to the bytes that were really read, so that the plug-in is not given unread zeros at the
    // end.
    state.resize(file.Read(state.data(), static_cast<int32_t>(state.size())));
    if (!plugin.SetState(state))
        throw std::runtime_error("The plug-in cannot read the state in \"" + path.ToUtf8() + "\".");
}

void SaveState(HostedPlugin& plugin, const YString& path)
{
    const std::vector<uint8_t> state = plugin.GetState();
    YFileReplacement file(path);
    file.Write(state.data(), static_cast<int32_t>(state.size()));
    file.Commit();
}

void Configure(HostedPlugin& plugin, const Options& options)
{
    plugin.transport.tempo = options.tempo;
    // Loaded before the settings are applied, so that a --set value replaces the one from the
    // state.
    if (!options.state.IsEmpty())
        LoadState(plugin, options.state);

    for (const auto& [parameter, value] : options.settings)
    {
        // A name of digits alone counts as an index: "12" is parameter 12, while "Band 12" is
        // looked up by name. ParseNumber rejects an index past the last parameter.
        const bool isIndex = parameter.find_first_not_of("0123456789") == std::string::npos;
        const int index = isIndex ? static_cast<int>(ParseNumber(parameter, 0, plugin.GetParameterCount() - 1))
                                  : plugin.FindParameter(parameter);
        plugin.SetParameter(index, value);
    }
}

std::vector<MidiMessage> MakeMessages(std::span<const Options::Note> notes, double sampleRate)
{
    std::vector<MidiMessage> messages;
    for (const Options::Note& note : notes)
    {
        const auto key = static_cast<uint8_t>(note.key);
        const auto velocity = static_cast<uint8_t>(note.velocity);
        // At 44100 Hz, a note that starts at 0.5 s and lasts 0.25 s turns on at sample 22050 and
        // off at 33075.
        messages.push_back({RoundHalfUpToInt(note.start * sampleRate), {Vst3::kNoteOnStatus, key, velocity}});
        messages.push_back({RoundHalfUpToInt((note.start + note.length) * sampleRate), {Vst3::kNoteOffStatus, key, 0}});
    }
    return messages;
}

void List(HostedPlugin& plugin)
{
    std::printf("%s: %d inputs, %d outputs, %s, latency %d samples\n", plugin.GetName().c_str(), plugin.GetInputCount(),
                plugin.GetOutputCount(), plugin.AcceptsMidi() ? "MIDI input" : "no MIDI input", plugin.GetLatency());
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
    {
        std::printf("%4d  %-48s  %.6f  %s\n", index, plugin.GetParameterName(index).c_str(), plugin.GetParameter(index),
                    plugin.GetParameterText(index).c_str());
    }
}

void Play(HostedPlugin& plugin, const Options& options)
{
    if (plugin.GetOutputCount() < 1)
        throw std::runtime_error("The plug-in has no output.");

    const Sound input = MakeInput(options);
    const std::vector<MidiMessage> midi = MakeMessages(options.notes, input.sampleRate);
    plugin.Start(input.sampleRate, options.blockSize);

    // Only Render is timed, not the making of the input or the writing of the file. If 2 s of
    // sound take 0.01 s, the speed is 200 times real time.
    const auto start = std::chrono::steady_clock::now();
    const Sound output{Render(plugin, input.channels, input.GetLength(), midi), input.sampleRate};
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;

    const double seconds = input.GetLength() / input.sampleRate;
    if (options.command == Command::Time)
    {
        std::printf("%s: %.3f s of sound in %.4f s, %.1f times real time\n", plugin.GetName().c_str(), seconds,
                    taken.count(), seconds / taken.count());
        return;
    }
    WriteWav(output, options.output);
    std::printf("%s: wrote %.3f s to %s\n", plugin.GetName().c_str(), seconds, options.output.ToUtf8().c_str());
}

/// The sound plays over and over while the editor shows, as in a host whose transport loops.
void ShowEditor(HostedPlugin& plugin, const Options& options, const PlaybackClock& clock)
{
    constexpr std::chrono::hours kUntilClosed{24 * 365};
    const Sound input = MakeInput(options);
    plugin.Start(input.sampleRate, options.blockSize);
    EditorWindow window(plugin);
    LivePlayback playback(plugin, input.channels, clock);
    // For a test signal or a file, --seconds thus sets both the length of the sound and the time
    // that the editor shows; 1.5 becomes 1500 ms.
    window.Run(options.seconds ? std::chrono::milliseconds(RoundHalfUpToInt(*options.seconds * 1000)) : kUntilClosed);
    playback.Stop();
}

void SaveScreenshot(HostedPlugin& plugin, const Options& options)
{
    constexpr std::chrono::milliseconds kSettlingTime{200};
    const Sound input = MakeInput(options);
    plugin.Start(input.sampleRate, options.blockSize);
    // Moved before the window opens, so that the pointer is less likely to rest on a control that
    // draws itself differently under it.
    EditorWindow::MovePointerToCorner();
    EditorWindow window(plugin);
    LivePlayback playback(plugin, input.channels);
    const auto length = std::chrono::milliseconds(RoundHalfUpToInt(input.GetLength() / input.sampleRate * 1000));
    // Even a sound of 0 s gives the editor 200 ms to draw itself. The result does not matter,
    // since a closed window still exists for Capture.
    window.Run(std::max(length, kSettlingTime));
    // The picture shows the meters while the sound still plays.
    const YBitmap picture = window.Capture();
    playback.Stop();

    YFileReplacement file(options.output);
    picture.WritePNG(file);
    file.Commit();
    std::printf("%s: wrote %s\n", plugin.GetName().c_str(), options.output.ToUtf8().c_str());
}

void Run(const Options& options, const PlaybackClock& clock)
{
    if (options.command == Command::Help)
    {
        std::fputs(kUsage, stdout);
        return;
    }

    // Declared before the plug-in and so destroyed after it, as the plug-in's code lives in the
    // library.
    PluginLibrary library(options.library);
    const std::unique_ptr<HostedPlugin> plugin = library.Create(options.format);
    Configure(*plugin, options);
    if (options.command == Command::List)
        List(*plugin);
    else if (options.command == Command::Editor)
        ShowEditor(*plugin, options, clock);
    else if (options.command == Command::Screenshot)
        SaveScreenshot(*plugin, options);
    else
        Play(*plugin, options);

    // Comes after the command, so that changes made in the editor are saved too.
    if (!options.savedState.IsEmpty())
        SaveState(*plugin, options.savedState);
}
} // namespace

int RunCommandLine(std::span<const std::string> arguments, const PlaybackClock& clock) noexcept
{
    // ParseOptions runs inside this block, so that bad arguments also end in a message and
    // EXIT_FAILURE. As the function is noexcept, an exception not derived from std::exception
    // would end the program.
    try
    {
        Run(ParseOptions(arguments), clock);
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "host: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
} // namespace host
