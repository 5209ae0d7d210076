#pragma once
#include <functional>
#include <optional>
#include <string>

// Where the program keeps what it writes: the XDG base directories, one folder each, or a single
// folder for everything (--writable-path). The settings are part of the player's one stored
// document (the settings store), so they stay with the progress in the data folder.
class DesktopFolders {
public:
    // Reads one environment variable; null when unset.
    using Environment = std::function<const char*(const char* name)>;

    std::string data;
    std::string state;
    std::string cache;

    // $XDG_<KIND>_HOME/quorvel when that is an absolute path, else below the home folder
    // ($HOME when absolute, else the account's). Empty texts when no home folder is known.
    static DesktopFolders fromEnvironment(const Environment& environment);
    static DesktopFolders fromEnvironment();
    static DesktopFolders single(const std::string& folder);

    bool isSingle() const { return data == state && data == cache; }
    // Creates what is missing, each new folder 0700; the program's own folders (not a single one
    // the person chose) lose group and others' rights. The first folder that cannot be written,
    // if any.
    std::optional<std::string> create() const;
    // An earlier build kept everything in the data folder: its push identifier moves to the state
    // folder and its downloaded pictures to the cache, once, never over a file already there. A
    // later one kept the records (statistics, relaxed progress, deal setting, last mode, copies of
    // damaged data) in the cache: they move to the data folder, never over a newer one.
    void moveEarlierFiles() const;

private:
    static std::string home(const Environment& environment);
};
