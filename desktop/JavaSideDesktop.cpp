#include "JavaSideDesktop.h"

#include "BuildSettings.h"
#include "Platforms/PlatformUtils.h"
#include "engine/device/Device.h"
#include "java/DesktopJavaSide.h"

namespace {
// A desktop has no phone store: its addresses would be handed to the opener, which starts
// detached and cannot report that nothing handles them, so the web addresses behind them
// would never be tried.
bool openOnDesktop(const std::string& address) {
    if (address.rfind("market://", 0) == 0) return false;
    return engine::Device::openURL(address);
}
}  // namespace

void registerJavaSideDesktop(std::function<void(const std::string& path)> captureScreen) {
    java::DesktopJavaSide::Settings settings;
    settings.versionName = QUORVEL_VERSION_NAME;
    settings.versionCode = QUORVEL_VERSION_CODE;
    settings.openAddress = &engine::Device::openURL;
    settings.captureScreen = std::move(captureScreen);
    java::DesktopJavaSide::registerClass(settings);
    BaseCode::PlatformUtils::setAddressOpener(&openOnDesktop);
}
