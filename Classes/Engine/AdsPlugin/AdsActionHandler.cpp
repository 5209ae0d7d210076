/*
 * Logs what the ads service reports and turns its start and finish codes into AdBreak calls, which
 * pause and resume the game. The ad unit id is the key of a break, so the start and the end of one
 * ad must carry the same id.
 */
#include "Engine/AdsPlugin/AdsActionHandler.h"

#include "Engine/Adverts/AdBreak.h"
#include "Utils/Log.h"
#include "plugins/ads/Ads.h"

AdsActionHandler* AdsActionHandler::getInstance() {
    static AdsActionHandler instance;
    return &instance;
}

void AdsActionHandler::test() {
    QLOG("play default ad");
    plugins::Ads::getInstance().playAd();
}

// The code indexes the table directly, so the order of the names must follow the service's
// numbering: 0 gives LOADED, 9 the last entry, and 10 or -1 gives "null".
const char* AdsActionHandler::actionName(int actionType) {
    static const char* const kNames[] = {"LOADED",       "LOAD_FAILED",         "CLICKED",    "REWARD_STARTED",
                                         "REWARD_ENDED", "REWARD_CANCELED",     "AD_STARTED", "AD_CANCELED",
                                         "AD_ENDED",     "ADACTIONTYPE_UNKNOWN"};
    constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
    return actionType >= 0 && actionType < kCount ? kNames[actionType] : "null";
}

void AdsActionHandler::onAdAction(const std::string& adUnitId, const std::string& placement, int actionType) {
    QLOG("onAdAction, ad_unit_id: %s, zone_location_place_you_name_it: %s, action_type: %s", adUnitId.c_str(),
         placement.c_str(), actionName(actionType));
    if (actionType == plugins::AdsListener::AD_STARTED) AdBreak::begin(adUnitId);
    // Either way of finishing ends the break. AdBreak ignores an end for an id that has not begun.
    if (actionType == plugins::AdsListener::AD_ENDED || actionType == plugins::AdsListener::AD_CANCELED)
        AdBreak::end(adUnitId);
}

void AdsActionHandler::onRewardAction(const std::string& adUnitId, const std::string& placement, float amount,
                                      bool succeeded) {
    QLOG("onRewardAction, ad_unit_id: %s, zone_id: %s, reward_amount: %0.2f, reward_succeed: %s", adUnitId.c_str(),
         placement.c_str(), amount, succeeded ? "YES" : "NO");
}
