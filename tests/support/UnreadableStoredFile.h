#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "UnreadableFile.h"

// Calls use once for each thing at path that a store cannot read: a folder, a FIFO (opening it
// blocking would wait for a writer for ever) and a file holding content the player may not read.
// After each, path must be as it was and the store must have said it will not save over it.
inline void forEachUnreadableStoredFile(const std::filesystem::path& path, const std::string& content,
                                        const std::function<void()>& use) {
    const auto contentOf = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* what;
        std::function<void()> place;
        std::function<bool()> untouched;
        bool unreadableAsRoot = false;  // root may read any regular file: this one is refused for it
    };
    const std::vector<Case> cases = {
        {"a folder", [&] { std::filesystem::create_directory(path); },
         [&] { return std::filesystem::is_directory(path); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, [&] { return std::filesystem::is_fifo(path); }},
        {"a file the player may not read", [&] { std::ofstream(path, std::ios::binary) << content; },
         [&] { return contentOf() == content; }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        std::filesystem::remove_all(path);
        each.place();
        std::optional<UnreadableFile> unreadable;
        if (each.unreadableAsRoot) unreadable.emplace(path.string());
        LogCapture log;
        use();
        EXPECT_TRUE(each.untouched());
        bool reported = false;
        for (const std::string& line : log.messages())
            reported = reported || line.find("without saving over it") != std::string::npos;
        EXPECT_TRUE(reported);
    }
}
