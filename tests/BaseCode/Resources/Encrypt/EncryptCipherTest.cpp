/*
 * Checks the cipher, padding, packing and zlib helpers by calling them directly, with no manager
 * or file layer in between. Cipher results are turned into hex and compared with fixed reference
 * values, so a mistake shared by encryption and decryption would still show. The zlib test goes
 * both ways and then feeds in damaged input.
 */
#include <gtest/gtest.h>

#include "EncryptTestFiles.h"
#include "Resources/EncryptCipher.h"
#include "Resources/EncryptFlags.h"
#include "Resources/EncryptPacker.h"
#include "Resources/EncryptZlib.h"

namespace {
using encrypt_test::kIv;
using encrypt_test::kKey;

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Iterating as unsigned char matters: a signed byte such as 0xff would be negative and index
    // before the digit table.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

TEST(EncryptCipher, HexDecodingTakesPairsAndChecksNothing) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"00ff", "00ff"}, {"ABcd", "abcd"}, {"abcde", "abcd"},  // the unpaired e is dropped
        {"abc", ""},                                            // one byte is too short
        {"", ""},         {"0g0g", "1010"},                     // g counts as 16
    };
    // Comparing through hex() gives lower-case output, so "ABcd" is expected as "abcd". Each "0g"
    // pair becomes 0 * 16 + 16 = 0x10.
    for (const auto& c : cases) EXPECT_EQ(hex(EncryptCipher::hexDecode(c.text)), c.decoded) << c.text;
}

TEST(EncryptCipher, SignatureRoundsComeFromTheHighBits) {
    // Reference values computed with the openssl command-line tool (AES-128-ECB of the IV).
    const std::string oneRound = "7702fc9b71c63d26a2f09df5c445102a";
    const std::string twoRounds = "93f7ec56b31f58fdb482730d23d4647e";
    // The round count sits above the low 16 bits, and zero there means one round: 2 and 0x10002
    // share a signature while 0x20002 runs two rounds.
    const struct {
        int flags;
        const std::string& expected;
    } cases[] = {{2, oneRound}, {0x10002, oneRound}, {0x20002, twoRounds}};
    for (const auto& c : cases)
        EXPECT_EQ(hex(EncryptCipher::signature(kKey, kIv, EncryptFlags::signatureRounds(c.flags))), c.expected)
            << std::hex << c.flags;
}

TEST(EncryptCipher, PackedContentMatchesStandardAes256CbcWithPkcs7) {
    // openssl enc -aes-256-cbc of "hello" with the same key and IV.
    EXPECT_EQ(hex(EncryptPacker::pack("hello", kKey, kIv, 0)), "ee06eeb7521e14b5cabd844fa7f0cb00");
    // "hello" pads to a single 16-byte block, so the appended signature starts at offset 16. It
    // equals the one-round value of the previous test.
    const std::string signed_ = EncryptPacker::pack("hello", kKey, kIv, EncryptFlags::kSigned);
    EXPECT_EQ(hex(signed_.substr(16)), "7702fc9b71c63d26a2f09df5c445102a");
}

TEST(EncryptCipher, Pkcs7AlwaysAddsPadding) {
    // The last byte states the padding length, so content that already fills its blocks gains a
    // whole extra one: 0 bytes become 16, 15 become 16 and 16 become 32.
    EXPECT_EQ(EncryptPacker::padPkcs7(""), std::string(16, '\x10'));
    EXPECT_EQ(EncryptPacker::padPkcs7(std::string(15, 'a')), std::string(15, 'a') + '\x01');
    EXPECT_EQ(EncryptPacker::padPkcs7(std::string(16, 'a')).size(), 32u);
}

TEST(EncryptCipher, CbcRefusesPartialBlocks) {
    // Decryption works in place, so the refusal of 20 bytes has to come before any byte is
    // changed.
    std::string data(20, 'x');
    EXPECT_FALSE(EncryptCipher::decryptCbc(reinterpret_cast<unsigned char*>(data.data()), data.size(), kKey, kIv));
    EXPECT_EQ(data, std::string(20, 'x'));
}

TEST(EncryptZlib, InflatesOnlyCompleteStreams) {
    const std::string content = encrypt_test::samplePicture(5000) + std::string(3000, 'z');
    const std::string stream = EncryptZlib::deflate(content);
    std::vector<unsigned char> out;
    ASSERT_TRUE(EncryptZlib::inflate(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(), out));
    EXPECT_EQ(encrypt_test::toText(out), content);

    // Far more than four times its input, so the output has to grow.
    const std::string zeros(1 << 20, '\0');
    const std::string zeroStream = EncryptZlib::deflate(zeros);
    ASSERT_TRUE(
        EncryptZlib::inflate(reinterpret_cast<const unsigned char*>(zeroStream.data()), zeroStream.size(), out));
    EXPECT_EQ(out.size(), zeros.size());

    // out still holds the megabyte of zeros here, so finding it empty shows that a failed call
    // clears earlier output.
    const std::string cut = stream.substr(0, stream.size() / 2);
    EXPECT_FALSE(EncryptZlib::inflate(reinterpret_cast<const unsigned char*>(cut.data()), cut.size(), out));
    EXPECT_TRUE(out.empty());
    const std::string garbage = "not a zlib stream at all";
    EXPECT_FALSE(EncryptZlib::inflate(reinterpret_cast<const unsigned char*>(garbage.data()), garbage.size(), out));
}

}  // namespace
