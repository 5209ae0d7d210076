#pragma once
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/render/Image.h"

namespace engine {

// Encodes pictures as PNG.
class PngWriter {
public:
    // Writes the file atomically; a failure says why.
    static Result<> write(const Image& image, const std::string& path);
    // The PNG bytes of the picture; empty on failure.
    static std::vector<unsigned char> encode(const Image& image);
};

}  // namespace engine
