// The text file index: any text gives some index without failing, and ending the last line
// changes no entry it holds.
#include "FuzzSupport.h"
#include "Resources/FileIndexFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FileIndex index;
    const std::string text = fuzz::asText(data, size);
    readTextFileIndex(text, index);
    FileIndex extended;
    readTextFileIndex(text + "\n", extended);
    for (const auto& [name, path] : index) {
        const auto found = extended.find(name);
        FUZZ_CHECK(found != extended.end() && found->second == path);
    }
    return 0;
}
