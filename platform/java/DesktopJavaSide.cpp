/*
 * Supplies the desktop's versions of the static methods the application expects from its Java
 * side. registerClass clears the class and then files one lambda per method in JavaBridge, each
 * under a descriptor that states its argument and result types. The lambdas copy what they need
 * from the settings, so the settings object need not outlive the call.
 */
#include "java/DesktopJavaSide.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "java/JavaBridge.h"

namespace java {

void DesktopJavaSide::registerClass(const Settings& settings) {
    auto& bridge = JavaBridge::getInstance();
    // Without this, registering again with no address opener or screen capture would leave the
    // earlier ones in place.
    bridge.unregisterClass(kClassPath);
    EnvironmentReader environment = settings.environment
                                        ? settings.environment
                                        : EnvironmentReader([](const char* name) { return std::getenv(name); });
    // The environment is read on each call, not at registration.
    bridge.registerStaticMethod(
        kClassPath, "getSystemLanguage", "()Ljava/lang/String;",
        [environment](const std::vector<JavaValue>&) -> JavaValue { return systemLanguage(environment); });
    bridge.registerStaticMethod(
        kClassPath, "getAppVersionName", "()Ljava/lang/String;",
        [name = settings.versionName](const std::vector<JavaValue>&) -> JavaValue { return name; });
    bridge.registerStaticMethod(
        kClassPath, "getAppVersionCode", "()I",
        [code = settings.versionCode](const std::vector<JavaValue>&) -> JavaValue { return code; });
    bridge.registerStaticMethod(kClassPath, "getOSVersion", "()Ljava/lang/String;",
                                [](const std::vector<JavaValue>&) -> JavaValue { return osVersion(); });
    // With no opener the method stays unregistered, so a lookup fails instead of reaching an empty
    // function.
    if (settings.openAddress)
        bridge.registerStaticMethod(
            kClassPath, "openURL", "(Ljava/lang/String;)V",
            [open = settings.openAddress](const std::vector<JavaValue>& arguments) -> JavaValue {
                // JniHelper checks the arguments against the descriptor before calling, so there
                // is exactly one and it is a string. The opener's bool is dropped because the
                // method is declared void.
                open(std::get<std::string>(arguments[0]));
                return {};
            });
    if (settings.captureScreen)
        bridge.registerStaticMethod(
            kClassPath, "captureScreen", "(Ljava/lang/String;)V",
            [capture = settings.captureScreen](const std::vector<JavaValue>& arguments) -> JavaValue {
                capture(std::get<std::string>(arguments[0]));
                return {};
            });
}

std::string DesktopJavaSide::systemLanguage(const EnvironmentReader& environment) {
    if (!environment) return "";
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        // A variable set to an empty text counts as unset, and the next one is tried.
        if (!value || !*value) continue;
        std::string locale(value);
        // For "vi_VN.UTF-8" the dot is at index 5, so the first five characters remain. With
        // neither mark the search gives npos and the whole text is kept, as for "C".
        return locale.substr(0, locale.find_first_of(".@"));
    }
    return "";
}

std::string DesktopJavaSide::osVersion() {
    utsname name{};
    if (uname(&name) != 0) return "";
    return std::string(name.sysname) + " " + name.release;
}

}  // namespace java
