#pragma once
#include <cstddef>
#include <string>

// The AES operations under the encrypted pictures. Keys and IVs are byte texts; each call works
// on its own cipher context, so calls from several threads need no lock.
class EncryptCipher {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kBlockSize = 16;

    // Pairs of characters, the first giving the high four bits; 0-9 give their value, any other
    // character its lower-case code minus 87. A last unpaired character is dropped, and a result
    // shorter than two bytes becomes "".
    static std::string hexDecode(const std::string& hex);

    // The first size bytes of bytes, filled up with zero bytes.
    static std::string fitted(const std::string& bytes, std::size_t size);

    // s = iv; then rounds times: s = AES-128 of the block s under the first 16 bytes of k, k = s.
    static std::string signature(const std::string& key, const std::string& iv, int rounds);

    // AES-256-CBC without padding, in place. key is fitted to 32 bytes and iv to 16; length must
    // be a multiple of 16 (false otherwise, and the data is left alone).
    static bool decryptCbc(unsigned char* data, std::size_t length, const std::string& key, const std::string& iv);
    static bool encryptCbc(unsigned char* data, std::size_t length, const std::string& key, const std::string& iv);
};
