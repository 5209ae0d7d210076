// A localisation file as shipped or damaged: every line that holds an entry adds it unless its
// key came earlier, loading the file again changes nothing, and every key reads back its text.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "FuzzSupport.h"
#include "Resources/LocalizedString.h"
#include "engine/io/FileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    engine::FileUtils::getInstance()->setResourceRoot(fuzz::scratchDir());
    std::filesystem::create_directories(fuzz::scratchDir() + "res");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::asText(data, size);
    std::ofstream(fuzz::scratchDir() + "res/Localized_en", std::ios::binary | std::ios::trunc) << text;
    engine::FileUtils::getInstance()->purgeCachedEntries();

    LocalizedString::clear();
    LocalizedString::loadFile("res/Localized_en");
    const std::map<std::string, std::string> loaded = LocalizedString::table();

    // The file is read as text: it ends at its first zero byte.
    std::map<std::string, std::string> expected;
    std::istringstream lines(std::string(text.c_str()));
    for (std::string line; std::getline(lines, line);) {
        std::string key, value;
        if (LocalizedString::parseLine(line, key, value)) expected.emplace(key, value);
    }
    FUZZ_CHECK(loaded == expected);

    LocalizedString::loadFile("res/Localized_en");
    FUZZ_CHECK(LocalizedString::table() == loaded);
    for (const auto& [key, value] : loaded) FUZZ_CHECK(LocalizedString::get(key, "") == value);
    return 0;
}
