/*
 * Holds the application's identity for the plug-ins and checks its form. init stores every value
 * before checking, so a malformed key returns false but still leaves the kit initialized.
 */
#include "plugins/PluginKit.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace plugins {

PluginKit& PluginKit::getInstance() {
    static PluginKit instance;
    return instance;
}

bool PluginKit::isHex(const std::string& text, size_t length) {
    // Upper and lower case digits both pass. The lambda takes unsigned char because isxdigit is
    // undefined for negative char values.
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool PluginKit::init(const std::string& appKey, const std::string& appSecret, const std::string& storeName,
                     bool debug) {
    m_appKey = appKey;
    m_appSecret = appSecret;
    m_storeName = storeName;
    m_debug = debug;
    m_initialized = true;
    const bool wellFormed = isHex(appKey, 32) && isHex(appSecret, 16);
    if (!wellFormed) ENGINE_LOG("plug-in kit: the application key must be 32 and the secret 16 hexadecimal digits");
    ENGINE_LOG("plug-in kit ready for store %s%s", storeName.c_str(), debug ? " (debug)" : "");
    return wellFormed;
}

}  // namespace plugins
