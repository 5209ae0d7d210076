#pragma once
#include <map>
#include <string>

#include "plugins/ads/AdMobListener.h"
#include "plugins/ads/AdService.h"

namespace plugins {

// The AdMob-style ads service on the desktop. Its ad units are "banner", "fullscreen" and
// "video"; caching one makes it available a moment later, and showing it puts a clearly
// labelled placeholder on screen through the presenter: a strip for the banner, a card for
// the others, which closes by itself after a few seconds or on a click. A video watched to
// its end pays a reward. With ads turned off no ad ever becomes available.
// Commands are called on the main thread; every answer reaches the listener in a later frame.
class AdMob : public AdService<AdMobListener> {
public:
    static constexpr const char* kBanner = "banner";
    static constexpr const char* kFullscreen = "fullscreen";
    static constexpr const char* kVideo = "video";
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kFailureSeconds = 10.0f;
    static constexpr float kCardSeconds = 4.0f;
    static constexpr const char* kRewardCurrency = "coins";
    static constexpr double kRewardAmount = 1.0;

    static AdMob& getInstance();

    // Starts loading the three ads.
    void init();
    void setAdsEnabled(bool enabled);
    // Forgets every ad and undelivered answer (listener, presenter and the switch stay).
    void reset();

    // Loads the ad; an ad that is already available or loading is left as it is.
    void cache(const std::string& name);
    // Loaded and ready: a banner also while it is on screen, a card only until it is shown.
    bool available(const std::string& name) const;
    // Shows an available ad; an ad that is not available, or already on screen, is not shown again.
    void show(const std::string& name);
    void hide(const std::string& name);
    bool isShowing(const std::string& name) const;

    // What a click on the ad's placeholder does: the banner leaves the application (nothing
    // opens on the desktop), a card closes early (a video then pays nothing).
    void click(const std::string& name);

private:
    enum class State { None, Loading, Available, Showing };
    struct Unit {
        State state = State::None;
        DelayedCallbacks::Id pending = 0;
        AdPresenter::CardId card = 0;
    };

    AdMob() = default;
    static bool isKnown(const std::string& name);
    bool isCard(const std::string& name) const { return name != kBanner; }
    void finishLoading(const std::string& name);
    void closeCard(const std::string& name, bool watchedToEnd);
    Unit& unit(const std::string& name) { return m_units[name]; }
    const Unit* findUnit(const std::string& name) const;

    std::map<std::string, Unit> m_units;
    bool m_loggedDisabled = false;
};

}  // namespace plugins
