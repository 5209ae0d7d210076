#pragma once
#include <functional>
#include <string>

namespace engine {

// Device switches. The backend (installed by the native entry) does the platform's part; the
// last requested value is kept so a backend installed later still applies it.
class Device {
public:
    using KeepScreenOnBackend = std::function<void(bool on)>;

    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();
    static void setKeepScreenOnBackend(KeepScreenOnBackend backend);

    // Opens a web, store or mail address with the system's opener, without a shell (see
    // AddressOpener); false when the opener did not start.
    static bool openURL(const std::string& address);
};

}  // namespace engine
