#include "JavaSideDesktop.h"

#include "BuildSettings.h"
#include "Platforms/PlatformUtils.h"
#include "engine/device/Device.h"
#include "java/DesktopJavaSide.h"

void registerJavaSideDesktop(std::function<void(const std::string& path)> captureScreen) {
    java::DesktopJavaSide::Settings settings;
    settings.versionName = QUORVEL_VERSION_NAME;
    settings.versionCode = QUORVEL_VERSION_CODE;
    settings.openAddress = &engine::Device::openURL;
    settings.captureScreen = std::move(captureScreen);
    java::DesktopJavaSide::registerClass(settings);
    BaseCode::PlatformUtils::setAddressOpener(&engine::Device::openURL);
}
