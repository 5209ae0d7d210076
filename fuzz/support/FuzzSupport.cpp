/*
 * Gives fuzz targets access to source-tree files, a scratch folder, a byte checksum and a way to
 * stop the run. The first scratchDir call creates the folder, and later calls share it. A folder
 * that can't be made or a source file that can't be opened ends the process through fail.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace fuzz {
namespace {
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/quorvel-fuzz-XXXXXX";
        // mkdtemp overwrites the X characters in place, so path can be set only after it succeeds.
        if (!::mkdtemp(pattern.data())) fail(__FILE__, __LINE__, "no scratch folder");
        path = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

void quietLogs() { engine::Log::setEnabled(false); }

std::string sourcePath(const std::string& relativePath) { return std::string(QUORVEL_SOURCE_DIR) + "/" + relativePath; }

std::string sourceFile(const std::string& relativePath) {
    std::ifstream in(sourcePath(relativePath), std::ios::binary);
    if (!in) fail(__FILE__, __LINE__, ("cannot read " + relativePath).c_str());
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

const std::string& scratchDir() {
    static ScratchFolder folder;
    return folder.path;
}

void clearScratchDir() {
    std::error_code ec;
    // Only the entries are deleted; the folder stays, since its path remains in use. If it can't
    // be opened, the iterator starts at its end and nothing happens.
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::string asText(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

unsigned checksum(const uint8_t* data, size_t size) {
    unsigned sum = 0;
    // Order matters and overflow wraps: bytes 1, 2 give 1 * 31 + 2 = 33, while 2, 1 give 63.
    for (size_t i = 0; i < size; ++i) sum = sum * 31 + data[i];
    return sum;
}

void fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz
