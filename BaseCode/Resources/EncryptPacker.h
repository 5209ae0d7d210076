#pragma once
#include <string>

// Turns a file's content into the encrypted layout EncryptManager reads: the content, deflated
// when flag bit 0 is set, PKCS#7-padded and encrypted with AES-256-CBC, followed by the
// signature when flag bit 1 is set. Used by the packing tool and by tests.
class EncryptPacker {
public:
    // key is fitted to 32 bytes and iv to 16, as the reader does. "" when deflating fails.
    static std::string pack(const std::string& content, const std::string& key, const std::string& iv, int flags);
    static std::string padPkcs7(const std::string& content);
};
