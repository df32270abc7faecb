/*
 * Tries strides from small to large and takes the first whose labels all fit, walking the labels
 * shown once per try.
 */
#include "gui/graphs/editor/EvenLabels.h"

namespace
{
bool Fits(std::span<const YEvenLabel> inner, int stride, int firstEnd, int lastStart, int gap) noexcept
{
    int free = firstEnd + gap;
    for (std::size_t index = static_cast<std::size_t>(stride) - 1; index < inner.size();
         index += static_cast<std::size_t>(stride))
    {
        const YEvenLabel& label = inner[index];
        if (label.start < free || label.start + label.length > lastStart - gap)
            return false;
        free = label.start + label.length + gap;
    }
    return true;
}
} // namespace

int GetEvenLabelStride(std::span<const YEvenLabel> inner, int firstEnd, int lastStart, int gap) noexcept
{
    // A stride that divides the sections between the ends keeps the last gap as wide as the others.
    const int sections = static_cast<int>(inner.size()) + 1;
    // Five inner labels make 6 sections: the first pass tries 1, 2 and 3, the second all of 1 to
    // 5. Stride 4 would show only the label at index 3.
    for (const bool divides : {true, false})
    {
        for (int stride = 1; stride < sections; ++stride)
        {
            if ((!divides || sections % stride == 0) && Fits(inner, stride, firstEnd, lastStart, gap))
                return stride;
        }
    }
    return sections;
}
