#include "Engine/Adverts/AdMobHandler.h"

#include <cmath>
#include <limits>

#include "Engine/Adverts/AdBreak.h"
#include "Utils/Log.h"
#include "plugins/ads/AdMob.h"

AdMobHandler* AdMobHandler::getInstance() {
    // Never destroyed: the plug-in may call it until the process ends.
    static AdMobHandler* instance = new AdMobHandler();
    return instance;
}

void AdMobHandler::showBanner() {
    if (isAvailable(kBanner))
        show(kBanner);
    else
        cache(kBanner);
}

bool AdMobHandler::isAvailable(const std::string& name) { return plugins::AdMob::getInstance().available(name); }

void AdMobHandler::show(const std::string& name) {
    plugins::AdMob& adMob = plugins::AdMob::getInstance();
    adMob.show(name);
    // A full-screen ad takes the game off the screen at once, before its first frame runs on.
    if (name != kBanner && adMob.isShowing(name)) AdBreak::begin(name);
}

void AdMobHandler::hide(const std::string& name) { plugins::AdMob::getInstance().hide(name); }

void AdMobHandler::cache(const std::string& name) { plugins::AdMob::getInstance().cache(name); }

void AdMobHandler::adViewDidReceiveAd(const std::string& name) {
    QLOG("adViewDidReceiveAd: %s", name.c_str());
    cache(name);
}

void AdMobHandler::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& error) {
    QLOG("adViewDidFailToReceiveAdWithError: %s, error: %s", name.c_str(), error.c_str());
    cache(name);
}

void AdMobHandler::adViewWillPresentScreen(const std::string& name) {
    QLOG("adViewWillPresentScreen: %s", name.c_str());
}

void AdMobHandler::adViewDidDismissScreen(const std::string& name) {
    QLOG("adViewDidDismissScreen: %s", name.c_str());
    AdBreak::end(name);
}

void AdMobHandler::adViewWillDismissScreen(const std::string& name) {
    QLOG("adViewWillDismissScreen: %s", name.c_str());
    if (name == kBanner)
        cache(kBanner);
    else if (name == kFullscreen)
        cache(kFullscreen);
    else if (name == kVideo)
        cache(kVideo);
}

void AdMobHandler::adViewWillLeaveApplication(const std::string& name) {
    QLOG("adViewWillLeaveApplication: %s", name.c_str());
}

void AdMobHandler::reward(const std::string& name, const std::string& currency, double amount) {
    // Truncated toward zero at every addition; a total beyond int, or an amount that is not a
    // number, is held at the nearest end instead of overflowing.
    const double sum = std::trunc(static_cast<double>(rewardTotal) + (std::isnan(amount) ? 0.0 : amount));
    if (sum >= static_cast<double>(std::numeric_limits<int>::max()))
        rewardTotal = std::numeric_limits<int>::max();
    else if (sum <= static_cast<double>(std::numeric_limits<int>::min()))
        rewardTotal = std::numeric_limits<int>::min();
    else
        rewardTotal = static_cast<int>(sum);
    QLOG("reward: %s, currency: %s, amount: %0.2f, total: %d", name.c_str(), currency.c_str(), amount, rewardTotal);
}
