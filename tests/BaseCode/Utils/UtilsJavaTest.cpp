/*
 * Checks which answers Utils gives when it asks the Java side through JavaBridge, and what it
 * falls back to when nothing is registered there. Tests register canned replies by class, method
 * name and signature, then call Utils. The bridge is a singleton, so registrations are cleared
 * after each test.
 */
#include <gtest/gtest.h>

#include "Utils/Utils.h"
#include "java/JavaBridge.h"

namespace {

// The closure keeps its own copy of the value and ignores the call's arguments.
java::StaticMethod answer(java::JavaValue value) {
    return [value](const std::vector<java::JavaValue>&) { return value; };
}

class UtilsJava : public ::testing::Test {
protected:
    void TearDown() override { bridge().clear(); }
    static java::JavaBridge& bridge() { return java::JavaBridge::getInstance(); }
};

TEST_F(UtilsJava, FallbacksWithoutTheJavaSide) {
    bridge().clear();
    EXPECT_EQ(Utils::getJNIEnv(), &bridge());
    EXPECT_EQ(Utils::getContext(), nullptr);
    EXPECT_EQ(Utils::getPackageName(), "");
    EXPECT_FALSE(Utils::hasExternalStorage());
    EXPECT_EQ(Utils::getCpuHz(), 0);
}

TEST_F(UtilsJava, AnswersOfTheJavaSide) {
    const char* string = "()Ljava/lang/String;";
    bridge().registerStaticMethod(Utils::kContextClass, "getPackageName", string, answer(std::string("com.x.y")));
    bridge().registerStaticMethod(Utils::kEngineHelperClass, "getCPUFrequencyMax", "()I", answer(1800000));
    bridge().registerStaticMethod(Utils::kEnvironmentClass, "MEDIA_MOUNTED", string, answer(std::string("mounted")));
    EXPECT_EQ(Utils::getPackageName(), "com.x.y");
    EXPECT_EQ(Utils::getCpuHz(), 1800000);
    // Knowing the MEDIA_MOUNTED constant isn't enough; the current state must be reported too.
    EXPECT_FALSE(Utils::hasExternalStorage()) << "no state reported";

    const std::pair<const char*, bool> states[] = {{"mounted", true}, {"removed", false}, {"MOUNTED", false}};
    for (const auto& [state, expected] : states) {
        // Registering the same method again replaces the previous answer. The state must equal the
        // constant exactly, including case.
        bridge().registerStaticMethod(Utils::kEnvironmentClass, "getExternalStorageState", string,
                                      answer(std::string(state)));
        EXPECT_EQ(Utils::hasExternalStorage(), expected) << state;
    }
}

}  // namespace
