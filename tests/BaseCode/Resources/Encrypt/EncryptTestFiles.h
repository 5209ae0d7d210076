#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Resources/EncryptCipher.h"
#include "Resources/EncryptManager.h"
#include "engine/io/FileUtils.h"

namespace encrypt_test {

inline const std::string kKey =
    EncryptCipher::hexDecode("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
inline const std::string kIv = EncryptCipher::hexDecode("f0e0d0c0b0a090807060504030201000");

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string toText(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Some bytes that look like a picture: a PNG header and varied content, length not whole blocks.
inline std::string samplePicture(std::size_t size = 1000) {
    std::string content = "\x89PNG\r\n\x1a\n";
    for (std::size_t i = 0; content.size() < size; ++i) content.push_back(static_cast<char>((i * 37 + i / 7) & 0xff));
    return content;
}

// A fresh resource root and writable folder, with a plain file-access layer pointing at them.
// The manager is switched off again afterwards, so each test starts from the same state.
class EncryptFiles {
public:
    EncryptFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-encrypt-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(resources());
        engine::FileUtils::setDelegate(nullptr);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(resources().string());
        files->setSearchPaths({"/"});
        files->setWritablePath(writable().string());
    }
    ~EncryptFiles() {
        EncryptManager::getInstance()->setEncryptEnabled(false, "", "", 0);
        engine::FileUtils::setDelegate(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    EncryptFiles(const EncryptFiles&) = delete;
    EncryptFiles& operator=(const EncryptFiles&) = delete;

    std::filesystem::path resources() const { return root / "resources"; }
    std::filesystem::path writable() const { return root / "writable"; }
    void addResource(const std::string& name, const std::string& content) const {
        writeAll(resources() / name, content);
    }

    std::filesystem::path root;
};

}  // namespace encrypt_test
