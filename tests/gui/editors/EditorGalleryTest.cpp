/*
 * Opens the editors with chosen values and saves pictures of them for each gallery parameter. A
 * test fills a model, adds an editor that works on it, lays it out and saves the page; some then
 * open a further window or menu from the editor and save that too. The fixture's window outlives
 * the locals of a test body, so an editor that was given a pointer to a local model is deleted
 * before the body ends.
 */
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/signal/envelope/YADSR.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorEditorAdvanced.h"
#include "gui/editors/signal/YSignalGeneratorEditorHarmonicsGenerator.h"
#include "gui/editors/vector/YVector2DEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/gui/styles/GalleryTest.h"

#include <cmath>
#include <numbers>

namespace
{
class EditorGallery : public GalleryTest
{
protected:
    EditorGallery() { InstallEditors(windows.popups); }
};
} // namespace

INSTANTIATE_GALLERY(EditorGallery);

TEST_P(EditorGallery, ColorEditor)
{
    auto& editor = window.AddChild<YColorEditor>("color");
    editor.SetColor(YColor::FromRGB(230, 120, 40, 200));
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    SavePage("color-editor");

    auto& button = window.AddChild<YColorSelectButton>("background", YColor::FromRGB(40, 90, 200));
    // Registered before the click, because the click stays in the colour window until Escape
    // closes it.
    WhenWaiting([this] {
        SavePage("color-select", ActiveWindow());
        PressKey(YKey::Escape);
    });
    button.Click();
}

TEST_P(EditorGallery, VectorEditor)
{
    auto& row = window.AddLayout<YLayoutGrid>(3);
    // Only the first vector has length 1; the second is about 1.41 long and the third about 1.04,
    // one pointing below and one to the left of the origin.
    for (const YVector2D direction : {YVector2D{1, 0}, YVector2D{1, -1}, YVector2D{-0.3, 1}})
        row.AddLoaded(window.AddChild<YVector2DEditor>("direction", direction));
    SavePage("vector-editor");
}

TEST_P(EditorGallery, SignalGeneratorEditor)
{
    auto generator = std::make_unique<YSignalGenerator>();
    generator->shape = 12.4;
    generator->smoothness = 0.2;
    generator->RecalculateTable();
    auto& editor = window.AddChild<YSignalGeneratorEditor>("shape", generator.get());
    editor.SetCaption("Shape", YCaptionType::Small);
    editor.minimalClientSize = {420, 0};
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    SavePage("signal-generator-editor");

    editor.ConvertToHarmonics();
    SavePage("signal-generator-harmonics");

    // The page before showed harmonics, so the mode goes back to 0 before the signal type menu is
    // opened.
    editor.SetMode(0);
    // Unlike the colour window above, this menu does not hold up the caller: the call returns
    // while the menu shows, so it can be saved directly and then closed with Escape.
    editor.ShowSignalTypeMenu();
    SaveWindow(*editor.GetSignalTypeMenu(), "gallery-signal-type-menu-" + std::to_string(GetParam()));
    PressKey(YKey::Escape);
    // The editor holds a raw pointer to the generator, which the unique_ptr frees at the end of
    // this body, so the editor has to go first.
    delete &editor;
}

TEST_P(EditorGallery, HarmonicsGenerator)
{
    // A second of a plucked tone at 220 Hz: three partials that fade.
    constexpr int kRate = 44100;
    YAudioData tone;
    tone.Create(1, kRate, kRate, true);
    std::span<float> samples = tone.GetChannel(0);
    for (int frame = 0; frame < kRate; ++frame)
    {
        const double t = static_cast<double>(frame) / kRate;
        const double phase = 2 * std::numbers::pi * 220 * t;
        // The amplitudes add up to 1.05, but the three sines never peak together and the sum stays
        // below 0.9. By the end of the second the fading factor exp(-2t) is down to about 0.14.
        samples[static_cast<std::size_t>(frame)] = static_cast<float>(
            std::exp(-2 * t) * (0.6 * std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase)));
    }

    auto generator = std::make_unique<YSignalGenerator>();
    generator->mode = YSignalGeneratorMode::Harmonics;
    // The span into the tone's channel must not be used from here on, as the audio is moved away.
    generator->sample.SetAudio(std::move(tone));
    generator->harmonicsGenerator.sampleRatio = 0.6;
    auto& editor = window.AddChild<YSignalGeneratorEditor>("shape", generator.get());
    editor.SetCaption("Shape", YCaptionType::Small);
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    Show();
    editor.OpenHarmonicsGenerator();
    // No control has been moved, so the handler is called by hand; both pictures are taken after
    // it.
    editor.GetHarmonicsGenerator()->OnParameterChanged();
    SavePage("harmonics-generator", *editor.GetHarmonicsGenerator());
    SavePage("signal-generator-harmonics-set");
    delete &editor;
}

TEST_P(EditorGallery, AdvancedShapeSettings)
{
    auto generator = std::make_unique<YSignalGenerator>();
    generator->operations.skew = 0.3;
    generator->operations.harmonic[1] = 0.5;
    generator->operations.harmonicPhase[1] = 0.25;
    generator->operations.transformEnable = true;
    // The line comes first because the next statement changes its second point, so that it ends at
    // 0.7 instead of 1.0.
    generator->operations.transform.SetLine(0.0, 1.0);
    generator->operations.transform.points[1].y = 0.7;
    generator->RecalculateTable();
    auto& editor = window.AddChild<YSignalGeneratorEditor>("shape", generator.get());
    editor.SetCaption("Shape", YCaptionType::Small);
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    Show();
    editor.OpenAdvanced();
    SavePage("signal-generator-advanced", *editor.GetAdvanced());
    delete &editor;
}

TEST_P(EditorGallery, ADSREditor)
{
    YADSR adsr;
    adsr.delay = 0.05;
    adsr.attack = 0.2;
    adsr.attackShape = 0.4;
    adsr.hold = 0.1;
    adsr.decay = 0.3;
    adsr.sustain = 0.6;
    adsr.release = 0.5;
    adsr.releaseShape = -0.3;
    adsr.UpdateEnvelope();
    auto& editor = window.AddChild<YADSREditor>("adsr", &adsr);
    editor.SetCaption("Envelope", YCaptionType::Small);
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    SavePage("adsr-editor");
    // The envelope settings live on this body's stack and the editor keeps their address.
    delete &editor;
}
