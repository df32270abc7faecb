#pragma once

#include "core/text/YString.h"

/// Collects characters on the stack and appends them to a string in batches. Call Flush() at the end.
class YStringBuilder
{
public:
    explicit YStringBuilder(YString& target) noexcept : target_(target) {}

    /// The character 0 is dropped.
    void Append(char16_t character)
    {
        if (character == 0)
        {
            return;
        }
        buffer_[count_++] = character;
        if (count_ == kBatchSize)
        {
            Flush();
        }
    }

    void Flush() { target_.Append(std::u16string_view(buffer_, std::exchange(count_, 0))); }

private:
    static constexpr std::size_t kBatchSize = 255;

    YString& target_;
    char16_t buffer_[kBatchSize];
    std::size_t count_ = 0;
};
