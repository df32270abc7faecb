/*
 * Checks the corrector's editor on two levels: the markup that its indicator makes of plain
 * correction values, and an editor opened on a running effect. Shown cuts the markup down to a
 * short string that can be compared. The fixture's tests open the editor first, then change notes
 * by clicks or from the host, and read the outcome from the effect's own scale, from the controls
 * or from the pitch of processed sound.
 */
#include "products/pitch/IlderockEditor.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/piano/YPiano.h"
#include "gui/controls/values/YSelector.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "products/pitch/IlderockTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/styles/CaptionButtons.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

#include <cmath>

namespace
{
using namespace sound;
using Correction = IlderockAudioEffectPlugin::Correction;

/// The note name and the two bars' values that an indicator's markup shows.
std::string Shown(const YString& markup)
{
    const std::string text = markup.ToUtf8();
    // Returns the text between a marker and the next closing character, with the place where that
    // text starts. Each search goes on from the place the last one returned; from 0, the second
    // "value=" would find the input bar again.
    const auto between = [&](std::size_t from, const std::string& open, char close) {
        const std::size_t start = text.find(open, from) + open.size();
        return std::pair{text.substr(start, text.find(close, start) - start), start};
    };
    const auto [note, afterNote] = between(0, "<l3>", '<');
    const auto [input, afterInput] = between(afterNote, "value=", ' ');
    const auto [output, afterOutput] = between(afterInput, "value=", ' ');
    static_cast<void>(afterOutput);
    return note + " " + input + " " + output;
}

TEST(PitchCorrectorIndicator, ShowsTheTargetAndBothDeviationsWithinFiftyCents)
{
    // Deviations are in cents from the target, cut to 50 either way: 57.8 against 57 is 80 and
    // shows as 50, 57.2 shows as 20. The name is the note modulo 12 counted from C, so 57 gives 9,
    // an A, and 60 gives 0, a C.
    const std::pair<Correction, const char*> cases[] = {
        {{.targetNote = -1}, " 0 0"},                                           // nothing chosen yet
        {{.inputNote = 57.1, .outputNote = 57.0, .targetNote = 57}, "A 10 0"},  // 440 Hz is A
        {{.inputNote = 57.8, .outputNote = 57.2, .targetNote = 57}, "A 50 20"}, // 80 cents show as 50
        {{.inputNote = 59.65, .outputNote = 59.99, .targetNote = 60}, "C -35 -1"},
        {{.inputNote = 70.5, .outputNote = 71.01, .targetNote = 71}, "B -50 1"},
    };
    for (const auto& [correction, expected] : cases)
        EXPECT_EQ(Shown(IlderockEditor::FormatIndicator(correction)), expected) << correction.inputNote;
}

class PitchCorrectorEditor : public ProductEditorRig<GalleryTest>
{
protected:
    PitchCorrectorEditor() : ProductEditorRig(kIlderockTraits) {}

    /// Presses the key of a pitch class.
    void ClickKey(int note)
    {
        auto& piano = Find<YPiano>(Editor(), "piano");
        // The first point that KeyAt assigns to the note gets the click, so no key geometry is
        // repeated here. The return skips FAIL, which ends only this helper and not the test that
        // called it.
        for (int y = piano.size.height - 1; y >= 0; --y)
        {
            for (int x = 0; x < piano.size.width; ++x)
            {
                if (piano.KeyAt({x, y}) == note)
                    return Click(piano, YPoint{x, y});
            }
        }
        FAIL() << "no key " << note;
    }

    /// The frequency that the corrector makes of a voice that sings at `frequency`.
    double Corrected(double frequency)
    {
        // The fundamental is twice as strong as the second harmonic, so the dominant frequency is
        // the sung note. Calls share one rig, so each hears the scale as the clicks before it left
        // it.
        return DominantFrequency(Settled(rig.Process(Harmonics(frequency, ProductRig::kSampleRate, 48000, {0.4, 0.2}))),
                                 ProductRig::kSampleRate);
    }

    // Read from the effect rather than the editor, which shows that a click got through. The index
    // is the pitch class: C is 0, E is 4, A is 9.
    ScaleAdapter::Notes Allowed() { return static_cast<IlderockAudioEffectPlugin&>(rig->GetEffect()).GetScale(); }
};
INSTANTIATE_GALLERY(PitchCorrectorEditor);

TEST_P(PitchCorrectorEditor, ItsKeysAndNoteButtonsChooseTheNotesThatItLandsOn)
{
    OpenEditor();
    YEditorContext& context = *rig->GetEditorContext();
    context.FindParameter(1)->SetValue(1.0); // depth
    context.FindParameter(2)->SetValue(1.0); // speed
    // It lies about 39 cents above A and 61 below A#, so switching A off must move the result to
    // A#.
    constexpr double kSung = 450.0;          // between A4 (440 Hz) and A#4 (466.16 Hz), nearer to A
    EXPECT_NEAR(Corrected(kSung), 440.0, 2.0);

    // A off: the nearest note left is A#.
    constexpr int kA = 9;
    ClickKey(kA);
    EXPECT_FALSE(Allowed()[kA]);
    EXPECT_EQ(rig.host.automation.back().second, 0.0) << "the host hears of the note";
    EXPECT_NEAR(Corrected(kSung), 466.16, 2.0);

    // D major, chosen by the selector and then the note's button, has A again but neither A# nor G#.
    auto& type = Find<YSelector>(Editor(), "ScaleType");
    const YRect major = type.GetItemRect(1);
    Click(type, YPoint{(major.left + major.right) / 2, (major.top + major.bottom) / 2});
    EXPECT_FALSE(Allowed()[kA]) << "a preset alone changes no note";
    Click(Find<YButton>(Editor(), "D"));
    EXPECT_EQ(Allowed(), ScaleAdapter::GetPresetNotes(ScaleAdapter::Type::Major, 2));
    EXPECT_NEAR(Corrected(kSung), 440.0, 2.0);
    // 420 Hz is about 19 cents above G# but 81 below A; with G# off, A is the nearest note left,
    // as G is some 119 cents away.
    EXPECT_NEAR(Corrected(420.0), 440.0, 2.0) << "G# is not in D major";
    SavePage("editor-Ilderock-scale", Editor());

    // "Reset" brings every note back, and keeps the preset.
    YButton* const reset = FindCaptionButton(Editor(), "Reset");
    ASSERT_NE(reset, nullptr);
    Click(*reset);
    EXPECT_EQ(Allowed(), ScaleAdapter::GetPresetNotes(ScaleAdapter::Type::Chromatic, 0));
    EXPECT_EQ(type.GetIndex(), 1);
}

TEST_P(PitchCorrectorEditor, ItsKeysFollowTheHost)
{
    OpenEditor();
    const int noteE = rig.Find("E");
    rig->SetParameter(noteE, 0.0);
    rig->DeliverEditorUpdates();
    rig->ProcessUpdate();
    Wait(100);
    EXPECT_FALSE(Allowed()[4]);
    const auto& piano = Find<YPiano>(Editor(), "piano");
    // Stops the test here if the size differs, as the marks are indexed next. F, the neighbour of
    // E, must stay marked.
    ASSERT_EQ(piano.marks.size(), 12u);
    EXPECT_FALSE(piano.marks[4]);
    EXPECT_TRUE(piano.marks[5]);
}

TEST_P(PitchCorrectorEditor, FollowsTheCorrectionOfWhatItHears)
{
    OpenEditor();
    const auto& indicator = Find<YStatic>(Editor(), "Log");
    ASSERT_NE(indicator.GetContent()->GetRichText(), nullptr);

    // A4 thirty cents sharp.
    rig.Process(sound::Sine(440.0 * std::pow(2.0, 0.3 / 12.0), ProductRig::kSampleRate, 48000, 0.5));
    rig->ProcessUpdate();
    const auto& effect = static_cast<const IlderockAudioEffectPlugin&>(rig->GetEffect());
    const Correction correction = effect.GetCorrection();
    EXPECT_EQ(correction.targetNote, 57);
    EXPECT_NEAR(correction.inputNote, 57.3, 0.05);
    // Only the name is compared, as depth and speed are not set here and the output deviation is
    // left open.
    EXPECT_EQ(Shown(IlderockEditor::FormatIndicator(correction)).substr(0, 2), "A ");
    SavePage("editor-Ilderock", Editor());
}
} // namespace
