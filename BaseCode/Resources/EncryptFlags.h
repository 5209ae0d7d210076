#pragma once

// The bits of the flags word shared by the reader (EncryptManager) and the packing tool.
struct EncryptFlags {
    // The content was deflated (zlib stream) before encryption.
    static constexpr int kCompressed = 0x1;
    // Encrypted files end with the 16-byte signature.
    static constexpr int kSigned = 0x2;

    // Bits 16 to 31 count the signature rounds; 0 and 1 both mean one.
    static int signatureRounds(int flags) {
        const int rounds = static_cast<int>(static_cast<unsigned int>(flags) >> 16);
        return rounds < 1 ? 1 : rounds;
    }
};
