#pragma once

#include "data/streams/YDispatchStream.h"

/// Carries bytes as hexadecimal text in its target: two digits a byte, the high four bits first.
class YHexaStream final : public YDispatchStream
{
public:
    explicit YHexaStream(YStream* target = nullptr) : YDispatchStream(target) {}

    /// Writes upper-case digits.
    void Write(const void* data, std::int32_t size) override;

    /// Takes digits of either case and throws on anything else. An odd last digit is dropped.
    std::int32_t Read(void* data, std::int32_t size) override;

    /// The offset counts digits, although GetPosition() and GetSize() count bytes.
    void Seek(std::int64_t offset, YSeekOrigin origin = YSeekOrigin::Start) override;

    std::int64_t GetPosition() override;
    std::int64_t GetSize() override;
    bool CanTellSize() noexcept override;
    void Flush() override;
    bool IsEnd() override;
};
