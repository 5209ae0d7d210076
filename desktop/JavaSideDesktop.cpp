#include "JavaSideDesktop.h"

#include "BuildSettings.h"
#include "Platforms/PlatformUtils.h"
#include "engine/device/Device.h"
#include "java/DesktopJavaSide.h"

namespace {
// A desktop has no phone store: the store's pages (rating, the maker's other games) stand for
// the game's own web page here. Phone-store addresses are passed over, so a failing opener is
// not tried once for each of them.
bool openOnDesktop(const std::string& address) {
    if (address.rfind("market://", 0) == 0) return false;
    return engine::Device::openURL(QUORVEL_WEB_PAGE);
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
