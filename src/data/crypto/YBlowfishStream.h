#pragma once

#include "data/crypto/YCryptoStream.h"

#include <array>

/// Blowfish with a 448-bit key. Unlike in the published test vectors, each half of a block is kept low byte first.
class YBlowfishStream final : public YCryptoStream
{
public:
    static constexpr std::size_t kKeySize = 56;

    /// Starts with the key of all zeros. The target must outlive the stream.
    explicit YBlowfishStream(YStream& target, std::unique_ptr<BlockModificationProcessor> processor = nullptr);

    void EncodeBlock(ConstBlock plain, Block coded) override;
    void DecodeBlock(ConstBlock coded, Block plain) override;

    /// Throws: the length is fixed.
    void SetKeyLength(std::int32_t bits) override;

    void GenerateKeys(bool randomExponent) override;
    void WriteKey(YStream& target, Key key) const override;

    /// Key bytes that the source does not deliver keep their value.
    void ReadKey(YStream& source, Key key) override;

    /// The low bytes of the first 56 characters, padded with zeros.
    void SetKey(const YString& text) override;

private:
    using Halves = std::array<std::uint32_t, 2>;

    static constexpr std::size_t kRoundCount = 16;
    static constexpr std::size_t kRoundKeyCount = kRoundCount + 2;
    static constexpr std::size_t kBoxSize = 256;
    static constexpr std::size_t kSubkeyCount = kRoundKeyCount + 4 * kBoxSize;

    void ScheduleKey();
    std::uint32_t Substitute(std::uint32_t half) const;
    template <typename RoundKeys>
    Halves RunRounds(Halves block, RoundKeys keys) const;

    std::array<std::uint8_t, kKeySize> key_{};
    std::array<std::uint32_t, kSubkeyCount> subkeys_; ///< the P-array, then the four S-boxes
};
