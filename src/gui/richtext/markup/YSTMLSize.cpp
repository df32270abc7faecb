#include "gui/richtext/markup/YSTMLSize.h"

#include "core/text/Characters.h"
#include "gui/graphics/drawers/YDrawer.h"

YSTMLSize YSTMLSize::Parse(const YString& text)
{
    if (text.IsEmpty())
        return {};
    if (!IsDigit(text[0]))
        return {Kind::Metric, 0, ParseEnumName<YStdMetric>(text)};

    const std::int64_t number = std::clamp<std::int64_t>(YString::ParseInt(text), 0, kMaxValue);
    return {text.Contains(u'%') ? Kind::Percent : Kind::Pixels, static_cast<int>(number)};
}

int YSTMLSize::GetWidth(const YDrawer& drawer) const
{
    return kind == Kind::Metric ? drawer.GetMetric(metric) : drawer.ScaleX(value);
}

int YSTMLSize::GetHeight(const YDrawer& drawer) const
{
    return kind == Kind::Metric ? drawer.GetMetric(metric) : drawer.ScaleY(value);
}
