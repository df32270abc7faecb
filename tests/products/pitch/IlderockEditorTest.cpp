#include "products/pitch/IlderockEditor.h"
#include "gui/controls/labels/YStatic.h"
#include "plugin/core/editor/YEditor.h"
#include "products/pitch/IlderockTraits.h"
#include "support/TestSignals.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <cmath>

namespace
{
using Correction = IlderockAudioEffectPlugin::Correction;

/// The note name and the two bars' values that an indicator's markup shows.
std::string Shown(const YString& markup)
{
    const std::string text = markup.ToUtf8();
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

class PitchCorrectorEditor : public GalleryTest
{
};
INSTANTIATE_GALLERY(PitchCorrectorEditor);

TEST_P(PitchCorrectorEditor, FollowsTheCorrectionOfWhatItHears)
{
    ProductRig rig(kIlderockTraits);
    ASSERT_TRUE(rig->CreateEditor());
    rig->SetEditorOpen(true);
    Show(*rig->GetEditor());
    const auto& indicator = Find<YStatic>(*rig->GetEditor(), "Log");
    ASSERT_NE(indicator.GetContent()->GetRichText(), nullptr);

    // A4 thirty cents sharp.
    rig.Process(sound::Sine(440.0 * std::pow(2.0, 0.3 / 12.0), ProductRig::kSampleRate, 48000, 0.5));
    rig->ProcessUpdate();
    const auto& effect = static_cast<const IlderockAudioEffectPlugin&>(rig->GetEffect());
    const Correction correction = effect.GetCorrection();
    EXPECT_EQ(correction.targetNote, 57);
    EXPECT_NEAR(correction.inputNote, 57.3, 0.05);
    EXPECT_EQ(Shown(IlderockEditor::FormatIndicator(correction)).substr(0, 2), "A ");
    SavePage("editor-Ilderock", static_cast<YControl&>(*rig->GetEditor()));
}
} // namespace
