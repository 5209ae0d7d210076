/*
 * Puts decryption and the file index in front of the engine's own file access, leaving the reading
 * and searching to the base class.
 */
#include "Resources/FileUtilsEncrypt.h"

#include "Resources/EncryptManager.h"

// The manager is not owned and must outlive this layer.
FileUtilsEncrypt::FileUtilsEncrypt(const EncryptManager* manager) : m_manager(manager) {}

engine::FileUtils::Status FileUtilsEncrypt::getContents(const std::string& filename,
                                                        std::vector<unsigned char>& buffer) const {
    const Status status = FileUtils::getContents(filename, buffer);
    if (status != Status::OK) return status;
    // Content left as stored still counts as a successful read.
    if (m_manager->decryptContent(filename, buffer) == EncryptManager::Content::Unreadable) return Status::ReadFailed;
    return Status::OK;
}

std::string FileUtilsEncrypt::fullPathForFilename(const std::string& filename) const {
    std::string indexed;
    // An indexed path is returned without consulting the search paths.
    if (m_manager->findIndexedPath(filename, indexed)) return indexed;
    return FileUtils::fullPathForFilename(filename);
}
