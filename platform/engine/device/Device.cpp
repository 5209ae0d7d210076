/*
 * Remembers the keep-screen-on request and passes it to the installed backend, under one mutex;
 * opening addresses is left to AddressOpener.
 */
#include "engine/device/Device.h"

#include <mutex>

#include "engine/device/AddressOpener.h"

namespace engine {
namespace {
std::mutex g_mutex;
bool g_keepScreenOn = false;
bool g_requested = false;
Device::KeepScreenOnBackend g_backend;
}  // namespace

void Device::setKeepScreenOn(bool on) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_keepScreenOn = on;
    g_requested = true;
    if (g_backend) g_backend(on);
}

bool Device::isKeepScreenOn() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_keepScreenOn;
}

void Device::setKeepScreenOnBackend(KeepScreenOnBackend backend) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_backend = std::move(backend);
    // Without an earlier request the backend is not called, so the platform's own setting stands.
    // It runs with g_mutex held and must not call these switches.
    if (g_backend && g_requested) g_backend(g_keepScreenOn);
}

bool Device::openURL(const std::string& address) { return AddressOpener::open(address); }

}  // namespace engine
