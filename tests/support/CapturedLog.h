#pragma once
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

// Sends the log to a private file for the lifetime of the object and reads it back. Each
// message() is the text after the line's "(): " (the part a caller formats itself).
class CapturedLog {
public:
    CapturedLog() {
        char path[] = "/tmp/quorvel_log_XXXXXX";
        const int fd = mkstemp(path);
        if (fd >= 0) close(fd);
        m_path = path;
        engine::Log::setEnabled(true);
        engine::Log::setFile(m_path);
    }
    ~CapturedLog() {
        engine::Log::setFile("/dev/stderr");
        std::remove(m_path.c_str());
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::ifstream in(m_path);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> result;
        for (const std::string& line : lines()) {
            const size_t at = line.find("(): ");
            result.push_back(at == std::string::npos ? line : line.substr(at + 4));
        }
        return result;
    }
    // Drops what was captured so far.
    void clear() const { std::ofstream(m_path, std::ios::trunc); }

private:
    std::string m_path;
};
