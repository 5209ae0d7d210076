/*
 * Builds the encrypted layout in the order that EncryptManager::decryptContent undoes from the
 * end: deflate, pad, encrypt, append the signature.
 */
#include "Resources/EncryptPacker.h"

#include "Resources/EncryptCipher.h"
#include "Resources/EncryptFlags.h"
#include "Resources/EncryptZlib.h"

std::string EncryptPacker::padPkcs7(const std::string& content) {
    // Content of 30 bytes gets 2 bytes of value 2; content of 32 gets a full extra block of 16, so
    // the last byte is a count in both cases.
    const std::size_t padding = EncryptCipher::kBlockSize - content.size() % EncryptCipher::kBlockSize;
    return content + std::string(padding, static_cast<char>(padding));
}

std::string EncryptPacker::pack(const std::string& content, const std::string& key, const std::string& iv, int flags) {
    std::string body = content;
    if (flags & EncryptFlags::kCompressed) {
        body = EncryptZlib::deflate(content);
        // A zlib stream has a header even for empty input, so an empty result means failure.
        if (body.empty()) return {};
    }
    std::string packed = padPkcs7(body);
    if (!EncryptCipher::encryptCbc(reinterpret_cast<unsigned char*>(packed.data()), packed.size(), key, iv)) return {};
    // Appended after encryption, so the signature stays readable without decrypting.
    if (flags & EncryptFlags::kSigned)
        packed += EncryptCipher::signature(EncryptCipher::fitted(key, EncryptCipher::kKeySize),
                                           EncryptCipher::fitted(iv, EncryptCipher::kBlockSize),
                                           EncryptFlags::signatureRounds(flags));
    return packed;
}
