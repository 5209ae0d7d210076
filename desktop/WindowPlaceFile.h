#pragma once
#include <optional>
#include <string>

#include "engine/base/Result.h"
#include "engine/window/WindowPlace.h"

// The window's place, size and full-screen state from one run to the next: "window.json" in the
// state folder, replaced whole on every write.
class WindowPlaceFile {
public:
    static constexpr const char* kFileName = "window.json";

    struct Saved {
        engine::WindowPlace place;  // where it was when not full screen
        bool fullscreen = false;
        bool operator==(const Saved&) const = default;
    };

    explicit WindowPlaceFile(const std::string& folder);

    // None when there is no file yet, or it cannot be read (then the log says why).
    std::optional<Saved> read() const;
    // A failure saying why when it cannot be written; the earlier file is then intact.
    engine::Result<> write(const Saved& saved) const;
    const std::string& path() const { return m_path; }

    static std::string format(const Saved& saved);
    // None when the text is not such a document.
    static std::optional<Saved> parse(const std::string& text);

private:
    std::string m_path;
};
