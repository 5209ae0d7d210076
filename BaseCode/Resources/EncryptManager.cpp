/*
 * Keeps the key, IV, flags, signature and file index for encrypted pictures and switches the
 * engine between the plain and the decrypting file layer. Enabling stores the settings first and
 * then installs FileUtilsEncrypt, which calls back into decryptContent for file contents and
 * findIndexedPath for paths. These members are shared between threads under m_mutex, which is not
 * recursive, so the code releases it before installing a layer or reading a file. Decryption
 * itself runs on copies taken under the lock.
 */
#include "Resources/EncryptManager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "EncryptionSettings.h"
#include "Resources/EncryptCipher.h"
#include "Resources/EncryptFlags.h"
#include "Resources/EncryptZlib.h"
#include "Resources/FileUtilsEncrypt.h"
#include "Resources/FileUtilsNoEncrypt.h"
#include "Utils/Log.h"
#include "engine/io/FileUtils.h"

namespace {
// fitted makes this 16 bytes long even if the decoded setting is shorter or empty.
std::string defaultIv() {
    return EncryptCipher::fitted(EncryptCipher::hexDecode(QUORVEL_DEFAULT_IV), EncryptCipher::kBlockSize);
}

bool endsWithSignature(const unsigned char* data, std::size_t length, int flags, const std::string& signature) {
    if (!(flags & EncryptFlags::kSigned)) return true;
    // The content must be longer than the signature: with 16 signature bytes, 16 bytes of content
    // fail and 17 can pass. This also keeps the start of the comparison inside the buffer.
    return length > signature.size() &&
           std::equal(signature.begin(), signature.end(), data + length - signature.size(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}
}  // namespace

EncryptManager* EncryptManager::getInstance() {
    // Never destroyed: the installed file-access layer, which the texture loading thread may still
    // use while the process exits, points at it.
    static EncryptManager* const instance = new EncryptManager();
    return instance;
}

void EncryptManager::setEnabledEncrypto(bool enable) {
    if (enable)
        setEncryptEnabled(true, EncryptCipher::hexDecode(QUORVEL_RESOURCE_KEY),
                          EncryptCipher::hexDecode(QUORVEL_RESOURCE_IV), EncryptFlags::kSigned);
    else
        setEncryptEnabled(false, std::string(), std::string(), 0);
}

void EncryptManager::setEncryptEnabled(bool enable, const std::string& newKey, const std::string& newIv, int newFlags) {
    // Enabling with an empty key counts as switching off. hexDecode returns "" for fewer than two
    // bytes, so such a key setting ends up here as well.
    if (!enable || newKey.empty()) {
        installPlainLayer();
        return;
    }
    {
        // The signature is computed from the fitted key and IV within the same lock, so a reader
        // on another thread sees either the old settings or the complete new ones.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_key = EncryptCipher::fitted(newKey, EncryptCipher::kKeySize);
        m_iv = newIv.empty() ? defaultIv() : EncryptCipher::fitted(newIv, EncryptCipher::kBlockSize);
        // decryptContent uses m_currentIv, not m_iv; this assignment discards an IV left behind by
        // decryptData.
        m_currentIv = m_iv;
        m_flags = newFlags;
        m_enabled = true;
        if (m_flags & EncryptFlags::kSigned)
            m_signature = EncryptCipher::signature(m_key, m_iv, EncryptFlags::signatureRounds(m_flags));
        else
            m_signature.clear();
    }
    setupHookFuncs();
}

// The key, both IVs and the file index keep their values here; m_enabled being false is what makes
// decryptContent return content as stored.
void EncryptManager::installPlainLayer() {
    engine::FileUtils::setDelegate(std::make_unique<FileUtilsNoEncrypt>());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_flags = 0;
    m_enabled = false;
    m_signature.clear();
}

void EncryptManager::setupHookFuncs() {
    // setDelegate hands the new layer the search paths, resource root and writable path.
    engine::FileUtils::setDelegate(std::make_unique<FileUtilsEncrypt>(this));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string writablePath = files->getWritablePath();
    QLOG("Writable Path:%s", writablePath.c_str());
    if (writablePath.empty()) return;
    // Player files and downloads override packaged files of the same name.
    std::vector<std::string> paths = files->getSearchPaths();
    // Removing the path before inserting it moves it to the front without a duplicate: A, W, B
    // becomes W, A, B, and a repeated call changes nothing.
    paths.erase(std::remove(paths.begin(), paths.end(), writablePath), paths.end());
    paths.insert(paths.begin(), writablePath);
    files->setSearchPaths(paths);
}

// Looks at the flags and the trailing bytes, not at m_enabled or the block length. While
// decryption is off the flags are 0 and the answer is true, so isEnabled has to be asked
// separately.
bool EncryptManager::isEncryptedData(const char* data, unsigned int length) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return endsWithSignature(reinterpret_cast<const unsigned char*>(data), length, m_flags, m_signature);
}

bool EncryptManager::avaiableFileEncrypt(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // A name without a dot is compared as a whole, so "png" itself matches; "a.PNG" matches and
    // "a.png.bak" does not.
    std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "png";
}

std::string EncryptManager::decryptData(const std::string& data, const std::string& dataKey,
                                        const std::string& dataIv) {
    const std::string usedIv = dataIv.empty() ? defaultIv() : EncryptCipher::fitted(dataIv, EncryptCipher::kBlockSize);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stored before the length check, so the current IV, and with it later decryptContent
        // calls, changes even when the data is returned as given.
        m_currentIv = usedIv;
    }
    if (data.empty() || data.size() % EncryptCipher::kBlockSize != 0) {
        QLOG("not whole cipher blocks (%zu bytes), returned as given", data.size());
        return data;
    }
    std::string plain = data;
    EncryptCipher::decryptCbc(reinterpret_cast<unsigned char*>(plain.data()), plain.size(), dataKey, usedIv);
    // The last plain byte is the number of bytes to remove: 32 bytes ending in 5 leave 27. A count
    // as large as the data or larger removes nothing.
    const std::size_t padding = static_cast<unsigned char>(plain.back());
    if (padding < plain.size()) plain.resize(plain.size() - padding);
    return plain;
}

bool EncryptManager::enableFileIndex(const std::string& path, FileIndexFormat format, std::string* error) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Emptied before the read so that the old index cannot redirect the path of the new one.
        // The lock ends here because the read can come back through the installed layer, which
        // locks m_mutex itself.
        m_fileIndex.clear();
    }
    std::string content;
    FileIndex index;
    std::string failure;
    if (engine::FileUtils::getInstance()->getContents(path, content) != engine::FileUtils::Status::OK)
        failure = "cannot read the file index " + path;
    else if (format == FileIndexFormat::Binary)
        readBinaryFileIndex(content, index, failure);
    else
        readTextFileIndex(content, index);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Assigned on failure too: an unreadable file leaves the index empty, a binary one cut
        // short leaves its leading entries.
        m_fileIndex = std::move(index);
    }
    if (failure.empty()) return true;
    QLOG("%s", failure.c_str());
    if (error) *error = failure;
    return false;
}

bool EncryptManager::isEnabled() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enabled;
}

int EncryptManager::getFlags() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flags;
}

std::string EncryptManager::getSignature() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_signature;
}

EncryptManager::Content EncryptManager::decryptContent(const std::string& name,
                                                       std::vector<unsigned char>& content) const {
    // Neither test needs shared state, so files of other types pass without waiting for the lock.
    if (content.empty() || !avaiableFileEncrypt(name)) return Content::AsStored;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_enabled || !endsWithSignature(content.data(), content.size(), m_flags, m_signature))
        return Content::AsStored;
    // Copies let the lock go before the slow work, and a change of settings meanwhile cannot mix
    // two configurations in one file.
    const int usedFlags = m_flags;
    const std::string usedKey = m_key;
    const std::string usedIv = m_currentIv;
    // The signature is empty when the flags do not ask for one.
    const std::size_t cipherLength = content.size() - m_signature.size();
    lock.unlock();

    // Tested before anything is written, so content reported as AsStored is still unchanged.
    if (cipherLength % EncryptCipher::kBlockSize != 0) {
        QLOG("%s: %zu cipher bytes are not whole blocks, returned as stored", name.c_str(), cipherLength);
        return Content::AsStored;
    }
    EncryptCipher::decryptCbc(content.data(), cipherLength, usedKey, usedIv);
    // For 48 signed bytes, 32 are cipher text; if the last of them decrypts to 5, 27 bytes remain.
    // The index is valid because the content is non-empty and longer than its signature.
    const std::size_t padding = content[cipherLength - 1];
    if (padding >= cipherLength) {
        QLOG("%s: padding of %zu bytes does not fit the content", name.c_str(), padding);
        content.clear();
        return Content::Unreadable;
    }
    // Cuts off the padding and the signature behind it in one step.
    content.resize(cipherLength - padding);
    if (usedFlags & EncryptFlags::kCompressed) {
        std::vector<unsigned char> inflated;
        // Inflating needs a second buffer, since the input is read while the output grows. On
        // failure the content is cleared so that the caller is not left with the compressed bytes.
        if (!EncryptZlib::inflate(content.data(), content.size(), inflated)) {
            QLOG("%s: the decrypted content is not a complete zlib stream", name.c_str());
            content.clear();
            return Content::Unreadable;
        }
        content.swap(inflated);
    }
    return Content::Decrypted;
}

bool EncryptManager::findIndexedPath(const std::string& name, std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_fileIndex.find(name);
    if (it == m_fileIndex.end()) return false;
    // Copied under the lock, because enableFileIndex may replace the map once it is released.
    path = it->second;
    return true;
}
