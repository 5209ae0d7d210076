#pragma once
#include <map>
#include <string>

namespace engine {

// Key-value settings: text values by key, kept in one file in the writable path.
// Every write replaces the file atomically. A file that cannot be parsed is moved aside
// (never over an earlier copy) and the store starts empty; one that cannot be read at all
// stays as it is and the run keeps its changes in memory only.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    static UserDefault* getInstance();
    // Forgets the instance; the next getInstance loads the file of the current writable path.
    static void destroyInstance();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }
    void deleteValueForKey(const std::string& key);

    // True when the last write reached the disk.
    bool lastWriteSucceeded() const { return m_lastWriteOk; }
    // True when the file could not be read and is left alone for the whole run.
    bool isReadOnly() const { return m_readOnly; }
    const std::string& filePath() const { return m_path; }

private:
    explicit UserDefault(std::string path);
    void load();
    void moveAside(const std::string& reason);
    void save();

    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_lastWriteOk = true;
    bool m_readOnly = false;
};

}  // namespace engine
