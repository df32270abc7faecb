/*
 * Turns the words of a command line into an Options value, or throws an exception whose message
 * points to --help. ParseOptions takes the command and the library from the first two words and
 * reads the rest as pairs of a name and a value, which ParseOption stores one by one. Numbers,
 * also those inside settings and notes, go through ParseNumber, which checks their range.
 */
#include "host/program/Options.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace host
{
// The defaults named here are plain text; the values themselves are set in Options and Sound.cpp,
// and both places must be changed together.
const char* const kUsage = R"(Usage: host COMMAND LIBRARY [OPTION...]

LIBRARY is a VST 2.4 library, or a VST 3 library or bundle folder.

Commands
  list                 show the channels, the latency and the parameters
  render               play a sound through the plug-in into a WAV file
  time                 measure how fast the plug-in processes
  editor               show the editor until its window is closed, or for --seconds, while the sound plays
                       over and over
  screenshot           play the sound while the editor shows, and save a picture of it as a PNG file

Options
  --format vst2|vst3   the interface; by default vst3 for a *.vst3 file or folder, else vst2
  --state FILE         load this state first
  --set NAME=VALUE     set a parameter, by name or index, to 0..1; may be repeated
  --save-state FILE    store the state at the end
  --input FILE         the sound to play, at its own sample rate (WAV, AIFF, FLAC, MP3)
  --signal SIGNAL      or a test signal: silence (the default), impulse, noise, pink, sine:HZ, or several
                       separated by commas, one after another
  --note KEY:VELOCITY:START:LENGTH
                       play a MIDI note, with times in seconds; may be repeated
  --output FILE        where render writes its 32-bit float WAV file, or screenshot its picture
  --seconds N          the length; by default that of the input file, else 2
  --rate HZ            the sample rate of a test signal (44100)
  --block FRAMES       the block size (512)
  --tempo BPM          the tempo of the running transport (120)
  --help               show this text
)";

namespace
{
// At the highest --rate, 384000 Hz, a sound of this length has 1,382,400,000 frames, which still
// fits an int.
constexpr int kMaxSeconds = 3600;

[[noreturn]] void Reject(const std::string& reason)
{
    throw std::runtime_error(reason + " Try --help.");
}

Command ParseCommand(const std::string& name)
{
    if (name == "list")
        return Command::List;
    if (name == "render")
        return Command::Render;
    if (name == "time")
        return Command::Time;
    if (name == "editor")
        return Command::Editor;
    if (name == "screenshot")
        return Command::Screenshot;
    Reject("Unknown command \"" + name + "\".");
}

Format ParseFormat(const std::string& name)
{
    if (name != "vst2" && name != "vst3")
        Reject("Unknown format \"" + name + "\".");
    return name == "vst2" ? Format::Vst2 : Format::Vst3;
}

Options::Setting ParseSetting(const std::string& text)
{
    // The last equals sign divides, so a parameter's name may contain one: "A=B=0.5" sets "A=B" to
    // 0.5.
    const size_t equals = text.rfind('=');
    if (equals == std::string::npos)
        Reject("--set needs NAME=VALUE.");
    return {text.substr(0, equals), ParseNumber(text.substr(equals + 1), 0, 1)};
}

Options::Note ParseNote(std::string_view text)
{
    if (std::ranges::count(text, ':') != 3)
        Reject("--note needs KEY:VELOCITY:START:LENGTH.");

    // Each call takes one field off the front of `text`: "60:100:0:0.5" gives 60 and leaves
    // "100:0:0.5". No colon follows the last field, so the length removed is capped at what is
    // left.
    const auto next = [&text](int minimum, int maximum) {
        const std::string_view field = text.substr(0, text.find(':'));
        text.remove_prefix(std::min(field.size() + 1, text.size()));
        return ParseNumber(field, minimum, maximum);
    };
    // Braces evaluate their elements from left to right, which the calls to `next` rely on.
    // Velocity starts at 1 because MIDI reads a note-on with velocity 0 as a note-off. Fractions
    // of a key or a velocity are cut off.
    return {static_cast<int>(next(0, 127)), static_cast<int>(next(1, 127)), next(0, kMaxSeconds), next(0, kMaxSeconds)};
}

// A repeated option replaces its earlier value, except --set and --note, which add to their lists.
void ParseOption(Options& options, const std::string& name, const std::string& value)
{
    if (name == "--format")
        options.format = ParseFormat(value);
    else if (name == "--state")
        options.state = YString::FromUtf8(value);
    else if (name == "--set")
        options.settings.push_back(ParseSetting(value));
    else if (name == "--save-state")
        options.savedState = YString::FromUtf8(value);
    else if (name == "--input")
        options.input = YString::FromUtf8(value);
    else if (name == "--signal")
        options.signal = value;
    else if (name == "--note")
        options.notes.push_back(ParseNote(value));
    else if (name == "--output")
        options.output = YString::FromUtf8(value);
    else if (name == "--seconds")
        options.seconds = ParseNumber(value, 0, kMaxSeconds);
    else if (name == "--rate")
        options.sampleRate = ParseNumber(value, 1000, 384000);
    else if (name == "--block")
        options.blockSize = static_cast<int>(ParseNumber(value, 1, 1 << 20));
    else if (name == "--tempo")
        options.tempo = ParseNumber(value, 1, 1000);
    else
        Reject("Unknown option \"" + name + "\".");
}
} // namespace

double ParseNumber(std::string_view text, int minimum, int maximum)
{
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "0.5x" fails. The range test is negated as a whole
    // because from_chars also reads "nan", for which both comparisons are false. With a maximum
    // below the minimum, as for an index when there are no parameters, nothing passes.
    if (error != std::errc() || end != text.data() + text.size() || !(number >= minimum && number <= maximum))
        Reject("\"" + std::string(text) + "\" is not a number from " + std::to_string(minimum) + " to " +
               std::to_string(maximum) + ".");
    return number;
}

Options ParseOptions(std::span<const std::string> arguments)
{
    Options options;
    // Found anywhere, even in place of a value, --help wins: the untouched options have the
    // command Help.
    if (std::ranges::find(arguments, "--help") != arguments.end())
        return options;
    if (arguments.size() < 2)
        Reject("A command and a library are needed.");

    options.command = ParseCommand(arguments[0]);
    options.library = YString::FromUtf8(arguments[1]);
    // Set before the options are read, so that --format can override it.
    options.format = GetDefaultFormat(options.library);
    for (size_t index = 2; index < arguments.size(); index += 2)
    {
        if (index + 1 == arguments.size())
            Reject("\"" + arguments[index] + "\" needs a value.");
        ParseOption(options, arguments[index], arguments[index + 1]);
    }

    // Checked last, since --output may stand anywhere among the options.
    if ((options.command == Command::Render || options.command == Command::Screenshot) && options.output.IsEmpty())
        Reject(arguments[0] + " needs --output.");
    return options;
}
} // namespace host
