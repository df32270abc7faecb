/*
 * Keeps the text of a control in step with one value or a range of two. StepBy, SetNormalized and
 * ResetToDefault end in ReportChange if a value moved; that calls Actualise, which orders the
 * range and rebuilds the text, and then posts the event. Replacing or loading values goes to
 * Actualise directly. Methods that hold the lock call others that take it again, so it must allow
 * nesting.
 */
#include "gui/controls/values/YControlValue.h"

#include "core/math/Rounding.h"
#include "data/xml/YXMLItem.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/loader/YXmlLoader.h"
#include "gui/window/system/YPopupService.h"

namespace
{
constexpr const char* kUpperStateName = "MaxValue";

void LoadValueDefinition(YOwnedPointer<YValue>& value, const YXMLItem* element)
{
    value.Reset();
    if (element != nullptr)
        value = YControl::YXmlLoader::CreateValue(*element);
}

void LoadValueState(const YOwnedPointer<YValue>& value, const YXMLItem& item)
{
    if (!value)
        return;
    value->Load(item);
    value->Clamp();
}

// Exchanges the positions, not the objects, so each value keeps its owner and its role: 0.7 and
// 0.4 become 0.4 and 0.7.
void PutInOrder(YValue& lower, YValue& upper)
{
    const double lowerPosition = lower.GetNormalized();
    const double upperPosition = upper.GetNormalized();
    if (lowerPosition > upperPosition)
    {
        lower.SetNormalized(upperPosition);
        upper.SetNormalized(lowerPosition);
    }
}
} // namespace

YControlValue::YControlValue(YControl* parent, YString controlName, YOwnedPointer<YValue> value,
                             YOwnedPointer<YValue> upperValue)
    : YControlContent(parent, std::move(controlName), ""), value_(std::move(value)), upperValue_(std::move(upperValue))
{
    YControlValue::Actualise();
}

YControlValue::~YControlValue()
{
    // A menu that is still open reports that it closes.
    DisconnectFromEvents();
}

YValue* YControlValue::GetValueObject(YRangeEnd end) const noexcept
{
    return end == YRangeEnd::Upper ? upperValue_.Get() : value_.Get();
}

void YControlValue::SetValueObject(YOwnedPointer<YValue> value, YRangeEnd end)
{
    const auto lock = LockForWriting();
    (end == YRangeEnd::Upper ? upperValue_ : value_) = std::move(value);
    Actualise();
}

double YControlValue::GetNormalized(YRangeEnd end) const
{
    const auto lock = LockForReading();
    const YValue* const value = GetValueObject(end);
    return value != nullptr ? value->GetNormalized() : 0.0;
}

bool YControlValue::IsDiscrete() const
{
    const auto lock = LockForReading();
    return value_ && !upperValue_ && value_->GetCount() >= 1;
}

void YControlValue::StepBy(int steps, YRangeEnd end)
{
    const auto lock = LockForWriting();
    YValue* const target = GetValueObject(end);
    // An upper value alone is not enough: without the lower one nothing moves. A step that changes
    // nothing posts nothing.
    if (value_ && target != nullptr && steps != 0 && target->Step(steps))
        ReportChange();
}

void YControlValue::SetNormalized(double normalized, YRangeEnd end)
{
    const auto lock = LockForWriting();
    YValue* const target = GetValueObject(end);
    // std::clamp would return NaN unchanged, so that is caught first. A lower end set to 0.8 while
    // the upper is at 0.5 ends as 0.5 and 0.8, since ReportChange puts the pair in order.
    if (value_ && target != nullptr &&
        target->SetNormalized(std::isnan(normalized) ? 1.0 : std::clamp(normalized, 0.0, 1.0)))
        ReportChange();
}

void YControlValue::ResetToDefault()
{
    const auto lock = LockForWriting();
    if (!value_)
        return;

    // Two separate calls, because joining them with || would skip the upper value whenever the
    // lower one changed.
    const bool lowerChanged = value_->SetToDefault();
    const bool upperChanged = upperValue_ && upperValue_->SetToDefault();
    if (lowerChanged || upperChanged)
        ReportChange();
}

void YControlValue::ReportChange()
{
    // Comes before the event, so that a listener finds the range in order and the text up to date.
    Actualise();
    PostChangeEvent();
}

YContent YControlValue::BuildContent() const
{
    if (!value_)
        return "";
    if (!upperValue_)
        return {value_->GetText(), YContent::kCenteredLabelFlags};

    // Starts from the present content, so that only its text and flags are replaced.
    YContent range = GetContent();
    range.Edit().SetText(value_->GetText() + " .. " + upperValue_->GetText());
    range.Edit().textFlags = YContent::kCenteredLabelFlags;
    return range;
}

void YControlValue::Actualise()
{
    const auto lock = LockForWriting();
    if (value_ && upperValue_)
        PutInOrder(*value_, *upperValue_);
    // The class name is needed: YKnob overrides SetContent to set its label, and a virtual call
    // would put the value's text there.
    YControlContent::SetContent(BuildContent());
}

void YControlValue::LoadAttributes(const YXMLItem& element)
{
    const auto lock = LockForWriting();
    YControlContent::LoadAttributes(element);
    LoadValueDefinition(value_, element.FindSubItem("value"));
    LoadValueDefinition(upperValue_, element.FindSubItem("maxvalue"));
    // Waits until both are made, so that a new lower value is not ordered against the old upper
    // one.
    Actualise();
}

void YControlValue::UpdatePlacement()
{
    YControlContent::UpdatePlacement();
    Actualise();
}

void YControlValue::PaintContent(YDrawer& drawer)
{
    if (valueBarAlpha != 0 && value_)
    {
        YRect bar = contentRect;
        // At position 0.25 a rectangle 200 wide gets a bar of 50. For a range, the bar shows the
        // lower end.
        const int length = RoundHalfUpToInt(std::clamp(GetNormalized(), 0.0, 1.0) * (bar.right - bar.left));
        bar.right = std::min(bar.left + length, bar.right);
        drawer.FillRectangle(bar, drawer.GetStdColor(YStdColor::Shape).WithScaledAlpha(valueBarAlpha));
    }
    YControlContent::PaintContent(drawer);
}

bool YControlValue::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    const bool hasBaseState = YControlContent::SaveState(item);
    if (!value_)
        return hasBaseState;

    value_->Store(item);
    if (upperValue_)
        upperValue_->Store(item.GetOrAddSubItem(kUpperStateName));
    return true;
}

void YControlValue::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YControlContent::LoadState(item);

    // Stands in for a missing "MaxValue", so that the upper value still goes through Load and
    // Clamp.
    const YXMLItem nothing;
    const YXMLItem* const upperItem = item.FindSubItem(kUpperStateName);
    LoadValueState(value_, item);
    LoadValueState(upperValue_, upperItem != nullptr ? *upperItem : nothing);
    Actualise();
    changeCallback.Call({this});
}
