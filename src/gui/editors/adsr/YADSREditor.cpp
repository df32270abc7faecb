/*
 * Edits an envelope's settings on two pages, one with controls for the stages and one for drawn
 * attack and release shapes. The controls work on `values_`, a private copy: a change is stored
 * into the YADSR under its lock, the curve is rebuilt, and Actualise() reads the settings back and
 * refreshes the controls and the graph. Drawing bypasses the copy and goes straight into the
 * YADSR's own part envelope. Both pages share one `graph_`, so ShowCurve() decides what it shows
 * and whether it can be edited.
 */
#include "gui/editors/adsr/YADSREditor.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "dsp/signal/envelope/YADSR.h"
#include "gui/controls/values/YSelector.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"
#include "values/YValueScalePower.h"
#include "values/numbers/YValuePercents.h"
#include "values/numbers/YValueTimeMS.h"
#include "values/numbers/YValueVolume.h"

namespace
{
constexpr int kGraphWidth = 250;      ///< least client width of the graph and, unless compact, of the editor
constexpr int kCustomListWidth = 150; ///< of the controls beside the graph, side by side
constexpr double kLongestTime = 10.0; ///< seconds, of every stage
constexpr int kColumns = 4;           ///< two stages to a row: caption, control, caption, control
constexpr int kCompactColumns = 2;
constexpr int kTimeScaleExponent = 3; ///< the times' controls move on a cubic scale

// What a control returns to when reset, whatever the settings were when the editor opened; the rest reset to 0.
constexpr double kDefaultAttack = 0.01; ///< seconds
constexpr double kDefaultDecay = 0.01;
constexpr double kDefaultRelease = 0.05;
constexpr double kDefaultSustain = 0.5;
} // namespace

// Without an `adsr` the editor makes one and owns it; otherwise the caller's must outlive the
// editor. `own_` has to be initialised before `adsr_`, which may point to it. Knob is replaced by
// ValueButton, so a caller that asks for knobs gets value buttons.
YADSREditor::YADSREditor(YControl* parent, YString editorName, YADSR* adsr, YValueControlKind kind, bool sideBySide,
                         bool compact, YControl* captionOwner)
    : YPanel(parent, std::move(editorName)),
      own_(adsr == nullptr ? std::make_unique<YADSR>() : nullptr),
      adsr_(adsr != nullptr ? adsr : own_.get()),
      kind_(kind == YValueControlKind::Knob ? YValueControlKind::ValueButton : kind)
{
    Load();
    // The button flips `customShape_` itself through the pointer, so its click handler only has to
    // pass the change on.
    auto button = std::make_unique<YCaptionButton>("CustomShape", YContent(YStdIcon::Pencil), true, &customShape_);
    button->help = TranslateText("<name><img icon=pencil> button</name> enables custom shape mode, which lets you "
                                 "draw your own attack and release stages using the envelope system. Both parts are "
                                 "then automatically connected to form the resulting envelope.");
    button->onClick.Connect(this, [this] { OnCustomShapeChanged(); });
    customShapeButton_ = &(captionOwner != nullptr ? *captionOwner : *this).AddCaptionButton(std::move(button));

    normalPage_ = &AddChild<YContainer>("EditorNormal");
    customPage_ = &AddChild<YContainer>("EditorCustom");
    pages_ = &AddLayout<YLayoutSwitch>();
    pages_->Add(*normalPage_);
    pages_->Add(*customPage_);
    // A drag has already changed the YADSR's part envelope, so there is nothing to store; only the
    // resulting curve is rebuilt before the owner hears of it.
    graph_.onChange.Connect(this, [this] {
        adsr_->UpdateEnvelope();
        FireChangeEvent();
    });

    BuildNormalPage(sideBySide, compact);
    if (!compact)
        minimalClientSize.width = kGraphWidth;
    BuildCustomPage(sideBySide);
    Actualise();
}

YADSREditor::~YADSREditor()
{
    // The controls edit `values_` and the graph editors show `graph_`, which go before the children would.
    DeleteChildren();
}

// The shapes run from -1 to 1 and smoothing from 0 to 1; 0 is the default for each.
std::unique_ptr<YValue> YADSREditor::ShareValue(double& setting, double minimum)
{
    auto share = std::make_unique<YValuePercents>(&setting, minimum, 1.0);
    share->SetDefault(0.0);
    return share;
}

// `setting` is held by address, so it must be a member that outlives the control. The scale takes
// the time over, so the default is set first.
std::unique_ptr<YValue> YADSREditor::TimeValue(double& setting, double defaultValue) const
{
    auto time = std::make_unique<YValueTimeMS>(&setting, 0.0, kLongestTime);
    time->SetDefault(defaultValue);
    return std::make_unique<YValueScalePower<kTimeScaleExponent>>(std::move(time));
}

YControlValue& YADSREditor::AddControl(YControl& page, const char* name, const char* caption,
                                       std::unique_ptr<YValue> value, bool bold)
{
    YContent label(TranslateText(caption));
    if (bold)
        label.Edit().fontId = YStdFont::Bold;
    YControlValue* const control = YControlValue::CreateByKind(page, kind_, label, name, std::move(value));
    if (control == nullptr)
        throw YException("Unknown kind of value control.");
    control->onChange.Connect(this, [this] { OnParameterChanged(); });
    // Actualise() goes through this list; a control left out of it would show old values after a
    // refresh.
    controls_.push_back(control);
    return *control;
}

YGraphEditor& YADSREditor::AddGraphEditor(YControl& page)
{
    auto& editor = page.AddChild<YGraphEditor>("envelope");
    editor.minimalClientSize.width = kGraphWidth;
    editor.layoutRatio.y = 100;
    editor.zoomX = editor.zoomY = false;
    editor.xLabels = editor.yLabels = editor.axes = false;
    editor.AddGraph(graph_, true);
    return editor;
}

void YADSREditor::BuildNormalPage(bool sideBySide, bool compact)
{
    normalEditor_ = &AddGraphEditor(*normalPage_);
    normalEditor_->controlType = YControlType::NoBackground;
    if (sideBySide)
        normalPage_->AddLayout<YLayoutRight>().AddLoaded(*normalEditor_);
    else
        normalPage_->SetClientControl(normalEditor_);

    auto& grid = normalPage_->AddLayout<YLayoutGrid>(compact ? kCompactColumns : kColumns);
    // A control fills two cells, caption and control. In four columns Delay would otherwise share
    // its row with Attack and push the shape to the next one; skipping two cells starts Attack on
    // a new row with its shape beside it. Two compact columns hold one control to a row, so
    // nothing is skipped.
    const auto skipUnlessCompact = [&] {
        if (!compact)
            grid.SkipCells(2);
    };
    AddControl(*normalPage_, "Delay", "Delay", TimeValue(values_.delay, 0.0), false);
    skipUnlessCompact();
    AddControl(*normalPage_, "Attack", "Attack", TimeValue(values_.attack, kDefaultAttack), true);
    // Beside its stage a plain "Shape" is clear; in the compact grid it has a row of its own and
    // must name the stage.
    AddControl(*normalPage_, "AttackShape", compact ? "Attack shape" : "Shape", ShareValue(values_.attackShape, -1.0),
               false);
    AddControl(*normalPage_, "Hold", "Hold", TimeValue(values_.hold, 0.0), false);
    skipUnlessCompact();
    AddControl(*normalPage_, "Decay", "Decay", TimeValue(values_.decay, kDefaultDecay), true);
    AddControl(*normalPage_, "DecayShape", compact ? "Decay shape" : "Shape", ShareValue(values_.decayShape, -1.0),
               false);
    auto sustain = std::make_unique<YValueVolume>(&values_.sustain);
    sustain->SetDefault(kDefaultSustain);
    AddControl(*normalPage_, "Sustain", "Sustain", std::move(sustain), true);
    skipUnlessCompact();
    AddControl(*normalPage_, "Release", "Release", TimeValue(values_.release, kDefaultRelease), true);
    AddControl(*normalPage_, "ReleaseShape", compact ? "Release shape" : "Shape",
               ShareValue(values_.releaseShape, -1.0), false);
    AddControl(*normalPage_, "Smoothing", "Smoothing", ShareValue(values_.smoothing, 0.0), false);
}

void YADSREditor::BuildCustomPage(bool sideBySide)
{
    YControl* holder = customPage_;
    if (sideBySide)
    {
        holder = &customPage_->AddChild<YContainer>("editorcustomcontainer");
        holder->minimalClientSize.width = kCustomListWidth;
        customPage_->AddLayout<YLayoutLeft>().AddLoaded(*holder);
    }
    selector_ = &holder->AddChild<YSelector>("Selector");
    // The order has to match Part, as ShowCurve() and SelectPart() cast between it and the index.
    for (const char* item : {"Preview", "Attack", "Release"})
        selector_->AddItem(YContent(TranslateText(item)));
    selector_->SetHelp(TranslateText(
        "<name>Selector</name> lets you select current part of the custom envelope. <value>Preview</value> displays "
        "the resulting envelope. <value>Attack</value> lets you edit attack part of the envelope and "
        "<value>Release</value> lets you edit the release part."));
    selector_->onChange.Connect(this, [this] { OnCustomShapeChanged(); });
    holder->AddLayout<YLayoutTop>().AddLoaded(*selector_);

    holder->AddLayout<YLayoutGrid>(sideBySide ? kCompactColumns : kColumns);
    // These edit the same `values_` as the controls on the normal page; Actualise() brings the
    // other pair up to date.
    AddControl(*holder, "Attack", "Attack", TimeValue(values_.attack, kDefaultAttack), false);
    AddControl(*holder, "Release", "Release", TimeValue(values_.release, kDefaultRelease), false);

    customEditor_ = &AddGraphEditor(*customPage_);
    customPage_->SetClientControl(customEditor_);
}

YGraphEditor& YADSREditor::GetGraphEditor() const
{
    return customShape_ ? *customEditor_ : *normalEditor_;
}

void YADSREditor::Load()
{
    const YLockGuard lock(adsr_->lock);
    const YADSR& adsr = *adsr_;
    // Filled by position, so the order must follow the fields of `values_`; two swapped numbers
    // could still compile.
    values_ = {adsr.delay,   adsr.attack,      adsr.hold,       adsr.decay,        adsr.release,
               adsr.sustain, adsr.attackShape, adsr.decayShape, adsr.releaseShape, adsr.smoothing};
    customShape_ = adsr.customShape;
}

// Copies the settings only; the curve stays old until UpdateEnvelope() is called. The lock ends
// with this method, so the callers do not hold it when they fire the change event.
void YADSREditor::Store()
{
    const YLockGuard lock(adsr_->lock);
    YADSR& adsr = *adsr_;
    adsr.delay = values_.delay;
    adsr.attack = values_.attack;
    adsr.hold = values_.hold;
    adsr.decay = values_.decay;
    adsr.release = values_.release;
    adsr.sustain = values_.sustain;
    adsr.attackShape = values_.attackShape;
    adsr.decayShape = values_.decayShape;
    adsr.releaseShape = values_.releaseShape;
    adsr.smoothing = values_.smoothing;
    adsr.customShape = customShape_;
}

void YADSREditor::OnParameterChanged()
{
    // The owner hears of the change before the curve is rebuilt, but with the settings already in the envelope, as
    // a host that records them reads them there.
    Store();
    FireChangeEvent();
    adsr_->UpdateEnvelope();
    // Reads the settings back, so that whatever a listener changed in them during the event shows
    // too.
    Actualise();
}

// Serves both the mode and the selected part. Here the curve is rebuilt before the event, so a
// listener finds the new one, unlike in OnParameterChanged().
void YADSREditor::OnCustomShapeChanged()
{
    Store();
    adsr_->UpdateEnvelope();
    FireChangeEvent();
    Actualise();
    UpdateLayout();
}

void YADSREditor::SetCustomShape(bool isOn)
{
    customShape_ = isOn;
    OnCustomShapeChanged();
}

void YADSREditor::SelectPart(Part part)
{
    selector_->SetValue(static_cast<int>(part));
    OnCustomShapeChanged();
}

// Reads and shows the YADSR's present state, and itself stores nothing and fires no event, so it
// also suits changes made elsewhere. Load() has to come before the rest, as the page, the controls
// and the curve depend on what it reads.
void YADSREditor::Actualise()
{
    Invalidate();
    Load();
    {
        const RestoreWindowPaintFlag pause(*this);
        pages_->ShowControl(customShape_ ? customPage_ : normalPage_, false);
    }
    for (YControlValue* control : controls_)
        control->Actualise();
    ShowCurve();
    UpdateLayout();
}

void YADSREditor::ShowCurve()
{
    const auto part = static_cast<Part>(selector_->GetIndex());
    if (customShape_ && part != Part::Preview)
    {
        YEnvelope& drawn = part == Part::Attack ? adsr_->envelopeAttack : adsr_->envelopeRelease;
        // A refresh of the part that the graph shows already, such as a host's automation of a stage, keeps the
        // user's drag while its points are where it left them.
        if (&graph_.GetEnvelope() == &drawn)
            graph_.FollowChange();
        else
            graph_.SetEnvelope(&drawn, adsr_->lock);
        graph_.interactive = true;
    }
    else
    {
        // A fresh envelope of the graph's own, so that a drawn shape shown before is never written to.
        graph_.SetEnvelope(nullptr);
        graph_.interactive = false;
        YEnvelope& shown = graph_.GetEnvelope();
        {
            // The lock covers only the copying; the scaling below works on the graph's own
            // envelope.
            const YLockGuard lock(adsr_->lock);
            shown = adsr_->GetEnvelope();
        }
        // The whole curve spans the drawing, whatever its length in samples.
        const double length = shown.maxX;
        // With maxX at 48000 a point at 12000 moves to 0.25. A curve of length 0 is left as it is,
        // since it cannot be divided by.
        if (length > 0.0)
        {
            shown.minX /= length;
            shown.maxX = 1.0;
            for (YEnvelope::Point& point : shown.points)
                point.x /= length;
        }
    }
    GetGraphEditor().InvalidateGraph(graph_);
}
