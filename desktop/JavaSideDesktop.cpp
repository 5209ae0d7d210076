#include "JavaSideDesktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "BuildSettings.h"
#include "Platforms/PlatformUtils.h"
#include "engine/base/Log.h"
#include "java/DesktopJavaSide.h"

extern char** environ;

namespace {

// How long to wait for the opener's verdict. The opener reports a scheme nothing handles at
// once; one that is still running has handed the address to a program that took it.
constexpr auto kVerdictWait = std::chrono::milliseconds(1000);

}  // namespace

bool openAddressOnDesktop(const std::string& address) {
    // An address starting with "-" would be read as an option of the opener.
    if (address.empty() || address[0] == '-') return false;
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        ENGINE_LOG("cannot start xdg-open for %s", address.c_str());
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kVerdictWait;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::thread([child] {
        int ignored = 0;
        waitpid(child, &ignored, 0);
    }).detach();
    return true;
}

void registerJavaSideDesktop() {
    java::DesktopJavaSide::Settings settings;
    settings.versionName = QUORVEL_VERSION_NAME;
    settings.versionCode = QUORVEL_VERSION_CODE;
    settings.openAddress = &openAddressOnDesktop;
    java::DesktopJavaSide::registerClass(settings);
    BaseCode::PlatformUtils::setAddressOpener(&openAddressOnDesktop);
}
