/*
 * Edits the less common generator settings through copies held in `values_`. Load fills the copies
 * under the generator's lock, the trackers and caption switches write into them, and Store puts
 * the whole set back under the same lock before a change event goes out. The two transformation
 * curves take another path: their editors work on the generator's own curves and get its lock for
 * that. The controls hold addresses inside `values_`, so it has to stay in place while they exist,
 * and it is refilled rather than replaced.
 */
#include "gui/editors/signal/YSignalGeneratorEditorAdvanced.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/editors/signal/AudioFileDialogs.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"
#include "values/numbers/YValueDegreesFrom01.h"
#include "values/numbers/YValuePercents.h"

namespace
{
constexpr int kMinimalWidth = 300;
// BuildHarmonicsPanel must add exactly this many controls for each harmonic, or the following rows
// shift sideways in the grid.
constexpr int kHarmonicColumns = 3;       ///< the number, its level and its phase
constexpr YSize kTransformSize{340, 200}; ///< room for the caption beside the preset buttons, and for the curve

// Each panel gets a top layout of its own, so the order of the calls is the order of the panels
// down the window. The caption and the help are translated here; callers pass the untranslated
// texts.
YPanel& AddPanel(YControl& container, const char* name, const char* caption, const char* help)
{
    auto& panel = container.AddChild<YPanel>(name);
    panel.SetCaption(TranslateText(caption), YCaptionType::Normal);
    panel.SetHelp(TranslateText(help));
    container.AddLayout<YLayoutTop>().AddLoaded(panel);
    return panel;
}
} // namespace

YSignalGeneratorEditorAdvanced::YSignalGeneratorEditorAdvanced(YSignalGenerator& generator,
                                                               YSignalGeneratorEditor& editor)
    : YWorkAreaWindow("AdvancedShapeEditor", nullptr, TranslateText("Advanced settings")),
      generator_(generator),
      editor_(editor)
{
    // Comes before any control is made, since the controls are bound to `values_` and
    // UpdateEnables at the end reads the switches and `hasCustomSample_` from here.
    Load();
    // Only the place of the window is kept: the settings are the generator's, and a state file of another
    // session would put old ones back.
    saveSubControlState = false;
    captionType = YCaptionType::Normal;
    minimalClientSize.width = kMinimalWidth;
    // The Ok row stays at the foot; the rest scrolls on a screen too low for the window.
    YDialogButtons(*this, false);
    YControl& body = AddScrollingBody("Body").GetContainer();

    auto& container = body.AddChild<YContainer>("Container");
    body.AddLayout<YLayoutTop>().AddLoaded(container);

    customSample_ = &AddPanel(container, "CustomSample", "Custom sample",
                              "<name>Custom sample panel</name> contains parameters of the custom sample you can load "
                              "and mix with the other sources.");
    auto& load = customSample_->AddCaptionButton(
        std::make_unique<YCaptionButton>("Load", YContent(TranslateText("Load sample"))));
    load.onClick.Connect(this, [this] { LoadCustomSample(); });
    auto& depthGrid = customSample_->AddLayout<YLayoutGrid>(2);
    YControlValue& depth = AddTracker(*customSample_, "Depth", std::make_unique<YValuePercents>(&values_.depth));
    // The depth belongs to the sample and not to the shape operations, so it posts the window's
    // change event without the editor's `onTransformationsChange`.
    depth.onChange.Connect(this, [this] { OnChanged(); });
    AddLabeledControl(*customSample_, YContent(TranslateText("Depth")), depth);

    YLayoutGrid& shapeGrid = BuildShapePanel(container);
    // The two panels above each other line up their labels and their fields, though the phase's texts are wider.
    const auto labels = std::make_shared<YGridColumnShare>();
    for (YLayoutGrid* grid : {&depthGrid, &shapeGrid})
        grid->ShareColumn(0, labels);
    // At this point `controls_` holds five trackers: the depth and the four of the shape panel.
    // The harmonics are added afterwards and so keep out of the shared text width; moving
    // BuildHarmonicsPanel up would draw them in. The cast to a reference throws for a control that
    // is no YTracker, which cannot happen while AddTracker is the one place that fills the list.
    std::vector<YTracker*> fields;
    for (YControlValue* control : controls_)
        fields.push_back(&dynamic_cast<YTracker&>(*control));
    YTracker::ShareTextWidth(fields);
    BuildHarmonicsPanel(container);

    // AddTransform puts its editor into the last layout of the body, so this one must be added
    // right before the two calls, with no other layout in between.
    body.AddLayout<YLayoutHorizontal>();
    transform_ = &AddTransform(body, "Transform", "Shape transformation",
                               "<name>Shape transformation graph</name> lets you perform arbitrary modification on the "
                               "graph shape. Y axis represents position in the source signal attached to position in "
                               "the target signal.",
                               generator_.operations.transform, values_.transformEnable);
    amplitudeTransform_ = &AddTransform(body, "AmplitudeTransform", "Amplitude transformation",
                                        "<name>Amplitude transformation graph</name> lets you perform arbitrary "
                                        "modification on the graph amplitude. X axis represents original values, Y "
                                        "axis defines resulting values.",
                                        generator_.operations.amplitudeTransform, values_.amplitudeTransformEnable);
    // Needs both transformation editors, as it writes through their pointers.
    UpdateEnables();
}

YSignalGeneratorEditorAdvanced::~YSignalGeneratorEditorAdvanced()
{
    // The controls edit `values_`, which goes before the children would.
    DeleteChildren();
}

// Every tracker must be made here: the entry in `controls_` is what lets Actualise refresh it. The
// list does not own the trackers.
YControlValue& YSignalGeneratorEditorAdvanced::AddTracker(YControl& parent, const YString& name,
                                                          std::unique_ptr<YValue> value)
{
    auto& tracker = parent.AddChild<YTracker>(name, std::move(value));
    controls_.push_back(&tracker);
    return tracker;
}

// Returns its grid so that the constructor can share the label column with the grid of the sample
// panel.
YLayoutGrid& YSignalGeneratorEditorAdvanced::BuildShapePanel(YControl& container)
{
    YPanel& shape = AddPanel(container, "Shape", "Shape",
                             "<name>Shape panel</name> contains parameters modifying shape of the signal.");
    auto& grid = shape.AddLayout<YLayoutGrid>(2);
    const auto add = [&](const char* name, const char* label, std::unique_ptr<YValue> value) {
        YControlValue& tracker = AddTracker(shape, name, std::move(value));
        // Captures `this` alone, because the handler outlives the local names of this method.
        // OnChanged comes first, so a listener of `onTransformationsChange` finds the new numbers
        // already in the generator. That event is the editor's, and it names the editor as its
        // sender.
        tracker.onChange.Connect(this, [this] {
            OnChanged();
            editor_.onTransformationsChange.Post({&editor_});
        });
        AddLabeledControl(shape, YContent(TranslateText(label)), tracker);
    };
    add("Phase", "Phase", std::make_unique<YValueDegreesFrom01>(&values_.phase, -1.0, 1.0));
    add("Skew", "Skew", std::make_unique<YValuePercents>(&values_.skew, -1.0, 1.0));
    add("FullSkew", "Full skew", std::make_unique<YValuePercents>(&values_.fullSkew, -1.0, 1.0));
    add("Halve", "Halve", std::make_unique<YValuePercents>(&values_.halve, -1.0, 1.0));
    return grid;
}

void YSignalGeneratorEditorAdvanced::BuildHarmonicsPanel(YControl& container)
{
    YPanel& harmonics =
        AddPanel(container, "Harmonics", "Harmonics",
                 "<name>Harmonics panel</name> lets you add separate harmonics of the original signal.");
    auto& grid = harmonics.AddLayout<YLayoutGrid>(kHarmonicColumns);
    for (int index = 0; index < YShapeOperations::kHarmonicCount; ++index)
    {
        // Index 0 is the 2nd harmonic, so the first row has the controls "label2", "2" and
        // "2phase".
        const YString number = YString::FromInt(index + YShapeOperations::kFirstHarmonic);
        const auto slot = static_cast<std::size_t>(index);
        grid.AddLoaded(harmonics.AddChild<YStatic>("label" + number, number));
        // The level comes first and the phase second, in the order of the grid's columns.
        for (const bool isPhase : {false, true})
        {
            std::unique_ptr<YValue> value;
            if (isPhase)
                value = std::make_unique<YValueDegreesFrom01>(&values_.harmonicPhase[slot], 0.0, 1.0);
            else
                value = std::make_unique<YValuePercents>(&values_.harmonic[slot], -1.0, 1.0);
            YControlValue& tracker = AddTracker(harmonics, isPhase ? number + "phase" : number, std::move(value));
            tracker.layoutRatio.x = 100;
            // `index` and `isPhase` are captured by value, since both end with their loops. Store
            // comes before the event, so that a listener reads the new number from the generator.
            // Turning the phase of the 3rd harmonic, for example, posts index 1 with `isPhase`
            // true.
            tracker.onChange.Connect(this, [this, index, isPhase] {
                Store();
                onHarmonicChange.Post({{this}, {index, isPhase}});
            });
            grid.AddLoaded(tracker);
        }
    }
}

// `curve` is the generator's own and `enable` is a field of `values_`; both are kept by address,
// so neither may be a temporary.
YEnvelopeEditorControl& YSignalGeneratorEditorAdvanced::AddTransform(YControl& body, const char* name,
                                                                     const char* caption, const char* help,
                                                                     YEnvelope& curve, bool& enable)
{
    auto& editor = body.AddChild<YEnvelopeEditorControl>(name, &curve, &generator_.GetLock());
    editor.SetCaption(TranslateText(caption), YCaptionType::Small);
    editor.SetHelp(TranslateText(help));
    editor.minimalClientSize = kTransformSize;
    // The curve has been edited in place, so there is nothing to store and the event is enough.
    editor.onChange.Connect(this, [this] { PostChangeEvent(); });
    auto& enabled =
        editor.AddCaptionButton(std::make_unique<YCaptionButton>("Enabled", YContent(YStdIcon::Enable), true, &enable));
    // The switch is bound to a copy in `values_`, so unlike the curve it has to go through Store.
    // UpdateEnables then enables or disables the curve's controls to match.
    enabled.onClick.Connect(this, [this] {
        OnChanged();
        UpdateEnables();
    });
    body.GetLastLayout()->AddLoaded(editor);
    return editor;
}

// Assigns into the existing `values_`, so the addresses held by the controls stay good. It does
// not refresh the controls; Actualise does that.
void YSignalGeneratorEditorAdvanced::Load()
{
    const YLockGuard lock(generator_.GetLock());
    const YShapeOperations& operations = generator_.operations;
    // The list is matched to the fields of Values by position. Most neighbours are plain doubles,
    // so a changed order there would still compile and swap two settings.
    values_ = {generator_.customSampleDepth, operations.phase,           operations.skew,
               operations.fullSkew,          operations.halve,           operations.harmonic,
               operations.harmonicPhase,     operations.transformEnable, operations.amplitudeTransformEnable};
    // Kept apart from `values_` because no control edits it and Store does not write it back.
    hasCustomSample_ = generator_.hasCustomSample;
}

// Writes the whole set, not just the number that changed. After a change made to the generator
// elsewhere, Actualise must therefore run before the next edit, or that edit puts the older copies
// back. A new setting needs a field in Values and a line both here and in Load.
void YSignalGeneratorEditorAdvanced::Store()
{
    const YLockGuard lock(generator_.GetLock());
    YShapeOperations& operations = generator_.operations;
    generator_.customSampleDepth = values_.depth;
    operations.phase = values_.phase;
    operations.skew = values_.skew;
    operations.fullSkew = values_.fullSkew;
    operations.halve = values_.halve;
    operations.harmonic = values_.harmonic;
    operations.harmonicPhase = values_.harmonicPhase;
    operations.transformEnable = values_.transformEnable;
    operations.amplitudeTransformEnable = values_.amplitudeTransformEnable;
}

// The lock ends with Store, so listeners run without this window holding it.
void YSignalGeneratorEditorAdvanced::OnChanged()
{
    Store();
    PostChangeEvent();
}

void YSignalGeneratorEditorAdvanced::UpdateEnables()
{
    customSample_->childrenEnabled = hasCustomSample_;
    transform_->childrenEnabled = values_.transformEnable;
    amplitudeTransform_->childrenEnabled = values_.amplitudeTransformEnable;
    // The casts give the list a single element type, without which the loop does not compile.
    for (YControl* control : {static_cast<YControl*>(customSample_), static_cast<YControl*>(transform_),
                              static_cast<YControl*>(amplitudeTransform_)})
        control->UpdateLayout();
}

void YSignalGeneratorEditorAdvanced::LoadCustomSample()
{
    YAudioData audio;
    // Without a loaded file the method ends here, with the generator untouched and no event
    // posted.
    if (!LoadAudioFile(*this, TranslateText("Load custom sample"), audio))
        return;
    // The lock lies inside the try block, so it is released before the handler runs and is not
    // held while the error message is up. After a failure no event is posted.
    try
    {
        const YLockGuard lock(generator_.GetLock());
        generator_.SetCustomSample(audio);
    }
    catch (const YException& error)
    {
        static_cast<void>(YWindows::Get().popups.showError(error.message, this));
        return;
    }
    // Reads back what the generator now holds, above all that it has a sample, which UpdateEnables
    // turns into an enabled panel. No edit is lost by this, as each one was stored when it was
    // made.
    Load();
    UpdateEnables();
    PostChangeEvent();
}

// Load has to come first, as the controls show the copies and not the generator.
void YSignalGeneratorEditorAdvanced::Actualise()
{
    Load();
    for (YControlValue* control : controls_)
        control->Actualise();
    UpdateEnables();
    Invalidate();
}
