/*
 * Compares MD5 and RIPEMD-160 streams with known digests, for messages fed in whole or in pieces,
 * and then checks the shortcuts that hash a text directly. A hash object must be initialized,
 * written to and finished before its digest is read, and Initialize makes it ready for the next
 * message, so one object of each kind serves the whole table.
 */
#include "data/crypto/YMD5Stream.h"
#include "data/crypto/YRIPEMDStream.h"
#include "data/streams/YMemoryStream.h"

#include <gtest/gtest.h>

namespace
{

YString Digest(YHashStream& hash, std::string_view message, std::size_t pieceSize = 1 << 20)
{
    hash.Initialize();
    // An empty message skips the loop, so Finish has to work without any write before it.
    for (std::size_t start = 0; start < message.size(); start += pieceSize)
        hash.WriteBytes(message.substr(start, pieceSize));
    hash.Finish();
    return hash.DigestToHex();
}

} // namespace

// Padding adds a byte and an 8-byte length to blocks of 64: 55 + 1 + 8 = 64 still fits in one
// block, 56 spills into a second, and 64 leaves the padding a block of its own.
TEST(YHashStream, MatchesKnownDigestsHoweverTheMessageIsCut)
{
    // RFC 1321's suite and RIPEMD-160's published vectors, then lengths at the edges of the padding.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E", "9C1185A5C5E9FC54612808977EE8F548B2258D31"},
        {"a", "0CC175B9C0F1B6A831C399E269772661", "0BDC9D2D256B3EE9DAAE347BE6F4DC835A467FFE"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72", "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0", "5D0689EF49D2FAE572B881B123A85FFA21595F36"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B", "F71C27109C692C1B56BBDCEB5B9D2865B3708DBC"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215EF0796A20BCAAAE116D3876C664A",
         "12A053384A9C0C88E405A06C27DCF49ADA62EB2B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F",
         "B0E20B6E3116640286ED3A87A5713079B21F5189"},
        {"1234567890123456789012345678901234567890"
         "1234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A", "9B752E45573D4B39F4DBD3323CAB82BF63326BFB"},
        {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65", "0D8A8C9063A48576A7C97E9F95253A6E53FF6765"},
        {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218", "E72334B46C83CC70BEF979E15453706C95B888BE"},
        {std::string(64, 'a'), "014842D480B571495A4A0363793F7367", "9DFB7D374AD924F3F88DE96291C33E9ABED53E32"},
        {std::string(1000, 'a'), "CABE45DCC9AE5B66BA86600CCA6B8BA8", "AA69DEEE9A8922E92F8105E007F76110F381E9CF"},
        {std::string(1000000, 'a'), "7707D6AE4E027C70EEA2A935C2296F21", "52783243C1697BDBE16D37F97F68F08325DC1528"},
    };
    YMD5Stream md5;
    YRIPEMDStream ripemd;
    for (const auto& [message, md5Digest, ripemdDigest] : cases)
    {
        // Single bytes fill a block step by step. Pieces of 100 exceed a block, so a write must
        // both complete blocks and keep a rest.
        for (const std::size_t pieceSize : {1, 100})
        {
            EXPECT_EQ(Digest(md5, message, pieceSize), md5Digest);
            EXPECT_EQ(Digest(ripemd, message, pieceSize), ripemdDigest);
        }
    }
}

TEST(YHashStream, HashesTexts)
{
    // The digest is that of "abc": the accented letter is reduced to its base letter before
    // hashing.
    EXPECT_EQ(YMD5Stream::HashText(u"\u00E1bc"), "900150983CD24FB0D6963F7D28E17F72");

    // WriteTextDigest hashes a 16-bit length, low byte first, followed by UTF-8. The accented
    // letter gives 02 00 C3 A9, counting bytes rather than characters, and 70,000 letters are cut
    // to 65,535, the largest length that fits.
    const std::pair<YString, std::string> cases[] = {
        {u"\u00E9", std::string("\x02\x00\xC3\xA9", 4)},
        {YString(std::u16string(70000, u'a')), "\xFF\xFF" + std::string(65535, 'a')},
    };
    for (const auto& [text, message] : cases)
    {
        YMemoryStream digest;
        YRIPEMDStream::WriteTextDigest(text, digest);
        YRIPEMDStream hash;
        EXPECT_EQ(digest.ReadAllAsHex(true), Digest(hash, message));
    }
}
