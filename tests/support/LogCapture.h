/*
 * Puts a sink into the engine's log that appends each line to a vector, and gives tests copies of
 * it to search. The sink, lines() and clear() lock the same mutex, so another thread may log while
 * a test reads. messages() and countMessage() search the copy that lines() returns and hold no
 * lock meanwhile.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects every log line written during its lifetime instead of printing it.
class LogCapture {
public:
    LogCapture() : m_wasEnabled(engine::Log::isEnabled()) {
        engine::Log::setEnabled(true);
        engine::Log::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    // The sink captures this, so it is taken out before the members it writes to are destroyed.
    ~LogCapture() {
        engine::Log::setSink({});
        engine::Log::setEnabled(m_wasEnabled);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // The message part (after "(): ") of every line, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> result;
        for (const std::string& line : lines()) {
            const auto pos = line.find("(): ");
            result.push_back(pos == std::string::npos ? line : line.substr(pos + 4));
        }
        return result;
    }
    // Lines whose message part (after "(): ") is exactly text.
    int countMessage(const std::string& text) const {
        int count = 0;
        for (const std::string& line : lines()) {
            const auto pos = line.find("(): ");
            // A line without the marker is not counted even if all of it equals text, though
            // messages() returns such a line whole.
            if (pos != std::string::npos && line.compare(pos + 4, std::string::npos, text) == 0) ++count;
        }
        return count;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    bool m_wasEnabled;
};
