/*
 * Checks that the notepad effect keeps its note through saving and loading and leaves audio
 * untouched.
 */
#include "products/notepad/HobrinthAudioEffectPlugin.h"

#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <gtest/gtest.h>

namespace
{
TEST(Notepad, KeepsItsTextExactlyAlsoThroughAStateWithoutOne)
{
    // Markup characters, line breaks and outer spaces would expose faulty escaping or trimming.
    const YString note = u"  Take 2: <\"keep\"> & \u017Eluv\n\n\tsecond  line ";
    YXMLItem state("settings");
    state.SetAttribute("Text", note);
    YMemoryStream bytes;
    state.SaveCompressed(bytes);
    bytes.Seek(0);
    state.Load(bytes);

    HobrinthAudioEffectPlugin notepad;
    notepad.Load(state);
    // Without a Text attribute, loading must leave the note alone.
    YXMLItem other;
    notepad.Load(other);
    notepad.Store(other);
    EXPECT_EQ(other.GetAttribute("Text"), note);
}
TEST(Notepad, PassesItsInputBitForBit)
{
    EffectRig<HobrinthAudioEffectPlugin> rig;
    rig.Prepare();
    const sound::Signal input = sound::Noise(1000);
    // 1000 = 27 x 37 + 1, so the last block is a single frame.
    EXPECT_EQ(rig.Process(input, 37), (EffectDriver::Channels{input, input}));
}
} // namespace
