#pragma once
#include <functional>
#include <utility>

#include "plugins/ads/AdPresenter.h"
#include "plugins/ads/DelayedCallbacks.h"

namespace plugins {

// What the desktop's ad services have in common: the listener their answers go to, the
// presenter that puts their placeholders on screen, the on / off switch and the answers on
// their way to the listener.
template <typename Listener>
class AdService {
public:
    // Not owned; null stops further answers (also those already on their way).
    void setListener(Listener* listener) { m_listener = listener; }
    Listener* getListener() const { return m_listener; }
    // Not owned; without one the ads are only logged.
    void setPresenter(AdPresenter* presenter) { m_presenter = presenter; }
    bool isInitialized() const { return m_initialized; }
    bool isAdsEnabled() const { return m_enabled; }

protected:
    AdService() = default;

    // The call reaches the listener after delay seconds, in a later frame, if one is set then.
    void deliver(float delay, std::function<void(Listener&)> call) {
        m_callbacks.post(delay, [this, call = std::move(call)] {
            if (m_listener) call(*m_listener);
        });
    }

    Listener* m_listener = nullptr;
    AdPresenter* m_presenter = nullptr;
    DelayedCallbacks m_callbacks;
    bool m_initialized = false;
    bool m_enabled = true;
};

}  // namespace plugins
