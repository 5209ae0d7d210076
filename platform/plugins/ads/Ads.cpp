/*
 * Runs one rewarded ad at a time, with m_playing as the guard. playAd puts up the card and starts
 * the closing timer; that timer or a click then leads to finish, which takes the card down and
 * queues the closing answers. Answers queued with the same delay in one frame arrive in the order
 * they were posted.
 */
#include "plugins/ads/Ads.h"

#include "engine/base/Log.h"

namespace plugins {

Ads& Ads::getInstance() {
    static Ads instance;
    return instance;
}

void Ads::init() {
    m_initialized = true;
    // The answer is fixed now, not when it is delivered. playAd does not wait for it.
    const int answer = m_enabled ? AdsListener::LOADED : AdsListener::LOAD_FAILED;
    deliver(kLoadSeconds, [answer](AdsListener& listener) { listener.onAdAction(kDefaultUnit, "", answer); });
}

void Ads::setAdsEnabled(bool enabled) {
    if (!enabled) reset();
    m_enabled = enabled;
}

void Ads::reset() {
    // Hiding needs m_playing, because m_card keeps its old id after an ad has ended.
    if (m_playing && m_presenter) m_presenter->hideCard(m_card);
    m_playing = false;
    m_callbacks.clear();
}

void Ads::playAd(const std::string& placement) {
    if (m_playing) return;
    if (!m_enabled) {
        deliver(0.0f, [placement](AdsListener& l) { l.onAdAction(kDefaultUnit, placement, AdsListener::LOAD_FAILED); });
        return;
    }
    m_playing = true;
    m_placement = placement;
    if (m_presenter)
        m_card = m_presenter->showCard("AD  default (stand-in)", "closes by itself; watch it to the end for a reward",
                                       [this] { click(); });
    else
        ENGINE_LOG("generic ad playing (no screen to show it on)");
    deliver(0.0f, [placement](AdsListener& l) {
        l.onAdAction(kDefaultUnit, placement, AdsListener::AD_STARTED);
        l.onAdAction(kDefaultUnit, placement, AdsListener::REWARD_STARTED);
    });
    m_end = m_callbacks.post(kCardSeconds, [this] { finish(true); });
}

void Ads::click() {
    if (!m_playing) return;
    // Queued before finish queues its own answers, so the listener hears CLICKED first and then
    // REWARD_CANCELED, the failed reward and AD_CANCELED.
    deliver(0.0f,
            [placement = m_placement](AdsListener& l) { l.onAdAction(kDefaultUnit, placement, AdsListener::CLICKED); });
    finish(false);
}

void Ads::finish(bool watchedToEnd) {
    // After a click the timer is still running and would finish the ad a second time.
    m_callbacks.cancel(m_end);
    if (m_presenter) m_presenter->hideCard(m_card);
    m_playing = false;
    // The placement is copied, since another playAd may overwrite m_placement before the answers
    // go out.
    deliver(0.0f, [placement = m_placement, watchedToEnd](AdsListener& l) {
        if (watchedToEnd) {
            l.onAdAction(kDefaultUnit, placement, AdsListener::REWARD_ENDED);
            l.onRewardAction(kDefaultUnit, placement, kRewardAmount, true);
            l.onAdAction(kDefaultUnit, placement, AdsListener::AD_ENDED);
        } else {
            l.onAdAction(kDefaultUnit, placement, AdsListener::REWARD_CANCELED);
            l.onRewardAction(kDefaultUnit, placement, 0.0f, false);
            l.onAdAction(kDefaultUnit, placement, AdsListener::AD_CANCELED);
        }
    });
}

}  // namespace plugins
