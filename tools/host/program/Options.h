#pragma once

#include "host/hosting/PluginLibrary.h"

#include <optional>

namespace host
{
extern const char* const kUsage;

enum class Command
{
    Help,
    List,
    Render,
    Time,
    Editor,
    Screenshot,
};

/// The command line; kUsage explains it.
struct Options
{
    struct Setting
    {
        std::string parameter; ///< a name or an index
        double value;
    };

    struct Note
    {
        int key;
        int velocity;
        double start; ///< seconds
        double length;
    };

    Command command = Command::Help;
    YString library;
    Format format = Format::Vst2;
    YString input;
    YString output;
    std::string signal = "silence";
    YString state;
    YString savedState;
    std::optional<double> seconds;
    double sampleRate = 44100.0;
    int blockSize = 512;
    double tempo = 120.0;
    std::vector<Setting> settings;
    std::vector<Note> notes;
};

/// Takes the UTF-8 arguments after the program's name. Throws std::runtime_error for one that makes no sense.
Options ParseOptions(std::span<const std::string> arguments);

/// Throws std::runtime_error unless the whole text is a number in the range.
double ParseNumber(std::string_view text, int minimum, int maximum);
} // namespace host
