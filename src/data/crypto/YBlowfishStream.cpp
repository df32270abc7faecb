/*
 * Encrypts and decrypts blocks of 8 bytes with Blowfish, whose initial tables are computed from pi
 * rather than stored. ScheduleKey() mixes the key into these tables, and RunRounds() then serves
 * both directions, reading the round keys forwards or backwards. The subkeys depend on the key
 * bytes, so every function that changes the key ends by scheduling it again.
 */
#include "data/crypto/YBlowfishStream.h"

#include "core/BuildSettings.h"
#include "core/object/YException.h"
#include "core/random/YRandomGenerator.h"
#include "data/crypto/LittleEndianWords.h"
#include "data/crypto/YBigInteger.h"

#include <iterator>

namespace
{

constexpr std::size_t kBlockSize = 8;

/// factor * atan(1 / x) in fixed point, with the whole part in the top word.
std::vector<std::uint32_t> ScaledArcCotangent(std::uint32_t factor, std::uint32_t x, std::size_t wordCount)
{
    std::vector<std::uint32_t> sum(wordCount);
    std::vector<std::uint32_t> power(wordCount);
    std::vector<std::uint32_t> term(wordCount);
    // Starts one factor of x * x too high, because the loop divides before it uses the power. For
    // 16 and 5, 80 / 25 gives the first term, 3.2, and the next one subtracts 0.128 / 3.
    power.back() = factor * x;
    for (std::uint32_t k = 0; YBigInteger::SignificantLength(power) > 0; ++k)
    {
        YBigInteger::DivideByWord(power, power, x * x);
        YBigInteger::DivideByWord(term, power, 2 * k + 1);
        if (k % 2 == 0)
            YBigInteger::Add(sum, term);
        else
            YBigInteger::Subtract(sum, term);
    }
    return sum;
}

/// The first words of the fraction of pi, by Machin's formula.
std::vector<std::uint32_t> FractionOfPi(std::size_t count)
{
    // Every division cuts off its result, and these extra low words absorb the accumulated error.
    constexpr std::size_t kGuardWords = 2;
    const std::size_t wordCount = kGuardWords + count + 1;
    std::vector<std::uint32_t> pi = ScaledArcCotangent(16, 5, wordCount);
    YBigInteger::Subtract(pi, ScaledArcCotangent(4, 239, wordCount));
    // Reading backwards puts the most significant word first. It skips the whole part, 3, and
    // drops the guard words, so the first word is 0x243F6A88.
    return {pi.rbegin() + 1, pi.rend() - kGuardWords};
}

} // namespace

YBlowfishStream::YBlowfishStream(YStream& target, std::unique_ptr<BlockModificationProcessor> processor)
    : YCryptoStream(target, std::move(processor))
{
    SetBlockSizes(kBlockSize, kBlockSize);
    ScheduleKey();
}

// The top byte selects from the first box. For 0x01020304 the entries are 1, 2, 3 and 4 of boxes 0
// to 3, the first of them at index 18 + 1 = 19. The sums wrap at 32 bits.
std::uint32_t YBlowfishStream::Substitute(std::uint32_t half) const
{
    const auto box = [&](std::size_t index) {
        return subkeys_[kRoundKeyCount + index * kBoxSize + ((half >> (24 - 8 * index)) & 0xFF)];
    };
    return ((box(0) + box(1)) ^ box(2)) + box(3);
}

template <typename RoundKeys>
YBlowfishStream::Halves YBlowfishStream::RunRounds(Halves block, RoundKeys keys) const
{
    auto [left, right] = block;
    for (std::size_t round = 0; round < kRoundCount; ++round)
    {
        left ^= *keys++;
        right ^= Substitute(left);
        std::swap(left, right);
    }
    // Sixteen keys are used up, so keys[0] and keys[1] are the last two. Crossing the halves
    // undoes the final swap, without which the reversed keys would not decrypt.
    return {right ^ keys[1], left ^ keys[0]};
}

void YBlowfishStream::EncodeBlock(ConstBlock plain, Block coded)
{
    Halves block{};
    crypto::LoadWords(block, plain);
    crypto::StoreWords(coded, RunRounds(block, subkeys_.begin()));
}

void YBlowfishStream::DecodeBlock(ConstBlock coded, Block plain)
{
    Halves block{};
    crypto::LoadWords(block, coded);
    // Only the 18 round keys are reversed, from index 17 down to 0. The boxes stay as they are.
    crypto::StoreWords(plain, RunRounds(block, std::make_reverse_iterator(subkeys_.begin() + kRoundKeyCount)));
}

void YBlowfishStream::ScheduleKey()
{
    static const std::vector<std::uint32_t> initialSubkeys = FractionOfPi(kSubkeyCount);
    // Starts again from the digits of pi, so nothing of an earlier key remains.
    std::ranges::copy(initialSubkeys, subkeys_.begin());

    // The 18 round keys take 72 bytes, high byte first, so the 56 key bytes wrap around and the
    // first 16 are used twice.
    for (std::size_t byte = 0; byte < 4 * kRoundKeyCount; ++byte)
        subkeys_[byte / 4] ^= std::uint32_t{key_[byte % kKeySize]} << (24 - 8 * (byte % 4));

    Halves block{};
    // Each output replaces two subkeys and is the input of the next run, which already uses the
    // replaced ones. The order therefore matters.
    for (std::size_t i = 0; i < kSubkeyCount; i += 2)
    {
        block = RunRounds(block, subkeys_.begin());
        subkeys_[i] = block[0];
        subkeys_[i + 1] = block[1];
    }
}

void YBlowfishStream::SetKeyLength(std::int32_t)
{
    ThrowNotImplemented("set crypto key length");
}

void YBlowfishStream::GenerateKeys(bool)
{
    std::uint64_t state = RandomStateFromClock(kMixingConstant);
    for (std::uint8_t& byte : key_)
    {
        state = StepRandomState(state);
        byte = static_cast<std::uint8_t>(state);
    }
    ScheduleKey();
}

// Writes the plain key and not the subkeys, which ReadKey() rebuilds.
void YBlowfishStream::WriteKey(YStream& target, Key) const
{
    target.Write(key_.data(), kKeySize);
}

void YBlowfishStream::ReadKey(YStream& source, Key)
{
    source.Read(key_.data(), kKeySize);
    ScheduleKey();
}

void YBlowfishStream::SetKey(const YString& text)
{
    for (std::size_t i = 0; i < kKeySize; ++i)
        key_[i] = static_cast<std::uint8_t>(text[static_cast<int>(i)]);
    ScheduleKey();
}
