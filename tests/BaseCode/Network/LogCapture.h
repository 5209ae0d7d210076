#pragma once
#include <string>
#include <vector>

// Sends the log to a file of its own for the life of the object, so a test can look for lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    int count(const std::string& text) const;

private:
    std::string m_path;
};
