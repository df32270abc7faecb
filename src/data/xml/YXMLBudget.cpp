#include "data/xml/YXMLBudget.h"

#include "core/object/YException.h"
#include "data/streams/YStream.h"
#include "data/xml/YXMLItem.h"

#include <algorithm>
#include <memory>

namespace
{
/// What the C heaps of both builds keep beside a block, at most.
constexpr std::size_t kHeapOverhead = 16;

/// An element's own block, and its place among its parent's sub-items, which may hold twice the room it uses.
constexpr std::size_t kElementBytes = sizeof(YXMLItem) + kHeapOverhead + 2 * sizeof(std::unique_ptr<YXMLItem>);

constexpr int kMegabyteBits = 20;

/// Counts what is written to it and keeps nothing.
class CountingStream final : public YStream
{
public:
    void Write(const void* /*data*/, std::int32_t size) override { count_ += std::max(size, 0); }
    std::int64_t GetPosition() override { return count_; }

private:
    std::int64_t count_ = 0;
};

/// What loading the document would pass first, as a parse of its text charges it.
std::optional<YXMLBudget::Overrun> Measure(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout)
{
    YXMLBudget budget(limits);
    if (std::optional<YXMLBudget::Overrun> overrun = budget.TakeTree(root, 0))
        return overrun;

    CountingStream text;
    root.Save(text, layout);
    return budget.TakeBytes(text.GetPosition());
}
} // namespace

void YXMLBudget::ChargeElement(const YString& name, std::int32_t depth)
{
    Throw(TakeElement(name, depth));
}

void YXMLBudget::ChargeAttribute(const YAttribute& attribute)
{
    Throw(TakeAttribute(attribute));
}

void YXMLBudget::ChargeText(int before, int after)
{
    Throw(TakeText(before, after));
}

std::optional<YXMLBudget::Overrun> YXMLBudget::TakeElement(const YString& name, std::int32_t depth)
{
    if (++elements_ > limits_.elements)
        return Overrun{"The document holds more than {0} elements.", limits_.elements};
    if (const std::int32_t deepest = std::min(limits_.depth, xml_limits::kMaxDepth); depth > deepest)
        return Overrun{"The document is nested more than {0} levels deep.", deepest};
    return TakeMemory(kElementBytes + YString::GetHeapSize(name.GetLength()));
}

std::optional<YXMLBudget::Overrun> YXMLBudget::TakeAttribute(const YAttribute& attribute)
{
    if (++attributes_ > limits_.attributes)
        return Overrun{"The document holds more than {0} attributes.", limits_.attributes};
    return TakeMemory(sizeof(YAttribute) + YString::GetHeapSize(attribute.name.GetLength()) +
                      YString::GetHeapSize(attribute.value.GetLength()));
}

std::optional<YXMLBudget::Overrun> YXMLBudget::TakeText(int before, int after)
{
    return TakeMemory(YString::GetHeapSize(after) - YString::GetHeapSize(before));
}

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

std::optional<YXMLBudget::Overrun> YXMLBudget::TakeMemory(std::size_t bytes) noexcept
{
    memory_ += static_cast<std::int64_t>(bytes);
    if (memory_ > limits_.memory)
        return Overrun{"The document would take more than {0} MB of memory.", limits_.memory >> kMegabyteBits};
    return std::nullopt;
}

std::optional<YXMLBudget::Overrun> YXMLBudget::TakeBytes(std::int64_t bytes) const noexcept
{
    if (bytes > limits_.bytes)
        return Overrun{"The document is larger than {0} MB.", limits_.bytes >> kMegabyteBits};
    return std::nullopt;
}

void YXMLBudget::Throw(const std::optional<Overrun>& overrun)
{
    if (overrun)
        ThrowError(YErrorCode::InvalidData, overrun->pattern, overrun->limit);
}

void CheckLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout)
{
    YXMLBudget::Throw(Measure(root, limits, layout));
}

bool IsLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout)
{
    return !Measure(root, limits, layout).has_value();
}
