/*
 * Edits one signal generator, either as a shape with its depths or as a set of harmonics, with one
 * page for each mode. Controls work on plain copies held by the editor; a change handler writes
 * the copy into the generator under its lock, has the table recalculated and then posts the
 * events. When the generator is changed as a whole, by a preset or a loaded state, Actualise()
 * carries the data the other way, into the copies, the controls and the open windows. Locks are
 * released before the table is recalculated, because the refresh that follows takes the same lock
 * again.
 */
#include "gui/editors/signal/YSignalGeneratorEditor.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLItem.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "dsp/signal/generator/YSignalGeneratorPresets.h"
#include "dsp/signal/generator/YValueSignalGeneratorShape.h"
#include "gui/controls/ControlHelp.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YTracker.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/editors/signal/ModeImages.h"
#include "gui/editors/signal/ShapePicture.h"
#include "gui/editors/signal/ShapePresetChecks.h"
#include "gui/editors/signal/YSignalGeneratorEditorAdvanced.h"
#include "gui/editors/signal/YSignalGeneratorEditorHarmonicsGenerator.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/editors/steps/YStepSequencerEditor.h"
#include "gui/graphs/bars/YBarGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"
#include "gui/window/style/YStyle.h"
#include "values/numbers/YValuePercents.h"
#include "values/numbers/YValueStepDouble.h"

namespace
{
// The mode values also serve as indexes into `pages_` and `modeButtons_`.
constexpr int kShapeMode = static_cast<int>(YSignalGeneratorMode::Normal);
/// The first basic shape, which descriptions in XML name in an older spelling that they keep.
constexpr int kHarmonicsMode = static_cast<int>(YSignalGeneratorMode::Harmonics);
constexpr double kShapeStep = 0.01;
constexpr double kShapePage = 0.1;
constexpr int kNarrowColumns = 3; ///< label, control, and the "Edit" button of a depth
constexpr int kWideColumns = 5;   ///< two rows side by side
constexpr int kShapeRowSpan = 2;
constexpr double kSlightRandomness = 0.1; ///< with Ctrl held
constexpr int kGeneratorButtonWidth = 32;

// Rows of the signal type menu beyond the shapes
constexpr std::int64_t kPresetsChoice = 100;
// A shape's row has the shape's index as its result, so these two numbers must stay at or above
// kShapeCount; otherwise OnSignalTypeMenu() would take them for shapes.
constexpr std::int64_t kRandomizeChoice = 101;
constexpr int kMenuColumns = 2;

} // namespace

/// The levels or the phases of the harmonics, as bars over a copy that painting reads without a lock. The mouse
/// writes the copy and, under the generator's lock, the generator, from which the audio thread may be making the
/// table; Refresh() takes the copy anew.
class HarmonicBarData : public YBarGraphArrayWithCountBase<float, YHarmonics::kMaxCount>
{
public:
    /// The generator must outlive the bars.
    void Attach(YSignalGenerator& generator, YHarmonics::Values& source)
    {
        generator_ = &generator;
        source_ = &source;
        // The base works through these two pointers into this very object, so a copied or moved
        // instance would go on using the arrays of the old one.
        values = shown_.data();
        count = &shownCount_;
        Refresh();
    }

    void Refresh()
    {
        // Levels and count are taken under one lock, so that they belong together.
        const YLockGuard guard(generator_->GetLock());
        shown_ = *source_;
        shownCount_ = generator_->harmonics.count;
    }

protected:
    // Stores the bar only; the table is recalculated by the onChange handler that
    // AddHarmonicsGraph() connects.
    void StoreBar(int index, double value)
    {
        // The copy is written outside the lock, which guards the generator's data alone.
        shown_[static_cast<std::size_t>(index)] = static_cast<float>(value);
        const YLockGuard guard(generator_->GetLock());
        (*source_)[static_cast<std::size_t>(index)] = static_cast<float>(value);
    }

private:
    YSignalGenerator* generator_ = nullptr;
    YHarmonics::Values* source_ = nullptr;
    YHarmonics::Values shown_{};
    int shownCount_ = 0;
};

namespace
{
/// Whole percents, which fit beside the bars.
YString FormatShare(const YGraphEditor& /*editor*/, double value)
{
    // Rounds to the nearest: 0.256 becomes 25.6 and shows as "26%".
    return YString::FromInt(std::lround(value * 100.0)) + "%";
}

// Turns the pointer from the control factory into a reference, so that a kind it cannot make ends
// in an exception and not in a null `rowControls_` entry.
YControlValue& Take(YControlValue* control)
{
    if (control == nullptr)
        throw YException("Unknown kind of value control.");
    return *control;
}
} // namespace

// Without a generator the editor makes and owns one; a generator passed in stays the caller's and
// must outlive the editor. `generator_` is set in both cases, so the rest of the code uses it
// without a null test. `ownGenerator_` has to be initialised before it, and the presets after it,
// as each builds on the one before.
YSignalGeneratorEditor::YSignalGeneratorEditor(YControl* parent, YString editorName, YSignalGenerator* generator,
                                               YValueControlKind kind, int arrangement)
    : YControl(parent, std::move(editorName)),
      ownGenerator_(generator == nullptr ? std::make_unique<YSignalGenerator>() : nullptr),
      generator_(generator != nullptr ? generator : ownGenerator_.get()),
      presets_(std::make_unique<YSignalGeneratorPresets>(*generator_)),
      presetUI_(std::make_unique<YPresetUI>(presets_->GetManager())),
      kind_(kind)
{
    controlType = YControlType::Control;
    captionType = YCaptionType::Small;
    presets_->check = CheckShapePreset;
    presetUI_->CreateRandomButton(*this);
    presetUI_->CreatePresetsButton(*this);
    // A preset can touch every setting, so the controls are brought up to date first, and then the
    // general event and the event of each of these four groups are posted.
    presets_->GetManager().onChanged.Connect(this, [this] {
        Actualise();
        PostChangeEvent();
        for (YEvent<>* group :
             {&onShapeChange, &onTransformationsChange, &onEnvelopeChange, &onHarmonicsGeneratorChange})
            group->Post({this});
    });

    // The order matters: the switch can only take pages that are built, and UpdateMode() uses the
    // mode buttons, the convert button and both pages.
    BuildModeBar();
    auto& pages = AddLayout<YLayoutSwitch>();
    BuildShapePage(HasWideRows(kind, arrangement));
    BuildHarmonicsPage();
    pages.Add(*pages_[kShapeMode]);
    pages.Add(*pages_[kHarmonicsMode]);
    ReadRows();
    UpdateMode();
}

YSignalGeneratorEditor::~YSignalGeneratorEditor()
{
    // The menu and the preset window have this editor's window as their owner; the value controls read `rows_`.
    signalTypeMenu_.reset();
    // These windows were given the generator, this editor or its members, such as `editedSteps_`,
    // so they go while all of that still exists.
    harmonicsWindow_.reset();
    advancedWindow_.reset();
    stepWindow_.reset();
    presetUI_.reset();
    DeleteChildren();
}

void YSignalGeneratorEditor::BuildModeBar()
{
    auto& bar = AddLayout<YLayoutLeft>();

    auto& shapeMode = AddChild<YButton>("ShapeMode", ModeContent(shapeModeImage_));
    shapeMode.help =
        TranslateText("<name>Shape button</name> lets you edit shape of the oscillator. This is especially "
                      "advantageous for low-frequency oscillators, where the shape matters despite it "
                      "doesn't have any physical meaning.");
    shapeMode.onClick.Connect(this, [this] { SetMode(kShapeMode); });

    convertButton_ = &AddChild<YButton>("ConvertToHarmonics", YContent(YStdIcon::Down));
    convertButton_->layoutRatio.y = 0;
    convertButton_->help = TranslateText(
        "<name><img icon=down> button</name> converts current shape into harmonic-based representation. Note that "
        "since the number of harmonics is limited, the result will not perfectly resemble the original shape.");
    convertButton_->onClick.Connect(this, [this] { ConvertToHarmonics(); });

    auto& harmonicsMode = AddChild<YButton>("HarmonicsMode", ModeContent(harmonicsModeImage_));
    harmonicsMode.help = TranslateText("<name>Harmonics button</name> lets you edit levels and phases of individual "
                                       "harmonics. This is especially advantageous for high-frequency oscillators, "
                                       "hence sound generators.");
    harmonicsMode.onClick.Connect(this, [this] { SetMode(kHarmonicsMode); });

    // UpdateMode() looks the buttons up by mode value, so their order here must follow the values
    // of YSignalGeneratorMode.
    modeButtons_ = {&shapeMode, &harmonicsMode};
    for (YButton* button : {&shapeMode, convertButton_, &harmonicsMode})
    {
        button->layoutRatio.y = 0;
        button->enableSaveState = false; // the mode is the generator's
        bar.AddLoaded(*button);
    }
    // Their pressed state is set by UpdateMode() from the generator's mode, also after a click on
    // either of them.
    shapeMode.switchable = harmonicsMode.switchable = true;
}

// Makes one labelled control of the shape page. Its value must point into `rows_`: the control
// writes there, and the handler passes all the rows on to the generator. Throws when `kind_` has
// no control.
YControlValue& YSignalGeneratorEditor::AddRow(YControl& parent, const char* name, const char* label,
                                              std::unique_ptr<YValue> value)
{
    YControlValue& control = Take(
        YControlValue::CreateByKindWithoutKnob(parent, kind_, YContent(TranslateText(label)), name, std::move(value)));
    // ApplyValues() posts the general change event itself, so the group's event comes after it and
    // after the new table.
    control.onChange.Connect(this, [this] {
        ApplyValues();
        onShapeChange.Post({this});
    });
    return control;
}

// Builds the trackers above the wave. The grid is filled in the order of the calls. Wide, its five
// columns hold shape (2) and custom shape (3), then smoothness (2) and steps (3). Narrow, each
// setting has a row of three columns, and controls without an "Edit" button span two of them to
// fill it.
void YSignalGeneratorEditor::BuildShapePage(bool wideRows)
{
    auto& page = AddChild<YContainer>("ModeNormal");
    pages_[kShapeMode] = &page;
    // The page and the wave above its trackers are the editor's own parts: F1 over them asks for its help.
    page.useParentHelp = true;
    auto& trackers = page.AddChild<YContainer>("Trackers");
    page.AddLayout<YLayoutTop>().AddLoaded(trackers);

    auto& advanced = trackers.AddChild<YButton>("Advanced", TranslateText("Advanced"));
    trackers.AddLayout<YLayoutRight>().AddLoaded(advanced);
    advanced.onClick.Connect(this, [this] { OpenAdvanced(); });
    auto& grid = trackers.AddLayout<YLayoutGrid>(wideRows ? kWideColumns : kNarrowColumns);

    auto shape = std::make_unique<YValueStepDouble>(&rows_.shape, 0.0, kLastShape);
    shape->SetGrid(kShapeStep);
    shape->SetSteps(kShapeStep, kShapePage);
    // The text function gets the base type; the reference cast throws std::bad_cast if the value
    // were ever not a number of type double.
    shape->SetTextFunction([](YValue& value, const YString&) {
        return YValueSignalGeneratorShape::FormatShape(dynamic_cast<YValueNumber<double>&>(value).GetValue());
    });

    // `depth` must be a field of `rows_`, since the value keeps its address after this function
    // has ended.
    const auto addDepth = [&](const char* name, const char* label, double& depth) -> YControlValue& {
        YControlValue& control = AddRow(trackers, name, label, std::make_unique<YValuePercents>(&depth));
        auto& edit = trackers.AddChild<YButton>("edit" + YString(name), TranslateText("Edit"));
        edit.layoutRatio.x = 0;
        // The row's name picks the editor that its button opens: the curve for EnvelopeDepth, the
        // steps for any other name.
        if (YString(name) == "EnvelopeDepth")
            edit.onClick.Connect(this, [this] { EditSignalShape(); });
        else
            edit.onClick.Connect(this, [this] { EditStepSequence(); });
        grid.AddLoaded(edit);
        return control;
    };
    const auto spanUnlessWide = [&](YControlValue& control) {
        if (!wideRows)
            grid.SetColumnSpan(control, kShapeRowSpan);
        return &control;
    };

    // The indexes are fixed whatever the layout: 0 shape, 1 custom shape, 2 steps, 3 smoothness.
    // SelectBasicShape() relies on 0.
    rowControls_[0] = spanUnlessWide(AddRow(trackers, "Shape", "Main shape", std::move(shape)));
    if (auto* const tracker = dynamic_cast<YTracker*>(rowControls_[0]))
        tracker->showTextPart = false; // a blend of two shapes is too long for it; the bar shows it instead
    if (wideRows)
    {
        // Smoothness is added before the steps here, as the order of adding decides the cell; the
        // indexes stay those of the narrow layout.
        rowControls_[1] = &addDepth("EnvelopeDepth", "Custom shape", rows_.envelopeDepth);
        rowControls_[3] =
            &AddRow(trackers, "Smoothness", "Smoothness", std::make_unique<YValuePercents>(&rows_.smoothness));
        rowControls_[2] = &addDepth("StepDepth", "Step sequencer", rows_.stepDepth);
    }
    else
    {
        rowControls_[1] = &addDepth("EnvelopeDepth", "Custom shape", rows_.envelopeDepth);
        rowControls_[2] = &addDepth("StepDepth", "Step sequencer", rows_.stepDepth);
        rowControls_[3] = spanUnlessWide(
            AddRow(trackers, "Smoothness", "Smoothness", std::make_unique<YValuePercents>(&rows_.smoothness)));
    }

    viewer_ = &page.AddChild<YSignalGeneratorViewer>("Viewer", generator_);
    viewer_->useParentHelp = true;
    // Dragging in the viewer changes `phase_`, not the generator; the onTargetChange handler below
    // copies it over under the lock.
    viewer_->SetDragTarget(&phase_);
    viewer_->onRightClick.Connect(this, [this] { ShowSignalTypeMenu(); });
    viewer_->onTargetChange.Connect(this, [this] {
        {
            const YLockGuard lock(generator_->GetLock());
            generator_->operations.phase = phase_;
        }
        Recalculate();
        FinishEdit(&onPhaseChange);
    });
    page.SetClientControl(viewer_);
}

void YSignalGeneratorEditor::BuildHarmonicsPage()
{
    auto& page = AddChild<YContainer>("ModeHarmonics");
    pages_[kHarmonicsMode] = &page;

    page.AddLayout<YLayoutGrid>(2); // for the count and its label
    // The tracker works on `harmonicCount_`, from 1 up, and the handler copies it into the
    // generator.
    auto count = std::make_unique<YValueNumber<std::int32_t>>(&harmonicCount_, 1, YHarmonics::kMaxCount);
    count->SetDefault(32);
    countControl_ = &page.AddChild<YTracker>("Count", std::move(count));
    // The table and the bars come first, then the axis, whose marks depend on the count, and the
    // events last, so that listeners find everything up to date.
    countControl_->onChange.Connect(this, [this] {
        {
            const YLockGuard lock(generator_->GetLock());
            generator_->harmonics.count = harmonicCount_;
        }
        Recalculate();
        UpdateHarmonicsAxis();
        FinishEdit(&onHarmonicsGeneratorChange);
    });
    AddLabeledControl(page, YContent(TranslateText("Count")), *countControl_);

    auto& buttons = page.AddLayout<YLayoutLeft>();
    auto& generatorButton = page.AddChild<YButton>("Generator", YContent(YStdIcon::Process));
    generatorButton.minimalClientSize.width = kGeneratorButtonWidth;
    generatorButton.help = TranslateText("<name><img icon=process> button</name> shows a powerful harmonics generator, "
                                         "which can create unlimited number "
                                         "of various timbres and even analyze a sample and extract harmonics from it.");
    generatorButton.layoutRatio.y = 0;
    generatorButton.onClick.Connect(this, [this] { OpenHarmonicsGenerator(); });
    buttons.AddLoaded(generatorButton);

    auto& random = page.AddChild<YButton>("Random", TranslateText("Randomize"));
    random.help = TranslateText(
        "<name>Randomize button</name> selects random parameters for the harmonics generator, so you can use it to "
        "instantly get a random sound character. Hold <control>Ctrl</control> to slightly modify existing generator "
        "settings instead of completely changing them.");
    random.layoutRatio.y = 0;
    // Ctrl is read at the moment of the click: a strength of 0.1 with it, of 1.0 without.
    random.onClick.Connect(
        this, [this] { RandomizeHarmonics(HasFlags(GetMouseKeyState(), YModifiers::Ctrl) ? kSlightRandomness : 1.0); });
    buttons.AddLoaded(random);

    page.AddLayout<YLayoutVertical>();
    // Both graphs are the same but for the array they edit and the event they relay. The arrays
    // belong to the generator and are passed by reference, so the bars write to the generator
    // itself.
    harmonicsEditors_ = {
        &AddHarmonicsGraph(page, "Magnitudes",
                           "<name>Magnitudes graph</name> contains levels of the individual "
                           "harmonics.",
                           magnitudes_, generator_->harmonics.magnitudes, onHarmonicLevelChange),
        &AddHarmonicsGraph(page, "Phases", "<name>Phases graph</name> contains phases of the individual harmonics.",
                           phases_, generator_->harmonics.phases, onHarmonicPhaseChange),
    };
    UpdateHarmonicsAxis();
}

// Creates the bars, ties them to `values` and shows them in a graph added to the page's last
// layout, which must exist by then. `bars` and `relay` have to be members of the editor: the graph
// and the handler go on using them after the return.
YGraphEditor& YSignalGeneratorEditor::AddHarmonicsGraph(YControl& page, const char* name, const char* help,
                                                        std::unique_ptr<HarmonicBars>& bars, YHarmonics::Values& values,
                                                        YEvent<YOnItemParams<int>>& relay)
{
    bars = std::make_unique<HarmonicBars>();
    bars->Attach(*generator_, values);
    // The bar is already stored in the generator when this runs. The group's event names the
    // harmonic by its index.
    bars->onChange.Connect(this, [this, &relay](const YOnItemParams<int>& params) {
        Recalculate();
        PostChangeEvent();
        relay.Post({{this}, params.item});
    });

    auto& editor = page.AddChild<YGraphEditor>(name);
    editor.controlType = YControlType::NoBackground;
    editor.help = TranslateText(help);
    editor.zoomX = editor.zoomY = false;
    editor.xLabels = false;
    editor.xAxisRenderer = &harmonicsAxis_;
    editor.SetYTextCallback(FormatShare);
    editor.AddGraph(*bars, true);
    page.GetLastLayout()->AddLoaded(editor);
    return editor;
}

// Rebuilds the marks so that harmonic n of N stands at n / N: with a count of 4 the marks 0 to 4
// lie at 0, 0.25, 0.5, 0.75 and 1.
void YSignalGeneratorEditor::UpdateHarmonicsAxis()
{
    // The graphs let go of the axis while its marks are replaced and get it back when it is
    // complete.
    for (YGraphEditor* editor : harmonicsEditors_)
        editor->xAxisRenderer = nullptr;
    harmonicsAxis_.ClearMarks();
    // A preset may hold a count of 0, which would divide by zero below.
    const int count = std::max(harmonicCount_, 1);
    for (int harmonic = 0; harmonic <= count; ++harmonic)
        harmonicsAxis_.AddMark(YString::FromInt(harmonic), static_cast<double>(harmonic) / count);
    for (YGraphEditor* editor : harmonicsEditors_)
        editor->xAxisRenderer = &harmonicsAxis_;
    Invalidate();
}

// Takes the copies that the controls point to. It does not redraw the controls; Actualise() does
// that afterwards.
void YSignalGeneratorEditor::ReadRows()
{
    const YLockGuard lock(generator_->GetLock());
    // In the order of the fields: shape, custom shape depth, step depth, smoothness.
    rows_ = {generator_->shape, generator_->envelopeDepth, generator_->steps.depth, generator_->smoothness};
    phase_ = generator_->operations.phase;
    harmonicCount_ = generator_->harmonics.count;
}

// Writes all four rows, not just the changed one, so `rows_` must match the generator beforehand
// or an old value would overwrite a newer one.
void YSignalGeneratorEditor::ApplyValues()
{
    {
        // One lock for the four values, so that the audio thread does not meet a half-written set.
        // The block ends it before Recalculate(), which locks again through Refresh().
        const YLockGuard lock(generator_->GetLock());
        generator_->shape = rows_.shape;
        generator_->envelopeDepth = rows_.envelopeDepth;
        generator_->steps.depth = rows_.stepDepth;
        generator_->smoothness = rows_.smoothness;
    }
    Recalculate();
    FinishEdit();
}

// To be called after a change of the generator's settings and without holding its lock. It posts
// no event; that is left to the caller.
void YSignalGeneratorEditor::Recalculate()
{
    generator_->RecalculateTable();
    ShowHarmonics();
}

void YSignalGeneratorEditor::ShowHarmonics()
{
    // Both sets of bars must exist, so nothing may get here before BuildHarmonicsPage() has run.
    for (HarmonicBars* bars : {magnitudes_.get(), phases_.get()})
        bars->Refresh();
    Invalidate();
}

// Expects new harmonics to be in the generator already, and brings table, bars and listeners up to
// date with them.
void YSignalGeneratorEditor::ApplyGeneratedHarmonics()
{
    Recalculate();
    FinishEdit(&onHarmonicsGeneratorChange);
}

// Posts the general change event and then, if one is given, that of the group of settings the edit
// belongs to.
void YSignalGeneratorEditor::FinishEdit(YEvent<>* group)
{
    PostChangeEvent();
    if (group != nullptr)
        group->Post({this});
}

// The mode is written first, as the table is made for the mode that is set; UpdateMode() then
// reads it back to switch buttons and pages.
void YSignalGeneratorEditor::SetMode(int mode)
{
    {
        const YLockGuard lock(generator_->GetLock());
        generator_->mode = static_cast<YSignalGeneratorMode>(mode);
    }
    Recalculate();
    UpdateMode();
    FinishEdit(&onShapeChange);
}

void YSignalGeneratorEditor::ConvertToHarmonics()
{
    {
        // Held over both the reading of the table and the writing of the harmonics, so the wave
        // cannot change between the two.
        const YLockGuard lock(generator_->GetLock());
        generator_->ConvertToHarmonics(generator_->GetTable());
    }
    ShowHarmonics();
    UpdateMode();
    FinishEdit(&onHarmonicsGeneratorChange);
}

void YSignalGeneratorEditor::RandomizeHarmonics(double strength)
{
    {
        // The random parameters come first, because the harmonics are generated from them. Both
        // steps share one lock, so no other holder of it sees new parameters with old harmonics.
        const YLockGuard lock(generator_->GetLock());
        generator_->RandomizeHarmonics(strength);
        generator_->GenerateHarmonics();
    }
    ApplyGeneratedHarmonics();
}

// Sets the main shape to a whole number, which is one pure shape and no blend: 2 gives 2.0, while
// 2.5 would lie between two shapes.
void YSignalGeneratorEditor::SelectBasicShape(int shape)
{
    rows_.shape = shape;
    // The value was changed behind the control's back, so it has to be told to show it.
    rowControls_[0]->Actualise();
    ApplyValues();
    onShapeChange.Post({this});
}

void YSignalGeneratorEditor::UpdateMode()
{
    // The mode is copied out under the lock, and the controls are then changed without it, so the
    // audio thread does not wait for the layout.
    int mode = kShapeMode;
    {
        const YLockGuard lock(generator_->GetLock());
        mode = static_cast<int>(generator_->mode);
    }
    for (int each : {kShapeMode, kHarmonicsMode})
    {
        modeButtons_[static_cast<std::size_t>(each)]->SetSwitched(each == mode);
        pages_[static_cast<std::size_t>(each)]->SetVisible(each == mode);
    }
    // Only a shape can be converted; in harmonics mode there is nothing left to convert.
    convertButton_->SetEnabled(mode == kShapeMode);
    UpdateLayout();
}

// Shows the generator's present settings after a change that did not come from these controls. It
// takes the generator's lock several times, so the caller must not hold it.
void YSignalGeneratorEditor::Actualise()
{
    Invalidate();
    // Has to come before the controls and the axis are updated, as they read the copies it fills.
    ReadRows();
    for (YControlValue* control : rowControls_)
        control->Actualise();
    countControl_->Actualise();
    ShowHarmonics();
    UpdateHarmonicsAxis();
    UpdateMode();
    if (harmonicsWindow_)
        harmonicsWindow_->Actualise();
    if (advancedWindow_)
        advancedWindow_->Actualise();
    if (stepWindow_)
    {
        {
            const YLockGuard lock(generator_->GetLock());
            // The step window edits this copy, so the copy must be renewed before the window is
            // told to show it; otherwise its next change would write the old steps back.
            editedSteps_ = generator_->steps;
        }
        stepWindow_->Actualise();
    }
}

void YSignalGeneratorEditor::OpenAdvanced()
{
    // Removes a window that is still open before the new one is made, so that the two never exist
    // side by side.
    advancedWindow_.reset();
    advancedWindow_ = std::make_unique<YSignalGeneratorEditorAdvanced>(*generator_, *this);
    advancedWindow_->onChange.Connect(this, [this] {
        {
            // The window's Phase moves what the viewer drags.
            const YLockGuard lock(generator_->GetLock());
            // Without this the next drag in the viewer would start from the old phase.
            phase_ = generator_->operations.phase;
        }
        Recalculate();
        PostChangeEvent();
    });
    // The harmonics of the shape change the wave as any other setting does.
    using Harmonic = YSignalGeneratorEditorAdvanced::Harmonic;
    advancedWindow_->onHarmonicChange.Connect(this, [this](const YOnItemParams<Harmonic>& params) {
        Recalculate();
        PostChangeEvent();
        // Levels and phases have separate events; both carry the index of the harmonic.
        auto& group = params.item.isPhase ? onShapeHarmonicPhaseChange : onShapeHarmonicLevelChange;
        group.Post({{this}, params.item.index});
    });
    advancedWindow_->ShowModeless(this);
}

void YSignalGeneratorEditor::EditSignalShape()
{
    // The window gets the generator's own curve and its lock, not a copy as the step window does,
    // so each change handler only has to recalculate. It is modal and lives on the stack.
    YEnvelopeEditor window("signalenvelopeeditor", TranslateText("Edit signal shape"), generator_->envelope,
                           &generator_->GetLock());
    window.saveSubControlState = false; // the curve is the generator's; an old state file would put an old one back
    window.onChange.Connect(this, [this] {
        Recalculate();
        FinishEdit(&onEnvelopeChange);
    });
    // Cancel has put the curve back, which the table is to follow too.
    if (window.ShowModal(this) != YModalValue::Gone)
        Recalculate();
}

// Opens the step editor on `editedSteps_`, a copy of the generator's steps. The window stays open
// after the return and works on the copy's count and items, which is why the copy is a member.
void YSignalGeneratorEditor::EditStepSequence()
{
    {
        const YLockGuard lock(generator_->GetLock());
        editedSteps_ = generator_->steps;
    }
    stepWindow_.reset();
    stepWindow_ = std::make_unique<YStepSequencerEditor>("stepsequencereditor", TranslateText("Edit step sequence"),
                                                         editedSteps_.count, editedSteps_.items, &editedSteps_,
                                                         &onStepTypeChange);
    stepWindow_->saveSubControlState = false;
    // Names the single step that was changed; the table and the general event are dealt with by
    // ApplySteps().
    stepWindow_->GetGraph().onChange.Connect(this, [this](const YOnItemParams<int>& params) {
        onStepValueChange.Post({{this}, params.item});
    });
    stepWindow_->onChange.Connect(this, [this] { ApplySteps(); });
    stepWindow_->ShowModeless(this);
}

void YSignalGeneratorEditor::ApplySteps()
{
    {
        const YLockGuard lock(generator_->GetLock());
        // The depth may have moved since the copy was taken: if the copy still holds 0.5 and the
        // row now says 0.8, assigning the copy alone would put the depth back to 0.5.
        const double depth = generator_->steps.depth; // the row's
        generator_->steps = editedSteps_;
        generator_->steps.depth = depth;
    }
    Recalculate();
    PostChangeEvent();
}

void YSignalGeneratorEditor::OpenHarmonicsGenerator()
{
    harmonicsWindow_.reset();
    // The window works on the generator itself and is given this editor too, so it must not
    // outlive either; the destructor resets it.
    harmonicsWindow_ = std::make_unique<YSignalGeneratorEditorHarmonicsGenerator>(*generator_, *this, kind_);
    harmonicsWindow_->ShowModeless(this);
}

void YSignalGeneratorEditor::DrawModeImages()
{
    const YStyle& style = GetStyle();
    const YSize size{style.ScaleX(kModeImageSize.width), style.ScaleY(kModeImageSize.height)};
    // Both pictures are made together, so comparing one is enough. In a style scaled by 1.5 the
    // size goes from 24 x 16 to 36 x 24 and both are drawn anew; at the same scale nothing is
    // done.
    if (size == shapeModeImage_.GetSize())
        return;
    shapeModeImage_ = MakeShapeModeImage(size);
    harmonicsModeImage_ = MakeHarmonicsModeImage(size);
}

// `image` must be one of the editor's two mode pictures, since the provider keeps a reference to
// it. A redraw assigns to the same object, so the address it returns stays the same.
YContent YSignalGeneratorEditor::ModeContent(const YAlphaMask& image)
{
    // Asked for at every measuring, so that a button is measured with the picture of the style's present scale.
    YContent content;
    content.Edit().SetMaskProvider([this, &image](const YContent&) {
        DrawModeImages();
        return &image;
    });
    return content;
}

// Lets a description choose the basic shape by its "type". Without the attribute the shape stays
// as it is; an unknown name throws.
void YSignalGeneratorEditor::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    const YString* const type = element.FindAttribute("type");
    if (type == nullptr)
        return;
    if (const std::optional<int> shape = YValueSignalGeneratorShape::FindShape(*type))
    {
        // Goes the same way as a choice in the menu, so the change events are posted here too.
        SelectBasicShape(*shape);
        return;
    }
    throw YException(FormatText("Invalid caption type identifier to parse ({0}).", *type));
}

void YSignalGeneratorEditor::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(
        document, "Signal-generator editor",
        "Signal-generator is an incredible way to select a custom shape. It has several predefined signal shapes you "
        "can select directly by clicking on it and selecting requested shape in menu displayed afterwards. Or you can "
        "use the main shape tracker to select a combination of adjacent signals which provides you inexhaustible "
        "number of resulting shapes. Then you can use the custom shapes to combine selected signal with anything you "
        "can draw using envelopes. You can also combine the results with a fully featured step sequencer. Smoothing "
        "may diminish abrupt edges generated from the step sequencer for example. Finally you can use advanced "
        "features to perform more complicated transformations, add harmonics and much more.");
}

// Stores the whole generator under "value", where LoadState() looks for it. The lock keeps the
// settings from changing halfway through.
bool YSignalGeneratorEditor::SaveState(YXMLItem& item) const
{
    YControl::SaveState(item);
    const YLockGuard lock(generator_->GetLock());
    generator_->SaveToXml(item.GetOrAddSubItem("value"));
    return true;
}

void YSignalGeneratorEditor::LoadState(const YXMLItem& item)
{
    YControl::LoadState(item);
    // GetOrAddSubItem() may add to the item, which the const parameter does not allow, so a copy
    // is used.
    YXMLItem copy = item;
    {
        const YLockGuard lock(generator_->GetLock());
        generator_->LoadFromXml(copy.GetOrAddSubItem("value"));
    }
    // Called once the lock is released, as it locks again itself.
    Actualise();
}

// Draws a picture when it is first asked for and keeps it. `shape` must be from 0 to kShapeCount -
// 1. Each bitmap has its own allocation, so the pointers that menu items hold stay good while
// others are added.
const YBitmap& YSignalGeneratorEditor::GetShapePicture(int shape, YColor color)
{
    std::unique_ptr<YBitmap>& picture = shapePictures_[static_cast<std::size_t>(shape)];
    if (!picture)
        picture = std::make_unique<YBitmap>(DrawShapePicture(shape, color));
    return *picture;
}

void YSignalGeneratorEditor::ShowSignalTypeMenu()
{
    // Kept in a member because the menu is shown modeless and is still open when this function
    // returns.
    signalTypeMenu_ = std::make_unique<YMenu>("SignalTypeMenu");
    YMenu& menu = *signalTypeMenu_;
    menu.SetColumnCount(kMenuColumns);
    menu.InheritStyle(this);
    const YColor color = menu.GetColor(YStdColor::Shape);
    for (int shape = 0; shape < kShapeCount; ++shape)
        menu.AddItem(YContent(YString(kShapeNames[static_cast<std::size_t>(shape)]), &GetShapePicture(shape, color)),
                     shape);
    menu.AddSeparator();
    menu.AddSeparator();
    menu.AddItem(TranslateText("Presets"), TranslateText("Shows preset manager window."), YStdIcon::Process,
                 kPresetsChoice);
    // Greyed, and saying why, while there are too few presets to blend.
    const YPresetUI::Supply supply = presetUI_->ReadSupply();
    menu.AddItem(TranslateText("Randomize"),
                 supply.canBlend ? TranslateText("Generates random settings using presets.")
                                 : YPresetUI::GetNoBlendHint(supply),
                 YStdIcon::Process, kRandomizeChoice)
        .enabled = supply.canBlend;
    menu.onClose.Connect(this, &YSignalGeneratorEditor::OnSignalTypeMenu);
    menu.ShowModeless(this);
}

void YSignalGeneratorEditor::OnSignalTypeMenu()
{
    // The result is a shape's index or one of the two extra choices; any other value matches no
    // branch and changes nothing.
    const std::int64_t choice = signalTypeMenu_ ? signalTypeMenu_->GetResult() : YMenu::kNoResult;
    if (choice >= 0 && choice < kShapeCount)
        SelectBasicShape(static_cast<int>(choice));
    else if (choice == kPresetsChoice)
        static_cast<void>(presetUI_->ShowPresetWindow(this));
    else if (choice == kRandomizeChoice)
        presets_->GetManager().RandomizeFromPresets();
}
