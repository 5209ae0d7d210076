/*
 * Runs AES through OpenSSL's EVP interface for the picture reader and the packer. CBC decryption,
 * CBC encryption and the ECB rounds of the signature share runCipher, which reads a full-length
 * key and therefore needs texts already brought to size by fitted. hexDecode stands apart from
 * that path and turns hexadecimal settings into byte texts.
 */
#include "Resources/EncryptCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Letters work because 'a' is 97 and 97 - 87 gives 10; lower-casing first makes 'F' and 'f' both
// 15.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 87;
}

const unsigned char* bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// One pass of a cipher over whole blocks, without padding; in and out may be the same buffer.
bool runCipher(const EVP_CIPHER* cipher, bool encrypt, const std::string& key, const std::string& iv,
               const unsigned char* in, unsigned char* out, std::size_t length) {
    // The length goes to OpenSSL as an int, hence the upper bound. Both tests come before the
    // buffer is touched.
    if (length % EncryptCipher::kBlockSize != 0 || length > 0x7fffffff) return false;
    if (length == 0) return true;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return false;
    // ECB uses no IV, so signature passes an empty one.
    const unsigned char* ivBytes = iv.empty() ? nullptr : bytes(iv);
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, bytes(key), ivBytes, encrypt ? 1 : 0) != 1) return false;
    // The callers work in place, so the output has to be exactly as long as the input; OpenSSL's
    // default padding would add or strip bytes.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, in, static_cast<int>(length)) != 1) return false;
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) return false;
    return static_cast<std::size_t>(written + finalWritten) == length;
}
}  // namespace

std::string EncryptCipher::hexDecode(const std::string& hex) {
    std::string result;
    result.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        result.push_back(static_cast<char>((hexValue(hex[i]) << 4) + hexValue(hex[i + 1])));
    // "4f" decodes to the single byte 4 * 16 + 15 = 79 and so comes back as "".
    if (result.size() < 2) result.clear();
    return result;
}

std::string EncryptCipher::fitted(const std::string& bytes, std::size_t size) {
    std::string result(size, '\0');
    result.replace(0, std::min(size, bytes.size()), bytes, 0, std::min(size, bytes.size()));
    return result;
}

std::string EncryptCipher::signature(const std::string& key, const std::string& iv, int rounds) {
    std::string block = fitted(iv, kBlockSize);
    std::string roundKey = fitted(key, kBlockSize);
    for (int round = 0; round < std::max(1, rounds); ++round) {
        // The ciphertext becomes both the next block and the next key, so the result depends on
        // the round count too.
        std::string next(kBlockSize, '\0');
        runCipher(EVP_aes_128_ecb(), true, roundKey, "", bytes(block), reinterpret_cast<unsigned char*>(next.data()),
                  kBlockSize);
        block = next;
        roundKey = next;
    }
    return block;
}

bool EncryptCipher::decryptCbc(unsigned char* data, std::size_t length, const std::string& key, const std::string& iv) {
    return runCipher(EVP_aes_256_cbc(), false, fitted(key, kKeySize), fitted(iv, kBlockSize), data, data, length);
}

bool EncryptCipher::encryptCbc(unsigned char* data, std::size_t length, const std::string& key, const std::string& iv) {
    return runCipher(EVP_aes_256_cbc(), true, fitted(key, kKeySize), fitted(iv, kBlockSize), data, data, length);
}
