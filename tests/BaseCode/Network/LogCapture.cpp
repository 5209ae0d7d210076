/*
 * Points the engine's log at a temporary file and reads that file back afresh on each query, so
 * lines written later by other threads are seen too.
 */
#include "LogCapture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace {
std::atomic<int> g_captureNumber{0};
}

LogCapture::LogCapture() {
    // The process id and a running number keep captures apart, across parallel test runs and
    // within one.
    m_path = (std::filesystem::temp_directory_path() /
              ("quorvel-network-log-" + std::to_string(::getpid()) + "-" + std::to_string(++g_captureNumber)))
                 .string();
    std::filesystem::remove(m_path);
    engine::Log::setFile(m_path);
}

LogCapture::~LogCapture() {
    // Passing an error code keeps remove from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

std::vector<std::string> LogCapture::lines() const {
    std::vector<std::string> result;
    std::ifstream in(m_path);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

int LogCapture::count(const std::string& text) const {
    int matches = 0;
    for (const auto& line : lines())
        if (line.find(text) != std::string::npos) ++matches;
    return matches;
}
