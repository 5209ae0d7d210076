/*
 * Finds resources by trying the search paths in order and reads whole files into memory, through
 * one replaceable instance. A file name is turned into a full path by fullPathForFilename, then
 * readFile opens it and readOpenFile checks its kind and size before reading. Paths and the cache
 * of found names share one mutex, and changing the root, the search paths or the writable folder
 * empties that cache. Stored files skip the search and are read by full path, and writing goes
 * through AtomicFile.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {
// Larger resources than this are refused instead of exhausting memory.
constexpr long long kMaxFileSize = 512LL * 1024 * 1024;

// The one slot that getInstance fills on demand and setDelegate replaces.
std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// Lets callers join paths by plain appending. An empty path stays empty, which the data and state
// getters rely on to recognise an unset folder.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Works on the open descriptor, so the file checked is the file read, even if the path is replaced
// meanwhile. The buffer may hold partial data on failure; readFile clears it.
FileUtils::Status readOpenFile(int fd, const std::string& fullPath, std::vector<unsigned char>& buffer) {
    using Status = FileUtils::Status;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Status::ReadFailed;
    if (!S_ISREG(info.st_mode)) {
        ENGINE_LOG("%s is not a regular file; not read", fullPath.c_str());
        return Status::NotRegular;
    }
    // A file of exactly kMaxFileSize is still read; one byte more is refused before any memory is
    // taken for it.
    if (info.st_size > kMaxFileSize) return Status::TooLarge;
    buffer.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before the size fstat gave, for example because it was cut
        // short during the read. That counts as a failure, so a partial file is not passed off as
        // whole.
        if (n <= 0) return Status::ReadFailed;
        done += static_cast<size_t>(n);
    }
    return Status::OK;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<FileUtils>();
    return slot.get();
}

// Pointers from an earlier getInstance dangle after this call, since the old instance is
// destroyed. With null nothing is carried over: the next getInstance makes a plain instance with
// default paths.
void FileUtils::setDelegate(std::unique_ptr<FileUtils> delegate) {
    auto& slot = instanceSlot();
    if (delegate && slot) {
        delegate->setResourceRoot(slot->getResourceRoot());
        delegate->setSearchPaths(slot->getSearchPaths());
        // Set directly, because setWritablePath would create the folder again. The data and state
        // folders are copied raw rather than through their getters, so an unset one stays unset
        // and goes on following the writable path.
        delegate->m_writablePath = slot->getWritablePath();
        delegate->m_dataPath = slot->m_dataPath;
        delegate->m_statePath = slot->m_statePath;
    }
    slot = std::move(delegate);
}

FileUtils::FileUtils() : m_resourceRoot(withSlash(std::filesystem::current_path().string())) {}

FileUtils::~FileUtils() = default;

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = withSlash(root);
    m_fullPathCache.clear();
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), path);
    else
        m_searchPaths.push_back(path);
    m_fullPathCache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths = paths;
    m_fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::error_code ec;
    // The folder is made before the lock is taken, so other threads do not wait for the disk. A
    // failure is only logged, and the path is set all the same.
    std::filesystem::create_directories(path, ec);
    if (ec) ENGINE_LOG("cannot create the writable folder %s: %s", path.c_str(), ec.message().c_str());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = withSlash(path);
    m_fullPathCache.clear();
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

void FileUtils::setDataPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dataPath = withSlash(path);
}

std::string FileUtils::getDataPath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Falls back at the time of the call, so a later change of the writable path shows here as
    // long as no data folder is set.
    return m_dataPath.empty() ? m_writablePath : m_dataPath;
}

void FileUtils::setStatePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statePath = withSlash(path);
}

std::string FileUtils::getStatePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_statePath.empty() ? m_writablePath : m_statePath;
}

// With the root "/opt/app/", "res" gives "/opt/app/res/", while "/" gives the root itself and not
// the top of the file system. Reads m_resourceRoot without locking: the caller holds m_mutex,
// which cannot be locked twice by one thread.
std::string FileUtils::resolveSearchPath(const std::string& searchPath) const {
    if (searchPath.empty() || searchPath == "/") return m_resourceRoot;
    if (isAbsolutePath(searchPath)) return withSlash(searchPath);
    return m_resourceRoot + withSlash(searchPath);
}

bool FileUtils::existsOnDisk(const std::string& fullPath) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as existing, while a folder does not.
    return ::stat(fullPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return existsOnDisk(filename) ? filename : std::string();
    std::lock_guard<std::mutex> lock(m_mutex);
    // A remembered path is returned without looking at the disk again. If the file has gone since,
    // the later open reports it.
    if (auto it = m_fullPathCache.find(filename); it != m_fullPathCache.end()) return it->second;
    for (const std::string& searchPath : m_searchPaths) {
        std::string candidate = resolveSearchPath(searchPath) + filename;
        if (existsOnDisk(candidate)) {
            m_fullPathCache.emplace(filename, candidate);
            return candidate;
        }
    }
    // Misses are not remembered, so a file that appears later is found on the next call.
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    getContents(filename, text);
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<unsigned char> data;
    // The virtual getContents may leave something in the buffer on failure, so it is cleared here
    // to keep the promise of empty data.
    if (getContents(filename, data) != Status::OK) data.clear();
    return data;
}

FileUtils::Status FileUtils::getContents(const std::string& filename, std::vector<unsigned char>& buffer) const {
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) return Status::NotExists;
    return readFile(fullPath, buffer);
}

FileUtils::Status FileUtils::getContents(const std::string& filename, std::string& buffer) const {
    std::vector<unsigned char> data;
    // Goes through the virtual overload, so a delegate that overrides it also serves text reads.
    const Status status = getContents(filename, data);
    if (status == Status::OK)
        buffer.assign(data.begin(), data.end());
    else
        buffer.clear();
    return status;
}

FileUtils::Status FileUtils::readFile(const std::string& fullPath, std::vector<unsigned char>& buffer) const {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Only a missing file is NotExists; a refused permission, for example, is OpenFailed.
    if (fd < 0) return errno == ENOENT ? Status::NotExists : Status::OpenFailed;
    const Status status = readOpenFile(fd, fullPath, buffer);
    ::close(fd);
    if (status != Status::OK) buffer.clear();
    return status;
}

FileUtils::Status FileUtils::readStoredFile(const std::string& fullPath, std::string& text) const {
    std::vector<unsigned char> data;
    const Status status = readFile(fullPath, data);
    // On failure readFile has emptied data, so text ends up empty too and keeps no old content.
    text.assign(data.begin(), data.end());
    return status;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) const {
    const Result<> written = AtomicFile::write(fullPath, content);
    if (written) return true;
    ENGINE_LOG("%s", written.error().c_str());
    return false;
}

// Needed when a file is added to an earlier search path while the same name is already remembered
// from a later one: until then the old path is still returned.
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fullPathCache.clear();
}

}  // namespace engine
