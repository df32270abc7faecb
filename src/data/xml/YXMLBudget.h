#pragma once

#include "data/xml/YXMLItem.h"
#include "data/xml/YXMLLimits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

/// Charges what a tree holds against the limits of its kind: as a parse builds it, and before a writer saves it, so
/// that no writer makes what its reader refuses. A charge beyond a limit throws YException, which says which.
///
/// Memory is charged at what the heap gives each element, attribute and text (see YString::GetHeapSize()), which is
/// a little more than a tree takes in fact, never less.
class YXMLBudget
{
public:
    explicit YXMLBudget(const YXMLLimits& limits) noexcept;

    // A parse charges each element, attribute and text as it goes, so these stay inline.

    /// One more element of that name, `depth` levels below the root.
    void ChargeElement(const YString& name, std::int32_t depth) { Throw(TakeElement(name, depth)); }

    void ChargeAttribute(const YAttribute& attribute) { Throw(TakeAttribute(attribute)); }

    /// An element's text has grown from `before` to `after` characters.
    void ChargeText(int before, int after) { Throw(TakeText(before, after)); }

    /// A limit that a charge passed: the pattern of its message and the number that the message names.
    struct Overrun
    {
        const char* pattern;
        std::int64_t limit;
    };

    /// As the charges above, but a charge beyond a limit returns it, and the budget is spent.
    [[nodiscard]] std::optional<Overrun> TakeElement(const YString& name, std::int32_t depth)
    {
        if (++elements_ > limits_.elements || depth > deepest_)
            return PassedByElement();
        return TakeMemory(kElementBytes + GetHeapSize(name.GetLength()));
    }

    [[nodiscard]] std::optional<Overrun> TakeAttribute(const YAttribute& attribute)
    {
        if (++attributes_ > limits_.attributes)
            return PassedByAttribute();
        return TakeMemory(sizeof(YAttribute) + GetHeapSize(attribute.name.GetLength()) +
                          GetHeapSize(attribute.value.GetLength()));
    }

    [[nodiscard]] std::optional<Overrun> TakeText(int before, int after)
    {
        return TakeMemory(GetHeapSize(after) - GetHeapSize(before));
    }

    /// All that the item holds, itself and everything below it, the item being `depth` levels below the root.
    [[nodiscard]] std::optional<Overrun> TakeTree(const YXMLItem& item, std::int32_t depth);

    /// The overrun that a document of `bytes` of text passes, if any.
    [[nodiscard]] std::optional<Overrun> TakeBytes(std::int64_t bytes) const noexcept;

    /// Throws the YException that says which limit was passed, if one was.
    static void Throw(const std::optional<Overrun>& overrun)
    {
        if (overrun)
            ThrowOverrun(*overrun);
    }

private:
    /// What the C heaps of both builds keep beside a block, at most.
    static constexpr std::size_t kHeapOverhead = 16;

    /// An element's own block, and its place among its parent's sub-items, which may hold twice the room it uses.
    static constexpr std::size_t kElementBytes =
        sizeof(YXMLItem) + kHeapOverhead + 2 * sizeof(std::unique_ptr<YXMLItem>);

    /// The texts shorter than this, as most names and values are, have their sizes looked up.
    static constexpr int kShortTexts = 64;

    /// YString::GetHeapSize().
    std::size_t GetHeapSize(int length) const noexcept
    {
        return static_cast<unsigned>(length) < kShortTexts ? shortTextBytes_[static_cast<std::size_t>(length)]
                                                           : YString::GetHeapSize(length);
    }

    [[nodiscard]] std::optional<Overrun> TakeMemory(std::size_t bytes) noexcept
    {
        memory_ += static_cast<std::int64_t>(bytes);
        if (memory_ > limits_.memory)
            return PassedByMemory();
        return std::nullopt;
    }

    Overrun PassedByElement() const noexcept;
    Overrun PassedByAttribute() const noexcept;
    Overrun PassedByMemory() const noexcept;
    [[noreturn]] static void ThrowOverrun(const Overrun& overrun);

    YXMLLimits limits_;
    std::int32_t deepest_; ///< of the limit's depth and the most that any tree may have
    std::int32_t elements_ = 0;
    std::int32_t attributes_ = 0;
    std::int64_t memory_ = 0;
    std::array<std::uint32_t, kShortTexts> shortTextBytes_;
};

/// Throws what loading with `limits` would throw for the document that `root` saves as in `layout`, so that nothing
/// need be written to find out.
void CheckLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout);

/// Whether loading with `limits` would take the document that `root` saves as in `layout`, for a writer that chooses
/// between forms of it.
[[nodiscard]] bool IsLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout);
