// A picture file as the decrypting file layer reads it. Half the inputs are stored bytes as
// they are (a damaged or foreign file); the other half are packed first with the input's
// choice of flags, so the decryption, the unpadding and the inflating see well-formed
// layers around hostile content. Whatever comes out goes to the picture decoder.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "Resources/EncryptCipher.h"
#include "Resources/EncryptFlags.h"
#include "Resources/EncryptManager.h"
#include "Resources/EncryptPacker.h"
#include "engine/render/Image.h"

namespace {
const std::string kKey = "a fuzzing key that is not the build's";
const std::string kIv = "its own iv";

bool looksLikeShippedPicture(const std::vector<unsigned char>& bytes) {
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char jpeg[] = {0xff, 0xd8, 0xff};
    return (bytes.size() >= sizeof png && std::equal(png, png + sizeof png, bytes.begin())) ||
           (bytes.size() >= sizeof jpeg && std::equal(jpeg, jpeg + sizeof jpeg, bytes.begin()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool pack = input.ConsumeBool();
    const int flags = (input.ConsumeBool() ? EncryptFlags::kCompressed : 0) |
                      (input.ConsumeBool() ? EncryptFlags::kSigned : 0) |
                      (input.ConsumeIntegralInRange<int>(0, 3) << 16);
    const std::string content = input.ConsumeRemainingBytesAsString();

    EncryptManager* manager = EncryptManager::getInstance();
    manager->setEncryptEnabled(true, kKey, kIv, flags);
    std::string stored = pack ? EncryptPacker::pack(content, kKey, kIv, flags) : content;
    std::vector<unsigned char> bytes(stored.begin(), stored.end());
    const auto result = manager->decryptContent("res/Game/piece.png", bytes);
    // An empty file packs to one block of padding alone, which reads as no content.
    if (pack && !content.empty() && !stored.empty()) {
        FUZZ_CHECK(result == EncryptManager::Content::Decrypted);
        FUZZ_CHECK(std::string(bytes.begin(), bytes.end()) == content);
    }
    if (result == EncryptManager::Content::AsStored) FUZZ_CHECK(std::string(bytes.begin(), bytes.end()) == stored);
    if (result == EncryptManager::Content::Unreadable) FUZZ_CHECK(bytes.empty());
    // Only the formats the game ships: the decoders of the others are the image library's own
    // concern and would have this target fuzz them instead of our layers.
    if (looksLikeShippedPicture(bytes)) {
        const engine::Image picture = engine::Image::decode(bytes.data(), bytes.size());
        if (!picture.isEmpty())
            FUZZ_CHECK(picture.getPixels().size() == static_cast<size_t>(picture.getWidth()) * picture.getHeight() * 4);
    }
    // Other names are never decrypted.
    std::vector<unsigned char> text(stored.begin(), stored.end());
    FUZZ_CHECK(manager->decryptContent("res/configLevel.json", text) == EncryptManager::Content::AsStored);
    return 0;
}
