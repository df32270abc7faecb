/*
 * Gives the shell's tests a fixture with an oscillator ready to play, the MIDI status bytes to
 * send it and a compact text form of XML items, by which saved settings can be compared.
 */
#pragma once

#include "data/streams/YMemoryStream.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/SoundMeasurement.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

/// A test of the whole oscillator, the product that has every part of the adapter.
class ProductTest : public testing::Test
{
protected:
    static constexpr double kRate = ProductRig::kSampleRate;
    static constexpr int kNoteOff = 0x80;
    static constexpr int kNoteOn = 0x90;
    static constexpr int kControlChange = 0xB0;
    static constexpr int kProgramChange = 0xC0;
    static constexpr int kChannelPressure = 0xD0;
    static constexpr int kPitchBend = 0xE0;

    static std::string ToText(const YXMLItem& item)
    {
        YMemoryStream stream;
        item.Save(stream, YXMLLayout::Compact);
        return std::string(stream.GetChars());
    }

    // Declared before the rig, so it is constructed first and destroyed last.
    TestModule module;
    ProductRig rig{kBrindossTraits};
};
