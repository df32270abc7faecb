#pragma once

#include "core/text/Placeholder.h"
#include "core/text/YString.h"

#include <array>

/// Reads values back from a text that follows a YStringFormatter pattern.
///
///     YStringScanner scanner("{0}:{1}", text);
///     const bool valid = scanner.ReadInt(hours).ReadInt(minutes).GetCount() == 2;
///
/// A placeholder captures up to the pattern's next character, or up to white space when the pattern has white space
/// or ends there. A mismatch ends the match and keeps the captures made so far. Reads take the captures in the order
/// of their numbers, and leave their target alone once none is left.
class YStringScanner
{
public:
    /// Throws YException when the match reaches a placeholder that is never closed.
    YStringScanner(const YString& pattern, const YString& text);

    /// The number of placeholders matched, less those lost to a failed read.
    [[nodiscard]] int GetCount() const noexcept { return count_; }

    /// A capture without a number gives 0.
    YStringScanner& ReadInt64(std::int64_t& value);
    YStringScanner& ReadDouble(double& value);
    YStringScanner& ReadFloat(float& value);

    /// A capture without a number gives 0 and fails: it and all later captures no longer count.
    YStringScanner& ReadInt(std::int32_t& value);
    YStringScanner& ReadU16(std::uint16_t& value);
    YStringScanner& ReadU8(std::uint8_t& value);

    YStringScanner& ReadText(YString& value);

private:
    struct Capture
    {
        YString text;
        int radix = 10;
    };

    const Capture* TakeCapture() noexcept;
    template <typename Integer>
    YStringScanner& ReadNarrowInteger(Integer& value);

    std::array<Capture, TextPattern::kMaxArguments> captures_;
    int count_ = 0;
    int readIndex_ = 0;
};
