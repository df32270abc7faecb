#include "products/tuner/PelgrandEditor.h"
#include "gui/controls/labels/YStatic.h"
#include "plugin/core/editor/YEditor.h"
#include "products/tuner/PelgrandTraits.h"
#include "products/tuner/TunerNote.h"
#include "support/TestSignals.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <cmath>

namespace
{
/// A frequency `cents` away from the note that is `semitones` from the middle A of `base`.
double Tone(int semitones, double cents, double base = 440.0)
{
    return base * std::pow(2.0, (semitones + cents / 100.0) / 12.0);
}

TEST(TunerNote, NamesTheNearestNoteAndItsDeviation)
{
    struct Case
    {
        double frequency;
        double base;
        int number;
        const char* name;
        int cents;
    };
    const Case cases[] = {
        {440.0, 440.0, 57, "A", 0},
        {440.0, 442.0, 57, "A", -8},   // -7.85 cents
        {452.89, 440.0, 57, "A", 50},  // just below the quarter tone, 452.893 Hz
        {452.9, 440.0, 58, "A#", -50}, // just above it
        {261.6256, 440.0, 48, "C", 0}, // the middle C
        {Tone(-12 * 3 + 3, -30.0), 440.0, 24, "C", -30},
        {Tone(14, 12.0, 400.0), 400.0, 71, "B", 12},
        {1975.533, 440.0, 83, "B", 0},
        {50.0, 480.0, 18, "F#", -16}, // the lowest detection at the highest base
    };
    for (const Case& expected : cases)
    {
        const TunerNote note = TunerNote::Find(expected.frequency, expected.base);
        EXPECT_EQ(note.number, expected.number) << expected.frequency;
        EXPECT_EQ(note.name, expected.name) << expected.frequency;
        EXPECT_EQ(note.cents, expected.cents) << expected.frequency;
    }
}

TEST(TunerNote, TheHistoryKeepsNewNotesPlayedInTune)
{
    TunerNoteHistory history;
    for (const double frequency : {440.0, 440.0, Tone(2, 0.0), Tone(0, 20.0), Tone(-8, -30.0), Tone(-8, 25.0)})
        history.Add(TunerNote::Find(frequency, 440.0));
    // The C# 30 cents flat is shown but not kept; the same C# 25 cents sharp is.
    EXPECT_EQ(history.Join(), "A B A C#");

    // The first note joins however badly it is tuned, and the list holds the last twenty.
    TunerNoteHistory full;
    full.Add(TunerNote::Find(Tone(0, 40.0), 440.0));
    for (int step = 1; step <= TunerNoteHistory::kCapacity; ++step)
        full.Add(TunerNote::Find(Tone(step, 0.0), 440.0));
    const YString joined = full.Join();
    EXPECT_TRUE(joined.StartsWith("A# B C")) << joined.ToUtf8();
    EXPECT_TRUE(joined.EndsWith("E F")) << joined.ToUtf8();
    EXPECT_EQ(joined.Split(u' ').GetCount(), TunerNoteHistory::kCapacity);
}

TEST(TunerNote, TheDisplayGivesNoteCentsFrequencyAndHistory)
{
    const TunerNote sharp = TunerNote::Find(Tone(0, 12.0), 440.0);
    const YString markup = PelgrandEditor::FormatDisplay(sharp, Tone(0, 12.0), "G A");
    EXPECT_EQ(markup, "<center><l4>A</l4><indicator width=100% height=32 value=12 min=-100 max=100 color=550000EE /><p>"
                      "<tr><td width=50%><l1> +12 cents</l1></td><td width=50%><l1>443.1 Hz</l1></td></tr><p>... G A");
    const YString inTune = PelgrandEditor::FormatDisplay(TunerNote::Find(440.0, 440.0), 440.0, "A");
    EXPECT_NE(inTune.Find("<l1> 0 cents</l1>"), -1) << inTune.ToUtf8();
    EXPECT_NE(inTune.Find("440.0 Hz"), -1) << inTune.ToUtf8();
}

class TunerEditor : public GalleryTest
{
protected:
    static YStatic& Display(ProductRig& rig) { return Find<YStatic>(*rig->GetEditor(), "Log"); }

    static void Play(ProductRig& rig, double frequency)
    {
        rig.Process(sound::Sine(frequency, ProductRig::kSampleRate, 12000, 0.25));
        rig->ProcessUpdate();
    }
};
INSTANTIATE_GALLERY(TunerEditor);

TEST_P(TunerEditor, FollowsTheDetectedNoteAndKeepsItsHistoryAcrossReopening)
{
    ProductRig rig(kPelgrandTraits);
    rig.OpenEditor();
    rig->ProcessUpdate();
    EXPECT_EQ(Display(rig).GetContent()->GetRichText(), nullptr) << "nothing was heard yet";

    for (const double frequency : {Tone(0, 0.0), Tone(0, 0.0), Tone(2, 0.0), Tone(3, -30.0)})
        Play(rig, frequency);
    auto& effect = static_cast<PelgrandAudioEffectPlugin&>(rig->GetEffect());
    EXPECT_EQ(effect.GetNoteHistory().Join(), "A B");
    EXPECT_NE(Display(rig).GetContent()->GetRichText(), nullptr);

    // A note heard while the editor was closed shows as soon as it opens again.
    rig->DestroyEditor();
    rig.Process(sound::Sine(Tone(0, 0.0), ProductRig::kSampleRate, 12000, 0.25));
    rig.OpenEditor();
    EXPECT_NE(Display(rig).GetContent()->GetRichText(), nullptr);
    EXPECT_EQ(effect.GetNoteHistory().Join(), "A B A");
    SavePage("editor-Pelgrand", static_cast<YControl&>(*rig->GetEditor()));
}
} // namespace
