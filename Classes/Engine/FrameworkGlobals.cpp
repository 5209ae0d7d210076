/*
 * Answers the framework's questions from the game's globals, with a fallback value whenever the
 * global behind the answer is null.
 */
#include "Engine/FrameworkGlobals.h"

#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"

namespace {
// A stored switch with a value other than 1 counts as off.
constexpr int kSwitchOn = 1;
}  // namespace

BaseLayer* FrameworkGlobals::mainLayer() { return g_layerMgr ? g_layerMgr->getMainLayer() : nullptr; }

bool FrameworkGlobals::isMusicOn() { return g_userInfo && g_userInfo->enableMusic == kSwitchOn; }

bool FrameworkGlobals::isSoundOn() { return g_userInfo && g_userInfo->enableSound == kSwitchOn; }

int FrameworkGlobals::gameLanguage() { return g_userInfo ? g_userInfo->languageGame : -1; }
