#pragma once
#include <string>

// The game's calls into the application's Java side. Each returns a fixed fallback when the
// Java method cannot be reached.
class PlatformUtils {
public:
    static constexpr const char* kClassPath = "com/vantor/Game/PlatformUtils";

    // 0 when the system language is exactly "vi_VN" (Vietnamese), 1 for anything else.
    static int getSystemLanguage();
    static int getAppVersionCode();
    static std::string getAppVersionName();
    static int checkAppVersionCode();
    static std::string getOSVersion();
    static std::string getDeviceId();
    static bool isNetworkConnection();
    static void openUrl(const std::string& address);
    static void sendMail(const std::string& recipient, const std::string& subject, const std::string& body);
    static void sendSms(const std::string& number, const std::string& message);
    static void call(const std::string& number);
    // Asks the engine to end the run; nothing is saved here.
    static void exitGame();
};
