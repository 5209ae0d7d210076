#pragma once
#include <cstddef>
#include <string>
#include <vector>

// zlib streams (RFC 1950) around the content of encrypted pictures.
class EncryptZlib {
public:
    // Inflating refuses to produce more than this, so a hostile stream cannot exhaust memory.
    static constexpr std::size_t kMaxInflatedSize = 512u * 1024 * 1024;

    // Inflates one complete stream into out; false (and out empty) for anything else.
    static bool inflate(const unsigned char* data, std::size_t length, std::vector<unsigned char>& out);
    static std::string deflate(const std::string& data);
};
