#pragma once

#include "data/crypto/YHashStream.h"

#include <array>

/// MD5 (RFC 1321). A checksum, no protection against forgery.
class YMD5Stream final : public YHashStream
{
public:
    YMD5Stream();

    /// The digest of the text's narrow form, as 32 upper-case hexadecimal digits.
    static YString HashText(const YString& text);

    void Initialize() override;
    void Finish() override { FinishWithLength(); }
    void WriteDigest(YStream& target) const override;
    std::int32_t GetDigestSize() const override { return sizeof(state_); }

private:
    void ProcessBlock(std::span<const std::uint8_t> block) override;

    std::array<std::uint32_t, 4> state_;
};
