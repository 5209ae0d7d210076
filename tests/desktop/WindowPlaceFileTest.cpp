/*
 * Checks the JSON file in which a window's place and its full screen state are kept.
 * WindowPlaceFile gets a folder and picks the file name itself; reading gives either a complete
 * value or none.
 */
#include "WindowPlaceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"

namespace {

// The stream lives only for this statement, so the text is on file before the test reads it.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(WindowPlaceFileTest, WhatIsWrittenIsReadBack) {
    TempDir folder;
    const WindowPlaceFile file(folder.path().string());
    EXPECT_EQ(file.path(), folder.file("window.json"));
    EXPECT_FALSE(file.read()) << "nothing kept yet";
    // The negative y must survive, since a window may reach beyond the screen's edge.
    const WindowPlaceFile::Saved saved{{120, -40, 1000, 720}, true};
    ASSERT_TRUE(file.write(saved));
    EXPECT_EQ(file.read(), saved);
    const WindowPlaceFile::Saved moved{{0, 0, 800, 600}, false};
    ASSERT_TRUE(file.write(moved));
    EXPECT_EQ(file.read(), moved);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "window.json") << "no temporary file is left";
}

TEST(WindowPlaceFileTest, ADamagedOrForeignFileIsNoPlace) {
    TempDir folder;
    const WindowPlaceFile file(folder.path().string());
    // The last two have the right types and fail by size: 1e12 does not fit a 32-bit int, while
    // 99999999 does and is refused all the same.
    for (const char* text : {"", "not json", "[1, 2]", R"({"x": 1, "y": 2, "width": 3})",
                             R"({"x": 1, "y": 2, "width": "wide", "height": 4, "fullscreen": false})",
                             R"({"x": 1, "y": 2, "width": 3, "height": 4, "fullscreen": 1})",
                             R"({"x": 1e12, "y": 2, "width": 3, "height": 4, "fullscreen": false})",
                             R"({"x": 1, "y": 2, "width": 99999999, "height": 4, "fullscreen": false})"}) {
        writeText(file.path(), text);
        EXPECT_FALSE(file.read()) << text;
    }
    // JSON allows leading spaces, so only the length of over 10000 characters can be the reason
    // for refusal.
    writeText(file.path(),
              std::string(10000, ' ') + R"({"x": 1, "y": 2, "width": 3, "height": 4, "fullscreen": false})");
    EXPECT_FALSE(file.read()) << "far larger than the document";
    std::filesystem::remove(file.path());
    std::filesystem::create_directory(file.path());
    EXPECT_FALSE(file.read()) << "a folder in its place";
    EXPECT_FALSE(file.write({{0, 0, 800, 600}, false})) << "a folder is not replaced";
}

}  // namespace
