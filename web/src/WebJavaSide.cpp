#include "WebJavaSide.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "BuildSettings.h"
#include "Platforms/PlatformUtils.h"
#include "engine/base/Log.h"
#include "java/DesktopJavaSide.h"

namespace {
std::string pageLanguage() {
    // wasm32: a pointer fits the int the script hands back.
    auto* tag = reinterpret_cast<char*>(static_cast<std::intptr_t>(EM_ASM_INT({
        const language = (navigator.language || "") + "";
        const size = lengthBytesUTF8(language) + 1;
        const text = _malloc(size);
        stringToUTF8(language, text, size);
        return text;
    })));
    std::string language(tag ? tag : "");
    std::free(tag);
    return language;
}

// A new tab for every web address; a phone store's own addresses mean nothing to a browser, so
// the framework goes on to the web addresses behind them.
bool openInNewTab(const std::string& address) {
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) return false;
    // With "noopener" the browser hands back no tab even when it opened one: nothing to check.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
    ENGINE_LOG("opened %s in a new tab", address.c_str());
    return true;
}
}  // namespace

std::string browserLocale(const std::string& languageTag) {
    std::string lower = languageTag;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.rfind("vi", 0) == 0) return "vi_VN";
    std::string locale = languageTag;
    std::replace(locale.begin(), locale.end(), '-', '_');
    return locale;
}

void registerJavaSideWeb() {
    static const std::string locale = browserLocale(pageLanguage());
    java::DesktopJavaSide::Settings settings;
    settings.versionName = QUORVEL_VERSION_NAME;
    settings.versionCode = QUORVEL_VERSION_CODE;
    settings.openAddress = &openInNewTab;
    settings.environment = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? locale.c_str() : nullptr;
    };
    java::DesktopJavaSide::registerClass(settings);
    BaseCode::PlatformUtils::setAddressOpener(&openInNewTab);
}
