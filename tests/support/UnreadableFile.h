#pragma once
#include <memory>
#include <string>

#include "engine/io/FileUtils.h"

// While it lives, the one stored file at path cannot be read, as a file of mode 000 is for a
// player; root reads such a file anyway, so this works under any user.
class UnreadableFile {
public:
    explicit UnreadableFile(std::string path) {
        engine::FileUtils::setDelegate(std::make_unique<Refusing>(std::move(path)));
    }
    ~UnreadableFile() { engine::FileUtils::setDelegate(std::make_unique<engine::FileUtils>()); }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    class Refusing : public engine::FileUtils {
    public:
        explicit Refusing(std::string path) : m_path(std::move(path)) {}
        Status readStoredFile(const std::string& fullPath, std::string& text) const override {
            if (fullPath != m_path) return FileUtils::readStoredFile(fullPath, text);
            text.clear();
            return Status::OpenFailed;
        }

    private:
        std::string m_path;
    };
};
