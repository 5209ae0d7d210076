// The settings file as the next run finds it, whatever it holds. A readable one keeps every
// value through the next save; any other is moved aside whole and the store starts empty.
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "FuzzSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchDir());
    return 0;
}

namespace {

// What the store should hold after loading the text: nothing unless it is an object of texts.
std::map<std::string, std::string> expectedValues(const std::string& text, bool& readable) {
    std::map<std::string, std::string> values;
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    readable = !document.HasParseError() && document.IsObject();
    if (!readable) return values;
    for (const auto& member : document.GetObject()) {
        if (!member.value.IsString()) {
            readable = false;
            return {};
        }
        values[std::string(member.name.GetString(), member.name.GetStringLength())] =
            std::string(member.value.GetString(), member.value.GetStringLength());
    }
    return values;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts over the whole scratch folder, so the result belongs to one input only because the folder
// is cleared at the start of each run.
size_t movedAsideCount() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDir()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratchDir();
    const std::string text = fuzz::asText(data, size);
    const std::string path = fuzz::scratchDir() + engine::UserDefault::kFileName;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the store is created.
    std::ofstream(path, std::ios::binary) << text;

    bool readable = false;
    const auto expected = expectedValues(text, readable);
    // Dropping the instance makes the next getInstance build a store from the file just written
    // instead of reusing one from the previous input.
    engine::UserDefault::destroyInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    FUZZ_CHECK(movedAsideCount() == (readable ? 0u : 1u));
    FUZZ_CHECK(readable == std::filesystem::exists(path));
    if (!readable) FUZZ_CHECK(!store->hasKey(""));
    // The fallback is the value plus "?", which can never equal the value, so a lost key cannot
    // pass as a kept one.
    for (const auto& [key, value] : expected) FUZZ_CHECK(store->getStringForKey(key, value + "?") == value);

    store->setIntegerForKey("fuzz.counter", 7);
    FUZZ_CHECK(store->lastWriteSucceeded());
    engine::UserDefault::destroyInstance();
    store = engine::UserDefault::getInstance();
    FUZZ_CHECK(store->getIntegerForKey("fuzz.counter") == 7);
    // The input may itself hold fuzz.counter, whose text the 7 has replaced, so that key is left
    // out.
    for (const auto& [key, value] : expected)
        if (key != "fuzz.counter") FUZZ_CHECK(store->getStringForKey(key, value + "?") == value);
    // The left side runs first and sets readable anew from the saved file, which must hold at
    // least the counter, as text, even when the input was unreadable.
    FUZZ_CHECK(expectedValues(readFile(path), readable).size() >= 1 && readable);
    engine::UserDefault::destroyInstance();
    return 0;
}
