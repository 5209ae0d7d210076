#pragma once
#include <string>

#include "plugins/ads/AdService.h"
#include "plugins/ads/AdsListener.h"

namespace plugins {

// The generic ads service on the desktop: one rewarded default ad, shown as a labelled card
// that closes by itself after a few seconds (reward paid) or on a click (reward cancelled).
// With ads turned off it only reports that the ad failed to load.
// Commands are called on the main thread; every answer reaches the listener in a later frame.
class Ads : public AdService<AdsListener> {
public:
    static constexpr const char* kDefaultUnit = "default";
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kCardSeconds = 4.0f;
    static constexpr float kRewardAmount = 1.0f;

    static Ads& getInstance();

    void init();
    void setAdsEnabled(bool enabled);
    // Closes a playing ad without answers and forgets undelivered ones.
    void reset();

    // Plays the default ad; placement "" means none. Ignored while an ad plays.
    void playAd(const std::string& placement = "");
    bool isPlaying() const { return m_playing; }
    // A click on the playing ad's card.
    void click();

private:
    Ads() = default;
    void finish(bool watchedToEnd);

    bool m_playing = false;
    std::string m_placement;
    AdPresenter::CardId m_card = 0;
    DelayedCallbacks::Id m_end = 0;
};

}  // namespace plugins
