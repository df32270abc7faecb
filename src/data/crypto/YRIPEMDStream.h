#pragma once

#include "data/crypto/YHashStream.h"

#include <array>

/// RIPEMD-160.
class YRIPEMDStream final : public YHashStream
{
public:
    YRIPEMDStream();

    /// Writes the digest of a 16-bit length (low byte first) followed by that many bytes of the text as UTF-8.
    /// Bytes beyond 65,535 do not count.
    static void WriteTextDigest(const YString& text, YStream& target);

    void Initialize() override;
    void Finish() override { FinishWithLength(); }
    void WriteDigest(YStream& target) const override;
    std::int32_t GetDigestSize() const override { return sizeof(state_); }

private:
    void ProcessBlock(std::span<const std::uint8_t> block) override;

    std::array<std::uint32_t, 5> state_;
};
