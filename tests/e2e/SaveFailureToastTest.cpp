#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Common/Toast.h"
#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"
#include "GameScreenFixture.h"
#include "engine/base/Director.h"
#include "engine/io/SaveFailures.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

const std::string kEnglish = "Your progress cannot be saved: its file is a link.";
const std::string kVietnamese = "Không thể lưu tiến trình: tệp lưu là một liên kết.";

// The settings are a link to a file kept elsewhere (a dotfile manager's): every save is refused.
class SaveFailureToastTest : public GameScreenFixture {
protected:
    void relaunchOnALinkedStore(const std::string& kept) {
        shutDown();
        engine::SaveFailures::reset();
        const fs::path store = writable.path() / engine::UserDefault::kFileName;
        fs::remove(store);
        std::ofstream(writable.path() / "kept.json") << kept;
        fs::create_symlink(writable.path() / "kept.json", store);
        launch();
    }
};

TEST_F(SaveFailureToastTest, AFailedSaveIsToldOnceInAToastOnTheGameScreenInThePlayersLanguage) {
    // No language stored: the start saves the one it looks up, before the game screen is up; the
    // toast waits for it.
    relaunchOnALinkedStore("{}");
    ASSERT_TRUE(runUntil([] { return !toastText().empty(); }, 2.0f));
    EXPECT_EQ(toastText(), g_userInfo->languageGame == 0 ? kVietnamese : kEnglish);
    // Once per run: the next failed save shows nothing more.
    Toast::removeToast();
    g_userInfo->saveUserData();
    seconds(1.0f);
    EXPECT_EQ(toastText(), "");

    // A save the player makes on the game screen, in either language.
    for (int language : {0, 1}) {
        relaunchOnALinkedStore(R"({"user_data_quorvel":"{\"languageGame\":)" + std::to_string(language) + R"(}"})");
        EXPECT_EQ(toastText(), "");
        g_userInfo->saveUserData();
        ASSERT_TRUE(runUntil([] { return !toastText().empty(); }, 1.0f));
        EXPECT_EQ(toastText(), language == 0 ? kVietnamese : kEnglish);
    }
    engine::SaveFailures::reset();
}

}  // namespace
