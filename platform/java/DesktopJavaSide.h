#pragma once
#include <functional>
#include <string>

namespace java {

// The desktop's implementation of the application's class "com/vantor/Game/PlatformUtils".
// Everything the class needs from outside is injected, so tests can run it without a
// desktop and the program decides how addresses are opened.
class DesktopJavaSide {
public:
    static constexpr const char* kClassPath = "com/vantor/Game/PlatformUtils";

    using AddressOpener = std::function<bool(const std::string& address)>;
    using EnvironmentReader = std::function<const char*(const char* name)>;

    struct Settings {
        std::string versionName;
        int versionCode = 0;
        AddressOpener openAddress;
        EnvironmentReader environment;
        // Optional: writes a capture of the screen to the path; not registered when empty.
        std::function<void(const std::string& path)> captureScreen;
    };

    // Registers getSystemLanguage, getAppVersionName, getAppVersionCode, getOSVersion,
    // openURL (and captureScreen when given), replacing an earlier registration.
    static void registerClass(const Settings& settings);

    // The locale of messages: the first set of LC_ALL, LC_MESSAGES and LANG, without its
    // codeset and modifier ("vi_VN.UTF-8" and "vi_VN@latin" give "vi_VN"); "" when none is set.
    static std::string systemLanguage(const EnvironmentReader& environment);
    // The kernel's name and release, e.g. "Linux 6.1.0-18-amd64".
    static std::string osVersion();
};

}  // namespace java
