/*
 * Forwards requests through JniHelper to static Java methods of the class at kClassPath, and
 * replaces an absent result with a fixed value. The strings such as "()I" are JNI signatures: name
 * and signature must both match the Java declaration exactly, or the lookup fails. Only exitGame
 * stays on the native side.
 */
#include "Engine/Platform/Platformutils.h"

#include <optional>

#include "Utils/Log.h"
#include "engine/base/Director.h"
#include "java/JniHelper.h"

using java::JniHelper;

int PlatformUtils::getSystemLanguage() {
    const std::optional<std::string> language =
        JniHelper::callStaticStringMethod(kClassPath, "getSystemLanguage", "()Ljava/lang/String;");
    // No answer counts as Vietnamese. The comparison below takes the whole string, so "vi_VN"
    // gives 0 while "en_US" and plain "vi" give 1.
    if (!language) return 0;
    QLOG("getSystemLanguage value %s", language->c_str());
    return *language == "vi_VN" ? 0 : 1;
}

int PlatformUtils::getAppVersionCode() {
    return JniHelper::callStaticIntMethod(kClassPath, "getAppVersionCode", "()I").value_or(0);
}

std::string PlatformUtils::getAppVersionName() {
    return JniHelper::callStaticStringMethod(kClassPath, "getAppVersionName", "()Ljava/lang/String;").value_or("win32");
}

// The Java method is named checkAppVersion, without "Code". A result of 0 can be Java's own answer
// or the fallback.
int PlatformUtils::checkAppVersionCode() {
    return JniHelper::callStaticIntMethod(kClassPath, "checkAppVersion", "()I").value_or(0);
}

std::string PlatformUtils::getOSVersion() {
    return JniHelper::callStaticStringMethod(kClassPath, "getOSVersion", "()Ljava/lang/String;").value_or("");
}

std::string PlatformUtils::getDeviceId() {
    return JniHelper::callStaticStringMethod(kClassPath, "getDeviceID", "()Ljava/lang/String;").value_or("");
}

// An absent answer becomes 1, so the device counts as connected; only a real 0 from Java gives
// false.
bool PlatformUtils::isNetworkConnection() {
    return JniHelper::callStaticIntMethod(kClassPath, "getNetworkConnection", "()I").value_or(1) != 0;
}

void PlatformUtils::openUrl(const std::string& address) {
    JniHelper::callStaticVoidMethod(kClassPath, "openURL", "(Ljava/lang/String;)V", {address});
}

void PlatformUtils::sendMail(const std::string& recipient, const std::string& subject, const std::string& body) {
    // The arguments fill the three String parameters by position, so their order must stay that of
    // the Java method.
    JniHelper::callStaticVoidMethod(kClassPath, "sendEmail",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    {recipient, subject, body});
}

void PlatformUtils::sendSms(const std::string& number, const std::string& message) {
    JniHelper::callStaticVoidMethod(kClassPath, "sendSMS", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    {number, message});
}

void PlatformUtils::call(const std::string& number) {
    JniHelper::callStaticVoidMethod(kClassPath, "call", "(Ljava/lang/String;)V", {number});
}

void PlatformUtils::exitGame() { engine::Director::getInstance()->end(); }
