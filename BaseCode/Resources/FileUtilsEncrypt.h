#pragma once
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"

class EncryptManager;

// The file-access layer that decrypts encrypted pictures as they are read and consults the
// manager's file index before the search paths. Every read of the engine passes through
// getContents, so text, data and texture reads all see the decrypted content. Safe to use from
// the texture loading thread.
class FileUtilsEncrypt : public engine::FileUtils {
public:
    explicit FileUtilsEncrypt(const EncryptManager* manager);

    using FileUtils::getContents;
    Status getContents(const std::string& filename, std::vector<unsigned char>& buffer) const override;
    std::string fullPathForFilename(const std::string& filename) const override;

private:
    const EncryptManager* m_manager;
};
