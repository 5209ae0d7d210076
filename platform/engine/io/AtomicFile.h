#pragma once
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace engine {

// Replaces a file as a whole: write a temporary file beside it, flush it to disk, rename it
// over the old one. A crash at any moment leaves either the old or the new content.
class AtomicFile {
public:
    // A failure (with the reason) if anything failed; the old file is intact.
    // Only a regular file or nothing is replaced: a device, folder, FIFO or link at path is refused.
    static Result<> write(const std::string& path, std::string_view content);
    // Deletes the temporary files a write of path left behind when the process died in the
    // middle of it. Only for a file one process writes, before it writes it again.
    static void removeLeftovers(const std::string& path);

    // Keeping damaged data for a person to look at. Both put it under "<path>.corrupt-<seconds>"
    // (with "-2", "-3"... when that is taken), never over an earlier copy, and give that name.
    // A failure (with the reason) when nothing could be kept.
    static Result<std::string> moveAside(const std::string& path);
    static Result<std::string> writeAside(const std::string& path, std::string_view content);
};

}  // namespace engine
