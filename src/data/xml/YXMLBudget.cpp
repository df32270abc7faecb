/*
 * Adds up what a tree costs and reports the first limit that it passes. Measuring walks the tree
 * with a fresh budget and then saves it into a counting stream to get the size of its text.
 * CheckLoadable() turns the result into an exception and IsLoadable() into a bool. The counters
 * only grow from charge to charge, so one budget serves one document.
 */
#include "data/xml/YXMLBudget.h"

#include "core/object/YException.h"
#include "data/streams/YCountingStream.h"

#include <algorithm>

namespace
{
constexpr int kMegabyteBits = 20;

/// What loading the document would pass first, as a parse of its text charges it.
std::optional<YXMLBudget::Overrun> Measure(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout)
{
    YXMLBudget budget(limits);
    // Comes before the save: Save() recurses, and this walk turns back a tree that is too deep.
    if (std::optional<YXMLBudget::Overrun> overrun = budget.TakeTree(root, 0))
        return overrun;

    YCountingStream text;
    root.Save(text, layout);
    return budget.TakeBytes(text.GetPosition());
}
} // namespace

YXMLBudget::YXMLBudget(const YXMLLimits& limits) noexcept
    : limits_(limits), deepest_(std::min(limits.depth, xml_limits::kMaxDepth))
{
    // Filled before any charge can look a length up; lengths of 64 and more are computed each
    // time.
    for (int length = 0; length < kShortTexts; ++length)
        shortTextBytes_[static_cast<std::size_t>(length)] = static_cast<std::uint32_t>(YString::GetHeapSize(length));
}

YXMLBudget::Overrun YXMLBudget::PassedByElement() const noexcept
{
    // The count is tested first, so an element that passes both limits is reported as one too
    // many.
    if (elements_ > limits_.elements)
        return {"The document holds more than {0} elements.", limits_.elements};
    return {"The document is nested more than {0} levels deep.", deepest_};
}

YXMLBudget::Overrun YXMLBudget::PassedByAttribute() const noexcept
{
    return {"The document holds more than {0} attributes.", limits_.attributes};
}

YXMLBudget::Overrun YXMLBudget::PassedByMemory() const noexcept
{
    return {"The document would take more than {0} MB of memory.", limits_.memory >> kMegabyteBits};
}

// Recursion ends one level past the deepest allowed, since TakeElement() refuses that element
// before its sub-items are visited. An empty text costs nothing, being charged as growth from 0 to
// 0.
std::optional<YXMLBudget::Overrun> YXMLBudget::TakeTree(const YXMLItem& item, std::int32_t depth)
{
    std::optional<Overrun> overrun = TakeElement(item.GetName(), depth);
    for (auto attribute = item.GetAttributes().begin(); !overrun && attribute != item.GetAttributes().end();
         ++attribute)
        overrun = TakeAttribute(*attribute);
    if (!overrun)
        overrun = TakeText(0, item.GetText().GetLength());
    for (auto subItem = item.SubItems().begin(); !overrun && subItem != item.SubItems().end(); ++subItem)
        overrun = TakeTree(*subItem, depth + 1);
    return overrun;
}

std::optional<YXMLBudget::Overrun> YXMLBudget::TakeBytes(std::int64_t bytes) const noexcept
{
    // A document of exactly the limit passes.
    if (bytes > limits_.bytes)
        return Overrun{"The document is larger than {0} MB.", limits_.bytes >> kMegabyteBits};
    return std::nullopt;
}

void YXMLBudget::ThrowOverrun(const Overrun& overrun)
{
    ThrowError(YErrorCode::InvalidData, overrun.pattern, overrun.limit);
}

void CheckLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout)
{
    YXMLBudget::Throw(Measure(root, limits, layout));
}

bool IsLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout)
{
    return !Measure(root, limits, layout).has_value();
}
