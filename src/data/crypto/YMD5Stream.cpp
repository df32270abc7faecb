/*
 * Computes MD5 on top of the block handling of the base class. Each block of 64 bytes goes through
 * 64 steps on a copy of the four state words, and the outcome is added to the state. The state is
 * the digest only after Finish() has written the padding.
 */
#include "data/crypto/YMD5Stream.h"

#include "data/crypto/LittleEndianWords.h"

#include <cmath>

namespace
{

constexpr std::size_t kBlockSize = 64;
constexpr std::size_t kStepCount = 64;
constexpr std::array<std::uint32_t, 4> kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

/// Step i adds the first 32 bits of the fraction of |sin(i + 1)|.
std::array<std::uint32_t, kStepCount> MakeStepConstants()
{
    std::array<std::uint32_t, kStepCount> constants{};
    // The cast cuts off the fraction: |sin(1)| * 2^32 gives 0xD76AA478 for step 0.
    for (std::size_t step = 0; step < kStepCount; ++step)
        constants[step] = static_cast<std::uint32_t>(std::abs(std::sin(static_cast<double>(step + 1))) * 0x1p32);
    return constants;
}

/// The round's bit function, plus the message word that the step takes.
std::uint32_t Mix(std::size_t step, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                  const std::array<std::uint32_t, 16>& words)
{
    // The strides 1, 5, 3 and 7 are odd, so each round takes each of the 16 words once. Steps 16
    // and 17 take words 1 and 6.
    switch (step / 16)
    {
    case 0:
        return ((b & c) | (~b & d)) + words[step];
    case 1:
        return ((b & d) | (c & ~d)) + words[(5 * step + 1) % 16];
    case 2:
        return (b ^ c ^ d) + words[(3 * step + 5) % 16];
    default:
        return (c ^ (b | ~d)) + words[7 * step % 16];
    }
}

} // namespace

YMD5Stream::YMD5Stream() : YHashStream(kBlockSize), state_(kInitialState)
{
}

YString YMD5Stream::HashText(const YString& text)
{
    YMD5Stream hash;
    hash.WriteBytes(text.ToNarrow());
    hash.Finish();
    return hash.DigestToHex();
}

void YMD5Stream::Initialize()
{
    // Length and state must be reset together, or the new hash would start in the middle of a
    // block.
    YHashStream::Initialize();
    state_ = kInitialState;
}

void YMD5Stream::WriteDigest(YStream& target) const
{
    target.Write(state_.data(), GetDigestSize());
}

void YMD5Stream::ProcessBlock(std::span<const std::uint8_t> block)
{
    static const auto constants = MakeStepConstants();
    std::array<std::uint32_t, 16> words{};
    crypto::LoadWords(words, block);

    auto working = state_;
    for (std::size_t step = 0; step < kStepCount; ++step)
    {
        // Copies the values, so the assignment below can overwrite `working` while still using
        // them.
        const auto [a, b, c, d] = working;
        const std::uint32_t sum = a + Mix(step, b, c, d, words) + constants[step];
        working = {d, b + std::rotl(sum, kRotations[step / 16][step % 4]), b, c};
    }
    // Adding the old state makes each block's result depend on all blocks before it.
    for (std::size_t i = 0; i < state_.size(); ++i)
        state_[i] += working[i];
}
