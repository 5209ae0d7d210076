/*
 * Checks the bridge that lets C++ code call static Java methods by class, name and descriptor,
 * here with C++ functions registered in their place. A registration goes into JavaBridge;
 * JniHelper looks it up, checks arguments and result against the descriptor, and gives either a
 * value or nothing. The descriptor parser and the locale rules of DesktopJavaSide are tested
 * without the bridge, and the last test runs the desktop class through the whole path.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "java/DesktopJavaSide.h"
#include "java/JavaBridge.h"
#include "java/JniHelper.h"
#include "java/MethodDescriptor.h"

namespace {

using java::JavaBridge;
using java::JavaValue;
using java::JniHelper;
using java::MethodDescriptor;

constexpr const char* kClass = "com/vantor/Game/PlatformUtils";

// The bridge is one object for the whole process, so it is cleared on both sides of a test and no
// registration reaches the next one.
class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { JavaBridge::getInstance().clear(); }
    void TearDown() override { JavaBridge::getInstance().clear(); }
};

TEST(MethodDescriptor, ParsesTheTypesTheBridgeCarries) {
    auto mail = MethodDescriptor::parse("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->arguments().size(), 3u);
    EXPECT_EQ(mail->result(), MethodDescriptor::Type::Void);
    auto installed = MethodDescriptor::parse("(Ljava/lang/String;)Z");
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->result(), MethodDescriptor::Type::Boolean);
    EXPECT_EQ(MethodDescriptor::parse("()I")->result(), MethodDescriptor::Type::Int);
    // Each text breaks one rule: parentheses missing, no result type, void as an argument, a type
    // that is not carried (J or Object), an unclosed argument list, two results, or a class name
    // without its semicolon.
    for (const char* bad :
         {"", "I", "()", "(V)V", "(J)V", "()Ljava/lang/Object;", "(I", "()II", "(Ljava/lang/String)V"})
        EXPECT_FALSE(MethodDescriptor::parse(bad)) << bad;
}

TEST_F(JavaBridgeTest, LookupNeedsClassNameAndDescriptor) {
    ASSERT_TRUE(JavaBridge::getInstance().registerStaticMethod(
        kClass, "isInstalledApp", "(Ljava/lang/String;)Z", [](const std::vector<JavaValue>& arguments) -> JavaValue {
            return std::get<std::string>(arguments[0]) == "com.example.other";
        }));
    java::JniMethodInfo info;
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, "isInstalledApp", "(Ljava/lang/String;)Z"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, "isInstalledApp", "(Ljava/lang/String;)I"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/other/Class", "isInstalledApp", "(Ljava/lang/String;)Z"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, nullptr, "()V"));

    EXPECT_EQ(JniHelper::callStaticBooleanMethod(kClass, "isInstalledApp", "(Ljava/lang/String;)Z",
                                                 {std::string("com.example.other")}),
              true);
    // Arguments that do not fit the descriptor never reach the implementation.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kClass, "isInstalledApp", "(Ljava/lang/String;)Z", {7}));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kClass, "isInstalledApp", "(Ljava/lang/String;)Z", {}));
    EXPECT_FALSE(JavaBridge::getInstance().registerStaticMethod(
        kClass, "broken", "(X)V", [](const std::vector<JavaValue>&) { return JavaValue{}; }));
}

// A result must have the declared type: the text "7" is not converted to an int, although it looks
// like one. An exception in the implementation does not reach the caller, who gets nothing, as for
// a missing method.
TEST_F(JavaBridgeTest, WrongResultsAndFailuresGiveNothing) {
    auto& bridge = JavaBridge::getInstance();
    bridge.registerStaticMethod(kClass, "getAppVersionCode", "()I",
                                [](const std::vector<JavaValue>&) -> JavaValue { return std::string("7"); });
    bridge.registerStaticMethod(kClass, "getDeviceID", "()Ljava/lang/String;",
                                [](const std::vector<JavaValue>&) -> JavaValue { throw std::runtime_error("no id"); });
    EXPECT_FALSE(JniHelper::callStaticIntMethod(kClass, "getAppVersionCode", "()I"));
    EXPECT_FALSE(JniHelper::callStaticStringMethod(kClass, "getDeviceID", "()Ljava/lang/String;"));
    bridge.unregisterClass(kClass);
    java::JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, "getAppVersionCode", "()I"));
}

// LC_ALL goes before LC_MESSAGES and that before LANG, and a variable that is set but empty is
// passed over. The language is cut at the first dot or at sign, so fr_FR@euro gives fr_FR. With no
// variable set the answer is empty.
TEST(DesktopJavaSide, LanguageFromTheLocaleEnvironment) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string language;
    };
    const Case cases[] = {
        {{{"LANG", "vi_VN.UTF-8"}}, "vi_VN"},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "vi_VN"}}, "vi_VN"},
        {{{"LANG", "vi_VN.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR@euro"}}, "fr_FR"},
        {{{"LC_ALL", ""}, {"LANG", "sr_RS@latin"}}, "sr_RS"},
        {{{"LANG", "C"}}, "C"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // The returned pointer refers to text held by the case, which outlives the call to
        // systemLanguage().
        auto reader = [&c](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(java::DesktopJavaSide::systemLanguage(reader), c.language);
    }
}

TEST_F(JavaBridgeTest, DesktopClassAnswersThroughTheBridge) {
    std::vector<std::string> opened;
    java::DesktopJavaSide::Settings settings;
    settings.versionName = "1.2.3";
    settings.versionCode = 123;
    settings.environment = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "vi_VN.UTF-8" : nullptr;
    };
    settings.openAddress = [&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    java::DesktopJavaSide::registerClass(settings);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kClass, "getSystemLanguage", "()Ljava/lang/String;"), "vi_VN");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kClass, "getAppVersionName", "()Ljava/lang/String;"), "1.2.3");
    EXPECT_EQ(JniHelper::callStaticIntMethod(kClass, "getAppVersionCode", "()I"), 123);
    // The version depends on the machine, so only its presence is checked. value_or() turns a
    // missing answer into empty text, so both no answer and an empty one fail.
    EXPECT_FALSE(
        JniHelper::callStaticStringMethod(kClass, "getOSVersion", "()Ljava/lang/String;").value_or("").empty());
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kClass, "openURL", "(Ljava/lang/String;)V",
                                                {std::string("https://example.org/a b")}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a b"});
    java::JniMethodInfo info;
    // The desktop class does not offer this method, and the lookup says so before anything is
    // called.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kClass, "captureScreen", "(Ljava/lang/String;)V"));
}

}  // namespace
