#include "Platforms/PlatformUtils.h"

#include <cctype>

#include "BuildSettings.h"
#include "Utils/Log.h"
#include "java/JniHelper.h"

namespace BaseCode {
namespace {

using java::JniHelper;

PlatformUtils::AddressOpener& addressOpener() {
    // A function-local static is created on first use, so an opener can be set even during another
    // file's static initialisation. It starts out empty, which openFirstOf tests for.
    static PlatformUtils::AddressOpener opener;
    return opener;
}

// Texts go into the query of an address, so they are percent-encoded: a query holding "&" or
// "#" must not change the address around it.
std::string encodeQuery(const std::string& text) {
    // The high and low half of the byte each pick one digit: "&" is 0x26 and becomes %26.
    static const char* const digits = "0123456789ABCDEF";
    std::string encoded;
    // The unsigned type matters: std::isalnum is undefined for negative values other than EOF, and
    // a negative byte would index before the digit table.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(digits[c >> 4]);
            encoded.push_back(digits[c & 15]);
        }
    }
    return encoded;
}

}  // namespace

void PlatformUtils::setAddressOpener(AddressOpener opener) { addressOpener() = std::move(opener); }

std::string PlatformUtils::getSystemLanguage() {
    // The signature must match the Java declaration exactly: no arguments, a String returned. An
    // empty result can also mean that the call gave no value.
    return JniHelper::callStaticStringMethod(kClassPath, "getSystemLanguage", "()Ljava/lang/String;").value_or("");
}

int PlatformUtils::getVersionCode() {
    // The fallback 1 cannot be told apart from a real version code of 1.
    return JniHelper::callStaticIntMethod(kClassPath, "getAppVersionCode", "()I").value_or(1);
}

std::string PlatformUtils::getAppVersionName() {
    return JniHelper::callStaticStringMethod(kClassPath, "getAppVersionName", "()Ljava/lang/String;").value_or("");
}

int PlatformUtils::checkAppVersion() {
    return JniHelper::callStaticIntMethod(kClassPath, "checkAppVersion", "()I").value_or(1);
}

std::string PlatformUtils::getOSVersion() {
    return JniHelper::callStaticStringMethod(kClassPath, "getOSVersion", "()Ljava/lang/String;").value_or("");
}

std::string PlatformUtils::getDeviceId() {
    return JniHelper::callStaticStringMethod(kClassPath, "getDeviceID", "()Ljava/lang/String;").value_or("");
}

int PlatformUtils::getNetworkConnect() {
    // Here the fallback is -1, unlike the 1 used by the version calls.
    return JniHelper::callStaticIntMethod(kClassPath, "getNetworkConnection", "()I").value_or(-1);
}

void PlatformUtils::sendMail(const std::string& recipient, const std::string& subject, const std::string& body) {
    // All three arguments are strings, so neither the compiler nor the signature would notice a
    // swapped order; it has to follow the Java method's parameters.
    JniHelper::callStaticVoidMethod(kClassPath, "sendEmail",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    {recipient, subject, body});
}

void PlatformUtils::callPhone(const std::string& number) {
    JniHelper::callStaticVoidMethod(kClassPath, "call", "(Ljava/lang/String;)V", {number});
}

void PlatformUtils::linkFromAnApp(const std::string& link) {
    QLOG("calfunc linkApp");
    JniHelper::callStaticVoidMethod(kClassPath, "linkFromAnApp", "(Ljava/lang/String;)V", {link});
}

void PlatformUtils::runFromAnApp(const std::string& packageId) {
    JniHelper::callStaticVoidMethod(kClassPath, "runFromAnApp", "(Ljava/lang/String;)V", {packageId});
}

void PlatformUtils::openAnotherApp(const std::string& packageId) {
    JniHelper::callStaticVoidMethod(kClassPath, "openAnotherApp", "(Ljava/lang/String;)V", {packageId});
}

bool PlatformUtils::isInstallApp(const std::string& packageId) {
    // Z is the JNI code for boolean. False means either that the application is not installed or
    // that the Java side gave no answer.
    return JniHelper::callStaticBooleanMethod(kClassPath, "isInstalledApp", "(Ljava/lang/String;)Z", {packageId})
        .value_or(false);
}

std::string PlatformUtils::getPackageName() {
    QLOG("C++ Package Name");
    const std::string name =
        JniHelper::callStaticStringMethod(kClassPath, "getPackageName", "()Ljava/lang/String;").value_or("");
    QLOG("C++ Package Name %s", name.c_str());
    return name;
}

void PlatformUtils::captureScreen(const std::string& path) {
    JniHelper::callStaticVoidMethod(kClassPath, "captureScreen", "(Ljava/lang/String;)V", {path});
}

std::vector<std::string> PlatformUtils::rateAddresses(const std::string& packageId) {
    const std::string id = encodeQuery(packageId);
    // The order is relied on elsewhere: FaceBookHandler takes the last entry as its share link, so
    // the web page must stay at the end.
    return {"market://details?id=" + id,
            std::string("https://") + QUORVEL_STORE_WEB_HOST + "/store/apps/details?id=" + id};
}

std::vector<std::string> PlatformUtils::searchAddresses(const std::string& query) {
    // The filter is added after encoding so that its "&" and "=" remain separators: "a & b"
    // becomes a%20%26%20b&c=apps.
    const std::string q = encodeQuery(query) + "&c=apps";
    return {std::string("http://") + QUORVEL_STORE_WEB_HOST + "/store/search?q=" + q, "market://search?q=" + q,
            std::string("http://") + QUORVEL_LEGACY_MARKET_HOST + "/search?q=" + q};
}

bool PlatformUtils::rateApp(const std::string& packageId) { return openFirstOf(rateAddresses(packageId)); }

bool PlatformUtils::searchApp(const std::string& query) { return openFirstOf(searchAddresses(query)); }

bool PlatformUtils::openFirstOf(const std::vector<std::string>& addresses) {
    const AddressOpener& open = addressOpener();
    if (!open) {
        QLOG("no way to open an address on this platform");
        return false;
    }
    for (const std::string& address : addresses) {
        if (open(address)) return true;
        QLOG("could not open %s", address.c_str());
    }
    return false;
}

}  // namespace BaseCode
