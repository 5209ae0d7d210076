/*
 * Checks the two layers of platform calls: PlatformUtils, which the game uses, and
 * BaseCode::PlatformUtils below it, which asks the Java side. No real Java runs here; a test
 * registers lambdas under a class name, method name and signature, and the bridge calls them
 * instead. With nothing registered, the same calls show the fallback values. Store links go
 * through a replaceable opener, so the addresses tried can be recorded without opening them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Engine/Platform/Platformutils.h"
#include "Platforms/PlatformUtils.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "java/JavaBridge.h"

namespace {

using java::JavaBridge;
using java::JavaValue;

// Java's internal form of the name, with slashes. It must match what the platform code asks for,
// or the registered methods are not found and the fallbacks answer.
constexpr const char* kClass = "com/vantor/Game/PlatformUtils";

class PlatformUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEnabled(false);
        JavaBridge::getInstance().clear();
    }
    void TearDown() override {
        // The bridge outlives the test and may hold lambdas that refer to a test's local
        // variables, so they are removed here. The address opener is dropped for the same reason.
        JavaBridge::getInstance().clear();
        BaseCode::PlatformUtils::setAddressOpener(nullptr);
        engine::Log::setEnabled(true);
    }
    static void answerLanguage(const std::string& language) {
        // The lambda is called after this function has returned, so it keeps its own copy of the
        // language. The signature means no arguments and a String result. Registering again
        // replaces the earlier answer, which the language test relies on.
        JavaBridge::getInstance().registerStaticMethod(
            kClass, "getSystemLanguage", "()Ljava/lang/String;",
            [language](const std::vector<JavaValue>&) -> JavaValue { return language; });
    }
};

TEST_F(PlatformUtilsTest, FallbacksWithoutTheJavaClass) {
    // A missing Java class gives index 0, although an empty language reported by Java gives 1. The
    // lower layer returns an empty string in both cases, so the upper one must tell them apart in
    // some other way.
    EXPECT_EQ(PlatformUtils::getSystemLanguage(), 0);
    EXPECT_EQ(PlatformUtils::getAppVersionCode(), 0);
    EXPECT_EQ(PlatformUtils::getAppVersionName(), "win32");
    EXPECT_EQ(PlatformUtils::checkAppVersionCode(), 0);
    EXPECT_EQ(PlatformUtils::getOSVersion(), "");
    EXPECT_EQ(PlatformUtils::getDeviceId(), "");
    // Without an answer the lower layer reports -1, which counts as connected here. A reported 0
    // counts as offline.
    EXPECT_TRUE(PlatformUtils::isNetworkConnection());
    // These calls return nothing to compare. The test only requires that they come back when there
    // is no Java method to reach.
    PlatformUtils::openUrl("https://example.org");
    PlatformUtils::sendMail("a@example.org", "subject", "body");
    PlatformUtils::sendSms("123", "text");
    PlatformUtils::call("123");

    EXPECT_EQ(BaseCode::PlatformUtils::getSystemLanguage(), "");
    EXPECT_EQ(BaseCode::PlatformUtils::getVersionCode(), 1);
    EXPECT_EQ(BaseCode::PlatformUtils::getAppVersionName(), "");
    EXPECT_EQ(BaseCode::PlatformUtils::checkAppVersion(), 1);
    EXPECT_EQ(BaseCode::PlatformUtils::getOSVersion(), "");
    EXPECT_EQ(BaseCode::PlatformUtils::getDeviceId(), "");
    EXPECT_EQ(BaseCode::PlatformUtils::getNetworkConnect(), -1);
    EXPECT_FALSE(BaseCode::PlatformUtils::isInstallApp("com.example"));
    EXPECT_EQ(BaseCode::PlatformUtils::getPackageName(), "");
    BaseCode::PlatformUtils::sendMail("a@example.org", "subject", "body");
    BaseCode::PlatformUtils::callPhone("123");
    BaseCode::PlatformUtils::linkFromAnApp("link");
    BaseCode::PlatformUtils::runFromAnApp("com.example");
    BaseCode::PlatformUtils::openAnotherApp("com.example");
    BaseCode::PlatformUtils::captureScreen("/tmp/never.png");
    BaseCode::PlatformUtils::rateApp("com.example");
}

TEST_F(PlatformUtilsTest, LanguageIndexIsZeroOnlyForExactlyVietnamese) {
    // The whole string is compared, case included, so neither the bare vi nor vi_vn counts as
    // Vietnamese.
    const std::pair<const char*, int> cases[] = {{"vi_VN", 0}, {"en_US", 1}, {"vi", 1}, {"vi_vn", 1}, {"", 1}};
    for (auto [language, index] : cases) {
        answerLanguage(language);
        EXPECT_EQ(PlatformUtils::getSystemLanguage(), index) << language;
        // The lower layer passes the text on unchanged; only the upper one turns it into an index.
        EXPECT_EQ(BaseCode::PlatformUtils::getSystemLanguage(), language);
    }
}

TEST_F(PlatformUtilsTest, ArgumentsReachTheJavaSideInOrder) {
    std::vector<std::string> received;
    JavaBridge::getInstance().registerStaticMethod(kClass, "sendEmail",
                                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                                   [&received](const std::vector<JavaValue>& arguments) -> JavaValue {
                                                       // std::get throws if an argument is not a string, so
                                                       // a wrong type fails the test as well as a wrong
                                                       // order.
                                                       for (const JavaValue& argument : arguments)
                                                           received.push_back(std::get<std::string>(argument));
                                                       // An empty value stands for the void result that the
                                                       // V in the signature promises.
                                                       return {};
                                                   });
    JavaBridge::getInstance().registerStaticMethod(kClass, "getNetworkConnection", "()I",
                                                   [](const std::vector<JavaValue>&) -> JavaValue { return 0; });
    PlatformUtils::sendMail("to", "subject", "body");
    EXPECT_EQ(received, (std::vector<std::string>{"to", "subject", "body"}));
    EXPECT_FALSE(PlatformUtils::isNetworkConnection());
    EXPECT_EQ(BaseCode::PlatformUtils::getNetworkConnect(), 0);
}

TEST_F(PlatformUtilsTest, StoreAddressesFallBackInOrder) {
    const std::string web = QUORVEL_STORE_WEB_HOST;
    // Rating tries the store app first and the web page second, while the search below starts with
    // the web page.
    EXPECT_EQ(BaseCode::PlatformUtils::rateAddresses("com.vantor.quorvel"),
              (std::vector<std::string>{"market://details?id=com.vantor.quorvel",
                                        "https://" + web + "/store/apps/details?id=com.vantor.quorvel"}));
    const auto search = BaseCode::PlatformUtils::searchAddresses("com.vantor.other");
    ASSERT_EQ(search.size(), 3u);
    EXPECT_EQ(search[0], "http://" + web + "/store/search?q=com.vantor.other&c=apps");
    EXPECT_EQ(search[1], "market://search?q=com.vantor.other&c=apps");
    EXPECT_EQ(search[2], std::string("http://") + QUORVEL_LEGACY_MARKET_HOST + "/search?q=com.vantor.other&c=apps");
    // A query cannot add parameters of its own.
    EXPECT_EQ(BaseCode::PlatformUtils::searchAddresses("a&b #c")[1], "market://search?q=a%26b%20%23c&c=apps");

    std::vector<std::string> tried;
    BaseCode::PlatformUtils::setAddressOpener([&tried](const std::string& address) {
        tried.push_back(address);
        // Plays a device without a store app: market addresses are refused and all others
        // accepted. Searching from position 0 only matches the text at the very start.
        return address.rfind("market://", 0) != 0;
    });
    BaseCode::PlatformUtils::rateApp("com.vantor.quorvel");
    // The refused market address leads on to the web page, so both entries appear in order.
    EXPECT_EQ(tried, BaseCode::PlatformUtils::rateAddresses("com.vantor.quorvel"));
    tried.clear();
    BaseCode::PlatformUtils::searchApp("com.vantor.other");
    // The web address comes first in a search and is accepted at once, so the other two are never
    // tried.
    EXPECT_EQ(tried, std::vector<std::string>{search[0]});
}

TEST_F(PlatformUtilsTest, ExitAsksTheEngineToEnd) {
    // The request to end is kept in the director, so a new one is needed before the test and must
    // not be left behind for later tests.
    engine::Director::destroyInstance();
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
    PlatformUtils::exitGame();
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
    engine::Director::destroyInstance();
}

}  // namespace
