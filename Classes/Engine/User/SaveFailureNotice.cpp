/*
 * Turns a reported save failure into a toast once the game screen can show it. The listener stores
 * the reason and marks a notice as waiting, then showWhenPossible tries at once and otherwise
 * leaves a scheduled retry running. The retry and the listener share the static s_waiting and
 * s_reason, and the retry ends when show returns true.
 */
#include "Engine/User/SaveFailureNotice.h"

#include "BaseGUI/BaseLayer.h"
#include "Common/Toast.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Utils/Log.h"
#include "engine/base/Director.h"

namespace {
constexpr const char* kRetryKey = "saveFailureNotice";
constexpr float kRetrySeconds = 0.25f;
constexpr float kToastSeconds = 4.0f;
// The scheduler's target for the retries.
const int kRetryTarget = 0;
}  // namespace

void SaveFailureNotice::install() {
    // Removing the earlier listener first keeps one failure from being handled twice.
    uninstall();
    s_listener = engine::SaveFailures::addListener([](const engine::SaveFailures::Failure& failure) {
        // A later failure overwrites the reason of one still waiting, so the toast tells the
        // latest.
        s_reason = failure.reason;
        s_waiting = true;
        showWhenPossible();
    });
}

void SaveFailureNotice::uninstall() {
    if (s_listener) engine::SaveFailures::removeListener(s_listener);
    s_listener = 0;
    // A waiting notice may have a retry scheduled, which would otherwise go on after the listener
    // is gone.
    if (s_waiting) engine::Director::getInstance()->getScheduler()->unschedule(kRetryKey, &kRetryTarget);
    s_waiting = false;
}

std::string SaveFailureNotice::textFor(engine::SaveFailures::Reason reason) {
    using Reason = engine::SaveFailures::Reason;
    switch (reason) {
        case Reason::DiskFull:
            return ScreenText::get("SAVE_FAILED_DISK_FULL", "Your progress cannot be saved: the disk is full.");
        case Reason::IsLink:
            return ScreenText::get("SAVE_FAILED_LINK", "Your progress cannot be saved: its file is a link.");
        case Reason::NoPermission:
            return ScreenText::get("SAVE_FAILED_PERMISSION",
                                   "Your progress cannot be saved: there is no permission to write it.");
        case Reason::Other: break;
    }
    // Reached for Other, and for a value the switch does not list.
    return ScreenText::get("SAVE_FAILED", "Your progress cannot be saved.");
}

void SaveFailureNotice::showWhenPossible() {
    if (show()) return;
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            if (show()) engine::Director::getInstance()->getScheduler()->unschedule(kRetryKey, &kRetryTarget);
        },
        &kRetryTarget, kRetrySeconds, false, kRetryKey);
}

// Only on the game screen: a toast on the logo or loading screen would go with it.
bool SaveFailureNotice::show() {
    // Nothing left to tell counts as done, which lets a scheduled retry stop itself.
    if (!s_waiting) return true;
    if (!g_layerMgr || g_layerMgr->getMainLayerId() != LayerMgr::kLayerGame) return false;
    // While the scenes cross-fade the game screen is not yet the running scene.
    const BaseLayer* screen = g_layerMgr->getMainLayer();
    if (!screen || screen->getScene() != engine::Director::getInstance()->getRunningScene()) return false;
    const std::string text = textFor(s_reason);
    // When no toast can be made the notice stays waiting, and the retry asks again a quarter of a
    // second later.
    if (!Toast::makeToast(text, kToastSeconds, 2)) return false;
    QLOG("told the player: %s", text.c_str());
    s_waiting = false;
    return true;
}
