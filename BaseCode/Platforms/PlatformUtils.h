#pragma once
#include <functional>
#include <string>
#include <vector>

namespace BaseCode {

// The framework's calls into the application's Java side. Each returns a fixed fallback when
// the Java method cannot be reached.
class PlatformUtils {
public:
    static constexpr const char* kClassPath = "com/vantor/Game/PlatformUtils";

    // The engine's open-address operation: true when the platform opened the address.
    using AddressOpener = std::function<bool(const std::string& address)>;
    static void setAddressOpener(AddressOpener opener);

    static std::string getSystemLanguage();
    static int getVersionCode();
    static std::string getAppVersionName();
    static int checkAppVersion();
    static std::string getOSVersion();
    static std::string getDeviceId();
    static int getNetworkConnect();
    static void sendMail(const std::string& recipient, const std::string& subject, const std::string& body);
    static void callPhone(const std::string& number);
    static void linkFromAnApp(const std::string& link);
    static void runFromAnApp(const std::string& packageId);
    static void openAnotherApp(const std::string& packageId);
    static bool isInstallApp(const std::string& packageId);
    static std::string getPackageName();
    static void captureScreen(const std::string& path);

    // The store page of the application, then its web page when that could not be opened.
    // Both return whether one of the addresses was opened.
    static bool rateApp(const std::string& packageId);
    // A store search for the query: the web search, the store's own, then the legacy market's,
    // each tried when the one before could not be opened.
    static bool searchApp(const std::string& query);

    // The addresses rateApp and searchApp try, in order.
    static std::vector<std::string> rateAddresses(const std::string& packageId);
    static std::vector<std::string> searchAddresses(const std::string& query);

private:
    static bool openFirstOf(const std::vector<std::string>& addresses);
};

}  // namespace BaseCode
