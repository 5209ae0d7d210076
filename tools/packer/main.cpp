// quorvel_packer [options] INPUT OUTPUT
// Encrypts INPUT into OUTPUT for the game's encrypted-resource layer.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EncryptionSettings.h"
#include "Resources/EncryptCipher.h"
#include "Resources/EncryptFlags.h"
#include "Resources/EncryptPacker.h"

namespace {
const char* kUsage =
    "usage: quorvel_packer [options] INPUT OUTPUT\n"
    "Encrypts INPUT (AES-256-CBC, PKCS#7 padding) and writes OUTPUT, followed by the signature.\n"
    "  --key HEX      64 hexadecimal digits (default: the build's resource key)\n"
    "  --iv HEX       32 hexadecimal digits (default: the build's resource IV)\n"
    "  --flags N      flags word as the game reads it (default 2: signed, one round);\n"
    "                 bit 0 deflate first, bit 1 append the signature, bits 16-31 signature rounds\n"
    "  --compress     set bit 0 (deflate the content before encrypting it)\n"
    "  -h, --help     show this text\n";

struct Options {
    // The build's key and IV apply unless --key or --iv overwrites them, and parseArguments checks
    // the final values either way, so a malformed build setting also stops the run.
    std::string keyHex = QUORVEL_RESOURCE_KEY;
    std::string ivHex = QUORVEL_RESOURCE_IV;
    int flags = EncryptFlags::kSigned;
    std::string input;
    std::string output;
};

// The length must match exactly, so callers pass two digits per byte: a 32-byte key needs 64. main
// decodes only strings that passed this test.
bool isHex(const std::string& text, std::size_t digits) {
    if (text.size() != digits) return false;
    return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Base 0 lets the prefix choose the notation: "10" is ten, "0x10" sixteen and "010" eight.
// Trailing text such as "2x" leaves end short of the terminator and is refused. Empty text needs
// its own test, because there end already points at the terminator.
std::optional<int> parseFlags(const std::string& text) {
    // strtoul sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || errno != 0 || value > 0xffffffffUL || text[0] == '-') return std::nullopt;
    // The word keeps all 32 bits, so 0xffffffff becomes -1 as an int.
    return static_cast<int>(static_cast<unsigned int>(value));
}

// Returns the exit code to stop with, or nothing to go on.
std::optional<int> parseArguments(int argc, char** argv, Options& options) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own i, so the value is not parsed again as an option or file name.
        // It is taken even if it starts with a dash.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--compress") {
            options.flags |= EncryptFlags::kCompressed;
        } else if (arg == "--key" || arg == "--iv" || arg == "--flags") {
            auto text = value();
            if (!text) {
                std::cerr << "quorvel_packer: " << arg << " needs a value\n" << kUsage;
                return 2;
            }
            if (arg == "--key") {
                options.keyHex = *text;
            } else if (arg == "--iv") {
                options.ivHex = *text;
            } else if (auto flags = parseFlags(*text)) {
                // Replaces the whole word, including the signed default, but keeps a compress bit
                // set earlier. "--compress --flags 2" therefore gives the same result as "--flags
                // 2 --compress".
                options.flags = (options.flags & EncryptFlags::kCompressed) | *flags;
            } else {
                std::cerr << "quorvel_packer: bad flags \"" << *text << "\"\n";
                return 2;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "quorvel_packer: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    if (!isHex(options.keyHex, 2 * EncryptCipher::kKeySize) || !isHex(options.ivHex, 2 * EncryptCipher::kBlockSize)) {
        std::cerr << "quorvel_packer: the key needs 64 and the IV 32 hexadecimal digits\n";
        return 2;
    }
    options.input = files[0];
    options.output = files[1];
    return std::nullopt;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // Only the input stream is tested: an empty file makes the insertion above set failbit on
    // content, yet it should return an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return content.str();
}

// Writes beside the target and renames, so an interrupted build never leaves half a picture.
bool writeFile(const std::string& path, const std::string& content, std::string& error) {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // The temporary sits in the target's folder, so the rename stays on one file system.
    const std::string temporary = path + ".part";
    {
        // The inner scope closes the stream before the rename; Windows can refuse to move an open
        // file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Pushes buffered bytes out so that a full disk shows up in the test below, which also
        // catches a failed open.
        out.flush();
        if (!out) {
            error = std::strerror(errno);
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        // The message must be copied first, since remove overwrites ec.
        error = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}
}  // namespace

// Exit codes tell failures apart: 2 for a bad command line, 1 for a failure to read, encrypt or
// write, 0 for success or help.
int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = parseArguments(argc, argv, options)) return *exitCode;

    const auto content = readFile(options.input);
    if (!content) {
        std::cerr << "quorvel_packer: cannot read " << options.input << "\n";
        return 1;
    }
    const std::string packed = EncryptPacker::pack(*content, EncryptCipher::hexDecode(options.keyHex),
                                                   EncryptCipher::hexDecode(options.ivHex), options.flags);
    // An empty result means failure, and stopping here leaves an existing output file untouched.
    if (packed.empty()) {
        std::cerr << "quorvel_packer: cannot encrypt " << options.input << "\n";
        return 1;
    }
    std::string error;
    if (!writeFile(options.output, packed, error)) {
        std::cerr << "quorvel_packer: cannot write " << options.output << ": " << error << "\n";
        return 1;
    }
    return 0;
}
