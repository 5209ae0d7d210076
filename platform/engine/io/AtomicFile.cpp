/*
 * Replaces files whole and keeps aside copies of damaged ones, so that content appears under its
 * final name only once it is complete. Both write and writeAside first put the content in a
 * flushed temporary file in the same folder, then give it its real name by rename or hard link.
 * moveAside needs no temporary file, since it only gives an existing file another name. Failures
 * travel through errno: fail turns it into the message, so cleanup steps save and restore it
 * around their own system calls.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>

namespace engine {
namespace {
constexpr const char* kTempSuffix = ".tmp-XXXXXX";
constexpr int kMaxAsideCopies = 10000;

// What failed, with the reason errno gives.
Failure fail(const std::string& what) { return Failure{what + ": " + std::strerror(errno)}; }

// A write may take fewer bytes than asked, so the loop goes on from where it stopped: of 10 bytes,
// 4 may go first and the other 6 on the next pass. EINTR is only an interruption and is tried
// again. On false, errno holds the reason.
bool writeAll(int fd, std::string_view content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// A new name lives in the folder, not in the file, so the folder is flushed too for the name to
// survive a power cut. This is best effort: the result is not reported. A bare file name has no
// parent, and "." is used.
void syncDirectory(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// True when path holds something that is not a regular file (a link counts as such).
bool holdsOtherThanRegularFile(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself instead of its target. A path that does not exist gives false,
    // so a first write is allowed.
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// The content in a flushed temporary file beside path; its name.
Result<std::string> writeTemporary(const std::string& path, std::string_view content) {
    std::string temp = path + kTempSuffix;
    // mkstemp creates the file and fills in the suffix in place, so temp then holds the real name.
    // Being in the same folder keeps the later rename or link within one directory.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("cannot write a temporary file beside " + path);
    // The flush has to come before the caller's rename; otherwise a crash could leave the final
    // name on content that never reached the disk.
    const bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        errno = savedErrno;
        return fail("cannot write a temporary file beside " + path);
    }
    ::chmod(temp.c_str(), 0644);
    return temp;
}

// Tries place on "<path>.corrupt-<seconds>", then "-2", "-3"... while it fails with EEXIST.
bool placeUnderFreeAsideName(const std::string& path, std::string& aside,
                             const std::function<bool(const std::string&)>& place) {
    const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
    // For "save.dat" at second 1000 the names are "save.dat.corrupt-1000", then
    // "save.dat.corrupt-1000-2" and so on. place must set errno when it fails, because anything
    // but EEXIST ends the search.
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (place(aside)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// A hard link never replaces a file.
bool linkUnderFreeAsideName(const std::string& from, const std::string& path, std::string& aside) {
    return placeUnderFreeAsideName(path, aside,
                                   [&](const std::string& name) { return ::link(from.c_str(), name.c_str()) == 0; });
}

// For file systems without hard links: a rename to a name nothing has yet.
bool renameUnderFreeAsideName(const std::string& from, const std::string& path, std::string& aside) {
    return placeUnderFreeAsideName(path, aside, [&](const std::string& name) {
        struct stat info {};
        // rename would silently replace an existing file, so a taken name is reported as EEXIST by
        // hand, which makes the loop try the next one.
        if (::lstat(name.c_str(), &info) == 0) {
            errno = EEXIST;
            return false;
        }
        return ::rename(from.c_str(), name.c_str()) == 0;
    });
}

// Errors that mean linking is not possible here, where a rename may still work. Other errors are
// reported to the caller.
bool cannotLink(int error) { return error == EPERM || error == EOPNOTSUPP || error == EXDEV; }
}  // namespace

void AtomicFile::removeLeftovers(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + ".tmp-";
    // Prefix and exact length must both match: for "save.dat" the prefix has 13 characters, so
    // only names of 19 are deleted.
    const size_t nameLength = prefix.size() + 6;  // mkstemp's six characters
    std::error_code ec;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == nameLength && name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

Result<> AtomicFile::write(const std::string& path, std::string_view content) {
    if (holdsOtherThanRegularFile(path)) {
        errno = EEXIST;
        return fail("will not replace " + path + ", which is not a regular file");
    }
    const Result<std::string> written = writeTemporary(path, content);
    if (!written) return Failure{written.error()};
    const std::string& temp = written.value();
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        errno = renameErrno;
        return fail("cannot replace " + path);
    }
    syncDirectory(path);
    return {};
}

Result<std::string> AtomicFile::moveAside(const std::string& path) {
    std::string aside;
    if (holdsOtherThanRegularFile(path)) {
        errno = EINVAL;
        return fail("will not move " + path + ", which is not a regular file");
    }
    // After the link both names lead to the same data, and removing the old one completes the move
    // without a moment in which the data has no name.
    if (linkUnderFreeAsideName(path, path, aside)) {
        ::unlink(path.c_str());
    } else if (!cannotLink(errno) || !renameUnderFreeAsideName(path, path, aside)) {
        return fail("cannot move " + path + " aside");
    }
    syncDirectory(path);
    return aside;
}

Result<std::string> AtomicFile::writeAside(const std::string& path, std::string_view content) {
    std::string aside;
    const Result<std::string> written = writeTemporary(path, content);
    if (!written) return Failure{written.error()};
    const std::string& temp = written.value();
    const bool linked = linkUnderFreeAsideName(temp, path, aside);
    const bool renamed = !linked && cannotLink(errno) && renameUnderFreeAsideName(temp, path, aside);
    const int savedErrno = errno;
    // After a link the temporary name is a spare second name, and after a failure it is rubbish;
    // only a rename has already used it up.
    if (!renamed) ::unlink(temp.c_str());
    errno = savedErrno;
    if (!linked && !renamed) return fail("cannot keep a copy beside " + path);
    syncDirectory(path);
    return aside;
}

}  // namespace engine
