#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "Resources/FileIndexFormat.h"

// Holds the settings of the encrypted pictures and installs the file-access layer that decrypts
// them (FileUtilsEncrypt) or the plain one (FileUtilsNoEncrypt). Configured on the main thread;
// the read side may be used from any thread.
class EncryptManager {
public:
    using FileIndexFormat = ::FileIndexFormat;

    // What decryptContent did with a file's content.
    enum class Content { AsStored, Decrypted, Unreadable };

    // The process-wide instance, created switched off on first use.
    static EncryptManager* getInstance();

    // true: the build's resource key and IV with flags 2 (signed, one round, not compressed).
    void setEnabledEncrypto(bool enable);
    void setEncryptEnabled(bool enable, const std::string& key, const std::string& iv, int flags);
    void setupHookFuncs();

    // Without the signature flag every content counts as encrypted.
    bool isEncryptedData(const char* data, unsigned int length) const;
    // True for names whose extension (after the last "."), lower-cased, is "png".
    static bool avaiableFileEncrypt(const std::string& name);
    // AES-256-CBC of data with key and iv fitted to 32 and 16 bytes ("" iv: the default IV, which
    // then becomes the current IV), padding removed. Data that is not whole blocks comes back as given.
    std::string decryptData(const std::string& data, const std::string& key, const std::string& iv);
    // Replaces the file index with the one stored at path; false with error set when the file
    // cannot be read or is cut short (the entries before the cut stay).
    bool enableFileIndex(const std::string& path, FileIndexFormat format, std::string* error = nullptr);

    bool isEnabled() const;
    int getFlags() const;
    std::string getSignature() const;
    // Decrypts an encrypted file's content in place (and inflates it when the flags say so).
    // Content without the signature, or that is not whole blocks, is left as stored.
    Content decryptContent(const std::string& name, std::vector<unsigned char>& content) const;
    // The indexed full path of name, or false when the index does not hold it.
    bool findIndexedPath(const std::string& name, std::string& path) const;

private:
    EncryptManager() = default;
    void installPlainLayer();

    mutable std::mutex m_mutex;
    bool m_enabled = false;
    int m_flags = 0;
    std::string m_key;
    std::string m_iv;
    std::string m_signature;
    FileIndex m_fileIndex;
    // Every decryption starts from a private copy of it.
    std::string m_currentIv;
};
