#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The replaceable file-access object. Every read of a resource goes through the instance,
// so a subclass (the encrypted-resource layer) sees each one. Reads are thread-safe.
class FileUtils {
public:
    enum class Status { OK, NotExists, OpenFailed, ReadFailed, TooLarge, NotRegular };

    static FileUtils* getInstance();
    // Installs a replacement (the instance takes ownership); null restores a plain one.
    static void setDelegate(std::unique_ptr<FileUtils> delegate);

    FileUtils();
    virtual ~FileUtils();

    // The folder that relative search paths live below, and that "/" stands for.
    void setResourceRoot(const std::string& root);
    std::string getResourceRoot() const;

    // Search paths are tried in order. The list starts as {"/"} (the resource root).
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // Where downloaded files go, and the first search path of the game; created when missing.
    // Ends with "/".
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;
    // Where the stores keep what the player would miss (progress, scores) and what the program
    // keeps about itself (its identifiers). Unset, both are the writable path. End with "/".
    void setDataPath(const std::string& path);
    std::string getDataPath() const;
    void setStatePath(const std::string& path);
    std::string getStatePath() const;

    // The full path of the first existing match, or "" when none exists.
    virtual std::string fullPathForFilename(const std::string& filename) const;
    virtual bool isFileExist(const std::string& filename) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // Whole-file reads; empty on failure.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    // Reads into a caller-owned buffer (resized to the file's size).
    virtual Status getContents(const std::string& filename, std::vector<unsigned char>& buffer) const;
    Status getContents(const std::string& filename, std::string& buffer) const;

    // Reads a file the program keeps itself (player data, caches) by its full path, without
    // search paths or any delegate's decoding. It is opened without blocking and refused with a
    // log line unless it is a regular file, so a FIFO or device in its place cannot hang the run.
    virtual Status readStoredFile(const std::string& fullPath, std::string& text) const;

    // Writes a whole file atomically (see AtomicFile).
    bool writeStringToFile(const std::string& content, const std::string& fullPath) const;

    void purgeCachedEntries();

protected:
    // Reads a file given by its full path, without resolving it.
    Status readFile(const std::string& fullPath, std::vector<unsigned char>& buffer) const;
    std::string resolveSearchPath(const std::string& searchPath) const;
    static bool existsOnDisk(const std::string& fullPath);

private:
    mutable std::mutex m_mutex;
    std::string m_resourceRoot;
    std::string m_writablePath;
    std::string m_dataPath;
    std::string m_statePath;
    std::vector<std::string> m_searchPaths{"/"};
    mutable std::unordered_map<std::string, std::string> m_fullPathCache;
};

}  // namespace engine
