#pragma once

#include "plugin/core/YEditorSize.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

/// A minimal host, for the command-line tool and the tests. It reports failures as std::runtime_error.
namespace host
{
struct MidiMessage
{
    int frame = 0;
    std::array<uint8_t, 3> bytes{};

    bool operator==(const MidiMessage&) const = default;
};

/// In 4/4 time.
struct Transport
{
    double tempo = 120.0;
    double position = 0.0; ///< quarter notes
    bool playing = true;

    double GetBarStart() const;
};

/// What a plug-in has told its host.
struct Notifications
{
    struct Edit
    {
        int parameter;
        double value;

        bool operator==(const Edit&) const = default;
    };

    std::vector<Edit> edits;
    std::vector<MidiMessage> midi;
    int latencyChanges = 0;
};

/// One plug-in instance, whichever interface it was loaded through. Parameters are those of the plug-in itself,
/// without any that only an interface adds, and their values are 0..1. Texts are UTF-8.
class HostedPlugin
{
public:
    Transport transport; ///< moves on with every block while it plays
    Notifications notifications;

    HostedPlugin() = default;
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;
    virtual ~HostedPlugin() = default;

    virtual std::string GetName() = 0;

    /// The channels of all buses, side chain included.
    virtual int GetInputCount() = 0;
    virtual int GetOutputCount() = 0;
    virtual int GetLatency() = 0;
    virtual bool AcceptsMidi() = 0;

    virtual int GetParameterCount() = 0;
    virtual std::string GetParameterName(int index) = 0;
    virtual std::string GetParameterText(int index) = 0;
    virtual double GetParameter(int index) = 0;

    /// Reaches the plug-in at once.
    virtual void SetParameter(int index, double value) = 0;

    /// The first parameter of that name; throws if there is none.
    int FindParameter(const std::string& name);

    virtual std::vector<uint8_t> GetState() = 0;

    /// Returns whether the plug-in accepted it.
    [[nodiscard]] virtual bool SetState(std::span<const uint8_t> state) = 0;

    /// Prepares for blocks of up to `blockSize` frames, stopping first if need be.
    void Start(double sampleRate, int blockSize = 512);
    void Stop();

    /// As given to Start().
    double GetSampleRate() const noexcept { return sampleRate_; }
    int GetBlockSize() const noexcept { return blockSize_; }

    /// Takes a pointer for every channel, and messages whose frames count from the start of the block.
    void Process(float** inputs, float** outputs, int frames, std::span<const MidiMessage> midi = {});

    // The editor; see EditorWindow

    /// Throws if there is no editor.
    virtual YEditorSize GetEditorSize() = 0;
    [[nodiscard]] virtual bool OpenEditor(void* parentWindow) = 0;
    virtual void CloseEditor() = 0;

    /// Each of these two exists in only one of the interfaces.
    virtual void IdleEditor() {}
    virtual void ResizeEditor(YEditorSize /*size*/) {}

    /// Passes on a key that the host's window received, pressed or released: a character, or with 0 a virtual key,
    /// numbered as both standards number them. Returns whether the editor used it.
    virtual bool SendKey(char16_t character, int16_t virtualKey, bool down) = 0;

    /// Grants the editor's wish for another size. Without it the host refuses.
    std::function<void(YEditorSize)> onEditorResize;

private:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void ProcessBlock(float** inputs, float** outputs, int frames, std::span<const MidiMessage> midi) = 0;

    double sampleRate_ = 44100.0;
    int blockSize_ = 512;
    bool started_ = false;
};

/// Each channel's samples.
using Channels = std::vector<std::vector<float>>;

/// Plays `frames` frames through a started plug-in. Input that is missing, at the end or on whole channels, is silence.
/// The messages' frames count from the start.
Channels Render(HostedPlugin& plugin, const Channels& input, int frames, std::span<const MidiMessage> midi = {});
} // namespace host
