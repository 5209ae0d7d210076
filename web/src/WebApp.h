#pragma once
#include <memory>
#include <string>

class AppEntry;
class WebWindow;
namespace engine {
class MixerAudioEngine;
}

// The browser run: sets up the platform for a page (folders on the browser's storage, the
// canvas, sound, the page's language), launches the game, then runs one frame per animation
// frame of the browser. Work that runs on threads on the desktop runs here between frames, a
// few milliseconds of it at a time.
class WebApp {
public:
    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // An error text when the page cannot run the game; nothing was launched then.
    std::string configure();
    void launch();
    void runFrame();

private:
    void setUpFolders();
    void setUpLog();
    void leaveNetworkUnconnected();
    void openSound();

    std::unique_ptr<WebWindow> m_window;
    std::unique_ptr<AppEntry> m_app;
    engine::MixerAudioEngine* m_mixer = nullptr;  // owned by the audio engine's slot
    bool m_firstFrameShown = false;
};
