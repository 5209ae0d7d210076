#pragma once
#include <string>

namespace plugins {

// What the generic ads service reports back, always on the main thread.
class AdsListener {
public:
    // Codes of onAdAction.
    enum AdActionType {
        LOADED = 0,
        LOAD_FAILED = 1,
        CLICKED = 2,
        REWARD_STARTED = 3,
        REWARD_ENDED = 4,
        REWARD_CANCELED = 5,
        AD_STARTED = 6,
        AD_CANCELED = 7,
        AD_ENDED = 8,
        ADACTIONTYPE_UNKNOWN = 9,
    };

    virtual ~AdsListener() = default;

    virtual void onAdAction(const std::string& adUnitId, const std::string& placement, int actionType) = 0;
    virtual void onRewardAction(const std::string& adUnitId, const std::string& placement, float amount,
                                bool succeeded) = 0;
};

}  // namespace plugins
