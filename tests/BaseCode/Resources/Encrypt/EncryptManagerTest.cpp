/*
 * Exercises the encryption manager together with the file layer it installs, from switching on to
 * reading files. Tests choose key, IV and flags, write packed or hand-made files into a temporary
 * resource folder and read them back by name. The manager and the file layer are process-wide, so
 * what one call sets stays in force for later reads until the directory helper resets it at the
 * end of the test.
 */
#include <gtest/gtest.h>

#include "EncryptTestFiles.h"
#include "EncryptionSettings.h"
#include "Resources/EncryptFlags.h"
#include "Resources/EncryptManager.h"
#include "Resources/EncryptPacker.h"
#include "Resources/FileUtilsEncrypt.h"
#include "Resources/FileUtilsNoEncrypt.h"

namespace {
using encrypt_test::kIv;
using encrypt_test::kKey;
using Status = engine::FileUtils::Status;

class EncryptManagerTest : public ::testing::Test {
protected:
    void enable(int flags) { manager->setEncryptEnabled(true, kKey, kIv, flags); }
    // Fetched anew on each call, because switching encryption replaces the instance and a kept
    // pointer could go stale.
    engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    // Keeps the status in lastStatus, so a test can tell an empty file from a failed read, which
    // both give "".
    std::string read(const std::string& name) {
        std::vector<unsigned char> data;
        lastStatus = files()->getContents(name, data);
        return encrypt_test::toText(data);
    }
    // Encrypts raw blocks without any padding, so tests choose the last decrypted byte themselves.
    std::string encryptBlocks(std::string plain) {
        // Encrypts in place and needs a multiple of 16 bytes. The signature comes from the
        // manager's current settings, so enable() has to be called first.
        EncryptCipher::encryptCbc(reinterpret_cast<unsigned char*>(plain.data()), plain.size(), kKey, kIv);
        return plain + manager->getSignature();
    }

    encrypt_test::EncryptFiles dirs;
    EncryptManager* manager = EncryptManager::getInstance();
    Status lastStatus = Status::OK;
};

TEST_F(EncryptManagerTest, OnlyPngNamesAreCandidates) {
    const struct {
        const char* name;
        bool candidate;
    } cases[] = {{"ICON.PNG", true},       {"a.b.png", true}, {"png", true},
                 {"image.png.bak", false}, {"mypng", false},  {"res/Localized_vi", false}};
    // What counts is the text after the last dot, in either case, or the whole name when there is
    // no dot: "png" passes while "mypng" does not.
    for (const auto& c : cases) EXPECT_EQ(EncryptManager::avaiableFileEncrypt(c.name), c.candidate) << c.name;
}

TEST_F(EncryptManagerTest, SignatureFollowsTheRoundsOfTheFlags) {
    enable(2);
    const std::string oneRound = manager->getSignature();
    EXPECT_EQ(oneRound, EncryptCipher::signature(kKey, kIv, 1));
    enable(0x10002);
    EXPECT_EQ(manager->getSignature(), oneRound);
    enable(0x20002);
    EXPECT_EQ(manager->getSignature(), EncryptCipher::signature(kKey, kIv, 2));
    EXPECT_NE(manager->getSignature(), oneRound);
    // Without bit 2 no signature is in use, so it is empty rather than left over from the previous
    // settings.
    enable(0);
    EXPECT_EQ(manager->getSignature(), "");
}

TEST_F(EncryptManagerTest, LaunchSwitchInstallsTheLayerWithTheBuildKeys) {
    // Added before the switch, to show that the new layer takes over the paths of the old one.
    files()->addSearchPath("Quorvel/res");
    manager->setEnabledEncrypto(true);
    EXPECT_NE(dynamic_cast<FileUtilsEncrypt*>(files()), nullptr);
    EXPECT_TRUE(manager->isEnabled());
    EXPECT_EQ(manager->getFlags(), 2);
    EXPECT_EQ(manager->getSignature(), EncryptCipher::signature(EncryptCipher::hexDecode(QUORVEL_RESOURCE_KEY),
                                                                EncryptCipher::hexDecode(QUORVEL_RESOURCE_IV), 1));
    // The writable folder goes in front, followed by the "/" set by the directory helper and the
    // path added above. Switching off later keeps this list as it is.
    const std::vector<std::string> expected{files()->getWritablePath(), "/", "Quorvel/res"};
    EXPECT_EQ(files()->getSearchPaths(), expected);

    manager->setEnabledEncrypto(false);
    EXPECT_NE(dynamic_cast<FileUtilsNoEncrypt*>(files()), nullptr);
    EXPECT_FALSE(manager->isEnabled());
    EXPECT_EQ(manager->getFlags(), 0);
    EXPECT_EQ(files()->getSearchPaths(), expected);
}

TEST_F(EncryptManagerTest, EmptyKeySwitchesDecryptionOff) {
    manager->setEncryptEnabled(true, "", kIv, 2);
    EXPECT_NE(dynamic_cast<FileUtilsNoEncrypt*>(files()), nullptr);
    EXPECT_FALSE(manager->isEnabled());
}

TEST_F(EncryptManagerTest, WritableFilesComeBeforePackagedOnes) {
    dirs.addResource("saved.png", "packaged");
    dirs.addResource("only-packaged.txt", "packaged");
    // None of these files carries a signature, so they come back unchanged and only the search
    // order decides which text is read.
    encrypt_test::writeAll(dirs.writable() / "saved.png", "downloaded");
    enable(2);
    EXPECT_EQ(files()->getStringFromFile("saved.png"), "downloaded");
    EXPECT_EQ(files()->getStringFromFile("only-packaged.txt"), "packaged");
}

TEST_F(EncryptManagerTest, RoundTripsThroughEveryReadWithAndWithoutCompression) {
    const std::string picture = encrypt_test::samplePicture();
    // Bit 1 selects compression, bit 2 the signature, and the upper half the signature rounds.
    // With 0 and 1 there is no signature to look for, so the file is decrypted on the strength of
    // its name alone.
    for (int flags : {2, 3, 0x20002, 0x20003, 0, 1}) {
        SCOPED_TRACE(flags);
        enable(flags);
        dirs.addResource("res/piece.png", EncryptPacker::pack(picture, kKey, kIv, flags));
        EXPECT_EQ(read("res/piece.png"), picture);
        EXPECT_EQ(lastStatus, Status::OK);
        EXPECT_EQ(files()->getStringFromFile("res/piece.png"), picture);
        EXPECT_EQ(encrypt_test::toText(files()->getDataFromFile("res/piece.png")), picture);
    }
}

TEST_F(EncryptManagerTest, PlainAndNonPictureFilesAreReturnedAsStored) {
    enable(2);
    // Properly encrypted and signed, yet stored as .bin: the name is checked as well as the
    // signature, so these bytes must stay packed.
    const std::string packed = EncryptPacker::pack("secret", kKey, kIv, 2);
    dirs.addResource("plain.png", encrypt_test::samplePicture());
    dirs.addResource("packed.bin", packed);
    dirs.addResource("empty.png", "");
    EXPECT_EQ(read("plain.png"), encrypt_test::samplePicture());
    EXPECT_EQ(read("packed.bin"), packed);
    EXPECT_EQ(read("empty.png"), "");
    EXPECT_EQ(lastStatus, Status::OK);
}

TEST_F(EncryptManagerTest, ASixteenByteFileIsNeverEncrypted) {
    enable(2);
    const std::string signature = manager->getSignature();
    // A signature with nothing in front of it has no content to decrypt, so 16 bytes do not count
    // even when they match. With 16 more bytes ahead of it, the same tail does.
    EXPECT_FALSE(manager->isEncryptedData(signature.data(), 16));
    EXPECT_TRUE(manager->isEncryptedData((std::string(16, 'x') + signature).data(), 32));
    dirs.addResource("tiny.png", signature);
    EXPECT_EQ(read("tiny.png"), signature);
}

TEST_F(EncryptManagerTest, WithoutTheSignatureFlagEverythingCountsAsEncrypted) {
    enable(0);
    EXPECT_TRUE(manager->isEncryptedData("x", 1));
    enable(2);
    EXPECT_FALSE(manager->isEncryptedData("x", 1));
}

TEST_F(EncryptManagerTest, LastDecryptedByteZeroKeepsTheFullLength) {
    enable(2);
    // 31 characters and a zero byte make two whole blocks. The last byte is read as the padding
    // length, and 0 removes nothing.
    const std::string plain = std::string(31, 'p') + '\0';
    dirs.addResource("zero.png", encryptBlocks(plain));
    EXPECT_EQ(read("zero.png"), plain);
}

TEST_F(EncryptManagerTest, PaddingAsLongAsTheContentGivesEmptyContent) {
    enable(2);
    // The first text ends in 0x10, so its 16 bytes are all padding; the second claims 255 bytes of
    // padding out of 32. Both leave no content and are reported as a failed read.
    for (const std::string& plain : {std::string(16, '\x10'), std::string(31, 'p') + '\xff'}) {
        dirs.addResource("padded.png", encryptBlocks(plain));
        EXPECT_EQ(read("padded.png"), "");
        EXPECT_EQ(lastStatus, Status::ReadFailed);
        EXPECT_EQ(files()->getStringFromFile("padded.png"), "");
    }
}

TEST_F(EncryptManagerTest, PartialCipherBlocksAreReturnedAsStored) {
    enable(2);
    // The signature matches, but the 20 bytes before it are not whole 16-byte blocks. The file
    // therefore comes back untouched, signature included.
    const std::string stored = std::string(20, 'c') + manager->getSignature();
    dirs.addResource("odd.png", stored);
    EXPECT_EQ(read("odd.png"), stored);
    EXPECT_EQ(lastStatus, Status::OK);

    enable(0);
    // With flags 0 any length counts as encrypted, so here the block check alone turns the 33
    // bytes away.
    dirs.addResource("odd.png", std::string(33, 'c'));
    EXPECT_EQ(read("odd.png"), std::string(33, 'c'));
}

TEST_F(EncryptManagerTest, BrokenCompressedContentGivesEmptyContent) {
    enable(3);
    // Packed without compression but read with flags 3. Signature and decryption succeed, then
    // inflating fails because the content starts with a PNG header instead of a zlib stream.
    dirs.addResource("deflated.png", EncryptPacker::pack(encrypt_test::samplePicture(), kKey, kIv, 2));
    EXPECT_EQ(read("deflated.png"), "");
    EXPECT_EQ(lastStatus, Status::ReadFailed);
}

TEST_F(EncryptManagerTest, WrongKeyLeavesTheStoredBytesForTheDecoder) {
    enable(2);
    const std::string otherKey(32, 'k');
    // The signature depends on the key, so one made with another key does not match and the file
    // is taken for a plain one. The read succeeds, and rejecting the bytes is left to whoever
    // decodes them.
    const std::string packed = EncryptPacker::pack(encrypt_test::samplePicture(), otherKey, kIv, 2);
    dirs.addResource("wrong.png", packed);
    EXPECT_EQ(read("wrong.png"), packed);
    EXPECT_EQ(lastStatus, Status::OK);
}

TEST_F(EncryptManagerTest, ShortKeysAndIvsAreFilledWithZeros) {
    manager->setEncryptEnabled(true, "short", "iv", 2);
    // The packer gets the filled-up values spelled out: 5 + 27 = 32 key bytes and 2 + 14 = 16 IV
    // bytes.
    const std::string packed = EncryptPacker::pack("content", std::string("short") + std::string(27, '\0'),
                                                   std::string("iv") + std::string(14, '\0'), 2);
    dirs.addResource("short.png", packed);
    EXPECT_EQ(read("short.png"), "content");
}

TEST_F(EncryptManagerTest, EmptyIvMeansTheDefaultIv) {
    const std::string defaultIv = EncryptCipher::hexDecode(QUORVEL_DEFAULT_IV);
    manager->setEncryptEnabled(true, kKey, "", 2);
    EXPECT_EQ(manager->getSignature(), EncryptCipher::signature(kKey, defaultIv, 1));
    dirs.addResource("default.png", EncryptPacker::pack("content", kKey, defaultIv, 2));
    EXPECT_EQ(read("default.png"), "content");
}

TEST_F(EncryptManagerTest, DecryptDataRemovesPaddingAndSetsTheCurrentIv) {
    enable(2);
    const std::string defaultIv = EncryptCipher::hexDecode(QUORVEL_DEFAULT_IV);
    // Packed with flags 0 because decryptData is given bare cipher blocks, with no signature at
    // the end.
    EXPECT_EQ(manager->decryptData(EncryptPacker::pack("data", kKey, kIv, 0), kKey, kIv), "data");
    EXPECT_EQ(manager->decryptData(EncryptPacker::pack("data", kKey, defaultIv, 0), kKey, ""), "data");
    // Too much padding: the whole decrypted text comes back.
    std::string block(16, '\x10');
    EncryptCipher::encryptCbc(reinterpret_cast<unsigned char*>(block.data()), 16, kKey, kIv);
    // Sixteen bytes of 0x10 claim the whole block as padding. Reading such a file gives empty
    // content, whereas decryptData returns the block.
    EXPECT_EQ(manager->decryptData(block, kKey, kIv), std::string(16, '\x10'));
    EXPECT_EQ(manager->decryptData("odd", kKey, kIv), "odd");

    // Files read afterwards start from the IV decryptData was given last; the signature stays.
    manager->decryptData(block, kKey, defaultIv);
    // The content is encrypted with the default IV but signed with the signature made from kIv. It
    // reads correctly only if the signature stayed and the IV changed.
    dirs.addResource("after.png", EncryptPacker::pack("content", kKey, defaultIv, 0) + manager->getSignature());
    EXPECT_EQ(read("after.png"), "content");
}

}  // namespace
