#include "core/threads/YRisingCount.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/controls/values/YTracker.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/equalizer/editor/YBandWindow.h"
#include "products/analyzer/DrovikTraits.h"
#include "products/autopan/WendrixTraits.h"
#include "products/bandpass/QuorvelTraits.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/limiter/SebboltTraits.h"
#include "products/loudness/KrellumTraits.h"
#include "products/noise/FelzarinTraits.h"
#include "products/notepad/HobrinthTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/pitch/IlderockTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "products/scope/VaddickTraits.h"
#include "products/stereoexpander/GulvaneTraits.h"
#include "products/tremolo/CorvashTraits.h"
#include "products/tuner/PelgrandTraits.h"
#include "products/utility/OrvanelTraits.h"
#include "products/vibrato/KestlinTraits.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/TestSignals.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
/// Opens and closes an editor again and again while another thread processes audio, as a host does, and reads what
/// the audio side publishes meanwhile. Under TSan, any touch of the same memory without order is a failure.
class EditorUnderAudio : public StyledTest, public testing::WithParamInterface<const YProductTraits*>
{
protected:
    EditorUnderAudio() { InstallDialogs(windows.popups); }

    /// Processes blocks until Stop(). No control is touched from there. Between blocks the host automates each of the
    /// `automated` parameters in turn, or of all when none are given.
    void StartAudio(std::vector<int> automated = {})
    {
        if (automated.empty())
        {
            for (int index = 0; index < parameterCount_; ++index)
                automated.push_back(index);
        }
        automated_ = std::move(automated);
        audio_ = std::thread([this] {
            const sound::Signal input = sound::Noise(ProductRig::kBlockLength, 0.5f);
            std::array<float, ProductRig::kBlockLength> left{};
            // A host's blocks leave the other threads time in between. A thread that only yields can take the
            // processing lock again before a waiting one wakes, so blocks come in granted batches.
            for (int block = 0;; ++block)
            {
                granted_.WaitUntilReaches(block + 1);
                if (stop_)
                    return;
                // Many hosts send automation on the audio thread, between blocks: here each parameter in turn.
                if (!automated_.empty())
                    rig->SetParameter(automated_[static_cast<std::size_t>(block) % automated_.size()],
                                      (block % 4) / 4.0);
                rig.ProcessBlock(input, left);
                played_.Raise();
                std::this_thread::yield();
            }
        });
    }

    void Stop()
    {
        stop_ = true;
        granted_.Raise(); // ends the wait for a grant
        audio_.join();
    }

    /// Lets the other thread process `count` more blocks, beside whatever this one does meanwhile.
    void Grant(int count)
    {
        for (int block = 0; block < count; ++block)
            granted_.Raise();
    }

    /// Lets at least `count` more blocks pass on the other thread.
    void AwaitBlocks(int count)
    {
        const int until = played_.Get() + count;
        Grant(count);
        played_.WaitUntilReaches(until);
    }

    /// The analyzer of a product that has one, measuring.
    YSpectralAnalyzerAdvanced* FindAnalyzer()
    {
        YSpectralAnalyzerAdvanced* analyzer = nullptr;
        if (auto* const drovik = dynamic_cast<DrovikAudioEffectPlugin*>(&rig->GetEffect()))
            analyzer = &drovik->GetAnalyzer();
        if (auto* const tolvanet = dynamic_cast<TolvanetAudioEffectPlugin*>(&rig->GetEffect()))
            analyzer = &tolvanet->GetAnalyzer();
        if (analyzer != nullptr)
        {
            analyzer->settings.enabled = true;
            analyzer->ApplySettings();
        }
        return analyzer;
    }

    /// The main row of the first signal generator's editor in the open editor's panel, or null if it shows none.
    YControlValue* FindShapeRow()
    {
        const YPluginParameters& panel = rig->GetEditorContext()->GetParameterPanel();
        for (int index = 0; index < std::ssize(rig->GetEffect().GetDescription().specialParameters); ++index)
        {
            if (auto* const shape = dynamic_cast<YSignalGeneratorEditor*>(panel.GetSpecialControl(index)))
                return &Find<YControlValue>(*shape, "Shape");
        }
        return nullptr;
    }

    /// The first real parameter of the product in the open editor, or null if it has none.
    YParameterHandle* FindRealParameter()
    {
        const auto records = rig->GetEffect().GetDescription().parameters;
        const auto real = std::ranges::find(records, YParameterKind::Real, &YParameterDescription::kind);
        return real != records.end() ? rig->GetEditorContext()->FindParameter(static_cast<int>(real - records.begin()))
                                     : nullptr;
    }

    ProductRig rig{*GetParam()};
    YSpectralAnalyzerAdvanced* const analyzer = FindAnalyzer();

private:
    const int parameterCount_ = rig->GetParameterCount(); ///< that the host sees
    std::vector<int> automated_;
    std::thread audio_;
    std::atomic<bool> stop_ = false;
    YRisingCount granted_; ///< blocks that the audio thread may play, and one more once it is to stop
    YRisingCount played_;
};

TEST_P(EditorUnderAudio, OpensAndClosesWhileAudioRuns)
{
    constexpr int kRounds = 4;
    StartAudio();
    for (int round = 0; round < kRounds; ++round)
    {
        Grant(8);
        ASSERT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        Show(*rig->GetEditor());

        // The user moves a control while the host automates another parameter, or the same one, and drags a shape
        // whose settings the host automates too.
        YParameterHandle* const edited = FindRealParameter();
        YControlValue* const shape = FindShapeRow();
        for (int tick = 0; tick < 3; ++tick)
        {
            AwaitBlocks(2);
            rig->ProcessUpdate();
            rig->DeliverEditorUpdates();
            YActivePresetMeters& meters = rig->GetMeters();
            for (int bar = 0; bar < meters.GetBarCount(); ++bar)
                EXPECT_LE(meters.GetLevels(YActivePresetMeters::kInput).Take(bar), 0.5f);
            if (analyzer != nullptr && analyzer->GetCurves().Fetch())
            {
                EXPECT_GE(analyzer->GetCurves().Latest().spectra[BlockProcessor::kAverage][0][1], 0.0f);
            }
            if (edited != nullptr)
                edited->SetValue(edited->GetRecord().real.FromPosition(tick % 2 == 0 ? 0.25 : 0.75));
            if (shape != nullptr)
                shape->SetNormalized(tick % 2 == 0 ? 0.25 : 0.75);
            Wait(60);
        }

        rig->SetEditorOpen(false);
        Grant(8);
        if (round % 2 == 0)
            rig->RebuildEditor();
        rig->DestroyEditor();
    }
    Stop();
}

INSTANTIATE_TEST_SUITE_P(Products, EditorUnderAudio,
                         testing::Values(&kDrovikTraits, &kWendrixTraits, &kQuorvelTraits, &kHaldeenTraits,
                                         &kTolvanetTraits, &kSperrowTraits, &kPirrowenTraits, &kSebboltTraits,
                                         &kKrellumTraits, &kFelzarinTraits, &kHobrinthTraits, &kBrindossTraits,
                                         &kYelvaroTraits, &kIlderockTraits, &kTassebryTraits, &kVaddickTraits,
                                         &kGulvaneTraits, &kCorvashTraits, &kPelgrandTraits, &kOrvanelTraits,
                                         &kKestlinTraits, &kOndrevelTraits),
                         [](const testing::TestParamInfo<const YProductTraits*>& each) {
                             return std::string(each.param->name);
                         });
/// The equalizer's band table and band window, edited as a user does while the host processes audio and automates
/// every band on the audio thread between blocks.
class EqualizerBandsUnderAudio : public EditorUnderAudio
{
protected:
    YEqualizerBase& Equalizer() const
    {
        return dynamic_cast<TolvanetAudioEffectPlugin&>(rig->GetEffect()).GetEqualizer();
    }

    void ClickCaptionButton(YControl& owner, const char* name)
    {
        for (YCaptionButton& button : owner.GetCaptionButtons())
        {
            if (button.name == name)
                Click(*style.GetCaptionButtonControl(button));
        }
    }
};

TEST_P(EqualizerBandsUnderAudio, TheTableAndTheWindowEditTheBandsUnderTheProcessingLock)
{
    constexpr int kTicks = 8;
    StartAudio({rig.Find("Equalizer band 4 - Gain 4"), rig.Find("Equalizer band 4 - Frequency 4"),
                rig.Find("Equalizer band 4 - Type 4"), rig.Find("Equalizer band 4 - Harmonics semitones 4"),
                rig.Find("Equalizer band 2 - Enable 2")});
    Grant(8);
    ASSERT_TRUE(rig->CreateEditor());
    rig->SetEditorOpen(true);
    YControl& editor = *rig->GetEditor();
    Show(editor);
    auto& bands = Find<YPanel>(editor, "editors");
    bands.SetCollapsed(false);
    editor.UpdateLayout();
    screen.Settle();

    for (int tick = 0; tick < kTicks; ++tick)
    {
        AwaitBlocks(2);
        rig->ProcessUpdate();
        rig->DeliverEditorUpdates();
        Grant(40); // blocks and automation go on while the user edits

        Click(Find<YControl>(editor, "enable2"));
        Wheel(Find<YTracker>(editor, "gain4"), tick % 2 == 0 ? 3 : -2);
        Wheel(Find<YTracker>(editor, "freq4"), 1);
        ClickCaptionButton(bands, tick % 4 == 3 ? "Reset" : "Invert");

        Click(Find<YControl>(editor, "type4"));
        auto& window = dynamic_cast<YBandWindow&>(ActiveWindow());
        ASSERT_EQ(window.GetBandIndex(), 3);
        Click(window.GetTypeButton(tick % YBandWindow::kTypeButtonCount));
        Wheel(Find<YControl>(window, "Gain"), -1);
        Wheel(Find<YControl>(window, "Semitones"), 1);
        Click(Find<YControl>(Find<YControl>(window, "Harmonics"), "2"));
        ClickCaptionButton(Find<YControl>(window, "settings"), "InvertGain");
        ClickCaptionButton(Find<YControl>(window, "Harmonics"), "Linear");
        Wait(60);
    }
    Stop();

    // The last edits and automation have reached the band, and the table shows it.
    rig->ProcessUpdate();
    rig->DeliverEditorUpdates();
    screen.Settle();
    const double gain01 = (Equalizer().bands[3].y + BandPoint::kMaxGain) / (2.0 * BandPoint::kMaxGain);
    EXPECT_DOUBLE_EQ(Find<YTracker>(editor, "gain4").GetNormalized(), gain01);
    EXPECT_DOUBLE_EQ(rig->GetParameter(rig.Find("Equalizer band 4 - Gain 4")), gain01) << "the host reads the band";

    rig->SetEditorOpen(false);
    rig->DestroyEditor();
}

INSTANTIATE_TEST_SUITE_P(Products, EqualizerBandsUnderAudio, testing::Values(&kTolvanetTraits),
                         [](const testing::TestParamInfo<const YProductTraits*>& each) {
                             return std::string(each.param->name);
                         });
} // namespace
