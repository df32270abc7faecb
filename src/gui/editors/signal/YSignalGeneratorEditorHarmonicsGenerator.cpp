/*
 * Edits a copy of the harmonics generator's settings and makes the harmonics anew after each
 * change. Trackers, the position mark, the seed button and a newly loaded file all end in
 * OnParameterChanged, which copies the settings into the generator, generates, shows the analysis
 * and hands over to the editor. The sample's audio belongs to the generator and its graph is given
 * the address of that audio, while the analyzed period is copied into the window. The generator's
 * lock is taken for short copies and released before controls are touched.
 */
#include "gui/editors/signal/YSignalGeneratorEditorHarmonicsGenerator.h"

#include "core/object/YException.h"
#include "core/random/YRandomGenerator.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YMultiLineEdit.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/editors/signal/AudioFileDialogs.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "values/numbers/YValuePercents.h"

namespace
{
constexpr int kImageAlpha = 200;
constexpr YSize kImageEditorSize{250, 150};
constexpr int kPercentStep = 50;
constexpr int kLabelColumns = 2;

// Gives the panel its grid but not its place: the constructor puts the first two panels into the
// top layout and makes the third the client control.
YPanel& AddPanel(YControl& parent, const char* name, const char* caption, const char* help)
{
    auto& panel = parent.AddChild<YPanel>(name);
    panel.SetCaption(TranslateText(caption), YCaptionType::Normal);
    panel.SetHelp(TranslateText(help));
    panel.AddLayout<YLayoutGrid>(kLabelColumns);
    return panel;
}
} // namespace

YSignalGeneratorEditorHarmonicsGenerator::YSignalGeneratorEditorHarmonicsGenerator(YSignalGenerator& generator,
                                                                                   YSignalGeneratorEditor& editor,
                                                                                   YValueControlKind kind)
    : YWindow("YSignalGeneratorHarmonicsGenerator", &editor, TranslateText("Harmonics generator")),
      generator_(generator),
      editor_(editor),
      kind_(kind)
{
    {
        // The copy is made before any control, since the controls and the position mark are bound
        // to fields of `settings_`. The block ends the lock here, because the constructor takes it
        // again further down.
        const YLockGuard lock(generator_.GetLock());
        settings_ = generator_.harmonicsGenerator;
    }
    // Only the place of the window is kept: the settings are the generator's, and a state file of another
    // session would put old ones back.
    saveSubControlState = false;
    captionType = YCaptionType::Normal;
    SetHelp(TranslateText("<name>Harmonics generator</name> is a powerful tool, that can generate various "
                          "harmonics-based timbres and even analyze a sample file and extract harmonics from it."));
    CreateCloseButtonBar(*this);

    sampleImage_.alpha = periodImage_.alpha = kImageAlpha;
    // The mark edits the sample position in `settings_` directly, as a control would, but it is
    // not in `controls_`.
    positionMark_.value = &settings_.samplePosition;
    positionMark_.colorIndex = YStdColor::Red;
    // The same range that AddImageEditor gives the graph editors, so a position of 0.5 stands in
    // the middle of the graph.
    positionMark_.range = {0.0, 1.0, -1.0, 1.0};
    // Dragging the mark thus generates the harmonics anew, just as a changed parameter does.
    positionMark_.onChange.Connect(this, [this] { OnParameterChanged(); });
    // Marks from -100 to 100 in steps of 50, that is -100, -50, 0, 50 and 100, beside graphs that
    // run from -1 to 1.
    percentAxis_.SetPercentMarks(-100, 100, kPercentStep);

    auto& top = AddLayout<YLayoutTop>();
    YPanel& generatorPanel = AddPanel(
        *this, "Generator", "Generator",
        "<name>Generator panel</name> contains parameters of the harmonics generator. By touching any of the "
        "parameters, the harmonics are changed, however only <reference>Random seed</reference> button changes the "
        "structure completely. Other parameters can be used to tweak the results.");
    top.AddLoaded(generatorPanel);
    AddControl(generatorPanel, "Harmonicity", "Harmonicity", settings_.harmonicity, -1.0, 0.5,
               "<name>Harmonicity</name> controls the ratio between natural harmonics and those, which sound "
               "disharmonically (despite the title \"harmonics\"). Assuming 1st harmonic is the fundamental, 2nd "
               "harmonic is 1 octave above, 4th is 2 octaves above, both can be considered very natural. 3rd harmonic "
               "is a 1 octave and 5th above the fundamental, and is still pretty harmonic, but less than octaves. 5th "
               "harmonic is 2 octaves and major 3rd above the fundamental. Such a tone may sound very disharmonic in "
               "minor scales for example. Higher harmonics are often very disharmonic and create typical ringing "
               "timbres. <p>When harmonicity parameter is set to 100%, only octaves are allowed. By lowering the value "
               "more and more disharmonic harmonics are created and with 0% all frequencies are allowed. For values "
               "below 0% disharmonics are preferred, hence you can expect more ringing timbres.");
    AddControl(generatorPanel, "Slope", "Slope", settings_.slope, -1.0, -0.5,
               "<name>Slope</name> defines the amount of higher harmonics compared to lower ones. When 0%, the higher "
               "harmonics have the same levels as lower ones. Typically you use values below 0%, which attenuates the "
               "higher harmonics making the resulting sound darker. Similarly values above 0% make the sound "
               "brighter.");
    AddControl(generatorPanel, "Fullness", "Fullness", settings_.fullness, 0.0, 0.5,
               "<name>Fullness</name> controls the number of generated harmonics. With values around 0% the resulting "
               "timbres will contain only a few harmonics making the sound clear. Higher values increase number of "
               "harmonics making the timbre rich.");
    AddControl(generatorPanel, "FundamentalMinimum", "Fundamental minimum", settings_.fundamentalMinimum, 0.0, 0.75,
               "<name>Fundamental minimum</name> controls the minimum level of the fundamental (1st harmonic). Most "
               "sounds have the fundamental very strong as it carries the pitch.");
    // Not made by AddControl: the button shows no setting, so Actualise has nothing to refresh in
    // it.
    auto& seed = generatorPanel.AddChild<YButton>("NewSeed", TranslateText("Random seed"));
    seed.SetHelp(TranslateText("<name>Random seed button</name> generates a new series of harmonics. Pressing this "
                               "button will create a whole new timbre."));
    seed.onClick.Connect(this, [this] { OnNewSeed(); });
    // The button has no label beside it, so it gets a layout of its own below the two-column grid.
    generatorPanel.AddLayout<YLayoutTop>().AddLoaded(seed);

    using PostProcess = YHarmonicsGenerator::PostProcess;
    // A reference and not a copy: the controls below keep the addresses of these fields, which
    // must lie inside `settings_` to reach the generator with the rest.
    PostProcess& post = settings_.postProcess;
    YPanel& postPanel = AddPanel(
        *this, "PostProcessor", "Post-processor",
        "<name>Post-processor panel</name> contains parameters of the harmonics post-processor. The generator and "
        "sample analyzer first create a series of harmonics, the timbre. These harmonics are mixed depending on the "
        "<reference>Sample ratio</reference> parameter. After that the post-processor is engaged, which can further "
        "transform the harmonics in several ways.");
    top.AddLoaded(postPanel);
    AddControl(postPanel, "Sharpen", "Sharpen", post.sharpen, -1.0, 0.0,
               "<name>Sharpen</name> is a sort of soft compression/expanding unit. Values below 0% increase the level "
               "of silent harmonics, while values above 0% increase their level.");
    AddControl(postPanel, "Noise", "Noise", post.noise, 0.0, 0.0,
               "<name>Noise</name> defines amount of noise added to the timbre. Noise can make the results dirty "
               "providing much richer timbres.");
    AddControl(
        postPanel, "Clean", "Clean", post.clean, 0.0, 0.0,
        "<name>Clean</name> controls the threshold of a gate. It basically attenuates or removes harmonics below "
        "this level making the output cleaner.");
    AddControl(
        postPanel, "Compress", "Compress", post.compress, 0.0, 0.0,
        "<name>Compress</name> narrows the dynamic range of the harmonics by increasing levels of the silent ones, "
        "but keeping levels of the loud ones.");
    AddControl(postPanel, "Harmonize", "Harmonize", post.harmonize, 0.0, 0.0,
               "<name>Harmonize</name> creates additional higher harmonics from existing ones. This is especially "
               "useful to transform rich dirty disharmonic timbres into similarly rich but more harmonic timbres.");

    YPanel& analyzer = AddPanel(
        *this, "SampleAnalyzer", "Sample analyzer",
        "<name>Sample analyzer panel</name> contains parameters of the sample analyzer. If there is no sample loaded, "
        "the sample analyzer is turned off. Note that the samples are not stored with the plugin settings, only path "
        "to the target sample file is stored, so it can be used only on the same computer. However generated "
        "harmonics are not destroyed until you modify the settings somehow.");
    SetClientControl(&analyzer);
    AddControl(analyzer, "SampleRatio", "Sample ratio", settings_.sampleRatio, 0.0, 1.0,
               "<name>Sample ratio</name> controls the ratio between the harmonics generator and the sample analyzer. "
               "When this is 0% the sample analyzer is disabled. When this is 100% the harmonics generator is "
               "disabled.");
    auto& file = analyzer.AddChild<YButton>("File", TranslateText("Load file"));
    file.SetHelp(TranslateText("<name>Load file button</name> lets you select a sample file to analyze."));
    file.onClick.Connect(this, [this] { OnLoadFile(); });
    analyzer.AddLayout<YLayoutTop>().AddLoaded(file);

    // Takes the message of the sample analysis, which ShowAnalysis sets; the user cannot edit it.
    log_ = &analyzer.AddChild<YMultiLineEdit>("Log", YString(), false);
    log_->SetReadOnly(true);
    log_->controlType = YControlType::Panel;
    log_->layoutRatio.y = 0;
    analyzer.AddLayout<YLayoutBottom>().AddLoaded(*log_);

    auto& images = analyzer.AddLayout<YLayoutHorizontal>();
    sampleEditor_ = &AddImageEditor(
        analyzer, "Sample", "Sample",
        "<name>Sample graph</name> shows the analyzed sample and contains a position mark which shows the position in "
        "the sample which is analyzed and the harmonics are extracted from. You can drag this vertical line to "
        "specify this position.");
    sampleEditor_->AddGraph(positionMark_, true);
    sampleEditor_->AddGraph(sampleImage_);
    periodEditor_ = &AddImageEditor(analyzer, "SamplePeriod", "Period",
                                    "<name>Period graph</name> shows the image of one period of the analyzed signal.");
    periodEditor_->AddGraph(periodImage_, true);
    images.AddLoaded(*sampleEditor_);
    images.AddLoaded(*periodEditor_);

    YSignalGeneratorSample& sample = generator_.sample;
    // Reads the file when a path is stored but no audio is there, as with settings that carry the
    // path alone. Audio that is already loaded is kept, so opening the window again does not read
    // the file again. No harmonics are generated here, so opening the window leaves the present
    // ones as they are.
    if (sample.GetAudio().GetLength() == 0 && !sample.filePath.IsEmpty())
    {
        try
        {
            // The file is read into a local first and the lock taken afterwards, so slow disk
            // access does not keep the audio thread waiting. If reading throws, the sample has not
            // been touched.
            YAudioData audio;
            YAudioFile::Load(audio, sample.filePath);
            const YLockGuard lock(generator_.GetLock());
            sample.SetAudio(std::move(audio));
        }
        catch (const YException&)
        {
            // A sample that has gone leaves the analyzer without one; the stored harmonics stay.
        }
    }
    // Passes the address of the generator's own audio, so the generator must outlive this window.
    sampleImage_.SetAudio(&sample.GetAudio());
    // Has to come last: it writes to the log and redraws both graph editors, which must exist by
    // then.
    ShowAnalysis();
}

YSignalGeneratorEditorHarmonicsGenerator::~YSignalGeneratorEditorHarmonicsGenerator()
{
    // The graph editors point at the graphs and the controls at the settings, which go before the children would.
    DeleteChildren();
}

YControlValue& YSignalGeneratorEditorHarmonicsGenerator::AddControl(YControl& panel, const char* name,
                                                                    const char* label, double& setting, double minimum,
                                                                    double defaultValue, const char* help)
{
    auto value = std::make_unique<YValuePercents>(&setting, minimum, 1.0);
    value->SetDefault(defaultValue);
    YControlValue* const control =
        YControlValue::CreateByKind(panel, kind_, YContent(TranslateText(label)), name, std::move(value));
    // A kind for which no control can be made ends the construction of the window with an
    // exception, before the pointer is used.
    if (control == nullptr)
        throw YException("Unknown kind of value control.");
    control->SetHelp(TranslateText(help));
    control->onChange.Connect(this, [this] { OnParameterChanged(); });
    // Actualise goes through this list; it does not own the controls.
    controls_.push_back(control);
    return *control;
}

YGraphEditor& YSignalGeneratorEditorHarmonicsGenerator::AddImageEditor(YControl& parent, const char* name,
                                                                       const char* caption, const char* help)
{
    auto& editor = parent.AddChild<YGraphEditor>(name);
    editor.SetCaption(TranslateText(caption), YCaptionType::Small);
    editor.SetHelp(TranslateText(help));
    editor.minimalClientSize = kImageEditorSize;
    // Both graph editors share this one axis, a member of the window, so a change to its marks
    // shows in both.
    editor.yAxisRenderer = &percentAxis_;
    // Without zooming the graphs keep to the range set below, in which the position mark is placed
    // too.
    editor.zoomX = editor.zoomY = false;
    editor.SetRange({0.0, 1.0, -1.0, 1.0});
    return editor;
}

// The order matters: the settings must be in the generator before it generates, the analysis is
// shown after that, and the editor comes last, since it builds its table from the finished
// harmonics.
void YSignalGeneratorEditorHarmonicsGenerator::OnParameterChanged()
{
    {
        // The lock covers the copy alone. ShowAnalysis takes it again, so it must not still be
        // held from here.
        const YLockGuard lock(generator_.GetLock());
        generator_.harmonicsGenerator = settings_;
    }
    generator_.GenerateHarmonics();
    ShowAnalysis();
    editor_.ApplyGeneratedHarmonics();
}

// Copies what it needs under the lock and updates the controls after releasing it, so that no text
// or painting work is done while the audio thread may be waiting.
void YSignalGeneratorEditorHarmonicsGenerator::ShowAnalysis()
{
    YString message;
    {
        const YLockGuard lock(generator_.GetLock());
        // A member and not a local, because the period graph is given its address below and paints
        // after this method has returned.
        period_ = generator_.sample.GetPeriod();
        message = generator_.sample.GetAnalysisMessage();
    }
    log_->SetText(message);
    periodImage_.SetAudio(&period_);
    periodEditor_->InvalidateAll();
    // The sample graph is redrawn as well, since the position mark or the audio behind it may have
    // changed.
    sampleEditor_->InvalidateAll();
}

// Replaces the seed and leaves the other settings alone, so the new series is shaped by the same
// harmonicity, slope and the rest. The other handlers keep the seed, which is why turning a
// parameter varies a timbre instead of replacing it.
void YSignalGeneratorEditorHarmonicsGenerator::OnNewSeed()
{
    settings_.seed = YRandomGenerator::NextSeed();
    OnParameterChanged();
}

void YSignalGeneratorEditorHarmonicsGenerator::OnLoadFile()
{
    YAudioData audio;
    const std::optional<YString> path = LoadAudioFile(*this, TranslateText("Analyse audio file"), audio);
    // Without a path nothing has been loaded, and the previous sample, its path and the harmonics
    // stay.
    if (!path)
        return;
    {
        // The audio and its path change under one lock, so whoever reads them under it finds a
        // matching pair. The path is what the constructor later uses to read the file again.
        const YLockGuard lock(generator_.GetLock());
        generator_.sample.SetAudio(std::move(audio));
        generator_.sample.filePath = *path;
    }
    // Comes before OnParameterChanged, whose ShowAnalysis redraws the sample graph. The settings
    // have not changed here; the call is needed to generate harmonics from the new sample.
    sampleImage_.SetAudio(&generator_.sample.GetAudio());
    OnParameterChanged();
}

// Refreshes the window without generating anything. The settings are copied into the same
// `settings_`, so the controls and the position mark keep valid addresses. The mark is not in the
// list of controls; it shows its new place when ShowAnalysis redraws the sample graph.
void YSignalGeneratorEditorHarmonicsGenerator::Actualise()
{
    {
        const YLockGuard lock(generator_.GetLock());
        settings_ = generator_.harmonicsGenerator;
    }
    for (YControlValue* control : controls_)
        control->Actualise();
    ShowAnalysis();
}
