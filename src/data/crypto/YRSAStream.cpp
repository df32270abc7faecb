/*
 * Applies RSA to one block at a time: a block is loaded as a number, raised to a key exponent
 * modulo the modulus, and stored again. Encoding and decoding share Transform() and differ just in
 * the exponent. SetKeyLength() fixes the block sizes and the word count of the key numbers, which
 * key generation and key reading and writing then take as given, so it has to come first.
 * Transform() works in input_ and output_, so one stream cannot process two blocks at the same
 * time.
 */
#include "data/crypto/YRSAStream.h"

#include "core/object/YException.h"
#include "data/crypto/LittleEndianWords.h"

namespace
{

constexpr std::int32_t kPrimeRounds = 50;
constexpr std::uint32_t kUsualExponent = 65537;
constexpr std::array<std::uint32_t, 1> kOne = {1};

std::int32_t SizeInBytes(const YBigInteger& number)
{
    // Leading zero words count too, so a key number takes the same space whatever its value.
    return static_cast<std::int32_t>(number.GetWords().size_bytes());
}

YBigInteger MakePrime(std::size_t wordCount, std::int32_t rounds)
{
    YBigInteger prime(wordCount);
    prime.GeneratePrime(rounds);
    return prime;
}

YBigInteger Product(const YBigInteger& a, const YBigInteger& b)
{
    YBigInteger product(a.GetCount() + b.GetCount());
    YBigInteger::Multiply(product.GetWords(), a.GetWords(), b.GetWords());
    return product;
}

YBigInteger MinusOne(YBigInteger number)
{
    YBigInteger::Subtract(number.GetWords(), kOne);
    return number;
}

// The remainder has the full length of the number, so its significant length, not its word count,
// tells whether it is zero.
bool IsMultiple(const YBigInteger& number, const YBigInteger& divisor)
{
    YBigInteger quotient(number.GetCount());
    YBigInteger remainder(number.GetCount());
    YBigInteger::Divide(quotient.GetWords(), remainder.GetWords(), number.GetWords(), divisor.GetWords());
    return YBigInteger::SignificantLength(remainder.GetWords()) == 0;
}

} // namespace

YRSAStream::YRSAStream(YStream& target, std::unique_ptr<BlockModificationProcessor> processor)
    : YCryptoStream(target, std::move(processor))
{
}

void YRSAStream::EncodeBlock(ConstBlock plain, Block coded)
{
    Transform(plain, publicExponent_, coded);
}

void YRSAStream::DecodeBlock(ConstBlock coded, Block plain)
{
    Transform(coded, privateExponent_, plain);
}

void YRSAStream::Transform(ConstBlock input, YBigInteger& exponent, Block output)
{
    // The input is half as long when encoding as when decoding, so its word count is set for each
    // block: with a 1,024-bit key 16 words, then 32.
    input_.Resize(input.size() / sizeof(std::uint32_t));
    crypto::LoadWords(input_.GetWords(), input);
    YBigInteger::ModPower(output_, input_, exponent, modulus_);
    crypto::StoreWords(output, output_.GetWords());
}

void YRSAStream::SetKeyLength(std::int32_t bits)
{
    constexpr std::int32_t kMaxBits = YBigInteger::kMaxWords * 32;
    if (bits < 0 || bits > kMaxBits)
        throw YException("Invalid key length.", YErrorCode::InvalidArgument);

    // Rounds up to whole 64-bit units so that half a key is still a whole number of words: 1,000
    // bits give 1063 / 64 = 16 units, or 128 bytes, with plain blocks of 64. The largest length is
    // a multiple of 64 itself, so rounding cannot pass it.
    const auto bytes = static_cast<std::size_t>((bits + 63) / 64 * 8);
    SetBlockSizes(bytes / 2, bytes);
    for (YBigInteger* number : {&publicExponent_, &privateExponent_, &modulus_})
        number->Resize(bytes / sizeof(std::uint32_t));
}

void YRSAStream::GenerateKeys(bool randomExponent)
{
    while (!TryGenerateKeys(randomExponent))
    {
    }
}

bool YRSAStream::TryGenerateKeys(bool randomExponent)
{
    const std::size_t wordCount = modulus_.GetCount();
    const YBigInteger p = MakePrime(wordCount / 2, kPrimeRounds);
    // Starting q as a copy of p makes the loop draw at least once and draw again on a duplicate.
    // With equal primes, (p - 1)(q - 1) would not be the totient of their product.
    YBigInteger q = p;
    while (YBigInteger::Compare(p.GetWords(), q.GetWords()) == 0)
        q = MakePrime(wordCount / 2, kPrimeRounds);

    // Takes the full key length even for 65537, because WriteKey() and ReadKey() move every number
    // at that length.
    YBigInteger exponent(wordCount);
    if (randomExponent)
        exponent.GeneratePrime(static_cast<std::int32_t>(wordCount) + kPrimeRounds);
    else
        YBigInteger::AssignWord(exponent.GetWords(), kUsualExponent);

    // A search that ran past the largest number of its size has grown by a word and no longer fits the key.
    if (p.GetCount() + q.GetCount() != wordCount || exponent.GetCount() != wordCount)
        return false;

    const YBigInteger totient = Product(MinusOne(p), MinusOne(q));
    modulus_ = Product(p, q);
    publicExponent_ = std::move(exponent);
    YBigInteger::ModInverse(privateExponent_.GetWords(), publicExponent_.GetWords(), totient.GetWords());
    // An exponent that shares a factor with the totient has no inverse, and this check then
    // rejects the attempt. With p = 5, q = 11 and exponents 3 and 27, 3 * 27 - 1 = 80 is a
    // multiple of the totient 40, so the pair is accepted.
    return IsMultiple(MinusOne(Product(publicExponent_, privateExponent_)), totient);
}

void YRSAStream::WriteKey(YStream& target, Key key) const
{
    for (const YBigInteger* number : {&modulus_, key == Key::Private ? &privateExponent_ : &publicExponent_})
        target.Write(number->GetWords().data(), SizeInBytes(*number));
}

void YRSAStream::ReadKey(YStream& source, Key key)
{
    // The order and lengths must match WriteKey(), so the same key length has to be set
    // beforehand. The exponent that is not read keeps its old value.
    for (YBigInteger* number : {&modulus_, key == Key::Private ? &privateExponent_ : &publicExponent_})
        source.ReadExactly(number->GetWords().data(), SizeInBytes(*number));
}

void YRSAStream::SetKey(const YString&)
{
    ThrowNotImplemented("set crypto-stream key in text form");
}
