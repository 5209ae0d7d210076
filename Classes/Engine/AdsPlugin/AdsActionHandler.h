#pragma once
#include <string>

#include "plugins/ads/AdsListener.h"

// Listener of the generic ads service: it only writes what the service reports to the log.
class AdsActionHandler : public plugins::AdsListener {
public:
    static AdsActionHandler* getInstance();

    // Plays the service's default ad (no placement). No caller in the game.
    void test();

    // The name logged for an action code; "null" for a code outside the table.
    static const char* actionName(int actionType);

    void onAdAction(const std::string& adUnitId, const std::string& placement, int actionType) override;
    void onRewardAction(const std::string& adUnitId, const std::string& placement, float amount,
                        bool succeeded) override;

private:
    AdsActionHandler() = default;
};
