/*
 * Tests the local Push service: its stored user identifier, its tags and its notifications. Every
 * test works in its own temporary folder, which FileUtils uses as the writable path, so the
 * identifier file starts out missing. Calls to the service answer through the listener when frames
 * are drawn, and the Recorder keeps those answers as text in the order they came.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "UnreadableFile.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "plugins/push/Push.h"
#include "plugins/push/PushListener.h"

namespace {

using plugins::Push;

class Recorder : public plugins::PushListener {
public:
    std::vector<std::string> calls;
    void onSendTag(bool ok, const std::string& key, const std::string& message) override {
        calls.push_back(std::string("sendTag ") + (ok ? "ok " : "failed ") + key + " " + message);
    }
    void onGetTags(const std::string& json) override { calls.push_back("tags " + json); }
    void onIdsAvailable(const std::string& userId, const std::string& token) override {
        calls.push_back("ids " + userId + " " + token);
    }
    void onPostNotification(bool ok, const std::string& message) override {
        calls.push_back(std::string("posted ") + (ok ? "ok " : "failed ") + message);
    }
    void onNotification(bool active, const std::string& message, const std::string& data) override {
        calls.push_back(std::string("notification ") + (active ? "active " : "inactive ") + message + " " + data);
    }
};

class PushTest : public ::testing::Test {
protected:
    // The writable path is set before the service is used, so the identifier is read from and
    // written to the temporary folder.
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
        push().reset();
        push().setListener(&recorder);
    }
    // The singleton outlives the recorder, so it has to let go of it before the fixture is
    // destroyed.
    void TearDown() override {
        push().reset();
        push().setListener(nullptr);
        engine::Director::destroyInstance();
    }
    static Push& push() { return Push::getInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->drawScene();
    }

    TempDir dir;
    Recorder recorder;
};

TEST_F(PushTest, ReportsAStableUserIdentifierOnceAfterInit) {
    push().init();
    // A second init() must not lead to a second report; the single entry below proves it.
    push().init();
    EXPECT_TRUE(recorder.calls.empty());
    frames(3);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const std::string id = push().getUserId();
    // 32 hexadecimal digits and 4 hyphens, grouped 8-4-4-4-12, make 36 characters.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(recorder.calls[0], "ids " + id + " local");

    // A new run reads the same identifier back.
    push().reset();
    recorder.calls.clear();
    // reset() forgets the identifier in memory but leaves its file, so this init() acts like a new
    // start of the program.
    push().init();
    frames(2);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"ids " + id + " local"});
}

TEST_F(PushTest, UnreadableStoredIdentifierIsReplaced) {
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the service reads it.
    std::ofstream(dir.file(Push::kUserIdFile)) << "not an id\n";
    const std::string id = push().getUserId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_NE(id, "not an id");
    std::ifstream in(dir.file(Push::kUserIdFile));
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, id);
}

// Differs from the test above: there the content could be read and was wrong, so it was replaced.
// Here reading itself fails, and the file may hold a good identifier, so the service hands out
// another one without overwriting it.
TEST_F(PushTest, AnIdentifierThatCannotBeReadIsLeftAsItIsAndLeftoversGo) {
    const std::string path = dir.file(Push::kUserIdFile);
    std::ofstream(path) << "0123abcd-0000-1111-2222-333344445555\n";
    // Looks like the remains of a write that was cut off: the target's name with a temporary
    // suffix.
    std::ofstream(path + ".tmp-Ab12Cd") << "half written";
    {
        // Holds only within this block, so the file can be read again for the checks below.
        UnreadableFile refused(path);
        engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
        EXPECT_EQ(push().getUserId().size(), 36u);
    }
    engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
    std::ifstream in(path);
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, "0123abcd-0000-1111-2222-333344445555");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp-Ab12Cd"));
}

TEST_F(PushTest, TagsAndNotifications) {
    push().sendTag("level", "4");
    push().sendTag("name", "a \"quoted\" name");
    push().deleteTag("missing");
    push().getTags();
    push().postNotification("hello", "{\"k\":1}");
    EXPECT_TRUE(recorder.calls.empty());
    frames(2);
    // Five calls give six answers in call order, since a posted notification is both confirmed and
    // delivered. Deleting an unknown tag is answered through onSendTag as a failure, and quotes
    // inside a tag's value come back escaped in the JSON.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                  "sendTag ok level tag stored",
                                  "sendTag ok name tag stored",
                                  "sendTag failed missing no such tag",
                                  "tags {\"level\":\"4\",\"name\":\"a \\\"quoted\\\" name\"}",
                                  "posted ok hello",
                                  "notification active hello {\"k\":1}",
                              }));
}

}  // namespace
