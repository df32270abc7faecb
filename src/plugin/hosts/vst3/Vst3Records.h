/*
 * Declares the records, flags and numbers that pass between a VST 3 host and the plug-in. Both
 * sides read the same memory, so the order, width and array length of the fields belong to the
 * binary interface and cannot change on one side alone. Descriptions such as ParameterInfo and
 * BusInfo are filled in for the host, while ProcessSetup and ProcessData come from it, the latter
 * once for each block.
 */
#pragma once

#include "plugin/hosts/vst3/Vst3Base.h"

namespace Vst3
{
struct IEventList;
struct IParameterChanges;

// The factory

inline constexpr int32_t kFactoryIsUnicode = 16;
inline constexpr int32_t kManyInstances = 0x7FFFFFFF;
inline constexpr const char* kAudioModuleCategory = "Audio Module Class";

struct PFactoryInfo
{
    char vendor[64];
    char url[256];
    char email[128];
    int32_t flags;
};

struct PClassInfo
{
    Uid cid;
    int32_t cardinality;
    char category[32];
    char name[64];
};

// Only the texts typed Character differ between the two forms; category and subCategories stay
// char in both.
template <typename Character>
struct PClassInfoT
{
    Uid cid;
    int32_t cardinality;
    char category[32];
    Character name[64];
    uint32_t classFlags;
    char subCategories[128];
    Character vendor[64];
    Character version[64];
    Character sdkVersion[64];
};
using PClassInfo2 = PClassInfoT<char>;
using PClassInfoW = PClassInfoT<char16_t>;

// Buses

enum MediaType : int32_t
{
    kAudio = 0,
    kEvent = 1,
};

enum BusDirection : int32_t
{
    kInput = 0,
    kOutput = 1,
};

enum BusType : int32_t
{
    kMain = 0,
    kAuxiliary = 1,
};

inline constexpr uint32_t kDefaultActive = 1;

/// One bit for each speaker.
using SpeakerArrangement = uint64_t;
inline constexpr SpeakerArrangement kMono = 1 << 19;
inline constexpr SpeakerArrangement kStereo = 0x3;
// The number of set bits is the number of speakers: 0x3 has two, and 0x737 has 3 + 2 + 3 = 8.
inline constexpr SpeakerArrangement k80Music = 0x737;

struct BusInfo
{
    MediaType mediaType;
    BusDirection direction;
    int32_t channelCount;
    String128 name;
    BusType busType;
    uint32_t flags;
};

struct RoutingInfo
{
    MediaType mediaType;
    int32_t busIndex;
    int32_t channel;
};

// Parameters

enum ParameterFlags : int32_t
{
    kCanAutomate = 1,
    kIsBypass = 0x10000,
};

enum RestartFlags : int32_t
{
    kParameterValuesChanged = 4,
    kLatencyChanged = 8,
};

/// Two kinds of MIDI message count as controllers, after the 128 real ones.
enum ControllerNumber : int16_t
{
    kAftertouch = 128,
    kPitchBend = 129,
    // One past the last number, 129. The adapter also adds it to kFirstControllerId to find the
    // end of its controller ids, 10130.
    kControllerCount = 130,
};

struct ParameterInfo
{
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    int32_t stepCount; ///< 0 for a continuous parameter
    double defaultNormalizedValue;
    int32_t unitId;
    int32_t flags;
};

// Processing

enum SampleSize : int32_t
{
    kSample32 = 0,
    kSample64 = 1,
};

// The greatest value of the type, which getTailSamples() gives for a negative tail.
inline constexpr uint32_t kInfiniteTail = 0xFFFFFFFF;

struct ProcessSetup
{
    int32_t processMode; ///< 0 real time, 1 prefetch, 2 offline
    SampleSize symbolicSampleSize;
    int32_t maxSamplesPerBlock;
    double sampleRate;
};

struct AudioBusBuffers
{
    int32_t numChannels;
    uint64_t silenceFlags;
    float** channelBuffers32;
};

// The bits ending in Valid tell which fields of ProcessContext may be read: with a state of 0x402
// the transport plays and the tempo counts, but projectTimeMusic does not.
enum ContextState : uint32_t
{
    kPlaying = 1 << 1,
    kCycleActive = 1 << 2,
    kProjectTimeMusicValid = 1 << 9,
    kTempoValid = 1 << 10,
    kBarPositionValid = 1 << 11,
    kCycleValid = 1 << 12,
    kTimeSigValid = 1 << 13,
};

/// Musical positions are in quarter notes.
struct ProcessContext
{
    uint32_t state;
    double sampleRate;
    int64_t projectTimeSamples;
    int64_t systemTime;
    int64_t continuousTimeSamples;
    double projectTimeMusic;
    double barPositionMusic;
    double cycleStartMusic;
    double cycleEndMusic;
    double tempo;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    uint8_t chord[4];
    int32_t smpteOffset;
    uint32_t frameRate[2];
    int32_t samplesToNextClock;
};

/// Every pointer may be null.
struct ProcessData
{
    int32_t processMode;
    SampleSize symbolicSampleSize;
    int32_t numSamples;
    int32_t numInputs; ///< buses
    int32_t numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

// Events

enum EventType : uint16_t
{
    kNoteOnEvent = 0,
    kNoteOffEvent = 1,
    kDataEvent = 2,
};

inline constexpr int32_t kNoNoteId = -1;

struct NoteOnEvent
{
    int16_t channel;
    int16_t pitch;
    float tuning;
    float velocity; ///< 0..1
    int32_t length;
    int32_t noteId;
};

struct NoteOffEvent
{
    int16_t channel;
    int16_t pitch;
    float velocity;
    int32_t noteId;
    float tuning;
};

// The bytes are lent, not held in the record, so whoever needs them later has to copy them, as
// ReadEvent() does.
struct DataEvent
{
    uint32_t size;
    uint32_t type;
    const uint8_t* bytes;
};

struct Event
{
    int32_t busIndex;
    int32_t sampleOffset;
    double ppqPosition;
    uint16_t flags;
    // Tells which member of the union is in use, and so has to be read before any of them.
    EventType type;
    union
    {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        DataEvent data;
    };
};

// The editor

struct ViewRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
} // namespace Vst3
