/*
 * Builds a temporary directory tree and points the engine's process-wide file, preference and log
 * singletons at it, then deletes the tree on destruction. Since those singletons are shared, two
 * live instances would redirect each other; create one before the code under test touches its
 * files.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

// A private resource root and writable path for one test, and the log lines it writes.
class TestResources {
public:
    TestResources() {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-logic-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "res");
        std::filesystem::create_directories(root / "data");
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(root.string());
        files->setSearchPaths({"/"});
        files->setWritablePath((root / "data").string());
        files->purgeCachedEntries();
        engine::UserDefault::destroyInstance();
        engine::Log::setEnabled(true);
        engine::Log::setFile((root / "log.txt").string());
    }
    ~TestResources() {
        engine::UserDefault::destroyInstance();
        // With an error code remove_all reports failure instead of throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the cache is purged.
        std::ofstream(root / name, std::ios::binary) << content;
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // Installs the configuration files the game ships with.
    void useShippedConfiguration() const {
        for (const char* name : {"res/configClassic.json", "res/configLevel.json"})
            std::filesystem::copy_file(std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets" / name, root / name,
                                       std::filesystem::copy_options::overwrite_existing);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    std::string log() const {
        std::ifstream in(root / "log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path root;
};
