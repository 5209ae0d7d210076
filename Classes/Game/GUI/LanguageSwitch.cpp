#include "Game/GUI/LanguageSwitch.h"

#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/StatisticsPanel.h"
#include "Utils/Log.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

void LanguageSwitch::toggle() { choose(ScreenText::isVietnamese() ? kEnglish : kVietnamese); }

void LanguageSwitch::choose(int languageGame) {
    if (!g_userInfo || g_userInfo->languageGame == languageGame) return;
    g_userInfo->languageGame = languageGame;
    g_userInfo->saveUserData();
    QLOG("language %d chosen", languageGame);
    relocalize(engine::Director::getInstance()->getRunningScene());
    // The main screen's numbers and their grouping follow its state, which it knows best.
    MessagePost::afterSeconds<GUI_LANGUAGE_CHANGED>(0.0f);
}

void LanguageSwitch::relocalize(engine::Node* root) {
    if (!root) return;
    if (auto* layer = dynamic_cast<BaseLayer*>(root)) layer->localization();
    if (auto* statistics = dynamic_cast<StatisticsPanel*>(root)) statistics->refresh();
    // A screen may add or drop nodes while it writes its texts: walk a copy.
    const std::vector<engine::Node*> children = root->getChildren();
    for (engine::Node* child : children) relocalize(child);
}
