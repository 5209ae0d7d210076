#pragma once
#include <string>

namespace plugins {

// What the AdMob-style ads service reports back, always on the main thread. Every call names
// the ad ("banner", "fullscreen", "video") it is about.
class AdMobListener {
public:
    virtual ~AdMobListener() = default;

    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& error) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
};

}  // namespace plugins
