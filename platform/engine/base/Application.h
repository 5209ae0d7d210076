#pragma once

namespace engine {

// What the drawing surface needs, in bits per channel.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisamplingCount = 0;
};

// The application delegate the platform calls at start, on going to the background and on
// coming back. The native entry owns the one instance; the newest one is the current one.
class Application {
public:
    static Application* getInstance();
    virtual ~Application();

    virtual SurfaceAttributes surfaceAttributes() const = 0;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application();
};

}  // namespace engine
