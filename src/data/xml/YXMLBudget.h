#pragma once

#include "data/xml/YXMLLimits.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class YString;
class YXMLItem;
enum class YXMLLayout;
struct YAttribute;

/// Charges what a tree holds against the limits of its kind: as a parse builds it, and before a writer saves it, so
/// that no writer makes what its reader refuses. A charge beyond a limit throws YException, which says which.
///
/// Memory is charged at what the heap gives each element, attribute and text (see YString::GetHeapSize()), which is
/// a little more than a tree takes in fact, never less.
class YXMLBudget
{
public:
    explicit YXMLBudget(const YXMLLimits& limits) noexcept : limits_(limits) {}

    /// One more element of that name, `depth` levels below the root.
    void ChargeElement(const YString& name, std::int32_t depth);

    void ChargeAttribute(const YAttribute& attribute);

    /// An element's text has grown from `before` to `after` characters.
    void ChargeText(int before, int after);

    /// A limit that a charge passed: the pattern of its message and the number that the message names.
    struct Overrun
    {
        const char* pattern;
        std::int64_t limit;
    };

    /// As the charges above, but a charge beyond a limit returns it, and the budget is spent.
    [[nodiscard]] std::optional<Overrun> TakeElement(const YString& name, std::int32_t depth);
    [[nodiscard]] std::optional<Overrun> TakeAttribute(const YAttribute& attribute);
    [[nodiscard]] std::optional<Overrun> TakeText(int before, int after);

    /// All that the item holds, itself and everything below it, the item being `depth` levels below the root.
    [[nodiscard]] std::optional<Overrun> TakeTree(const YXMLItem& item, std::int32_t depth);

    /// The overrun that a document of `bytes` of text passes, if any.
    [[nodiscard]] std::optional<Overrun> TakeBytes(std::int64_t bytes) const noexcept;

    /// Throws the YException that says which limit was passed, if one was.
    static void Throw(const std::optional<Overrun>& overrun);

private:
    [[nodiscard]] std::optional<Overrun> TakeMemory(std::size_t bytes) noexcept;

    YXMLLimits limits_;
    std::int32_t elements_ = 0;
    std::int32_t attributes_ = 0;
    std::int64_t memory_ = 0;
};

/// Throws what loading with `limits` would throw for the document that `root` saves as in `layout`, so that nothing
/// need be written to find out.
void CheckLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout);

/// Whether loading with `limits` would take the document that `root` saves as in `layout`, for a writer that chooses
/// between forms of it.
[[nodiscard]] bool IsLoadable(const YXMLItem& root, const YXMLLimits& limits, YXMLLayout layout);
