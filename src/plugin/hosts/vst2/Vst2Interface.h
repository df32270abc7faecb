#pragma once

#include <cstddef>
#include <cstdint>

/// The binary interface between a VST 2.4 host and a plug-in on x86-64.
namespace Vst2
{
struct AEffect;

/// The plug-in's dispatcher and the host's callback have the same form.
using Dispatcher = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* pointer,
                                float option);
using HostCallback = Dispatcher;
using EntryPoint = AEffect* (*)(HostCallback host);

inline constexpr int32_t kEffectMagic = 0x56737450;
inline constexpr int32_t kVersion = 2400;

/// From the host to the plug-in. Any other number answers 0.
enum class Opcode : int32_t
{
    Open = 0,
    Close = 1, ///< deletes the plug-in
    SetProgram = 2,
    GetProgram = 3,
    SetProgramName = 4,
    GetProgramName = 5,
    GetParameterLabel = 6,
    GetParameterDisplay = 7,
    GetParameterName = 8,
    SetSampleRate = 10, ///< option
    SetBlockSize = 11,  ///< value
    MainsChanged = 12,  ///< value: 1 resumes, 0 suspends
    EditGetRect = 13,   ///< pointer: ERect**
    EditOpen = 14,      ///< pointer: the parent window
    EditClose = 15,
    EditIdle = 19,
    GetChunk = 23,      ///< pointer: void**; answers the size
    SetChunk = 24,      ///< pointer: the bytes; value: their number
    ProcessEvents = 25, ///< pointer: VstEvents*
    CanBeAutomated = 26,
    GetInputProperties = 33,
    GetOutputProperties = 34,
    GetCategory = 35,
    SetSpeakerArrangement = 42, ///< value: the input's VstSpeakerArrangement*; pointer: the output's
    GetEffectName = 45,
    GetVendorString = 47,
    GetProductString = 48,
    GetVendorVersion = 49,
    CanDo = 51, ///< pointer: text; answers a CanDoAnswer
    GetVstVersion = 58,
    EditKeyDown = 59, ///< index: character; value: virtual key; option: modifiers
    EditKeyUp = 60,
    GetSpeakerArrangement = 69, ///< as SetSpeakerArrangement, with pointers to pointers
    StartProcess = 71,
    StopProcess = 72,
};

/// From the plug-in to the host.
enum class HostOpcode : int32_t
{
    Automate = 0, ///< index, option
    Version = 1,
    WantMidi = 6,
    GetTime = 7,       ///< value: the wanted TimeFlags; answers a VstTimeInfo* or null
    ProcessEvents = 8, ///< pointer: VstEvents*
    IoChanged = 13,
    SizeWindow = 15, ///< index: width; value: height
    CanDo = 37,      ///< pointer: text; answers a CanDoAnswer
};

/// How either side answers whether it can do what a text names.
enum CanDoAnswer : intptr_t
{
    kCanDoNo = -1,
    kCanDoUnknown = 0,
    kCanDoYes = 1,
};

enum EffectFlags : int32_t
{
    kHasEditor = 1 << 0,
    kCanReplacing = 1 << 4,
    kProgramChunks = 1 << 5,
    kIsSynth = 1 << 8,
};

enum Category : int32_t
{
    kCategoryUnknown = 0,
    kCategorySynth = 2,
};

// The sizes of the host's text buffers, with the terminator.
inline constexpr size_t kEffectNameSize = 32;
inline constexpr size_t kVendorStringSize = 64;
inline constexpr size_t kProductStringSize = 64;

struct AEffect
{
    int32_t magic;
    Dispatcher dispatcher;
    void (*process)(AEffect* effect, float** inputs, float** outputs, int32_t frames);
    void (*setParameter)(AEffect* effect, int32_t index, float value);
    float (*getParameter)(AEffect* effect, int32_t index);
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    void* reserved[2];
    int32_t initialDelay;
    int32_t unused[2];
    float ioRatio;
    void* object; ///< the plug-in's
    void* user;   ///< the host's
    int32_t uniqueID;
    int32_t version;
    void (*processReplacing)(AEffect* effect, float** inputs, float** outputs, int32_t frames);
    void (*processDoubleReplacing)(AEffect* effect, double** inputs, double** outputs, int32_t frames);
    uint8_t zeros[56];
};

enum TimeFlags : int32_t
{
    kTransportChanged = 1 << 0,
    kTransportPlaying = 1 << 1,
    kTransportCycleActive = 1 << 2,
    kAutomationWriting = 1 << 6,
    kAutomationReading = 1 << 7,
    kPpqPosValid = 1 << 9,
    kTempoValid = 1 << 10,
    kBarsValid = 1 << 11,
    kCyclePosValid = 1 << 12,
    kTimeSigValid = 1 << 13,
};

/// Musical positions are in quarter notes.
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock;
    int32_t flags;
};

/// The type of a short MIDI message. Of an event of any other type, only that first field may be read.
inline constexpr int32_t kMidiType = 1;

struct VstMidiEvent
{
    int32_t type = kMidiType;
    int32_t byteSize = 32;
    int32_t deltaFrames;
    int32_t flags;
    int32_t noteLength;
    int32_t noteOffset;
    uint8_t midiData[4];
    int8_t detune;
    uint8_t noteOffVelocity;
    uint8_t reserved[2];
};

/// The head of a list of events; `numEvents` pointers follow it in memory. See YVstEventBlock.
struct VstEvents
{
    int32_t numEvents;
    void* reserved;
};

enum PinFlags : int32_t
{
    kPinIsActive = 1,
    kPinIsStereo = 2,
    kPinUseSpeaker = 4,
};

enum ArrangementType : int32_t
{
    kArrangementMono = 0,
    kArrangementStereo = 1,
    kArrangement80Music = 25,
};

struct VstPinProperties
{
    char label[64];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[8];
    uint8_t reserved[48];
};

/// The head only; a record for each speaker follows it in memory.
struct VstSpeakerArrangement
{
    int32_t type;
    int32_t numChannels;
};

struct ERect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
} // namespace Vst2
