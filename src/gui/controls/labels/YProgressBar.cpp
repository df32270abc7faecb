#include "gui/controls/labels/YProgressBar.h"

#include "core/math/Rounding.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/window/content/YContent.h"

namespace
{
int ToPercent(double fraction)
{
    return RoundHalfUpToInt(fraction * 100.0);
}
} // namespace

YProgressBar::YProgressBar(YControl* parent, YString barName, double minimum, double maximum)
    : YControl(parent, std::move(barName)), minimum_(minimum), maximum_(maximum), value_(minimum)
{
    controlType = YControlType::ProgressBar;
    layoutRatio.y = 0;
    tabStop = false;
    passive = true;
    InitDefaultSize();
}

void YProgressBar::SetValue(double value)
{
    const auto lock = LockForWriting();
    if (value == value_)
        return;

    const double before = ValueToFraction(std::exchange(value_, value));
    const double after = GetPosition();
    if (ToPercent(before) != ToPercent(after))
    {
        Invalidate();
        return;
    }

    YRect strip = GetLocalRect();
    strip.left = TruncateToInt(strip.right * std::min(before, after));
    strip.right = TruncateToInt(strip.right * std::max(before, after));
    InvalidateRect(strip);
}

double YProgressBar::ValueToFraction(double value) const
{
    const auto lock = LockForReading();
    return maximum_ == minimum_ ? 1.0 : (value - minimum_) / (maximum_ - minimum_);
}

void YProgressBar::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    element.ReadAttribute("mmin", minimum_);
    element.ReadAttribute("mmax", maximum_);
    element.ReadAttribute("value", value_);
}

void YProgressBar::PaintContent(YDrawer& drawer)
{
    YContent(YString::FromInt(ToPercent(GetPosition())) + u'%', YContent::kCenteredLabelFlags)
        .Draw(drawer, contentRect);
}

void YProgressBar::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, "Progress-bar",
                    "Progressbar shows state during a time consuming operation. The operation shall finish when the "
                    "percentage reaches 100%.");
}
