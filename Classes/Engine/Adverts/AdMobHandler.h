#pragma once
#include <string>

#include "plugins/ads/AdMobListener.h"

// The game's adapter to the AdMob ads: shows the banner on request and keeps the three ads
// loaded. Nothing here changes the game; a reward is only counted and logged.
class AdMobHandler : public plugins::AdMobListener {
public:
    static constexpr const char* kBanner = "banner";
    static constexpr const char* kFullscreen = "fullscreen";
    static constexpr const char* kVideo = "video";

    static AdMobHandler* getInstance();

    // Shows the banner when it is loaded; otherwise asks for it to be loaded.
    static void showBanner();
    // The plug-in's availability test, show and hide, for the screens.
    static bool isAvailable(const std::string& name);
    static void show(const std::string& name);
    static void hide(const std::string& name);

    int getRewardTotal() const { return rewardTotal; }

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& error) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;

private:
    AdMobHandler() = default;
    static void cache(const std::string& name);

    int rewardTotal = 0;
};
