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

void Charge(YXMLBudget& budget, const YXMLItem& item, std::int32_t depth)
{
    budget.ChargeElement(item.GetName(), depth);
    for (const YAttribute& attribute : item.GetAttributes())
        budget.ChargeAttribute(attribute);
    budget.ChargeText(0, item.GetText().GetLength());
    for (const YXMLItem& subItem : item.SubItems())
        Charge(budget, subItem, depth + 1);
}
} // namespace

void YXMLBudget::ChargeElement(const YString& name, std::int32_t depth)
{
    if (++elements_ > limits_.elements)
        ThrowError(YErrorCode::InvalidData, "The document holds more than {0} elements.", limits_.elements);
    if (const std::int32_t deepest = std::min(limits_.depth, xml_limits::kMaxDepth); depth > deepest)
        ThrowError(YErrorCode::InvalidData, "The document is nested more than {0} levels deep.", deepest);
    ChargeMemory(kElementBytes + YString::GetHeapSize(name.GetLength()));
}

void YXMLBudget::ChargeAttribute(const YAttribute& attribute)
{
    if (++attributes_ > limits_.attributes)
        ThrowError(YErrorCode::InvalidData, "The document holds more than {0} attributes.", limits_.attributes);
    ChargeMemory(sizeof(YAttribute) + YString::GetHeapSize(attribute.name.GetLength()) +
                 YString::GetHeapSize(attribute.value.GetLength()));
}

void YXMLBudget::ChargeText(int before, int after)
{
    ChargeMemory(YString::GetHeapSize(after) - YString::GetHeapSize(before));
}

void YXMLBudget::ChargeMemory(std::size_t bytes)
{
    memory_ += static_cast<std::int64_t>(bytes);
    if (memory_ > limits_.memory)
        ThrowError(YErrorCode::InvalidData, "The document would take more than {0} MB of memory.",
                   limits_.memory >> kMegabyteBits);
}

void CheckLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout)
{
    YXMLBudget budget(limits);
    Charge(budget, root, 0);

    CountingStream text;
    root.Save(text, layout);
    if (text.GetPosition() > limits.bytes)
        ThrowError(YErrorCode::InvalidData, "The document is larger than {0} MB.", limits.bytes >> kMegabyteBits);
}
