#pragma once
#include <string>
#include <string_view>

namespace engine {

// Replaces a file as a whole: write a temporary file beside it, flush it to disk, rename it
// over the old one. A crash at any moment leaves either the old or the new content.
class AtomicFile {
public:
    // False (with the reason in error, when given) if anything failed; the old file is intact.
    // Only a regular file or nothing is replaced: a device, folder, FIFO or link at path is refused.
    static bool write(const std::string& path, std::string_view content, std::string* error = nullptr);
    // Deletes the temporary files a write of path left behind when the process died in the
    // middle of it. Only for a file one process writes, before it writes it again.
    static void removeLeftovers(const std::string& path);

    // Keeping damaged data for a person to look at. Both put it under "<path>.corrupt-<seconds>"
    // (with "-2", "-3"... when that is taken), never over an earlier copy, and give that name in
    // aside. False (with the reason in error) when nothing could be kept.
    static bool moveAside(const std::string& path, std::string& aside, std::string* error = nullptr);
    static bool writeAside(const std::string& path, std::string_view content, std::string& aside,
                           std::string* error = nullptr);
};

}  // namespace engine
