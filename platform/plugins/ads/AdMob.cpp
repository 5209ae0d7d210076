/*
 * Simulates an ads service with one state record per ad name, going from None through Loading and
 * Available to Showing. cache starts a timer that makes the ad available, show accepts only an
 * available ad and hands it to the presenter, and closeCard ends a card and drops its record, so
 * that ad must be cached again. Units and timers stay in step: whatever removes a unit has
 * cancelled its timer, cleared them all or is running from it.
 */
#include "plugins/ads/AdMob.h"

#include "engine/base/Log.h"

namespace plugins {

AdMob& AdMob::getInstance() {
    static AdMob instance;
    return instance;
}

void AdMob::init() {
    m_initialized = true;
    ENGINE_LOG("AdMob stand-in ready, ads %s", m_enabled ? "on" : "off");
    // The service loads its configured units by itself once it starts.
    if (m_enabled)
        for (const char* name : {kBanner, kFullscreen, kVideo}) cache(name);
}

void AdMob::setAdsEnabled(bool enabled) {
    // Turning ads off takes down what is on screen and drops loads under way without telling the
    // listener. Turning them on loads nothing until init or cache is called.
    if (!enabled) reset();
    m_enabled = enabled;
    m_loggedDisabled = false;
}

void AdMob::reset() {
    for (auto& [name, ad] : m_units) {
        if (ad.state != State::Showing || !m_presenter) continue;
        if (isCard(name))
            m_presenter->hideCard(ad.card);
        else
            m_presenter->hideStrip();
    }
    m_units.clear();
    // The timers must go with the units: a load timer left running would reach finishLoading,
    // where unit() would create the ad again as available.
    m_callbacks.clear();
}

bool AdMob::isKnown(const std::string& name) { return name == kBanner || name == kFullscreen || name == kVideo; }

const AdMob::Unit* AdMob::findUnit(const std::string& name) const {
    auto it = m_units.find(name);
    return it == m_units.end() ? nullptr : &it->second;
}

void AdMob::cache(const std::string& name) {
    if (!m_enabled) {
        if (!m_loggedDisabled) ENGINE_LOG("ads are turned off: no ad will be available");
        m_loggedDisabled = true;
        return;
    }
    Unit& ad = unit(name);
    if (ad.state != State::None) return;
    ad.state = State::Loading;
    if (!isKnown(name)) {
        // The failure comes slowly, as from a real service, so a listener that retries at
        // once does not flood the log.
        ad.pending = m_callbacks.post(kFailureSeconds, [this, name] {
            // The unit goes first, so a listener that calls cache from the error starts a new wait
            // instead of finding the ad still loading.
            m_units.erase(name);
            if (m_listener) m_listener->adViewDidFailToReceiveAdWithError(name, "no ad unit named '" + name + "'");
        });
        return;
    }
    ad.pending = m_callbacks.post(kLoadSeconds, [this, name] { finishLoading(name); });
}

void AdMob::finishLoading(const std::string& name) {
    Unit& ad = unit(name);
    // The state changes before the listener is told, so it can call show straight from
    // adViewDidReceiveAd.
    ad.state = State::Available;
    ad.pending = 0;
    if (m_listener) m_listener->adViewDidReceiveAd(name);
}

bool AdMob::available(const std::string& name) const {
    const Unit* ad = findUnit(name);
    // A banner on screen stays loaded; a card is used up by showing it.
    return ad && (ad->state == State::Available || (ad->state == State::Showing && !isCard(name)));
}

bool AdMob::isShowing(const std::string& name) const {
    const Unit* ad = findUnit(name);
    return ad && ad->state == State::Showing;
}

void AdMob::show(const std::string& name) {
    // A banner on screen also counts as available, so without this check a second show would put
    // the strip up again.
    if (isShowing(name)) return;
    if (!available(name)) {
        ENGINE_LOG("ad %s is not available", name.c_str());
        return;
    }
    Unit& ad = unit(name);
    ad.state = State::Showing;
    if (!isCard(name)) {
        if (m_presenter) m_presenter->showStrip("AD  banner (stand-in)", [this, name] { click(name); });
        return;
    }
    const std::string detail =
        name == kVideo ? "closes by itself; watch it to the end for a reward" : "closes by itself after a few seconds";
    if (m_presenter)
        ad.card = m_presenter->showCard("AD  " + name + " (stand-in)", detail, [this, name] { click(name); });
    deliver(0.0f, [name](AdMobListener& listener) { listener.adViewWillPresentScreen(name); });
    ad.pending = m_callbacks.post(kCardSeconds, [this, name] { closeCard(name, true); });
}

void AdMob::hide(const std::string& name) {
    if (!isShowing(name)) return;
    if (isCard(name)) {
        closeCard(name, false);
        return;
    }
    // Unlike a card, a hidden banner keeps its unit and can be shown again without another cache.
    unit(name).state = State::Available;
    if (m_presenter) m_presenter->hideStrip();
}

void AdMob::click(const std::string& name) {
    if (!isShowing(name)) return;
    if (isCard(name)) {
        closeCard(name, false);
        return;
    }
    ENGINE_LOG("banner clicked: a real banner would open its advertiser's page");
    deliver(0.0f, [name](AdMobListener& listener) { listener.adViewWillLeaveApplication(name); });
}

// The timer passes true, hide and click pass false. A video left for its 4 seconds gives the
// reward and then both dismiss calls; clicked after 2 seconds, it gives only the dismiss calls.
// The reference into m_units must not be used after the erase.
void AdMob::closeCard(const std::string& name, bool watchedToEnd) {
    Unit& ad = unit(name);
    m_callbacks.cancel(ad.pending);
    if (m_presenter) m_presenter->hideCard(ad.card);
    // A shown ad is used up; the listener caches the next one.
    m_units.erase(name);
    const bool rewarded = watchedToEnd && name == kVideo;
    deliver(0.0f, [name, rewarded](AdMobListener& listener) {
        if (rewarded) listener.reward(name, kRewardCurrency, kRewardAmount);
        listener.adViewWillDismissScreen(name);
        listener.adViewDidDismissScreen(name);
    });
}

}  // namespace plugins
