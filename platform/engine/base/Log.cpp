#include "engine/base/Log.h"

#include <cstdarg>
#include <mutex>
#include <vector>

#include "engine/base/LocalTime.h"

namespace engine {
namespace {
std::mutex g_logMutex;
FILE* g_logFile = nullptr;
Log::Sink g_sink;
}  // namespace

bool Log::setFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = file;
    return true;
}

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_sink = std::move(sink);
}

void Log::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_sink) {
        g_sink(line);
        return;
    }
    FILE* out = g_logFile ? g_logFile : stderr;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

std::string Log::formatLine(const std::string& stamp, const std::string& file, long line,
                            const char* function, const std::string& message) {
    return format("%s [INFO] %10s:(%ld):%15s(): %s", stamp.c_str(), file.c_str(), line, function,
                  message.c_str());
}

std::string Log::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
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
