/*
 * Computes a RIPEMD digest of five words on top of the base class's block handling. Each block
 * runs through two independent lines that start from the same state and differ in word order, bit
 * functions and constants. ProcessBlock() then adds both outcomes to the old state, each shifted
 * by a different number of places.
 */
#include "data/crypto/YRIPEMDStream.h"

#include "data/crypto/LittleEndianWords.h"

namespace
{

using State = std::array<std::uint32_t, 5>;
using Words = std::array<std::uint32_t, 16>;

constexpr std::size_t kBlockSize = 64;
constexpr std::size_t kRoundCount = 5;
constexpr State kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

/// Turns one round's order of the message words into the next round's.
constexpr std::size_t kPermutation[16] = {7, 4, 13, 1, 10, 6, 15, 3, 12, 0, 9, 5, 2, 14, 11, 8};

/// By round and message word; both lines use the same.
constexpr int kRotations[kRoundCount][16] = {{11, 14, 15, 12, 5, 8, 7, 9, 11, 13, 14, 15, 6, 7, 9, 8},
                                             {12, 13, 11, 15, 6, 9, 9, 7, 12, 15, 11, 13, 7, 8, 7, 7},
                                             {13, 15, 14, 11, 7, 7, 6, 8, 13, 14, 13, 12, 5, 5, 6, 9},
                                             {14, 11, 12, 14, 8, 6, 5, 5, 15, 12, 15, 14, 9, 9, 8, 6},
                                             {15, 12, 13, 13, 9, 5, 8, 6, 14, 11, 12, 11, 8, 6, 5, 5}};

/// One of the two computations that run side by side over a block.
struct Line
{
    // The first round takes word (firstWord + step * wordStride) % 16. The right line starts with
    // 5, 14, 7, 0, and since both strides are odd, no word is left out.
    std::size_t firstWord;
    std::size_t wordStride; ///< in the first round
    std::array<int, kRoundCount> functions;
    std::array<std::uint32_t, kRoundCount> constants;
};

constexpr Line kLeftLine = {0, 1, {0, 1, 2, 3, 4}, {0, 0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xA953FD4E}};
constexpr Line kRightLine = {5, 9, {4, 3, 2, 1, 0}, {0x50A28BE6, 0x5C4DD124, 0x6D703EF3, 0x7A6D76E9, 0}};

// Functions 1 and 3 select bit by bit: 1 takes y where x is set and z elsewhere, 3 takes x where z
// is set and y elsewhere.
std::uint32_t BitFunction(int function, std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    switch (function)
    {
    case 0:
        return x ^ y ^ z;
    case 1:
        return (x & y) | (~x & z);
    case 2:
        return (x | ~y) ^ z;
    case 3:
        return (x & z) | (y & ~z);
    default:
        return x ^ (y | ~z);
    }
}

State RunLine(const Line& line, State state, const Words& words)
{
    std::array<std::size_t, 16> order{};
    for (std::size_t step = 0; step < order.size(); ++step)
        order[step] = (line.firstWord + step * line.wordStride) % order.size();

    for (std::size_t round = 0; round < kRoundCount; ++round)
    {
        // The reference lets each entry move on to the next round's word right after its use. The
        // left line's first entries 0, 1, 2 become 7, 4, 13.
        for (std::size_t& word : order)
        {
            const auto [a, b, c, d, e] = state;
            const std::uint32_t mixed = BitFunction(line.functions[round], b, c, d);
            const std::uint32_t sum = a + mixed + words[word] + line.constants[round];
            // The rotation is looked up by message word and not by step, so this must come before
            // `word` changes.
            state = {e, std::rotl(sum, kRotations[round][word]) + e, b, std::rotl(c, 10), d};
            word = kPermutation[word];
        }
    }
    return state;
}

} // namespace

YRIPEMDStream::YRIPEMDStream() : YHashStream(kBlockSize), state_(kInitialState)
{
}

void YRIPEMDStream::WriteTextDigest(const YString& text, YStream& target)
{
    const std::string bytes = text.ToDefaultEncoding();
    // Limits the length to what its two-byte prefix can hold. Bytes after the first 65535 do not
    // affect the digest.
    const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size(), UINT16_MAX));

    YRIPEMDStream hash;
    // The prefix is part of the hashed data, so the result differs from a digest of the bare text.
    hash.Write(&length, sizeof(length));
    hash.Write(bytes.data(), length);
    hash.Finish();
    hash.WriteDigest(target);
}

void YRIPEMDStream::Initialize()
{
    // The base class resets only the byte count, so the state words are restored here.
    YHashStream::Initialize();
    state_ = kInitialState;
}

void YRIPEMDStream::WriteDigest(YStream& target) const
{
    target.Write(state_.data(), GetDigestSize());
}

void YRIPEMDStream::ProcessBlock(std::span<const std::uint8_t> block)
{
    Words words{};
    crypto::LoadWords(words, block);

    // The loop below overwrites the state while it still needs old values: the last word uses
    // before[0], which has been replaced by then.
    const State before = state_;
    const State left = RunLine(kLeftLine, before, words);
    const State right = RunLine(kRightLine, before, words);
    // Word 0 becomes before[1] + left[2] + right[3], and the indices wrap after 4.
    for (std::size_t i = 0; i < state_.size(); ++i)
        state_[i] = before[(i + 1) % 5] + left[(i + 2) % 5] + right[(i + 3) % 5];
}
