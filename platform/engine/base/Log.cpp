#include "engine/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/base/LocalTime.h"

namespace engine {
namespace {
std::mutex g_logMutex;
FILE* g_logFile = nullptr;
// Non-empty while file logging is chosen, even if g_logFile is null after a failed reopen; write()
// decides by this path, not by the handle.
std::string g_logPath;
std::uintmax_t g_capBytes = 0;
std::uintmax_t g_fileBytes = 0;
bool g_echo = false;
Log::Sink g_sink;

// Opened without waiting: a named pipe with no reader fails at once instead of holding up the
// start of the run; once open, writes block as usual.
FILE* openForAppend(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, "a");
    // A failed fdopen leaves the descriptor open and still ours to close.
    if (!file) ::close(fd);
    return file;
}

std::uintmax_t sizeOnDisk(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// The full file becomes the previous one. When the rename fails the file grows on: a log that
// keeps its lines beats one that loses them.
void rotate() {
    // Renamed before closing: the open stream follows the file to its new name, and if the rename
    // fails the stream is still usable.
    if (std::rename(g_logPath.c_str(), (g_logPath + ".1").c_str()) != 0) return;
    std::fclose(g_logFile);
    g_logFile = openForAppend(g_logPath);
    g_fileBytes = 0;
}

bool writeTo(FILE* out, const std::string& line) {
    const bool written = std::fputs(line.c_str(), out) >= 0 && std::fputc('\n', out) != EOF;
    return std::fflush(out) == 0 && written;
}

void writeToFile(const std::string& line) {
    // A file that could not be reopened after a rotation, or could not take a line (a full disk,
    // the file-size limit), ends file logging for this run; the game plays on without it.
    if (!g_logFile) return;
    if (g_capBytes && g_fileBytes > 0 && g_fileBytes + line.size() + 1 > g_capBytes) rotate();
    if (!g_logFile) return;
    if (!writeTo(g_logFile, line)) {
        std::fclose(g_logFile);
        g_logFile = nullptr;
        return;
    }
    g_fileBytes += line.size() + 1;
}
}  // namespace

bool Log::setFile(const std::string& path, std::uintmax_t capBytes) {
    std::uintmax_t size = sizeOnDisk(path);
    if (capBytes && size >= capBytes && std::rename(path.c_str(), (path + ".1").c_str()) == 0) size = 0;
    // Opened before the old file is closed, so a failure leaves the current destination in place.
    FILE* file = openForAppend(path);
    if (!file) return false;
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = file;
    g_logPath = path;
    g_capBytes = capBytes;
    g_fileBytes = size;
    return true;
}

void Log::closeFile() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = nullptr;
    g_logPath.clear();
    g_capBytes = 0;
}

void Log::setEcho(bool echo) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_echo = echo;
}

bool Log::reachesTerminal() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    return isEnabled() && !g_sink && (g_logPath.empty() || g_echo);
}

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_sink = std::move(sink);
}

void Log::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_sink) {
        // Runs with the mutex held, so a sink must not call write() or the other locking functions
        // here.
        g_sink(line);
        return;
    }
    if (g_logPath.empty()) {
        writeTo(stderr, line);
        return;
    }
    writeToFile(line);
    if (g_echo) writeTo(stderr, line);
}

std::string Log::formatLine(const std::string& stamp, const std::string& file, long line, const char* function,
                            const std::string& message) {
    return format("%s [INFO] %10s:(%ld):%15s(): %s", stamp.c_str(), file.c_str(), line, function, message.c_str());
}

std::string Log::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // Measuring the text uses up an argument list, so the first pass works on a copy and the
    // second on the original.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        text.assign(buffer.data(), static_cast<size_t>(size));
    }
    va_end(args);
    return text;
}

std::string Log::timeStamp() { return LocalTime::format("[%d-%m-%Y %H-%M-%S]"); }

std::string Log::shortFileName(const char* path) {
    if (!path) return {};
    std::string text(path);
    const auto pos = text.find_last_of("/\\");
    return pos == std::string::npos ? std::string() : text.substr(pos + 1);
}

}  // namespace engine
