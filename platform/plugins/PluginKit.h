#pragma once
#include <string>

namespace plugins {

// The plug-in kit every service plug-in runs inside. The application identifies itself with a
// key (32 hexadecimal digits) and a secret (16); the secret is kept, never logged.
class PluginKit {
public:
    static PluginKit& getInstance();

    // False, with the reason logged, when the key or the secret is malformed; the plug-ins
    // still work on the desktop, as they need no service behind them.
    bool init(const std::string& appKey, const std::string& appSecret, const std::string& storeName, bool debug);
    bool isInitialized() const { return m_initialized; }
    const std::string& getAppKey() const { return m_appKey; }
    const std::string& getStoreName() const { return m_storeName; }
    bool isDebug() const { return m_debug; }

    static bool isHex(const std::string& text, size_t length);

private:
    PluginKit() = default;

    std::string m_appKey;
    std::string m_appSecret;
    std::string m_storeName;
    bool m_debug = false;
    bool m_initialized = false;
};

}  // namespace plugins
