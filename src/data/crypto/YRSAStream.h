#pragma once

#include "data/crypto/YBigInteger.h"
#include "data/crypto/YCryptoStream.h"

/// Unpadded RSA. A plain block is half as long as the modulus, a coded one as long; both are numbers kept low
/// byte first. Writing needs the public key, reading the private one.
///
/// Call SetKeyLength(), then GenerateKeys() or ReadKey(), then stream.
class YRSAStream final : public YCryptoStream
{
public:
    /// The target must outlive the stream.
    explicit YRSAStream(YStream& target, std::unique_ptr<BlockModificationProcessor> processor = nullptr);

    void EncodeBlock(ConstBlock plain, Block coded) override;
    void DecodeBlock(ConstBlock coded, Block plain) override;

    /// Rounds up to a multiple of 64 bits and starts afresh. Throws unless the length is 0 to 6,464.
    void SetKeyLength(std::int32_t bits) override;

    /// The public exponent is 65537, or with `randomExponent` a prime as long as the modulus.
    void GenerateKeys(bool randomExponent) override;

    /// A key is the modulus and one exponent, each of the key length and low byte first, with no header.
    void WriteKey(YStream& target, Key key) const override;
    void ReadKey(YStream& source, Key key) override;

    /// Throws: a key has no text form.
    void SetKey(const YString& text) override;

private:
    bool TryGenerateKeys(bool randomExponent);
    void Transform(ConstBlock input, YBigInteger& exponent, Block output);

    YBigInteger publicExponent_;
    YBigInteger privateExponent_;
    YBigInteger modulus_;
    YBigInteger input_;
    YBigInteger output_;
};
