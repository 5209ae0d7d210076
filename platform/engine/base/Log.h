#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace engine {

// The process-wide log sink. Lines go to stderr, to a file (optionally echoed to stderr), or nowhere.
// When logging is off, callers skip formatting entirely (see isEnabled).
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static bool isEnabled() { return s_enabled.load(std::memory_order_relaxed); }
    static void setEnabled(bool enabled) { s_enabled.store(enabled, std::memory_order_relaxed); }
    // Lines written on every call of a frequent query (the trace) come only when asked for.
    static bool isTraceEnabled() { return isEnabled() && s_trace.load(std::memory_order_relaxed); }
    static void setTraceEnabled(bool trace) { s_trace.store(trace, std::memory_order_relaxed); }
    // Sends further lines to the file at path (appending); false when it cannot be opened. With a
    // cap, a file that reaches capBytes is renamed to path + ".1" (replacing the one before) and a
    // new one started, so the log never holds more than about twice the cap.
    static bool setFile(const std::string& path, std::uintmax_t capBytes = 0);
    // Ends file logging: lines go to stderr again.
    static void closeFile();
    // With a file set, also print every line on stderr.
    static void setEcho(bool echo);
    // Whether a line written now shows on stderr.
    static bool reachesTerminal();
    // Sends further lines to sink instead of the file or stderr (tests read the log this way);
    // an empty sink restores the previous destination.
    static void setSink(Sink sink);
    static void write(const std::string& line);

    // Formats one line the way every line of this program looks:
    // "<stamp> [INFO] <file>:(<line>):<function>(): <message>".
    static std::string formatLine(const std::string& stamp, const std::string& file, long line, const char* function,
                                  const std::string& message);
    static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    // "[%d-%m-%Y %H-%M-%S]" of the local time now.
    static std::string timeStamp();
    static std::string shortFileName(const char* path);

private:
    static inline std::atomic<bool> s_enabled{true};
    static inline std::atomic<bool> s_trace{false};
};

}  // namespace engine

// Logging for the platform layer itself.
#define ENGINE_LOG(...)                                                                                                \
    do {                                                                                                               \
        if (::engine::Log::isEnabled())                                                                                \
            ::engine::Log::write(::engine::Log::formatLine(::engine::Log::timeStamp(),                                 \
                                                           ::engine::Log::shortFileName(__FILE__), __LINE__, __func__, \
                                                           ::engine::Log::format(__VA_ARGS__)));                       \
    } while (0)
