#pragma once
#include <filesystem>

#include "TempDir.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

// A fresh temporary folder as the game's writable path while it lives, so a benchmark keeps its
// settings and player files there and never writes into the folder it runs from.
class WritableFolder {
public:
    WritableFolder() {
        engine::FileUtils::getInstance()->setWritablePath(m_folder.path().string());
        engine::UserDefault::destroyInstance();
    }
    ~WritableFolder() { engine::UserDefault::destroyInstance(); }
    WritableFolder(const WritableFolder&) = delete;
    WritableFolder& operator=(const WritableFolder&) = delete;

    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TempDir m_folder;
};
