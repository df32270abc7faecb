#include "data/crypto/YBlowfishStream.h"
#include "data/crypto/YRSAStream.h"
#include "data/streams/ScriptedStream.h"
#include "data/streams/YHexaStream.h"
#include "support/ExpectError.h"

namespace
{

using Key = YCryptoStream::Key;
using Chaining = YBufferingStream::CBCBlockModification;

std::string FromHex(const std::string& digits)
{
    ScriptedStream source(digits);
    YHexaStream decoder(&source);
    return ReadSome(decoder, static_cast<std::int32_t>(digits.size()));
}

std::string WithHalvesReversed(std::string block)
{
    std::reverse(block.begin(), block.begin() + 4);
    std::reverse(block.begin() + 4, block.end());
    return block;
}

std::string Xor(std::string bytes, const std::string& mask)
{
    std::ranges::transform(bytes, mask, bytes.begin(), std::bit_xor<char>());
    return bytes;
}

std::string Blowfish(const std::string& plain, std::unique_ptr<Chaining> chaining = nullptr)
{
    ScriptedStream target;
    YBlowfishStream cipher(target, std::move(chaining));
    cipher.SetKey("key");
    cipher.WriteBytes(plain);
    cipher.FlushBuffer();
    cipher.FlushBuffer();
    return target.bytes;
}

std::string KeyOf(const YCryptoStream& cipher, Key key)
{
    ScriptedStream target;
    cipher.WriteKey(target, key);
    return target.bytes;
}

void SetKeyBytes(YCryptoStream& cipher, const std::string& bytes, Key key)
{
    cipher.ReadKeyFromMemory(bytes.data(), static_cast<std::int32_t>(bytes.size()), key);
}

} // namespace

TEST(YBlowfishStream, MatchesThePublishedVectors)
{
    const std::array<std::string, 3> cases[] = {{"0000000000000000", "0000000000000000", "4EF997456198DD78"},
                                                {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
                                                {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"}};
    for (const auto& [key, plain, coded] : cases)
    {
        // Blowfish repeats a short key, so seven copies make the same one.
        std::string fullKey;
        while (fullKey.size() < YBlowfishStream::kKeySize)
            fullKey += FromHex(key);

        ScriptedStream target;
        YBlowfishStream cipher(target);
        SetKeyBytes(cipher, fullKey, Key::Private);
        cipher.WriteBytes(WithHalvesReversed(FromHex(plain)));
        EXPECT_EQ(target.bytes, WithHalvesReversed(FromHex(coded)));
    }
}

TEST(YBlowfishStream, PadsWithZerosByDefault)
{
    ScriptedStream source(Blowfish("thirteen byte"));
    YBlowfishStream cipher(source);
    cipher.SetKey("key");
    EXPECT_EQ(ReadSome(cipher, 3), "thi");
    EXPECT_EQ(ReadSome(cipher, 20), std::string("rteen byte\0\0\0", 13));
}

TEST(YBlowfishStream, ChainsBlocksAndKeepsTheLength)
{
    const std::string first = Blowfish("1st block");
    const std::string second = Blowfish(Xor("2nd blok", first));
    ScriptedStream source(Blowfish("1st bloc2nd bloktail!", std::make_unique<Chaining>()));
    EXPECT_EQ(source.bytes, first.substr(0, 8) + second + Xor("tail!", "2nd blok"));

    source.largestRead = 3;
    YBlowfishStream cipher(source, std::make_unique<Chaining>());
    cipher.SetKey("key");
    for (const char* piece : {"1st bl", "oc2nd ", "blokta", "il!", ""})
        EXPECT_EQ(ReadSome(cipher, 6), piece);
}

TEST(YBlowfishStream, KeysAreAlways56Bytes)
{
    ScriptedStream target;
    YBlowfishStream cipher(target);
    cipher.GenerateKeys(false);
    EXPECT_NE(KeyOf(cipher, Key::Public), std::string(56, '\0'));
    cipher.SetKey(YString(std::u16string(60, u'k')));
    EXPECT_EQ(KeyOf(cipher, Key::Public), std::string(56, 'k'));
    cipher.SetKey(u"\u00E9");
    EXPECT_EQ(KeyOf(cipher, Key::Public), "\xE9" + std::string(55, '\0'));
    EXPECT_ERROR(cipher.SetKeyLength(448), "Service \"set crypto key length\" is not implemented.", NotImplemented);
}

TEST(YRSAStream, KeepsKeysAndBlocksLowByteFirst)
{
    // The textbook example: n = 3233, e = 17, d = 2753, and 65 becomes 2790.
    ScriptedStream coded;
    YRSAStream cipher(coded);
    cipher.SetKeyLength(1);
    SetKeyBytes(cipher, FromHex("A10C0000000000001100000000000000"), Key::Public);
    SetKeyBytes(cipher, FromHex("A10C000000000000C10A000000000000"), Key::Private);
    cipher.WriteBytes(FromHex("41000000"));
    EXPECT_EQ(coded.bytes, FromHex("E60A000000000000"));
    EXPECT_EQ(ReadSome(cipher, 8), FromHex("41000000"));
}

TEST(YRSAStream, GeneratedKeysRoundTrip)
{
    for (const bool randomExponent : {false, true})
    {
        ScriptedStream coded;
        YRSAStream writer(coded);
        writer.SetKeyLength(500);
        writer.GenerateKeys(randomExponent);
        EXPECT_EQ(KeyOf(writer, Key::Public).substr(64) == FromHex("010001") + std::string(61, '\0'), !randomExponent);
        writer.WriteBytes(NoiseBytes(50));
        writer.FlushBuffer();
        EXPECT_EQ(coded.bytes.size(), 128u);

        YRSAStream reader(coded);
        reader.SetKeyLength(512);
        SetKeyBytes(reader, KeyOf(writer, Key::Private), Key::Private);
        EXPECT_EQ(ReadSome(reader, 100), NoiseBytes(50) + std::string(14, '\0'));
    }
}

TEST(YRSAStream, RefusesMisuse)
{
    ScriptedStream target;
    YRSAStream cipher(target);
    EXPECT_ERROR(cipher.WriteBytes("a"), "Buffering stream has not been initialized.", NotInitialized);
    EXPECT_ERROR(cipher.GenerateKeys(false), "Big integer object has not been initialized.", General);
    EXPECT_THROW(cipher.SetKey("text"), YException);
    EXPECT_THROW(cipher.SetKeyLength(6465), YException);
    cipher.SetKeyLength(64);
    EXPECT_ERROR(SetKeyBytes(cipher, "too short", Key::Public), "Could not read required data from stream.",
                 InvalidData);
}
