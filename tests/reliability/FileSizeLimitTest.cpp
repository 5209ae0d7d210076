// A file-size limit (ulimit -f) below what the log reaches ends neither the run nor its saves:
// the log stops where the limit is, and the game plays on and keeps its progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ProgramRun.h"
#include "TempDir.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileSizeLimit, TheLogStopsAtTheLimitAndTheGamePlaysOnAndSaves) {
    TempDir folder;
    ProgramRun::Limits limits;
    constexpr rlim_t kLimit = 200 * 1024;
    limits.fileSize = kLimit;
    const ProgramRun run = ProgramRun::run(
        {"--headless", "--autoplay", "--frames", "20000", "--seed", "1", "--writable-path", folder.path().string()},
        limits);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("run ended after 20000 frames"), std::string::npos);
    const std::filesystem::path log = folder.file("quorvel.log");
    EXPECT_LE(std::filesystem::file_size(log), kLimit);
    EXPECT_EQ(readFile(log).find("run ended after 20000 frames"), std::string::npos) << "the limit was never reached";
    // Both modes were played and kept.
    const std::string saved = readFile(folder.file("UserDefault.json"));
    EXPECT_NE(saved.find("dataModern"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(R"(level\\\":-1)"), std::string::npos) << saved;
}

}  // namespace
