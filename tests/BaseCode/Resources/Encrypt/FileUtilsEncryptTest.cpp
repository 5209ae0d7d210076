/*
 * Checks that pictures read through engine::FileUtils come back as their plain bytes, whether
 * EncryptPacker, the quorvel_packer executable or the build itself stored them. Each test turns
 * encryption on in the process-wide EncryptManager before it reads by resource name, and key, IV
 * and flags must match those used for packing. The command line tool runs as a child process, so
 * its exit code is all a test learns from it directly; the packed file is then read back in this
 * process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "EncryptTestFiles.h"
#include "EncryptionSettings.h"
#include "Resources/EncryptManager.h"
#include "Resources/EncryptPacker.h"

extern char** environ;

namespace {
using encrypt_test::kIv;
using encrypt_test::kKey;
namespace fs = std::filesystem;

class FileUtilsEncryptTest : public ::testing::Test {
protected:
    encrypt_test::EncryptFiles dirs;
    // Borrowed from the singleton and therefore not deleted here.
    EncryptManager* manager = EncryptManager::getInstance();
};

TEST_F(FileUtilsEncryptTest, ReadsFromSeveralThreadsAtOnce) {
    manager->setEncryptEnabled(true, kKey, kIv, 3);
    constexpr int kPictures = 6;
    std::vector<std::string> contents;
    for (int i = 0; i < kPictures; ++i) {
        contents.push_back(encrypt_test::samplePicture(3000 + 517 * i));
        const std::string name = "res/p" + std::to_string(i) + ".png";
        // Even pictures are stored packed and odd ones plain, so the readers meet both kinds while
        // encryption is on and must get the plain bytes either way.
        dirs.addResource(name, i % 2 ? contents.back() : EncryptPacker::pack(contents.back(), kKey, kIv, 3));
    }
    // One slot per thread: no two threads write the same int, so no lock is needed. The vector has
    // its full size before the first thread starts and never reallocates.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the thread runs; the other
        // locals are shared by reference and must outlive the joins.
        readers.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                // Threads start at shifted pictures, for example thread 2 at picture 2 and thread
                // 7 at 7 % 6 = 1. In 40 rounds each thread reads every picture at least six times.
                const int i = (round + t) % kPictures;
                std::vector<unsigned char> data;
                auto* files = engine::FileUtils::getInstance();
                files->getContents("res/p" + std::to_string(i) + ".png", data);
                if (encrypt_test::toText(data) != contents[i]) ++mismatches[t];
                if (!files->isFileExist("res/p" + std::to_string(i) + ".png")) ++mismatches[t];
            }
        });
    }
    // The main thread keeps setting the current IV (to the same value) while the readers run.
    const std::string block = EncryptPacker::pack("block", kKey, kIv, 0);
    for (int i = 0; i < 200; ++i) manager->decryptData(block, kKey, kIv);
    // The slots may be compared only after the joins, which make the threads' writes visible here.
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

// Runs the packer with the given arguments and waits for it. Returns its exit code, or -1 when it
// could not be spawned or did not exit normally, so a crash can't pass for one of the expected
// codes 0, 1 and 2.
int runPacker(const std::vector<std::string>& args) {
    const std::string tool = std::string(QUORVEL_BINARY_DIR) + "/tools/quorvel_packer";
    std::vector<std::string> all{tool};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of all, which must not change from here on. posix_spawn
    // needs the list to end with a null pointer.
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only for a normal exit, not for a child ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileUtilsEncryptTest, PackingToolRoundTripsWithAndWithoutCompression) {
    const std::string picture = encrypt_test::samplePicture(4321);
    const std::string source = (dirs.root / "source.png").string();
    encrypt_test::writeAll(source, picture);
    const struct {
        std::vector<std::string> options;
        // Pairs the tool's options with the flags the reader needs: no option means 2, --compress
        // adds bit 1 to give 3, and it also adds to explicit flags, 0x20002 | 1 = 0x20003.
        int flags;
    } cases[] = {{{}, 2}, {{"--compress"}, 3}, {{"--flags", "0x20002", "--compress"}, 0x20003}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        std::vector<std::string> args = c.options;
        args.push_back(source);
        args.push_back((dirs.resources() / "res" / "packed.png").string());
        ASSERT_EQ(runPacker(args), 0);
        // The tool got no key options, so reading back takes the key and IV configured for the
        // build.
        manager->setEncryptEnabled(true, EncryptCipher::hexDecode(QUORVEL_RESOURCE_KEY),
                                   EncryptCipher::hexDecode(QUORVEL_RESOURCE_IV), c.flags);
        // Without this check a tool that merely copied the file would pass, since plain files are
        // also readable with encryption on.
        EXPECT_NE(encrypt_test::readAll(dirs.resources() / "res" / "packed.png"), picture);
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("res/packed.png"), picture);
    }
}

TEST_F(FileUtilsEncryptTest, PackingToolTakesOtherKeysAndRejectsBadArguments) {
    const std::string source = (dirs.root / "source.png").string();
    const std::string target = (dirs.resources() / "packed.png").string();
    encrypt_test::writeAll(source, "content");
    ASSERT_EQ(runPacker({"--key", std::string(64, 'a'), "--iv", std::string(32, 'b'), source, target}), 0);
    // The same key and IV as bytes: 64 hex digits a make 32 bytes of 0xaa, and 32 digits b make 16
    // bytes of 0xbb.
    manager->setEncryptEnabled(true, std::string(32, '\xaa'), std::string(16, '\xbb'), 2);
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("packed.png"), "content");

    // Exit code 2 stands for rejected arguments, 1 for a source that doesn't exist, and --help
    // succeeds without any file names.
    EXPECT_EQ(runPacker({"--key", "abc", source, target}), 2);
    EXPECT_EQ(runPacker({"--flags", "lots", source, target}), 2);
    EXPECT_EQ(runPacker({source}), 2);
    EXPECT_EQ(runPacker({"--bogus", source, target}), 2);
    EXPECT_EQ(runPacker({(dirs.root / "absent.png").string(), target}), 1);
    EXPECT_EQ(runPacker({"--help"}), 0);
}

// The build packs the pictures of assets/; read through the layer they match the originals.
TEST_F(FileUtilsEncryptTest, BuildAssetsReadBackAsTheOriginalPictures) {
    const fs::path sourceAssets = fs::path(QUORVEL_SOURCE_DIR) / "assets";
    const fs::path builtAssets = fs::path(QUORVEL_BINARY_DIR) / "assets";
    // The build records whether it packed the pictures, which lets the same test hold for both
    // settings.
    const bool packing =
        encrypt_test::readAll(fs::path(QUORVEL_BINARY_DIR) / "generated" / "PicturePacking.txt").find("ON") !=
        std::string::npos;
    engine::FileUtils::getInstance()->setResourceRoot(builtAssets.string());
    manager->setEnabledEncrypto(true);
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sourceAssets)) {
        if (!entry.is_regular_file() || !EncryptManager::avaiableFileEncrypt(entry.path().string())) continue;
        const std::string name = fs::relative(entry.path(), sourceAssets).string();
        SCOPED_TRACE(name);
        const std::string original = encrypt_test::readAll(entry.path());
        const std::string stored = encrypt_test::readAll(builtAssets / name);
        // With packing on the stored bytes must differ from the original; with it off they must be
        // identical.
        EXPECT_EQ(stored != original, packing);
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(name), original);
        ++pictures;
    }
    // Without pictures the loop has checked nothing, so the test reports a skip instead of a pass.
    if (pictures == 0) GTEST_SKIP() << "assets/ holds no PNG pictures yet";
}

}  // namespace
