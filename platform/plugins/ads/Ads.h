#pragma once
#include <string>

#include "plugins/ads/AdPresenter.h"
#include "plugins/ads/AdsListener.h"
#include "plugins/ads/DelayedCallbacks.h"

namespace plugins {

// The generic ads service on the desktop: one rewarded default ad, shown as a labelled card
// that closes by itself after a few seconds (reward paid) or on a click (reward cancelled).
// With ads turned off it only reports that the ad failed to load.
// Commands are called on the main thread; every answer reaches the listener in a later frame.
class Ads {
public:
    static constexpr const char* kDefaultUnit = "default";
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kCardSeconds = 4.0f;
    static constexpr float kRewardAmount = 1.0f;

    static Ads& getInstance();

    // Not owned; null stops further answers (also those already on their way).
    void setListener(AdsListener* listener) { m_listener = listener; }
    AdsListener* getListener() const { return m_listener; }
    // Not owned; without one the ad is only logged.
    void setPresenter(AdPresenter* presenter) { m_presenter = presenter; }
    void init();
    bool isInitialized() const { return m_initialized; }
    void setAdsEnabled(bool enabled);
    bool isAdsEnabled() const { return m_enabled; }
    // Closes a playing ad without answers and forgets undelivered ones.
    void reset();

    // Plays the default ad; placement "" means none. Ignored while an ad plays.
    void playAd(const std::string& placement = "");
    bool isPlaying() const { return m_playing; }
    // A click on the playing ad's card.
    void click();

private:
    Ads() = default;
    void deliver(float delay, std::function<void(AdsListener&)> call);
    void finish(bool watchedToEnd);

    AdsListener* m_listener = nullptr;
    AdPresenter* m_presenter = nullptr;
    DelayedCallbacks m_callbacks;
    bool m_initialized = false;
    bool m_enabled = true;
    bool m_playing = false;
    std::string m_placement;
    AdPresenter::CardId m_card = 0;
    DelayedCallbacks::Id m_end = 0;
};

}  // namespace plugins
