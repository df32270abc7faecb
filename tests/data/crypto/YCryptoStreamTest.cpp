/*
 * Runs the Blowfish and RSA streams against published or independently computed values and then
 * against their own output. Plain bytes written to a cipher stream arrive coded in the
 * ScriptedStream beneath it, and reading through a cipher stream decodes what that stream holds.
 * Keys and an optional chaining object must be in place first, and a partly filled block stays in
 * the cipher until FlushBuffer. RSA also needs its key length before its key, because the length
 * decides how many key bytes are read.
 */
#include "data/crypto/YBlowfishStream.h"
#include "data/crypto/YRSAStream.h"
#include "data/streams/ScriptedStream.h"
#include "data/streams/YHexaStream.h"
#include "support/ExpectError.h"

#include <numeric>

namespace
{

using Key = YCryptoStream::Key;
using Chaining = YBufferingStream::CBCBlockModification;

std::string FromHex(const std::string& digits)
{
    // The request is for twice the bytes that the digits can yield, so ReadSome has to return what
    // there is when the source ends.
    ScriptedStream source(digits);
    YHexaStream decoder(&source);
    return ReadSome(decoder, static_cast<std::int32_t>(digits.size()));
}

std::string WithHalvesReversed(std::string block)
{
    // Published vectors print each 32-bit half high byte first, while the stream keeps halves low
    // byte first: 0123456789ABCDEF becomes 67452301EFCDAB89. The block must be 8 bytes long;
    // applying this twice restores it.
    std::reverse(block.begin(), block.begin() + 4);
    std::reverse(block.begin() + 4, block.end());
    return block;
}

std::string Xor(std::string bytes, const std::string& mask)
{
    // The transform stops at the shorter of the two strings. Surplus mask bytes are ignored, and
    // bytes beyond the mask would stay as they are.
    std::ranges::transform(bytes, mask, bytes.begin(), std::bit_xor<char>());
    return bytes;
}

std::string Blowfish(const std::string& plain, std::unique_ptr<Chaining> chaining = nullptr)
{
    ScriptedStream target;
    YBlowfishStream cipher(target, std::move(chaining));
    cipher.SetKey("key");
    cipher.WriteBytes(plain);
    // The flush pushes out a partial last block. Repeating it must add nothing, or the results
    // compared in the tests below would grow longer.
    cipher.FlushBuffer();
    cipher.FlushBuffer();
    // The bytes are copied before the cipher is destroyed, so output written later than this would
    // be lost. That is why the flush has to be explicit.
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
    // The published table for 8-byte keys: key, plain text and cipher text, written as big-endian halves.
    const std::array<std::string, 3> cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
        {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
        {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
        {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
        {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
        {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
        {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
        {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
        {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
        {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
        {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
        {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
        {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
        {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
        {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
        {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
        {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
        {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
        {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
        {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    };
    for (const auto& [key, plain, coded] : cases)
    {
        // Blowfish repeats a short key, so seven copies make the same one.
        std::string fullKey;
        while (fullKey.size() < YBlowfishStream::kKeySize)
            fullKey += FromHex(key);

        ScriptedStream target;
        YBlowfishStream encoder(target);
        // Blowfish uses the Private key here for both directions, unlike the RSA tests, which
        // encode with Public and decode with Private.
        SetKeyBytes(encoder, fullKey, Key::Private);
        // No flush follows: a complete 8-byte block has to reach the target by itself.
        encoder.WriteBytes(WithHalvesReversed(FromHex(plain)));
        EXPECT_EQ(target.bytes, WithHalvesReversed(FromHex(coded))) << key;

        // The decoder reads from the same stream that the encoder has just filled.
        YBlowfishStream decoder(target);
        SetKeyBytes(decoder, fullKey, Key::Private);
        EXPECT_EQ(ReadSome(decoder, 8), WithHalvesReversed(FromHex(plain))) << key;
    }
}

TEST(YBlowfishStream, PadsWithZerosByDefault)
{
    // Thirteen bytes are padded to two blocks of 8. The original length is not kept, so the reader
    // gets 3 + 13 = 16 bytes, the last three being zeros.
    ScriptedStream source(Blowfish("thirteen byte"));
    YBlowfishStream cipher(source);
    cipher.SetKey("key");
    EXPECT_EQ(ReadSome(cipher, 3), "thi");
    EXPECT_EQ(ReadSome(cipher, 20), std::string("rteen byte\0\0\0", 13));
}

TEST(YBlowfishStream, ChainsBlocksAndKeepsTheLength)
{
    // Nine bytes make two blocks, the first being "1st bloc" alone. Unchained blocks do not affect
    // each other, so its first 8 coded bytes serve below as the first block of the chain.
    const std::string first = Blowfish("1st block");
    // Chaining mixes the previous coded block into the next plain one before encoding; the mask is
    // cut to 8 bytes by Xor.
    const std::string second = Blowfish(Xor("2nd blok", first));
    ScriptedStream source(Blowfish("1st bloc2nd bloktail!", std::make_unique<Chaining>()));
    // The first block is coded as if unchained. The five bytes left over are not padded but
    // combined with the preceding plain block, which keeps the length at 8 + 8 + 5 = 21.
    EXPECT_EQ(source.bytes, first.substr(0, 8) + second + Xor("tail!", "2nd blok"));

    // The source now hands out at most 3 bytes at a time, so the cipher has to collect its blocks
    // from several reads. Reading 6 at a time also crosses the 8-byte block borders, and the end
    // shows as an empty string.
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
    // Sixty characters are cut to 56, and a shorter key is filled up with zeros. The accented
    // letter below takes one byte, E9, not its two bytes of UTF-8.
    cipher.SetKey(YString(std::u16string(60, u'k')));
    EXPECT_EQ(KeyOf(cipher, Key::Public), std::string(56, 'k'));
    cipher.SetKey(u"\u00E9");
    EXPECT_EQ(KeyOf(cipher, Key::Public), "\xE9" + std::string(55, '\0'));
    // The length is fixed, so even 448 bits, which is exactly 56 bytes, is refused.
    EXPECT_ERROR(cipher.SetKeyLength(448), "Service \"set crypto key length\" is not implemented.", NotImplemented);
}

TEST(YRSAStream, KeepsKeysAndBlocksLowByteFirst)
{
    // The textbook example: n = 3233, e = 17, d = 2753, and 65 becomes 2790.
    ScriptedStream coded;
    YRSAStream cipher(coded);
    // One bit is rounded up to 64, so modulus and exponent take 8 bytes each. A10C low byte first
    // is 0x0CA1 = 3233, and C10A is 0x0AC1 = 2753.
    cipher.SetKeyLength(1);
    SetKeyBytes(cipher, FromHex("A10C0000000000001100000000000000"), Key::Public);
    SetKeyBytes(cipher, FromHex("A10C000000000000C10A000000000000"), Key::Private);
    // A plain block is half as long as a coded one: 4 bytes in, 8 bytes out, and 4 again when read
    // back.
    cipher.WriteBytes(FromHex("41000000"));
    EXPECT_EQ(coded.bytes, FromHex("E60A000000000000"));
    EXPECT_EQ(ReadSome(cipher, 8), FromHex("41000000"));
}

TEST(YRSAStream, MatchesAnIndependentComputationAtFullSize)
{
    // A 1,024-bit key and pow(m, e, n) worked out with Python's integers, every number low byte first.
    const std::string modulus =
        FromHex("FD95E7EFC16854F0C7BD51FA88D1A27378F7BE013CF175E4DCC6EEB4E0C610BFE60FE0CF070F356CCEFF89E443375A51"
                "767F9149078822E19EB7DFF074DFF9C880AF0EBDAEE91F590E610914A35CF7C59BF5FFBD05E5832C357F0127B262D0D6"
                "2614444EF7F49050C3912800DD50C181E43A3ABEAFA3DE41BC1D5480FEAD24D7");
    const std::string privateExponent =
        FromHex("41A9136DA47B1359F0BBA1C5C0C297D91E43B258B407B83D00AEC5A749628036F60DD6B5CCA078AB87C2D415C0AA7416"
                "F928D93F2DBFFCBCE91CA0C7F2B586C5705E21CE27DA126A7FF907D71F07755B8A1032344DE7097A72342ED039D41298"
                "E47B36938E39E4D059978093D84137CE39D230655C92FE6196E79F9555D2CBBF");
    const std::string coded =
        FromHex("AACEF76A4EAB1F4CC0EFD574CCE62AAD084D68487314FC03109D80A9625DD51B07EFE76D753E9280C750063D37854B57"
                "35CF16325F3B0B68990F0F006DDF694A71064ACECC8D313FD5B3D29226BAC406EF013B44A67D6D9AEC3C8BD3BA9BE3BE"
                "4289EF100F32169C8B4F0B956478DD1896462FF22E1D2E967FF3943C957EEA69");
    // With 1,024 bits a coded block has 128 bytes and a plain one 64, so this text fills one block
    // and needs no flush.
    std::string plain(64, '\0');
    std::iota(plain.begin(), plain.end(), 1);

    ScriptedStream target;
    YRSAStream encoder(target);
    encoder.SetKeyLength(1024);
    // The exponent 65537 has to fill as many bytes as the modulus: 3 + 125 = 128.
    SetKeyBytes(encoder, modulus + FromHex("010001") + std::string(125, '\0'), Key::Public);
    encoder.WriteBytes(plain);
    EXPECT_EQ(target.bytes, coded);

    ScriptedStream source(coded);
    YRSAStream decoder(source);
    decoder.SetKeyLength(1024);
    SetKeyBytes(decoder, modulus + privateExponent, Key::Private);
    EXPECT_EQ(ReadSome(decoder, 64), plain);
}

TEST(YRSAStream, GeneratedKeysRoundTrip)
{
    for (const bool randomExponent : {false, true})
    {
        ScriptedStream coded;
        YRSAStream writer(coded);
        // 500 bits are rounded up to 512, which is why the reader with 512 can take over the
        // writer's key.
        writer.SetKeyLength(500);
        writer.GenerateKeys(randomExponent);
        // After 64 bytes of modulus comes the exponent. It is 65537 unless a random one was asked
        // for, and in that case it must differ.
        EXPECT_EQ(KeyOf(writer, Key::Public).substr(64) == FromHex("010001") + std::string(61, '\0'), !randomExponent);
        // Plain blocks hold 32 bytes here, so 50 bytes become 32 + 18, the second padded with 14
        // zeros. Two coded blocks of 64 make the 128 bytes expected.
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
    // Until a key length is set, neither writing nor key generation works, and each reports its
    // own error. A key given as text is refused too.
    EXPECT_ERROR(cipher.WriteBytes("a"), "Buffering stream has not been initialized.", NotInitialized);
    EXPECT_ERROR(cipher.GenerateKeys(false), "Big integer object has not been initialized.", General);
    EXPECT_THROW(cipher.SetKey("text"), YException);
    EXPECT_THROW(cipher.SetKeyLength(6465), YException);
    cipher.SetKeyLength(64);
    // At 64 bits a key has 16 bytes, and this text has 9.
    EXPECT_ERROR(SetKeyBytes(cipher, "too short", Key::Public), "Could not read required data from stream.",
                 InvalidData);
}
