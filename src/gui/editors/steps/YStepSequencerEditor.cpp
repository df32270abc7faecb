/*
 * Builds the step sequence window and keeps its graph, axes and controls in step with the caller's
 * data. The graph holds pointers to that data, so the mouse, the buttons and the presets change it
 * in place, and each handler then refreshes what depends on the change and posts the window's
 * change event. The constructor copies count, levels and types before the user can edit them, for
 * OnCancel to put back. Shape buttons, random buttons and the base switch exist only when a
 * sequence is given.
 */
#include "gui/editors/steps/YStepSequencerEditor.h"

#include "core/math/Rounding.h"
#include "core/random/YRandomGenerator.h"
#include "core/text/Translation.h"
#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YStepSequence.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/editors/steps/StepSequencePresets.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "values/numbers/YValueNumber.h"

#include <algorithm>

namespace
{

constexpr YSize kGraphMinimalSize{300, 200};
constexpr int kIconSize = 32; ///< unscaled pixels
constexpr int kTypeColumns = 4;
constexpr int kIconAreaAlpha = 100;
constexpr int kLevelStep = 20;
constexpr int kCountPage = 10;
constexpr int kRandomMiddle = 16383;
constexpr double kRandomScale = 1.0 / 16384.0;

int ToPercent(double level)
{
    // Truncation would lose a percent where the product falls just short: 0.29 * 100 is slightly
    // below 29 as a double and must still give 29.
    return RoundHalfUpToInt(level * 100.0);
}

/// One step shape in a square of `size` pixels, sampled at each column across its period: the area under it with the
/// curve on top. Drawn at the size it is shown at, so that a scaled style shows it as sharp as an unscaled one.
YBitmap DrawTypeIcon(int type, YColor color, int size)
{
    YBitmap icon({size, size}, true);
    const auto table = GetStepTypeTable(type);
    const YColor area = color.WithScaledAlpha(kIconAreaAlpha);
    YDrawerToYBitmap drawer(icon);
    const auto rowOf = [&](int column) {
        // Multiplying before dividing spreads the columns over the whole table, and as the column
        // is below size, the index stays below table.size().
        const float sample = table[static_cast<std::size_t>(column) * table.size() / static_cast<std::size_t>(size)];
        return (size - 1) - size * static_cast<double>(sample);
    };
    for (int column = 0; column < size; ++column)
    {
        // In a square of 32, a sample of 0 lies on row 31 and a sample of 1 on row -1, which the
        // clamp brings to the top row.
        const int row = std::clamp(static_cast<int>(rowOf(column)), 0, size - 1);
        drawer.FillRectangle({column, row, column, size - 1}, area, YColorOp::Overlay);
    }
    drawer.MoveToF({0.0, rowOf(0)});
    for (int column = 1; column < size; ++column)
        drawer.LineToF({static_cast<double>(column), rowOf(column)}, color, YColorOp::Overlay);
    return icon;
}

} // namespace

YStepSequencerEditor::YStepSequencerEditor(YString windowName, const YString& caption, std::int32_t& count,
                                           std::span<float, 32> values, YStepSequence* sequence,
                                           YEvent<YOnItemParams<int>>* onTypeChange,
                                           YEvent<YOnItemParams<int>>* onValueChange)
    : YWindow(std::move(windowName), nullptr, caption), presets_("YStepSequence", *this)
{
    graph_.values = values.data();
    graph_.count = &count;
    graph_.sequence = sequence;
    graph_.onTypeChange = onTypeChange;
    graph_.colorIndex = YStdColor::Shape;

    auto countValue = std::make_unique<YValueNumber<std::int32_t>>(&count, YStepData::kMinSteps, YStepData::kMaxSteps);
    countValue->SetSteps(1, kCountPage);
    countValue->SetDefault(count);
    countValue->SetFormat("{0}");

    saveSubControlState = false;
    SetCaptionType(YCaptionType::Normal);
    SetStandardCaptionButtons(YStandardButtons::Help);

    backupCount_ = count;
    std::ranges::copy(values, backupValues_.begin());
    if (sequence != nullptr)
        backupTypes_ = sequence->types;
    // The owner's event gets each bar change with its item through the relay, while the window's
    // own change event is posted besides.
    if (onValueChange != nullptr)
        graph_.onChange.Connect(onValueChange, &YEvent<YOnItemParams<int>>::Relay);
    graph_.onChange.Connect(this, [this] { PostChangeEvent(); });

    auto& countRow = AddLayout<YLayoutTop>();
    auto& label = AddChild<YStatic>("CountLabel", TranslateText("Number of steps"));
    countRow.Add(label);
    countControl_ = &AddChild<YTracker>("Count", std::move(countValue));
    countControl_->onChange.Connect(this, [this] { OnStepCountChange(); });
    countRow.Add(*countControl_);

    if (sequence != nullptr)
    {
        auto button = std::make_unique<YCaptionButton>("StepBaseLowest", YContent(TranslateText("Base on 0%")), true,
                                                       &sequence->baseLowest);
        // The button is given the address of baseLowest, so the handler reads the flag from the
        // sequence and not from the button.
        button->onClick.Connect(this, [this] { OnStepBaseChange(); });
        AddCaptionButton(std::move(button));
    }

    graphEditor_ = &AddChild<YGraphEditor>("graph");
    graphEditor_->AddGraph(graph_, true);
    graphEditor_->minimalClientSize = kGraphMinimalSize;
    graphEditor_->zoomX = false;
    graphEditor_->zoomY = false;
    graphEditor_->xAxisRenderer = &stepAxis_;
    graphEditor_->yAxisRenderer = &levelAxis_;
    // These marks serve only until UpdateStepBase, at the end of the constructor, sets those for
    // the real base.
    levelAxis_.SetPercentMarks(0, 100, kLevelStep);
    SetClientControl(graphEditor_);

    const YDialogButtons buttons(*this);
    buttons.cancel->onClick.Connect(this, [this] { OnCancel(); });

    presetUI_ = std::make_unique<YPresetUI>(presets_);
    presetUI_->CreateRandomButton(*this);
    presetUI_->CreatePresetsButton(*this);

    if (sequence != nullptr)
    {
        BuildTypeButtons();
        auto& randomRow = AddLayout<YLayoutTop>();
        auto& randomValues = AddChild<YButton>("RandomValues", TranslateText("Random values"));
        randomValues.onClick.Connect(this, [this] { OnRandomValues(); });
        randomRow.Add(randomValues);
        auto& randomShapes = AddChild<YButton>("RandomShapes", TranslateText("Random shapes"));
        randomShapes.onClick.Connect(this, [this] { OnRandomShapes(); });
        randomRow.Add(randomShapes);
    }
    // Both work on graphEditor_, so they must come after it is made.
    UpdateStepAxis();
    UpdateStepBase();
}

YStepSequencerEditor::~YStepSequencerEditor()
{
    // The graph editor shows the graph and may save its state while the control base goes, so it goes first.
    DeleteChildren();
}

void YStepSequencerEditor::BuildTypeButtons()
{
    auto& types = AddChild<YContainer>("Types");
    AddLayout<YLayoutLeft>().Add(types);
    auto& first = types.AddLayout<YLayoutTop>();
    auto& grid = types.AddLayout<YLayoutGrid>(kTypeColumns);

    const YColor color = GetColor(YStdColor::Shape);
    // As large as the text around them: at a larger scale the graph beside them then grows as much as its labels.
    const int size = ScaleHeight(kIconSize);
    // Each button is given the address of its bitmap in this vector. Without the reserve, growth
    // would move the bitmaps and leave the earlier addresses dangling.
    typeIcons_.reserve(kStepTypeCount);
    YButton* sibling = nullptr;
    for (int type = 0; type < kStepTypeCount; ++type)
    {
        const YBitmap& icon = typeIcons_.emplace_back(DrawTypeIcon(type, color, size));
        auto& button = types.AddChild<YButton>("Type" + YString::FromInt(type), YContent(&icon));
        button.SetRadio(graph_.selectedType, type, sibling);
        button.unswitchable = true;
        // Shapes are numbered from 0, so -1 stands for no chosen shape.
        button.SetUnswitchedValue(-1);
        button.onClick.Connect(this, [this] { Actualise(); });
        if (type == 0)
            first.Add(button);
        else
            grid.AddLoaded(button);
        sibling = &button;
    }
}

// UpdateStepBase sets the base and the view's range again, so calling it after this method
// replaces those two.
void YStepSequencerEditor::SetBarRange(double minimum, double maximum, double base)
{
    graph_.minimum = minimum;
    graph_.maximum = maximum;
    graph_.base = base;
    // The bars fill the height with this range, so the axis reads it, in percent as an envelope's editor labels it.
    SetLevelRange(minimum, maximum);
}

void YStepSequencerEditor::UpdateStepAxis()
{
    // The editor lets go of the axis while its marks are rebuilt and gets it back complete.
    graphEditor_->xAxisRenderer = nullptr;
    stepAxis_.ClearMarks();
    const std::int32_t count = *graph_.count;
    // The marks are the steps' borders, one more than there are steps: a count of 4 gives 0 to 4
    // at 0, 0.25, 0.5, 0.75 and 1. The test for a positive count also keeps the division from
    // dividing by zero.
    for (std::int32_t index = 0; count > 0 && index <= count; ++index)
        stepAxis_.AddMark(YString::FromInt(index), static_cast<double>(index) / count);
    graphEditor_->xAxisRenderer = &stepAxis_;
}

void YStepSequencerEditor::UpdateStepBase()
{
    const bool lowest = graph_.sequence != nullptr && graph_.sequence->baseLowest;
    // Only the bars' foot and the axis change here; the levels stay stored in -1..1, while the
    // axis runs from 0% to 100% instead of from -100% to 100%.
    graph_.base = lowest ? -1.0 : 0.0;
    SetLevelRange(lowest ? 0.0 : -1.0, 1.0);
}

void YStepSequencerEditor::SetLevelRange(double bottom, double top)
{
    // Starting from the present range keeps the horizontal limits as they are.
    YGraphRange range = graphEditor_->GetRange();
    range.yMinimum = bottom;
    range.yMaximum = top;
    graphEditor_->yAxisRenderer = nullptr;
    levelAxis_.SetPercentMarks(ToPercent(bottom), ToPercent(top), kLevelStep);
    graphEditor_->yAxisRenderer = &levelAxis_;
    graphEditor_->SetRange(range);
    graphEditor_->Invalidate();
}

// Levels and types past the new count are left alone, so lowering the count and raising it again
// brings the old steps back.
void YStepSequencerEditor::OnStepCountChange()
{
    UpdateStepAxis();
    graphEditor_->Invalidate();
    PostChangeEvent();
}

void YStepSequencerEditor::OnStepBaseChange()
{
    UpdateStepBase();
    PostChangeEvent();
}

void YStepSequencerEditor::OnRandomValues()
{
    // A 15-bit number runs from 0 to 32767, so the level runs from -16383 / 16384, just above -1,
    // to exactly 1. Steps past the count keep their levels.
    for (std::int32_t index = 0; index < *graph_.count; ++index)
        graph_.values[index] = static_cast<float>((YRandomGenerator::Next15Bit() - kRandomMiddle) * kRandomScale);
    graphEditor_->Invalidate();
    PostChangeEvent();
}

void YStepSequencerEditor::OnRandomShapes()
{
    if (graph_.sequence == nullptr)
        return;
    // The remainder keeps each type below kStepTypeCount, as the shape tables need.
    for (std::int32_t index = 0; index < *graph_.count; ++index)
        graph_.sequence->types[static_cast<std::size_t>(index)] =
            static_cast<std::int8_t>(YRandomGenerator::Next() % kStepTypeCount);
    graphEditor_->Invalidate();
    PostChangeEvent();
}

void YStepSequencerEditor::OnCancel()
{
    // All 32 levels go back, not just the used ones, since the count may have been higher for a
    // while. The change event at the end matters as much: an owner that copies the data on each
    // change would otherwise keep the cancelled edits.
    std::copy(backupValues_.begin(), backupValues_.end(), graph_.values);
    *graph_.count = backupCount_;
    if (graph_.sequence != nullptr)
        graph_.sequence->types = backupTypes_;
    PostChangeEvent();
}

void YStepSequencerEditor::StorePreset(YXMLItem& preset)
{
    // Without a sequence the span stays empty, which tells StoreStepSequence to write no types.
    std::span<std::int8_t> types;
    if (graph_.sequence != nullptr)
        types = graph_.sequence->types;
    StoreStepSequence(preset, {graph_.count, std::span<float, 32>(graph_.values, 32), types});
}

bool YStepSequencerEditor::LoadPreset(YXMLItem& preset)
{
    std::span<std::int8_t> types;
    if (graph_.sequence != nullptr)
        types = graph_.sequence->types;
    // The graph has only a bare pointer to the levels, so the length 32 from the constructor's
    // span is given again. If the preset is damaged this throws, and neither the refresh nor the
    // change event below happens.
    LoadStepSequence(preset, {graph_.count, std::span<float, 32>(graph_.values, 32), types});
    UpdateStepAxis();
    PostChangeEvent();
    // The count was changed behind the tracker's back, so it must be told to show the new one.
    countControl_->Actualise();
    graphEditor_->Invalidate();
    return true;
}
