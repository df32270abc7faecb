#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YSelector.h"
#include "gui/meters/LoudnessMeter.h"
#include "gui/meters/YBarMeter.h"
#include "plugin/core/editor/YEditor.h"
#include "products/loudness/KrellumTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

namespace
{
using namespace sound;

/// The rows of the editor, from the top.
enum Row
{
    kPeak,
    kTruePeak,
    kMomentary,
    kShortTerm,
    kIntegrated,
    kRange
};

class LoudnessEditor : public ProductEditorRig<GalleryTest>
{
protected:
    LoudnessEditor() : ProductEditorRig(kKrellumTraits) {}

    YPeakMeter::Item& Meter(Row row) const
    {
        static constexpr const char* kNames[] = {"Peak", "True peak", "Momentary", "Short-term", "Integrated", "Range"};
        return Find<YPeakMeter::Item>(Editor(), kNames[row]);
    }

    /// The caption of a row's first bar, as the editor shows it after its next idle tick.
    std::string Reading(Row row) const
    {
        rig->ProcessUpdate();
        return Meter(row).GetChannelBar(0).GetTextButton()->GetContent().GetText().ToUtf8();
    }

    /// A 1 kHz sine of that peak level on both channels.
    void Play(double decibels, double seconds)
    {
        rig.Process(
            Sine(1000.0, ProductRig::kSampleRate, Frames(seconds, ProductRig::kSampleRate), FromDecibels(decibels)));
        rig->ProcessUpdate();
    }
};
INSTANTIATE_GALLERY(LoudnessEditor);

TEST_P(LoudnessEditor, ReadsTheEbuCasesWhileItIsOpen)
{
    Play(-23.0, 5.0);
    OpenEditor();
    // Nothing was measured before the editor opened: the integrated loudness starts with it.
    Play(-20.0, 20.0);
    Play(-30.0, 20.0);
    EXPECT_EQ(Reading(kRange), "10.0");
    Play(-23.0, 20.0);
    EXPECT_EQ(Reading(kMomentary), "0.0");
    EXPECT_EQ(Reading(kShortTerm), "0.0");
    EXPECT_EQ(Reading(kPeak), "-20.0");
    EXPECT_EQ(Reading(kTruePeak), "-20.0");
    SavePage("editor-Krellum", Editor());

    // The offset moves the loudness readings and not the range; the scale changes nothing that is read.
    // Loading restarts the running windows; the range goes on.
    rig.Load("<settings Mode='0' Offset='-23'/>");
    EXPECT_EQ(Reading(kRange), "10.0");
    Play(-23.0, 1.0);
    EXPECT_EQ(Reading(kMomentary), "-23.0");
    auto& momentary = dynamic_cast<YPeakMeter::LoudnessMeterITU1770&>(Meter(kMomentary));
    EXPECT_EQ(momentary.GetScaleMinimum(), -18.0);
    EXPECT_EQ(Find<YSelector>(Editor(), "Mode").GetIndex(), 0);
}

TEST_P(LoudnessEditor, ASteadyToneReadsARangeOfNothingAndSilenceNone)
{
    OpenEditor();
    EXPECT_EQ(Reading(kRange), "silence");
    Play(-23.0, 20.0);
    EXPECT_EQ(Reading(kRange), "0.0");
}

TEST_P(LoudnessEditor, AClickStartsEveryReadingAgainAndClosingStopsMeasuring)
{
    OpenEditor();
    Play(-20.0, 3.0);
    Play(-30.0, 3.0);
    ASSERT_NE(Reading(kIntegrated), "silence");

    Click(Meter(kPeak).GetChannelBar(0));
    Wait(100);
    Play(-40.0, 3.0);
    EXPECT_EQ(Reading(kPeak), "-40.0");
    EXPECT_EQ(Reading(kIntegrated), "-17.0");

    // Closed, the effect measures nothing: reopened, it starts from nothing.
    rig->DestroyEditor();
    Play(-10.0, 3.0);
    OpenEditor();
    EXPECT_EQ(Reading(kPeak), "silence");
    EXPECT_EQ(Reading(kIntegrated), "silence");
}

TEST_P(LoudnessEditor, OpensBeforeTheFirstPrepareAndMeasuresOnceItRuns)
{
    ProductRig unprepared(kKrellumTraits, ProductRig::kSampleRate, false);
    Show(unprepared.OpenEditor());
    unprepared->ProcessUpdate();
    Wait(100);

    unprepared.Prepare();
    unprepared.Process(Sine(1000.0, ProductRig::kSampleRate, 48000, FromDecibels(-12.0)));
    unprepared->ProcessUpdate();
    const auto& peak = Find<YPeakMeter::Item>(*unprepared->GetEditor(), "Peak");
    EXPECT_EQ(peak.GetChannelBar(0).GetTextButton()->GetContent().GetText(), "-12.0");
    EXPECT_TRUE(peak.GetChannelBar(1).IsShowing());
    EXPECT_FALSE(peak.GetChannelBar(2).IsShowing()) << "a stereo signal has two peak bars";
}
} // namespace
