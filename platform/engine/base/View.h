#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// The surface the director draws on. The plain view has no window (headless runs and tests);
// the desktop installs a factory that makes windowed ones.
class View {
public:
    using Factory = std::function<std::unique_ptr<View>(const std::string& name)>;

    static std::unique_ptr<View> create(const std::string& name);
    // An empty factory restores plain views.
    static void setFactory(Factory factory);

    explicit View(std::string name, Size frameSize = Size(1280, 720), bool retina = false);
    virtual ~View();

    const std::string& getName() const { return m_name; }
    const Size& getFrameSize() const { return m_frameSize; }
    bool isRetinaDisplay() const { return m_retina; }

private:
    std::string m_name;
    Size m_frameSize;
    bool m_retina;
};

}  // namespace engine
