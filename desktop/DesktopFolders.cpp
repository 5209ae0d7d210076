/*
 * Works out where the game keeps its data, state and cache on Linux, makes those folders, and
 * sorts files left by an earlier layout into them. Paths come from the XDG variables, then from
 * the home folder, and stay empty when neither gives an absolute path. create should run before
 * moveEarlierFiles, which skips folders that are not usable. Moves never overwrite a file: on a
 * conflict or an error the file stays where it is and the log says why.
 */
#include "DesktopFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Engine/User/LastModeStore.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/DealSettings.h"
#include "Game/Logic/PlayStatistics.h"
#include "Game/Logic/RelaxedPlay.h"
#include "Game/Logic/ResumeStore.h"
#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "plugins/push/Push.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFolderName = "quorvel";

// Null counts as not absolute, so an unset variable and a relative one are treated alike.
bool isAbsolute(const char* path) { return path && path[0] == '/'; }

// With XDG_CACHE_HOME set to /tmp/c the result is /tmp/c/quorvel; when it is unset and home is
// /home/me, it is /home/me/.cache/quorvel. The result is empty when there is no home folder to
// fall back on.
std::string xdgFolder(const DesktopFolders::Environment& environment, const char* variable, const std::string& home,
                      const char* belowHome) {
    if (const char* value = environment(variable); isAbsolute(value)) return (fs::path(value) / kFolderName).string();
    if (home.empty()) return {};
    return (fs::path(home) / belowHome / kFolderName).string();
}

// mkdir -p with 0700 for every folder it makes.
bool makeFolders(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // Makes the parents first. The recursion ends at a folder that exists, at the root, which is
    // its own parent, or at a relative name without a parent.
    if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolders(folder.parent_path())) return false;
    // Another process may make the folder between the check and mkdir, so EEXIST counts as
    // success, but only if a folder and not a plain file has the name.
    return ::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(folder, ec));
}

// Takes group and others' rights away; the owner's stay as they are.
void narrowToOwner(const std::string& folder) {
    struct stat info {};
    // 0755 has bits in 077 and becomes 0700; 0555 becomes 0500. A folder that is already private
    // is not touched.
    if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 077) != 0) ::chmod(folder.c_str(), info.st_mode & 0700);
}

bool isUsable(const std::string& folder) {
    std::error_code ec;
    // Creating files in a folder takes both write and search permission, so both are asked for.
    return !folder.empty() && fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool isPicture(const fs::path& file) {
    std::string extension = file.extension().string();
    // The cast matters because tolower is undefined for negative char values. Lower case lets
    // "A.PNG" count as a picture.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".gif" ||
           extension == ".webp";
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// What an earlier build kept in the cache folder that belongs with the player's data: the records
// and the copies of damaged ones.
bool isRecord(const fs::path& file) {
    const std::string name = file.filename().string();
    for (const char* record : {PlayStatistics::kFileName, RelaxedPlay::kFileName, DealSettings::kFileName,
                               LastModeStore::kFileName, ResumeStore::kFileName})
        if (name == record || startsWith(name, std::string(record) + ".corrupt-")) return true;
    // Only the damaged copies count for this key; a file named exactly like the key is not picked.
    return startsWith(name, std::string(UserInfo::kStorageKey) + ".corrupt-");
}

// Renamed when both lie on one file system, else copied whole (atomically) and then removed, so
// the file is in one place or the other at every moment.
void moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Checked first because rename would silently replace an existing file.
    if (fs::exists(to, ec)) {
        ENGINE_LOG("kept %s where it is: %s already exists", from.c_str(), to.c_str());
        return;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) {
        ENGINE_LOG("moved %s to %s", from.c_str(), to.c_str());
        return;
    }
    std::string content;
    // Starts as a failure, so a file that cannot be read is reported with this text and is not
    // removed.
    engine::Result<> copied = engine::Failure{"cannot read it"};
    if (engine::FileUtils::getInstance()->readStoredFile(from.string(), content) == engine::FileUtils::Status::OK)
        copied = engine::AtomicFile::write(to.string(), content);
    // The source is removed only after the copy was written. If the removal fails, both files
    // remain and the log gives the reason from ec.
    if (copied && fs::remove(from, ec)) {
        ENGINE_LOG("moved %s to %s", from.c_str(), to.c_str());
        return;
    }
    ENGINE_LOG("cannot move %s to %s: %s", from.c_str(), to.c_str(),
               copied ? ec.message().c_str() : copied.error().c_str());
}

// False when the times are equal or either cannot be read, so in doubt moveRecord leaves both
// files alone.
bool isNewerThan(const fs::path& file, const fs::path& other) {
    std::error_code ec, otherEc;
    const auto time = fs::last_write_time(file, ec);
    const auto otherTime = fs::last_write_time(other, otherEc);
    return !ec && !otherEc && time > otherTime;
}

// A record moves over one only when it is the newer of the two; the older one is kept beside it
// as "<name>.earlier", so nothing the player had is lost.
void moveRecord(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec)) {
        const fs::path earlier = to.string() + ".earlier";
        if (!isNewerThan(from, to)) {
            ENGINE_LOG("kept %s where it is: %s is not older", from.c_str(), to.c_str());
            return;
        }
        // Only one earlier copy is kept. A second would replace the first through rename, so the
        // move is given up instead.
        if (fs::exists(earlier, ec)) {
            ENGINE_LOG("kept %s where it is: %s and %s both exist", from.c_str(), to.c_str(), earlier.c_str());
            return;
        }
        // Frees the target name; without this moveFile would find it taken and refuse.
        if (::rename(to.c_str(), earlier.c_str()) != 0) {
            ENGINE_LOG("kept %s where it is: cannot set %s aside", from.c_str(), to.c_str());
            return;
        }
        ENGINE_LOG("kept the older %s as %s", to.c_str(), earlier.c_str());
    }
    moveFile(from, to);
}

// Collects the paths before anything is moved, so the folder does not change while it is being
// read. Subfolders are not entered, and a folder that cannot be opened gives an empty list.
std::vector<fs::path> filesIn(const std::string& folder, bool (*wanted)(const fs::path&)) {
    std::error_code ec;
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && wanted(entry.path())) found.push_back(entry.path());
    return found;
}
}  // namespace

DesktopFolders DesktopFolders::fromEnvironment(const Environment& environment) {
    const std::string homeFolder = home(environment);
    DesktopFolders folders;
    folders.data = xdgFolder(environment, "XDG_DATA_HOME", homeFolder, ".local/share");
    folders.state = xdgFolder(environment, "XDG_STATE_HOME", homeFolder, ".local/state");
    folders.cache = xdgFolder(environment, "XDG_CACHE_HOME", homeFolder, ".cache");
    return folders;
}

DesktopFolders DesktopFolders::fromEnvironment() {
    return fromEnvironment([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

DesktopFolders DesktopFolders::single(const std::string& folder) { return {folder, folder, folder}; }

std::string DesktopFolders::home(const Environment& environment) {
    // A relative HOME would put the player's data below whatever folder the program started in.
    if (const char* value = environment("HOME"); isAbsolute(value)) return value;
    // The user database steps in when HOME is unset or relative. Without an absolute path there
    // either, the result is empty, and folders not set by an XDG variable come out empty too.
    const passwd* user = ::getpwuid(::getuid());
    return user && isAbsolute(user->pw_dir) ? user->pw_dir : std::string();
}

// Goes on after a failure so the remaining folders are still made; only the first unusable one is
// returned.
std::optional<std::string> DesktopFolders::create() const {
    std::optional<std::string> firstUnusable;
    for (const std::string* folder : {&data, &state, &cache}) {
        if (folder->empty()) {
            if (!firstUnusable) firstUnusable = "(no home folder)";
            continue;
        }
        // Rights are narrowed only for the game's own folders; a single folder chosen by the
        // player keeps the rights it has.
        if (makeFolders(*folder) && !isSingle()) narrowToOwner(*folder);
        if (!isUsable(*folder) && !firstUnusable) firstUnusable = *folder;
    }
    return firstUnusable;
}

// With a single folder there is nowhere to move files to. Otherwise the push id goes from data to
// state, pictures from data to cache, and records from cache to data.
void DesktopFolders::moveEarlierFiles() const {
    if (isSingle() || !isUsable(data)) return;
    std::error_code ec;
    const fs::path pushId = fs::path(data) / plugins::Push::kUserIdFile;
    // The id file is looked for first, so a start with nothing to move does not log a failed move.
    if (isUsable(state) && fs::is_regular_file(pushId, ec))
        moveFile(pushId, fs::path(state) / plugins::Push::kUserIdFile);
    if (!isUsable(cache)) return;
    for (const fs::path& picture : filesIn(data, isPicture)) moveFile(picture, fs::path(cache) / picture.filename());
    for (const fs::path& record : filesIn(cache, isRecord)) moveRecord(record, fs::path(data) / record.filename());
}
