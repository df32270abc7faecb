/*
 * Drives the oscillator's editor and its effect together and checks that both hold the same note,
 * whichever side changes it. A click goes from the piano to the effect and on to the host as a
 * state edit, while MIDI and loaded states travel the other way. With the editor open, the tests
 * render a short block after a MIDI message and then wait before they read the piano.
 */
#include "products/oscillator/BrindossEditor.h"

#include "core/events/YEventTarget.h"
#include "gui/controls/piano/YPiano.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/effect/EffectProtocol.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

namespace
{
constexpr int kA4 = 69;
constexpr int kMiddleC = 60;

class OscillatorPiano : public ProductEditorRig<GalleryTest>
{
protected:
    OscillatorPiano() : ProductEditorRig(kBrindossTraits)
    {
        OpenEditor();
        // Connected after the editor opens, so edits reported during the opening are not counted.
        rig->GetEffectHost().On(YHostRequest::StateEdited).Connect(&listener, [this] { ++stateEdits; });
    }

    YPiano& Piano() const { return Find<YPiano>(Editor(), "piano"); }

    /// Presses the middle of a key's lowest row, below the black keys, once the piano is scrolled into view: on a
    /// screen too low for the editor, it lies at the bottom of the scrolling parameters.
    void ClickKey(int note)
    {
        YPiano& piano = Piano();
        ASSERT_TRUE(ScrollIntoView(piano, Find<YWorkAreaScroller>(Editor(), "PluginParametersView")));
        for (int y = piano.size.height - 1; y >= 0; --y)
        {
            int first = -1;
            int last = -1;
            for (int x = 0; x < piano.size.width; ++x)
            {
                if (piano.KeyAt({x, y}) != note)
                    continue;
                first = first < 0 ? x : first;
                last = x;
            }
            // The first row that shows the key ends the search; columns 40 to 51, for example,
            // give a click at x = 45.
            if (first >= 0)
                return Click(piano, YPoint{(first + last) / 2, y});
        }
        FAIL() << "no key " << note << " in view";
    }

    // Each call renders half a second, which also moves the effect on by that time.
    double Pitch() { return sound::DominantFrequency(rig.Render(0.5), ProductRig::kSampleRate); }

    YEventTarget listener;
    int stateEdits = 0;
};
INSTANTIATE_GALLERY(OscillatorPiano);

TEST_P(OscillatorPiano, AKeyPicksTheNoteAndTellsTheHost)
{
    EXPECT_EQ(Piano().GetNote(), 72) << "C5 sounds at first";
    ClickKey(kA4);
    EXPECT_EQ(Piano().GetNote(), kA4);
    EXPECT_EQ(stateEdits, 1);
    EXPECT_NEAR(Pitch(), 440.0, 0.1) << "with every offset at 0 and \"Frequency\" disabled";
    // The fallback of 0 differs from the expected note, so a missing attribute fails here.
    EXPECT_EQ(rig.Save().GetAttributeInt("NoteIndex", 0), kA4);

    // The chosen key again changes nothing.
    ClickKey(kA4);
    EXPECT_EQ(stateEdits, 1);
    SavePage("editor-Brindoss", Editor());
}

TEST_P(OscillatorPiano, ANoteOnMovesTheSelection)
{
    rig.SendMIDI(0x90, kMiddleC, 100);
    rig.Render(0.01);
    Wait(100);
    EXPECT_EQ(Piano().GetNote(), kMiddleC);
    // Nine semitones below A4: 440 x 2^(-9/12) = 261.63 Hz.
    EXPECT_NEAR(Pitch(), 261.63, 0.1);
    EXPECT_EQ(stateEdits, 0) << "the host sent the note itself";

    // The release leaves the note where it is.
    rig.SendMIDI(0x80, kMiddleC, 0);
    rig.Render(0.01);
    Wait(100);
    EXPECT_EQ(Piano().GetNote(), kMiddleC);
}

TEST_P(OscillatorPiano, ALoadedStateMovesTheSelection)
{
    rig.Load("<settings NoteIndex='57'/>");
    Wait(100);
    EXPECT_EQ(Piano().GetNote(), 57);
}

TEST_P(OscillatorPiano, ReopeningTheEditorShowsTheNoteThatPlaysAndFollowsMIDIAgain)
{
    rig->DestroyEditor();
    rig.SendMIDI(0x90, kA4, 100);
    rig.Render(0.01);
    EXPECT_NEAR(Pitch(), 440.0, 0.1) << "with no editor open";

    OpenEditor();
    // Read without a wait: the new piano must show at once the note that came in while no editor
    // existed, so it has to take it from the effect.
    EXPECT_EQ(Piano().GetNote(), kA4);
    rig.SendMIDI(0x90, kMiddleC, 100);
    rig.Render(0.01);
    Wait(100);
    EXPECT_EQ(Piano().GetNote(), kMiddleC);
}
} // namespace
