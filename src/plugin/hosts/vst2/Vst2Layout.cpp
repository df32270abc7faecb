// Hosts are compiled apart from us, so no test that shares these declarations could notice a field that has moved.

#include "plugin/hosts/vst2/Vst2Interface.h"

#include <cstddef>

namespace Vst2
{
// The last function pointer ends at 136, and the 56 bytes of zeros bring the total to 192.
static_assert(sizeof(AEffect) == 192);
// Four bytes of padding follow the 4-byte magic, because a pointer needs a multiple of 8.
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, process) == 16);
static_assert(offsetof(AEffect, setParameter) == 24);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, numParams) == 44);
static_assert(offsetof(AEffect, numInputs) == 48);
static_assert(offsetof(AEffect, numOutputs) == 52);
static_assert(offsetof(AEffect, flags) == 56);
// The flags end at 60, the two reserved pointers start at the next multiple of 8, 64, and end at
// 80.
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);

// Eight doubles fill the first 64 bytes and six 32-bit integers the other 24, with no padding.
static_assert(sizeof(VstTimeInfo) == 88);
static_assert(offsetof(VstTimeInfo, sampleRate) == 8);
static_assert(offsetof(VstTimeInfo, ppqPos) == 24);
static_assert(offsetof(VstTimeInfo, tempo) == 32);
static_assert(offsetof(VstTimeInfo, barStartPos) == 40);
static_assert(offsetof(VstTimeInfo, cycleStartPos) == 48);
static_assert(offsetof(VstTimeInfo, cycleEndPos) == 56);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, timeSigDenominator) == 68);
static_assert(offsetof(VstTimeInfo, flags) == 84);

// The count, 4 bytes of padding and a pointer make 16, which is where the list of event pointers
// begins.
static_assert(sizeof(VstEvents) == 16);

// Must agree with the default of byteSize, which tells the host the same 32.
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, byteSize) == 4);
static_assert(offsetof(VstMidiEvent, deltaFrames) == 8);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstMidiEvent, detune) == 28);
static_assert(offsetof(VstMidiEvent, noteOffVelocity) == 29);

// 64 + 4 + 4 + 8 + 48 bytes, without padding.
static_assert(sizeof(VstPinProperties) == 128);
static_assert(offsetof(VstPinProperties, flags) == 64);
static_assert(offsetof(VstPinProperties, arrangementType) == 68);
static_assert(offsetof(VstPinProperties, shortLabel) == 72);

static_assert(sizeof(VstSpeakerArrangement) == 8);
static_assert(offsetof(VstSpeakerArrangement, numChannels) == 4);

// Swapping two sides would leave the size at 8, so only the offsets below can catch it.
static_assert(sizeof(ERect) == 8);
static_assert(offsetof(ERect, left) == 2);
static_assert(offsetof(ERect, bottom) == 4);
static_assert(offsetof(ERect, right) == 6);
} // namespace Vst2
